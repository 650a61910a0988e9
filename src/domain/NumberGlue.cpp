#include "domain/NumberGlue.h"

namespace number_glue {

namespace {
// A number ends here: a digit, or an ordinal's point after one ("2.").
bool endsNumber(const QString& text, qsizetype at) {
    if (at < 0) return false;
    if (text[at].isDigit()) return true;
    return text[at] == u'.' && at > 0 && text[at - 1].isDigit();
}

// What a number keeps beside it: a unit, a word or the next group of digits.
bool startsUnit(QChar c) { return c.isLetterOrNumber() || c == u'%' || c == u'°' || c == u'€'; }
}  // namespace

QString keepNumbersWithUnits(const QString& text) {
    QString out = text;
    for (qsizetype i = 1; i + 1 < out.size(); ++i)
        if (out[i] == u' ' && endsNumber(out, i - 1) && startsUnit(out[i + 1])) out[i] = NO_BREAK_SPACE;
    return out;
}

}  // namespace number_glue
