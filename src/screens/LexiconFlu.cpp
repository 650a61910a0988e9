/*
 * Supplies the texts and names with which LexiconTopic builds the cold and flu topic.
 */
#include "screens/LexiconFlu.h"

// Two rows, opening "pageLexiconFlu1" and "pageLexiconFlu2"; a row inserted between them would
// take over the second page.
const LexiconTopic::Topic LexiconFlu::TOPIC = {
    "Erkältung und Grippe",
    "LexiconHeaderFlu",
    0,
    "pageLexiconFlu",
    "Kinder erkälten sich oft,\n"
    "denn ihr Immunsystem lernt noch, mit den vielen Viren umzugehen. Meist ist eine Erkältung harmlos und "
    "nach etwa einer Woche überstanden. Eine echte Grippe dagegen beginnt plötzlich mit hohem Fieber und macht "
    "Kinder deutlich kränker. Hier lesen Sie, wie Sie beides unterscheiden und Ihr Kind gut begleiten.",
    {"Fieberhafte Erkältung", "Grippe"},
};

LexiconFlu::LexiconFlu() : LexiconTopic(NAME, TOPIC) {}
