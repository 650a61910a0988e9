#include "domain/dose/DoseRules.h"

#include "domain/Shown.h"

#include <QDateTime>
#include <QString>
#include <cmath>

namespace dose {

namespace {

constexpr double EPS = 1e-6;

}  // namespace

std::string amountText(double amount, const std::string& unit) {
    // The unit is the plural word of the table or the pack ("Tabletten", "Weichkapseln", "Tropfen").
    // A single one drops the "n" a plural added to a singular in -e or -el; words that stay the
    // same ("Zäpfchen", "Tropfen") and the abbreviations keep theirs.
    const bool one = std::fabs(amount - 1) < EPS;
    const auto endsWith = [&](const char* tail) { return QString::fromStdString(unit).endsWith(tail); };
    std::string word = unit;
    if (one && (endsWith("ten") || endsWith("eln"))) word.pop_back();
    return shown::decimal(amount) + " " + word;
}

std::string isoText(std::int64_t ms, const LocalZone& zone) {
    // Always a numeric offset, also for UTC ("+00:00", never "Z").
    const QDateTime at = zone.wallClock(ms);
    const int offset = zone.offsetSeconds(ms) / 60;
    const int a = std::abs(offset);
    return (at.toString("yyyy-MM-ddTHH:mm:ss") + (offset < 0 ? "-" : "+") +
            QString("%1:%2").arg(a / 60, 2, 10, QChar('0')).arg(a % 60, 2, 10, QChar('0')))
        .toStdString();
}

std::optional<std::int64_t> fromIso(const std::string& text) {
    const QDateTime at = QDateTime::fromString(QString::fromStdString(text), Qt::ISODate);
    if (!at.isValid()) return std::nullopt;
    return at.toMSecsSinceEpoch();
}

std::string amountCaption(double amount, const Product* product) {
    if (!product) return amountText(amount, "mg");
    return amountText(amount, product->unit) + " (" + shown::decimal(amount * product->mgPerUnit) + " mg)";
}

std::string amountRowText(double amount, const Product* product) {
    if (amount <= 0) return "Menge: bitte wählen";
    if (!product) return "Menge: " + amountText(amount, "mg");
    return "Menge: " + amountText(amount, product->unit) + "\n(" + shown::decimal(amount * product->mgPerUnit) + " mg)";
}

}  // namespace dose
