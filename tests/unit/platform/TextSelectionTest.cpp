// Selection, clipboard, undo and input methods of an editable text field,
// by keys and through the stage's pointer input; umlauts and emoji (grapheme
// clusters of several code units) in every part.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/TextFieldSupport.h"
#include "platform/services/Clipboard.h"

using platform::Clipboard;
using platform::Composition;
using platform::ScriptedClipboard;
using platform::TextField;
namespace keys = platform::keys;

namespace {

constexpr int SHIFT = Qt::ShiftModifier;
constexpr int CTRL = Qt::ControlModifier;

// A key as the window reports it: code, typed text, modifiers.
struct Key {
    int code;
    const char* text;
    int modifiers = 0;
};

const Key LEFT{keys::LEFT, ""}, RIGHT{keys::RIGHT, ""}, HOME{keys::HOME, ""}, END{keys::END, ""},
    UP{Qt::Key_Up, ""}, DOWN{Qt::Key_Down, ""}, BACK{keys::BACKSPACE, ""}, DEL{keys::DELETE_KEY, ""},
    S_LEFT{keys::LEFT, "", SHIFT}, S_RIGHT{keys::RIGHT, "", SHIFT}, S_HOME{keys::HOME, "", SHIFT},
    S_END{keys::END, "", SHIFT}, S_DOWN{Qt::Key_Down, "", SHIFT}, S_UP{Qt::Key_Up, "", SHIFT},
    C_HOME{keys::HOME, "", CTRL}, C_END{keys::END, "", CTRL}, CS_END{keys::END, "", CTRL | SHIFT},
    ALL{Qt::Key_A, "\x01", CTRL}, COPY{Qt::Key_C, "\x03", CTRL}, CUT{Qt::Key_X, "\x18", CTRL},
    PASTE{Qt::Key_V, "\x16", CTRL}, UNDO{Qt::Key_Z, "\x1a", CTRL}, REDO{Qt::Key_Z, "\x1a", CTRL | SHIFT},
    REDO_Y{Qt::Key_Y, "\x19", CTRL}, PASTE_PRIMARY{Qt::Key_Insert, "", SHIFT}, S_DEL{keys::DELETE_KEY, "", SHIFT}, COPY_INSERT{Qt::Key_Insert, "", CTRL};

Key typed(const char* text) { return {0, text}; }

void press(TextField& f, const std::vector<Key>& ks, Clipboard* clipboard = nullptr) {
    for (const auto& k : ks) f.handleKey(k.code, k.text, k.modifiers, clipboard);
}

// Where the caret stands before a UTF-16 index, in the field's units (mid-line).
platform::Point pointBefore(TextField& f, int index) {
    const int anchor = f.anchor(), cursor = f.cursor();
    f.setSelection(index, index);
    const platform::Rect r = f.caretRect();
    f.setSelection(anchor, cursor);
    return {r.x, r.y + r.h / 2};
}

int units(const std::string& s) { return static_cast<int>(QString::fromStdString(s).size()); }

}  // namespace

