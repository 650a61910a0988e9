#pragma once
#include <string>
#include <vector>

namespace platform {

// Opens a web address or a mail link in the system.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

class DesktopUrlOpener : public UrlOpener {
public:
    void open(const std::string& url) override;
};

// Tests and scripts: records what was opened.
class RecordingUrlOpener : public UrlOpener {
public:
    void open(const std::string& url) override { _opened.push_back(url); }
    const std::vector<std::string>& opened() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

}  // namespace platform
