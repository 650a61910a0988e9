#pragma once
#include <QTimeZone>
#include <string>
#include <vector>

#include "domain/dose/DoseRules.h"
#include "domain/dose/DoseTables.h"

// What the dose helper says about a proposed dose: the summary below its rows
// (single dose, interval, daily maximum, the next dose, the 24-hour totals),
// the amount texts, the warnings as one text and the diary entry's
// description. Pure functions, no state.
namespace dose {

// The summary, one entry a line. The chosen ingredient's limits and those of
// every other ingredient given come from `catalogue`; `warnings` are the
// proposal's (a dose too early names its next moment itself).
std::vector<std::string> adviceLines(const Proposal& proposal, const std::vector<Given>& given,
                                     const std::vector<Warning>& warnings, const QTimeZone& zone,
                                     const Catalogue& catalogue = dose::catalogue());
// The same lines joined by line breaks.
std::string adviceText(const Proposal& proposal, const std::vector<Given>& given,
                       const std::vector<Warning>& warnings, const QTimeZone& zone,
                       const Catalogue& catalogue = dose::catalogue());

// The warnings' texts, one a line; empty without warnings.
std::string warningText(const std::vector<Warning>& warnings);

// An amount in the product's unit with its mg, "2,5 ml (100 mg)"; in mg
// alone for another medicine (no product), "200 mg".
std::string amountCaption(double amount, const Product* product);
// The amount row: "Menge: bitte wählen" for none; the mg on a line of their
// own, so the row never breaks inside them: "Menge: 2,5 ml\n(100 mg)".
std::string amountRowText(double amount, const Product* product);

// The diary entry of a stored dose: "Calmora Tavi Saft: 2,5 ml (100 mg) für
// Lena", another medicine named by its ingredient, and a last line when it was
// stored despite a warning.
std::string diaryDescription(const Product* product, const std::string& ingredient, double amount,
                             const std::string& childName, bool warned);

// What another medicine is called on the screen and in the diary.
constexpr const char* OTHER_MEDICINE = "Anderes Medikament";

}  // namespace dose
