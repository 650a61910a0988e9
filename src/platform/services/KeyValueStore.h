#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace platform {

// A small named store of fields, kept as a JSON file in a folder. flush()
// writes it atomically (temporary file and rename), so a crash leaves either
// the old or the new content.
class Store {
public:
    using Value = std::variant<bool, long long, std::string>;

    Store(std::string path);
    bool has(const std::string& key) const { return _fields.count(key) > 0; }
    bool getBool(const std::string& key, bool fallback = false) const;
    long long getInt(const std::string& key, long long fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    void set(const std::string& key, Value value) { _fields[key] = std::move(value); }
    bool flush();

private:
    std::string _path;
    std::map<std::string, Value> _fields;
};

class KeyValueStore {
public:
    explicit KeyValueStore(std::string dir) : _dir(std::move(dir)) {}
    // Opens (or creates, empty) the store of that name: letters, digits, '-' and '_'.
    Store& open(const std::string& name);

private:
    std::string _dir;
    std::map<std::string, std::unique_ptr<Store>> _open;
};

}  // namespace platform
