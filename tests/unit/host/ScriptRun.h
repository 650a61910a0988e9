#pragma once
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// What the real binary did with a script: its exit status and output.
struct ScriptRun {
    int status;
    QString out;
    QString err;
};

// Runs the real binary on a script in a folder of its own.
inline ScriptRun runScript(const QString& script) {
    QTemporaryDir dir;
    QFile f(dir.filePath("t.script"));
    f.open(QIODevice::WriteOnly);
    f.write(script.toUtf8());
    f.close();
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(MIMBELO_BINARY, {"--script", f.fileName(), "--log", dir.filePath("log.txt"), "--data-dir", dir.filePath("d")});
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
