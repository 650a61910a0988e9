/*
 * Holds an editable text with its caret, selection, undo steps and input-method preedit, lays it
 * out and paints it. `_qtext` is the UTF-16 text that indices count in, and it includes an open
 * preedit; `_text` is the UTF-8 copy, brought up to date when an edit is committed. The layout is
 * built on demand, dropped by format changes and repaired in place after small edits. Auto-sizing
 * is deferred until settle(), which painting, hit tests and caret lookups call first. Typing,
 * pasting and commits end in replace(), which records undo and sends CHANGE.
 */
#include "platform/TextField.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <list>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Keys.h"

namespace platform {

// One laid-out line: its own single-line layout, so that an edit re-breaks
// only the lines around it and the rest is moved along. The layout is made
// when the line is first drawn or measured inside: a long text shapes only
// the lines that are seen.
struct TextField::Line {
    // Index among the pieces split at '\n'. An edit that adds or removes a newline lays everything
    // out anew, so textEdited() need not renumber it.
    int paragraph;
    int start;   // UTF-16 offset of the line in the whole text
    int length;  // UTF-16 units, trailing blanks included; 0 for an empty paragraph
    // True on a paragraph's last line. Only there may the caret stand at start + length; on a
    // wrapped line that index belongs to the next line.
    bool paragraphEnd;
    double y;
    double width;
    double height;
    // Shared, since lines are copied into and out of the break cache; mutable, so that
    // lineLayout() can fill it while painting.
    mutable std::shared_ptr<QTextLayout> layout;  // null for an empty paragraph, or until needed
    bool whole = false;  // the whole paragraph, laid out as one window of the breaker
};

// Once built it holds at least one line, even for an empty text. finishLayout() and the caret code
// take a line without checking.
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
// Text read around an index to find grapheme and word boundaries.
constexpr int BOUNDARY_WINDOW = 256;
// Undo steps kept per field.
constexpr size_t UNDO_DEPTH = 500;

std::uint32_t defaultSelection = 0xC8C8C8;

// What decides where a text's lines break: the text and everything of its format.
struct BreakKey {
    QString text;
    QString font;
    double size, letterSpacing, leading, wrapWidth;
    bool bold, multiline;
    std::vector<std::pair<int, int>> boldRanges;
    // The text is compared last, so that keys differing in a number or a flag are told apart
    // without reading long strings.
    bool operator==(const BreakKey& o) const {
        return size == o.size && letterSpacing == o.letterSpacing && leading == o.leading && wrapWidth == o.wrapWidth &&
               bold == o.bold && multiline == o.multiline && font == o.font && boldRanges == o.boldRanges &&
               text == o.text;
    }
};

// The line breaks of the longest texts laid out lately, so that measuring a
// text and showing it (a list row's height, then the row) shape it once.
// Only texts of many lines are kept; the least recently used go first.
template <typename Lines>
class BreakCache {
public:
    static constexpr int MIN_LINES = 64;
    // 8 << 20 is 8,388,608 units, about 16 MiB of text at two bytes a unit.
    static constexpr qsizetype BUDGET = 8 << 20;  // UTF-16 units of the texts kept

    // A hit moves to the front, so the back stays the least recently used. The pointer holds until
    // a later put() drops the entry, so the caller copies the lines at once.
    const Lines* find(const BreakKey& key) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (!(it->first == key)) continue;
            _entries.splice(_entries.begin(), _entries, it);
            return &_entries.front().second;
        }
        return nullptr;
    }
    // Does not look for an equal key: layout() calls it only after find() has failed. Refusing
    // texts over BUDGET also means that the new entry fits by itself, so the loop below stops
    // before dropping it.
    void put(BreakKey key, Lines lines) {
        if (static_cast<int>(lines.size()) < MIN_LINES || key.text.size() > BUDGET) return;
        _units += key.text.size();
        _entries.emplace_front(std::move(key), std::move(lines));
        while (_units > BUDGET) {
            _units -= _entries.back().first.text.size();
            _entries.pop_back();
        }
    }

private:
    std::list<std::pair<BreakKey, Lines>> _entries;
    qsizetype _units = 0;
};
}  // namespace

TextField::TextField() : _selectionColor(defaultSelection) {}
TextField::~TextField() = default;

// Setting the present text again keeps the caret and the undo steps, unless a preedit is open,
// which the call then discards. Otherwise the history goes, as its positions refer to the old
// text, and the caret moves to the end. No CHANGE is sent from here.
void TextField::setText(const std::string& text) {
    if (text == _text && _preeditStart < 0) return;
    _text = text;
    _qtext = QString::fromStdString(_text);
    ++_textSets;
    _cursor = _anchor = static_cast<int>(_qtext.size());
    _preeditText.clear();
    _preeditStart = -1;
    _preeditLength = 0;
    _undo.clear();
    _redo.clear();
    closeRun();
    formatChanged();
}

void TextField::setSelectionColor(std::uint32_t rgb) {
    _selectionColor = rgb;
    contentChanged();
}

void TextField::setDefaultSelectionColor(std::uint32_t rgb) { defaultSelection = rgb; }

void TextField::setFont(const std::string& family) {
    _font = family;
    formatChanged();
}

void TextField::setSize(double size) {
    _size = size;
    formatChanged();
}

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
    // Done first, or a pending auto-size would later overwrite the height set here. The layout
    // stays, since line breaks do not depend on the height.
    settle();
    _boxHeight = std::max(0.0, h);
    contentChanged();
}

void TextField::setEditable(bool e) {
    _editable = e;
    contentChanged();
}

