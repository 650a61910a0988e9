#include "host/InstanceGuard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray RAISE = "raise\n";
constexpr int TIMEOUT_MS = 1000;

// Runs while the members are initialised and creates the folder, because a lock file needs an
// existing one and canonicalFilePath() gives an empty string for a missing path.
QString lockPath(const std::string& dataDir) {
    QDir().mkpath(QString::fromStdString(dataDir));
    return QDir(QString::fromStdString(dataDir)).filePath(InstanceGuard::LOCK_FILE);
}

}  // namespace

InstanceGuard::InstanceGuard(const std::string& dataDir) : _dataDir(dataDir), _lockPath(lockPath(dataDir)) {}

InstanceGuard::~InstanceGuard() {
    _server.reset();
    // The file stays: removing it would let a start that opened it just before
    // lock a file that no later start sees.
    if (_lockFd >= 0) ::close(_lockFd);
}

std::string InstanceGuard::serverName(const std::string& dataDir) {
    // The canonical path makes a relative path or a symbolic link to the same folder give the same
    // name. The 24 hash digits keep that name short however long the path is.
    const QString canonical = QFileInfo(QString::fromStdString(dataDir)).canonicalFilePath();
    const QByteArray key = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return "mimbelo-" + key.toStdString();
}

bool InstanceGuard::acquire(std::function<void()> raise) {
    if (_lockFd >= 0) return true;
    // A lock of the open file, not of the process: a second guard in the same
    // process is refused too. Nothing is synced: the lock lives in the system.
    const int fd = ::open(QFile::encodeName(_lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    _lockFd = fd;
    // Who holds it, in the lines of Qt's lock files (process id, application,
    // host), so that a build that took such a file for its lock still tells a
    // running holder from a gone one.
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                              QCoreApplication::applicationName().toUtf8() + '\n' +
                              QSysInfo::machineHostName().toUtf8() + '\n';
    const bool written = ::ftruncate(fd, 0) == 0 && ::write(fd, holder.constData(), holder.size()) == holder.size();
    (void)written;  // the lock holds without them
    _raise = std::move(raise);
    const QString name = QString::fromStdString(serverName(_dataDir));
    // A socket left behind by a process that died is ours to replace: we hold the lock.
    QLocalServer::removeServer(name);
    _server = std::make_unique<QLocalServer>();
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(_server.get(), &QLocalServer::newConnection, _server.get(), [this] {
        while (QLocalSocket* socket = _server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (socket->readAll().startsWith(RAISE.trimmed()) && _raise) _raise();
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    _server->listen(name);
    return true;
}

bool InstanceGuard::raiseRunning() {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(serverName(_dataDir)));
    // Each of the three waits has its own limit of 1000 ms, so an unresponsive owner can hold this
    // call for about three seconds.
    if (!socket.waitForConnected(TIMEOUT_MS)) return false;
    socket.write(RAISE);
    if (!socket.waitForBytesWritten(TIMEOUT_MS)) return false;
    return socket.waitForReadyRead(TIMEOUT_MS) && socket.readAll().startsWith("ok");
}
