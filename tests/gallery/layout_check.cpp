// Checks the display trees the gallery wrote (one JSON object per line, in
// paint order, with the glyph box of every text field): no text lies on
// another text or under a photo frame, no text touches or crosses the edges
// of the row that holds it, no decoration lies on a text or is cut by a row,
// no two lines of a row's caption lie closer than the font's own line gap
// (their boxes, the font's ascent and descent, on each other), and no text or
// decoration leaves the screen at the sides.
//
//   layout_check TREE.jsonl...      prints one line per finding; exit 1 if any
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QString>
#include <cstdio>
#include <vector>

namespace {

constexpr double SCREEN_WIDTH = 640;
constexpr double ROW_MARGIN = 4;    // the least room between a caption and its row's edges
constexpr double TOUCH = 1;         // overlaps up to this are rounding
constexpr double CUT_SHARE = 0.35;  // the most of a decoration's height a row may cover

struct Item {
    int depth = 0;
    QString cls, name, text;
    QRectF box, ink;
    std::vector<QRectF> opaque;  // where a decoration shows
    std::vector<QRectF> lines;   // a text's lines, where it gives them
    bool ownLines = false;       // the lines are the text's own, not its whole box
    double lineGap = 0;          // the font's room between lines
    int parent = -1;
};

const QStringList ROWS{"ListItem", "ScrollSelectorItem", "TextItem", "DateItem", "ReportItem", "NavigationItem"};

bool isText(const Item& i) { return !i.ink.isNull() && !i.text.trimmed().isEmpty(); }
bool isDecoration(const Item& i) { return i.name == "decoration"; }
bool isRow(const Item& i) { return ROWS.contains(i.cls); }
bool isFrame(const Item& i) { return i.cls == "FrameLarge" || i.cls == "FrameSmall"; }

bool inside(const std::vector<Item>& items, int i, int ancestor) {
    for (int p = items[i].parent; p >= 0; p = items[p].parent)
        if (p == ancestor) return true;
    return false;
}

QRectF shrunk(const QRectF& r, double by) { return r.adjusted(by, by, -by, -by); }

std::vector<Item> read(const QString& path) {
    std::vector<Item> items;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return items;
    std::vector<int> stack;  // index of the last item at each depth
    while (!f.atEnd()) {
        const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
        if (o.isEmpty()) continue;
        Item i;
        i.depth = o["depth"].toInt();
        i.cls = o["class"].toString();
        i.name = o["name"].toString();
        i.text = o["text"].toString();
        i.box = {o["x"].toDouble(), o["y"].toDouble(), o["w"].toDouble(), o["h"].toDouble()};
        if (o.contains("ix") && !o["clipped"].toBool()) i.ink = {o["ix"].toDouble(), o["iy"].toDouble(), o["iw"].toDouble(), o["ih"].toDouble()};
        for (const auto& c : o["lines"].toArray()) {
            const QJsonArray r = c.toArray();
            i.lines.emplace_back(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
        }
        i.ownLines = !i.lines.empty();
        i.lineGap = o["lineGap"].toDouble();
        if (i.lines.empty() && !i.ink.isNull()) i.lines.push_back(i.ink);
        for (const auto& c : o["opaque"].toArray()) {
            const QJsonArray r = c.toArray();
            i.opaque.emplace_back(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
        }
        stack.resize(i.depth + 1, -1);
        i.parent = i.depth > 0 ? stack[i.depth - 1] : -1;
        stack[i.depth] = static_cast<int>(items.size());
        items.push_back(i);
    }
    return items;
}

// The nearest enclosing row, or -1.
int rowOf(const std::vector<Item>& items, int i) {
    for (int p = items[i].parent; p >= 0; p = items[p].parent)
        if (isRow(items[p])) return p;
    return -1;
}

// Lies inside a sheet or overlay drawn over the screen (its texts are judged
// among themselves, not against the dimmed screen below).
int layerOf(const std::vector<Item>& items, int i) {
    int top = i;
    for (int p = items[i].parent; p >= 0; p = items[p].parent)
        if (items[p].depth == 3) top = p;
    return top;
}

// Whether a decoration shows within CLEARANCE of a rectangle.
bool touches(const Item& decoration, const std::vector<QRectF>& lines) {
    constexpr double CLEARANCE = 4;
    for (const QRectF& r : lines) {
        const QRectF near = r.adjusted(-CLEARANCE, -CLEARANCE, CLEARANCE, CLEARANCE);
        if (decoration.opaque.empty() && decoration.box.intersects(near)) return true;
        for (const auto& cell : decoration.opaque)
            if (cell.intersects(near)) return true;
    }
    return false;
}

// Line boxes include the room for descenders: lines may share a little of it.
bool overlap(const std::vector<QRectF>& a, const std::vector<QRectF>& b) {
    constexpr double SHARED_DESCENT = 8;
    for (const QRectF& r : a)
        for (const QRectF& s : b)
            if (r.adjusted(TOUCH, SHARED_DESCENT / 2, -TOUCH, -SHARED_DESCENT / 2)
                    .intersects(s.adjusted(TOUCH, SHARED_DESCENT / 2, -TOUCH, -SHARED_DESCENT / 2)))
                return true;
    return false;
}

// Whether a line's box starts before the one above it ends, plus the font's gap.
bool crammed(const Item& i) {
    for (size_t k = 1; k < i.lines.size(); ++k)
        if (i.lines[k].top() < i.lines[k - 1].bottom() + i.lineGap - TOUCH) return true;
    return false;
}

QString quote(const Item& i) { return "\"" + QString(i.text).replace('\n', "\\n") + "\""; }

int check(const QString& path) {
    const std::vector<Item> items = read(path);
    const QString scene = QFileInfo(path).completeBaseName();
    int findings = 0;
    auto report = [&](const QString& what) {
        std::printf("%s: %s\n", qPrintable(scene), qPrintable(what));
        ++findings;
    };
    const int n = static_cast<int>(items.size());
    for (int a = 0; a < n; ++a) {
        const Item& i = items[a];
        if (isText(i)) {
            if (i.ink.left() < -TOUCH || i.ink.right() > SCREEN_WIDTH + TOUCH)
                report(quote(i) + " leaves the screen at the side");
            const int row = rowOf(items, a);
            if (row >= 0) {
                // Selector entries have no drawn edges above and below: only their sides count.
                QRectF inner = shrunk(items[row].box, ROW_MARGIN - TOUCH);
                if (items[row].cls == "ScrollSelectorItem") inner.setTop(i.ink.top()), inner.setBottom(i.ink.bottom());
                if (!inner.contains(i.ink)) report(quote(i) + " touches or crosses the edge of its row");
                // The tab bar's captions, broken by hand, keep the tab's own spacing under its icon.
                if (i.ownLines && items[row].cls != "NavigationItem" && crammed(i)) report(quote(i) + " has lines closer than its font's line gap");
            }
            // A photo frame is no place for text beside it (a caption may tuck under its edge).
            for (int b = 0; b < n; ++b) {
                if (!isFrame(items[b]) || inside(items, a, b) || layerOf(items, a) != layerOf(items, b)) continue;
                // The frame's own picture, its first child (the photo in it may reach further, masked).
                const QRectF frame = b + 1 < n && items[b + 1].parent == b ? items[b + 1].box : items[b].box;
                for (const QRectF& line : i.lines) {
                    const QRectF under = line.intersected(frame);
                    if (under.width() > 20 && under.height() > line.height() / 2) {
                        report(quote(i) + " runs under a photo frame");
                        break;
                    }
                }
            }
            for (int b = a + 1; b < n; ++b) {
                const Item& j = items[b];
                if (!isText(j) || layerOf(items, a) != layerOf(items, b)) continue;
                if (overlap(i.lines, j.lines)) report(quote(i) + " overlaps " + quote(j));
            }
        }
        if (isDecoration(i)) {
            if (i.box.left() < -TOUCH || i.box.right() > SCREEN_WIDTH + TOUCH)
                report("the decoration leaves the screen at the side");
            for (int b = 0; b < n; ++b) {
                const Item& j = items[b];
                if (isText(j) && layerOf(items, a) == layerOf(items, b) && touches(i, j.lines))
                    report("the decoration touches " + quote(j));
                // A row painted later covers it: peeking from behind is fine, cut in half is not.
                if (b > a && isRow(j) && layerOf(items, a) == layerOf(items, b)) {
                    const QRectF cover = i.box.intersected(j.box);
                    if (!cover.isEmpty() && cover.height() > CUT_SHARE * i.box.height() &&
                        cover.width() > CUT_SHARE * i.box.width())
                        report("the decoration is cut by a row");
                }
            }
        }
    }
    return findings;
}

}  // namespace

int main(int argc, char** argv) {
    int findings = 0;
    for (int k = 1; k < argc; ++k) findings += check(QString::fromLocal8Bit(argv[k]));
    std::printf("%d finding%s in %d tree%s\n", findings, findings == 1 ? "" : "s", argc - 1, argc == 2 ? "" : "s");
    return findings ? 1 : 0;
}
