#pragma once
#include <memory>

#include "platform/Node.h"

namespace ui {
class Label;

class ListItem;

// The card "Wann zum Arzt?": the fever thresholds by age and the warning signs,
// with rows that call the on-call medical service (116117) and the emergency
// number (112) through the platform's URL opener.
class DoctorCard : public platform::Node {
public:
    static constexpr double WIDTH = 600;
    static constexpr const char* TITLE = "Wann zum Arzt?";
    static constexpr const char* TEXT =
        "Am selben Tag zur Kinderärztin oder zum Kinderarzt:\n"
        "• Ihr Kind ist jünger als 3 Monate und hat 38,0 °C oder mehr (im Po gemessen), auch wenn es munter wirkt.\n"
        "• Ihr Kind ist 3 bis 6 Monate alt und hat 39,0 °C oder mehr.\n"
        "• Das Fieber dauert länger als drei Tage.\n"
        "• Ihr Kind wirkt immer kränker oder lässt sich nicht beruhigen.\n\n"
        "Sofort Hilfe holen bei diesen Warnzeichen:\n"
        "• sehr schläfrig, kaum zu wecken oder verwirrt\n"
        "• schrilles oder wimmerndes Schreien\n"
        "• Atemnot, schnelle oder stöhnende Atmung\n"
        "• blasse, graue oder marmorierte Haut, kalte Hände und Füße\n"
        "• kleine rote oder violette Flecken, die unter einem angedrückten Glas nicht verblassen\n"
        "• steifer Nacken oder ein Fieberkrampf\n"
        "• trinkt kaum, trockene Windeln, keine Tränen, erbricht immer wieder";
    static constexpr const char* NOTE =
        "116117: ärztlicher Bereitschaftsdienst (nachts, am Wochenende und an Feiertagen). 112: Notruf bei "
        "Lebensgefahr.\n\nDiese Hinweise ersetzen keine Ärztin und keinen Arzt. Im Zweifel rufen Sie lieber einmal "
        "mehr an.";
    static constexpr const char* ON_CALL = "tel:116117";
    static constexpr const char* EMERGENCY = "tel:112";

    DoctorCard();
    const char* className() const override { return "DoctorCard"; }
    double height() const override { return _height; }

private:
    std::shared_ptr<ui::Label> _title, _text, _note;
    std::shared_ptr<ListItem> _onCall, _emergency;
    double _height = 0;
};

}  // namespace ui