// For whatever may move line breaks or change sizes. The layout is dropped before applyAutoSize(),
// which may measure the text at once and would otherwise read the old lines.
void TextField::formatChanged() {
    _layout.reset();
    applyAutoSize();
    contentChanged();
}

// A centred or right-aligned single line must also shift its x as its width changes. settle() does
// not do that, so such a field cannot leave its size pending.
bool TextField::sizesAtOnce() const { return _autoSize && !_multiline && _align != TextAlign::Left; }

// Keeps the centre or the right edge in place. At scale 1, a box at x = 100 growing from 40 to 60
// wide moves to 90 when centred (its centre stays at 120) and to 80 when right-aligned (its right
// edge stays at 140). Other fields only note that a size is due.
void TextField::applyAutoSize() {
    _sizePending = _autoSize;
    if (!sizesAtOnce()) return;
    const double old = _boxWidth;
    settle();
    const double w = _boxWidth;
    if (_align == TextAlign::Center) setX(x() + (old - w) * scaleX() / 2);
    else setX(x() + (old - w) * scaleX());
}

// Const, so that painting and hit tests can call it. A multi-line field keeps its width, which
// decides its breaks, and takes only its height from the text.
void TextField::settle() const {
    if (!_sizePending) return;
    _sizePending = false;
    // A single line's layout does not depend on the box, so it stays valid.
    _boxHeight = textHeight() + 2 * GUTTER;
    if (!_multiline) _boxWidth = textWidth() + 2 * GUTTER;
}

