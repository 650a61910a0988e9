/*
 * Declares a card that is complete once constructed: its texts and numbers are constants, and it
 * has no setters. The constructor does the layout and stores the resulting height, which height()
 * then reports. Changing a text therefore changes the card's height, and whoever places something
 * below the card should ask height() for it.
 */
#pragma once
#include <memory>

#include "platform/Node.h"

namespace ui {
// A forward declaration is enough here, as the card holds labels and rows through shared pointers;
// the source file includes the full types.
class Label;

class ListItem;

// The card "Wann zum Arzt?": the warning signs (emergency number 112 first), the fever
// thresholds by age as the fever pages give them, and rows that call 112 and the on-call
// medical service (116 117) through the platform's URL opener.
class DoctorCard : public platform::Node {
public:
    // Fixed, unlike the height; texts and rows are fitted to it less the padding.
    static constexpr double WIDTH = 600;
    static constexpr const char* TITLE = "Wann zum Arzt?";
    // Numbers and their units are joined by no-break spaces (U+00A0).
    static constexpr const char* TEXT =
        "Sofort den Notruf 112 rufen bei diesen Warnzeichen:\n"
        "• ein erster Fieberkrampf oder ein Krampf, der länger als 5\u00A0Minuten dauert\n"
        "• kaum aufzuwecken, teilnahmslos oder verwirrt\n"
        "• schrilles oder wimmerndes Schreien\n"
        "• schwere, sehr schnelle oder stöhnende Atmung, bläuliche Lippen\n"
        "• blasse, graue oder marmorierte Haut am ganzen Körper\n"
        "• kleine rote oder violette Flecken, die unter einem angedrückten Glas nicht verblassen\n"
        "• steifer Nacken\n\n"
        "Sofort ärztlich untersuchen lassen, bei geschlossener Praxis über 116\u00A0117:\n"
        "• Ihr Baby ist jünger als 3\u00A0Monate und hat 38,0\u00A0°C oder mehr (im Po gemessen), auch wenn es "
        "munter wirkt.\n"
        "• Ihr Kind trinkt nicht mehr, oder ein Baby zeigt Zeichen von Austrocknung: trockener Mund, keine "
        "Tränen, kaum nasse Windeln.\n\n"
        "Am selben Tag in die Praxis:\n"
        "• Ihr Baby ist 3 bis 6\u00A0Monate alt und hat 39,0\u00A0°C oder mehr.\n"
        "• Ihr Kind hat 40,0\u00A0°C oder mehr.\n"
        "• Es erbricht immer wieder, hat starken Durchfall oder Zeichen von Austrocknung.\n"
        "• Es hat starke Ohren-, Hals- oder Bauchschmerzen oder Schmerzen beim Wasserlassen.\n"
        "• Es weint ungewöhnlich und lässt sich nicht beruhigen.\n\n"
        "Innerhalb von 24\u00A0Stunden in die Praxis:\n"
        "• Das Fieber dauert länger als drei Tage oder kommt wieder.\n"
        "• Ihr Kind erholt sich nicht richtig oder wirkt immer kränker.";
    static constexpr const char* NOTE =
        "112: Notruf bei den Warnzeichen oben und bei Lebensgefahr. 116\u00A0117: ärztlicher "
        "Bereitschaftsdienst, wenn die Praxis geschlossen ist (nachts, am Wochenende und an Feiertagen).\n\n"
        "Diese Hinweise ersetzen keine Ärztin und keinen Arzt. Im Zweifel rufen Sie lieber einmal mehr an.";
    // Handed to the URL opener as it stands, so it needs the tel: scheme and no spaces; the spaced
    // form is only for the visible texts.
    static constexpr const char* ON_CALL = "tel:116117";
    static constexpr const char* EMERGENCY = "tel:112";

    DoctorCard();
    const char* className() const override { return "DoctorCard"; }
    // The drawn frame's height with its padding, not a measurement of the children.
    double height() const override { return _height; }

private:
    std::shared_ptr<ui::Label> _title, _text, _note;
    std::shared_ptr<ListItem> _onCall, _emergency;
    // Written once, at the end of the constructor's layout.
    double _height = 0;
};

}  // namespace ui
