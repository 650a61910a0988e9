/*
 * Checks the diary's fixed lists and icons and the HTML table used for mail reports. The fever
 * test joins two steps, reading a stored row and choosing the icon for the number. The mail tests
 * cover building the table and splitting a row text into the caption and value that such a table
 * needs.
 */
#include <gtest/gtest.h>

#include "domain/diary/DiaryVocabulary.h"
#include "domain/MailReport.h"
#include "domain/diary/Temperature.h"

// The limits belong to the higher step: 37.0 already gives the high icon and 39.0 the alert. The
// rows at 36.9 and 38.9 pin the last tenth below each. Empty texts read as 36 and so get the plain
// icon.
TEST(DiaryVocabulary, FeverThresholdsAndReadings) {
    struct Case {
        const char* stored;
        double reading;
        const char* icon;
    } cases[] = {
        {"Temperatur: 36.9°C", 36.9, "ListIconFever"},
        {"Temperatur: 37.0°C", 37.0, "ListIconFeverHigh"},
        {"Temperatur: 38.9°C", 38.9, "ListIconFeverHigh"},
        {"Temperatur: 39.0°C", 39.0, "ListIconFeverAlert"},
        {"Temperatur: 41.0°C", 41.0, "ListIconFeverAlert"},
        {"Temperatur:", 36, "ListIconFever"},
        {"", 36, "ListIconFever"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(temperature::readingOfRowText(c.stored), c.reading) << c.stored;
        EXPECT_STREQ(diary::feverIcon(temperature::readingOfRowText(c.stored)), c.icon) << c.stored;
    }
}

TEST(DiaryVocabulary, HeadacheLists) {
    const auto* duration = diary::headacheRow("duration");
    // The pointer is null for an unknown key, so the test must stop before it is used.
    ASSERT_TRUE(duration);
    ASSERT_EQ(duration->entries.size(), 24u);
    EXPECT_EQ(duration->entries.front(), "1 Stunde");
    EXPECT_EQ(duration->entries[1], "2 Stunden");
    EXPECT_EQ(duration->entries.back(), "24 Stunden");
    EXPECT_EQ(diary::headacheRow("cause")->entries.size(), 14u);
    EXPECT_STREQ(diary::strengthIcon("mittel"), "ListIconPainMedium");
    EXPECT_STREQ(diary::strengthIcon("stark"), "ListIconPainHeavy");
    // No strength chosen yet shows as the light icon.
    EXPECT_STREQ(diary::strengthIcon(""), "ListIconPainLight");
    EXPECT_STREQ(diary::category("sickness")->caption, "Erkrankung");
    // "all" is not a category of its own, so the lookup gives null.
    EXPECT_FALSE(diary::category("all"));
}

TEST(MailReport, TableTemplateWithEscaping) {
    // The markup characters and quotes in a value are escaped, while umlauts pass through as they
    // are.
    const std::string body = mail_report::html({{"Typ:", "Fieber"}, {"Beschreibung:", "Fieber <39 & \"müde\""}});
    EXPECT_EQ(body,
              "<table border='0'>"
              "<tr><td valign='top' style='font-family:Arial;'><b>Typ:</b></td>"
              "<td valign='top' style='font-family:Arial;'>Fieber</td></tr>"
              "<tr><td valign='top' style='font-family:Arial;'><b>Beschreibung:</b></td>"
              "<td valign='top' style='font-family:Arial;'>Fieber &lt;39 &amp; &quot;müde&quot;</td></tr>"
              "</table>");
    // The cut comes right after the colon. The caption keeps the colon and the value keeps its
    // leading blank, so the two joined give the row text again.
    EXPECT_EQ(mail_report::splitChoice("Dauer: 2 Stunden"), mail_report::Field("Dauer:", " 2 Stunden"));
    EXPECT_EQ(mail_report::splitChoice("Dauer:"), mail_report::Field("Dauer:", ""));
    EXPECT_EQ(mail_report::splitChoice("Temperatur: 38.5°C"), mail_report::Field("Temperatur:", " 38.5°C"));
}