TEST(TextSelection, ShiftedKeysSelectWholeCharactersAndTypingReplacesTheSelection) {
    struct Case {
        const char* start;
        bool multiline;
        std::vector<Key> keys;
        const char* selected;  // after the keys
        Key then;              // a further key
        const char* expected;
    } cases[] = {
        {"Grüße", false, {HOME, S_RIGHT, S_RIGHT, S_RIGHT}, "Grü", typed("X"), "Xße"},
        {"a😀b", false, {S_LEFT, S_LEFT}, "😀b", BACK, "a"},
        {"🇩🇪🇦🇹", false, {S_LEFT}, "🇦🇹", typed("ö"), "🇩🇪ö"},
        {"Cafe\u0301 au lait", false, {HOME, RIGHT, RIGHT, RIGHT, S_RIGHT}, "e\u0301", DEL, "Caf au lait"},
        {"👩‍👧 Familie", false, {HOME, S_RIGHT}, "👩‍👧", typed("Ä"), "Ä Familie"},
        {"abc", false, {HOME, S_END}, "abc", LEFT, "abc"},        // an arrow without Shift collapses the selection
        {"Tür", false, {ALL}, "Tür", typed("😀"), "😀"},
        {"eins\nzwei\ndrei", true, {C_HOME, DOWN, S_DOWN}, "zwei\n", typed("2"), "eins\n2drei"},
        {"eins\nzwei\ndrei", true, {S_UP, S_UP}, "\nzwei\ndrei", BACK, "eins"},
        {"eins\nzwei\ndrei", true, {S_UP, S_UP, S_UP}, "eins\nzwei\ndrei", BACK, ""},  // up from the first line: its start
        {"eins\nzwei", true, {C_HOME, CS_END}, "eins\nzwei", typed("x"), "x"},
        {"ab😀cd", false, {S_HOME, S_RIGHT}, "b😀cd", typed("-"), "a-"},  // the anchor stays where the selection began
    };
    for (const auto& c : cases) {
        auto f = editable(c.start, c.multiline);
        press(*f, c.keys);
        EXPECT_EQ(f->selectedText(), c.selected) << c.start;
        press(*f, {c.then});
        EXPECT_EQ(f->text(), c.expected) << c.start;
        EXPECT_FALSE(f->hasSelection()) << c.start;
    }
    // Left and right after a selection land on its ends, not one step further.
    auto f = editable("Grüße");
    press(*f, {HOME, RIGHT, S_RIGHT, S_RIGHT, RIGHT, typed("|")});
    EXPECT_EQ(f->text(), "Grü|ße");
    press(*f, {S_LEFT, S_LEFT, LEFT, typed("<")});
    EXPECT_EQ(f->text(), "Gr<ü|ße");
}

TEST(TextSelection, UpAndDownKeepTheirColumnOverAShortLine) {
    auto f = editable("Sonnenschein\nab\nRegenwetter", true);
    press(*f, {C_HOME, DOWN, UP});
    EXPECT_EQ(f->cursor(), 0);
    press(*f, {C_END, UP});
    EXPECT_EQ(f->cursor(), units("Sonnenschein\nab"));  // the short line's end
    press(*f, {UP});
    EXPECT_GT(f->cursor(), 8);  // back near the column it started from
    EXPECT_LE(f->cursor(), units("Sonnenschein"));
}

TEST(TextSelection, CopyCutAndPasteThroughTheClipboard) {
    struct Case {
        const char* start;
        bool multiline;
        std::vector<Key> keys;
        const char* clipboardBefore;
        const char* expected;
        const char* clipboardAfter;
    } cases[] = {
        {"Grüße 😀", false, {ALL, COPY, END, PASTE}, "", "Grüße 😀Grüße 😀", "Grüße 😀"},
        {"Grüße 😀", false, {S_LEFT, CUT}, "", "Grüße ", "😀"},
        {"Grüße 😀", false, {S_LEFT, S_LEFT, COPY_INSERT, HOME, PASTE}, "", " 😀Grüße 😀", " 😀"},
        {"ab", false, {HOME, PASTE}, "👩‍👧 Ä", "👩‍👧 Äab", "👩‍👧 Ä"},
        {"ab", false, {ALL, PASTE}, "ü", "ü", "ü"},                  // a paste replaces the selection
        {"ab", false, {PASTE}, "eins\nzwei\tdrei\x07", "abeins zwei drei", nullptr},  // one line, no control signs
        {"ab", true, {PASTE}, "eins\r\nzwei", "abeins\nzwei", nullptr},
        {"ab", false, {COPY, CUT, PASTE}, "x", "abx", "x"},            // nothing selected: nothing copied or cut
        {"Öl 🇩🇪", false, {S_LEFT, S_DEL, HOME, PASTE}, "", "🇩🇪Öl ", "🇩🇪"},  // Shift+Delete cuts
    };
    for (const auto& c : cases) {
        ScriptedClipboard clipboard;
        clipboard.setText(c.clipboardBefore);
        auto f = editable(c.start, c.multiline);
        press(*f, c.keys, &clipboard);
        EXPECT_EQ(f->text(), c.expected) << c.start;
        if (c.clipboardAfter) {
            EXPECT_EQ(clipboard.text(), c.clipboardAfter) << c.start;
        }
        EXPECT_EQ(clipboard.text(Clipboard::Mode::Selection), "") << "keys leave the primary selection to the stage";
    }
    // Shift+Insert pastes the primary selection, not the clipboard.
    ScriptedClipboard clipboard;
    clipboard.setText("Zwischenablage");
    clipboard.setText("Auswahl ö", Clipboard::Mode::Selection);
    auto f = editable("");
    press(*f, {PASTE_PRIMARY}, &clipboard);
    EXPECT_EQ(f->text(), "Auswahl ö");
}

