/*
 * Builds a topic screen from a table of texts and lays it out from top to bottom, each part placed
 * by the measured height of the one above. The constructor creates the children with their texts,
 * while draw places them and breaks the intro anew to suit the header picture. A selected row
 * sends its page name to "lexicon-detail". The subclasses at the end add just their name and their
 * table.
 */
#include "screens/lexicon/LexiconTopic.h"

#include <algorithm>

#include <cmath>

#include "app/App.h"
#include "platform/Assets.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/Style.h"

namespace {
constexpr double HEADLINE_X = 36, HEADLINE_Y = 60;
constexpr double INTRO_X = 42, INTRO_WIDTH = 555;
constexpr double INTRO_GAP = 30, LIST_GAP = 20, BOTTOM_GAP = 20;
}  // namespace

namespace {
// Takes the text by value and changes that copy, so the topic's own text keeps its line break.
std::string joined(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}
}  // namespace

// Tries the text up to one space after another and keeps the last space before which it still
// fits. With "aa bb cc dd" and room for "aa bb" but not for "aa bb cc", the cut is at index 5,
// giving "aa bb", a line break and "cc dd".
std::string LexiconTopic::breakBeside(const std::string& intro, double room) const {
    const std::string text = joined(intro);
    // The probe must share the intro's size and font, or its widths would not be those of the text
    // on screen.
    ui::Label probe(ui::TextStyle(_intro->getSize(), _intro->font()).color(style::BLACK));
    size_t cut = std::string::npos;
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        probe.setText(text.substr(0, at));
        // Longer beginnings are wider still, so the search can stop at the first that does not
        // fit.
        if (probe.textWidth() > room) break;
        cut = at;
    }
    // Not even the first word fits, or there is no space at all: the text stays without a break.
    if (cut == std::string::npos) return text;
    // The line break replaces the space at the cut, so the second line does not begin with a
    // blank.
    return text.substr(0, cut) + "\n" + text.substr(cut + 1);
}

// The topic is this screen's own copy, but its texts are bare pointers, so they must outlive the
// screen. The string literals in the tables below do.
LexiconTopic::LexiconTopic(const char* name, Topic topic) : Screen(name), _topic(std::move(topic)) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Gesundheitsratgeber", true);
    haveBottomNavigation = true;
    scrollable = true;

    auto& assets = App::assets();
    _picture = std::make_shared<ui::BitmapSprite>(assets.bitmap(_topic.headerPicture));
    _picture->setMouseEnabled(false);

    const std::string headline = _topic.headline;
    // A line break in the headline text decides its mode: "Husten und\nHalsentzündung" gets a
    // multi-line field that sizes itself, "Fieber" a single-line one whose height draw sets.
    const bool multiline = headline.find('\n') != std::string::npos;
    _headline = std::make_shared<ui::Label>(style::headline(48).color(style::BRAND_RED).multiline(multiline));
    _headline->setAutoSize(multiline);
    _headline->setText(headline);

    _intro = std::make_shared<ui::Label>(style::intro());
    _intro->setWidth(INTRO_WIDTH);
    // The break written in the table holds until the first draw, which joins the lines and sets
    // its own.
    _intro->setText(_topic.intro);

    _list = std::make_shared<ui::List>();
    // Rows count from 0 and pages from 1: the first fever row opens "pageLexiconFever1", the
    // eighth "pageLexiconFever8". Reordering the captions in a table therefore changes which page
    // each one opens.
    for (size_t i = 0; i < _topic.rows.size(); ++i)
        _list->addItem(std::make_shared<ui::ListItem>(_topic.rows[i], pageName(_topic.pagePrefix, int(i) + 1), nullptr,
                                                      assets.bitmap("ListIconArrow")));

    // The picture goes in first and so lies behind the texts and the list.
    for (const auto& n : std::initializer_list<platform::NodePtr>{_picture, _headline, _intro, _list}) addChild(n);

    // Raw listeners: they are on its own children, which go with it.
    _list->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& page = static_cast<const ui::ListEvent&>(e).value();
        if (page) navigate("lexicon-detail", true, *page);
    });
}