// Breaks one non-empty paragraph from the line start `from` on and appends the lines to `out`.
// `from`, `syncFrom` and the argument of `resumes` count from the paragraph's start, the stored
// lines from the whole text's. For each new line at or past `syncFrom` it asks `resumes` whether
// the old lines can take over; if so it stops and returns that offset, else it goes on and returns
// the paragraph's length.
int TextField::breakLines(const QString& paragraph, int paragraphIndex, int paragraphStart, int from, double y,
                          std::vector<Line>& out, int syncFrom, const std::function<bool(int)>& resumes) const {
    const QFont& font = _layout->font;
    // Kept at 1 or more even when the box is narrower than its gutters.
    const double wrapWidth = _multiline ? std::max(1.0, _boxWidth - 2 * GUTTER) : 1e7;
    const int length = static_cast<int>(paragraph.size());
    int window = BREAK_WINDOW;
    QTextOption option;
    option.setWrapMode(_multiline ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    // Bold ranges count from the start of the whole text, QTextLayout's formats from the start of
    // the window. For a window covering 100 to 150, the range 90 to 110 becomes start 0, length
    // 10.
    auto formatsFor = [&](int start, int count) {
        QList<QTextLayout::FormatRange> formats;
        const int absolute = paragraphStart + start;
        for (auto [a, b] : _boldRanges) {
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
        // Happens only when a window short of the paragraph's end gave a single line. The same
        // place is tried again with 4096 units, then 8192, until a second line begins or the end
        // is reached.
        if (usable == 0) {
            window *= 2;  // one line longer than the window
            continue;
        }
        for (size_t i = 0; i < usable; ++i) {
            const auto [start, count] = parts[i];
            // Asked before the line is stored, so that an old line about to be kept is not added
            // twice. Before `syncFrom` the text is still the edited stretch, where a matching
            // offset would prove nothing.
            if (start >= syncFrom && resumes && resumes(start)) return start;
            std::shared_ptr<QTextLayout> single;
            const bool whole = toEnd && usable == 1 && start == from && count == static_cast<int>(breaker->text().size());
            if (whole) {
                // The window is this one line: its shaping is kept, the line set as a single line's.
                single = breaker;
                QTextLine l = single->lineAt(0);
                if (_multiline) l.setLineWidth(1e7);  // a single-line field's breaker has that width already
                l.setPosition(QPointF(0, 0));
            }
            const bool last = toEnd && i + 1 == usable;
            out.push_back({paragraphIndex, paragraphStart + start, count, last, y, sizes[i].first, sizes[i].second,
                           std::move(single), whole});
            y += sizes[i].second + _leading;
        }
        if (toEnd) return length;
        // The unfinished last line opens the next window, so no line is cut merely because a
        // window ended there.
        from = parts[usable].first;
        window = BREAK_WINDOW;
    }
    return length;
}

// Needs at least one line. The height ends at the last line's bottom, with no leading after it,
// and is at least one line's height.
void TextField::finishLayout(Layout& layout) const {
    layout.textWidth = 0;
    for (const auto& line : layout.lines) layout.textWidth = std::max(layout.textWidth, line.width);
    const Line& last = layout.lines.back();
    layout.textHeight = std::max(layout.lineHeight, last.y + last.height);
}

// Builds the layout on first use, from the cache if the same text and format were laid out lately,
// else paragraph by paragraph. Each '\n' counts as one unit between paragraphs, so "ab\ncd" has
// paragraphs starting at 0 and 3.
const TextField::Layout& TextField::layout() const {
    if (_layout) return *_layout;
    // Set before any line is made, because breakLines() reads the font from it.
    _layout = std::make_unique<Layout>();
    Layout& layout = *_layout;
    layout.font = Fonts::font(_font, _size, _bold, _letterSpacing);
    const QFontMetricsF metrics(layout.font);
    layout.lineHeight = metrics.ascent() + metrics.descent();
    // One cache serves every field; it has no lock, so layouts must be made on a single thread.
    static BreakCache<std::vector<Line>> cache;
    // A single-line field enters 0 for the width, as its breaks do not depend on the box, and so
    // matches at any width.
    BreakKey key{_qtext, QString::fromStdString(_font), _size, _letterSpacing, _leading,
                 _multiline ? _boxWidth : 0, _bold, _multiline, _boldRanges};
    if (const auto* known = cache.find(key)) {
        // Copied, because this field goes on to shape and shift its own lines.
        layout.lines = *known;
        finishLayout(layout);
        return layout;
    }
    double y = 0;
    int start = 0, p = 0;
    for (const QString& paragraph : _qtext.split('\n')) {
        const size_t before = layout.lines.size();
        if (paragraph.isEmpty()) {  // an empty paragraph still takes a line
            layout.lines.push_back({p, start, 0, true, y, 0, layout.lineHeight, nullptr});
        } else {
            breakLines(paragraph, p, start, 0, y, layout.lines, 0, {});
        }
        // breakLines() takes y by value, so the top of the next paragraph is worked out again from
        // the lines it added.
        for (size_t i = before; i < layout.lines.size(); ++i) y = layout.lines[i].y + layout.lines[i].height + _leading;
        start += static_cast<int>(paragraph.size()) + 1;
        ++p;
    }
    finishLayout(layout);
    if (static_cast<int>(layout.lines.size()) >= BreakCache<std::vector<Line>>::MIN_LINES) {
        std::vector<Line> kept = layout.lines;
        for (auto& line : kept) line.layout.reset();  // the breaks alone: layouts are made as lines are seen
        cache.put(std::move(key), std::move(kept));
    }
    return layout;
}

// Returns the line's shaping, made on first need, or null for an empty paragraph, which callers
// must handle. The line owns it, so it lasts until the line is re-broken or the layout dropped.
const QTextLayout* TextField::lineLayout(const Line& line) const {
    if (line.length == 0) return nullptr;
    if (line.layout) return line.layout.get();
    const QFont& font = layout().font;
    auto made = std::make_shared<QTextLayout>(_qtext.mid(line.start, line.length), font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    // A whole paragraph is laid out as its breaker was, so that it looks the same.
    option.setWrapMode(line.whole && _multiline ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    made->setTextOption(option);
    made->setCacheEnabled(true);
    if (!_boldRanges.empty()) {
        QList<QTextLayout::FormatRange> formats;
        for (auto [a, b] : _boldRanges) {
            const int lo = std::max(a, line.start), hi = std::min(b, line.start + line.length);
            if (lo >= hi) continue;
            QTextLayout::FormatRange r;
            r.start = lo - line.start;
            r.length = hi - lo;
            r.format.setFontWeight(QFont::Bold);
            formats.push_back(r);
        }
        made->setFormats(formats);
    }
    made->beginLayout();
    QTextLine l = made->createLine();
    // A wrapped whole paragraph gets its breaker's width first, so that it shapes alike, and then
    // the wide one, as breakLines() does for a layout it keeps.
    l.setLineWidth(line.whole && _multiline ? std::max(1.0, _boxWidth - 2 * GUTTER) : 1e7);
    made->endLayout();
    if (line.whole && _multiline) l.setLineWidth(1e7);
    l.setPosition(QPointF(0, 0));
    line.layout = std::move(made);
    return line.layout.get();
}

// Repairs the layout after `removed` units at `pos` gave way to `inserted`. `_qtext` is already
// new while the lines still hold old offsets. Lines are re-broken from just before the edit until
// a break falls on an old one; the rest are shifted. A change of newlines would alter the
// paragraph numbers, and an auto-sized single line may have to move its x, so those are laid out
// anew.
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
    // Measured by the old offsets. For a paragraph of 30 units with 2 removed and 5 inserted,
    // delta is 3 and 33 units are read from the new text.
    const int oldLength = lines[end - 1].start + lines[end - 1].length - paragraphStart;
    const QString text = _qtext.mid(paragraphStart, oldLength + delta);

    std::vector<Line> fresh;
    size_t resume = end;
    auto resumes = [&](int start) {
        // An old line after the edit starts here, shifted: the rest is as it was.
        const int old = paragraphStart + start - delta;
        // With 3 units inserted into a paragraph that starts at 0, a new break at 53 is looked up
        // as 50 among the old lines. Only an exact match lets the rest stay.
        auto it = std::lower_bound(lines.begin() + from + 1, lines.begin() + end, old,
                                   [](const Line& line, int s) { return line.start < s; });
        if (it == lines.begin() + end || it->start != old) return false;
        resume = static_cast<size_t>(it - lines.begin());
        return true;
    };
    // breakLines() adds nothing for an empty paragraph, so its one line is made here, as in
    // layout().
    if (text.isEmpty()) {
        fresh.push_back({paragraph, paragraphStart, 0, true, lines[from].y, 0, l.lineHeight, nullptr});
    } else {
        breakLines(text, paragraph, paragraphStart, lines[from].start - paragraphStart, lines[from].y, fresh,
                   pos + inserted - paragraphStart, resumes);
    }
    const Line& lastFresh = fresh.back();
    const double nextY = lastFresh.y + lastFresh.height + _leading;
    const double dy = resume < lines.size() ? nextY - lines[resume].y : 0;
    // The lines painted again: those re-broken, and all below them when they moved.
    const double top = lines[from].y, oldHeight = l.textHeight;
    const bool tailMoved = resume >= lines.size() || dy != 0;
    // Runs on through the later paragraphs, whose offsets and tops shift by the same amounts.
    for (size_t i = resume; i < lines.size(); ++i) {
        lines[i].start += delta;
        lines[i].y += dy;
    }
    lines.erase(lines.begin() + from, lines.begin() + resume);
    lines.insert(lines.begin() + from, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    finishLayout(l);
    // Auto-sized single lines have returned above, so this only notes that a height may be due.
    applyAutoSize();
    const double bottom = tailMoved ? std::max(oldHeight, l.textHeight) : nextY;
    const Rect area{0, GUTTER + top - 1, _boxWidth, bottom - top + 2};
    // During replace() the area is left for that method to join with the caret's old and new
    // boxes.
    if (_confinedEdit) _editedArea = area;
    else contentChanged();
}

double TextField::textWidth() const { return layout().textWidth; }
double TextField::textHeight() const { return _text.empty() ? layout().lineHeight : layout().textHeight; }
int TextField::numLines() const { return static_cast<int>(layout().lines.size()); }

std::vector<std::pair<int, double>> TextField::lineStarts() const {
    std::vector<std::pair<int, double>> out;
    for (const auto& line : layout().lines) out.emplace_back(line.start, line.y);
    return out;
}

int TextField::shapedLines() const {
    const auto& lines = layout().lines;
    // Looks at the pointers rather than calling lineLayout(), which would shape the very lines
    // being counted.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.layout != nullptr; }));
}

Rect TextField::contentBounds() const {
    settle();
    Rect r = Node::contentBounds();
    return r.united({0, 0, _boxWidth, _boxHeight});
}

bool TextField::hitTestContent(Point p) const { return settle(), Rect{0, 0, _boxWidth, _boxHeight}.contains(p); }

double TextField::lineOriginX(double lineWidth) const {
    const double area = _boxWidth - 2 * GUTTER;
    if (_align == TextAlign::Center) return GUTTER + (area - lineWidth) / 2;
    if (_align == TextAlign::Right) return GUTTER + area - lineWidth;
    return GUTTER;
}

// Paints the node's own content first, then for each line the selection, the text and the
// preedit's underline, so that the selection lies behind the glyphs. The caret comes last.
// Selection and caret show only while the field has the focus.
void TextField::paintContent(QPainter& painter) const {
    Node::paintContent(painter);
    settle();
    const Layout& l = layout();
    painter.setPen(QColor(QRgb(_color | 0xFF000000u)));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const int caret = caretIndex();
    double cursorX = GUTTER, cursorY = GUTTER;
    const int selFrom = _focused ? selectionStart() : 0, selTo = _focused ? selectionEnd() : 0;
    const int preFrom = _preeditStart, preTo = _preeditStart + _preeditLength;
    // `index` must lie within the line. A line's layout begins at the line's first unit, so the
    // line's start is taken off.
    auto xAt = [this](const Line& line, int index) {
        const QTextLayout* shaped = lineLayout(line);
        return shaped ? shaped->lineAt(0).cursorToX(index - line.start) : 0.0;
    };
    // Only the lines inside the painter's clip are drawn (and shaped).
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    auto first = l.lines.begin(), last = l.lines.end();
    // Found by bisection, which relies on the lines being ordered from top to bottom. Without a
    // clip the whole range stays.
    if (!clip.isNull()) {
        first = std::partition_point(l.lines.begin(), l.lines.end(), [&](const Line& line) {
            return GUTTER + line.y + line.height < clip.top();
        });
        last = std::partition_point(first, l.lines.end(), [&](const Line& line) { return GUTTER + line.y <= clip.bottom(); });
    }
    // The caret's line, wherever the clip is.
    if (_focused) {
        const Line& line = l.lines[lineOf(caret)];
        cursorX = lineOriginX(line.width) + xAt(line, caret);
        cursorY = GUTTER + line.y;
    }
    for (auto it = first; it != last; ++it) {
        const Line& line = *it;
        const QPointF origin(lineOriginX(line.width), GUTTER + line.y);
        const bool shown = clip.isNull() || (origin.y() + line.height >= clip.top() && origin.y() <= clip.bottom());
        const int lineEnd = line.start + line.length;
        // `<=` lets in a selection that starts right at the line's end. On a paragraph's last line
        // from 0 to 5, a selection from 5 to 8 still shows a bar a quarter of the font size wide
        // after the text.
        if (shown && selFrom < selTo && selFrom <= lineEnd && selTo > line.start) {
            const double a = xAt(line, std::max(selFrom, line.start));
            // A selection that goes on past the line's end shows a little beyond it.
            const double b = selTo > lineEnd ? xAt(line, lineEnd) + (line.paragraphEnd ? _size / 4 : 0)
                                             : xAt(line, selTo);
            painter.fillRect(QRectF(origin.x() + a, origin.y(), b - a, line.height),
                             QColor(QRgb(_selectionColor | 0xFF000000u)));
        }
        const QTextLayout* shaped = shown ? lineLayout(line) : nullptr;
        if (shaped) shaped->lineAt(0).draw(&painter, origin);
        if (shaped && preFrom >= 0 && preFrom < lineEnd && preTo > line.start) {
            const double a = xAt(line, std::max(preFrom, line.start)), b = xAt(line, std::min(preTo, lineEnd));
            const double y = origin.y() + shaped->lineAt(0).ascent() + std::max(1.0, _size / 16);
            painter.fillRect(QRectF(origin.x() + a, y, b - a, std::max(1.0, _size / 18)),
                             QColor(QRgb(_color | 0xFF000000u)));
        }
    }
    if (_focused) {
        painter.fillRect(QRectF(cursorX, cursorY + l.lineHeight * 0.1, std::max(1.0, _size / 18), l.lineHeight * 0.85),
                         QColor(QRgb(_color | 0xFF000000u)));
    }
}

// Drops any selection and puts the caret at the end. The state is complete before listeners hear
// of it, and a repeated call sends no second FOCUS_IN.
void TextField::focusGained() {
    if (_focused) return;
    _focused = true;
    _cursor = _anchor = static_cast<int>(_qtext.size());
    closeRun();
    contentChanged();
    dispatchEvent(Event(FOCUS_IN));
}

// Composed text is committed while the field still has the focus, so its CHANGE comes before
// FOCUS_OUT.
void TextField::focusLost() {
    if (!_focused) return;
    endComposition(true);
    _focused = false;
    closeRun();
    contentChanged();
    dispatchEvent(Event(FOCUS_OUT));
}

// Gives the start of the grapheme before `index`, so that a letter goes together with its
// combining marks: for "e" followed by U+0301, index 2 gives 0, not 1.
int TextField::previousCluster(int index) const {
    if (index <= 0) return 0;
    // A window around the index: the finder reads its whole string.
    const int from = std::max(0, index - 256);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, _qtext.constData() + from, index - from);
    finder.setPosition(index - from);
    const int p = finder.toPreviousBoundary();
    return p < 0 ? from : from + p;
}

// `index` should be a grapheme boundary, as the finder sees nothing before it.
int TextField::nextCluster(int index) const {
    const int size = static_cast<int>(_qtext.size());
    if (index >= size) return size;
    const int to = std::min(size, index + 256);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, _qtext.constData() + index, to - index);
    const int p = finder.toNextBoundary();
    return p < 0 ? to : index + p;
}

// Clamps an index and moves it to the nearer grapheme boundary, the earlier one on a tie. For a
// surrogate pair at 4 and 5, index 5 is one unit from both 4 and 6 and becomes 4.
int TextField::nearestCluster(int index) const {
    const int size = static_cast<int>(_qtext.size());
    index = std::clamp(index, 0, size);
    const int from = std::max(0, index - BOUNDARY_WINDOW), to = std::min(size, index + BOUNDARY_WINDOW);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, _qtext.constData() + from, to - from);
    finder.setPosition(index - from);
    if (finder.isAtBoundary()) return index;
    const int before = finder.toPreviousBoundary();
    // The search backwards moved the finder, so it is put back before looking forwards.
    finder.setPosition(index - from);
    const int after = finder.toNextBoundary();
    if (before < 0) return after < 0 ? index : from + after;
    if (after < 0) return from + before;
    return index - (from + before) <= from + after - index ? from + before : from + after;
}

// Goes past the word at `index` and the blanks after it: in "one  two", with two blanks, 0 gives
// 5. The blanks skipped do not include a newline.
int TextField::nextWord(int index) const {
    const int size = static_cast<int>(_qtext.size());
    if (index >= size) return size;
    if (_qtext[index] == '\n') return index + 1;  // a line's end is a stop of its own
    const int to = std::min(size, index + BOUNDARY_WINDOW);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, _qtext.constData() + index, to - index);
    int p = index;
    if (!_qtext[index].isSpace()) {
        const int next = finder.toNextBoundary();
        p = next < 0 ? to : index + next;
    }
    // On over the blanks after the word, to the next word's start.
    while (p < size && _qtext[p].isSpace() && _qtext[p] != '\n') ++p;
    return nearestCluster(p);
}

