#include "screens/Records.h"

#include <algorithm>

#include "ui/RecordDate.h"

namespace records {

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

std::vector<Record> inDateOrder(std::vector<Record> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Record& a, const Record& b) {
        return RecordDate::earlier(field(a, "date"), field(b, "date"));
    });
    return entries;
}

std::vector<Record> latestFirst(std::vector<Record> entries) {
    entries = inDateOrder(std::move(entries));
    std::reverse(entries.begin(), entries.end());
    return entries;
}

}  // namespace records