// The order matters: the intro needs the headline's text height, the break needs the positions of
// picture and intro, and the list needs the height of the intro's final text.
void LexiconTopic::draw() {
    Screen::draw();
    const double w = viewWidth();
    _picture->setPosition(w - _picture->width() - _topic.headerMargin, 0);

    // The field reaches from its left edge to the right edge of the view: at a width of 640 it is
    // 604 wide.
    _headline->setWidth(w - HEADLINE_X);
    // Without auto-size the height must be set by hand, as the text height plus the field's gutter
    // above and below.
    if (!_headline->autoSize()) _headline->setHeight(_headline->textHeight() + 2 * platform::TextField::GUTTER);
    _headline->setPosition(HEADLINE_X, HEADLINE_Y);

    _intro->setPosition(INTRO_X, _headline->y() + _headline->textHeight() + INTRO_GAP);
    // Where the picture reaches down beside the intro's first line, that line
    // runs up to the picture and breaks there; the rest wraps at full width.
    const bool beside = _picture->height() > _intro->y();
    // With a view 640 wide, a picture 200 wide and a margin of 10, the picture starts at 430. That
    // leaves 388 from the intro's left edge, less the clearance and the field's two side gutters,
    // because textWidth is compared without them.
    const double room = _picture->x() - style::DECORATION_CLEARANCE - INTRO_X - 2 * platform::TextField::GUTTER;
    // Both branches start from the topic's text, not from the label's, so a break from an earlier
    // draw never lingers when the width changes.
    _intro->setText(beside ? breakBeside(_topic.intro, room) : joined(_topic.intro));
    _list->setPosition(std::round((w - _list->width()) / 2), _intro->y() + _intro->textHeight() + LIST_GAP);
}

// Relies on the list position set by draw.
double LexiconTopic::getScreenHeight() const { return _list->y() + _list->height() + BOTTOM_GAP; }

// The rows are a vector, so this table is filled during static initialization; a screen built
// earlier than that, from another static object, would find it empty.
const LexiconTopic::Topic LexiconFever::TOPIC = {
    "Fieber",
    "LexiconHeaderFever",
    10,
    "pageLexiconFever",
    "Fieber ist keine Krankheit,\n"
    "sondern eine natürliche Abwehrreaktion des Körpers gegen Krankheitserreger. Bei Babys und kleinen "
    "Kindern steigt die Temperatur oft schnell und hoch an, was Eltern verständlicherweise beunruhigt. "
    "Hier erfahren Sie, wie Sie Fieber richtig messen, Warnzeichen erkennen und Ihrem Kind die fiebrigen "
    "Tage erleichtern.",
    {"Was ist Fieber?", "Zeichen erkennen", "Wodurch entsteht Fieber?", "Häufige Ursachen",
     "Wann den Arzt informieren?", "Die Behandlung von Fieber", "Erläuterung zum Fieberkrampf", "Tipps bei Fieber"},
};

LexiconFever::LexiconFever() : LexiconTopic(NAME, TOPIC) {}

const LexiconTopic::Topic LexiconEars::TOPIC = {
    "Ohrenschmerzen",
    "LexiconHeaderEars",
    0,
    "pageLexiconEars",
    "Ohrenschmerzen sind bei\n"
    "kleinen Kindern sehr häufig, meist als Folge einer Erkältung. Weil Babys noch nicht sagen können, was "
    "ihnen wehtut, zeigen sie die Schmerzen oft durch Weinen, Unruhe oder das Greifen ans Ohr. Lesen Sie "
    "hier, woran Sie eine Mittelohrentzündung erkennen und wie Sie Ihrem Kind helfen können.",
    {"Ursachen", "Ab welchem Alter?", "Hauptsymptome einer Mittelohrentzündung", "Was tun?",
     "Tipps gegen Ohrenschmerzen"},
};

