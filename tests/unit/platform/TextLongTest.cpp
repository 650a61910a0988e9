// A long text costs what is shown of it: its lines are broken once, shaped
// only where they are drawn or measured inside, and a key repaints only the
// lines it changed. What is shown is what a short text of the same lines shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <string>

#include "platform/Filters.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/TextFieldSupport.h"

using platform::TextField;

namespace {

constexpr double WIDTH = 300;

// About `bytes` of prose in paragraphs of a few hundred characters.
std::string prose(std::size_t bytes) {
    static const char* words[] = {"Heute", "hat", "sie", "zum", "ersten", "Mal", "allein", "gegessen", "und",
                                  "dabei", "viel", "gelacht,", "Grüße", "😀", "Köln"};
    std::string out;
    for (int i = 0; out.size() < bytes; ++i) {
        out += words[(i * 7 + i / 3) % 15];
        out += i % 53 == 52 ? "\n" : " ";
    }
    return out;
}

const std::string FIRST = "Am Anfang: Lena hat heute zum ersten Mal ganz allein gegessen.";
const std::string LAST = "Am Ende: viele Grüße aus Köln und 👩‍👧 bis bald, schlaft gut!";

// The field's box from `top` (own units), `height` high, drawn as a tile is: clipped to it.
QImage region(const TextField& f, double top, double height) {
    QImage img(static_cast<int>(WIDTH) + 20, static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setClipRect(QRect(0, 0, img.width(), img.height()));
    p.translate(0, -top);
    f.paintContent(p);
    return img;
}

}  // namespace

TEST(TextLong, AMegabyteShowsItsFirstAndLastLinesAsAShortTextDoes) {
    auto big = editable(FIRST + "\n" + prose(1 << 20) + "\n" + LAST, true, WIDTH);
    auto first = editable(FIRST, true, WIDTH);
    auto last = editable(LAST, true, WIDTH);
    big->focusLost();
    first->focusLost();
    const double firstHeight = first->textHeight(), lastHeight = last->textHeight();
    EXPECT_GT(big->numLines(), 10000);
    EXPECT_LE(big->shapedLines(), 2) << "breaking the lines shapes none but whole windows";

    EXPECT_EQ(region(*big, 0, firstHeight + 2), region(*first, 0, firstHeight + 2));
    // The last paragraph, with the caret at the end of the text.
    const double bottom = big->textHeight() - lastHeight;
    big->focusGained();
    const platform::Rect caret = big->caretRect(), shortCaret = last->caretRect();
    EXPECT_DOUBLE_EQ(caret.y - bottom, shortCaret.y);
    EXPECT_DOUBLE_EQ(caret.x, shortCaret.x);
    EXPECT_EQ(region(*big, bottom, lastHeight + 4), region(*last, 0, lastHeight + 4));
    EXPECT_LT(big->shapedLines(), 12) << "only the lines drawn are shaped";

    // A selection across many windows of the breaker: its text whole, its highlight where it is drawn.
    const int from = static_cast<int>(QString::fromStdString(FIRST).size()) - 6;
    const int to = static_cast<int>(QString::fromStdString(big->text()).size()) - 10;
    big->setSelection(from, to);
    const std::string selected = big->selectedText();
    EXPECT_EQ(selected.substr(0, 6), "essen.");
    EXPECT_EQ(selected.substr(selected.size() - 5), "d, sc");
    const auto lines = big->lineStarts();
    const double middle = lines[lines.size() / 2].second;
    const QImage shown = region(*big, middle, 40);
    EXPECT_EQ(shown.pixel(WIDTH / 2, 20) | 0xFF000000u, 0xFFC8C8C8u) << "the highlight runs through the middle";
    EXPECT_LT(big->shapedLines(), 16);
}

TEST(TextLong, MeasuringAndShowingShareOneBreakingAndEditsStayExact) {
    const std::string text = prose(200000);
    auto measured = editable(text, true, WIDTH);
    const double height = measured->textHeight();
    // The same text at the same width again, as a row shown after its height was measured.
    auto shown = editable(text, true, WIDTH);
    EXPECT_EQ(shown->lineStarts(), measured->lineStarts());
    EXPECT_DOUBLE_EQ(shown->textHeight(), height);
    // Another width or format breaks anew.
    auto narrow = editable(text, true, WIDTH - 60);
    EXPECT_GT(narrow->numLines(), measured->numLines());
    auto larger = editable(text, true, WIDTH);
    larger->setSize(24);
    EXPECT_GT(larger->textHeight(), height);
    // An edit of a field whose lines came from before lays out as a fresh field would.
    shown->setSelection(100, 100);
    shown->handleKey(0, "Ein ganz langes eingefügtes Wort ");
    const auto fresh = editable(shown->text(), true, WIDTH);
    EXPECT_EQ(shown->lineStarts(), fresh->lineStarts());
    EXPECT_EQ(measured->text(), text) << "the first field keeps its own text";
    shown->focusLost();
    fresh->focusLost();
    EXPECT_EQ(region(*shown, 0, 200), region(*fresh, 0, 200));
}

TEST(TextLong, AKeyRepaintsOnlyTheLinesItChanged) {
    auto stage = std::make_shared<platform::Stage>(400, 1400);
    auto layer = std::make_shared<platform::Node>();
    layer->setCacheAsBitmap(true);
    stage->addChild(layer);
    auto field = editable(prose(20000), true, WIDTH);
    field->setAutoSize(true);  // as a text row's field: as high as its text
    field->focusLost();
    field->setY(60);
    layer->addChild(field);
    // A caption with a shadow above it, in the same tile: kept blurred, blitted where the tile is painted again.
    auto caption = std::make_shared<TextField>();
    caption->setSize(30);
    caption->setAutoSize(true);
    caption->setText("Beschreibung");
    caption->setDropShadow(platform::DropShadow{3, 45, 0x000000, 0.8, 6, 6, 1, 3});
    caption->setPosition(10, 10);
    layer->addChild(caption);
    platform::Renderer renderer;
    QImage frame(400, 1400, QImage::Format_ARGB32_Premultiplied);
    auto render = [&] {
        QPainter p(&frame);
        renderer.renderFrame(p, *stage, Qt::white);
    };
    stage->setFocus(field.get());
    field->setSelection(40, 40);  // on the first line
    render();
    const QImage before = frame;
    const auto tiles = renderer.stats().tilesRasterized;
    stage->keyDown(0, "x");
    render();
    EXPECT_EQ(renderer.stats().tilesRasterized - tiles, 1u) << "one tile, painted again where the line is";
    EXPECT_GT(field->boxHeight(), 3000);
    // The frame is what a fresh renderer paints.
    platform::Renderer fresh;
    QImage again(400, 1400, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&again);
        fresh.renderFrame(p, *stage, Qt::white);
    }
    EXPECT_EQ(frame, again);
    EXPECT_NE(frame, before);
    // A new line at the end grows the field: what it reaches changes, and the frame is still exact.
    field->setSelection(static_cast<int>(QString::fromStdString(field->text()).size()),
                        static_cast<int>(QString::fromStdString(field->text()).size()));
    for (int i = 0; i < 40; ++i) stage->keyDown(0, "w");
    render();
    platform::Renderer third;
    {
        QPainter p(&again);
        third.renderFrame(p, *stage, Qt::white);
    }
    EXPECT_EQ(frame, again);
    stage->setFocus(nullptr);
    stage->removeChildren();
}
