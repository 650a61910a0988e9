/*
 * Builds the German texts of the dose helper: the advice, the warnings, the amount captions and
 * the diary entry. The advice first looks for a suggested dose, from the product's table or,
 * without a product, from the ingredient's limits. The suggestion's interval and daily maximum
 * then feed the time of the next dose and the 24-hour totals. The warnings come in ready-made;
 * here they are joined, and one kind of them suppresses the next-dose line. A null product stands
 * for a medicine given by ingredient, with its amount in milligrams.
 */
#include "domain/dose/DoseAdvice.h"

#include <algorithm>
#include <cmath>

namespace dose {

namespace {

// The whole must not be zero. The result may exceed 100: 1200 of 1000 gives "120 %".
std::string percent(double part, double whole) {
    return std::to_string(static_cast<int>(std::lround(100 * part / whole))) + " %";
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

}  // namespace

std::vector<std::string> adviceLines(const Proposal& proposal, const std::vector<Given>& given,
                                     const std::vector<Warning>& warnings, const QTimeZone& zone,
                                     const Catalogue& catalogue) {
    const auto* p = proposal.product;
    const std::string& ingr = proposal.ingredient;
    const auto* lim = catalogue.limitsFor(ingr);
    const std::int64_t at = proposal.atMs;
    const std::optional<double> kg = proposal.kg;
    std::vector<std::string> lines;
    const auto s = p ? suggest(*p, lim, kg) : suggestOther(lim, kg);
    // The order of the cases picks the message: a missing weight is named first, then a product
    // table without a dose for this weight, then an ingredient without a known dose. The last two
    // branches can rely on both the weight and the suggestion being there.
    if (!kg) {
        lines.push_back("Ohne Gewicht schlägt die App keine Dosis vor.");
    } else if (!s && p) {
        lines.push_back("Für " + weightText(*kg) + " nennt die Tabelle dieses Produkts keine Dosis.");
    } else if (!s) {
        lines.push_back("Für diesen Wirkstoff kennt die App keine Dosis. Fragen Sie Ihre Ärztin, Ihren Arzt oder "
                        "Ihre Apotheke.");
    } else if (p) {
        std::string single = amountText(s->unitsMin, p->unit);
        // A range names the unit once, after the upper amount; equal limits show a single amount.
        if (s->unitsMax > s->unitsMin) single = decimal(s->unitsMin) + "–" + amountText(s->unitsMax, p->unit);
        std::string mg = decimal(s->mgMin) + (s->mgMax > s->mgMin ? "–" + decimal(s->mgMax) : "");
        lines.push_back("Einzeldosis für " + weightText(*kg) + ": " + single + " (" + mg + " mg " + ingr + ")");
        lines.push_back("Abstand: mindestens " + decimal(s->intervalHours) + " Stunden");
        // The band's daily units belong to the band's own milligrams. When the suggestion's daily
        // maximum differs from them, only the milligrams are shown. The comparison has a tolerance
        // because both are floating-point values.
        const bool tableDay = std::fabs(s->dayMg - s->band->dayMg) < 1e-6;
        lines.push_back("Höchstens pro 24 Stunden: " +
                        (tableDay ? amountText(s->band->dayUnits, p->unit) + " (" + decimal(s->dayMg) + " mg)"
                                  : decimal(s->dayMg) + " mg"));
    } else {
        lines.push_back("Einzeldosis für " + weightText(*kg) + ": höchstens " + decimal(s->mgMax) + " mg " + ingr);
        lines.push_back("Abstand: mindestens " + decimal(s->intervalHours) + " Stunden");
        lines.push_back("Höchstens pro 24 Stunden: " + decimal(s->dayMg) + " mg");
    }

    // When again: after this dose, with it counted.
    const double interval = s ? s->intervalHours : (lim ? lim->intervalHours : 0);
    const std::optional<double> dayMax = s ? std::optional<double>(s->dayMg) : dayMaximum(lim, kg);
    // (Too early: the warning says from when instead.)
    const bool tooEarly = std::any_of(warnings.begin(), warnings.end(),
                                      [](const Warning& w) { return w.kind == WarningKind::TooEarly; });
    if (proposal.mg > 0 && interval > 0 && !tooEarly) {
        // The proposed dose is added to a copy, so `given` and the totals further down stay
        // without it. The dose after it is assumed to be the smallest suggested one, or as large
        // as this one when there is no suggestion.
        auto withThis = given;
        withThis.push_back({at, ingr, proposal.mg});
        if (auto next = earliestNext(withThis, ingr, at, interval, s ? s->mgMin : proposal.mg, dayMax))
            lines.push_back("Nächste Gabe frühestens " + momentText(*next, at, zone));
    }

    // The rolling totals of every ingredient this child had, up to this dose.
    std::vector<std::string> seen{ingr};
    // The chosen ingredient is already in the list, so it comes first; the others follow in the
    // order of their first dose in `given`.
    for (const auto& g : given)
        if (std::find(seen.begin(), seen.end(), g.ingredient) == seen.end()) seen.push_back(g.ingredient);
    lines.push_back("In den 24 Stunden bis " + clockText(at, zone) + " Uhr gegeben:");
    for (const auto& name : seen) {
        const double total = total24h(given, name, at);
        // The chosen ingredient is listed even with a total of 0, the others only when something
        // was given within the window.
        if (total <= 0 && name != ingr) continue;
        std::string line = "• " + name + ": " + decimal(total) + " mg";
        // The chosen medicine's own maximum (as its warning uses it), the ingredient's limit for the others.
        const auto max = name == ingr ? dayMax : dayMaximum(catalogue.limitsFor(name), kg);
        // Without a known maximum the line ends after the total. With one, 500 mg of 2000 mg adds
        // "25 %".
        if (max) line += " von höchstens " + decimal(*max) + " mg (" + percent(total, *max) + ")";
        lines.push_back(line);
    }
    return lines;
}

std::string adviceText(const Proposal& proposal, const std::vector<Given>& given,
                       const std::vector<Warning>& warnings, const QTimeZone& zone, const Catalogue& catalogue) {
    return joined(adviceLines(proposal, given, warnings, zone, catalogue));
}

// One warning per line; no warnings give an empty text.
std::string warningText(const std::vector<Warning>& warnings) {
    std::string text;
    for (const auto& w : warnings) text += (text.empty() ? "" : "\n") + w.text;
    return text;
}

std::string amountCaption(double amount, const Product* product) {
    if (!product) return amountText(amount, "mg");
    // With a product the amount counts its units: 2 units of 250 mg each are shown with 500 mg.
    return amountText(amount, product->unit) + " (" + decimal(amount * product->mgPerUnit) + " mg)";
}

std::string amountRowText(double amount, const Product* product) {
    // Zero or less means that no amount has been chosen yet.
    if (amount <= 0) return "Menge: bitte wählen";
    if (!product) return "Menge: " + amountText(amount, "mg");
    return "Menge: " + amountText(amount, product->unit) + "\n(" + decimal(amount * product->mgPerUnit) + " mg)";
}

std::string diaryDescription(const Product* product, const std::string& ingredient, double amount,
                             const std::string& childName, bool warned) {
    // The ingredient is named only for a medicine without a product; otherwise the product's name
    // stands alone.
    std::string text = product ? product->name : std::string(OTHER_MEDICINE) + " (" + ingredient + ")";
    text += ": " + amountCaption(amount, product);
    if (!childName.empty()) text += " für " + childName;
    // Records in the diary entry itself that the dose was entered despite a warning.
    if (warned) text += "\nTrotz Warnhinweis eingetragen.";
    return text;
}

}  // namespace dose