LexiconEars::LexiconEars() : LexiconTopic(NAME, TOPIC) {}

const LexiconTopic::Topic LexiconTeeth::TOPIC = {
    "Zahnen",
    "LexiconHeaderTeeth",
    0,
    "pageLexiconTeeth",
    "Das Zahnen ist ein wichtiger\n"
    "Schritt in der Entwicklung Ihres Kindes, verläuft aber nicht immer ohne Beschwerden. Gerötetes "
    "Zahnfleisch, viel Speichel und unruhige Nächte sind typische Begleiter. Hier lesen Sie, wann die "
    "ersten Zähne kommen, wie Sie die Beschwerden lindern und die kleinen Zähne von Anfang an richtig pflegen.",
    {"Wann kommen die Zähne?", "In welcher Reihenfolge?", "Anzeichen des Zahnens", "Zahnungsbeschwerden lindern",
     "Zahnschmerzen", "Tipps für die Pflege"},
};

LexiconTeeth::LexiconTeeth() : LexiconTopic(NAME, TOPIC) {}

const LexiconTopic::Topic LexiconFlu::TOPIC = {
    "Erkältung und Grippe",
    "LexiconHeaderFlu",
    0,
    "pageLexiconFlu",
    "Kinder erkälten sich oft,\n"
    "denn ihr Immunsystem lernt noch, mit den vielen Viren umzugehen. Meist ist eine Erkältung harmlos und "
    "nach etwa einer Woche überstanden. Eine echte Grippe dagegen beginnt plötzlich mit hohem Fieber und macht "
    "Kinder deutlich kränker. Hier lesen Sie, wie Sie beides unterscheiden und Ihr Kind gut begleiten.",
    {"Fieberhafte Erkältung", "Grippe"},
};

LexiconFlu::LexiconFlu() : LexiconTopic(NAME, TOPIC) {}

const LexiconTopic::Topic LexiconHead::TOPIC = {
    "Kopfschmerzen",
    "LexiconHeaderHead",
    0,
    "pageLexiconHead",
    "Auch Kinder haben manchmal\n"
    "Kopfschmerzen, etwa bei einem Infekt, nach zu wenig Schlaf oder wenn sie zu wenig getrunken haben. "
    "Kleine Kinder können den Schmerz oft noch nicht benennen und wirken einfach müde oder quengelig. Hier "
    "erfahren Sie, was hinter Kopfschmerzen stecken kann, wie Sie sie lindern und wie Sie vorbeugen.",
    {"Was verursacht Kopfschmerzen?", "Was sind die Symptome bei Kindern?", "Wie die Schmerzen lindern?",
     "Wie Kopfschmerzen vorbeugen?"},
};

LexiconHead::LexiconHead() : LexiconTopic(NAME, TOPIC) {}

// This headline has its own line break and the intro has none; joined leaves such an intro as it
// is.
const LexiconTopic::Topic LexiconThroat::TOPIC = {
    "Husten und\nHalsentzündung",
    "LexiconHeaderThroat",
    0,
    "pageLexiconThroat",
    "Husten und Halsschmerzen gehören zu den häufigsten Beschwerden im Kindesalter und begleiten oft eine "
    "Erkältung. Der Husten ist dabei ein wichtiger Schutzreflex, der die Atemwege reinigt. Hier erfahren Sie, "
    "wie die Beschwerden entstehen, welche Anzeichen auf eine Entzündung hinweisen und wie Sie Ihrem Kind "
    "Linderung verschaffen.",
    {"Was sind Husten und Halsentzündung?", "Wodurch entstehen Husten und Halsentzündung?",
     "Woran erkennen Sie Husten und Halsentzündung?", "Behandlung von Husten und Halsentzündungen"},
};

LexiconThroat::LexiconThroat() : LexiconTopic(NAME, TOPIC) {}
