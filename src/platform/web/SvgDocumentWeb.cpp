// The browser's build draws SVG documents with the browser itself
// (web/svg.js): the document's bounds come from it laid out unseen in the
// page, its pixels from a picture of it drawn into a canvas. A browser reads
// a picture only asynchronously, so every document the app draws is handed to
// preload() before the first frame; one not read yet draws nothing
// (SvgReading.h: which are read before the first frame).
#include <emscripten.h>

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/SvgDocument.h"
#include "platform/web/SvgReading.h"

namespace {

// clang-format off
EM_JS(int, mimbelo_svg_open, (const char* text, int length), {
    return globalThis.mimbeloSvg.open(UTF8ToString(text, length));
});
EM_JS(void, mimbelo_svg_close, (int handle), { globalThis.mimbeloSvg.close(handle); });
EM_JS(void, mimbelo_svg_preload, (const char* text, int length), {
    globalThis.mimbeloSvg.preload(UTF8ToString(text, length));
});
EM_JS(int, mimbelo_svg_pending, (), { return globalThis.mimbeloSvg.pending(); });
EM_JS(void, mimbelo_svg_read_all_first, (), { globalThis.mimbeloSvg.readAllFirst(); });
EM_JS(void, mimbelo_svg_read_the_rest, (), { globalThis.mimbeloSvg.readTheRest(); });
EM_JS(int, mimbelo_svg_all_read, (), { return globalThis.mimbeloSvg.allRead() ? 1 : 0; });
EM_JS(void, mimbelo_svg_when_loaded, (void* ready, void* context), {
    globalThis.mimbeloSvg.whenLoaded(() => wasmTable.get(ready)(context));
});
// Writes x, y, width, height (four doubles) of the view box or of an element; 0 when there is none.
EM_JS(int, mimbelo_svg_box, (int handle, const char* id, int transformed, double* out), {
    const box = globalThis.mimbeloSvg.box(handle, id ? UTF8ToString(id) : null, !!transformed);
    if (!box) return 0;
    HEAPF64.set(box, out >> 3);
    return 1;
});
// Draws the picture (or one element's picture) onto the device area [x, y, w, h]
// and writes the pixels of [left, top, width, height] as RGBA; 0 when not loaded.
EM_JS(int, mimbelo_svg_draw, (int handle, const char* id, double x, double y, double w, double h,
                              int left, int top, int width, int height, unsigned char* out), {
    const pixels = globalThis.mimbeloSvg.draw(handle, id ? UTF8ToString(id) : null, x, y, w, h, left, top, width, height);
    if (!pixels) return 0;
    HEAPU8.set(pixels, out);
    return 1;
});
// clang-format on

void callReady(void* context) {
    std::unique_ptr<std::function<void()>> ready(static_cast<std::function<void()>*>(context));
    (*ready)();
}

}  // namespace

namespace platform {

struct SvgDocument::Impl {
    int handle = 0;
    QRectF viewBox;

    QRectF box(const QString& id, bool transformed) const {
        double b[4];
        const QByteArray name = id.toUtf8();
        if (!handle || !mimbelo_svg_box(handle, id.isEmpty() ? nullptr : name.constData(), transformed, b)) return {};
        return {b[0], b[1], b[2], b[3]};
    }

    // Draws the picture so that `source` (document units) lands on `target` (the painter's units).
    void draw(QPainter& p, const QString& id, const QRectF& source, const QRectF& target) const {
        if (!handle || source.isEmpty() || target.isEmpty() || !p.device()) return;
        const QRectF onDevice = p.transform().mapRect(target);
        const double sx = onDevice.width() / source.width(), sy = onDevice.height() / source.height();
        // Where the whole view box lies on the device.
        const QRectF whole(onDevice.x() - (source.x() - viewBox.x()) * sx, onDevice.y() - (source.y() - viewBox.y()) * sy,
                           viewBox.width() * sx, viewBox.height() * sy);
        const QRect area = onDevice.toAlignedRect() & QRect(0, 0, p.device()->width(), p.device()->height());
        if (area.isEmpty()) return;
        QImage pixels(area.size(), QImage::Format_RGBA8888);
        const QByteArray name = id.toUtf8();
        if (!mimbelo_svg_draw(handle, id.isEmpty() ? nullptr : name.constData(), whole.x(), whole.y(), whole.width(),
                              whole.height(), area.x(), area.y(), area.width(), area.height(), pixels.bits()))
            return;
        p.save();
        p.resetTransform();
        p.setClipRect(onDevice);
        p.drawImage(area.topLeft(), pixels);
        p.restore();
    }
};

SvgDocument::SvgDocument(const QByteArray& svg) : _impl(std::make_unique<Impl>()) {
    _impl->handle = mimbelo_svg_open(svg.constData(), static_cast<int>(svg.size()));
    _impl->viewBox = _impl->box({}, false);
}

SvgDocument::~SvgDocument() {
    if (_impl->handle) mimbelo_svg_close(_impl->handle);
}

bool SvgDocument::isValid() const { return _impl->handle != 0; }

QRectF SvgDocument::viewBox() const { return _impl->viewBox; }

bool SvgDocument::elementExists(const QString& id) const {
    double b[4];
    const QByteArray name = id.toUtf8();
    return _impl->handle && !id.isEmpty() && mimbelo_svg_box(_impl->handle, name.constData(), false, b);
}

QRectF SvgDocument::boundsOnElement(const QString& id) const { return _impl->box(id, false); }

QRectF SvgDocument::transformedBounds(const QString& id) const { return _impl->box(id, true); }

void SvgDocument::render(QPainter& p, const QRectF& target) const { _impl->draw(p, {}, _impl->viewBox, target); }

void SvgDocument::render(QPainter& p, const QString& id, const QRectF& target) const {
    _impl->draw(p, id, _impl->box(id, true), target);
}

void SvgDocument::preload(const QByteArray& svg) { mimbelo_svg_preload(svg.constData(), static_cast<int>(svg.size())); }

void SvgDocument::whenPreloaded(std::function<void()> ready) {
    if (!ready) return;
    if (!mimbelo_svg_pending()) return ready();
    mimbelo_svg_when_loaded(reinterpret_cast<void*>(&callReady), new std::function<void()>(std::move(ready)));
}

}  // namespace platform

namespace platform::web {

void readAllPicturesFirst() { mimbelo_svg_read_all_first(); }

void readRestOfPictures() { mimbelo_svg_read_the_rest(); }

bool finishReadingPictures() { return mimbelo_svg_all_read() != 0; }

}  // namespace platform::web
