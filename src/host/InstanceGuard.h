#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

// One running app per data folder. The first start holds a lock on a file in
// the folder (the system lets it go with the process, so a process that died
// leaves nothing that blocks) and listens on a local socket named after it;
// a later start on the same folder asks the first one to come to the front
// instead of opening the same database.
class InstanceGuard {
public:
    static constexpr const char* LOCK_FILE = "mimbelo.lock";

    explicit InstanceGuard(const std::string& dataDir);
    ~InstanceGuard();

    // True when no other process runs on the folder; this one then holds it
    // until destroyed and calls `raise` whenever a later start asks.
    bool acquire(std::function<void()> raise = {});
    // For a later start: asks the running app to show its window. True when it answered.
    bool raiseRunning();

    // The local socket's name for a data folder.
    static std::string serverName(const std::string& dataDir);

private:
    std::string _dataDir;
    QString _lockPath;
    int _lockFd = -1;  // open and locked while held
    std::unique_ptr<QLocalServer> _server;
    std::function<void()> _raise;
};
