#include "platform/services/Mail.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSaveFile>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "platform/services/AlertDialog.h"

namespace platform {

namespace {

QByteArray encodedWord(const std::string& text) {
    bool ascii = true;
    for (unsigned char c : text) ascii = ascii && c >= 0x20 && c < 0x7F;
    if (ascii) return QByteArray::fromStdString(text);
    return "=?UTF-8?B?" + QByteArray::fromStdString(text).toBase64() + "?=";
}

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray b = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
    return out;
}

QByteArray joined(const std::vector<std::string>& list) {
    QByteArray out;
    for (const auto& a : list) out += (out.isEmpty() ? "" : ", ") + QByteArray::fromStdString(a);
    return out;
}

bool writeFile(const QString& path, const QByteArray& data) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(data);
    return f.commit();
}

}  // namespace

std::string toMime(const Mail& mail) {
    QByteArray out;
    out += "MIME-Version: 1.0\r\n";
    if (!mail.to.empty()) out += "To: " + joined(mail.to) + "\r\n";
    if (!mail.cc.empty()) out += "Cc: " + joined(mail.cc) + "\r\n";
    if (!mail.bcc.empty()) out += "Bcc: " + joined(mail.bcc) + "\r\n";
    out += "Subject: " + encodedWord(mail.subject) + "\r\n";
    out += "X-Unsent: 1\r\n";
    const QByteArray bodyType = mail.html ? "text/html" : "text/plain";
    const QByteArray bodyPart = "Content-Type: " + bodyType + "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                                base64Lines(QByteArray::fromStdString(mail.body));
    if (mail.attachments.empty()) return (out + bodyPart).toStdString();
    const QByteArray boundary = "mimbelo-part-boundary";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + bodyPart;
    for (const auto& a : mail.attachments) {
        QFile f(QString::fromStdString(a.path));
        QByteArray data;
        if (f.open(QIODevice::ReadOnly)) data = f.readAll();
        const QByteArray name = encodedWord(a.fileName.empty() ? QFileInfo(QString::fromStdString(a.path)).fileName().toStdString() : a.fileName);
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + QByteArray::fromStdString(a.mimeType) + "; name=\"" + name + "\"\r\n";
        out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n\r\n" + base64Lines(data);
    }
    out += "--" + boundary + "--\r\n";
    return out.toStdString();
}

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

QString cellText(const QTextTableCell& cell) {
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText().simplified();
}

}  // namespace

std::string plainBody(const Mail& mail) {
    if (!mail.html) return mail.body;
    QTextDocument doc;
    doc.setHtml(QString::fromStdString(mail.body));
    QStringList lines;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            for (int row = 0; row < table->rows(); ++row) {
                QStringList cells;
                for (int column = 0; column < table->columns(); ++column) {
                    const QString text = cellText(table->cellAt(row, column));
                    if (!text.isEmpty()) cells << text;
                }
                if (!cells.isEmpty()) lines << cells.join(' ');
            }
        } else if (const QString text = it.currentBlock().text().simplified(); !text.isEmpty()) {
            lines << text;
        }
    }
    return lines.join('\n').toStdString();
}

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

void OutboxMailComposer::compose(const Mail& mail) {
    if (!_available) return;
    QDir().mkpath(QString::fromStdString(_dir));
    ++_count;
    _last = mail;
    const QString path = QString::fromStdString(_dir) + QString("/%1.eml").arg(_count, 3, 10, QChar('0'));
    writeFile(path, QByteArray::fromStdString(toMime(mail)));
}

}  // namespace platform
