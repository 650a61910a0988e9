#pragma once
#include "platform/Event.h"

// What was done, told by a short note once the store has reported it done.
enum class Confirmation { Saved, Deleted, AllDeleted, DoseSaved, BackedUp, Restored };

// The note's text.
constexpr const char* confirmationText(Confirmation what) {
    switch (what) {
        case Confirmation::Saved: return "Eintrag gespeichert";
        case Confirmation::Deleted: return "Eintrag gelöscht";
        case Confirmation::DoseSaved: return "Gabe eingetragen";
        case Confirmation::AllDeleted: return "Einträge gelöscht";
        case Confirmation::BackedUp: return "Sicherung erstellt";
        case Confirmation::Restored: return "Daten wiederhergestellt";
    }
    return "";
}

// A screen tells that something was done; it bubbles up to the screen manager,
// which shows the note over the screens (it outlasts the screen that raised it).
class ConfirmationEvent : public platform::Event {
public:
    static constexpr const char* CONFIRMED = "event_confirmed";
    explicit ConfirmationEvent(Confirmation what) : Event(CONFIRMED, true), _what(what) {}
    Confirmation what() const { return _what; }

private:
    Confirmation _what;
};
