/*
 * Turns the stored planner events into a scrolling column. setValue() empties _controls, adds the
 * create row and starts the query; dataLoaded() appends headings, report rows and a closing row or
 * text, and draw() stacks them. The child order of _controls is the layout order, and draw(),
 * getScreenHeight() and the count in the delete question read from that same container. Selections
 * are heard on _controls, which leads on to the new form, the editing form or the delete question.
 */
#include "screens/PlannerList.h"

#include <algorithm>
#include <map>

#include "App.h"
#include "Database.h"
#include "ScreenEvent.h"
#include "ScreenManager.h"
#include "platform/Assets.h"
#include "screens/ChoiceSheet.h"
#include "screens/DeleteQuestion.h"
#include "screens/Records.h"
#include "screens/PlannerVocabulary.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/RecordDate.h"
#include "ui/ReportEvent.h"
#include "ui/ReportItem.h"
#include "platform/Style.h"
#include "ui/Decoration.h"

namespace {

using records::afterFirstBlank;
using records::field;

// A long title ("Stillen / Fläschchen") would run under the time icon: every
// title of the list is set at the size at which the longest ends 10 units
// before its icon, on the same centre line. Each distinct title is measured once.
void fitTitles(const std::vector<ReportItem*>& rows) {
    // Both loops must use this same test: own.at() below throws for a row whose title was not
    // measured.
    auto fits = [](const ReportItem& row) { return !row.leftText().empty() && row.hasRightIcon(); };
    // The left icon is part of the key because it changes the room a title has, so one text can
    // need two sizes.
    std::map<std::pair<std::string, bool>, double> own;  // each title's size alone
    double size = ReportItem::TITLE_SIZE;
    for (const ReportItem* row : rows) {
        if (!fits(*row)) continue;
        const auto [it, fresh] = own.try_emplace({row->leftText(), row->hasLeftIcon()}, ReportItem::TITLE_SIZE);
        if (!fresh) continue;
        // The size drops by one until the title fits, but stops at 20 even if it is still too
        // wide.
        const double limit = ReportItem::leftTitleRoom(row->hasLeftIcon());
        while (ReportItem::leftTitleWidth(row->leftText(), it->second) > limit && it->second > 20) it->second -= 1;
        // The smallest size wins: titles that need 30 and 26 on their own are both shown at 26.
        size = std::min(size, it->second);
    }
    // Each row receives the common size together with the size its own title would have had alone.
    for (ReportItem* row : rows)
        if (fits(*row)) row->setLeftTitleSize(size, own.at({row->leftText(), row->hasLeftIcon()}));
}

}  // namespace

PlannerList::Report PlannerList::reportOf(const Record& entry) {
    Report r;
    r.title = field(entry, "type");
    r.icon = planner::listIcon(field(entry, "category"));
    r.time = afterFirstBlank(field(entry, "date"));
    // Fixed order, with empty columns skipped so that no blank line appears: "120 ml", no duration
    // and "müde" give "120 ml\nmüde".
    for (const char* column : {"amount", "duration", "description"}) {
        const std::string text = field(entry, column);
        if (text.empty()) continue;
        if (!r.details.empty()) r.details += "\n";
        r.details += text;
    }
    return r;
}

PlannerList::PlannerList() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Tagesplaner", true);
    haveBottomNavigation = true;
    scrollable = true;
    _headline = std::make_shared<ui::Label>(48, style::TEXT_BLUE, true, style::HEADLINE_FONT);
    _headline->setText("Tagesverlauf");
    _butterfly = ui::butterfly();
    _controls = std::make_shared<platform::Node>();
    _controls->setName("controls");
    addChild(_butterfly);
    addChild(_headline);
    addChild(_controls);
    // Hidden, the list keeps no rows: it reads them anew whenever it is shown.
    addEventListener(ScreenEvent::HIDE_ANIM_ENDED, [this](platform::Event&) { _controls->removeChildren(); });
    // The listeners sit on the container, not on the rows, so they outlive removeChildren() and
    // serve rows added later.
    _controls->addEventListener(ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& key = static_cast<const ListEvent&>(e).value();
        if (!key) return;
        // "planner-new" is the create row's key; an empty key leads to deletion, and other keys do
        // nothing.
        if (*key == "planner-new") showEventList();
        else if (key->empty()) deleteList();
    });
    _controls->addEventListener(ReportEvent::REPORT_SELECTED, [this](platform::Event& e) {
        navigate("planner-edit", true, std::to_string(static_cast<const ReportEvent&>(e).id()));
    });
}

void PlannerList::setValue(const std::optional<std::string>&) {
    // dataLoaded() only appends, so a reload has to start from an empty container.
    _controls->removeChildren();
    auto& assets = App::assets();
    auto create = std::make_shared<ListItem>("Neues Ereignis hinzufügen", "planner-new", assets.bitmap("ListIconNew"),
                                             assets.bitmap("ListIconArrow"));
    create->setType(ListItem::SINGLE);
    _controls->addChild(create);
    // Places the create row without waiting for the query; dataLoaded() draws again once the
    // events are in.
    if (sized()) draw();
    App::DB->query(SELECT, scope().bind([this](const SqlStatement& result) { dataLoaded(result); }));
}