// Goes back over blanks and then to the start of the word before them: in "one two", 7 gives 4 and
// 4 gives 0.
int TextField::previousWord(int index) const {
    if (index <= 0) return 0;
    int p = index;
    while (p > 0 && _qtext[p - 1].isSpace() && _qtext[p - 1] != '\n') --p;
    if (p == 0) return 0;
    // Right after a newline this steps back over it; if blanks were skipped first, it stops at the
    // line's start.
    if (_qtext[p - 1] == '\n') return p == index ? p - 1 : p;
    const int from = std::max(0, p - BOUNDARY_WINDOW);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, _qtext.constData() + from, p - from);
    finder.setPosition(p - from);
    const int previous = finder.toPreviousBoundary();
    return nearestCluster(previous < 0 ? from : from + previous);
}

std::string TextField::selectedText() const {
    return QStringView(_qtext).mid(selectionStart(), selectionEnd() - selectionStart()).toString().toStdString();
}

// Marks the selection as new for takeSelectionChange(), forgets the column kept for Up and Down,
// and closes the undo run so that the next typing starts its own step.
void TextField::selectionChanged() {
    _selectionFresh = hasSelection();
    _goalX = -1;
    closeRun();
    contentChanged();
}

// Hands out each new selection once. The flag is cleared even if the selection has gone since, as
// there is then nothing to hand out.
bool TextField::takeSelectionChange(std::string& selected) {
    if (!_selectionFresh) return false;
    _selectionFresh = false;
    if (!hasSelection()) return false;
    selected = selectedText();
    return true;
}

