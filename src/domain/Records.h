#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/Record.h"

// Reading stored records (one row as column name -> text) the way the lists
// and forms show them.
namespace records {

using Record = ::Record;

// A record id: the whole text a decimal 64-bit integer above zero ("12");
// none for anything else ("", "12a", " 12", "-3", "99999999999999999999").
std::optional<std::int64_t> parseId(const std::string& text);
// The record's "id" column parsed so; a bad one is written to the log.
std::optional<std::int64_t> idOf(const Record& record);

// A column's text, empty when the record has no such column.
std::string field(const Record& record, const char* column);
// The part of a text after its first blank: a record date text's time part,
// a temperature row's reading.
std::string afterFirstBlank(const std::string& text);
// The heading of the day of a record date text ("5. März 2014").
std::string dayHeading(const std::string& recordDate);
// The same for record dates in turn, worked out once for each run of dates
// on the same day, as a list ordered by date has them.
class DayHeadings {
public:
    const std::string& of(const std::string& recordDate);

private:
    std::string _day, _heading;
    bool _any = false;
};
// Ordered by the moment of their "date" texts (daytime words at their fixed
// hours), earliest first; equal moments keep their order. The records stay
// where they are: a long list is not copied to be ordered.
std::vector<const Record*> inDateOrder(const std::vector<Record>& entries);
// The same, latest first.
std::vector<const Record*> latestFirst(const std::vector<Record>& entries);

}  // namespace records
