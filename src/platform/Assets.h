#pragma once
#include <QByteArray>
#include <QRectF>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Node.h"

namespace platform {

// The catalogue from asset names to artwork. Every SVG under the resource
// folder assets/ is an asset named by its file's base name. Bitmaps are
// rasterised at the device scale the first time they are painted and kept;
// skins become a node with one named child per top-level SVG element that has
// an id. Each asset is parsed and rasterised once per device scale and its
// pixels are shared by every node that shows it.
class Assets {
public:
    Assets();

    void setScale(double deviceScale);
    // The art handed out is made again the next time it is painted (where a
    // picture was drawn before its document could be).
    void redraw();
    double scale() const { return _scale; }

    bool has(const std::string& name) const;
    std::vector<std::string> names() const;
    // Design size of an asset (its SVG view box).
    double width(const std::string& name) const;
    double height(const std::string& name) const;

    BitmapPtr bitmap(const std::string& name);
    // The top `height` units of an asset's picture, for art of which no more
    // ever shows: the whole picture's top rows, the same pixels, without the
    // rows below. The whole picture when no less of it would do.
    BitmapPtr bitmapTop(const std::string& name, double height);
    NodePtr skin(const std::string& name);
    // Adds a skin's parts (base picture first, then the named children) to a
    // widget of its own, so that the widget is the skin.
    void skinInto(Node& widget, const std::string& name);
    // Short descriptions of the pictures that carry meaning, by asset name
    // (the rest is decoration); a bitmap made by bitmap() or bitmapTop() answers
    // with its asset's, else with nothing.
    void setDescriptions(std::map<std::string, std::string> descriptions) { _descriptions = std::move(descriptions); }
    std::string description(const Bitmap& bitmap) const;
    // Hands every picture document the catalogue may draw (each asset, and
    // each skin's base picture) to SvgDocument::preload.
    void preloadDocuments() const;
    // Resource path of a sound, or empty.
    std::string soundPath(const std::string& name) const;

    // A skin from SVG data: the base picture plus one named child per
    // top-level element with an id, placed at that element's bounds.
    static NodePtr buildSkin(const QByteArray& svg, double scale);
    // Rasterises an SVG document at a scale (for skins and tests).
    static BitmapPtr rasterize(const QByteArray& svg, double scale, const QString& elementId = {});

private:
    // A skin's pieces: the base picture first (unnamed), then the named parts.
    struct Part {
        std::string name;
        BitmapPtr bitmap;
        double x = 0, y = 0;
    };
    using Parts = std::vector<Part>;
    static Parts skinParts(const QByteArray& svg, double scale);
    static NodePtr nodeOf(const Parts& parts);
    // An asset's SVG text and its view box.
    struct Source {
        QByteArray svg;
        QRectF viewBox;
    };
    static Source read(const QString& path);
    // Read once, when first asked for.
    const Source& source(const std::string& name) const;
    QByteArray data(const std::string& name) const { return source(name).svg; }
    const QRectF& viewBox(const std::string& name) const { return source(name).viewBox; }

    double _scale = 1;
    std::map<std::string, QString> _files;  // name -> resource path
    std::map<std::string, BitmapPtr> _bitmaps;
    std::map<std::string, Parts> _skins;
    std::map<std::string, std::string> _descriptions;
    // The asset each bitmap was made of (an address taken anew is told by the weak reference).
    std::map<const Bitmap*, std::pair<std::weak_ptr<const Bitmap>, std::string>> _madeOf;
    mutable std::map<std::string, Source> _sources;
};

}  // namespace platform