void TextField::setSelection(int anchor, int cursor) {
    // Committing moves the caret, so it must come before the new ends are set.
    endComposition(true);
    _anchor = nearestCluster(anchor);
    _cursor = nearestCluster(cursor);
    selectionChanged();
}

void TextField::selectAll() {
    // Ended here as well, so that the size is read after the composed text has been committed.
    endComposition(true);
    setSelection(0, static_cast<int>(_qtext.size()));
}

// With `extend` the anchor stays and the selection spans from it to the caret; otherwise the
// anchor follows. `to` is clamped but not moved to a grapheme boundary, so callers must pass one.
void TextField::moveCursor(int to, bool extend) {
    const bool had = hasSelection();
    _cursor = std::clamp(to, 0, static_cast<int>(_qtext.size()));
    if (!extend) _anchor = _cursor;
    if (extend || had) selectionChanged();
    else {
        _goalX = -1;
        closeRun();
        contentChanged();
    }
}

// With lines starting at 0, 10 and 20, index 9 is on the first line and 10 on the second. An index
// past the end gives the last line.
size_t TextField::lineOf(int index) const {
    const auto& lines = layout().lines;
    const auto after = std::upper_bound(lines.begin(), lines.end(), index,
                                        [](int p, const Line& line) { return p < line.start; });
    return after == lines.begin() ? 0 : static_cast<size_t>(after - lines.begin()) - 1;
}

