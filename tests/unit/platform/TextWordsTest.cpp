// Word and line keys of an editable field (Ctrl+arrows, Ctrl+Backspace and
// Ctrl+Delete, Home and End), what the stage tells the platform's input
// method, and a press that selects text instead of starting a scroll.
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/TextFieldSupport.h"

using platform::Stage;
using platform::TextField;
namespace keys = platform::keys;

namespace {

constexpr int SHIFT = Qt::ShiftModifier;
constexpr int CTRL = Qt::ControlModifier;

// A field whose text is `marked` without its "|", the caret where the "|" was.
std::shared_ptr<TextField> at(const std::string& marked, bool multiline = false, double width = 300) {
    QString q = QString::fromStdString(marked);
    const int caret = static_cast<int>(q.indexOf('|'));
    q.remove(caret, 1);
    auto f = editable(q.toStdString(), multiline, width);
    f->setSelection(caret, caret);
    return f;
}

// The text with "|" at the caret and, when there is a selection, "^" at its anchor.
std::string marked(const TextField& f) {
    QString q = QString::fromStdString(f.text());
    if (f.anchor() == f.cursor()) return q.insert(f.cursor(), '|').toStdString();
    if (f.anchor() < f.cursor()) return q.insert(f.cursor(), '|').insert(f.anchor(), '^').toStdString();
    return q.insert(f.anchor(), '^').insert(f.cursor(), '|').toStdString();
}

struct Case {
    const char* before;
    int key, modifiers;
    const char* after;
};

void run(const std::vector<Case>& cases, bool multiline = false, double width = 300) {
    for (const auto& c : cases) {
        auto f = at(c.before, multiline, width);
        f->handleKey(c.key, "", c.modifiers);
        EXPECT_EQ(marked(*f), c.after) << c.before << " key " << c.key << " modifiers " << c.modifiers;
    }
}

}  // namespace

TEST(TextWords, CtrlArrowsMoveByWordsAndShiftSelects) {
    run({
        {"|Grüße aus Köln", keys::RIGHT, CTRL, "Grüße |aus Köln"},   // over the word and the blank after it
        {"Gr|üße aus Köln", keys::RIGHT, CTRL, "Grüße |aus Köln"},   // from inside a word
        {"Grüße aus |Köln", keys::RIGHT, CTRL, "Grüße aus Köln|"},   // the last word: the end
        {"Grüße aus Köln|", keys::RIGHT, CTRL, "Grüße aus Köln|"},
        {"Grüße aus Köln|", keys::LEFT, CTRL, "Grüße aus |Köln"},
        {"Grüße aus |Köln", keys::LEFT, CTRL, "Grüße |aus Köln"},    // back over the blank to the word's start
        {"Grüße au|s Köln", keys::LEFT, CTRL, "Grüße |aus Köln"},
        {"|Grüße", keys::LEFT, CTRL, "|Grüße"},
        {"Hallo|, Welt", keys::RIGHT, CTRL, "Hallo, |Welt"},         // a sign is a stop of its own
        {"Hallo, |Welt", keys::LEFT, CTRL, "Hallo|, Welt"},
        {"a  |  b", keys::RIGHT, CTRL, "a    |b"},                   // a run of blanks is crossed
        {"a    |b", keys::LEFT, CTRL, "|a    b"},
        {"|😀 👩‍👧 Familie", keys::RIGHT, CTRL, "😀 |👩‍👧 Familie"},  // emoji are words of their own, whole
        {"😀 |👩‍👧 Familie", keys::RIGHT, CTRL, "😀 👩‍👧 |Familie"},
        {"😀 👩‍👧 |Familie", keys::LEFT, CTRL, "😀 |👩‍👧 Familie"},
        {"Cafe\u0301| au lait", keys::LEFT, CTRL, "|Cafe\u0301 au lait"},  // a combining accent stays with its letter
        {"|Grüße aus", keys::RIGHT, CTRL | SHIFT, "^Grüße |aus"},
        {"Grüße aus|", keys::LEFT, CTRL | SHIFT, "Grüße |aus^"},
    });
    // Line ends are stops, in both directions.
    run({
        {"eins|\nzwei", keys::RIGHT, CTRL, "eins\n|zwei"},
        {"ei|ns\nzwei", keys::RIGHT, CTRL, "eins|\nzwei"},
        {"eins\n|zwei", keys::LEFT, CTRL, "eins|\nzwei"},
        {"eins  \n|zwei", keys::LEFT, CTRL, "eins  |\nzwei"},
        {"eins\n  |zwei", keys::LEFT, CTRL, "eins\n|  zwei"},
        {"eins\n\n|zwei", keys::LEFT, CTRL, "eins\n|\nzwei"},
    }, true);
    // Extending a selection word by word keeps its anchor.
    auto f = at("|Heute war ein Tag");
    for (int i = 0; i < 3; ++i) f->handleKey(keys::RIGHT, "", CTRL | SHIFT);
    EXPECT_EQ(f->selectedText(), "Heute war ein ");
    f->handleKey(keys::LEFT, "", CTRL | SHIFT);
    EXPECT_EQ(f->selectedText(), "Heute war ");
}

