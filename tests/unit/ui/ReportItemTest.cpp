/*
 * Checks the layout, taps and late building of report rows: a top band with icons and labels, a
 * line, then an optional photo frame and body text. Expected places are mostly worked out from the
 * line and from measured text, so they follow the font. Photos load during the idle call, yet a
 * row has its final height from the start. A row may also put off building its labels and body;
 * several tests set such a row beside one built whole and compare heights, children and title
 * places.
 */
#include <gtest/gtest.h>

#include "platform/BitmapNode.h"
#include "support/AppFixture.h"
#include "ui/FrameSmall.h"
#include "ui/Label.h"
#include "ui/ReportItem.h"
#include "ui/PhotoSupport.h"

namespace {

struct ReportRow : ::testing::Test {
    AppFixture f;
    std::shared_ptr<platform::Node> layer;
    // Ids of the tapped rows in the order of the taps.
    std::vector<int> reported;
    void SetUp() override {
        f.start();
        layer = testLayer(f);
        // Listening on the layer collects the events of every row added to it, so a row without a
        // parent would not be heard here.
        layer->addEventListener(ui::ReportEvent::REPORT_SELECTED, [this](platform::Event& e) {
            reported.push_back(static_cast<ui::ReportEvent&>(e).id());
        });
    }
    static platform::BitmapPtr bmp(const char* name) { return App::assets().bitmap(name); }
    // Adds the row to the layer without placing it, so a test with two rows must move one itself.
    // An empty body or picture leaves that part out.
    std::shared_ptr<ui::ReportItem> make(int id, const std::string& body, const std::string& picture = {}) {
        auto r = std::make_shared<ui::ReportItem>(id, bmp("ListIconFever"), "Fieber: 38.5°C", bmp("ListIconTime"),
                                                  "9:30", body, picture);
        layer->addChild(r);
        return r;
    }
    // The line's y closes the top band; most expected heights and centres start from it.
    static double L(const ui::ReportItem& r) { return r.line().y(); }
};

}  // namespace

TEST_F(ReportRow, TopBandOnlyIsOneRowHighWithoutLine) {
    // With neither body nor picture the row falls back to a fixed 100, although its line still has
    // a position that the band is centred on.
    auto r = make(7, "");
    const double l = L(*r);
    EXPECT_EQ(r->height(), 100);
    EXPECT_EQ(r->width(), 600);
    EXPECT_FALSE(r->line().visible());
    EXPECT_EQ(r->frame(), nullptr);
    EXPECT_EQ(r->body(), nullptr);
    EXPECT_EQ(r->leftIcon()->x(), 20);
    EXPECT_DOUBLE_EQ(r->leftIcon()->y(), (l - 70) * 0.5);
    // Label starts follow from the icons: 20 + 70 + 20 = 110 on the left, but 370 + 70 + 10 = 450
    // on the right, where the gap is smaller.
    EXPECT_EQ(r->leftLabel()->x(), 110);
    EXPECT_DOUBLE_EQ(r->leftLabel()->y(), r->leftIcon()->y() + (70 - r->leftLabel()->textHeight()) * 0.5);
    EXPECT_EQ(r->rightIcon()->x(), 370);
    EXPECT_DOUBLE_EQ(r->rightIcon()->y(), (l - 70) * 0.5);
    EXPECT_EQ(r->rightLabel()->x(), 450);
    EXPECT_DOUBLE_EQ(r->rightLabel()->y(), r->rightIcon()->y() + (70 - r->rightLabel()->textHeight()) * 0.5);
    EXPECT_EQ(r->rightLabel()->text(), "9:30");
    // The top band sits where a plain row's caption would.
    EXPECT_GT(l, 80);
    EXPECT_LT(l, 100);
}

// Without a photo the text spans 600 - 20 - 20 = 560. The row then ends 20 below the text, which
// itself starts 10 below the line.
TEST_F(ReportRow, BodyWithoutPictureStartsAtTheLeft) {
    auto r = make(7, "Stärke: mittel");
    const double l = L(*r);
    EXPECT_TRUE(r->line().visible());
    EXPECT_EQ(r->body()->x(), 20);
    EXPECT_EQ(r->body()->y(), l + 10);
    EXPECT_EQ(r->body()->width(), 560);
    EXPECT_EQ(r->body()->numLines(), 1);
    EXPECT_DOUBLE_EQ(r->height(), l + 10 + r->body()->textHeight() + 20);
}

