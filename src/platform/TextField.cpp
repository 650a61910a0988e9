#include "platform/TextField.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Keys.h"

namespace platform {

struct TextField::Layout {
    struct Line {
        int paragraph;
        int index;       // line number inside the paragraph's layout
        int start;       // UTF-16 offset of the paragraph in the whole text
        double y;
        double width;
    };
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    std::vector<Line> lines;
    double textWidth = 0;
    double textHeight = 0;
    double lineHeight = 0;
};

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::setText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    _cursor = static_cast<int>(QString::fromStdString(_text).size());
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
    _autoSize = a;
    formatChanged();
}

void TextField::setWidth(double w) {
    _boxWidth = std::max(0.0, w);
    formatChanged();
}

void TextField::setHeight(double h) {
    _boxHeight = std::max(0.0, h);
    contentChanged();
}

void TextField::setEditable(bool e) {
    _editable = e;
    contentChanged();
}

void TextField::formatChanged() {
    _layout.reset();
    applyAutoSize();
    contentChanged();
}

void TextField::applyAutoSize() {
    if (!_autoSize) return;
    const double h = textHeight() + 2 * GUTTER;
    if (_multiline) {
        _boxHeight = h;
        return;
    }
    const double w = textWidth() + 2 * GUTTER;
    const double old = _boxWidth;
    _boxWidth = w;
    _boxHeight = h;
    if (_align == TextAlign::Center) setX(x() + (old - w) * scaleX() / 2);
    else if (_align == TextAlign::Right) setX(x() + (old - w) * scaleX());
    _layout.reset();
}

const TextField::Layout& TextField::layout() const {
    if (_layout) return *_layout;
    auto layout = std::make_unique<Layout>();
    const QFont font = Fonts::font(_font, _size, _bold, _letterSpacing);
    const QFontMetricsF metrics(font);
    layout->lineHeight = metrics.ascent() + metrics.descent();
    const QString all = QString::fromStdString(_text);
    const QStringList paragraphs = all.split('\n');
    const bool wrap = _multiline;
    const double wrapWidth = wrap ? std::max(1.0, _boxWidth - 2 * GUTTER) : 1e7;
    double y = 0;
    int start = 0;
    for (int p = 0; p < paragraphs.size(); ++p) {
        auto tl = std::make_unique<QTextLayout>(paragraphs[p], font);
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        tl->setTextOption(option);
        tl->setCacheEnabled(true);
        if (!_boldRanges.empty()) {
            QList<QTextLayout::FormatRange> formats;
            const int end = start + static_cast<int>(paragraphs[p].size());
            for (auto [from, to] : _boldRanges) {
                const int a = std::max(from, start), b = std::min(to, end);
                if (a >= b) continue;
                QTextLayout::FormatRange r;
                r.start = a - start;
                r.length = b - a;
                r.format.setFontWeight(QFont::Bold);
                formats.push_back(r);
            }
            tl->setFormats(formats);
        }
        tl->beginLayout();
        int index = 0;
        for (;;) {
            QTextLine line = tl->createLine();
            if (!line.isValid()) break;
            line.setLineWidth(wrapWidth);
            line.setPosition(QPointF(0, y));
            const double w = line.naturalTextWidth();
            layout->lines.push_back({p, index++, start, y, w});
            layout->textWidth = std::max(layout->textWidth, w);
            y += line.height() + _leading;
        }
        tl->endLayout();
        if (index == 0) {  // an empty paragraph still takes a line
            layout->lines.push_back({p, -1, start, y, 0});
            y += layout->lineHeight + _leading;
        }
        start += paragraphs[p].size() + 1;
        layout->paragraphs.push_back(std::move(tl));
    }
    layout->textHeight = std::max(layout->lineHeight, y - _leading);
    _layout = std::move(layout);
    return *_layout;
}

double TextField::textWidth() const { return layout().textWidth; }
double TextField::textHeight() const { return _text.empty() ? layout().lineHeight : layout().textHeight; }
int TextField::numLines() const { return static_cast<int>(layout().lines.size()); }

Rect TextField::contentBounds() const {
    Rect r = Node::contentBounds();
    return r.united({0, 0, _boxWidth, _boxHeight});
}