TEST(TextWords, CtrlBackspaceAndDeleteRemoveWordsAsOneUndoStep) {
    run({
        {"Grüße aus Köln|", keys::BACKSPACE, CTRL, "Grüße aus |"},
        {"Grüße aus |Köln", keys::BACKSPACE, CTRL, "Grüße |Köln"},   // the word before and its blank
        {"Grüße a|us Köln", keys::BACKSPACE, CTRL, "Grüße |us Köln"},
        {"|Grüße aus Köln", keys::DELETE_KEY, CTRL, "|aus Köln"},
        {"Grüße a|us Köln", keys::DELETE_KEY, CTRL, "Grüße a|Köln"},
        {"Grüße aus Köln|", keys::DELETE_KEY, CTRL, "Grüße aus Köln|"},
        {"|Grüße", keys::BACKSPACE, CTRL, "|Grüße"},
        {"Hallo, Welt|", keys::BACKSPACE, CTRL, "Hallo, |"},
        {"Hallo, |", keys::BACKSPACE, CTRL, "Hallo|"},
        {"Tag 😀|", keys::BACKSPACE, CTRL, "Tag |"},
        {"|🇩🇪 Fahne", keys::DELETE_KEY, CTRL, "|Fahne"},
    });
    run({
        {"eins\n|zwei", keys::BACKSPACE, CTRL, "eins|zwei"},  // the line end alone
        {"eins|\nzwei", keys::DELETE_KEY, CTRL, "eins|zwei"},
    }, true);
    // A selection goes whole, whatever the word.
    auto f = at("Grüße aus Köln|");
    f->setSelection(2, 7);
    f->handleKey(keys::BACKSPACE, "", CTRL);
    EXPECT_EQ(marked(*f), "Gr|us Köln");
    // One word delete is one step of undo, apart from the typing before it.
    auto g = at("Tag|");
    g->handleKey(0, " ");
    g->handleKey(0, "x");
    g->handleKey(keys::BACKSPACE, "", CTRL);
    EXPECT_EQ(g->text(), "Tag ");
    g->undo();
    EXPECT_EQ(g->text(), "Tag x");
    g->undo();
    EXPECT_EQ(g->text(), "Tag");
}

TEST(TextWords, HomeAndEndGoToTheLineAndCtrlToTheText) {
    // A wrapped paragraph: the lines as laid out.
    auto f = editable("Heute hat sie zum ersten Mal allein gegessen und dabei viel gelacht", true, 200);
    const auto lines = f->lineStarts();
    ASSERT_GE(lines.size(), 3u);
    const int second = lines[1].first, third = lines[2].first;
    f->setSelection(second + 2, second + 2);
    f->handleKey(keys::HOME, "");
    EXPECT_EQ(f->cursor(), second);
    f->handleKey(keys::END, "");
    EXPECT_EQ(f->cursor(), third - 1) << "before the blank where the next line starts";
    EXPECT_EQ(f->text()[static_cast<std::size_t>(third - 1)], ' ');
    f->handleKey(keys::HOME, "", SHIFT);
    EXPECT_EQ(f->selectionStart(), second);
    EXPECT_EQ(f->selectionEnd(), third - 1);
    f->handleKey(keys::END, "", CTRL);
    EXPECT_EQ(f->cursor(), static_cast<int>(f->text().size()));
    f->handleKey(keys::HOME, "", CTRL | SHIFT);
    EXPECT_EQ(f->selectedText(), f->text());

    run({
        {"eins\nzw|ei\ndrei", keys::HOME, 0, "eins\n|zwei\ndrei"},
        {"eins\nzw|ei\ndrei", keys::END, 0, "eins\nzwei|\ndrei"},
        {"eins\nzw|ei\ndrei", keys::END, SHIFT, "eins\nzw^ei|\ndrei"},
        {"eins\nzw|ei\ndrei", keys::HOME, CTRL, "|eins\nzwei\ndrei"},
        {"eins\nzw|ei\ndrei", keys::END, CTRL, "eins\nzwei\ndrei|"},
        {"eins\n|\ndrei", keys::END, 0, "eins\n|\ndrei"},  // an empty line
        {"Grüße 😀|", keys::HOME, 0, "|Grüße 😀"},
    }, true);
}

