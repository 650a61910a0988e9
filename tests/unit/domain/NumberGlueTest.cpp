#include <gtest/gtest.h>

#include "domain/NumberGlue.h"

namespace {

// "_" stands for the no-break space in the expectations.
QString shown(const char* text) {
    QString s = number_glue::keepNumbersWithUnits(QString::fromUtf8(text));
    s.replace(number_glue::NO_BREAK_SPACE, u'_');
    return s;
}

TEST(NumberGlue, KeepsANumberWithTheWordAfterItAndNothingElse) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Menge: 2,5 ml (50 mg)", "Menge: 2,5_ml (50_mg)"},
        {"Masern, Mumps, Röteln (2. Dosis)", "Masern, Mumps, Röteln (2._Dosis)"},
        {"Gewicht laut Profil: 3,35 kg – stimmt das heute noch?", "Gewicht laut Profil: 3,35_kg – stimmt das heute noch?"},
        {"Praxis geschlossen: 116 117", "Praxis geschlossen: 116_117"},
        {"38,5 °C", "38,5_°C"},
        {"zu 20 %", "zu 20_%"},
        {"23. Dez. 2026", "23._Dez. 2026"},  // a word before a number may break from it
        {"8–10 kg", "8–10_kg"},
        {"Schmerzart: dumpf/drückend", "Schmerzart: dumpf/drückend"},
        {"Dosis 2 – 3", "Dosis 2 – 3"},      // a dash may begin the next line
        {"Ende.  Neu", "Ende.  Neu"},        // a sentence's point is no ordinal
        {"3  Gaben", "3  Gaben"},            // two blanks stay blanks
        {"7\nUhr", "7\nUhr"},                // a line broken by hand stays broken
        {"", ""},
        {"5 ", "5 "},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.text), QString::fromUtf8(c.expected)) << c.text;
}

TEST(NumberGlue, KeepsTheLengthSoThatIndicesStayValid) {
    for (const char* text : {"1 2 3 4", "Menge: 2,5 ml", "ä 1 ö 2 ü", "👨‍👩‍👧 3 Kinder"}) {
        const QString in = QString::fromUtf8(text);
        const QString out = number_glue::keepNumbersWithUnits(in);
        ASSERT_EQ(out.size(), in.size()) << text;
        for (qsizetype i = 0; i < in.size(); ++i) {
            if (out[i] != in[i]) {
                EXPECT_TRUE(in[i] == u' ' && out[i] == number_glue::NO_BREAK_SPACE) << text;
            }
        }
    }
}

}  // namespace
