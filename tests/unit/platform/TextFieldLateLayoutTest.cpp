// A text field lays its text out only when a size or the drawing is asked
// for. Whatever the order of the changes, it ends where a field asked for its
// size after every change ends: same box, same place, same lines, same pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "platform/TextField.h"

using platform::TextAlign;
using platform::TextField;

namespace {

using Step = std::function<void(TextField&)>;

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Keeps the pointer and not the characters, so the text must live until the step has run. String
// literals do, and longText does as it is declared ahead of the cases.
Step text(const char* t) {
    return [t](TextField& f) { f.setText(t); };
}
Step size(double s) {
    return [s](TextField& f) { f.setSize(s); };
}
Step align(TextAlign a) {
    return [a](TextField& f) { f.setAlign(a); };
}
Step multiline(bool m) {
    return [m](TextField& f) { f.setMultiline(m); };
}
Step autoSize(bool a) {
    return [a](TextField& f) { f.setAutoSize(a); };
}
Step width(double w) {
    return [w](TextField& f) { f.setWidth(w); };
}
Step height(double h) {
    return [h](TextField& f) { f.setHeight(h); };
}
Step bold(bool b) {
    return [b](TextField& f) { f.setBold(b); };
}
Step leading(double l) {
    return [l](TextField& f) { f.setLeading(l); };
}
Step x(double v) {
    return [v](TextField& f) { f.setX(v); };
}

// Draws on an image of fixed size, so two fields can be compared pixel by pixel. The white fill
// comes first because a new QImage holds undefined pixels.
QImage painted(const TextField& f) {
    QImage img(400, 300, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    f.paintContent(p);
    return img;
}

}  // namespace

TEST(TextFieldLateLayout, EndsAsAFieldMeasuredAfterEveryChange) {
    const std::string longText = "Ein Eintrag, der über mehrere Zeilen umbricht, wenn das Feld schmal ist.";
    const std::vector<Case> cases{
        {"label as built", {size(36), bold(false), leading(-8), multiline(false), align(TextAlign::Left), autoSize(true),
                            text("Arzttermin")}},
        {"centred keeps its centre", {x(200), align(TextAlign::Center), autoSize(true), text("Fieber"), size(40),
                                       text("Fieber: 39,5 °C"), bold(true)}},
        {"right keeps its edge", {x(300), align(TextAlign::Right), autoSize(true), text("Mittag"), size(30)}},
        {"centred after its text", {autoSize(true), text("Abend"), size(28), x(150), align(TextAlign::Center),
                                     text("Nacht und Tag")}},
        {"moved while stale", {autoSize(true), text("Morgen"), x(120), size(44), text("Morgens")}},
        {"height given after auto-size", {autoSize(true), text("Zwei"), height(80)}},
        {"height given, then text", {autoSize(true), text("Zwei"), height(80), text("Drei")}},
        {"width ignored by a single line", {autoSize(true), text("Kurz"), width(300), width(50)}},
        {"multi-line wraps at its width", {multiline(true), autoSize(true), width(180), text(longText.c_str()),
                                            leading(-4), width(260)}},
        {"multi-line turns single", {multiline(true), autoSize(true), width(180), text(longText.c_str()),
                                      align(TextAlign::Center), multiline(false)}},
        {"fixed box", {width(220), height(90), multiline(true), text(longText.c_str()), size(18)}},
        {"auto-size switched off", {autoSize(true), text("Gabe"), autoSize(false), text("Gabe eintragen")}},
    };
    for (const auto& c : cases) {
        // Both fields take the same steps. Asking one for its width after each step forces its
        // layout there and then, while the other piles the changes up until the checks below ask.
        TextField late, measured;
        for (const auto& step : c.steps) {
            step(late);
            step(measured);
            (void)measured.width();
        }
        // The place is the first thing asked of late, so x() has to bring the pending changes in
        // by itself and cannot lean on an earlier width().
        EXPECT_DOUBLE_EQ(late.x(), measured.x()) << c.name;
        EXPECT_DOUBLE_EQ(late.width(), measured.width()) << c.name;
        EXPECT_DOUBLE_EQ(late.height(), measured.height()) << c.name;
        EXPECT_EQ(late.lineStarts(), measured.lineStarts()) << c.name;
        // Equal boxes and line starts could still hide different drawing, so the pixels are
        // compared as well.
        EXPECT_EQ(painted(late), painted(measured)) << c.name;
    }
}

// A text of one line keeps the line breaker's shaping; it draws as the same
// words do as the first line of a wrapped text, which is shaped line by line.
TEST(TextFieldLateLayout, AOneLineTextDrawsAsTheSameLineOfAWrappedText) {
    TextField one, two;
    for (TextField* f : {&one, &two}) {
        f->setSize(24);
        f->setMultiline(true);
        f->setWidth(150);
        // The bold range lies at the start of the line, so the compared line holds two weights.
        f->setBoldRanges({{0, 4}});
    }
    one.setText("Name: Lena");
    two.setText("Name: Lena Name: Lena");
    // These make the comparison meaningful: "Name: Lena" is ten characters and the space after it
    // has index 10, so the second line must start at 11 and both first lines hold the same words.
    ASSERT_EQ(one.numLines(), 1);
    ASSERT_EQ(two.numLines(), 2);
    ASSERT_EQ(two.lineStarts()[1].first, 11);
    const QImage a = painted(one), b = painted(two);
    // With a single line, textHeight() is that line's height; the rows below it are cut off, as
    // the wrapped text goes on there with its second line.
    const int lineBottom = static_cast<int>(TextField::GUTTER + one.textHeight());
    EXPECT_EQ(a.copy(0, 0, 400, lineBottom), b.copy(0, 0, 400, lineBottom));
}
