/*
 * Reads ids, columns and day headings out of stored rows and orders rows by date. The ordering
 * functions return pointers into the caller's vector, so it must stay alive and unchanged while
 * they are used.
 */
#include "domain/Records.h"

#include <algorithm>
#include <string_view>
#include <charconv>

#include "app/App.h"

#include "domain/RecordDate.h"

namespace records {

std::optional<std::int64_t> parseId(const std::string& text) {
    std::int64_t id = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, id);
    // from_chars stops at the first character that is no digit, so "12a" fails because the end was
    // not reached; a number too large for 64 bits sets the error.
    if (text.empty() || text.front() == '-' || error != std::errc() || at != end || id <= 0) return std::nullopt;
    return id;
}

std::optional<std::int64_t> idOf(const Record& record) {
    const std::string text = field(record, "id");
    auto id = parseId(text);
    if (!id) App::log("record skipped, bad id: " + text);
    return id;
}

std::string field(const Record& record, const char* column) {
    auto it = record.find(column);
    return it == record.end() ? std::string() : it->second;
}

std::string afterFirstBlank(const std::string& text) {
    const auto blank = text.find(' ');
    return blank == std::string::npos ? std::string() : text.substr(blank + 1);
}

std::string dayHeading(const std::string& recordDate) {
    if (auto parts = RecordDate::parse(recordDate))
        return RecordDate::dayHeading(QDate(parts->year, parts->month, parts->day));
    return recordDate.substr(0, recordDate.find(' '));
}

const std::string& DayHeadings::of(const std::string& recordDate) {
    // Without a blank, find() gives npos and min() falls back to the whole text.
    const std::string_view day(recordDate.data(), std::min(recordDate.size(), recordDate.find(' ')));
    // _any marks the first call, when an empty day would otherwise match the still empty _day. The
    // returned reference changes its text once another day is asked for.
    if (!_any || day != _day) {
        _day.assign(day);
        _heading = dayHeading(recordDate);
        _any = true;
    }
    return _heading;
}

std::vector<const Record*> inDateOrder(const std::vector<Record>& entries) {
    // Each date is read once, not at every comparison.
    std::vector<std::pair<RecordDate::SortKey, std::size_t>> keys;
    keys.reserve(entries.size());
    // A record without a date yields an empty text, hence an empty key, and sorts first.
    for (std::size_t i = 0; i < entries.size(); ++i) keys.emplace_back(RecordDate::sortKey(field(entries[i], "date")), i);
    // Compares the keys alone; stability then keeps equal moments in their given order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Record*> out;
    out.reserve(entries.size());
    for (const auto& [key, i] : keys) out.push_back(&entries[i]);
    return out;
}

std::vector<const Record*> latestFirst(const std::vector<Record>& entries) {
    auto out = inDateOrder(entries);
    // Reversing the whole list also reverses records of equal moment and puts unreadable dates
    // last.
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace records
