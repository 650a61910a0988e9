#include "platform/Assets.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdio>

#include "platform/BitmapNode.h"
#include "platform/SvgDocument.h"

namespace platform {

namespace {

struct NamedElement {
    QString id;
    bool paintsNothing = false;
};

int pixelsOf(double units, double scale) { return std::max(1, static_cast<int>(std::ceil(units * scale))); }

// `rows` above 0 keeps only the picture's top rows, each as the whole picture has it.
QImage renderSvg(const SvgDocument& renderer, QRectF source, double scale, const QString& elementId, int rows = 0) {
    const int w = pixelsOf(source.width(), scale);
    const int h = rows > 0 ? rows : pixelsOf(source.height(), scale);
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (elementId.isEmpty()) {
        renderer.render(p, QRectF(0, 0, source.width() * scale, source.height() * scale));
    } else {
        // The element's bounds are mapped onto the image rect; keep the ratio.
        const QRectF b = renderer.boundsOnElement(elementId);
        const QRectF target((b.x() - source.x()) * scale, (b.y() - source.y()) * scale, b.width() * scale,
                            b.height() * scale);
        renderer.render(p, elementId, target);
    }
    p.end();
    return img;
}

// Whether an element may stroke, or style itself beyond its attributes.
bool mayStroke(const QXmlStreamAttributes& a) {
    return (a.hasAttribute("stroke") && a.value("stroke") != QLatin1String("none")) || a.hasAttribute("style") ||
           a.hasAttribute("class");
}

// Whether a top-level element surely paints nothing: a shape without children
// whose fill is off or wholly transparent and that strokes nothing, under a
// root that sets no stroke (a skin's hit area).
bool paintsNothing(const QXmlStreamAttributes& a, QStringView name, bool children, bool rootStrokes) {
    static const QStringList shapes{"rect", "circle", "ellipse", "path", "polygon"};
    bool number = false;
    const double fillOpacity = a.value("fill-opacity").toDouble(&number);
    const bool noFill = a.value("fill") == QLatin1String("none") || (number && fillOpacity == 0);
    return shapes.contains(name.toString()) && !children && noFill && !mayStroke(a) && !rootStrokes &&
           !a.hasAttribute("filter");
}

// The document without its top-level elements that carry an id.
QByteArray withoutNamedElements(const QByteArray& svg, std::vector<NamedElement>& named) {
    QXmlStreamReader reader(svg);
    QByteArray out;
    qint64 copied = 0;
    int depth = 0;
    bool rootStrokes = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QXmlStreamAttributes attributes = reader.attributes();
            if (depth == 1) rootStrokes = mayStroke(attributes);
            const QString id = attributes.value("id").toString();
            if (depth == 2 && !id.isEmpty() && reader.name() != QLatin1String("defs")) {
                const QString name = reader.name().toString();
                // The reader stands just past the start tag; the tag itself holds
                // no other '<', so the last one before here opens it.
                const qint64 tagBegin = svg.lastIndexOf('<', reader.characterOffset() - 1);
                out += svg.mid(copied, tagBegin - copied);
                bool children = false;
                for (int inside = 1; inside > 0 && !reader.atEnd();) {
                    const auto t = reader.readNext();
                    if (t == QXmlStreamReader::StartElement) ++inside, children = true;
                    else if (t == QXmlStreamReader::EndElement) --inside;
                }
                named.push_back({id, paintsNothing(attributes, name, children, rootStrokes)});
                --depth;
                copied = reader.characterOffset();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    out += svg.mid(copied);
    return out;
}

}  // namespace

Assets::Assets() {
    QDirIterator it(":/assets", QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // The key drops the folder and the last suffix, so base names must be unique across all
        // subfolders: a later file replaces an earlier one of the same name.
        if (info.isFile()) _files[info.completeBaseName().toStdString()] = path;
    }
}

void Assets::setScale(double deviceScale) {
    if (deviceScale == _scale) return;
    _scale = deviceScale;
    // The art already handed out is made again at the new scale by the same
    // bitmaps, the next time it is painted: what shows it stays crisp.
    for (const auto& [name, bitmap] : _bitmaps) bitmap->rescale(deviceScale);
    for (const auto& [name, parts] : _skins)
        for (const Part& part : parts) part.bitmap->rescale(deviceScale);
}

void Assets::redraw() {
    // A bitmap makes its pixels again only at another scale: a hair's breadth
    // away and back drops them, and the next paint makes them at this one.
    const double scale = _scale;
    setScale(scale * (1 + 1e-9));
    setScale(scale);
}

bool Assets::has(const std::string& name) const { return _files.count(name) > 0; }

std::vector<std::string> Assets::names() const {
    std::vector<std::string> out;
    for (auto& [n, p] : _files) out.push_back(n);
    return out;
}

Assets::Source Assets::read(const QString& path) {
    Source src;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) src.svg = f.readAll();
    // The root element's view box, read without parsing the drawing.
    QXmlStreamReader reader(src.svg);
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {}
    const QStringList v = reader.attributes().value("viewBox").toString().split(' ', Qt::SkipEmptyParts);
    if (v.size() == 4) src.viewBox = QRectF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble());
    if (src.viewBox.isEmpty() && !src.svg.isEmpty()) src.viewBox = SvgDocument(src.svg).viewBox();
    return src;
}

