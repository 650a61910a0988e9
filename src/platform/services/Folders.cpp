/*
 * Settles the private and documents folders, creates them on construction and builds file paths
 * inside them. An override replaces just its own folder; the other keeps its standard place.
 */
#include "platform/services/Folders.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {
// Missing parent folders are made too. The path comes back absolute, so a later change of working
// directory does not move it.
std::string ensureDir(const std::string& path) {
    QDir().mkpath(QString::fromStdString(path));
    return QDir(QString::fromStdString(path)).absolutePath().toStdString();
}
}  // namespace

Folders::Folders(std::string privateDir, std::string documentsDir)
    : _private(ensureDir(privateDir)), _documents(ensureDir(documentsDir)) {}

std::string Folders::standardPrivateDir(const std::string& privateOverride) {
    // Returned as given, even if relative; the constructor makes it absolute.
    if (!privateOverride.empty()) return privateOverride;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

Folders Folders::standard(const std::string& privateOverride, const std::string& documentsOverride) {
    const std::string priv = standardPrivateDir(privateOverride);
    std::string docs = documentsOverride;
    if (docs.empty())
        docs = (QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Mimbelo").toStdString();
    return Folders(priv, docs);
}

std::string Folders::privatePath(const std::string& fileName) const { return _private + "/" + fileName; }
std::string Folders::documentsPath(const std::string& fileName) const { return _documents + "/" + fileName; }

}  // namespace platform
