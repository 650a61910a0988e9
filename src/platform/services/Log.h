#pragma once
#include <string>
#include <vector>

namespace platform {

// The debug log: one text line per call.
class Log {
public:
    virtual ~Log() = default;
    virtual void write(const std::string& line) = 0;
};

// Writes to stderr, or appends to a file when a path is given; keeps the
// lines in memory too, so that the script driver can check them.
class StreamLog : public Log {
public:
    explicit StreamLog(std::string filePath = {});
    void write(const std::string& line) override;
    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& line) const;

private:
    std::string _path;
    std::vector<std::string> _lines;
};

}  // namespace platform
