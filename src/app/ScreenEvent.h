#pragma once
#include <optional>
#include <string>

#include "platform/Event.h"

// A navigation request (bubbles up to the manager) or a fade notification of a screen.
class ScreenEvent : public platform::Event {
public:
    static constexpr const char* GOTO = "event_invoke_change";
    static constexpr const char* SHOW_ANIM_ENDED = "event_show_anim_ended";
    static constexpr const char* HIDE_ANIM_ENDED = "event_hide_anim_ended";

    // A navigation request; the target "history" asks for one step back.
    ScreenEvent(std::string targetScreen, bool registerInHistory = false, std::optional<std::string> value = std::nullopt)
        : Event(GOTO, true),
          _targetScreen(std::move(targetScreen)),
          _registerInHistory(registerInHistory),
          _value(std::move(value)) {}

    // A fade notification.
    static ScreenEvent notification(const char* type) { return ScreenEvent(type, Tag{}); }

    const std::string& targetScreen() const { return _targetScreen; }
    bool registerInHistory() const { return _registerInHistory; }
    const std::optional<std::string>& value() const { return _value; }

private:
    struct Tag {};
    ScreenEvent(const char* type, Tag) : Event(type, false) {}
    std::string _targetScreen;
    bool _registerInHistory = false;
    std::optional<std::string> _value;
};
