#pragma once
#include <vector>

#include "domain/RecordDate.h"
#include "domain/diary/Reading.h"
#include "store/Record.h"

// The fever readings of stored diary records, for the lists, the forms, the
// dose helper and the curve.
namespace temperature {

// The reading of a record's "temperature" text (Reading::ofRowText): the
// default reading for a record without a readable one.
Reading readingOf(const Record& record);

// A reading with the record date it was taken at.
struct Measurement {
    RecordDate date;
    Reading reading;
};
// The readings of the records with their "date" texts, in the records' order.
std::vector<Measurement> measurementsOf(const std::vector<Record>& records);

}  // namespace temperature
