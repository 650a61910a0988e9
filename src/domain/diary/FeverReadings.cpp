/*
 * Turns diary records into fever measurements, one for each record; a record without a readable
 * temperature stays in the list with the default reading.
 */
#include "domain/diary/FeverReadings.h"

#include "domain/Records.h"

namespace temperature {

Reading readingOf(const Record& record) { return Reading::ofRowText(records::field(record, "temperature")); }

std::vector<Measurement> measurementsOf(const std::vector<Record>& records) {
    std::vector<Measurement> out;
    out.reserve(records.size());
    for (const Record& r : records) out.push_back({RecordDate(records::field(r, "date")), readingOf(r)});
    return out;
}

}  // namespace temperature
