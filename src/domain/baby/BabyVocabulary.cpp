/*
 * Reads ages, weights and dates out of the stored texts of a child and builds the choice lists and
 * captions from them. The choice lists are made on first use and handed out by reference, so they
 * stay valid and unchanged from then on. The weight functions depend on each other: what
 * weightChoice() writes must occur letter for letter in weightChoices(), because weightsFrom()
 * searches for it there. The caller passes the current day into the age functions, so the results
 * depend on the arguments alone.
 */
#include "domain/baby/BabyVocabulary.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "domain/RecordDate.h"
#include "domain/Shown.h"

namespace baby {

const std::vector<MilestoneType>& milestoneTypes() {
    static const std::vector<MilestoneType> types{
        {"tooth", "Erster Zahn"},       {"word", "Erstes Wort"},         {"turn", "Erstes Umdrehen"},
        {"crawl", "Erstes Krabbeln"},   {"stand", "Erstes Aufstehen"},   {"walk", "Erste Gehversuche"},
        {"other", "Sonstiges"},
    };
    return types;
}

std::optional<std::string> milestoneCaption(const std::string& key) {
    for (const auto& t : milestoneTypes())
        if (key == t.key) return std::string(t.caption);
    return std::nullopt;
}

// Skips leading white space, takes one sign and then at most 18 digits, a count that always fits
// in 64 bits. A longer run of digits is cut after the eighteenth, not refused.
std::optional<std::int64_t> leadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - digits < 18) ++i;
    if (i == digits) return std::nullopt;
    bool ok = false;
    const qlonglong n = QString::fromStdString(text.substr(start, i - start)).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

