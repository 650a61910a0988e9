/*
 * Checks three services through real files in temporary folders that are removed with each test: a
 * key-value store, an outbox that writes mails to disk, and a function that reads the length of a
 * WAV file. Whatever is written is flushed or closed before it is read back, because the checks
 * look at the disk or use a fresh object, not the one that did the writing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/services/KeyValueStore.h"
#include "platform/services/Mail.h"
#include "platform/services/Sound.h"

TEST(KeyValueStore, KeepsFieldsAcrossOpeningsAndOnlyTakesSafeNames) {
    QTemporaryDir dir;
    {
        // The scope ends this instance, so the second one below can get the values only from the
        // folder.
        platform::KeyValueStore stores(dir.path().toStdString());
        auto& s = stores.open("survey");
        EXPECT_FALSE(s.has("dismissed"));
        s.set("dismissed", true);
        s.set("count", 3LL);
        s.set("note", std::string("Grüße"));
        EXPECT_TRUE(s.flush());
        stores.open("../escape").set("x", 1LL);
        EXPECT_TRUE(stores.open("../escape").flush());
    }
    platform::KeyValueStore again(dir.path().toStdString());
    auto& s = again.open("survey");
    EXPECT_TRUE(s.getBool("dismissed"));
    EXPECT_EQ(s.getInt("count"), 3);
    EXPECT_EQ(s.getString("note"), "Grüße");
    // An absent field yields the caller's fallback.
    EXPECT_EQ(s.getInt("missing", 7), 7);
    // The unsafe name stayed inside the folder.
    EXPECT_FALSE(QFile::exists(dir.filePath("../escape.store.json")));
    // One file for "survey" and one for the unsafe name, which shows that the latter was stored
    // under another file name and not dropped.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.json"}).size(), 2);
}

TEST(Mail, OutboxWritesNumberedMimeMessagesWithAttachments) {
    QTemporaryDir dir;
    QFile pic(dir.filePath("picture.jpg"));
    // The attachment is named by path, so the picture has to exist on disk with its bytes written
    // before compose() runs.
    ASSERT_TRUE(pic.open(QIODevice::WriteOnly));
    pic.write("JPEGDATA");
    pic.close();
    platform::OutboxMailComposer outbox(dir.filePath("outbox").toStdString());
    platform::Mail mail;
    mail.subject = "Tagebuch: Fieber";
    mail.body = "<table><tr><td>Temperatur: 38.5°C</td></tr></table>";
    mail.html = true;
    mail.attachments.push_back({pic.fileName().toStdString(), "image/jpeg", "picture.jpg"});
    outbox.compose(mail);
    // The same mail is sent again without attachment or HTML, which must produce a single plain
    // text part with no multipart wrapper.
    mail.attachments.clear();
    mail.html = false;
    outbox.compose(mail);
    outbox.setAvailable(false);
    EXPECT_FALSE(outbox.available());

    QFile first(dir.filePath("outbox/001.eml"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray m = first.readAll();
    // The subject is pure ASCII, so both the encoded and the literal header form are valid.
    EXPECT_TRUE(m.contains("Subject: =?UTF-8?B?" + QByteArray("Tagebuch: Fieber").toBase64()) ||
                m.contains("Subject: Tagebuch: Fieber"));
    EXPECT_TRUE(m.contains("multipart/mixed"));
    EXPECT_TRUE(m.contains("Content-Type: text/html; charset=UTF-8"));
    EXPECT_TRUE(m.contains("Content-Type: image/jpeg; name=\"picture.jpg\""));
    EXPECT_TRUE(m.contains(QByteArray("JPEGDATA").toBase64()));
    QFile second(dir.filePath("outbox/002.eml"));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const QByteArray m2 = second.readAll();
    EXPECT_TRUE(m2.contains("Content-Type: text/plain; charset=UTF-8"));
    EXPECT_FALSE(m2.contains("multipart"));
}

TEST(Sound, WavLengthFromTheHeader) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.wav");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 8000 samples of 2 bytes make 16000 bytes a second, and 16000 * 3 / 2 = 24000 bytes of data
    // last 1.5 s. Multiplying first keeps the integer division exact.
    const quint32 rate = 8000, byteRate = rate * 2, dataSize = byteRate * 3 / 2;  // 1.5 s mono 16 bit
    auto le32 = [&](quint32 v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [&](quint16 v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF");
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header, 36 in all, plus the samples.
    le32(36 + dataSize);
    f.write("WAVEfmt ");
    le32(16);
    le16(1);
    le16(1);
    le32(rate);
    le32(byteRate);
    le16(2);
    le16(16);
    f.write("data");
    le32(dataSize);
    f.write(QByteArray(dataSize, 0));
    f.close();
    EXPECT_DOUBLE_EQ(platform::wavLengthMs(path.toStdString()), 1500);
    // A file that cannot be opened gives a length of 0, so callers get a number in that case too.
    EXPECT_DOUBLE_EQ(platform::wavLengthMs(dir.filePath("missing.wav").toStdString()), 0);
}