// A point above the text takes the first line, one below it the last, and the leading between two
// lines counts with the upper one. Shapes the line it hits if that was not done yet.
int TextField::cursorAt(Point local) const {
    settle();
    const auto& lines = layout().lines;
    const double y = local.y - GUTTER;
    auto below = std::upper_bound(lines.begin(), lines.end(), y, [](double v, const Line& line) { return v < line.y; });
    const Line& line = below == lines.begin() ? lines.front() : *(below - 1);
    const QTextLayout* shaped = lineLayout(line);
    if (!shaped) return line.start;
    int index = line.start + shaped->lineAt(0).xToCursor(local.x - lineOriginX(line.width));
    // The end of a wrapped line is the next line's start: stay before it.
    if (!line.paragraphEnd && index >= line.start + line.length) index = previousCluster(line.start + line.length);
    return nearestCluster(index);
}

void TextField::pressAt(Point local, bool extend) {
    endComposition(true);
    moveCursor(cursorAt(local), extend);
}

// Moves only the caret; the anchor stays where pressAt() put it. A move within the same index
// changes nothing.
void TextField::dragTo(Point local) {
    const int to = cursorAt(local);
    if (to == _cursor) return;
    _cursor = to;
    selectionChanged();
}

// Takes the piece between the word boundaries around the point: in "one two", a press inside "two"
// sets the anchor to 4 and the caret to 7.
void TextField::selectWordAt(Point local) {
    endComposition(true);
    const int index = cursorAt(local);
    const int size = static_cast<int>(_qtext.size());
    const int from = std::max(0, index - BOUNDARY_WINDOW), to = std::min(size, index + BOUNDARY_WINDOW);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, _qtext.constData() + from, to - from);
    finder.setPosition(index - from);
    int start = index, end = index;
    if (!finder.isAtBoundary()) {
        start = from + std::max(0, static_cast<int>(finder.toPreviousBoundary()));
        finder.setPosition(index - from);
        end = from + finder.toNextBoundary();
    } else if (index < size) {  // at a boundary: the piece after it, or before it at the end
        end = from + finder.toNextBoundary();
    } else if (index > 0) {
        start = from + std::max(0, static_cast<int>(finder.toPreviousBoundary()));
    }
    _anchor = start;
    _cursor = end;
    selectionChanged();
}

// In the field's own units. While a preedit is open this is the caret within it, by way of
// caretIndex(), not `_cursor`.
Rect TextField::caretRect() const {
    settle();
    const Layout& l = layout();
    const int caret = caretIndex();
    const Line& line = l.lines[lineOf(caret)];
    const QTextLayout* shaped = lineLayout(line);
    const double x = lineOriginX(line.width) + (shaped ? shaped->lineAt(0).cursorToX(caret - line.start) : 0);
    return {x, GUTTER + line.y, std::max(1.0, _size / 18), l.lineHeight};
}

// `_goalX` keeps the x of the first of several Up or Down steps, so crossing a short line does not
// pull the caret to the left for good. A negative value means that none is kept. Up on the first
// line goes to the text's start, Down on the last line to its end.
void TextField::moveByLine(int direction, bool extend) {
    const auto& lines = layout().lines;
    const size_t at = lineOf(_cursor);
    const Line& current = lines[at];
    const double x = _goalX >= 0 ? _goalX
                                 : lineOriginX(current.width) +
                                       (lineLayout(current) ? lineLayout(current)->lineAt(0).cursorToX(_cursor - current.start) : 0);
    int to;
    if (direction < 0 && at == 0) to = 0;
    else if (direction > 0 && at + 1 >= lines.size()) to = static_cast<int>(_qtext.size());
    else {
        const Line& line = lines[direction < 0 ? at - 1 : at + 1];
        to = cursorAt({x, GUTTER + line.y + line.height / 2});
    }
    moveCursor(to, extend);
    // Set again here, because moveCursor() has just cleared it.
    _goalX = x;
}

// For a preedit of 3 units starting at 5, a `_preeditCursor` of 1 gives 6 and a negative one gives
// 8, the preedit's end.
int TextField::caretIndex() const {
    if (_preeditStart < 0) return _cursor;
    return _preeditStart + (_preeditCursor < 0 ? _preeditLength : std::min(_preeditCursor, _preeditLength));
}

// Changes `_qtext` and its layout only; caret, undo steps, `_text` and events are left to the
// caller. A preedit can thus go in and out without becoming an undo step. The newline test must
// come before the replacement, while the removed text is still there.
void TextField::applyEdit(int pos, int removed, const QString& inserted) {
    const bool newlines = inserted.contains('\n') || QStringView(_qtext).mid(pos, removed).contains('\n');
    _qtext.replace(pos, removed, inserted);
    textEdited(pos, removed, static_cast<int>(inserted.size()), newlines);
}

