#pragma once
#include <string>

// Why something the parent asked to keep could not be written, in the few
// kinds the parent can act on, and the German words that tell it.
namespace write_problem {

enum class Kind {
    DiskFull,     // the device's storage is full
    NotWritable,  // the data folder or file may not be written
    Damaged,      // the database file is damaged
    Other,        // any other read or write error
};

// From an errno value of a failed file operation.
Kind fromErrno(int error);
// From an SQLite result code (primary or extended).
Kind fromSqlite(int code);

// The alert's title and message when a save did not go through; the form
// keeps every input, so the message says what to do before trying again.
const char* saveTitle();
std::string saveMessage(Kind kind);

}  // namespace write_problem
