/*
 * Keeps editable text as UTF-8 and UTF-16 side by side, breaks it into lines and paints them with
 * a cursor. A new text or format drops the line layout, and the next call that measures or paints
 * builds it again; a typed edit without newlines can patch it instead, re-breaking the lines
 * around it and shifting the rest. Automatic sizing is likewise marked as pending, so painting,
 * bounds and hit tests call settle() before they read the box. Offsets, the cursor and bold ranges
 * included, count UTF-16 units.
 */
#include "platform/TextField.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Keys.h"

namespace platform {

// One laid-out line: its own single-line layout, so that an edit re-breaks
// only the lines around it and the rest is moved along.
struct TextField::Line {
    // Lines stay sorted by start and grouped by paragraph, which the searches in textEdited() rely
    // on.
    int paragraph;
    int start;   // UTF-16 offset of the line in the whole text
    int length;  // UTF-16 units, trailing blanks included
    // When set, a cursor right after the last character is drawn on this line; otherwise that
    // offset belongs to the start of the next line.
    bool paragraphEnd;
    double y;
    double width;
    double height;
    std::shared_ptr<QTextLayout> layout;  // null for an empty paragraph
};

// Holds at least one line once layout() has built it, since even an empty text splits into one
// empty paragraph.
struct TextField::Layout {
    std::vector<Line> lines;
    double textWidth = 0;
    double textHeight = 0;
    double lineHeight = 0;
    QFont font;
};

namespace {
// Text handed to the line breaker at once: enough for many lines, so that an
// edit costs the same whatever the text's length.
constexpr int BREAK_WINDOW = 2048;
}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

// Moves the cursor to the end and sends no CHANGE event, unlike typing. Equal text returns early
// and leaves both the cursor and the layout as they are.
void TextField::setText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    _qtext = QString::fromStdString(_text);
    _cursor = static_cast<int>(_qtext.size());
    formatChanged();
}

void TextField::setFont(const std::string& family) {
    _font = family;
    formatChanged();
}

void TextField::setSize(double size) {
    _size = size;
    formatChanged();
}

// Colour is applied while painting, so the layout stays valid.
void TextField::setColor(std::uint32_t rgb) {
    _color = rgb;
    contentChanged();
}

void TextField::setBold(bool bold) {
    _bold = bold;
    formatChanged();
}

void TextField::setLeading(double leading) {
    _leading = leading;
    formatChanged();
}

void TextField::setLetterSpacing(double spacing) {
    _letterSpacing = spacing;
    formatChanged();
}

void TextField::setAlign(TextAlign align) {
    settle();  // a field that starts to keep its centre moves by its present width
    _align = align;
    formatChanged();
}

// Each pair is a half-open range over the whole text: (3, 7) makes four units bold.
void TextField::setBoldRanges(std::vector<std::pair<int, int>> ranges) {
    _boldRanges = std::move(ranges);
    formatChanged();
}

void TextField::setMultiline(bool m) {
    _multiline = m;
    formatChanged();
}

void TextField::setAutoSize(bool a) {
    settle();  // switched off, the box keeps the size of the text so far
    _autoSize = a;
    formatChanged();
}

void TextField::setWidth(double w) {
    w = std::max(0.0, w);
    if (w == _boxWidth) return;  // a pending auto-size sets the box anyway
    _boxWidth = w;
    formatChanged();
}

void TextField::setHeight(double h) {
    // Without this, a pending auto-size would overwrite the new height at the next settle().
    settle();
    _boxHeight = std::max(0.0, h);
    contentChanged();
}

void TextField::setEditable(bool e) {
    _editable = e;
    contentChanged();
}

// The old layout must be gone before applyAutoSize(), which may measure the text at once.
void TextField::formatChanged() {
    _layout.reset();
    applyAutoSize();
    contentChanged();
}

// The x of a centred or right-aligned single line depends on its width, so its size cannot wait.
// Other auto-sized fields keep their x and are sized when the box is next needed.
bool TextField::sizesAtOnce() const { return _autoSize && !_multiline && _align != TextAlign::Left; }

