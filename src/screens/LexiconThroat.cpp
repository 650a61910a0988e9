/*
 * Supplies the texts and names with which LexiconTopic builds the cough and sore throat topic.
 */
#include "screens/LexiconThroat.h"

// The line break in the headline makes LexiconTopic choose a multiline, self-sizing label. The
// four rows open "pageLexiconThroat1" to "pageLexiconThroat4" by position.
const LexiconTopic::Topic LexiconThroat::TOPIC = {
    "Husten und\nHalsentzündung",
    "LexiconHeaderThroat",
    0,
    "pageLexiconThroat",
    "Husten und Halsschmerzen gehören zu den häufigsten Beschwerden im Kindesalter und begleiten oft eine "
    "Erkältung. Der Husten ist dabei ein wichtiger Schutzreflex, der die Atemwege reinigt. Hier erfahren Sie, "
    "wie die Beschwerden entstehen, welche Anzeichen auf eine Entzündung hinweisen und wie Sie Ihrem Kind "
    "Linderung verschaffen.",
    {"Was sind Husten und Halsentzündung?", "Wodurch entstehen Husten und Halsentzündung?",
     "Woran erkennen Sie Husten und Halsentzündung?", "Behandlung von Husten und Halsentzündungen"},
};

LexiconThroat::LexiconThroat() : LexiconTopic(NAME, TOPIC) {}
