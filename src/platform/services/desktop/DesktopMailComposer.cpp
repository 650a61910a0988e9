// The desktop's mail: the desktop's own mail program through xdg-email, a
// draft kept in the documents when that fails.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "platform/services/AlertDialog.h"
#include "platform/services/Mail.h"

namespace platform {

namespace {

constexpr const char* NO_PROGRAM = "Es wurde kein E-Mail-Programm gefunden.";
constexpr const char* FAILED = "Das E-Mail-Programm ließ sich nicht öffnen.";
// xdg-email's status when it finds no program for mail.
constexpr int NO_TOOL = 3;

std::string quoted(const QString& text) { return "„" + text.toStdString() + "“"; }

// Where the attachments lie, for a parent who sends them another way.
std::string attachmentPlaces(const Mail& mail) {
    std::string out;
    for (const auto& a : mail.attachments) {
        const QFileInfo file(QString::fromStdString(a.path));
        if (!file.isFile()) continue;
        out += " Der Anhang liegt im Ordner " + quoted(file.absolutePath()) + " unter dem Namen " +
               quoted(file.fileName()) + ".";
    }
    return out;
}

}  // namespace

DesktopMailComposer::DesktopMailComposer(std::string draftsDir, AlertDialog& alert)
    : _dir(QDir::cleanPath(QString::fromStdString(draftsDir)).toStdString()),
      _alert(alert),
      _running(std::make_unique<QObject>()) {}

DesktopMailComposer::~DesktopMailComposer() {
    // A hand-off still running may be the mail program itself: it stays open.
    for (auto* p : _running->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (p->state() == QProcess::NotRunning) continue;
        p->disconnect();
        p->setParent(nullptr);
    }
}

int DesktopMailComposer::handingOver() const {
    int n = 0;
    for (auto* p : _running->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) n += p->state() != QProcess::NotRunning;
    return n;
}

bool DesktopMailComposer::available() const { return !QStandardPaths::findExecutable("xdg-email").isEmpty(); }

std::string DesktopMailComposer::keepDraft(const Mail& mail) const {
    const QString dir = QString::fromStdString(_dir);
    // A second draft within the same second gets a number rather than replacing the first.
    const QString stamp = "Entwurf-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString name = stamp + ".eml";
    for (int n = 2; QFileInfo::exists(dir + "/" + name); ++n) name = stamp + QString("-%1.eml").arg(n);
    const bool kept = QDir().mkpath(dir) && writeFile(dir + "/" + name, QByteArray::fromStdString(toMime(mail)));
    return kept ? name.toStdString() : std::string();
}

void DesktopMailComposer::compose(const Mail& mail) {
    const std::string places = attachmentPlaces(mail);
    const QString program = QStandardPaths::findExecutable("xdg-email");
    if (program.isEmpty()) return tell(NO_PROGRAM, keepDraft(mail), places);

    QStringList args;
    for (const auto& a : mail.cc) args << "--cc" << QString::fromStdString(a);
    for (const auto& a : mail.bcc) args << "--bcc" << QString::fromStdString(a);
    args << "--subject" << QString::fromStdString(mail.subject) << "--body" << QString::fromStdString(plainBody(mail));
    for (const auto& a : mail.attachments) args << "--attach" << QString::fromStdString(a.path);
    for (const auto& a : mail.to) args << QString::fromStdString(a);
    auto* p = new QProcess(_running.get());
    // What it prints may quote the message: none of it goes to the session's log.
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    // The draft is written only when the hand-off fails: an attachment (a backup) may be large.
    QObject::connect(p, &QProcess::finished, p, [this, p, mail, places](int code, QProcess::ExitStatus status) {
        p->deleteLater();
        if (status == QProcess::NormalExit && code == 0) return;
        tell(status == QProcess::NormalExit && code == NO_TOOL ? NO_PROGRAM : FAILED, keepDraft(mail), places);
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [this, p, mail, places](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        p->deleteLater();
        tell(FAILED, keepDraft(mail), places);
    });
    p->start(program, args);
}

void DesktopMailComposer::tell(const std::string& problem, const std::string& draft,
                               const std::string& attachmentPlaces) const {
    const QString dir = QString::fromStdString(_dir);
    const std::string where = draft.empty()
                                  ? " Der Entwurf ließ sich im Ordner " + quoted(dir) + " nicht speichern."
                                  : " Der Entwurf liegt im Ordner " + quoted(dir) + " unter dem Namen " +
                                        quoted(QString::fromStdString(draft)) + ".";
    if (_alert.available())
        _alert.show(0, TITLE, problem + where + attachmentPlaces, "OK", {}, [](AlertResult) {});
}

}  // namespace platform