TEST_F(ReportRow, PictureAndBodyTakeTheTallerOfTheTwo) {
    const std::string ref = storePicture(800, 600);
    // An empty body and a one-line body are both shorter than the frame; six lines are meant to
    // outgrow it.
    struct Case {
        std::string body;
        bool bodyDecides;
    } cases[] = {
        {"", false},
        {"Stärke: mittel", false},
        {"Stärke: mittel\nDauer: 2 Stunden\nSchmerzort: Stirn\nSymptome: Übelkeit\nUrsache: Schlafmangel\n"
         "Verabreichte Medikamente: Saft",
         true},
    };
    for (const auto& c : cases) {
        auto r = make(3, c.body, ref);
        ASSERT_NE(r->frame(), nullptr);
        const auto& frame = *r->frame();
        EXPECT_TRUE(frame.visible());
        EXPECT_TRUE(r->line().visible());
        EXPECT_GT(frame.y(), L(*r));
        EXPECT_EQ(frame.x(), 20);
        // The frame keeps 20 free below it, the same margin as the body, so the two bottoms can be
        // compared directly.
        const double frameBottom = frame.y() + frame.height() + 20;
        if (c.body.empty()) {
            EXPECT_EQ(r->body(), nullptr);
            EXPECT_DOUBLE_EQ(r->height(), frameBottom);
        } else {
            // Beside a frame the text starts 10 to its right and keeps 20 free at the row's right
            // edge, so it wraps earlier than it would alone.
            EXPECT_EQ(r->body()->x(), frame.x() + frame.width() + 10);
            EXPECT_EQ(r->body()->width(), 600 - r->body()->x() - 20);
            const double bodyBottom = L(*r) + 10 + r->body()->textHeight() + 20;
            EXPECT_DOUBLE_EQ(r->height(), c.bodyDecides ? bodyBottom : frameBottom);
            // Guards the table itself: if fonts or sizes changed so that a text no longer fell on
            // its stated side, the height check above would prove less than it seems to.
            EXPECT_EQ(bodyBottom > frameBottom, c.bodyDecides);
        }
        const double before = r->height();
        f.idle();  // the photo arrives; the row keeps its size
        EXPECT_NE(r->frame()->shownPhoto(), nullptr);
        EXPECT_EQ(r->height(), before);
        // Takes the row off the layer so that the next case does not lie on top of it.
        layer->removeChild(r);
    }
}

// The frame's space is reserved from the reference alone, before anything is loaded. A photo that
// cannot be found therefore leaves an empty frame and does not make the row jump.
TEST_F(ReportRow, MissingPictureKeepsTheSizeAndAnEmptyFrame) {
    auto r = make(3, "", "1400000000000.jpg");
    const double h = r->height();
    f.idle();
    ASSERT_NE(r->frame(), nullptr);
    EXPECT_TRUE(r->frame()->visible());
    EXPECT_EQ(r->frame()->shownPhoto(), nullptr);
    EXPECT_EQ(r->height(), h);
    EXPECT_GT(h, 100);
}

// With no icon to align to, a label is centred between the row's top and the line. The left label
// moves out to 20, while the right one starts at 370, where its icon would have been.
TEST_F(ReportRow, LabelsWithoutIconsCentreInTheTopBand) {
    auto both = std::make_shared<ui::ReportItem>(1, nullptr, "5. März 2014", nullptr, "Abend");
    const double l = L(*both);
    EXPECT_EQ(both->leftLabel()->x(), 20);
    EXPECT_DOUBLE_EQ(both->leftLabel()->y(), (l - both->leftLabel()->textHeight()) * 0.5);
    EXPECT_EQ(both->rightLabel()->x(), 370);
    EXPECT_DOUBLE_EQ(both->rightLabel()->y(), both->leftLabel()->y());
    // An empty title creates no label at all, and the right label keeps its place without a left
    // one.
    auto rightOnly = std::make_shared<ui::ReportItem>(1, nullptr, "", nullptr, "Abend");
    EXPECT_EQ(rightOnly->leftLabel(), nullptr);
    EXPECT_DOUBLE_EQ(rightOnly->rightLabel()->y(), (l - rightOnly->rightLabel()->textHeight()) * 0.5);
    EXPECT_EQ(rightOnly->leftIcon(), nullptr);
    EXPECT_EQ(rightOnly->rightIcon(), nullptr);
}

