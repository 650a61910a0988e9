/*
 * Shows the stored events, latest first, under day headings. Whenever a value is set, setValue
 * empties the column, puts in the row for a new event and starts the query; dataLoaded then adds
 * headings, deferred event rows and either the delete row or a text for an empty list. The
 * deferred rows share one title size, worked out while they are being queued. The column's extent
 * gives the screen's height, so layout must come before anything that depends on it.
 */
#include "screens/planner/PlannerList.h"

#include <algorithm>
#include <map>

#include "app/App.h"
#include "store/Database.h"
#include "app/ScreenEvent.h"
#include "screens/base/ScreenManager.h"
#include "platform/Assets.h"
#include "screens/base/ChoiceSheet.h"
#include "screens/base/DeleteQuestion.h"
#include "screens/base/ListScroll.h"
#include "domain/Records.h"
#include "domain/planner/PlannerVocabulary.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "domain/RecordDate.h"
#include "ui/ReportEvent.h"
#include "ui/ReportItem.h"
#include "ui/RowColumn.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

namespace {

using records::afterFirstBlank;
using records::field;

constexpr double GAP = 10;  // between the items of the column

// A long title ("Stillen / Fläschchen") would run under the time icon: every
// title of the list is set at the size at which the longest ends 10 units
// before its icon, on the same centre line. Each distinct title is measured once.
struct TitleSizes {
    using Key = std::pair<std::string, bool>;  // title, left icon
    // The icon belongs to the key because it takes room from the title: the same title may need a
    // smaller size with an icon than without.
    std::map<Key, double> own;                 // each title's size alone
    double size = ui::ReportItem::TITLE_SIZE;      // the list's

    void add(const std::string& title, bool leftIcon) {
        if (title.empty()) return;
        // A pair met before returns at once, as its size has already gone into the common one.
        const auto [it, fresh] = own.try_emplace({title, leftIcon}, ui::ReportItem::TITLE_SIZE);
        if (!fresh) return;
        // The size drops by one until the title fits. At 20 or below it stops, even if the title
        // is still too wide.
        const double limit = ui::ReportItem::leftTitleRoom(leftIcon);
        while (ui::ReportItem::leftTitleWidth(title, it->second) > limit && it->second > 20) it->second -= 1;
        // The smallest wins: if one title needs 25 and another 28, both are set at 25.
        size = std::min(size, it->second);
    }
    // Every row has the time icon on the right, so every titled row is fitted.
    void fit(ui::ReportItem& row) const {
        // Throws if the pair was never added, so add must see each titled row first, with the same
        // answer about its icon.
        if (!row.leftText().empty()) row.setLeftTitleSize(size, own.at({row.leftText(), row.hasLeftIcon()}));
    }
};

}  // namespace

// Gathers a row's texts without building any display object, so that its height can be estimated
// early.
PlannerList::Report PlannerList::reportOf(const Record& entry) {
    Report r;
    r.title = field(entry, "type");
    r.icon = planner::listIcon(field(entry, "category"));
    r.time = afterFirstBlank(field(entry, "date"));
    for (const char* column : {"amount", "duration", "description"}) {
        const std::string text = field(entry, column);
        if (text.empty()) continue;
        // The break goes in only between two filled texts: amount "120 ml", no duration and
        // description "müde" give two lines with no blank one between.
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
    _headline = std::make_shared<ui::Label>(style::headline(48).color(style::TEXT_BLUE).multiline());
    _headline->setText("Tagesverlauf");
    _butterfly = ui::butterfly();
    _controls = std::make_shared<ui::RowColumn>();
    _controls->setName("controls");
    addChild(_butterfly);
    addChild(_headline);
    addChild(_controls);
    // Raw listeners: they are on itself and its own children, which go with it.
    // Hidden, the list keeps no rows: it reads them anew whenever it is shown.
    addEventListener(ScreenEvent::HIDE_ANIM_ENDED, [this](platform::Event&) { _controls->clear(); });
    // The column passes on the taps of its rows: "planner-new" opens the category sheet, an empty
    // key asks about deleting, and other keys do nothing.
    _controls->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& key = static_cast<const ui::ListEvent&>(e).value();
        if (!key) return;
        if (*key == "planner-new") showEventList();
        else if (key->empty()) deleteList();
    });
    _controls->addEventListener(ui::ReportEvent::REPORT_SELECTED, [this](platform::Event& e) {
        navigate("planner-edit", true, std::to_string(static_cast<const ui::ReportEvent&>(e).id()));
    });
}

