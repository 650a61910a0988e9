#pragma once
#include <QImage>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/MainQueue.h"
#include "platform/Worker.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"
#include "store/FileOps.h"

// Picture files: photos of records as JPEG files in the private folder, named by
// the time of saving, and the mail attachment "picture.jpg" in the documents folder.
// Every file is written whole to a temporary file beside it, synced, renamed into
// place and its folder synced: a picture under its final name is always complete
// and durable. Any failure removes the temporary file and leaves the final name
// as it was.
class Storage {
public:
    static constexpr int IMG_WIDTH = 800;
    static constexpr int IMG_QUALITY = 70;
    static constexpr const char* TEMP_IMAGE = "picture.jpg";

    Storage(platform::MainQueue& queue, const platform::Folders& folders, const platform::Clock& clock);

    static constexpr const char* PART_SUFFIX = ".part";

    // A stored picture's name, or the errno of the write that failed.
    struct Saved {
        std::string name;
        int error = 0;
        bool ok() const { return error == 0; }
    };

    // Stores the bitmap as a new picture and returns its file name: the current
    // milliseconds since 1970 and ".jpg", or the next free millisecond if a
    // picture of that name exists.
    Saved storeImage(const platform::Bitmap& bitmap);
    // The same, the name alone: empty text when the file could not be written.
    std::string saveImage(const platform::Bitmap& bitmap) { return storeImage(bitmap).name; }
    // Removes a picture that no record names (one stored for a save that failed).
    void removeImage(const std::string& reference);
    // Stores the bitmap as "picture.jpg" in the documents folder, replacing the
    // previous one; returns its full path, or empty text if it could not be written.
    std::string saveTempImage(const platform::Bitmap& bitmap);
    // Loads a picture of the private folder off the UI thread and delivers it on
    // the UI thread, one pixel per unit. A missing or unreadable file never calls back.
    void loadImage(const std::string& reference, std::function<void(platform::BitmapPtr)> done);
    // The same, decoded at the size it is shown: scaled so that its shorter side
    // has `coverPixels` pixels (never more than the file has), its size in units
    // still the stored picture's, so that it is placed as the whole one would be.
    void loadImage(const std::string& reference, std::function<void(platform::BitmapPtr)> done, int coverPixels);

    // The stored form of a picture: IMG_WIDTH wide, the height scaled alike with
    // the fraction cut off, opaque with white under transparent parts.
    static QImage encodeCanvas(const QImage& source);

    // Tests only: the operations to write through; null for the system's.
    void setFileOps(FileOps* ops);

private:
    // 0, or the errno of the step that failed.
    int writeJpeg(const QImage& source, const std::string& path);
    int writeDurably(const std::string& path, const QByteArray& bytes);
    void removeLeftovers(const std::string& folder, const QString& pattern);

    FileOps _systemOps;
    FileOps* _ops = &_systemOps;
    const platform::Folders _folders;
    const platform::Clock& _clock;
    platform::Worker _worker;
};