TEST_F(ReportRow, TapRaisesTheIdAndADragDoesNot) {
    // An id of -1 is passed on like any other and does not mean "no report".
    auto first = make(-1, "");
    auto second = make(42, "Notiz");
    // The first row is 100 high, so moving the second to 120 keeps the two from overlapping and
    // each tap reaches its own row.
    second->setY(120);
    f.tapNode(*first);
    f.tapNode(*second);
    EXPECT_EQ(reported, (std::vector<int>{-1, 42}));
    const auto p = f.app().globalToLocal(second->localToGlobal({300, 50}));
    f.press(p.x, p.y);
    // 8 across and 8 down is about 11.3 in a straight line, which makes it a drag even though the
    // release returns to the start.
    f.move(p.x + 8, p.y + 8);
    f.release(p.x, p.y);
    EXPECT_EQ(reported.size(), 2u);
}

// A row that builds its top band and body when shown is, once shown, the row built
// whole: same size, same children in the same order and places.
TEST_F(ReportRow, TitlesShownLaterMatchARowBuiltWhole) {
    struct Case {
        const char* left;
        const char* right;
        const char* body;
        bool icons;
    };
    // The cases cover rows with and without icons, with and without a body, and one whose left
    // title is empty, so that children missing from one row must be missing from the other too.
    for (const Case c : {Case{"Fieber: 38.5°C", "9:30", "", true}, Case{"Arzttermin", "Morgen", "Notiz\nzwei Zeilen", true},
                         Case{"5. März 2014", "Abend", "Name: Lena", false}, Case{"", "Abend", "", false}}) {
        auto icon = [&](const char* name) { return c.icons ? bmp(name) : nullptr; };
        auto whole =
            std::make_shared<ui::ReportItem>(3, icon("ListIconFever"), c.left, icon("ListIconTime"), c.right, c.body);
        auto later = std::make_shared<ui::ReportItem>(3, icon("ListIconFever"), c.left, icon("ListIconTime"), c.right,
                                                      c.body, "", ui::ReportItem::Build::TitlesWhenShown);
        // The height must be right before any label exists, since a list can then place its rows
        // without building their text.
        EXPECT_EQ(later->height(), whole->height()) << c.left;
        EXPECT_EQ(later->leftLabel(), nullptr);
        EXPECT_EQ(later->rightLabel(), nullptr);
        EXPECT_EQ(later->body(), nullptr);
        later->showTitles();
        later->showTitles();  // once only
        // Has to hold before the loop, which uses one index for both rows.
        ASSERT_EQ(later->numChildren(), whole->numChildren()) << c.left;
        for (int i = 0; i < whole->numChildren(); ++i) {
            const auto& a = whole->childAt(i);
            const auto& b = later->childAt(i);
            // Comparing class names along with positions also catches children added in another
            // order, which would change what is drawn on top.
            EXPECT_STREQ(a->className(), b->className()) << c.left << " child " << i;
            EXPECT_DOUBLE_EQ(a->x(), b->x()) << c.left << " child " << i;
            EXPECT_DOUBLE_EQ(a->y(), b->y()) << c.left << " child " << i;
            EXPECT_DOUBLE_EQ(a->width(), b->width()) << c.left << " child " << i;
        }
        EXPECT_EQ(later->height(), whole->height()) << c.left;
    }
}