// The value itself is ignored; the call alone makes the list read its events again.
void PlannerList::setValue(const std::optional<std::string>&) {
    _controls->clear();
    // Must start at zero again, since dataLoaded adds to it and the delete question quotes it.
    _entries = 0;
    auto& assets = App::assets();
    auto create = std::make_shared<ui::ListItem>("Neues Ereignis hinzufügen", "planner-new",
                                                 assets.bitmap("ListIconNew"), assets.bitmap("ListIconArrow"));
    create->setType(ui::ListItem::SINGLE);
    // Added before the query, so a new event can be entered while the stored ones are still
    // loading.
    _controls->add(create, ui::RowColumn::Place::Centred, GAP);
    if (sized()) draw();
    App::DB->query(SELECT, scope().bind([this](const SqlStatement& result) { dataLoaded(result); }));
}

void PlannerList::dataLoaded(const SqlStatement& result) {
    // These are pointers to records, not copies, which is why the row builder below captures its
    // texts by value. The order also keeps a day's events together; a heading would otherwise
    // appear more than once for the same day.
    const auto entries = records::latestFirst(result.rows());
    const ui::ReportItem::Shape shape = ui::ReportItem::shape();
    const auto titles = std::make_shared<TitleSizes>();
    std::string lastHeading;
    records::DayHeadings headings;
    // Makes the first row get its heading even when that text is empty and so equals the initial
    // lastHeading.
    bool first = true;
    for (const Record* record : entries) {
        const Record& entry = *record;
        const auto id = records::idOf(entry);
        // Without a readable id the event could not be opened for editing. Skipping it before the
        // heading also avoids a heading with no row below it.
        if (!id) continue;
        const std::string& heading = headings.of(field(entry, "date"));
        if (first || heading != lastHeading) {
            _controls->addHeading(heading, style::TEXT_BLUE, GAP);
            lastHeading = heading;
            first = false;
        }
        const Report r = reportOf(entry);
        const std::string picture = field(entry, "picture");
        // Tests for the bitmap and not just its name, since a name without a picture gives the
        // title the full room.
        titles->add(r.title, !r.icon.empty() && App::assets().bitmap(r.icon));
        // The column gets an estimated height now and the means to build the row later. The
        // builder shares the title sizes, so a row built after this loop has the size that suits
        // all titles, not just those before it.
        _controls->addLater(shape.width, ui::ReportItem::estimatedHeightOf(shape, r.details, !picture.empty()),
                            ui::RowColumn::Place::Centred, GAP, [id = *id, r, picture, titles] {
                                auto& assets = App::assets();
                                auto row = std::make_shared<ui::ReportItem>(
                                    id, r.icon.empty() ? nullptr : assets.bitmap(r.icon), r.title,
                                    assets.bitmap("ListIconTime"), r.time, r.details, picture);
                                titles->fit(*row);
                                return row;
                            }, *id);
        ++_entries;
    }
    if (entries.empty()) {
        auto empty = std::make_shared<ui::Label>(style::body(24).color(style::TEXT_BLUE).multiline());
        empty->setWidth(555);
        empty->setText(EMPTY);
        _controls->add(empty, ui::RowColumn::Place::Left, GAP);
    } else {
        _controls->add(delete_question::row("Tagesverlauf löschen"), ui::RowColumn::Place::Centred, GAP);
    }
    // Lays out the rows just added; the scroll position is checked after that, when
    // getScreenHeight can count them.
    draw();
    list_scroll::keepInRange(*this, screenManager);
}

void PlannerList::showEventList() {
    std::vector<choice_sheet::Entry> entries;
    for (const auto& c : planner::categories()) entries.emplace_back(c.caption, c.key);
    choice_sheet::open(
        *screenManager, entries, [this](const std::string& key) { navigate("planner-new", true, key); }, {},
        planner::CATEGORY_SHEET_TITLE);
}

void PlannerList::deleteList() {
    const std::string question =
        "Den ganzen Tagesverlauf löschen? " +
        delete_question::howMany(_entries, "Ereignis", "Ereignisse");
    // Nothing is deleted until the question calls back, and the confirmation and the step back
    // wait for the query's own callback.
    delete_question::ask(question, scope().bind([this] {
        // Deletes rows only: the picture files of the events stay where they are.
        App::DB->query("DELETE FROM planner", scope().bind([this](const SqlStatement&) {
            confirm(Confirmation::AllDeleted);
            goBackInHistory();
        }));
    }));
}

void PlannerList::draw() {
    Screen::draw();
    const double w = viewWidth();
    _headline->setPosition(40, 60);
    // The width comes before the height is read below, because a multi-line headline may wrap.
    _headline->setWidth(w - 40);
    ui::placeButterfly(*_butterfly, w);
    _controls->setPosition(0, _headline->y() + _headline->height() + 20);
    _controls->layout(w);
    // Follows the layout, which has just set where the rows are.
    list_scroll::follow(*this, screenManager, *_controls);
}

// Scrolling moves the screen without a draw, so the column must be brought up to date here as
// well.
void PlannerList::setY(double y) {
    Screen::setY(y);
    list_scroll::follow(*this, screenManager, *_controls);
}

// Uses the column's extent from its layout, including rows that are not built yet.
double PlannerList::getScreenHeight() const { return _controls->y() + _controls->extent() + 20; }
