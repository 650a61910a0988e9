#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "domain/MailReport.h"
#include "platform/MainQueue.h"
#include "platform/services/AlertDialog.h"
#include "platform/services/Mail.h"

namespace {

// PATH for the duration of a test.
class PathSetting {
public:
    explicit PathSetting(const QString& path) : _old(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathSetting() { qputenv("PATH", _old); }

private:
    QByteArray _old;
};

// Everything written to this process's stderr (fd 2, which children inherit)
// while it lives.
class StderrCapture {
public:
    explicit StderrCapture(const QString& file) : _file(file) {
        std::fflush(stderr);
        _saved = dup(2);
        const int fd = open(file.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        close(fd);
    }
    QByteArray end() {
        std::fflush(stderr);
        dup2(_saved, 2);
        close(_saved);
        QFile f(_file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
    }

private:
    QString _file;
    int _saved = -1;
};

// A stand-in for xdg-email: records its arguments (NUL-separated), says
// something that quotes them on stderr, as the real one does when it fails,
// and ends with the given status.
QString fakeXdgEmail(const QTemporaryDir& dir, int status) {
    QDir().mkpath(dir.filePath("bin"));
    const QString path = dir.filePath("bin/xdg-email");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + dir.filePath("args").toLocal8Bit() +
            "'\necho \"xdg-email: no method available for opening $*\" >&2\nexit " + QByteArray::number(status) + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir.filePath("bin");
}

QStringList recordedArguments(const QTemporaryDir& dir) {
    QFile f(dir.filePath("args"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList args = QString::fromUtf8(f.readAll()).split(QChar(0));
    if (!args.isEmpty() && args.last().isEmpty()) args.removeLast();
    return args;
}

void waitForHandOffs(const platform::DesktopMailComposer& composer) {
    QElapsedTimer t;
    t.start();
    while (composer.handingOver() > 0 && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

platform::Mail report(const QString& picture) {
    platform::Mail mail;
    mail.subject = "Gesundheitstagebuch: Fieber";
    mail.body = mail_report::html({{"Temperatur:", "38,5 °C"}, {"Beschreibung:", "Nachts <unruhig> & heiß"}});
    mail.html = true;
    mail.attachments.push_back({picture.toStdString(), "image/jpeg", "picture.jpg"});
    return mail;
}

QString drafts(const QTemporaryDir& dir) { return dir.filePath("Entwuerfe"); }

QStringList draftFiles(const QTemporaryDir& dir) { return QDir(drafts(dir)).entryList({"Entwurf-*.eml"}); }

}  // namespace

TEST(MailHandOff, HtmlReportsBecomeOneLinePerRowAndPlainBodiesStayAsTheyAre) {
    EXPECT_EQ(platform::plainBody(report({})), "Temperatur: 38,5 °C\nBeschreibung: Nachts <unruhig> & heiß");
    platform::Mail plain;
    plain.body = "Meine Daten der \"Mimbelo\" App.\n<b>nicht fett</b>";
    EXPECT_EQ(platform::plainBody(plain), plain.body);
    plain.html = true;
    plain.body = "<p>Erster Absatz</p><p>Zweiter   Absatz</p>";
    EXPECT_EQ(platform::plainBody(plain), "Erster Absatz\nZweiter Absatz");
}

// The mail program gets subject, the report as text and the attachment; only a
// failed hand-off keeps a draft (an attachment may be a large backup) and is
// told, naming the draft.
TEST(MailHandOff, GivesTheDraftToXdgEmailAndTellsEveryFailureWithTheDraftsPlace) {
    struct Case {
        int status;
        const char* told;  // start of the message, or empty when nothing is told
    } cases[] = {
        {0, ""},
        {3, "Es wurde kein E-Mail-Programm gefunden. Der Entwurf liegt im Ordner „"},
        {4, "Das E-Mail-Programm ließ sich nicht öffnen. Der Entwurf liegt im Ordner „"},
        {1, "Das E-Mail-Programm ließ sich nicht öffnen. Der Entwurf liegt im Ordner „"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        QTemporaryDir dir;
        QFile(dir.filePath("picture.jpg")).open(QIODevice::WriteOnly);
        PathSetting path(fakeXdgEmail(dir, c.status) + ":" + qgetenv("PATH"));
        platform::MainQueue queue;
        platform::ScriptedAlertDialog alert(queue);
        alert.setAnswer({false, 0});
        StderrCapture err(dir.filePath("stderr.txt"));
        {
            platform::DesktopMailComposer composer(drafts(dir).toStdString(), alert);
            EXPECT_TRUE(composer.available());
            composer.compose(report(dir.filePath("picture.jpg")));
            waitForHandOffs(composer);
            EXPECT_EQ(composer.handingOver(), 0);
        }
        EXPECT_EQ(err.end(), QByteArray());

        EXPECT_EQ(recordedArguments(dir),
                  QStringList({"--subject", "Gesundheitstagebuch: Fieber", "--body",
                               "Temperatur: 38,5 °C\nBeschreibung: Nachts <unruhig> & heiß", "--attach",
                               dir.filePath("picture.jpg")}));
        const QStringList kept = draftFiles(dir);
        if (!*c.told) {
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(alert.shown(), 0) << alert.lastMessage();
            continue;
        }
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(alert.shown(), 1);
        EXPECT_EQ(alert.lastTitle(), platform::DesktopMailComposer::TITLE);
        EXPECT_EQ(alert.lastMessage(), c.told + drafts(dir).toStdString() + "“ unter dem Namen „" +
                                           kept.front().toStdString() + "“. Der Anhang liegt im Ordner „" +
                                           dir.path().toStdString() + "“ unter dem Namen „picture.jpg“.");
    }
}

// Without xdg-email the draft is still written and the parent told where it
// and the attachments lie; nothing of the report reaches stderr. A draft that
// cannot be written is told too.
TEST(MailHandOff, WithoutAMailProgramTheParentIsToldWhereTheDraftIsAndNothingIsPrinted) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("empty"));
    PathSetting path(dir.filePath("empty"));
    platform::MainQueue queue;
    platform::ScriptedAlertDialog alert(queue);
    alert.setAnswer({false, 0});
    StderrCapture err(dir.filePath("stderr.txt"));
    platform::DesktopMailComposer composer(drafts(dir).toStdString(), alert);
    EXPECT_FALSE(composer.available());  // the forms and the backup tell the parent themselves
    composer.compose(report(dir.filePath("missing.jpg")));
    EXPECT_EQ(composer.handingOver(), 0);
    const QByteArray printed = err.end();
    EXPECT_EQ(printed, QByteArray());

    const QStringList kept = draftFiles(dir);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(alert.shown(), 1);
    EXPECT_EQ(alert.lastMessage(), "Es wurde kein E-Mail-Programm gefunden. Der Entwurf liegt im Ordner „" +
                                       drafts(dir).toStdString() + "“ unter dem Namen „" + kept.front().toStdString() +
                                       "“.");
    QFile draft(drafts(dir) + "/" + kept.front());
    ASSERT_TRUE(draft.open(QIODevice::ReadOnly));
    EXPECT_TRUE(draft.readAll().contains("X-Unsent: 1"));
    // An attachment the parent has as a file (an export, a backup) is named too.
    QFile(dir.filePath("app.sqlite")).open(QIODevice::WriteOnly);
    platform::Mail exported;
    exported.subject = "Mimbelo Export";
    exported.attachments.push_back({dir.filePath("app.sqlite").toStdString(), "application/x-sqlite3", "app.sqlite"});
    composer.compose(exported);
    EXPECT_EQ(alert.shown(), 2);
    EXPECT_EQ(draftFiles(dir).size(), 2);  // the first draft stays
    EXPECT_TRUE(alert.lastMessage().ends_with("“. Der Anhang liegt im Ordner „" + dir.path().toStdString() +
                                              "“ unter dem Namen „app.sqlite“."))
        << alert.lastMessage();

    // A file stands where the drafts folder should be.
    QTemporaryDir blocked;
    QFile(blocked.filePath("Entwuerfe")).open(QIODevice::WriteOnly);
    platform::DesktopMailComposer nowhere(drafts(blocked).toStdString(), alert);
    nowhere.compose(report({}));
    EXPECT_EQ(alert.shown(), 3);
    EXPECT_EQ(alert.lastMessage(), "Es wurde kein E-Mail-Programm gefunden. Der Entwurf ließ sich im Ordner „" +
                                       drafts(blocked).toStdString() + "“ nicht speichern.");
}
