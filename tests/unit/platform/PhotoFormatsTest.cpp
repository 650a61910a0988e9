#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>

#include "platform/services/Camera.h"

// The photo dialog offers a format only when this Qt reads it: JPEG and PNG
// always, WebP only with Qt's image formats plugin.
TEST(PhotoFormats, TheDialogOffersExactlyThePhotoFormatsQtCanRead) {
    const QString filter = QString::fromStdString(platform::photoFilter());
    const auto m = QRegularExpression(R"(^Bilder \((\*\.\w+(?: \*\.\w+)*)\)$)").match(filter);
    ASSERT_TRUE(m.hasMatch()) << filter.toStdString();
    QStringList offered = m.captured(1).split(' ');
    for (QString& p : offered) p.remove("*.");
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    for (const char* format : {"jpg", "jpeg", "png", "bmp", "webp"})
        EXPECT_EQ(offered.contains(format), readable.contains(format)) << format;
    for (const char* always : {"jpg", "jpeg", "png"}) EXPECT_TRUE(offered.contains(always)) << always;
    EXPECT_EQ(offered.removeDuplicates(), 0);

    // What is offered really loads: a picture written in each format reads back.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const QString& format : offered) {
        if (!QImageWriter::supportedImageFormats().contains(format.toLatin1())) continue;
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        ASSERT_TRUE(picture.save(&buffer, format.toLatin1())) << format.toStdString();
        buffer.seek(0);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.read().size(), picture.size()) << format.toStdString();
    }
}