TEST(TextSelection, TheDesktopClipboardIsQtsClipboard) {
    QClipboard* system = QGuiApplication::clipboard();
    platform::DesktopClipboard clipboard;
    auto f = editable("Grüße 👩‍👧");
    press(*f, {ALL, COPY}, &clipboard);
    EXPECT_EQ(system->text(), QString::fromUtf8("Grüße 👩‍👧"));
    system->setText(QString::fromUtf8("Kuß 🇩🇪"));
    press(*f, {END, PASTE}, &clipboard);
    EXPECT_EQ(f->text(), "Grüße 👩‍👧Kuß 🇩🇪");
    // The primary selection, where the window system has one, or else kept by the service.
    clipboard.setText("primär", Clipboard::Mode::Selection);
    EXPECT_EQ(clipboard.text(Clipboard::Mode::Selection), "primär");
    EXPECT_EQ(clipboard.text(), "Kuß 🇩🇪");
}

TEST(TextSelection, UndoTakesBackTypedRunsAndEditsOneStepAtATime) {
    struct Case {
        const char* start;
        std::vector<Key> keys;
        const char* expected;
        std::vector<const char*> undone;  // the text after each further undo, the last one with nothing left to undo
    } cases[] = {
        {"", {typed("H"), typed("ä"), typed("l"), typed("😀")}, "Häl😀", {""}},
        {"Tag", {typed(" "), typed("1"), HOME, typed("Ü")}, "ÜTag 1", {"Tag 1", "Tag"}},  // a caret move ends the run
        {"Grüße😀", {BACK, BACK, BACK}, "Grü", {"Grüße😀"}},                           // a Backspace run
        {"abc", {typed("d"), BACK, BACK}, "ab", {"abcd", "abc"}},
        {"Kuß", {ALL, typed("M"), typed("u")}, "Mu", {"Kuß"}},                        // typing over a selection
        {"ab", {PASTE, PASTE}, "abüü", {"abü", "ab"}},                                  // each paste a step
        {"eins zwei", {S_LEFT, S_LEFT, CUT, typed("x")}, "eins zwx", {"eins zw", "eins zwei"}},
        {"", {typed("a"), typed("b"), UNDO, typed("c")}, "c", {""}},
    };
    for (const auto& c : cases) {
        ScriptedClipboard clipboard;
        clipboard.setText("ü");
        auto f = editable(c.start);
        press(*f, c.keys, &clipboard);
        ASSERT_EQ(f->text(), c.expected) << c.start;
        for (const char* text : c.undone) {
            press(*f, {UNDO}, &clipboard);
            EXPECT_EQ(f->text(), text) << c.start;
        }
        EXPECT_FALSE(f->canUndo()) << c.start;
        // Redo brings every step back, in order, by either key.
        for (size_t i = 0; i < c.undone.size(); ++i) press(*f, {i % 2 ? REDO_Y : REDO}, &clipboard);
        EXPECT_EQ(f->text(), c.expected) << c.start;
        EXPECT_FALSE(f->canRedo()) << c.start;
    }
    // Undo gives the selection back as it was, and a new edit drops what was undone.
    auto f = editable("Grüße");
    press(*f, {S_LEFT, S_LEFT, typed("n")});
    press(*f, {UNDO});
    EXPECT_EQ(f->selectedText(), "ße");
    press(*f, {typed("x")});
    EXPECT_FALSE(f->canRedo());
    EXPECT_EQ(f->text(), "Grüx");
}

