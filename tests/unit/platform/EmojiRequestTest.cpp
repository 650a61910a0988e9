#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "platform/Fonts.h"

// Where the emoji font is fetched only when needed, texts without a
// pictograph never ask for it, and the first one with one asks once.
TEST(EmojiRequest, TheFirstTextWithAPictographAsksOnce) {
    const std::pair<const char*, bool> cases[] = {
        {"Lena", false},
        {"Grüße, Jörg – ½ Tablette um 8:15 €", false},
        {"Fieber: 38.5°C", false},
        {"Lena 🌼", true},
        {"Sonne ☀", true},
        {"Herz ♥️", true},
        {"👨‍👩‍👧", true},
    };
    for (const auto& [text, asks] : cases) {
        int asked = 0;
        platform::Fonts::setEmojiRequest([&asked] { ++asked; });
        platform::Fonts::noteText(QString::fromUtf8(text));
        platform::Fonts::noteText(QString::fromUtf8(text));
        EXPECT_EQ(asked, asks ? 1 : 0) << text;
        platform::Fonts::noteText(QString::fromUtf8("noch einmal 🌼"));
        EXPECT_EQ(asked, 1) << text << ": asked again after the first pictograph";
    }
    platform::Fonts::setEmojiRequest(nullptr);
}

TEST(EmojiRequest, BytesThatAreNoFontAreNotRegistered) {
    EXPECT_FALSE(platform::Fonts::addFont(QByteArray("not a font")));
    EXPECT_FALSE(platform::Fonts::addFont(QByteArray()));
}