int daysInMonth(int year, int month) {
    switch (month) {
        case 2:
            // The order of the tests matters: 2000 is caught by 400 and has 29 days, 1900 only by
            // 100 and has 28.
            if (year % 400 == 0) return 29;
            if (year % 100 == 0) return 28;
            return year % 4 == 0 ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

namespace {

// Zero takes the plural, as in "0 Tage".
std::string counted(int n, const char* one, const char* many) { return std::to_string(n) + (n == 1 ? one : many); }

// Keeps empty pieces and returns at least one, so an empty text gives a single empty piece.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

}  // namespace

namespace {

// The day `months` whole months after `birth`: the same day of the month, or
// the last day of a shorter month (31 January + 1 month = 28 February).
QDate monthMark(const QDate& birth, int months) {
    // Counts months from January of the birth year, starting at 0: November plus 3 months is index
    // 13, which gives the next year and month 2. The sum must not be negative, or the remainder
    // would be no month.
    const int index = birth.month() - 1 + months;
    const int year = birth.year() + index / 12;
    const int month = index % 12 + 1;
    return QDate(year, month, std::min(birth.day(), daysInMonth(year, month)));
}

}  // namespace

std::string ageText(const std::string& birthday, const QDate& today) {
    // The shortest full date, such as "5.3.2014", has exactly 8 characters.
    if (birthday.size() < 8) return {};
    const auto pieces = split(birthday, '.');
    auto piece = [&](size_t i, size_t length = std::string::npos) {
        return i < pieces.size() ? leadingInteger(pieces[i].substr(0, length)).value_or(0) : 0;
    };
    // The year takes only the first four characters of its piece, since a time may follow it
    // ("2014 14:05"). A missing or unreadable piece counts as 0, which makes the date invalid and
    // the age text empty.
    const QDate birth(static_cast<int>(piece(2, 4)), static_cast<int>(piece(1)), static_cast<int>(piece(0)));
    if (!birth.isValid() || !today.isValid() || today < birth) return {};

    // The plain month difference is one too high while this month's mark is still ahead. Born on
    // 31 January 2014, on 1 March 2014: the difference is 2, the mark of 31 March lies ahead, so 1
    // month remains, and from its mark of 28 February it is 1 day.
    int months = (today.year() - birth.year()) * 12 + today.month() - birth.month();
    if (monthMark(birth, months) > today) --months;
    const int days = static_cast<int>(monthMark(birth, months).daysTo(today));
    return counted(months / 12, " Jahr", " Jahre") + "\n" + counted(months % 12, " Monat", " Monate") + "\n" +
           counted(days, " Tag", " Tage");
}

const std::vector<std::string>& weightChoices() {
    // The steps widen with the weight: 50 g below 6000 g, 100 g below 10 kg, half kilograms below
    // 20 kg, then whole ones. weightChoice() has the same limits and steps, so a change here needs
    // the same change there.
    static const std::vector<std::string> entries = [] {
        std::vector<std::string> out;
        for (int g = 2000; g <= 5950; g += 50) out.push_back(std::to_string(g) + " g");
        for (int g = 6000; g <= 9900; g += 100) out.push_back(std::to_string(g) + " g");
        // Counts in half kilograms: 24 gives "12 kg", 25 gives "12.5 kg".
        for (int half = 20; half <= 39; ++half)
            out.push_back(std::to_string(half / 2) + (half % 2 ? ".5" : "") + " kg");
        for (int kg = 20; kg <= 200; ++kg) out.push_back(std::to_string(kg) + " kg");
        return out;
    }();
    return entries;
}

// Takes the first number that has a unit directly or after blanks, wherever it stands in the text.
// The word boundary keeps "g" from matching the start of a longer word.
std::optional<double> weightKg(const std::string& text) {
    static const QRegularExpression re("(\\d+(?:[.,]\\d+)?)\\s*(kg|g)\\b");
    const auto m = re.match(QString::fromStdString(text));
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = m.captured(1).replace(',', '.').toDouble(&ok);
    if (!ok || v <= 0) return std::nullopt;
    return m.captured(2) == "g" ? v / 1000 : v;
}

// For display: the decimal comma makes "12,5 kg" differ from the choice "12.5 kg", so this text
// cannot be used to look up a choice.
std::string weightText(double kg) {
    return shown::decimal(kg, 2) + " kg";
}

std::string weightChoice(double kg) {
    // Rounding to whole grams first keeps a tiny binary error from dropping the weight a whole
    // step. The integer divisions below then round down: 8550 / 100 * 100 is 8500, and 12700 g
    // becomes "12.5 kg". Weights outside the list end at "2000 g" or "200 kg".
    const int grams = static_cast<int>(std::lround(kg * 1000));
    if (grams < 6000) return std::to_string(std::max(2000, grams / 50 * 50)) + " g";
    if (grams < 10000) return std::to_string(grams / 100 * 100) + " g";
    if (grams < 20000) return std::to_string(grams / 1000) + (grams % 1000 >= 500 ? ".5" : "") + " kg";
    return std::to_string(std::min(200, grams / 1000)) + " kg";
}

std::string profileWeight(double kg) { return "Gewicht: " + weightChoice(kg); }

std::vector<std::string> weightsFrom(double kg) {
    const auto& all = weightChoices();
    const auto at = std::find(all.begin(), all.end(), weightChoice(kg));
    std::vector<std::string> out(at, all.end());
    // A reverse iterator made from `at` starts at the entry before it, so no entry appears twice.
    // For 10 kg the list runs from "10 kg" up to "200 kg", then "9900 g", "9800 g" and down to
    // "2000 g".
    for (auto it = std::make_reverse_iterator(at); it != all.rend(); ++it) out.push_back(*it);
    return out;
}

std::optional<int> ageMonths(const std::string& birthday, const QDate& today) {
    const auto parts = RecordDate::parse(birthday);
    if (!parts) return std::nullopt;
    const QDate born(parts->year, parts->month, parts->day);
    if (!born.isValid() || born > today) return std::nullopt;
    int months = (today.year() - born.year()) * 12 + today.month() - born.month();
    // A month counts once its day number is reached: for a child born on 31 January the age is 0
    // months on 28 February and 1 month on 1 March.
    if (today.day() < born.day()) --months;
    return std::max(0, months);
}

const std::vector<std::string>& sizeChoices() {
    static const std::vector<std::string> entries = [] {
        std::vector<std::string> out;
        for (int cm = 30; cm <= 250; ++cm) out.push_back(std::to_string(cm) + " cm");
        return out;
    }();
    return entries;
}

std::string milestoneMailLabel(const std::string& childName) {
    if (childName.empty()) return "Meilenstein:";
    // The cast matters because tolower() is undefined for negative char values, which the bytes of
    // an umlaut can be.
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(childName.back())));
    const bool keeps = last == 's' || last == 'x';
    return childName + (keeps ? "" : "s") + " persönlicher Entwicklungsmeilenstein:";
}

// Without a blank, find() returns npos and substr() gives the whole text.
std::string datePart(const std::string& recordDate) { return recordDate.substr(0, recordDate.find(' ')); }

std::string timePart(const std::string& recordDate) {
    const auto blank = recordDate.find(' ');
    // The test is needed because npos + 1 wraps to 0, which would return the whole date as the
    // time.
    return blank == std::string::npos ? std::string() : recordDate.substr(blank + 1);
}

}  // namespace baby
