/*
 * Supplies the texts and names with which LexiconTopic builds the headache topic.
 */
#include "screens/LexiconHead.h"

// The line break in the intro is not final: the layout turns it into a space and breaks the text
// anew beside the picture.
const LexiconTopic::Topic LexiconHead::TOPIC = {
    "Kopfschmerzen",
    "LexiconHeaderHead",
    0,
    "pageLexiconHead",
    "Auch Kinder haben manchmal\n"
    "Kopfschmerzen, etwa bei einem Infekt, nach zu wenig Schlaf oder wenn sie zu wenig getrunken haben. "
    "Kleine Kinder können den Schmerz oft noch nicht benennen und wirken einfach müde oder quengelig. Hier "
    "erfahren Sie, was hinter Kopfschmerzen stecken kann, wie Sie sie lindern und wie Sie vorbeugen.",
    {"Was verursacht Kopfschmerzen?", "Was sind die Symptome bei Kindern?", "Wie die Schmerzen lindern?",
     "Wie Kopfschmerzen vorbeugen?"},
};

LexiconHead::LexiconHead() : LexiconTopic(NAME, TOPIC) {}
