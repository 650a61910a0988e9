#include "domain/dose/DoseRules.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>

#include "domain/RecordDate.h"

namespace dose {

namespace {

constexpr double EPS = 1e-6;

bool same(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

double intervalOf(const Product* product, const Limits* limits) {
    return std::max(product ? product->intervalHours : 0.0, limits ? limits->intervalHours : 0.0);
}

std::string ageFloorText(int months) {
    if (months < 24) return std::to_string(months) + (months == 1 ? " Monat" : " Monaten");
    return std::to_string(months / 12) + " Jahren";
}

std::string ageNowText(int months) {
    if (months < 24) return std::to_string(months) + (months == 1 ? " Monat" : " Monate");
    const int years = months / 12;
    return std::to_string(years) + (years == 1 ? " Jahr" : " Jahre");
}

}  // namespace

std::optional<double> weightKg(const std::string& text) {
    static const QRegularExpression re("(\\d+(?:[.,]\\d+)?)\\s*(kg|g)\\b");
    const auto m = re.match(QString::fromStdString(text));
    if (!m.hasMatch()) return std::nullopt;
    const auto v = germanNumber(m.captured(1));
    if (!v || *v <= 0) return std::nullopt;
    return m.captured(2) == "g" ? *v / 1000 : *v;
}

std::string weightText(double kg) { return decimal(kg) + " kg"; }

std::string weightChoice(double kg) {
    const int grams = static_cast<int>(std::lround(kg * 1000));
    if (grams < 6000) return std::to_string(std::max(2000, grams / 50 * 50)) + " g";
    if (grams < 10000) return std::to_string(grams / 100 * 100) + " g";
    if (grams < 20000) return std::to_string(grams / 1000) + (grams % 1000 >= 500 ? ".5" : "") + " kg";
    return std::to_string(std::min(200, grams / 1000)) + " kg";
}

std::optional<int> ageMonths(const std::string& birthday, const QDate& today) {
    const auto parts = RecordDate::parse(birthday);
    if (!parts) return std::nullopt;
    const QDate born(parts->year, parts->month, parts->day);
    if (!born.isValid() || born > today) return std::nullopt;
    int months = (today.year() - born.year()) * 12 + today.month() - born.month();
    if (today.day() < born.day()) --months;
    return std::max(0, months);
}

const Band* bandFor(const Product& product, double kg) {
    const Band* lighter = nullptr;
    for (const auto& band : product.bands) {
        if (kg + EPS >= band.minKg && kg <= band.maxKg + EPS) return &band;
        if (kg > band.maxKg) lighter = &band;
    }
    // In a gap the lighter row: its dose is smaller, so it stays within every per-kg limit.
    if (lighter && lighter != &product.bands.back()) return lighter;
    return nullptr;
}

std::optional<double> dayMaximum(const Limits* limits, std::optional<double> kg) {
    if (!limits) return std::nullopt;
    if (!kg) return limits->dayMgMax;
    return std::min(limits->dayMgPerKg * *kg, limits->dayMgMax);
}

std::optional<Suggestion> suggest(const Product& product, const Limits* limits, std::optional<double> kg) {
    if (!kg) return std::nullopt;
    const Band* band = bandFor(product, *kg);
    if (!band) return std::nullopt;
    Suggestion s;
    s.band = band;
    s.intervalHours = intervalOf(&product, limits);
    s.unitsMin = band->unitsMin;
    s.unitsMax = band->unitsMax;
    s.mgMin = band->mgMin;
    s.mgMax = band->mgMax;
    s.dayMg = band->dayMg;
    if (limits) {
        const double single = limits->singleMgPerKg * *kg;
        if (s.mgMin > single + EPS) return std::nullopt;
        // A range ("1–2 Tabletten") keeps only what the limit allows.
        while (s.mgMax > single + EPS && s.unitsMax - 1 >= s.unitsMin - EPS) {
            s.unitsMax -= 1;
            s.mgMax = s.unitsMax * product.mgPerUnit;
        }
        if (s.mgMax > single + EPS) {
            s.unitsMax = s.unitsMin;
            s.mgMax = s.mgMin;
        }
        s.dayMg = std::min(s.dayMg, *dayMaximum(limits, kg));
    }
    return s;
}

std::optional<Suggestion> suggestOther(const Limits* limits, std::optional<double> kg) {
    if (!limits || !kg) return std::nullopt;
    Suggestion s;
    s.mgMax = std::floor(limits->singleMgPerKg * *kg + EPS);
    s.mgMin = s.mgMax;
    s.unitsMin = s.unitsMax = s.mgMax;
    s.dayMg = *dayMaximum(limits, kg);
    s.intervalHours = limits->intervalHours;
    return s;
}

double total24h(const std::vector<Given>& doses, const std::string& ingredient, std::int64_t atMs) {
    double sum = 0;
    for (const auto& d : doses)
        if (d.ms > atMs - DAY_MS && d.ms <= atMs && same(d.ingredient, ingredient)) sum += d.mg;
    return sum;
}

double peak24hWith(const std::vector<Given>& doses, const std::string& ingredient, std::int64_t atMs, double mg) {
    // Sums change only at doses: the windows ending at the new dose and at every
    // later dose within 24 hours are all that can hold it.
    double peak = total24h(doses, ingredient, atMs) + mg;
    for (const auto& d : doses)
        if (d.ms > atMs && d.ms < atMs + DAY_MS && same(d.ingredient, ingredient))
            peak = std::max(peak, total24h(doses, ingredient, d.ms) + mg);
    return peak;
}

std::optional<std::int64_t> earliestNext(const std::vector<Given>& doses, const std::string& ingredient,
                                         std::int64_t atMs, double intervalHours, double mg,
                                         std::optional<double> dayMax) {
    std::optional<std::int64_t> last;
    for (const auto& d : doses)
        if (d.ms <= atMs && same(d.ingredient, ingredient) && (!last || d.ms > *last)) last = d.ms;
    if (!last) return std::nullopt;
    std::int64_t t = *last + static_cast<std::int64_t>(std::llround(intervalHours * HOUR_MS));
    if (dayMax) {
        for (std::size_t guard = 0; guard <= doses.size(); ++guard) {
            if (total24h(doses, ingredient, t) + mg <= *dayMax + EPS) break;
            std::optional<std::int64_t> oldest;
            for (const auto& d : doses)
                if (d.ms > t - DAY_MS && d.ms <= t && same(d.ingredient, ingredient) && (!oldest || d.ms < *oldest))
                    oldest = d.ms;
            if (!oldest) break;
            t = *oldest + DAY_MS;  // the moment it leaves the window
        }
    }
    return t;
}

std::string clockText(std::int64_t ms, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(ms, zone).toString("HH:mm").toStdString();
}

std::string momentText(std::int64_t ms, std::int64_t referenceMs, const QTimeZone& zone) {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, zone);
    if (at.date() == QDateTime::fromMSecsSinceEpoch(referenceMs, zone).date()) return "um " + clockText(ms, zone);
    return "am " + at.toString("d.M.").toStdString() + " um " + clockText(ms, zone);
}

std::string durationText(std::int64_t ms) {
    const std::int64_t minutes = std::max<std::int64_t>(0, ms / 60000);
    const std::int64_t h = minutes / 60, m = minutes % 60;
    auto hours = [](std::int64_t n) { return std::to_string(n) + (n == 1 ? " Stunde" : " Stunden"); };
    auto mins = [](std::int64_t n) { return std::to_string(n) + (n == 1 ? " Minute" : " Minuten"); };
    if (h == 0) return mins(m);
    if (m == 0) return hours(h);
    return hours(h) + " und " + mins(m);
}

std::string decimal(double v) {
    QString t = QString::number(std::round(v * 100) / 100, 'f', 2);
    while (t.contains('.') && (t.endsWith('0') || t.endsWith('.'))) t.chop(1);
    t.replace('.', ',');
    return t.toStdString();
}

std::string amountText(double amount, const std::string& unit) {
    if (unit == "ml" || unit == "mg") return decimal(amount) + " " + unit;
    std::string word = unit;
    // The plural word of the table; a single one drops a final "n" ("Tabletten", "Weichkapseln").
    const bool one = std::fabs(amount - 1) < EPS;
    if (one && word.size() > 1 && word.back() == 'n' && word.substr(word.size() - 4) != "chen") word.pop_back();
    return decimal(amount) + " " + word;
}

std::string isoText(std::int64_t ms, const QTimeZone& zone) {
    // Always a numeric offset, also for UTC ("+00:00", never "Z").
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, zone);
    const int offset = at.offsetFromUtc() / 60;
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

std::vector<Warning> warnings(const Proposal& p, const Limits* limits, const std::vector<Given>& doses,
                              const QTimeZone& zone) {
    std::vector<Warning> out;
    const std::string ingredient = p.ingredient;
    if (!p.kg) {
        out.push_back({WarningKind::NoWeight,
                       "Kein Gewicht bekannt: Ohne das Gewicht Ihres Kindes schlägt die App keine Dosis vor. Bitte "
                       "wählen Sie das Gewicht."});
    }
    std::optional<Suggestion> s;
    if (p.product) {
        if (p.kg && *p.kg + EPS < p.product->minKg())
            out.push_back({WarningKind::BelowWeight, p.product->name + " ist erst ab " + weightText(p.product->minKg()) +
                                                         " Körpergewicht geeignet. Ihr Kind wiegt " +
                                                         weightText(*p.kg) + "."});
        if (p.kg && *p.kg > p.product->maxKg() + EPS)
            out.push_back({WarningKind::AboveWeight, "Für " + weightText(*p.kg) + " nennt die Tabelle von " +
                                                         p.product->name +
                                                         " keine Dosis. Bitte wählen Sie ein Produkt für dieses "
                                                         "Gewicht."});
        if (p.ageMonths && *p.ageMonths < p.product->minAgeMonths)
            out.push_back({WarningKind::BelowAge, p.product->name + " ist erst ab " +
                                                      ageFloorText(p.product->minAgeMonths) +
                                                      " geeignet. Ihr Kind ist " + ageNowText(*p.ageMonths) + " alt."});
        s = suggest(*p.product, limits, p.kg);
    } else {
        if (limits && p.kg && limits->minKg > 0 && *p.kg + EPS < limits->minKg)
            out.push_back({WarningKind::BelowWeight, ingredient + " ist ohne ärztlichen Rat erst ab " +
                                                         weightText(limits->minKg) +
                                                         " Körpergewicht geeignet. Ihr Kind wiegt " +
                                                         weightText(*p.kg) + "."});
        const int floor = std::max(limits ? limits->minAgeMonths : 0, 3);
        if (p.ageMonths && *p.ageMonths < floor)
            out.push_back({WarningKind::BelowAge,
                           floor == 3 ? "Bei Kindern unter 3 Monaten entscheidet die Ärztin oder der Arzt über jedes "
                                        "Medikament. Ihr Kind ist " + ageNowText(*p.ageMonths) + " alt."
                                      : ingredient + " ist ohne ärztlichen Rat erst ab " + ageFloorText(floor) +
                                            " geeignet. Ihr Kind ist " + ageNowText(*p.ageMonths) + " alt."});
        s = suggestOther(limits, p.kg);
    }
    if (s && p.mg > s->mgMax + EPS)
        out.push_back({WarningKind::AboveSingle, "Diese Menge (" + decimal(p.mg) +
                                                     " mg) ist mehr als die Einzeldosis für " + weightText(*p.kg) +
                                                     " (höchstens " + decimal(s->mgMax) + " mg)."});

    const double interval = intervalOf(p.product, limits);
    const std::int64_t intervalMs = static_cast<std::int64_t>(std::llround(interval * HOUR_MS));
    std::optional<Given> before, after;
    for (const auto& d : doses) {
        if (!same(d.ingredient, ingredient)) continue;
        if (d.ms <= p.atMs && (!before || d.ms > before->ms)) before = d;
        if (d.ms > p.atMs && (!after || d.ms < after->ms)) after = d;
    }
    const std::optional<double> dayMax = s ? std::optional<double>(s->dayMg) : dayMaximum(limits, p.kg);
    if (intervalMs > 0 && before && p.atMs - before->ms < intervalMs) {
        std::string text = "Zu früh: Die letzte Gabe " + ingredient + " war vor " +
                           durationText(p.atMs - before->ms) + " (" + momentText(before->ms, p.atMs, zone) + ").";
        if (auto next = earliestNext(doses, ingredient, p.atMs, interval, p.mg, dayMax))
            text += " Die nächste Gabe ist frühestens " + momentText(*next, p.atMs, zone) + " möglich.";
        out.push_back({WarningKind::TooEarly, text});
    } else if (intervalMs > 0 && after && after->ms - p.atMs < intervalMs) {
        out.push_back({WarningKind::TooEarly, "Zu früh: " + momentText(after->ms, p.atMs, zone) +
                                                  " ist schon eine Gabe " + ingredient +
                                                  " eingetragen. Zwischen zwei Gaben liegen mindestens " +
                                                  decimal(interval) + " Stunden."});
    }
    if (dayMax) {
        const double peak = peak24hWith(doses, ingredient, p.atMs, p.mg);
        if (peak > *dayMax + EPS)
            out.push_back({WarningKind::DayMaximum,
                           "Zu viel: Mit dieser Gabe wären es " + decimal(peak) + " mg " + ingredient +
                               " in 24 Stunden, mehr als die Höchstmenge von " + decimal(*dayMax) + " mg" +
                               (p.kg ? " für " + weightText(*p.kg) : std::string()) +
                               ". Bitte geben Sie kein weiteres " + ingredient +
                               " und fragen Sie Ihre Ärztin oder Ihren Arzt."});
    }
    return out;
}

}  // namespace dose