void PlannerList::dataLoaded(const SqlStatement& result) {
    const auto entries = records::latestFirst(result.rows());
    auto& assets = App::assets();
    std::string lastHeading;
    bool first = true;
    std::vector<ReportItem*> rows;
    for (const auto& entry : entries) {
        const auto id = records::idOf(entry);
        // The id is what a tapped row hands to the editing form, so an entry without one gets no
        // row.
        if (!id) continue;
        const std::string heading = records::dayHeading(field(entry, "date"));
        // A heading is compared only with the one before it, which relies on the sorted order to
        // keep a day together. The flag makes sure the first event gets its label even if its
        // heading is empty and so equals the initial lastHeading.
        if (first || heading != lastHeading) {
            auto label = std::make_shared<ui::Label>(32, style::TEXT_BLUE, false, style::HEADLINE_FONT);
            label->setText(heading);
            _controls->addChild(label);
            lastHeading = heading;
            first = false;
        }
        const Report r = reportOf(entry);
        auto row = std::make_shared<ReportItem>(*id,
                                                r.icon.empty() ? nullptr : assets.bitmap(r.icon), r.title,
                                                assets.bitmap("ListIconTime"), r.time, r.details,
                                                field(entry, "picture"), ReportItem::Build::TitlesWhenShown);
        // Borrowed pointers for fitTitles(); _controls shares ownership of the rows and keeps them
        // alive.
        rows.push_back(row.get());
        _controls->addChild(row);
    }
    // Comes before draw(), which asks for the titles near the view and so needs their sizes
    // settled.
    fitTitles(rows);
    // Tests the records read, not the rows built: entries skipped for a missing id still bring the
    // delete row.
    if (entries.empty()) {
        auto empty = std::make_shared<ui::Label>(24, style::TEXT_BLUE, true, style::BODY_FONT);
        empty->setWidth(555);
        empty->setText(EMPTY);
        _controls->addChild(empty);
    } else {
        _controls->addChild(delete_question::row("Tagesverlauf löschen"));
    }
    draw();
}

void PlannerList::showEventList() {
    std::vector<choice_sheet::Entry> entries;
    // The caption is what the sheet shows; the key is what comes back and becomes the value of the
    // new form.
    for (const auto& c : planner::categories()) entries.emplace_back(c.caption, c.key);
    choice_sheet::open(
        *screenManager, entries, [this](const std::string& key) { navigate("planner-new", true, key); }, {},
        planner::CATEGORY_SHEET_TITLE);
}

void PlannerList::deleteList() {
    // The number in the question is taken from the rows on the screen, not from a new query.
    const std::string question =
        "Den ganzen Tagesverlauf löschen? " +
        delete_question::howMany(delete_question::recordRows(*_controls), "Ereignis", "Ereignisse");
    // The DELETE runs from the answer's callback, and the screen is left from the callback of the
    // DELETE itself.
    delete_question::ask(question, scope().bind([this] {
        // Deletes rows only: the picture files of the events stay where they are.
        App::DB->query("DELETE FROM planner", scope().bind([this](const SqlStatement&) { goBackInHistory(); }));
    }));
}

void PlannerList::draw() {
    Screen::draw();
    const double w = viewWidth();
    _headline->setPosition(40, 60);
    // The width is set before the height is read, because the list starts 20 below the headline's
    // bottom edge.
    _headline->setWidth(w - 40);
    ui::placeButterfly(*_butterfly, w);
    _controls->setPosition(0, _headline->y() + _headline->height() + 20);
    double y = 0;
    for (const auto& item : _controls->children()) {
        // Labels, meaning day headings and the empty text, start at 40; other items are centred,
        // so a row 600 wide in a view of 640 starts at 20. An item 100 high puts the next one 110
        // further down.
        const bool heading = dynamic_cast<ui::Label*>(item.get()) != nullptr;
        item->setPosition(heading ? 40 : (w - item->width()) / 2, y);
        y += item->height() + 10;
    }
    // The list's place on the screen is the scroll offset plus its own offset within the screen.
    ReportItem::showTitlesNear(*_controls, Screen::y() + _controls->y(), viewHeight());
}

// Repeats the call from draw() with the new offset, so rows scrolled into reach get their titles
// without a new layout.
void PlannerList::setY(double y) {
    Screen::setY(y);
    ReportItem::showTitlesNear(*_controls, y + _controls->y(), viewHeight());
}

// Relies on the positions set by draw(). With no children the height ends 20 below the top of
// _controls.
double PlannerList::getScreenHeight() const {
    double h = 0;
    for (const auto& item : _controls->children()) h = std::max(h, item->y() + item->height());
    return _controls->y() + h + 20;
}
