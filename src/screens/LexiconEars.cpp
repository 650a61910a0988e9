/*
 * Supplies the texts and names with which LexiconTopic builds the earache topic.
 */
#include "screens/LexiconEars.h"

// The five rows open "pageLexiconEars1" to "pageLexiconEars5" by position, so moving a row also
// changes the page it opens.
const LexiconTopic::Topic LexiconEars::TOPIC = {
    "Ohrenschmerzen",
    "LexiconHeaderEars",
    0,
    "pageLexiconEars",
    "Ohrenschmerzen sind bei\n"
    "kleinen Kindern sehr häufig, meist als Folge einer Erkältung. Weil Babys noch nicht sagen können, was "
    "ihnen wehtut, zeigen sie die Schmerzen oft durch Weinen, Unruhe oder das Greifen ans Ohr. Lesen Sie "
    "hier, woran Sie eine Mittelohrentzündung erkennen und wie Sie Ihrem Kind helfen können.",
    {"Ursachen", "Ab welchem Alter?", "Hauptsymptome einer Mittelohrentzündung", "Was tun?",
     "Tipps gegen Ohrenschmerzen"},
};

LexiconEars::LexiconEars() : LexiconTopic(NAME, TOPIC) {}
