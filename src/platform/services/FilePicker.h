#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Lets the user choose an existing file to open. The answer is the file's full
// path, or nothing when the choice was cancelled.
class FilePicker {
public:
    using Done = std::function<void(std::optional<std::string>)>;
    virtual ~FilePicker() = default;
    // `filter` in the form "Mimbelo-Sicherung (*.sqlar)".
    virtual void pickFile(const std::string& title, const std::string& startDir, const std::string& filter,
                          Done done) = 0;
};

// Desktop: a non-blocking file dialog.
class DesktopFilePicker : public FilePicker {
public:
    void pickFile(const std::string& title, const std::string& startDir, const std::string& filter,
                  Done done) override;
};

// Tests and scripts: answers with a preset path, or cancels when none is set.
class ScriptedFilePicker : public FilePicker {
public:
    explicit ScriptedFilePicker(class MainQueue& queue) : _queue(queue) {}
    void setAnswer(std::optional<std::string> path) { _answer = std::move(path); }
    void pickFile(const std::string& title, const std::string& startDir, const std::string& filter,
                  Done done) override;
    int asked() const { return _asked; }

private:
    MainQueue& _queue;
    std::optional<std::string> _answer;
    int _asked = 0;
};

}  // namespace platform
