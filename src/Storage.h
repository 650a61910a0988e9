#pragma once
#include <QImage>
#include <functional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/MainQueue.h"
#include "platform/Worker.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"

// Picture files: photos of records as JPEG files in the private folder, named by
// the time of saving, and the mail attachment "picture.jpg" in the documents folder.
// Every file is written to a temporary file first and renamed into place, so a
// picture under its final name is always complete.
class Storage {
public:
    static constexpr int IMG_WIDTH = 800;
    static constexpr int IMG_QUALITY = 70;
    static constexpr const char* TEMP_IMAGE = "picture.jpg";

    Storage(platform::MainQueue& queue, const platform::Folders& folders, const platform::Clock& clock);

    // Stores the bitmap as a new picture and returns its file name: the current
    // milliseconds since 1970 and ".jpg", or the next free millisecond if a
    // picture of that name exists. Empty text if the file could not be written.
    std::string saveImage(const platform::Bitmap& bitmap);
    // Stores the bitmap as "picture.jpg" in the documents folder, replacing the
    // previous one; returns its full path, or empty text if it could not be written.
    std::string saveTempImage(const platform::Bitmap& bitmap);
    // Loads a picture of the private folder off the UI thread and delivers it on
    // the UI thread, one pixel per unit. A missing or unreadable file never calls back.
    void loadImage(const std::string& reference, std::function<void(platform::BitmapPtr)> done);

    // The stored form of a picture: IMG_WIDTH wide, the height scaled alike with
    // the fraction cut off, opaque with white under transparent parts.
    static QImage encodeCanvas(const QImage& source);

private:
    static bool writeJpeg(const QImage& source, const std::string& path);

    const platform::Folders _folders;
    const platform::Clock& _clock;
    platform::Worker _worker;
};
