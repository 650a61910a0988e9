// The database's whole-file copy, run in order with its statements.
#include <sqlite3.h>

#include "Backup.h"
#include "Database.h"

bool Database::backupTo(const std::string& path, CopyCompletion done) {
    return withConnection([path](sqlite3* db) { return backup::copyDatabase(db, path); }, std::move(done));
}
