#pragma once
#include <QColor>
#include <QImage>
#include <memory>
#include <string>

#include "app/App.h"
#include "store/Storage.h"
#include "platform/Bitmap.h"
#include "support/AppFixture.h"

// Writes a plain PNG of the given size into the fixture's folder and returns its path.
inline std::string writePng(AppFixture& f, int w, int h, QColor color = QColor(0x3A, 0x84, 0xD6)) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    const std::string path = f.tempPath() + "/photo-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    img.save(QString::fromStdString(path));
    return path;
}

// Stores a plain picture through the app's storage and returns its reference.
inline std::string storePicture(int w, int h, QColor color = QColor(0x3A, 0x84, 0xD6)) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(color);
    return App::STORAGE->saveImage(*platform::Bitmap::fromImage(img));
}

// A node on top of the app that holds the widgets under test.
inline std::shared_ptr<platform::Node> testLayer(AppFixture& f, double x = 20, double y = 150) {
    auto layer = std::make_shared<platform::Node>();
    layer->setPosition(x, y);
    f.app().addChild(layer);
    return layer;
}