// A row's body height, measured before the row builds its body, is the built
// body label's height, and the row's height measured without building it is the
// built row's, for short, wrapped, multi-paragraph and long texts, beside
// a photo and without one.
TEST_F(ReportRow, MeasuredBodyHeightMatchesTheBuiltBody) {
    // 300 sentences of 53 characters make about 15,900, enough for a body of very many wrapped
    // lines.
    const std::string longText = [] {
        std::string s;
        for (int i = 0; i < 300; ++i) s += "Heute hat sie zum ersten Mal gelacht und gebrabbelt. ";
        return s;
    }();
    // Taken once and used for every text: heightOf() needs the shape, the body and whether there
    // is a picture, but no row.
    const ui::ReportItem::Shape shape = ui::ReportItem::shape();
    // The second reference names no stored picture. That is enough here, because the height
    // depends on there being a reference and not on the photo itself.
    for (const std::string picture : {"", "1400000000000.jpg"}) {
        for (const std::string& body :
             {std::string("Ball"), std::string("Name: Anna\nGewicht:\nGröße:"), std::string("Leer\n\n\nZeile"),
              std::string("Ein sehr langes Wort: Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichen"),
              std::string("Äpfel, Öl und Übermut – 🍼 ✓"), longText}) {
            const ui::ReportItem later(4, bmp("ListIconFever"), "Fieber", nullptr, "9:30", body, picture,
                                       ui::ReportItem::Build::TitlesWhenShown);
            const ui::ReportItem whole(4, bmp("ListIconFever"), "Fieber", nullptr, "9:30", body, picture);
            ASSERT_TRUE(whole.body());
            EXPECT_EQ(later.body(), nullptr);
            // Measured at the width of the built body, which is narrower beside a photo, so the
            // same text may wrap into more lines there.
            EXPECT_EQ(ui::ReportItem::bodyTextHeight(body, whole.body()->width()), whole.body()->textHeight())
                << body.substr(0, 30) << " / " << picture;
            EXPECT_EQ(later.height(), whole.height()) << body.substr(0, 30) << " / " << picture;
            EXPECT_EQ(ui::ReportItem::heightOf(shape, body, !picture.empty()), whole.height())
                << body.substr(0, 30) << " / " << picture;
            // The line already shows while the body is still unbuilt; its visibility must not wait
            // for the label.
            EXPECT_TRUE(later.line().visible());
        }
        // An empty body has no label to compare with, so it is checked apart from the loop, with
        // and without a frame.
        const ui::ReportItem bare(4, bmp("ListIconFever"), "Fieber", nullptr, "9:30", "", picture);
        EXPECT_EQ(ui::ReportItem::heightOf(shape, "", !picture.empty()), bare.height()) << picture;
        EXPECT_EQ(shape.width, bare.width());
    }
}

// A title resized before its band is built lands where it lands on a row built
// whole and resized then; the measured width is the built title's.
TEST_F(ReportRow, TitleSizedBeforeShownMatchesTheBuiltTitle) {
    for (const bool icon : {true, false}) {
        for (const auto [size, own] : {std::pair{36.0, 36.0}, std::pair{30.0, 36.0}, std::pair{28.0, 31.0}}) {
            const auto left = icon ? bmp("ListIconFever") : nullptr;
            ui::ReportItem whole(5, left, "Stillen / Fläschchen", bmp("ListIconTime"), "Morgen", "Notiz");
            ui::ReportItem later(5, left, "Stillen / Fläschchen", bmp("ListIconTime"), "Morgen", "Notiz", "",
                                 ui::ReportItem::Build::TitlesWhenShown);
            // Must come before setLeftTitleSize(), as it compares with the title at its initial
            // size of 36.
            EXPECT_EQ(ui::ReportItem::leftTitleWidth("Stillen / Fläschchen", 36), whole.leftLabel()->width());
            // The room ends 10 before the right icon at 370: 370 - 10 - 110 = 250 with a left icon
            // and 370 - 10 - 20 = 340 without one.
            EXPECT_EQ(ui::ReportItem::leftTitleRoom(icon), whole.rightIcon()->x() - 10 - whole.leftLabel()->x());
            whole.setLeftTitleSize(size, own);
            // No label exists yet on this row, so it has to remember both values and apply them
            // when showTitles() builds the band.
            later.setLeftTitleSize(size, own);
            later.showTitles();
            ASSERT_TRUE(later.leftLabel());
            EXPECT_EQ(later.leftLabel()->getSize(), size);
            // Compared exactly and with no tolerance: both ways of building must arrive at the
            // same position, or a title would shift when its row is shown.
            EXPECT_EQ(later.leftLabel()->y(), whole.leftLabel()->y()) << size << " " << own;
            EXPECT_EQ(later.leftLabel()->width(), whole.leftLabel()->width());
        }
    }
}
