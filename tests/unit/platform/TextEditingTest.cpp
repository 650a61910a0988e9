#include <gtest/gtest.h>

#include <QString>
#include <random>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "platform/TextField.h"
#include "platform/TextFieldSupport.h"

using platform::TextField;
namespace keys = platform::keys;

namespace {

// A key: a code for the editing keys, or a typed text.
struct Key {
    int code;
    const char* text;
};

}  // namespace

TEST(TextEditing, CursorAndDeletionStepByWholeCharacters) {
    const Key left{keys::LEFT, ""}, right{keys::RIGHT, ""}, back{keys::BACKSPACE, ""}, del{keys::DELETE_KEY, ""},
        home{keys::HOME, ""};
    struct Case {
        const char* start;
        std::vector<Key> keys;
        const char* expected;
    } cases[] = {
        {"a😀", {left, {0, "b"}}, "ab😀"},
        {"a😀", {back}, "a"},
        {"🇩🇪x", {left, left, {0, "-"}}, "-🇩🇪x"},           // a flag is one character
        {"🇩🇪🇦🇹", {back}, "🇩🇪"},
        {"Cafe\u0301s", {left, left, {0, "|"}}, "Caf|e\u0301s"},  // e and its combining accent stay together
        {"Cafe\u0301", {back}, "Caf"},
        {"👩‍👧x", {home, del}, "x"},                             // a family joined by zero-width joiners
        {"👩‍👧x", {home, right, {0, "+"}}, "👩‍👧+x"},
        {"ab", {home, right, right, right, {0, "c"}}, "abc"},  // moves stop at the ends
        {"ab", {home, left, back, {0, "c"}}, "cab"},
    };
    for (const auto& c : cases) {
        auto f = editable(c.start);
        for (const auto& k : c.keys) f->handleKey(k.code, k.text);
        EXPECT_EQ(f->text(), c.expected) << c.start;
    }
}

TEST(TextEditing, EnterEndsEditingOfASingleLineFieldAndControlTextIsDropped) {
    auto f = editable("ab");
    // The tab and the delete character are dropped and the c is kept, and the call returns true.
    // Enter returns false here and leaves the text alone, while Return in the multi-line field
    // below returns true and adds a line break.
    EXPECT_TRUE(f->handleKey(0, "\tc\x7f"));
    EXPECT_FALSE(f->handleKey(keys::ENTER, ""));
    EXPECT_EQ(f->text(), "abc");
    auto m = editable("ab", true);
    EXPECT_TRUE(m->handleKey(keys::RETURN, ""));
    EXPECT_EQ(m->text(), "ab\n");
}

// Every edit re-breaks only the lines around it; the lines must come out as a
// fresh layout of the same text would have them.
TEST(TextEditing, EditedLinesMatchAFreshLayout) {
    // A fixed seed and plain remainders give the same edits on each run, so a failing step can be
    // reproduced by its number.
    std::mt19937 random(7);
    const std::vector<std::string> pieces{"Wort ", "ein ", "x", "langesWortohneEnde", " ", "😀", "\n", "ü"};
    std::string text;
    for (int i = 0; i < 120; ++i) text += pieces[random() % pieces.size()];
    auto f = editable(text, true, 220);
    ASSERT_GT(f->numLines(), 30);
    for (int step = 0; step < 300; ++step) {
        // Counted in UTF-16 units, as the cursor is: 😀 takes two, so a step right may pass over
        // the target, and the loop ends at the first place at or behind it.
        const int size = static_cast<int>(QString::fromStdString(f->text()).size());
        f->handleKey(keys::HOME, "");
        const int to = size ? static_cast<int>(random() % (size + 1)) : 0;
        for (int i = 0; i < to && f->cursor() < to; ++i) f->handleKey(keys::RIGHT, "");
        switch (random() % 4) {
        case 0: f->handleKey(keys::BACKSPACE, ""); break;
        case 1: f->handleKey(keys::DELETE_KEY, ""); break;
        default: f->handleKey(0, pieces[random() % pieces.size()]); break;
        }
        auto fresh = editable(f->text(), true, 220);
        ASSERT_EQ(f->lineStarts(), fresh->lineStarts()) << "step " << step;
        ASSERT_DOUBLE_EQ(f->textHeight(), fresh->textHeight()) << "step " << step;
        ASSERT_DOUBLE_EQ(f->textWidth(), fresh->textWidth()) << "step " << step;
    }
}
