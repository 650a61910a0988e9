#pragma once
#include <QString>

// Where a shown text may break between lines: a number keeps the word after it
// ("2,5 ml", "2. Dosis", "116 117"). The text comes back as long as it was,
// with each such blank made a no-break space, so that it can be laid out in
// place of the stored text at the same indices.
namespace number_glue {

constexpr char16_t NO_BREAK_SPACE = u'\u00A0';

QString keepNumbersWithUnits(const QString& text);

}  // namespace number_glue
