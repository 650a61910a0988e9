/*
 * Lays out a health guide topic from a Topic record and opens the sub-page of a tapped row. The
 * constructor creates the picture, headline, intro and list once; draw() then stacks them from top
 * to bottom, each position depending on the measured text above it. The intro is rewrapped on each
 * draw from the unchanged text in the record, so that its first line ends before the header
 * picture. The list's final position in turn gives the screen height.
 */
#include "screens/LexiconTopic.h"

#include <algorithm>

#include <cmath>

#include "App.h"
#include "platform/Assets.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "platform/Style.h"

namespace {
constexpr double HEADLINE_X = 36, HEADLINE_Y = 60;
constexpr double INTRO_X = 42, INTRO_WIDTH = 555;
constexpr double INTRO_GAP = 30, LIST_GAP = 20, BOTTOM_GAP = 20;
}  // namespace

namespace {
// Takes its argument by value, so the replacement works on a copy and the topic's own text keeps
// its breaks.
std::string joined(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}
}  // namespace

// Tries ever longer beginnings of the text, each ending before a space, and keeps the last that
// fits. If "Fieber ist keine" fits but "Fieber ist keine Krankheit," does not, the break replaces
// the space after "keine".
std::string LexiconTopic::breakBeside(const std::string& intro, double room) const {
    const std::string text = joined(intro);
    // A single-line label with the intro's size and font, so that the measured width is not
    // altered by wrapping.
    ui::Label probe(_intro->getSize(), 0, false, _intro->font());
    size_t cut = std::string::npos;
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        probe.setText(text.substr(0, at));
        if (probe.textWidth() > room) break;
        cut = at;
    }
    // Not even the first word fits, or there is no space at all; the text is then left to normal
    // wrapping.
    if (cut == std::string::npos) return text;
    return text.substr(0, cut) + "\n" + text.substr(cut + 1);
}

LexiconTopic::LexiconTopic(const char* name, Topic topic) : Screen(name), _topic(std::move(topic)) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Gesundheitsratgeber", true);
    haveBottomNavigation = true;
    scrollable = true;

    auto& assets = App::assets();
    _picture = std::make_shared<ui::BitmapSprite>(assets.bitmap(_topic.headerPicture));
    _picture->setMouseEnabled(false);

    const std::string headline = _topic.headline;
    const bool multiline = headline.find('\n') != std::string::npos;
    _headline = std::make_shared<ui::Label>(48, style::BRAND_RED, multiline, style::HEADLINE_FONT);
    // A multiline headline sizes itself; a single-line one gets its height in draw().
    _headline->setAutoSize(multiline);
    _headline->setText(headline);

    _intro = std::make_shared<ui::Label>(24, 0x000000, true);
    _intro->setWidth(INTRO_WIDTH);
    _intro->setText(_topic.intro);

    _list = std::make_shared<List>();
    // Pages count from 1, the index from 0: with the prefix "pageLexiconFlu" the first row carries
    // "pageLexiconFlu1".
    for (size_t i = 0; i < _topic.rows.size(); ++i)
        _list->addItem(std::make_shared<ListItem>(_topic.rows[i], pageName(_topic.pagePrefix, int(i) + 1), nullptr,
                                                  assets.bitmap("ListIconArrow")));

    for (const auto& n : std::initializer_list<platform::NodePtr>{_picture, _headline, _intro, _list}) addChild(n);

    _list->addEventListener(ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& page = static_cast<const ListEvent&>(e).value();
        if (page) navigate("lexicon-detail", true, *page);
    });
}

void LexiconTopic::draw() {
    Screen::draw();
    const double w = viewWidth();
    // The top is at 0, so the picture's height is also its lower edge in the comparison below.
    _picture->setPosition(w - _picture->width() - _topic.headerMargin, 0);

    // The width is set before the text height is read, because it decides how a multiline headline
    // wraps.
    _headline->setWidth(w - HEADLINE_X);
    if (!_headline->autoSize()) _headline->setHeight(_headline->textHeight() + 2 * platform::TextField::GUTTER);
    _headline->setPosition(HEADLINE_X, HEADLINE_Y);

    _intro->setPosition(INTRO_X, _headline->y() + _headline->textHeight() + INTRO_GAP);
    // Where the picture reaches down beside the intro's first line, that line
    // runs up to the picture and breaks there; the rest wraps at full width.
    const bool beside = _picture->height() > _intro->y();
    // The width left for text: with the picture at 400, 358 remain right of INTRO_X, less the
    // clearance and the label's gutter on both sides.
    const double room = _picture->x() - style::DECORATION_CLEARANCE - INTRO_X - 2 * platform::TextField::GUTTER;
    _intro->setText(beside ? breakBeside(_topic.intro, room) : joined(_topic.intro));
    // Has to follow setText(), since the new break can change the intro's height.
    _list->setPosition(std::round((w - _list->width()) / 2), _intro->y() + _intro->textHeight() + LIST_GAP);
}

double LexiconTopic::getScreenHeight() const { return _list->y() + _list->height() + BOTTOM_GAP; }
