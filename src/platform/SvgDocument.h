#pragma once
#include <QByteArray>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

namespace platform {

// One SVG document, drawn at any size. The desktop draws it with Qt's own SVG
// renderer; the browser's build has the browser draw it (documents it is to
// draw are handed to preload() first, since a browser reads a picture only
// asynchronously).
class SvgDocument {
public:
    explicit SvgDocument(const QByteArray& svg);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    bool isValid() const;
    // The view box, else the document's width and height.
    QRectF viewBox() const;
    bool elementExists(const QString& id) const;
    // An element's bounds with its stroke, in its parent's units: without and with its own transform.
    QRectF boundsOnElement(const QString& id) const;
    QRectF transformedBounds(const QString& id) const;
    // The whole picture onto `target`, or one element, its bounds onto `target`.
    void render(QPainter& p, const QRectF& target) const;
    void render(QPainter& p, const QString& id, const QRectF& target) const;

    // Starts reading a document that will be drawn; `ready` says when every
    // document asked for so far can be drawn (at once where drawing is synchronous).
    static void preload(const QByteArray& svg);
    static void whenPreloaded(std::function<void()> ready);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
