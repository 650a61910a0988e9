/*
 * Supplies the texts and names with which LexiconTopic builds the fever topic.
 */
#include "screens/LexiconFever.h"

// The margin of 10 keeps the header picture that far from the right edge. The eight rows map by
// position to "pageLexiconFever1" to "pageLexiconFever8".
const LexiconTopic::Topic LexiconFever::TOPIC = {
    "Fieber",
    "LexiconHeaderFever",
    10,
    "pageLexiconFever",
    "Fieber ist keine Krankheit,\n"
    "sondern eine natürliche Abwehrreaktion des Körpers gegen Krankheitserreger. Bei Babys und kleinen "
    "Kindern steigt die Temperatur oft schnell und hoch an, was Eltern verständlicherweise beunruhigt. "
    "Hier erfahren Sie, wie Sie Fieber richtig messen, Warnzeichen erkennen und Ihrem Kind die fiebrigen "
    "Tage erleichtern.",
    {"Was ist Fieber?", "Zeichen erkennen", "Wodurch entsteht Fieber?", "Häufige Ursachen",
     "Wann den Arzt informieren?", "Die Behandlung von Fieber", "Erläuterung zum Fieberkrampf", "Tipps bei Fieber"},
};

LexiconFever::LexiconFever() : LexiconTopic(NAME, TOPIC) {}
