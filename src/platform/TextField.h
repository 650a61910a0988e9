#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Node.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

// A text box laid out with Qt's text layout. Sizes are design units. A text
// field keeps a gutter of 2 units on every side, so an auto-sized field is its
// text's width and height plus 4.
class TextField : public Node {
public:
    static constexpr double GUTTER = 2;

    TextField();
    ~TextField() override;

    const std::string& text() const { return _text; }
    void setText(const std::string& text);

    // Format of the whole text.
    const std::string& font() const { return _font; }
    void setFont(const std::string& family);
    double size() const { return _size; }
    void setSize(double size);
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb);
    bool bold() const { return _bold; }
    void setBold(bool bold);
    double leading() const { return _leading; }
    void setLeading(double leading);
    double letterSpacing() const { return _letterSpacing; }
    void setLetterSpacing(double spacing);
    TextAlign align() const { return _align; }
    void setAlign(TextAlign align);
    // Bold stretches of the text, as [start, end) offsets in UTF-16 code units.
    void setBoldRanges(std::vector<std::pair<int, int>> ranges);

    // Multi-line fields wrap at their width; single-line fields never wrap.
    bool multiline() const { return _multiline; }
    void setMultiline(bool m);
    // Auto-size: the box follows the text (single-line: width and height;
    // multi-line: height only). A centred single-line field keeps its centre.
    bool autoSize() const { return _autoSize; }
    void setAutoSize(bool a);

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // Where each laid-out line starts, as UTF-16 offsets, and its top.
    std::vector<std::pair<int, double>> lineStarts() const;

    // The box, in own units (scaled by the node's scale for width()/height()).
    double boxWidth() const { return settle(), _boxWidth; }
    double boxHeight() const { return settle(), _boxHeight; }
    double width() const override { return boxWidth() * scaleX(); }
    double height() const override { return boxHeight() * scaleY(); }
    void setWidth(double w) override;
    void setHeight(double h) override;

    // Editing.
    bool editable() const { return _editable; }
    void setEditable(bool e);
    bool acceptsNewlines() const { return _acceptsNewlines; }
    void setAcceptsNewlines(bool a) { _acceptsNewlines = a; }
    bool hasFocus() const { return _focused; }
    // Called by the stage.
    void focusGained();
    void focusLost();
    // Returns false when the key ends editing (Enter on a field without new lines).
    bool handleKey(int key, const std::string& typed);

    Rect contentBounds() const override;
    bool hitTestContent(Point p) const override;
    void paintContent(QPainter& painter) const override;
    const char* className() const override { return "Text"; }
    const std::string* textContent() const override { return &_text; }

    static constexpr const char* FOCUS_IN = "focus_in";
    static constexpr const char* FOCUS_OUT = "focus_out";
    static constexpr const char* CHANGE = "change";

    // The cursor, as a UTF-16 index into the text.
    int cursor() const { return _cursor; }

private:
    struct Layout;
    struct Line;
    const Layout& layout() const;
    // A change of format or text marks the layout stale; it is redone once,
    // when a size or the drawing is needed. An auto-sized single-line field
    // that is not left-aligned moves with its width and sizes itself at once.
    void formatChanged();
    bool sizesAtOnce() const;
    void applyAutoSize();
    // Brings an auto-size box up to date with the text.
    void settle() const;
    // After `removed` UTF-16 units at `pos` were replaced by `inserted`:
    // re-breaks only the lines around the edit, or everything when it cannot.
    void textEdited(int pos, int removed, int inserted, bool newlines);
    // Breaks paragraph text from `from` into `out` until its end or, when
    // `resumes` says an old line starts there (at or after `syncFrom`), stops and returns that index.
    int breakLines(const QString& paragraph, int paragraphIndex, int paragraphStart, int from, double y,
                   std::vector<Line>& out, int syncFrom, const std::function<bool(int)>& resumes) const;
    void finishLayout(Layout& layout) const;
    // The grapheme cluster boundary before or after the UTF-16 index.
    int previousCluster(int index) const;
    int nextCluster(int index) const;

    std::string _text;
    QString _qtext;  // the same text, as edited
    std::string _font = Fonts::defaultFamily();
    double _size = 12;
    std::uint32_t _color = 0x000000;
    bool _bold = false;
    double _leading = 0;
    double _letterSpacing = 0;
    TextAlign _align = TextAlign::Left;
    std::vector<std::pair<int, int>> _boldRanges;
    bool _multiline = false;
    bool _autoSize = false;
    mutable double _boxWidth = 100, _boxHeight = 100;
    mutable bool _sizePending = false;  // the auto-size box follows text not yet laid out
    bool _editable = false;
    bool _acceptsNewlines = false;
    bool _focused = false;
    int _cursor = 0;  // UTF-16 index into the text
    mutable std::unique_ptr<Layout> _layout;
};

}  // namespace platform
