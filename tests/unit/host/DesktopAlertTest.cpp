/*
 * Builds the desktop alert for a range of window sizes and texts and measures the finished
 * widgets, so that no text or button is cut off. Sizes follow a canvas of 640 x 920 units fitted
 * into the window: the smaller of the two ratios is the scale. One test pins the font size derived
 * from that scale, and the other builds each alert in each window and uses the same font size and
 * scale as its yardstick.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AlertDialog.h"
#include "store/WriteProblem.h"

namespace {

struct Alert {
    const char* title;
    std::string message;
    const char* cancel;
    std::vector<std::string> buttons;
};

// The texts strain the layout in different ways: a long title with three buttons, a short
// question, an alert with the cancel button alone, and a long path without a space to break at.
const std::vector<Alert>& alerts() {
    static const std::vector<Alert> all{
        {"Helfen Sie uns, die Calmora „Mimbelo“ App zu verbessern!",
         "Klicken Sie hier und teilen Sie uns Ihre Meinung mit!", "Später", {"Ja", "Nein danke"}},
        {"Wirklich löschen?", "Das sind 12 Einträge. Das kann nicht rückgängig gemacht werden.", "Abbrechen",
         {"Löschen"}},
        {write_problem::saveTitle(), write_problem::saveMessage(write_problem::Kind::DiskFull), "OK", {}},
        {"Daten beschädigt",
         "Die beschädigte Datei wurde nicht gelöscht, sie liegt hier: "
         "/home/eine-lange-nutzerin/.local/share/Mimbelo/Mimbelo/app.damaged-20270104-103916.sqlite",
         "OK",
         {}},
    };
    return all;
}

// Window sizes in the window's pixels: the smallest window, phones, a 3:4 tablet and landscape.
const QSize WINDOWS[] = {{360, 640}, {540, 960}, {1080, 1920}, {1080, 2400}, {1536, 2048}, {2048, 1536}};

TEST(DesktopAlert, TypeFollowsTheCanvasInTheWindow) {
    struct Case {
        QSize window;
        int pixels;  // 24 canvas units
    };
    // The expected size is 24 times the smaller ratio, rounded. 1080 x 1920 gives 24 * 1080 / 640
    // = 40.5, so 41; 2048 x 1536 gives 24 * 1536 / 920 = 40.07, so 40; 360 x 640 gives 13.5, so
    // 14.
    const Case cases[] = {
        {{1080, 1920}, 41},  // the canvas fills the width: 1080 / 640
        {{1080, 2400}, 41},
        {{2048, 1536}, 40},  // it fills the height: 1536 / 920
        {{1536, 2048}, 53},  // 2048 / 920
        {{360, 640}, 14},    // never smaller than that
    };
    for (const auto& c : cases) EXPECT_EQ(platform::DesktopAlertDialog::fontPixels(c.window), c.pixels) << c.window.width();
}

TEST(DesktopAlert, EveryButtonAndLineShowsWholeInABoxOfOneSize) {
    for (const QSize window : WINDOWS) {
        for (const auto& a : alerts()) {
            std::vector<QPushButton*> order;
            // Built without a parent, so the unique_ptr owns the dialog. The buttons in order
            // belong to the dialog and are valid only as long as it lives.
            const std::unique_ptr<QDialog> box(platform::DesktopAlertDialog::build(
                a.title, a.message, a.cancel, a.buttons, window, nullptr, &order));
            // Must come before the measuring: showing applies the layout, and until then
            // isVisible() is false for the labels, which would skip their checks.
            box->show();
            const std::string where = std::to_string(window.width()) + "x" + std::to_string(window.height()) + " " + a.title;
            // It cannot be resized into another layout.
            EXPECT_EQ(box->layout()->sizeConstraint(), QLayout::SetFixedSize) << where;
            EXPECT_EQ(box->minimumSize(), box->maximumSize()) << where;
            // It fits the window and takes most of the canvas's width.
            EXPECT_LE(box->width(), window.width()) << where;
            EXPECT_LE(box->height(), window.height()) << where;
            // The canvas's width in window pixels. For 2048 x 1536 the scale is 1.67, the canvas
            // about 1068 wide, and the box must be at least 801.
            const double canvas = std::min(window.width() / 640.0, window.height() / 920.0) * 640;
            EXPECT_GE(box->width(), 0.75 * canvas) << where;
            // The cancel button comes first, then the others. This stops the test before front()
            // could be called on an empty vector.
            ASSERT_EQ(order.size(), a.buttons.size() + 1) << where;
            EXPECT_EQ(order.front()->text().toStdString(), a.cancel) << where;
            for (QPushButton* b : order) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << where << " " << b->text().toStdString();
                EXPECT_GE(b->height(), b->sizeHint().height()) << where << " " << b->text().toStdString();
                // A button's own position is relative to its parent widget, so it is mapped to the
                // dialog before the comparison.
                const QRect inBox(b->mapTo(box.get(), QPoint(0, 0)), b->size());
                EXPECT_TRUE(box->rect().contains(inBox)) << where << " " << b->text().toStdString();
                EXPECT_EQ(b->font().pixelSize(), platform::DesktopAlertDialog::fontPixels(window)) << where;
            }
            for (QLabel* l : box->findChildren<QLabel*>()) {
                if (l->text().isEmpty() || !l->isVisible()) continue;
                // A wrapped text needs more height the narrower its label is, so the height is
                // checked against the width the label really got.
                EXPECT_GE(l->height(), l->heightForWidth(l->width())) << where << " " << l->text().toStdString();
                EXPECT_TRUE(box->rect().contains(QRect(l->mapTo(box.get(), QPoint(0, 0)), l->size()))) << where;
                // Every line stays inside: no word is wider than the label.
                const QFontMetrics metrics(l->font());
                // Splits where a line may break: at white space and at zero-width spaces (U+200B),
                // which \s doesn't cover. A piece wider than the label would be cut off.
                for (const QString& word : l->text().split(QRegularExpression("[\\s\\x{200B}]+"), Qt::SkipEmptyParts))
                    EXPECT_LE(metrics.horizontalAdvance(word), l->width()) << where << " " << word.toStdString();
            }
        }
    }
}

}  // namespace
