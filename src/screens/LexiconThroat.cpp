#include "screens/LexiconThroat.h"

const LexiconTopic::Topic LexiconThroat::TOPIC = {
    "Husten und\nHalsentzündung",
    "LexiconHeaderThroat",
    0,
    "pageLexiconThroat",
    "Husten und Halsschmerzen gehören zu den häufigsten Beschwerden im Kindesalter und begleiten oft eine "
    "Erkältung. Der Husten ist dabei ein wichtiger Schutzreflex, der die Atemwege reinigt. Hier erfahren Sie, "
    "wie die Beschwerden entstehen, welche Anzeichen auf eine Entzündung hinweisen und wie Sie Ihrem Kind "
    "Linderung verschaffen.",
    {"Was ist Husten/Halsentzündung?", "Wodurch entsteht Husten / Halsentzündung?",
     "Was sind die Symptome für Husten / Halsentzündung?", "Behandlung von Husten und Halsentzündungen"},
};

LexiconThroat::LexiconThroat() : LexiconTopic(NAME, TOPIC) {}
