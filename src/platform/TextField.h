#pragma once
#include <QString>

class QTextLayout;
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Node.h"
#include "platform/services/Clipboard.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

// What an input method hands a field (dead keys, compose, an on-screen
// keyboard): text to commit, replacing `replaceLength` UTF-16 units from
// `replaceStart` relative to the cursor, and the preedit being composed, with
// its own cursor (a UTF-16 index into it).
struct Composition {
    std::string commit;
    int replaceStart = 0, replaceLength = 0;
    std::string preedit;
    int preeditCursor = -1;  // at the preedit's end when negative
};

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
    // How many lines are shaped (each line is shaped when it is first drawn or measured inside).
    int shapedLines() const;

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
    // `modifiers` are Qt's keyboard modifier bits; Ctrl+A/C/X/V, Shift+Insert
    // and Ctrl+Insert reach the clipboard when one is given.
    bool handleKey(int key, const std::string& typed, int modifiers = 0, Clipboard* clipboard = nullptr);

    // The selection: from the anchor to the cursor, either way round (UTF-16).
    int anchor() const { return _anchor; }
    int selectionStart() const { return std::min(_anchor, _cursor); }
    int selectionEnd() const { return std::max(_anchor, _cursor); }
    bool hasSelection() const { return _anchor != _cursor; }
    std::string selectedText() const;
    // Both clamped to the text and moved onto grapheme cluster boundaries.
    void setSelection(int anchor, int cursor);
    void selectAll();
    // The selection once, after it changed into a non-empty one (the primary selection's text).
    bool takeSelectionChange(std::string& selected);

    // The highlight behind selected text: a neutral grey unless set, per field
    // or for every field made from then on.
    std::uint32_t selectionColor() const { return _selectionColor; }
    void setSelectionColor(std::uint32_t rgb);
    static void setDefaultSelectionColor(std::uint32_t rgb);

    // Pointer editing, in the field's own units (the stage calls these).
    // The grapheme cluster boundary nearest to a point.
    int cursorAt(Point local) const;
    // A press: the caret there, or the selection extended to there.
    void pressAt(Point local, bool extend = false);
    void dragTo(Point local);
    // The word (or the run of spaces or the sign) at the point, selected.
    void selectWordAt(Point local);

    // Undo and redo of edits; typing and Backspace runs are one step each.
    bool canUndo() const { return !_undo.empty(); }
    bool canRedo() const { return !_redo.empty(); }
    void undo();
    void redo();

    // Input methods: the preedit is shown underlined at the cursor but is no
    // part of text() until committed.
    void compose(const Composition& composition);
    const std::string& preedit() const { return _preeditText; }
    // The caret's box in own units (where an input method places its window).
    Rect caretRect() const;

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
    // How often setText() replaced the text: an input method composing in
    // the field must start over then.
    std::uint64_t textSets() const { return _textSets; }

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
    // The line's own layout, made when first needed; null for an empty paragraph.
    const QTextLayout* lineLayout(const Line& line) const;
    // The grapheme cluster boundary before or after the UTF-16 index, or nearest to it.
    int previousCluster(int index) const;
    int nextCluster(int index) const;
    int nearestCluster(int index) const;
    // Ctrl+arrow stops: the start of the next word (after the blanks that
    // follow a word), or of the word before; a line's end is a stop of its own.
    int nextWord(int index) const;
    int previousWord(int index) const;

    enum class EditKind { Typing, Backspace, Other };
    struct Step {
        int pos;
        QString removed, inserted;
        int cursorBefore, anchorBefore;
        EditKind kind;
    };
    // The text's own edits: `removed` units at `pos` become `inserted`, with
    // an undo step, the caret after the insertion and a change event.
    void replace(int pos, int removed, const QString& inserted, EditKind kind);
    // Replaces the selection (or inserts at the cursor).
    void replaceSelection(const QString& inserted, EditKind kind);
    // The edit itself, on the laid-out text (the preedit's too).
    void applyEdit(int pos, int removed, const QString& inserted);
    // Ends a typing or Backspace run: the next edit is a step of its own.
    void closeRun() { _runOpen = false; }
    void moveCursor(int to, bool extend);
    // The line index holding a UTF-16 index, where the caret is drawn.
    size_t lineOf(int index) const;
    double lineOriginX(double lineWidth) const;
    void moveByLine(int direction, bool extend);
    void paste(const std::string& text);
    // The preedit taken out of the laid-out text; committed first when asked.
    void endComposition(bool commit);
    int caretIndex() const;
    void selectionChanged();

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
    int _anchor = 0;  // the selection's other end
    bool _selectionFresh = false;
    std::uint32_t _selectionColor;
    double _goalX = -1;  // where Up and Down aim, kept over a run of them
    std::vector<Step> _undo, _redo;
    bool _runOpen = false;
    // The preedit, laid out inside _qtext at _preeditStart (never in _text).
    std::uint64_t _textSets = 0;
    std::string _preeditText;
    int _preeditStart = -1, _preeditLength = 0, _preeditCursor = 0;
    mutable std::unique_ptr<Layout> _layout;
    // While an edit that changes only its lines and the caret is applied: those lines.
    bool _confinedEdit = false;
    std::optional<Rect> _editedArea;
};

}  // namespace platform