TEST(TextWords, TheInputMethodHearsOfEveryChangeAndOfTheCompositionsEnd) {
    using Change = Stage::InputMethodChange;
    auto stage = std::make_shared<Stage>(1080, 1920);
    auto field = editable("Grüße", false, 400);
    field->focusLost();
    field->setPosition(50, 100);
    auto other = editable("", false, 400);
    other->focusLost();
    other->setPosition(50, 300);
    stage->addChild(field);
    stage->addChild(other);
    EXPECT_EQ(stage->takeInputMethodChange(), Change::None) << "no field, nothing to tell";

    struct Step {
        const char* what;
        std::function<void()> act;
        Change expected;
    } steps[] = {
        {"focus", [&] { stage->setFocus(field.get()); }, Change::Update},
        {"nothing", [] {}, Change::None},
        {"typed", [&] { stage->keyDown(0, "n"); }, Change::Update},
        {"caret moved", [&] { stage->keyDown(keys::LEFT, ""); }, Change::Update},
        {"selection", [&] { stage->keyDown(keys::LEFT, "", SHIFT); }, Change::Update},
        {"preedit", [&] { stage->compose({"", 0, 0, "\u00b4", -1}); }, Change::Update},
        {"field moved", [&] { field->setY(140); }, Change::Update},
        {"text set from outside", [&] { field->setText("Neu"); }, Change::Reset},
        {"then typing again", [&] { stage->keyDown(0, "e"); }, Change::Update},
        {"focus to another field", [&] { stage->setFocus(other.get()); }, Change::Reset},
        {"focus left", [&] { stage->setFocus(nullptr); }, Change::Reset},
        {"nothing focused", [&] { field->setText("x"); }, Change::None},
    };
    for (auto& s : steps) {
        s.act();
        EXPECT_EQ(stage->takeInputMethodChange(), s.expected) << s.what;
    }
    // A field that goes away while focused ends the composition too.
    stage->setFocus(other.get());
    stage->takeInputMethodChange();
    stage->removeChild(other.get());
    other.reset();
    EXPECT_EQ(stage->takeInputMethodChange(), Change::Reset);
    stage->removeChildren();
}

TEST(TextWords, APressInTheEditedFieldSelectsInsteadOfStartingAScroll) {
    auto stage = std::make_shared<Stage>(1080, 1920);
    auto field = editable("Grüße aus Köln", false, 600);
    field->focusLost();
    field->setPosition(50, 100);
    auto plain = std::make_shared<TextField>();
    plain->setText("Nur zum Lesen");
    plain->setPosition(50, 400);
    stage->addChild(field);
    stage->addChild(plain);
    std::vector<bool> selects;
    auto listener = stage->listen(platform::pointer::DOWN, [&](platform::Event& e) {
        selects.push_back(static_cast<platform::PointerEvent&>(e).selectsText());
    });
    const platform::Point in = field->localToGlobal({20, field->boxHeight() / 2});
    const platform::Point later = field->localToGlobal({200, field->boxHeight() / 2});
    const platform::Point off = plain->localToGlobal({20, 10});
    stage->pointerDown(in.x, in.y);
    stage->pointerMove(later.x, later.y);
    stage->pointerUp(later.x, later.y);
    EXPECT_TRUE(field->hasSelection());
    stage->pointerDown(off.x, off.y);  // not editable: an ordinary press
    stage->pointerUp(off.x, off.y);
    stage->pointerDown(900, 1500);
    stage->pointerUp(900, 1500);
    EXPECT_EQ(selects, (std::vector<bool>{true, false, false}));
    stage->removeChildren();
}