// Undo and redo re-break lines as any edit does: as a fresh layout of the text.
TEST(TextSelection, UndoneEditsLayOutAsAFreshField) {
    ScriptedClipboard clipboard;
    clipboard.setText("ein langes Wort und 😀 noch eins\nneue Zeile ü");
    auto f = editable("Heute war ein schöner Tag mit vielen Wörtern 👩‍👧 und mehr", true, 200);
    press(*f, {HOME, RIGHT, RIGHT, S_DOWN, PASTE, typed("x"), UP, BACK, BACK}, &clipboard);
    for (int i = 0; i < 8; ++i) {
        press(*f, {i < 4 ? UNDO : REDO});
        const auto fresh = editable(f->text(), true, 200);
        ASSERT_EQ(f->lineStarts(), fresh->lineStarts()) << i;
        ASSERT_DOUBLE_EQ(f->textHeight(), fresh->textHeight()) << i;
    }
}

TEST(TextSelection, PreeditShowsAtTheCursorAndOnlyTheCommitIsText) {
    auto f = editable("Gr", true, 400);
    int changes = 0;
    f->addEventListener(TextField::CHANGE, [&](platform::Event&) { ++changes; });
    f->compose({"", 0, 0, "\u00b4", -1});  // a dead key's accent, composing
    EXPECT_EQ(f->text(), "Gr");
    EXPECT_EQ(f->preedit(), "\u00b4");
    EXPECT_EQ(changes, 0);
    f->compose({"\u00e9", 0, 0, "", -1});  // committed as é
    EXPECT_EQ(f->text(), "Gré");
    EXPECT_EQ(f->preedit(), "");
    EXPECT_EQ(changes, 1);

    struct Case {
        const char* start;
        std::vector<Key> keys;
        std::vector<Composition> steps;
        const char* expected;
        const char* preedit;
    } cases[] = {
        {"ab", {}, {{"", 0, 0, "ü", -1}, {"", 0, 0, "üb", 1}, {"übe", 0, 0, "", -1}}, "abübe", ""},
        {"Grüße", {S_LEFT, S_LEFT}, {{"", 0, 0, "😀", -1}}, "Grü", "😀"},           // a preedit takes a selection's place
        {"Grüße", {S_LEFT, S_LEFT}, {{"ö", 0, 0, "", -1}}, "Grüö", ""},
        {"Kus", {}, {{"ß", -1, 1, "", -1}}, "Kuß", ""},                             // a commit replacing text before the cursor
        {"ab", {HOME}, {{"", 0, 0, "👩‍👧", -1}, {"", 0, 0, "", -1}}, "ab", ""},       // a cancelled preedit leaves nothing
        {"x", {}, {{"", 0, 0, "ä", -1}}, "x", "ä"},
    };
    for (const auto& c : cases) {
        auto g = editable(c.start);
        press(*g, c.keys);
        for (const auto& step : c.steps) g->compose(step);
        EXPECT_EQ(g->text(), c.expected) << c.start;
        EXPECT_EQ(g->preedit(), c.preedit) << c.start;
    }
    // A key while composing commits the preedit first.
    auto g = editable("a");
    g->compose({"", 0, 0, "ü", -1});
    press(*g, {typed("!")});
    EXPECT_EQ(g->text(), "aü!");
    press(*g, {UNDO});
    EXPECT_EQ(g->text(), "a");
}

// The preedit is laid out like text, lines and all, and is underlined.
TEST(TextSelection, PreeditIsLaidOutWithTheTextAndUnderlined) {
    auto paint = [](const TextField& f) {
        QImage image(320, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        f.paintContent(p);
        return image;
    };
    auto composing = editable("Wort ", true, 300);
    composing->compose({"", 0, 0, "Grüße", 0});
    auto typed = editable("Wort Grüße", true, 300);
    typed->setSelection(5, 5);  // the caret where the composing one's stands
    EXPECT_EQ(composing->lineStarts(), typed->lineStarts());
    EXPECT_DOUBLE_EQ(composing->textWidth(), typed->textWidth());
    EXPECT_DOUBLE_EQ(composing->caretRect().x, typed->caretRect().x);
    const QImage a = paint(*composing), b = paint(*typed);
    // The same pixels but a line under the preedit, below the text's baseline.
    int differ = 0, above = 0;
    const double underTop = platform::TextField::GUTTER + composing->textHeight() * 0.6;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) (y >= underTop ? differ : above)++;
    EXPECT_GT(differ, 20);
    EXPECT_EQ(above, 0);
}