const Assets::Source& Assets::source(const std::string& name) const {
    if (auto it = _sources.find(name); it != _sources.end()) return it->second;
    const auto file = _files.find(name);
    if (file == _files.end()) std::fprintf(stderr, "asset not found: %s\n", name.c_str());
    return _sources[name] = file == _files.end() ? Source{} : read(file->second);
}

double Assets::width(const std::string& name) const { return viewBox(name).width(); }

double Assets::height(const std::string& name) const { return viewBox(name).height(); }

BitmapPtr Assets::rasterize(const QByteArray& svg, double scale, const QString& elementId) {
    const SvgDocument renderer(svg);
    const QRectF box = renderer.viewBox();
    if (!renderer.isValid() || box.isEmpty()) return std::make_shared<Bitmap>(QImage(1, 1, QImage::Format_ARGB32_Premultiplied), 0, 0);
    QImage img = renderSvg(renderer, box, scale, elementId);
    return std::make_shared<Bitmap>(std::move(img), box.width(), box.height());
}

BitmapPtr Assets::bitmap(const std::string& name) {
    auto it = _bitmaps.find(name);
    if (it != _bitmaps.end()) return it->second;
    const QRectF box = viewBox(name);
    BitmapPtr bmp;
    if (box.isEmpty()) {
        bmp = rasterize(data(name), _scale);
    } else {
        bmp = std::make_shared<Bitmap>(
            Bitmap::ScaledRecipe([svg = data(name)](double scale) { return rasterize(svg, scale)->image(); }),
            box.width(), box.height(), _scale);
    }
    _bitmaps[name] = bmp;
    _madeOf[bmp.get()] = {bmp, name};
    return bmp;
}

std::string Assets::description(const Bitmap& bitmap) const {
    auto made = _madeOf.find(&bitmap);
    if (made == _madeOf.end() || made->second.first.expired()) return {};
    auto it = _descriptions.find(made->second.second);
    return it == _descriptions.end() ? std::string() : it->second;
}

BitmapPtr Assets::bitmapTop(const std::string& name, double height) {
    const QRectF box = viewBox(name);
    if (box.isEmpty()) return bitmap(name);
    const int rows = pixelsOf(box.height(), _scale);
    // Two rows more than show: smoothing at the cut reads the rows below it,
    // as it does in the whole picture.
    const int kept = static_cast<int>(std::ceil(height * rows / box.height())) + 2;
    if (kept >= rows) return bitmap(name);
    const std::string key = name + '\n' + std::to_string(kept);
    if (auto it = _bitmaps.find(key); it != _bitmaps.end()) return it->second;
    // Drawn at the whole picture's pixels per unit, so that its rows land where
    // the whole picture's do; at another scale, the rows of the same units.
    const double units = kept * box.height() / rows;
    auto top = std::make_shared<Bitmap>(
        Bitmap::ScaledRecipe([svg = data(name), units, full = box.height()](double scale) {
            const SvgDocument renderer(svg);
            const int rows = static_cast<int>(std::ceil(units * pixelsOf(full, scale) / full - 1e-9));
            return renderSvg(renderer, renderer.viewBox(), scale, {}, rows);
        }),
        box.width(), units, _scale);
    _madeOf[top.get()] = {top, name};
    return _bitmaps[key] = top;
}

