#pragma once
#include <string>

namespace platform {

// The system's clipboard, and on X11 the primary selection: the text last
// selected anywhere, pasted with the middle button or Shift+Insert.
class Clipboard {
public:
    enum class Mode { Clipboard, Selection };
    virtual ~Clipboard() = default;
    virtual std::string text(Mode mode = Mode::Clipboard) const = 0;
    virtual void setText(const std::string& text, Mode mode = Mode::Clipboard) = 0;
};

// QGuiApplication's clipboard. Where the window system has no primary
// selection, this object keeps it for the app itself.
class DesktopClipboard : public Clipboard {
public:
    std::string text(Mode mode = Mode::Clipboard) const override;
    void setText(const std::string& text, Mode mode = Mode::Clipboard) override;

private:
    std::string _selection;
};

// Tests and scripts: both texts in memory.
class ScriptedClipboard : public Clipboard {
public:
    std::string text(Mode mode = Mode::Clipboard) const override {
        return mode == Mode::Clipboard ? _clipboard : _selection;
    }
    void setText(const std::string& text, Mode mode = Mode::Clipboard) override {
        (mode == Mode::Clipboard ? _clipboard : _selection) = text;
    }

private:
    std::string _clipboard, _selection;
};

}  // namespace platform