void TextField::applyAutoSize() {
    _sizePending = _autoSize;
    if (!sizesAtOnce()) return;
    // The old width has to be read before settle() replaces it. Growing from 100 to 140 at scale 1
    // moves a centred field left by 20 and a right-aligned one by 40, which keeps the centre or
    // the right edge in place.
    const double old = _boxWidth;
    settle();
    const double w = _boxWidth;
    if (_align == TextAlign::Center) setX(x() + (old - w) * scaleX() / 2);
    else setX(x() + (old - w) * scaleX());
}

// Const because readers call it. Measuring builds the layout if there is none; a multiline field
// wraps at its present box width, so only its height follows the text.
void TextField::settle() const {
    if (!_sizePending) return;
    _sizePending = false;
    // A single line's layout does not depend on the box, so it stays valid.
    _boxHeight = textHeight() + 2 * GUTTER;
    if (!_multiline) _boxWidth = textWidth() + 2 * GUTTER;
}

// Breaks one paragraph from offset `from` on, appends the lines to `out` and returns the
// paragraph's length, or the offset at which `resumes` accepts the old lines again. `from` and
// `syncFrom` count from the paragraph's start, while the lines get offsets in the whole text.
// Example: of 5000 units the first window takes 2048; if its last line starts at 2010, that line
// is dropped and the next window starts at 2010.
int TextField::breakLines(const QString& paragraph, int paragraphIndex, int paragraphStart, int from, double y,
                          std::vector<Line>& out, int syncFrom, const std::function<bool(int)>& resumes) const {
    const QFont& font = _layout->font;
    // The floor of 1 keeps the width positive when the box is narrower than its two gutters. The
    // huge width leaves a single-line field practically unlimited.
    const double wrapWidth = _multiline ? std::max(1.0, _boxWidth - 2 * GUTTER) : 1e7;
    const int length = static_cast<int>(paragraph.size());
    int window = BREAK_WINDOW;
    QTextOption option;
    option.setWrapMode(_multiline ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    auto formatsFor = [&](int start, int count) {
        QList<QTextLayout::FormatRange> formats;
        const int absolute = paragraphStart + start;
        for (auto [a, b] : _boldRanges) {
            // Cuts the bold range to the piece and makes it relative: range (10, 20) on a piece of
            // 10 units starting at 15 gives start 0, length 5.
            const int lo = std::max(a, absolute), hi = std::min(b, absolute + count);
            if (lo >= hi) continue;
            QTextLayout::FormatRange r;
            r.start = lo - absolute;
            r.length = hi - lo;
            r.format.setFontWeight(QFont::Bold);
            formats.push_back(r);
        }
        return formats;
    };
    while (from < length) {
        const int count = std::min(window, length - from);
        const bool toEnd = from + count == length;
        auto breaker = std::make_shared<QTextLayout>(paragraph.mid(from, count), font);
        breaker->setTextOption(option);
        breaker->setCacheEnabled(true);  // kept as the line's own layout when it is all one line
        if (!_boldRanges.empty()) breaker->setFormats(formatsFor(from, count));
        breaker->beginLayout();
        std::vector<std::pair<int, int>> parts;  // start in the paragraph, length
        std::vector<std::pair<double, double>> sizes;
        for (;;) {
            QTextLine line = breaker->createLine();
            if (!line.isValid()) break;
            line.setLineWidth(wrapWidth);
            parts.emplace_back(from + line.textStart(), line.textLength());
            sizes.emplace_back(line.naturalTextWidth(), line.height());
        }
        breaker->endLayout();
        // The last line of a window that stops short of the end may go on past it.
        const size_t usable = toEnd ? parts.size() : parts.size() - 1;
        // The sole line may go on past the window, so its end is unknown. The same start is tried
        // again with twice the text, at the latest until the window reaches the paragraph's end.
        if (usable == 0) {
            window *= 2;  // one line longer than the window
            continue;
        }
        for (size_t i = 0; i < usable; ++i) {
            const auto [start, count] = parts[i];
            // Lines before syncFrom may contain changed text, so only starts from there on can
            // match an old line. The lines ahead of the match are already in `out`.
            if (start >= syncFrom && resumes && resumes(start)) return start;
            std::shared_ptr<QTextLayout> single;
            if (toEnd && usable == 1 && start == from && count == static_cast<int>(breaker->text().size())) {
                // The window is this one line: its shaping is kept, the line set as a single line's.
                single = breaker;
                QTextLine l = single->lineAt(0);
                if (_multiline) l.setLineWidth(1e7);  // a single-line field's breaker has that width already
                l.setPosition(QPointF(0, 0));
            } else {
                // A line among several gets a layout of its own text alone, so textEdited() can
                // keep, move or drop it without touching its neighbours.
                single = std::make_shared<QTextLayout>(paragraph.mid(start, count), font);
                QTextOption one = option;
                one.setWrapMode(QTextOption::NoWrap);
                single->setTextOption(one);
                single->setCacheEnabled(true);
                if (!_boldRanges.empty()) single->setFormats(formatsFor(start, count));
                single->beginLayout();
                QTextLine l = single->createLine();
                l.setLineWidth(1e7);
                l.setPosition(QPointF(0, 0));
                single->endLayout();
            }
            const bool last = toEnd && i + 1 == usable;
            out.push_back({paragraphIndex, paragraphStart + start, count, last, y, sizes[i].first, sizes[i].second,
                           std::move(single)});
            y += sizes[i].second + _leading;
        }
        if (toEnd) return length;
        // The dropped last line is broken again with full text after it; a window that had been
        // doubled shrinks back.
        from = parts[usable].first;
        window = BREAK_WINDOW;
    }
    return length;
}

// Needs at least one line. The leading below the last line is not counted, and the height is never
// less than one line's.
void TextField::finishLayout(Layout& layout) const {
    layout.textWidth = 0;
    for (const auto& line : layout.lines) layout.textWidth = std::max(layout.textWidth, line.width);
    const Line& last = layout.lines.back();
    layout.textHeight = std::max(layout.lineHeight, last.y + last.height);
}

const TextField::Layout& TextField::layout() const {
    if (_layout) return *_layout;
    // Stored before it is filled, because breakLines() takes the font from _layout.
    _layout = std::make_unique<Layout>();
    Layout& layout = *_layout;
    layout.font = Fonts::font(_font, _size, _bold, _letterSpacing);
    const QFontMetricsF metrics(layout.font);
    layout.lineHeight = metrics.ascent() + metrics.descent();
    double y = 0;
    int start = 0, p = 0;
    for (const QString& paragraph : _qtext.split('\n')) {
        const size_t before = layout.lines.size();
        if (paragraph.isEmpty()) {  // an empty paragraph still takes a line
            layout.lines.push_back({p, start, 0, true, y, 0, layout.lineHeight, nullptr});
        } else {
            breakLines(paragraph, p, start, 0, y, layout.lines, 0, {});
        }
        for (size_t i = before; i < layout.lines.size(); ++i) y = layout.lines[i].y + layout.lines[i].height + _leading;
        // The extra 1 is the newline that split() removed: `ab`, an empty paragraph and `cd` start
        // at 0, 3 and 4.
        start += static_cast<int>(paragraph.size()) + 1;
        ++p;
    }
    finishLayout(layout);
    return layout;
}

// Expects _qtext to hold the edit already, while the lines still describe the text before it.
// `pos` is the same in both. Without a newline the edit stays inside one paragraph, so paragraph
// numbers do not change; an auto-sized single line is laid out anew, since its width must be
// measured.
void TextField::textEdited(int pos, int removed, int inserted, bool newlines) {
    if (!_layout || newlines || (_autoSize && !_multiline)) return formatChanged();
    Layout& l = *_layout;
    auto& lines = l.lines;
    // The line holding the edit; re-breaking starts one line earlier, since a
    // shorter first word may now fit on the line before.
    const auto after = std::upper_bound(lines.begin(), lines.end(), pos,
                                        [](int p, const Line& line) { return p < line.start; });
    const size_t at = after == lines.begin() ? 0 : static_cast<size_t>(after - lines.begin()) - 1;
    const int paragraph = lines[at].paragraph;
    size_t first = at;
    while (first > 0 && lines[first - 1].paragraph == paragraph) --first;
    size_t end = at;
    while (end < lines.size() && lines[end].paragraph == paragraph) ++end;  // one past the paragraph's lines
    const size_t from = at > first ? at - 1 : at;
    const int paragraphStart = lines[first].start;
    const int delta = inserted - removed;
    // The paragraph's length before the edit comes from its old lines; adding delta gives its
    // length in the new text.
    const int oldLength = lines[end - 1].start + lines[end - 1].length - paragraphStart;
    const QString text = _qtext.mid(paragraphStart, oldLength + delta);

    std::vector<Line> fresh;
    // If no old line matches, the rest of the paragraph is replaced.
    size_t resume = end;
    auto resumes = [&](int start) {
        // An old line after the edit starts here, shifted: the rest is as it was.
        const int old = paragraphStart + start - delta;
        auto it = std::lower_bound(lines.begin() + from + 1, lines.begin() + end, old,
                                   [](const Line& line, int s) { return line.start < s; });
        if (it == lines.begin() + end || it->start != old) return false;
        resume = static_cast<size_t>(it - lines.begin());
        return true;
    };
    // breakLines() adds nothing for an empty paragraph, but the paragraph must keep a line for its
    // height and the cursor.
    if (text.isEmpty()) {
        fresh.push_back({paragraph, paragraphStart, 0, true, lines[from].y, 0, l.lineHeight, nullptr});
    } else {
        breakLines(text, paragraph, paragraphStart, lines[from].start - paragraphStart, lines[from].y, fresh,
                   pos + inserted - paragraphStart, resumes);
    }
    const Line& lastFresh = fresh.back();
    const double nextY = lastFresh.y + lastFresh.height + _leading;
    // The kept lines move by the difference between where the new lines end and where the old ones
    // did: one more line of height 20 without leading moves them down by 20. Lines of later
    // paragraphs move too.
    const double dy = resume < lines.size() ? nextY - lines[resume].y : 0;
    for (size_t i = resume; i < lines.size(); ++i) {
        lines[i].start += delta;
        lines[i].y += dy;
    }
    // Erased only after the shift above, since `resume` is an index into the old list.
    lines.erase(lines.begin() + from, lines.begin() + resume);
    lines.insert(lines.begin() + from, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    finishLayout(l);
    // This only marks the size as pending: the single-line auto-sized case has left through
    // formatChanged().
    applyAutoSize();
    contentChanged();
}

double TextField::textWidth() const { return layout().textWidth; }
double TextField::textHeight() const { return _text.empty() ? layout().lineHeight : layout().textHeight; }
int TextField::numLines() const { return static_cast<int>(layout().lines.size()); }

// Gives each line's offset in the text and its y, measured from the first line without the gutter.
std::vector<std::pair<int, double>> TextField::lineStarts() const {
    std::vector<std::pair<int, double>> out;
    for (const auto& line : layout().lines) out.emplace_back(line.start, line.y);
    return out;
}

Rect TextField::contentBounds() const {
    settle();
    Rect r = Node::contentBounds();
    return r.united({0, 0, _boxWidth, _boxHeight});
}

// The whole box takes the pointer, gutters and blank areas included, so an empty field can be
// pressed too.
bool TextField::hitTestContent(Point p) const { return settle(), Rect{0, 0, _boxWidth, _boxHeight}.contains(p); }

void TextField::paintContent(QPainter& painter) const {
    Node::paintContent(painter);
    settle();
    const Layout& l = layout();
    const double area = _boxWidth - 2 * GUTTER;
    // The colour is stored as RGB; the top byte makes it opaque.
    painter.setPen(QColor(QRgb(_color | 0xFF000000u)));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Where the cursor goes if no line claims it.
    double cursorX = GUTTER, cursorY = GUTTER;
    bool cursorPlaced = false;
    // Only the lines inside the painter's clip are drawn.
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    for (const auto& line : l.lines) {
        double dx = 0;
        if (_align == TextAlign::Center) dx = (area - line.width) / 2;
        else if (_align == TextAlign::Right) dx = area - line.width;
        const QPointF origin(GUTTER + dx, GUTTER + line.y);
        const bool shown = clip.isNull() || (origin.y() + line.height >= clip.top() && origin.y() <= clip.bottom());
        if (line.layout && shown) line.layout->lineAt(0).draw(&painter, origin);
        // Checked for lines outside the clip as well, so the cursor's place does not depend on
        // what is repainted. With wrapped lines covering 0 to 6 and 6 to 11, a cursor at 6 is
        // drawn on the second.
        if (_focused && !cursorPlaced && _cursor >= line.start &&
            (_cursor < line.start + line.length || (line.paragraphEnd && _cursor == line.start + line.length))) {
            cursorX = origin.x() + (line.layout ? line.layout->lineAt(0).cursorToX(_cursor - line.start) : 0);
            cursorY = origin.y();
            cursorPlaced = true;
        }
    }
    if (_focused) {
        // The cursor's width grows with the text, 2 at size 36, but is at least 1.
        painter.fillRect(QRectF(cursorX, cursorY + l.lineHeight * 0.1, std::max(1.0, _size / 18), l.lineHeight * 0.85),
                         QColor(QRgb(_color | 0xFF000000u)));
    }
}

// A repeated call does nothing, so FOCUS_IN is sent once per gain. The cursor moves to the end
// before the handlers run.
void TextField::focusGained() {
    if (_focused) return;
    _focused = true;
    _cursor = static_cast<int>(_qtext.size());
    contentChanged();
    dispatchEvent(Event(FOCUS_IN));
}

void TextField::focusLost() {
    if (!_focused) return;
    _focused = false;
    contentChanged();
    dispatchEvent(Event(FOCUS_OUT));
}

// Steps by grapheme clusters, so that one Backspace takes a whole accented letter or emoji instead
// of half of a surrogate pair.
int TextField::previousCluster(int index) const {
    if (index <= 0) return 0;
    // A window around the index: the finder reads its whole string.
    const int from = std::max(0, index - 256);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, _qtext.constData() + from, index - from);
    finder.setPosition(index - from);
    const int p = finder.toPreviousBoundary();
    return p < 0 ? from : from + p;
}

// The finder starts at `index`, so its first boundary ends the cluster there: before an emoji of
// two units the result is index + 2.
int TextField::nextCluster(int index) const {
    const int size = static_cast<int>(_qtext.size());
    if (index >= size) return size;
    const int to = std::min(size, index + 256);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, _qtext.constData() + index, to - index);
    const int p = finder.toNextBoundary();
    return p < 0 ? to : index + p;
}