NodePtr Assets::skin(const std::string& name) {
    auto it = _skins.find(name);
    // Only the parts are cached. Each call builds new nodes around the same bitmaps, so a caller
    // may move or rename its nodes without affecting other users of the skin.
    if (it == _skins.end()) it = _skins.emplace(name, skinParts(data(name), _scale)).first;
    NodePtr node = nodeOf(it->second);
    node->setName(name);
    return node;
}

void Assets::skinInto(Node& widget, const std::string& name) {
    const NodePtr art = skin(name);
    // This copy of the list keeps the parts alive while they are detached, and adding them in the
    // same order preserves which one is painted on top.
    const auto parts = art->children();
    art->removeChildren();
    for (const auto& part : parts) widget.addChild(part);
}

NodePtr Assets::buildSkin(const QByteArray& svg, double scale) { return nodeOf(skinParts(svg, scale)); }

NodePtr Assets::nodeOf(const Parts& parts) {
    auto node = std::make_shared<Node>();
    for (const Part& part : parts) {
        auto child = std::make_shared<BitmapNode>(part.bitmap);
        child->setName(part.name);
        child->setPosition(part.x, part.y);
        node->addChild(child);
    }
    return node;
}

Assets::Parts Assets::skinParts(const QByteArray& svg, double scale) {
    Parts parts;
    std::vector<NamedElement> named;
    const QByteArray base = withoutNamedElements(svg, named);
    auto full = std::make_shared<const SvgDocument>(svg);
    const QRectF box = full->viewBox();
    if (box.isEmpty()) parts.push_back({{}, rasterize(base, scale)});
    else parts.push_back({{}, std::make_shared<Bitmap>(
                                  Bitmap::ScaledRecipe([base](double s) { return rasterize(base, s)->image(); }),
                                  box.width(), box.height(), scale)});
    for (const NamedElement& element : named) {
        const QString id = element.id;
        const bool nothing = element.paintsNothing;
        if (!full->elementExists(id)) continue;
        // Bounds include the stroke; parents are the document root, so the
        // element's own transform is the only one.
        const QRectF b = full->transformedBounds(id);
        if (nothing) {  // a hit area keeps its place and size, and no pixels
            parts.push_back({id.toStdString(), std::make_shared<Bitmap>(QImage(), b.width(), b.height()), b.x(), b.y()});
            continue;
        }
        auto paint = [full, id, b](double scale) {
            QImage img(pixelsOf(b.width(), scale), pixelsOf(b.height(), scale), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, true);
            full->render(p, id, QRectF(0, 0, b.width() * scale, b.height() * scale));
            return img;
        };
        parts.push_back({id.toStdString(), std::make_shared<Bitmap>(Bitmap::ScaledRecipe(paint), b.width(), b.height(), scale), b.x(), b.y()});
    }
    return parts;
}

void Assets::preloadDocuments() const {
    for (const auto& [name, path] : _files) {
        if (!path.endsWith(QLatin1String(".svg"))) continue;
        const QByteArray& svg = data(name);
        SvgDocument::preload(svg);
        std::vector<NamedElement> named;
        const QByteArray base = withoutNamedElements(svg, named);
        if (!named.empty()) SvgDocument::preload(base);
    }
}

// An unknown name gives an empty string without the message that data prints.
std::string Assets::soundPath(const std::string& name) const {
    auto it = _files.find(name);
    return it == _files.end() ? std::string() : it->second.toStdString();
}

}  // namespace platform
