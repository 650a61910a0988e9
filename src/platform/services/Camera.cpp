/*
 * Reads photos into bitmaps, builds the photo filter from the formats Qt can read, and plays
 * preset camera results. The scripted capture settles its result at once but hands it over through
 * the main queue.
 */
#include "platform/services/Camera.h"

#include <QImageReader>
#include <QStandardPaths>

#include "platform/MainQueue.h"

namespace platform {

BitmapPtr loadPicture(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);  // honour the photo's orientation
    QImage img = reader.read();
    if (img.isNull()) return nullptr;
    // Whatever format the file had, the bitmap is built from premultiplied ARGB.
    return Bitmap::fromImage(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

std::string photoFilter() {
    // Qt reads WebP only with its image formats plugin, which may be missing.
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    std::string patterns;
    // With only jpg and png readable the patterns become "*.jpg *.png"; the space goes in before
    // every pattern but the first.
    for (const char* format : {"jpg", "jpeg", "png", "bmp", "webp"})
        if (readable.contains(format)) patterns += std::string(patterns.empty() ? "" : " ") + "*." + format;
    return "Bilder (" + patterns + ")";
}

void ScriptedCamera::capture(std::function<void(CaptureResult)> done) {
    CaptureResult result;
    switch (_mode) {
    case Mode::Picture: {
        BitmapPtr pic = loadPicture(QString::fromStdString(_path));
        // A preset file that cannot be read is reported as Error, never as Picture with a null
        // bitmap.
        result = pic ? CaptureResult{CaptureResult::Status::Picture, pic} : CaptureResult{CaptureResult::Status::Error, {}};
        break;
    }
    case Mode::Cancel: result.status = CaptureResult::Status::Cancelled; break;
    case Mode::Error: result.status = CaptureResult::Status::Error; break;
    case Mode::Absent: return;
    }
    _queue.post([done, result] { done(result); });
}

}  // namespace platform
