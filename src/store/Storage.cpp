#include "store/Storage.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QBuffer>
#include <QDir>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cmath>

#include "store/BackupSteps.h"
#include "store/PictureName.h"

namespace {

QString toQString(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// ---- Storage ---------------------------------------------------------------------

Storage::Storage(platform::MainQueue& queue, const platform::Folders& folders, const platform::Clock& clock)
    : _folders(folders), _clock(clock), _worker(queue) {
    removeLeftovers(_folders.privatePath(""), QString("*.jpg") + PART_SUFFIX + "*");
    // The parent's own folder: only what this class could have left there.
    removeLeftovers(_folders.documentsPath(""), QString(TEMP_IMAGE) + PART_SUFFIX + "*");
    // And what a backup job that was killed left there.
    backup::removeLeftovers(_folders.documentsDir());
}

void Storage::setFileOps(FileOps* ops) { _ops = ops ? ops : &_systemOps; }

// Temporary files of writes a crash or power cut interrupted.
void Storage::removeLeftovers(const std::string& folder, const QString& pattern) {
    QDir dir(toQString(folder));
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden))
        dir.remove(name);
}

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

int Storage::writeJpeg(const QImage& source, const std::string& path) {
    const QImage canvas = encodeCanvas(source);
    if (canvas.isNull()) return EINVAL;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(IMG_QUALITY);
    if (!writer.write(canvas)) return EINVAL;
    return writeDurably(path, bytes);
}

int Storage::writeDurably(const std::string& path, const QByteArray& bytes) {
    const std::string folder = QFileInfo(toQString(path)).absolutePath().toStdString();
    std::string part;
    int fd = -1;
    for (int n = 0; fd < 0 && n < 100; ++n) {
        part = path + PART_SUFFIX + (n ? std::to_string(n) : std::string());
        fd = _ops->create(part);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;

    auto failed = [&](int error) {
        if (fd >= 0) _ops->close(fd);
        _ops->remove(part);
        return error ? error : EIO;
    };
    // Short writes continue where they stopped; a write that makes no progress
    // is the device being full.
    for (qsizetype done = 0; done < bytes.size();) {
        const long n = _ops->write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(errno);
        if (n == 0) return failed(ENOSPC);
        done += n;
    }
    if (_ops->sync(fd) != 0) return failed(errno);
    const int closed = _ops->close(fd);
    fd = -1;
    if (closed != 0) return failed(errno);
    if (_ops->rename(part, path) != 0) return failed(errno);
    // The new name itself must be durable before a record names it.
    if (_ops->syncFolder(folder) != 0) {
        const int error = errno;
        _ops->remove(path);
        return error ? error : EIO;
    }
    return 0;
}

Storage::Saved Storage::storeImage(const platform::Bitmap& bitmap) {
    // Two saves within one millisecond, or a leftover file of that name, must
    // not replace a stored picture: take the next free millisecond instead.
    std::int64_t ms = _clock.nowMs();
    Saved saved;
    for (;; ++ms) {
        saved.name = std::to_string(ms) + ".jpg";
        if (!QFileInfo::exists(toQString(_folders.privatePath(saved.name)))) break;
    }
    saved.error = writeJpeg(bitmap.image(), _folders.privatePath(saved.name));
    if (!saved.ok()) saved.name.clear();
    return saved;
}

void Storage::removeImage(const std::string& reference) {
    if (isPictureName(reference)) _ops->remove(_folders.privatePath(reference));
}

std::string Storage::saveTempImage(const platform::Bitmap& bitmap) {
    const std::string path = _folders.documentsPath(TEMP_IMAGE);
    return writeJpeg(bitmap.image(), path) == 0 ? path : std::string();
}

void Storage::loadImage(const std::string& reference, std::function<void(platform::BitmapPtr)> done, int coverPixels) {
    _worker.submit([path = toQString(_folders.privatePath(reference)), coverPixels,
                    done = std::move(done)]() -> platform::Worker::Completion {
        QImageReader reader(path);
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty()) return {};
        const int shorter = std::min(size.width(), size.height());
        if (coverPixels > 0 && coverPixels < shorter) {
            // The JPEG decoder scales while it decodes: the whole picture never exists.
            const double k = static_cast<double>(coverPixels) / shorter;
            reader.setScaledSize(QSize(static_cast<int>(std::ceil(size.width() * k)),
                                       static_cast<int>(std::ceil(size.height() * k))));
        }
        QImage image = reader.read();
        if (image.isNull()) return {};
        return [image = std::move(image), size, done] {
            if (done) done(std::make_shared<const platform::Bitmap>(image, size.width(), size.height()));
        };
    });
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
