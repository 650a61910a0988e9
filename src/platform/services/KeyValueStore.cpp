/*
 * Holds named stores of boolean, whole-number and string fields in memory, each backed by a JSON
 * file. A Store fills its map from the file when constructed, the getters answer from that map,
 * and flush writes the whole map back. KeyValueStore keeps the stores it has opened, so opening a
 * name again returns the same object.
 */
#include "platform/services/KeyValueStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// A stored number as a whole number; beyond the range (1e300, infinities)
// it is clamped there, where a plain cast would be undefined.
long long wholeNumber(double n) {
    if (std::isnan(n)) return 0;
    // The limit lies just under 2^63, about 9.22e18, so what passes both checks fits the cast,
    // which cuts toward zero: 3.7 gives 3 and -3.7 gives -3.
    if (n >= 9.2e18) return std::numeric_limits<long long>::max();
    if (n <= -9.2e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(n);
}

}  // namespace

Store::Store(std::string path) : _path(std::move(path)) {
    QFile f(QString::fromStdString(_path));
    // Without a readable file the store starts empty and the getters return their fallbacks; text
    // that is not a JSON object has the same effect.
    if (!f.open(QIODevice::ReadOnly)) return;
    const QJsonObject obj = QJsonDocument::fromJson(f.readAll()).object();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const QJsonValue v = it.value();
        // Null, array and object values match no branch and are not loaded.
        if (v.isBool()) _fields[it.key().toStdString()] = v.toBool();
        else if (v.isDouble()) _fields[it.key().toStdString()] = wholeNumber(v.toDouble());
        else if (v.isString()) _fields[it.key().toStdString()] = v.toString().toStdString();
    }
}

bool Store::getBool(const std::string& key, bool fallback) const {
    auto it = _fields.find(key);
    if (it == _fields.end()) return fallback;
    // The stored type must match: a field holding the number 1 gives the fallback here, not true.
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return fallback;
}

long long Store::getInt(const std::string& key, long long fallback) const {
    auto it = _fields.find(key);
    if (it == _fields.end()) return fallback;
    if (auto* i = std::get_if<long long>(&it->second)) return *i;
    return fallback;
}

std::string Store::getString(const std::string& key, const std::string& fallback) const {
    auto it = _fields.find(key);
    if (it == _fields.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

bool Store::flush() {
    QJsonObject obj;
    for (const auto& [k, v] : _fields) {
        const QString key = QString::fromStdString(k);
        // Whole numbers are written as doubles, which hold each one exactly up to 2^53.
        if (auto* b = std::get_if<bool>(&v)) obj[key] = *b;
        else if (auto* i = std::get_if<long long>(&v)) obj[key] = static_cast<double>(*i);
        else obj[key] = QString::fromStdString(std::get<std::string>(v));
    }
    // The old file stays in place until commit succeeds, so a failed write does not leave it half
    // written.
    QSaveFile f(QString::fromStdString(_path));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QJsonDocument(obj).toJson());
    return f.commit();
}

Store& KeyValueStore::open(const std::string& name) {
    auto it = _open.find(name);
    if (it != _open.end()) return *it->second;
    // An empty name or one like "a/b" fails the pattern and does not become part of the path.
    static const QRegularExpression valid("^[A-Za-z0-9_-]+$");
    const QString safe = valid.match(QString::fromStdString(name)).hasMatch() ? QString::fromStdString(name) : "store";
    QDir().mkpath(QString::fromStdString(_dir));
    auto store = std::make_unique<Store>((QString::fromStdString(_dir) + "/" + safe + ".store.json").toStdString());
    // The map holds pointers, so references handed out earlier stay valid as more stores are
    // added.
    return *(_open[name] = std::move(store));
}

}  // namespace platform