// Turns a key into one replacement, `removed` units at `pos` by `in`, or into a cursor move.
// Returns false only for Enter in a field that takes no newlines, which tells the stage to end
// editing; any other key counts as used, even without effect.
bool TextField::handleKey(int key, const std::string& typed) {
    const int size = static_cast<int>(_qtext.size());
    _cursor = std::clamp(_cursor, 0, size);
    int pos = _cursor, removed = 0;
    QString in;
    if (key == keys::BACKSPACE) {
        pos = previousCluster(_cursor);
        removed = _cursor - pos;
    } else if (key == keys::DELETE_KEY) {
        removed = nextCluster(_cursor) - _cursor;
    } else if (key == keys::LEFT) {
        _cursor = previousCluster(_cursor);
    } else if (key == keys::RIGHT) {
        _cursor = nextCluster(_cursor);
    } else if (key == keys::HOME) {
        _cursor = 0;
    } else if (key == keys::END) {
        _cursor = size;
    } else if (key == keys::ENTER || key == keys::RETURN) {
        if (!_acceptsNewlines) return false;
        in = QStringLiteral("\n");
    } else if (!typed.empty()) {
        in = QString::fromStdString(typed);
        // Control characters are dropped, so typed text cannot bring in a newline: `a`, newline,
        // `b` becomes `ab`. Only the Enter branch adds one.
        in.remove(QRegularExpression("[\\x00-\\x1F\\x7F]"));
    }
    // A cursor move, or Backspace at the very start, needs a repaint but sends no CHANGE event.
    if (removed == 0 && in.isEmpty()) {
        contentChanged();
        return true;
    }
    // Has to be read before the replacement, while the removed text is still there.
    const bool newlines = in.contains('\n') || QStringView(_qtext).mid(pos, removed).contains('\n');
    _qtext.replace(pos, removed, in);
    _cursor = pos + static_cast<int>(in.size());
    // Both strings, the cursor and the layout are brought up to date before CHANGE goes out, so
    // handlers read the new state.
    _text = _qtext.toStdString();
    textEdited(pos, removed, static_cast<int>(in.size()), newlines);
    dispatchEvent(Event(CHANGE));
    return true;
}

}  // namespace platform
