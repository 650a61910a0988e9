/*
 * Turns a mail into MIME text or a plain body, and writes composed mails as numbered .eml files.
 * The composer passes the mail through toMime and then writeFile; plainBody is a separate path
 * that lets Qt parse the HTML and reads the text back from the document.
 */
#include "platform/services/Mail.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "platform/services/AlertDialog.h"

namespace platform {

namespace {

// Printable ASCII passes unchanged. Anything else, control characters included, becomes a base64
// encoded word, so a line break in a subject cannot start a new header: "ü" gives
// "=?UTF-8?B?w7w=?=".
QByteArray encodedWord(const std::string& text) {
    bool ascii = true;
    for (unsigned char c : text) ascii = ascii && c >= 0x20 && c < 0x7F;
    if (ascii) return QByteArray::fromStdString(text);
    return "=?UTF-8?B?" + QByteArray::fromStdString(text).toBase64() + "?=";
}

// Breaks base64 at the 76 characters MIME allows per line: 100 bytes encode to 136 characters,
// giving lines of 76 and 60. Empty data gives no line.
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

}  // namespace

// QSaveFile writes to a temporary file and replaces the target only in commit, which also returns
// false if an earlier write failed.
bool writeFile(const QString& path, const QByteArray& data) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(data);
    return f.commit();
}

std::string toMime(const Mail& mail) {
    QByteArray out;
    out += "MIME-Version: 1.0\r\n";
    if (!mail.to.empty()) out += "To: " + joined(mail.to) + "\r\n";
    if (!mail.cc.empty()) out += "Cc: " + joined(mail.cc) + "\r\n";
    if (!mail.bcc.empty()) out += "Bcc: " + joined(mail.bcc) + "\r\n";
    out += "Subject: " + encodedWord(mail.subject) + "\r\n";
    // Mail programs that know this header open the file as a draft to send.
    out += "X-Unsent: 1\r\n";
    const QByteArray bodyType = mail.html ? "text/html" : "text/plain";
    // Holds the body's own headers, the blank line and the content, so it can end a simple mail or
    // serve as the first part of a multipart one.
    const QByteArray bodyPart = "Content-Type: " + bodyType + "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                                base64Lines(QByteArray::fromStdString(mail.body));
    if (mail.attachments.empty()) return (out + bodyPart).toStdString();
    // A fixed boundary is enough, since body and attachments are base64, which contains no '-'.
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
    // The trailing "--" marks the end of the last part.
    out += "--" + boundary + "--\r\n";
    return out.toStdString();
}

namespace {

QString cellText(const QTextTableCell& cell) {
    QTextCursor c = cell.firstCursorPosition();
    // Extending the selection from the first to the last position takes in all paragraphs of the
    // cell; simplified() then turns the separators between them into single spaces.
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText().simplified();
}

}  // namespace

std::string plainBody(const Mail& mail) {
    if (!mail.html) return mail.body;
    QTextDocument doc;
    doc.setHtml(QString::fromStdString(mail.body));
    QStringList lines;
    // Walks only the top level: a table comes up as one frame and is read row by row, other text
    // comes up as blocks.
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            for (int row = 0; row < table->rows(); ++row) {
                QStringList cells;
                for (int column = 0; column < table->columns(); ++column) {
                    const QString text = cellText(table->cellAt(row, column));
                    // Empty cells are dropped, so a row of "A", "" and "B" becomes "A B", and a
                    // row with no text adds no line.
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

void OutboxMailComposer::compose(const Mail& mail) {
    if (!_available) return;
    QDir().mkpath(QString::fromStdString(_dir));
    ++_count;
    _last = mail;
    // Padded to three digits: the seventh mail is 007.eml, and numbers above 999 simply get
    // longer.
    const QString path = QString::fromStdString(_dir) + QString("/%1.eml").arg(_count, 3, 10, QChar('0'));
    writeFile(path, QByteArray::fromStdString(toMime(mail)));
}

}  // namespace platform