bool TextField::hitTestContent(Point p) const { return Rect{0, 0, _boxWidth, _boxHeight}.contains(p); }

void TextField::paintContent(QPainter& painter) const {
    Node::paintContent(painter);
    const Layout& l = layout();
    const double area = _boxWidth - 2 * GUTTER;
    painter.setPen(QColor(QRgb(_color | 0xFF000000u)));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    double cursorX = GUTTER, cursorY = GUTTER;
    bool cursorPlaced = false;
    for (const auto& line : l.lines) {
        double dx = 0;
        if (_align == TextAlign::Center) dx = (area - line.width) / 2;
        else if (_align == TextAlign::Right) dx = area - line.width;
        const QPointF origin(GUTTER + dx, GUTTER);
        if (line.index >= 0) l.paragraphs[line.paragraph]->lineAt(line.index).draw(&painter, origin);
        if (_focused && !cursorPlaced) {
            const int paraLength = l.paragraphs[line.paragraph]->text().size();
            if (_cursor >= line.start && _cursor <= line.start + paraLength) {
                const int pos = _cursor - line.start;
                bool inLine = line.index < 0;
                if (!inLine) {
                    QTextLine tl = l.paragraphs[line.paragraph]->lineAt(line.index);
                    const bool last = line.index == l.paragraphs[line.paragraph]->lineCount() - 1;
                    inLine = pos >= tl.textStart() && (pos < tl.textStart() + tl.textLength() || last);
                    if (inLine) cursorX = origin.x() + tl.cursorToX(pos);
                } else {
                    cursorX = origin.x();
                }
                if (inLine) {
                    cursorY = GUTTER + line.y;
                    cursorPlaced = true;
                }
            }
        }
    }
    if (_focused) {
        painter.fillRect(QRectF(cursorX, cursorY + l.lineHeight * 0.1, std::max(1.0, _size / 18), l.lineHeight * 0.85),
                         QColor(QRgb(_color | 0xFF000000u)));
    }
}

void TextField::focusGained() {
    if (_focused) return;
    _focused = true;
    _cursor = static_cast<int>(QString::fromStdString(_text).size());
    contentChanged();
    dispatchEvent(Event(FOCUS_IN));
}

void TextField::focusLost() {
    if (!_focused) return;
    _focused = false;
    contentChanged();
    dispatchEvent(Event(FOCUS_OUT));
}

bool TextField::handleKey(int key, const std::string& typed) {
    QString text = QString::fromStdString(_text);
    _cursor = std::clamp(_cursor, 0, static_cast<int>(text.size()));
    bool changed = false;
    if (key == keys::BACKSPACE) {
        if (_cursor > 0) {
            int from = _cursor - 1;
            if (from > 0 && text[from].isLowSurrogate() && text[from - 1].isHighSurrogate()) --from;
            text.remove(from, _cursor - from);
            _cursor = from;
            changed = true;
        }
    } else if (key == keys::DELETE_KEY) {
        if (_cursor < text.size()) {
            int n = (text[_cursor].isHighSurrogate() && _cursor + 1 < text.size()) ? 2 : 1;
            text.remove(_cursor, n);
            changed = true;
        }
    } else if (key == keys::LEFT) {
        if (_cursor > 0) --_cursor;
    } else if (key == keys::RIGHT) {
        if (_cursor < text.size()) ++_cursor;
    } else if (key == keys::HOME) {
        _cursor = 0;
    } else if (key == keys::END) {
        _cursor = static_cast<int>(text.size());
    } else if (key == keys::ENTER || key == keys::RETURN) {
        if (!_acceptsNewlines) return false;
        text.insert(_cursor++, '\n');
        changed = true;
    } else if (!typed.empty()) {
        QString in = QString::fromStdString(typed);
        in.remove(QRegularExpression("[\\x00-\\x1F\\x7F]"));
        if (!in.isEmpty()) {
            text.insert(_cursor, in);
            _cursor += static_cast<int>(in.size());
            changed = true;
        }
    }
    if (changed) {
        const int cursor = _cursor;
        _text = text.toStdString();
        formatChanged();
        _cursor = cursor;
        dispatchEvent(Event(CHANGE));
    } else {
        contentChanged();
    }
    return true;
}

}  // namespace platform
