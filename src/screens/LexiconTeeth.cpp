/*
 * Supplies the texts and names with which LexiconTopic builds the teething topic.
 */
#include "screens/LexiconTeeth.h"

// Six rows lead to "pageLexiconTeeth1" to "pageLexiconTeeth6". The vector makes this a run-time
// initialised static, so no other file's static initialiser may build the screen.
const LexiconTopic::Topic LexiconTeeth::TOPIC = {
    "Zahnen",
    "LexiconHeaderTeeth",
    0,
    "pageLexiconTeeth",
    "Das Zahnen ist ein wichtiger\n"
    "Schritt in der Entwicklung Ihres Kindes, verläuft aber nicht immer ohne Beschwerden. Gerötetes "
    "Zahnfleisch, viel Speichel und unruhige Nächte sind typische Begleiter. Hier lesen Sie, wann die "
    "ersten Zähne kommen, wie Sie die Beschwerden lindern und die kleinen Zähne von Anfang an richtig pflegen.",
    {"Wann kommen die Zähne?", "In welcher Reihenfolge?", "Anzeichen des Zahnens", "Zahnungsbeschwerden lindern",
     "Zahnschmerzen", "Tipps für die Pflege"},
};

LexiconTeeth::LexiconTeeth() : LexiconTopic(NAME, TOPIC) {}
