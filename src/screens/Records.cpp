#include "screens/Records.h"

#include <algorithm>
#include <charconv>

#include "App.h"

#include "ui/RecordDate.h"

namespace records {

std::optional<std::int64_t> parseId(const std::string& text) {
    std::int64_t id = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, id);
    // from_chars stops at the first character that doesn't fit, so "12a" yields 12 with `at` short
    // of the end and is refused here.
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
    // An unreadable date gives its text up to the first blank; without a blank, find returns npos
    // and the whole text is kept.
    return recordDate.substr(0, recordDate.find(' '));
}

std::vector<Record> inDateOrder(std::vector<Record> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Record& a, const Record& b) {
        return RecordDate::earlier(field(a, "date"), field(b, "date"));
    });
    return entries;
}

std::vector<Record> latestFirst(std::vector<Record> entries) {
    entries = inDateOrder(std::move(entries));
    // This turns ties round as well: of two equal moments, the one later in the input comes first.
    std::reverse(entries.begin(), entries.end());
    return entries;
}

}  // namespace records