TEST(TextSelection, SelectionIsHighlightedOnlyWhileFocused) {
    auto f = editable("Grüße 😀");
    f->setSelectionColor(0xFF0000);
    auto redPixels = [&] {
        QImage image(320, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        f->paintContent(p);
        p.end();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 0, 0);
        return n;
    };
    EXPECT_EQ(redPixels(), 0);
    press(*f, {ALL});
    const int all = redPixels();
    EXPECT_GT(all, 500);
    press(*f, {END, S_LEFT});
    EXPECT_GT(redPixels(), 50);
    EXPECT_LT(redPixels(), all / 2);
    press(*f, {ALL});
    f->focusLost();
    EXPECT_EQ(redPixels(), 0);
}

namespace {

// A field on a stage, scaled and moved so that stage and field units differ.
struct StageEditing : public ::testing::Test {
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1000, 600);
    ScriptedClipboard clipboard;
    std::shared_ptr<TextField> field = editable("Grüße aus 👩‍👧 Köln", false, 400);
    StageEditing() {
        field->focusLost();
        field->setPosition(50, 100);
        field->setScale(1.5);
        stage->addChild(field);
        stage->setClipboard(&clipboard);
    }
    platform::Point onStage(int index) { return field->localToGlobal(pointBefore(*field, index)); }
    void click(platform::Point p, int clicks = 1) {
        stage->pointerDown(p.x, p.y, clicks);
        stage->pointerUp(p.x, p.y);
    }
};

}  // namespace

TEST_F(StageEditing, APressPutsTheCaretAtTheNearestWholeCharacter) {
    const QString text = QString::fromStdString(field->text());
    const int family = text.indexOf(QString::fromUtf8("👩"));
    const int familyEnd = family + static_cast<int>(QString::fromUtf8("👩‍👧").size());
    struct Case {
        int index;
        double shift;  // stage units to the right of that caret place
        int expected;
    } cases[] = {
        {0, -2, 0},                  // in the gutter before the text
        {3, 0, 3},                   // between ü and ß
        {3, 2, 3},
        {family, 3, family},         // inside the family's glyph, near its start
        {familyEnd, -3, familyEnd},  // near its end
        {static_cast<int>(text.size()), 200, static_cast<int>(text.size())},  // past the end
    };
    for (const auto& c : cases) {
        platform::Point p = onStage(c.index);
        p.x += c.shift;
        click(p);
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(field->cursor(), c.expected) << c.index << " " << c.shift;
        EXPECT_FALSE(field->hasSelection());
    }
    // Typing goes where the press put the caret.
    click(onStage(2));
    stage->keyDown(0, "-");
    EXPECT_EQ(field->text(), "Gr-üße aus 👩‍👧 Köln");
}

