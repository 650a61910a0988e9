#include "Storage.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cmath>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString toQString(const std::string& text) { return QString::fromStdString(text); }

// QSaveFile syncs the data before the rename; syncing the folder makes the new
// name itself durable, before the record that refers to it is written.
void syncFolderOf(const QString& path) {
#if defined(__unix__)
    const QByteArray folder = QFileInfo(path).absolutePath().toLocal8Bit();
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

}  // namespace

Storage::Storage(platform::MainQueue& queue, const platform::Folders& folders, const platform::Clock& clock)
    : _folders(folders), _clock(clock), _worker(queue) {}

QImage Storage::encodeCanvas(const QImage& source) {
    if (source.isNull()) return {};
    const double factor = double(IMG_WIDTH) / source.width();
    // Integer arithmetic, so that an exact height is never cut by a rounding error.
    const int height = std::max(1, int(std::int64_t(source.height()) * IMG_WIDTH / source.width()));

    QImage canvas(IMG_WIDTH, height, QImage::Format_RGB32);
    canvas.fill(Qt::white);

    // Area-averaging scale to whole pixels (the scaled height rounded up, so the
    // canvas cuts the last fraction), then composited over the white ground.
    const int scaledHeight = std::max(1, int(std::ceil(source.height() * factor - 1e-9)));
    QImage scaled = source.scaled(IMG_WIDTH, scaledHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(1.0);

    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), scaled);
    painter.end();
    return canvas;
}

bool Storage::writeJpeg(const QImage& source, const std::string& path) {
    const QImage canvas = encodeCanvas(source);
    if (canvas.isNull()) return false;
    QSaveFile file(toQString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(IMG_QUALITY);
    // Without a commit the temporary file is removed and the final name untouched.
    if (!writer.write(canvas) || !file.commit()) return false;
    syncFolderOf(file.fileName());
    return true;
}

std::string Storage::saveImage(const platform::Bitmap& bitmap) {
    // Two saves within one millisecond, or a leftover file of that name, must
    // not replace a stored picture: take the next free millisecond instead.
    std::int64_t ms = _clock.nowMs();
    std::string name;
    for (;; ++ms) {
        name = std::to_string(ms) + ".jpg";
        if (!QFileInfo::exists(toQString(_folders.privatePath(name)))) break;
    }
    return writeJpeg(bitmap.image(), _folders.privatePath(name)) ? name : std::string();
}

std::string Storage::saveTempImage(const platform::Bitmap& bitmap) {
    const std::string path = _folders.documentsPath(TEMP_IMAGE);
    return writeJpeg(bitmap.image(), path) ? path : std::string();
}

void Storage::loadImage(const std::string& reference, std::function<void(platform::BitmapPtr)> done) {
    _worker.submit([path = toQString(_folders.privatePath(reference)),
                    done = std::move(done)]() -> platform::Worker::Completion {
        QImage image;
        if (!image.load(path)) return {};
        return [image = std::move(image), done] {
            if (done) done(platform::Bitmap::fromImage(image));
        };
    });
}
