/*
 * Shows one child's diary as a single column that is filled in steps. setValue() takes the child's
 * id, empties the column and starts a chain: the child's row is queried first, and its answer
 * starts the query for the milestones, so the birth block stands above them. Taps come back as
 * list or report events and lead to the type sheet, the edit form or the delete question. The
 * milestone count gathered while filling decides whether there is a delete row and is quoted in
 * its question.
 */
#include "screens/baby/BabyMilestones.h"

#include <QString>
#include <algorithm>

#include "app/App.h"
#include "store/Database.h"
#include "app/ScreenEvent.h"
#include "screens/base/ScreenManager.h"
#include "platform/Assets.h"
#include "domain/baby/BabyVocabulary.h"
#include "domain/Shown.h"
#include "screens/base/ChoiceSheet.h"
#include "screens/base/DeleteQuestion.h"
#include "screens/base/ListScroll.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/ListEvent.h"
#include "domain/Records.h"
#include "ui/ListItem.h"
#include "domain/RecordDate.h"
#include "ui/ReportItem.h"
#include "ui/RowColumn.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

namespace {

using records::field;

constexpr double CAPTION_GAP = 10, ROW_GAP = 20;  // below a caption, below anything else

}  // namespace

BabyMilestones::BabyMilestones() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Mimbelo", true);
    haveBottomNavigation = true;
    scrollable = true;

    _headline = std::make_shared<ui::Label>(style::screenHeadline().color(style::BRAND_RED));
    _headline->setText(HEADLINE);
    _butterfly = ui::butterfly();
    _controls = std::make_shared<ui::RowColumn>();
    _controls->setName("controls");
    addChild(_butterfly);
    addChild(_headline);
    addChild(_controls);
    // Raw listeners: they are on itself and its own children, which go with it.
    // Hidden, the list keeps no rows: it reads them anew whenever it is shown.
    addEventListener(ScreenEvent::HIDE_ANIM_ENDED, [this](platform::Event&) { _controls->clear(); });

    _controls->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& key = static_cast<const ui::ListEvent&>(e).value();
        // An event may carry no key, and the comparisons below dereference it.
        if (!key) return;
        if (*key == "baby-new") showTypeSelector();
        else if (key->empty()) deleteAll();
    });
    _controls->addEventListener(ui::ReportEvent::REPORT_SELECTED, [this](platform::Event& e) {
        const std::int64_t id = static_cast<const ui::ReportEvent&>(e).id();
        // Stored milestones open their edit form with the id as its value.
        if (id > 0) navigate("baby-edit", false, std::to_string(id));  // the birth block (-1) does nothing
    });
}

void BabyMilestones::addRow(const std::string& text, const std::string& key, const std::string& leftIcon, bool arrow) {
    auto& assets = App::assets();
    auto row = std::make_shared<ui::ListItem>(text, key, assets.bitmap(leftIcon),
                                              arrow ? assets.bitmap("ListIconArrow") : nullptr);
    row->setType(ui::ListItem::SINGLE);
    _controls->add(row, ui::RowColumn::Place::Centred, ROW_GAP);
}

void BabyMilestones::setValue(const std::optional<std::string>& value) {
    // The id is never below 1: "7" gives 7, while a missing value, text without a number, "0" and
    // "-4" all give 1.
    _babyId = std::max<std::int64_t>(1, baby::leadingInteger(value.value_or("")).value_or(0));
    App::log("milestones for baby: " + std::to_string(_babyId));
    // Column and count are reset together, since both are filled again by the answers below. The
    // row for a new milestone goes in at once and so stays on top, whatever the queries return.
    _controls->clear();
    _milestones = 0;
    addRow("Neuen Meilenstein erstellen", "baby-new", "ListIconNew", true);
    // Before the screen has a size there is no width to lay the column out with; a later draw()
    // does it then.
    if (sized()) draw();
    // The id is joined into the texts only as the integer it was parsed to.
    App::DB->query("SELECT name, birthday, weight, size, picture FROM baby WHERE id=" + std::to_string(_babyId) +
                       " LIMIT 0,1",
                   scope().bind([this](const SqlStatement& result) { childLoaded(result); }));
}

// Adds the birth block if the child is stored, then asks for the milestones in either case. The
// name is cleared first, so without a row the delete question falls back to "dieses Kindes".
void BabyMilestones::childLoaded(const SqlStatement& result) {
    _childName.clear();
    if (!result.rows().empty()) {
        const Record& child = result.rows().front();
        _childName = field(child, "name");
        const std::string birthday = field(child, "birthday");
        auto& assets = App::assets();
        _controls->addHeading("Geburt", style::BRAND_RED, CAPTION_GAP, false);
        // The id -1 marks this block as no milestone, which the report listener relies on to
        // ignore taps on it.
        _controls->add(std::make_shared<ui::ReportItem>(-1, assets.bitmap("ListIconDate"), baby::datePart(birthday),
                                                        assets.bitmap("ListIconTime"), baby::timePart(birthday),
                                                        "Name: " + field(child, "name") + "\n" +
                                                            shown::storedText(field(child, "weight")) + "\n" +
                                                            shown::storedText(field(child, "size")),
                                                        field(child, "picture")),
                       ui::RowColumn::Place::Centred, ROW_GAP);
    }
    // Started only now, after the birth block is in the column, because rows are appended in the
    // order in which the answers arrive.
    App::DB->query(
        "SELECT id, category, type, date, description, picture FROM milestones WHERE baby = " + std::to_string(_babyId),
        scope().bind([this](const SqlStatement& milestones) { milestonesLoaded(milestones); }));
}

