/*
 * Answers queries about an SVG and draws it by passing each call to Qt's QSvgRenderer, which is
 * held in a private struct so that the header needs no QtSvg include.
 */
#include "platform/SvgDocument.h"

#include <QPainter>
#include <QSvgRenderer>

namespace platform {

struct SvgDocument::Impl {
    explicit Impl(const QByteArray& svg) : renderer(svg) {}
    mutable QSvgRenderer renderer;
};

SvgDocument::SvgDocument(const QByteArray& svg) : _impl(std::make_unique<Impl>(svg)) {}

// Defined here, where Impl is complete, because unique_ptr's deleter needs the full type.
SvgDocument::~SvgDocument() = default;

bool SvgDocument::isValid() const { return _impl->renderer.isValid(); }

QRectF SvgDocument::viewBox() const { return _impl->renderer.viewBoxF(); }

bool SvgDocument::elementExists(const QString& id) const { return _impl->renderer.elementExists(id); }

QRectF SvgDocument::boundsOnElement(const QString& id) const { return _impl->renderer.boundsOnElement(id); }

QRectF SvgDocument::transformedBounds(const QString& id) const {
    return _impl->renderer.transformForElement(id).mapRect(_impl->renderer.boundsOnElement(id));
}

void SvgDocument::render(QPainter& p, const QRectF& target) const { _impl->renderer.render(&p, target); }

void SvgDocument::render(QPainter& p, const QString& id, const QRectF& target) const {
    _impl->renderer.render(&p, id, target);
}

void SvgDocument::preload(const QByteArray&) {}

// `ready` runs before this returns, so a caller must have its state in order beforehand. An empty
// function is skipped, as calling one would throw.
void SvgDocument::whenPreloaded(std::function<void()> ready) {
    if (ready) ready();
}

}  // namespace platform
