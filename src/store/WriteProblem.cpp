/*
 * Sorts errno values and SQLite result codes into the same few kinds, then turns a kind into the
 * German text of the alert. A full disk thus gives the same advice whether a file or the database
 * met it. Codes without a case of their own become Other, so there is a message for each.
 */
#include "store/WriteProblem.h"

#include <sqlite3.h>

#include <cerrno>

namespace write_problem {

Kind fromErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Kind::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOTDIR:
        // A missing file or folder counts as not writable too.
        case ENOENT:
            return Kind::NotWritable;
        // Takes in EIO, and also 0 if a caller passes it.
        default:
            return Kind::Other;
    }
}

Kind fromSqlite(int code) {
    // The low byte of an extended code is its primary code: SQLITE_READONLY_DBMOVED, 1032, gives
    // 8, SQLITE_READONLY.
    switch (code & 0xff) {
        case SQLITE_FULL:
            return Kind::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Kind::NotWritable;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Kind::Damaged;
        default:
            return Kind::Other;
    }
}

const char* saveTitle() { return "Nicht gespeichert"; }

std::string saveMessage(Kind kind) {
    // Begins with a space because it follows a finished sentence.
    const std::string kept = " Ihre Eingaben sind noch da.";
    switch (kind) {
        case Kind::DiskFull:
            return "Der Speicher des Geräts ist voll, darum wurde nichts gespeichert." + kept +
                   " Bitte geben Sie Speicherplatz frei (zum Beispiel Fotos oder Apps löschen) und tippen Sie dann "
                   "noch einmal auf „Speichern“.";
        case Kind::NotWritable:
            return "Die App darf ihren Datenordner gerade nicht beschreiben, darum wurde nichts gespeichert." + kept +
                   " Bitte prüfen Sie die Speicherrechte der App und tippen Sie dann noch einmal auf „Speichern“.";
        case Kind::Damaged:
            return "Die Datenbank der App ist beschädigt, darum wurde nichts gespeichert." + kept +
                   " Bitte starten Sie die App neu: sie legt die beschädigte Datei beiseite und beginnt neu.";
        // Named instead of a default, so that compilers can warn about a new kind without a text.
        case Kind::Other:
            break;
    }
    return "Beim Schreiben auf den Gerätespeicher ist ein Fehler aufgetreten, darum wurde nichts gespeichert." + kept +
           " Bitte tippen Sie gleich noch einmal auf „Speichern“.";
}

}  // namespace write_problem