void BabyMilestones::milestonesLoaded(const SqlStatement& result) {
    // Fetched once before the loop and used for the size of each report below.
    const ui::ReportItem::Shape shape = ui::ReportItem::shape();
    for (const Record* record : records::inDateOrder(result.rows())) {
        const Record& m = *record;
        const auto id = records::idOf(m);
        // A record without a usable id could be neither opened nor edited, so it gets no heading
        // and is not counted.
        if (!id) continue;
        const std::string date = field(m, "date"), description = field(m, "description"), picture = field(m, "picture");
        _controls->addHeading(field(m, "type"), style::BRAND_RED, CAPTION_GAP, false);
        // Only the heading is built here. The report itself is reserved with its width and an
        // estimated height and made by the callback when it is needed. That can be long after this
        // method has returned, so the callback holds copies of the texts and no reference into the
        // result.
        _controls->addLater(shape.width, ui::ReportItem::estimatedHeightOf(shape, description, !picture.empty()),
                            ui::RowColumn::Place::Centred, ROW_GAP, [id = *id, date, description, picture] {
                                auto& assets = App::assets();
                                return std::make_shared<ui::ReportItem>(
                                    id, assets.bitmap("ListIconDate"), baby::datePart(date),
                                    assets.bitmap("ListIconTime"), baby::timePart(date), description, picture);
                            }, *id);
        ++_milestones;
    }
    // Only where there is something to delete: not on an empty list, nor for a child that is not stored.
    if (_milestones > 0)
        _controls->add(delete_question::row("Alle Meilensteine löschen"), ui::RowColumn::Place::Centred, ROW_GAP);
    if (sized()) draw();
    list_scroll::keepInRange(*this, screenManager);
}

// The chosen type goes to the form together with the child: id 3 and key "tooth" become "3,tooth",
// which BabyNew::setValue() splits at the comma. No entry is preselected.
void BabyMilestones::showTypeSelector() {
    std::vector<choice_sheet::Entry> entries;
    for (const auto& t : baby::milestoneTypes()) entries.emplace_back(t.caption, t.key);
    choice_sheet::open(
        *screenManager, entries,
        [this](const std::string& key) { navigate("baby-new", false, std::to_string(_babyId) + "," + key); }, {},
        baby::MILESTONE_SHEET_TITLE);
}

void BabyMilestones::deleteAll() {
    // Copied here so that the delete runs for the child the question was about, not for whatever
    // _babyId holds when the answer comes.
    const std::int64_t child = _babyId;
    const std::string whose = _childName.empty() ? "dieses Kindes" : "von " + _childName;
    // With one milestone and no name this reads "Alle Meilensteine dieses Kindes löschen? Das ist
    // 1 Meilenstein, und ...".
    const std::string question =
        "Alle Meilensteine " + whose + " löschen? " +
        delete_question::howMany(_milestones, "Meilenstein", "Meilensteine");
    // The answer and the delete's completion count only while this list is shown.
    delete_question::ask(question, scope().bind([this, child] {
        App::DB->query("DELETE FROM milestones WHERE baby = " + std::to_string(child),
                       scope().bind([this](const SqlStatement&) {
                           // Reached only when the delete has completed; until then the list stays
                           // as it is.
                           confirm(Confirmation::AllDeleted);
                           goBackInHistory();
                       }));
    }));
}

void BabyMilestones::draw() {
    Screen::draw();
    const double w = viewWidth();
    ui::placeButterfly(*_butterfly, w);
    _headline->setPosition(40, 60);
    // The width is set before the height is read below, as it can change how the text wraps. A
    // headline 80 high puts the column at 60 + 80 + 20 = 160.
    _headline->setWidth(w - 40);
    _controls->setPosition(0, _headline->y() + _headline->height() + 20);
    _controls->layout(w);
    // Comes after the layout, since which rows are near the view depends on where they now stand.
    list_scroll::follow(*this, screenManager, *_controls);
}

void BabyMilestones::setY(double y) {
    Screen::setY(y);
    list_scroll::follow(*this, screenManager, *_controls);
}

// Rests on the column's place and extent, so it is meaningful once draw() has laid the column out.
double BabyMilestones::getScreenHeight() const { return _controls->y() + _controls->extent() + 20; }