// Records an undo step, applies the edit, puts the caret after the inserted text and sends CHANGE.
// An empty edit returns early, so it does not cost the redo list.
void TextField::replace(int pos, int removed, const QString& inserted, EditKind kind) {
    if (removed == 0 && inserted.isEmpty()) return;
    const QString gone = _qtext.mid(pos, removed);
    // An edit may join the last step while the run is open and the kind is the same. A typing step
    // at 3 that inserted "ab" takes in a character typed at 5, where it ended.
    Step* last = _runOpen && !_undo.empty() && _undo.back().kind == kind ? &_undo.back() : nullptr;
    if (last && kind == EditKind::Typing && removed == 0 && pos == last->pos + static_cast<int>(last->inserted.size())) {
        last->inserted += inserted;
    } else if (last && kind == EditKind::Backspace && inserted.isEmpty() && pos + removed == last->pos) {
        // Backspace works towards the start, so the older unit goes in front: after removing 9 to
        // 10, removing 8 to 9 leaves one step at 8 with both units.
        last->removed.prepend(gone);
        last->pos = pos;
    } else {
        if (_undo.size() >= UNDO_DEPTH) _undo.erase(_undo.begin());
        // Saves the caret and anchor from before the edit. Joined edits leave them alone, so
        // undo() returns to the state before the whole run.
        _undo.push_back({pos, gone, inserted, _cursor, _anchor, kind});
    }
    _redo.clear();
    _runOpen = kind != EditKind::Other;
    // Typing without a selection or a preedit changes the lines it re-breaks and
    // the caret's place: only those are painted again.
    _confinedEdit = _layout && !hasSelection() && _preeditStart < 0;
    // Measured now, because the edit changes the lines that it is read from.
    const Rect caretBefore = _confinedEdit ? caretRect() : Rect{};
    applyEdit(pos, removed, inserted);
    _confinedEdit = false;
    _cursor = _anchor = pos + static_cast<int>(inserted.size());
    // Set only when textEdited() repaired the layout in place. After a full new layout the whole
    // content has already been reported as changed.
    if (const auto area = std::exchange(_editedArea, std::nullopt)) {
        const Rect after = caretRect();
        const double pad = 2;
        contentChangedWithin(area->united({caretBefore.x - pad, caretBefore.y - pad, caretBefore.w + 2 * pad,
                                           caretBefore.h + 2 * pad})
                                 .united({after.x - pad, after.y - pad, after.w + 2 * pad, after.h + 2 * pad}));
    }
    _goalX = -1;
    // Brought up to date before the event, so that listeners read the new text.
    _text = _qtext.toStdString();
    dispatchEvent(Event(CHANGE));
}

void TextField::replaceSelection(const QString& inserted, EditKind kind) {
    if (hasSelection()) closeRun();
    const int from = selectionStart();
    replace(from, selectionEnd() - from, inserted, kind);
}

// Swaps a step's inserted text for its removed text: a step at 3 that replaced "x" by "ab" puts
// "x" back over 2 units. A composition is committed first, and if it held text, that commit is the
// step undone.
void TextField::undo() {
    endComposition(true);
    if (_undo.empty()) return;
    Step step = std::move(_undo.back());
    _undo.pop_back();
    applyEdit(step.pos, static_cast<int>(step.inserted.size()), step.removed);
    _cursor = step.cursorBefore;
    _anchor = step.anchorBefore;
    _text = _qtext.toStdString();
    _redo.push_back(std::move(step));
    selectionChanged();
    dispatchEvent(Event(CHANGE));
}

// Committing an open composition clears the redo list by way of replace(), so if it held text
// there is nothing left to redo.
void TextField::redo() {
    endComposition(true);
    if (_redo.empty()) return;
    Step step = std::move(_redo.back());
    _redo.pop_back();
    applyEdit(step.pos, static_cast<int>(step.removed.size()), step.inserted);
    _cursor = _anchor = step.pos + static_cast<int>(step.inserted.size());
    _text = _qtext.toStdString();
    _undo.push_back(std::move(step));
    selectionChanged();
    dispatchEvent(Event(CHANGE));
}

// The order matters: "\r\n" is changed first, or it would become two newlines, and tabs become
// blanks before control characters are dropped. "a\r\nb\tc" goes in as "a\nb c", or as "a b c" in
// a field that takes no newlines. The paste is one undo step.
void TextField::paste(const std::string& text) {
    QString in = QString::fromStdString(text);
    in.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    in.replace('\r', '\n');
    in.replace('\t', ' ');
    if (!_acceptsNewlines) in.replace('\n', ' ');
    in.remove(QRegularExpression("[\\x00-\\x09\\x0B-\\x1F\\x7F]"));
    closeRun();
    replaceSelection(in, EditKind::Other);
}

// Takes the preedit out again and, with `commit`, inserts the same text through
// replaceSelection(), so that it reaches `_text` and the undo steps. compose() left `_cursor` at
// the preedit's start, so it lands in the same place. The preedit's state must be cleared before
// that, as replace() looks at it.
void TextField::endComposition(bool commit) {
    if (_preeditStart < 0) return;
    const QString composed = _qtext.mid(_preeditStart, _preeditLength);
    applyEdit(_preeditStart, _preeditLength, {});
    _preeditStart = -1;
    _preeditLength = 0;
    _preeditText.clear();
    if (commit) replaceSelection(composed, EditKind::Typing);
    else contentChanged();
}