TEST_F(StageEditing, DraggingAndDoubleClickingSelectAndFeedThePrimarySelection) {
    const platform::Point from = onStage(2), to = onStage(9);
    stage->pointerDown(from.x, from.y);
    stage->pointerMove((from.x + to.x) / 2, from.y);
    stage->pointerMove(to.x, to.y);
    EXPECT_EQ(field->selectedText(), "üße aus");
    EXPECT_EQ(clipboard.text(Clipboard::Mode::Selection), "") << "published on release";
    stage->pointerUp(to.x, to.y);
    EXPECT_EQ(clipboard.text(Clipboard::Mode::Selection), "üße aus");
    // Dragging back past the anchor selects the other way.
    stage->pointerDown(from.x, from.y);
    stage->pointerMove(onStage(0).x - 20, from.y);
    stage->pointerUp(onStage(0).x - 20, from.y);
    EXPECT_EQ(field->selectedText(), "Gr");
    EXPECT_EQ(field->anchor(), 2);

    struct Case {
        int index;  // a point just after this caret place
        const char* word;
    } cases[] = {{1, "Grüße"}, {4, "Grüße"}, {8, "aus"}, {11, "👩‍👧"}, {17, "Köln"}, {5, " "}};
    for (const auto& c : cases) {
        platform::Point p = onStage(c.index);
        p.x += 2;
        click(p);
        click(p, 2);
        EXPECT_EQ(field->selectedText(), c.word) << c.index;
        EXPECT_EQ(clipboard.text(Clipboard::Mode::Selection), c.word) << c.index;
    }
    // Shift+arrows feed it too; typing over the word replaces it, and the primary selection stays.
    stage->keyDown(keys::END, "");
    stage->keyDown(keys::LEFT, "", SHIFT);
    EXPECT_EQ(clipboard.text(Clipboard::Mode::Selection), "n");
    stage->keyDown(0, "ß");
    EXPECT_EQ(field->text(), "Grüße aus 👩‍👧 Kölß");
    EXPECT_EQ(clipboard.text(Clipboard::Mode::Selection), "n");
}

TEST_F(StageEditing, MiddleClickPastesThePrimarySelectionWhereItLands) {
    auto other = editable("", false, 400);
    other->focusLost();
    other->setPosition(50, 300);
    stage->addChild(other);
    clipboard.setText("Zwischenablage");
    const platform::Point a = onStage(6), b = onStage(9);
    stage->pointerDown(a.x, a.y);
    stage->pointerMove(b.x, b.y);
    stage->pointerUp(b.x, b.y);
    ASSERT_EQ(clipboard.text(Clipboard::Mode::Selection), "aus");
    const platform::Point into = other->localToGlobal({10, 10});
    stage->middleClick(into.x, into.y);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(other->text(), "aus");
    EXPECT_EQ(field->text(), "Grüße aus 👩‍👧 Köln");
    // Inside the text it pastes at the click, not over a selection.
    stage->keyDown(Qt::Key_A, "\x01", CTRL);
    stage->middleClick(other->localToGlobal(pointBefore(*other, 1)).x, into.y);
    EXPECT_EQ(other->text(), "aausus");
    // Outside any field it does nothing.
    stage->middleClick(900, 550);
    EXPECT_EQ(other->text(), "aausus");
    EXPECT_EQ(clipboard.text(), "Zwischenablage");
}

TEST_F(StageEditing, ClipboardKeysAndInputMethodsReachTheFocusedField) {
    click(onStage(0));
    stage->keyDown(Qt::Key_A, "\x01", CTRL);
    stage->keyDown(Qt::Key_C, "\x03", CTRL);
    EXPECT_EQ(clipboard.text(), "Grüße aus 👩‍👧 Köln");
    stage->keyDown(keys::END, "");
    stage->keyDown(Qt::Key_V, "\x16", CTRL);
    EXPECT_EQ(field->text(), "Grüße aus 👩‍👧 KölnGrüße aus 👩‍👧 Köln");
    stage->keyDown(Qt::Key_Z, "\x1a", CTRL);
    EXPECT_EQ(field->text(), "Grüße aus 👩‍👧 Köln");

    EXPECT_TRUE(stage->compose({"", 0, 0, "e", -1}));
    platform::Rect caret;
    ASSERT_TRUE(stage->caretRect(caret));
    const platform::Point end = field->localToGlobal({field->caretRect().x, field->caretRect().y});
    EXPECT_DOUBLE_EQ(caret.x, end.x);
    EXPECT_DOUBLE_EQ(caret.h, field->caretRect().h * 1.5);
    EXPECT_TRUE(stage->compose({"é", 0, 0, "", -1}));
    EXPECT_EQ(field->text(), "Grüße aus 👩‍👧 Kölné");
    // A press elsewhere drops the focus: nothing to compose into.
    click({900, 550});
    EXPECT_FALSE(stage->compose({"x", 0, 0, "", -1}));
    EXPECT_FALSE(stage->caretRect(caret));
    EXPECT_EQ(field->text(), "Grüße aus 👩‍👧 Kölné");
}