// Removes the old preedit, inserts the committed text, then lays the new preedit at the caret. The
// preedit goes into `_qtext` alone, through applyEdit(), without an undo step or a CHANGE of its
// own.
void TextField::compose(const Composition& c) {
    endComposition(false);
    const QString commit = QString::fromStdString(c.commit);
    if (c.replaceLength > 0) {
        const int size = static_cast<int>(_qtext.size());
        // The range counts from the caret: at 10, a start of -3 and a length of 3 mean 7 to 10.
        // The second clamp keeps `to` from falling before `from`.
        const int from = nearestCluster(std::clamp(_cursor + c.replaceStart, 0, size));
        const int to = nearestCluster(std::clamp(_cursor + c.replaceStart + c.replaceLength, from, size));
        closeRun();
        replace(from, to - from, commit, EditKind::Other);
    } else if (!commit.isEmpty() || (hasSelection() && !c.preedit.empty())) {
        replaceSelection(commit, EditKind::Typing);  // a preedit over a selection takes its place
    }
    if (!c.preedit.empty()) {
        const QString preedit = QString::fromStdString(c.preedit);
        _preeditText = c.preedit;
        _preeditStart = _cursor;
        _preeditLength = static_cast<int>(preedit.size());
        _preeditCursor = c.preeditCursor;
        applyEdit(_preeditStart, 0, preedit);
    }
    contentChanged();
}

// Returns false only for Enter or Return in a field that takes no newlines, leaving that key to
// the caller. Shortcuts are tried first; the remaining keys either move the caret or fill `pos`,
// `removed`, `in` and `kind` for the edit at the end. Without a clipboard, copying and pasting do
// nothing.
bool TextField::handleKey(int key, const std::string& typed, int modifiers, Clipboard* clipboard) {
    endComposition(true);
    const int size = static_cast<int>(_qtext.size());
    _cursor = std::clamp(_cursor, 0, size);
    _anchor = std::clamp(_anchor, 0, size);
    const bool shift = modifiers & Qt::ShiftModifier;
    // Ctrl together with Alt is not a command, because Windows reports AltGr that way and the
    // characters typed with it must go in.
    const bool command = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    const bool selected = hasSelection();
    auto copy = [&] {
        if (clipboard && selected) clipboard->setText(selectedText());
    };
    if (command) {
        switch (key) {
        case Qt::Key_A: selectAll(); return true;
        case Qt::Key_C:
        case Qt::Key_Insert: copy(); return true;
        case Qt::Key_X:
            copy();
            if (selected) replaceSelection({}, EditKind::Other);
            return true;
        case Qt::Key_V:
            if (clipboard) paste(clipboard->text());
            return true;
        case Qt::Key_Z: shift ? redo() : undo(); return true;
        case Qt::Key_Y: redo(); return true;
        case Qt::Key_Home: moveCursor(0, shift); return true;
        case Qt::Key_End: moveCursor(size, shift); return true;
        case Qt::Key_Left: moveCursor(previousWord(_cursor), shift); return true;
        case Qt::Key_Right: moveCursor(nextWord(_cursor), shift); return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            closeRun();
            if (selected) replaceSelection({}, EditKind::Other);
            else if (key == Qt::Key_Backspace) replace(previousWord(_cursor), _cursor - previousWord(_cursor), {}, EditKind::Other);
            else replace(_cursor, nextWord(_cursor) - _cursor, {}, EditKind::Other);
            return true;
        // Other keys with Ctrl go on below, where Up, Down and Enter still act but the key's text
        // is not inserted.
        default: break;
        }
    }
    if (shift && key == Qt::Key_Insert) {
        if (clipboard) paste(clipboard->text(Clipboard::Mode::Selection));
        return true;
    }
    if (shift && key == keys::DELETE_KEY && selected) {  // the older cut
        copy();
        replaceSelection({}, EditKind::Other);
        return true;
    }
    int pos = _cursor, removed = 0;
    QString in;
    EditKind kind = EditKind::Typing;
    if (key == keys::BACKSPACE || key == keys::DELETE_KEY) {
        if (selected) {
            pos = selectionStart();
            removed = selectionEnd() - pos;
            // Keeps the removal of a selection apart from a run of single backspaces in the undo
            // steps.
            kind = EditKind::Other;
        } else if (key == keys::BACKSPACE) {
            pos = previousCluster(_cursor);
            removed = _cursor - pos;
            kind = EditKind::Backspace;
        } else {
            removed = nextCluster(_cursor) - _cursor;
            kind = EditKind::Other;
        }
    } else if (key == keys::LEFT) {
        // Without Shift, a selection collapses to its near side instead of the caret moving on by
        // one.
        moveCursor(selected && !shift ? selectionStart() : previousCluster(_cursor), shift);
    } else if (key == keys::RIGHT) {
        moveCursor(selected && !shift ? selectionEnd() : nextCluster(_cursor), shift);
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        moveByLine(key == Qt::Key_Up ? -1 : 1, shift);
    } else if (key == keys::HOME || key == keys::END) {
        const Line& line = layout().lines[lineOf(_cursor)];
        const int end = line.start + line.length;
        // A wrapped line ends before its trailing blank, where the next line starts.
        moveCursor(key == keys::HOME ? line.start : line.paragraphEnd ? end : previousCluster(end), shift);
    } else if (key == keys::ENTER || key == keys::RETURN) {
        if (!_acceptsNewlines) return false;
        in = QStringLiteral("\n");
    } else if (!typed.empty() && !command) {
        in = QString::fromStdString(typed);
        in.remove(QRegularExpression("[\\x00-\\x1F\\x7F]"));
    }
    // Caret moves end here, as do Backspace at the text's start and Delete at its end. The key
    // still counts as handled.
    if (removed == 0 && in.isEmpty()) {
        contentChanged();
        return true;
    }
    if (kind == EditKind::Other) closeRun();
    // Typed text goes over any selection, while a removal has already worked out its own range.
    if (removed == 0) replaceSelection(in, kind);
    else replace(pos, removed, in, kind);
    return true;
}

}  // namespace platform
