/*
 * Loads the diary entries of one category, or of all, and shows them newest first as report rows
 * under day headings. setValue settles the category, adds the fixed rows and starts the query;
 * dataLoaded appends the entries below them when the result arrives. Entry rows are registered
 * with an estimated height and a factory instead of being built at once, and draw and setY let
 * list_scroll follow the view. Deleting starts from a question and leaves the screen when the
 * statement has completed.
 */
#include "screens/diary/DiaryList.h"

#include <algorithm>

#include "app/App.h"
#include "store/Database.h"
#include "app/ScreenEvent.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "screens/base/DeleteQuestion.h"
#include "screens/base/ListScroll.h"
#include "domain/diary/DiaryVocabulary.h"
#include "domain/Records.h"
#include "domain/diary/FeverReadings.h"
#include "ui/BitmapButton.h"
#include "ui/BitmapSprite.h"
#include "ui/DoctorCard.h"
#include "ui/Label.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "domain/RecordDate.h"
#include "ui/ReportItem.h"
#include "ui/RowColumn.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

#include "domain/Shown.h"

namespace {

using records::afterFirstBlank;
using records::field;

constexpr double GAP = 10;  // between the items of the column

}  // namespace

DiaryList::Report DiaryList::reportOf(const Record& entry) {
    Report r;
    const std::string category = field(entry, "category");
    r.title = field(entry, "type");
    if (category == "fever") {
        // The title takes only what follows the first blank of the stored temperature, while the
        // icon below is chosen from the numeric reading of the same entry.
        r.title += ": " + shown::storedText(afterFirstBlank(field(entry, "temperature")));
        r.icon = diary::feverIcon(temperature::readingOf(entry).celsius());
    } else {
        const auto c = diary::category(category);
        r.icon = c ? c->icon : "ListIconGeneral";
    }
    // The day already stands in the heading above the row, so only the part of the date after its
    // first blank is kept.
    r.time = afterFirstBlank(field(entry, "date"));
    std::vector<std::string> lines;
    // Empty columns are skipped, so an entry that fills only "strength" and "cause" gives two
    // lines and no gaps between them.
    for (const char* column : {"strength", "duration", "pain", "location", "symptoms", "cause"})
        if (!field(entry, column).empty()) lines.push_back(field(entry, column));
    if (!field(entry, "medicine").empty()) lines.push_back("Verabreichte Medikamente: " + field(entry, "medicine"));
    if (!field(entry, "description").empty()) lines.push_back(field(entry, "description"));
    // The line break goes before each line but the first: "a" and "b" become "a\nb", with nothing
    // trailing.
    for (size_t i = 0; i < lines.size(); ++i) r.details += (i ? "\n" : "") + lines[i];
    return r;
}

std::string DiaryList::captionFor(const std::string& type) {
    static const std::map<std::string, std::string> captions{
        {"doctor", "Arzttermine"}, {"waxination", "Impfungen"},          {"medicine", "Medikament"},
        {"sickness", "Sonstige Erkrankungen"}, {"allergy", "Allergien"}, {"fever", "Fieber"},
        {"pain", "Kopfschmerzen"},
    };
    auto it = captions.find(type);
    // "all" is not in the map on purpose of this fallback: it and an unknown key both get the
    // general caption.
    return it == captions.end() ? "Alle Einträge" : it->second;
}

DiaryList::DiaryList() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, captionFor("all"), true);
    haveBottomNavigation = true;
    scrollable = true;
    _butterfly = ui::butterfly();
    _controls = std::make_shared<ui::RowColumn>();
    _controls->setName("controls");
    addChild(_butterfly);
    addChild(_controls);
    // Raw listeners: they are on itself and its own children, which go with it.
    // Hidden, the list keeps no rows: it reads them anew whenever it is shown.
    addEventListener(ScreenEvent::HIDE_ANIM_ENDED, [this](platform::Event&) { _controls->clear(); });
    _controls->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        // A missing value is ignored. An empty one is different: it is what starts the deletion in
        // the last branch.
        const auto& key = static_cast<const ui::ListEvent&>(e).value();
        if (!key) return;
        // The listed category goes along, so the new form opens with it; DiaryNew::setValue turns
        // "all" into "sickness".
        if (*key == "diary-new") navigate("diary-new", false, _type);
        else if (*key == "dose") navigate("dose", _type == "fever", "diary");
        else if (key->empty()) deleteList();
    });
    _controls->addEventListener(ui::ReportEvent::REPORT_SELECTED, [this](platform::Event& e) {
        // The edit form is given the entry's database id as text.
        navigate("diary-edit", true, std::to_string(static_cast<const ui::ReportEvent&>(e).id()));
    });
}

void DiaryList::addLabel(const std::string& text, double size, const std::string& font) {
    auto label = std::make_shared<ui::Label>(ui::TextStyle(size, font).color(style::TEXT_BLUE).multiline());
    label->setWidth(555);
    label->setText(text);
    _controls->add(label, ui::RowColumn::Place::Left, GAP);
}

void DiaryList::setValue(const std::optional<std::string>& value) {
    // A missing, empty or unknown value ends as "all", so _type is either "all" or a key of the
    // vocabulary from here on.
    _type = value && !value->empty() ? *value : "all";
    if (_type != "all" && !diary::category(_type)) _type = "all";
    setupHeader(style::HEADER, captionFor(_type), true);
    // The column and the count start from nothing on each call; otherwise a second call would add
    // its rows below those of the first and the deletion question would name too many entries.
    _controls->clear();
    _entries = 0;
    auto& assets = App::assets();
    auto create = std::make_shared<ui::ListItem>("Neuen Eintrag erstellen", "diary-new", assets.bitmap("ListIconNew"),
                                                 assets.bitmap("ListIconArrow"));
    create->setType(ui::ListItem::SINGLE);
    _controls->add(create, ui::RowColumn::Place::Centred, GAP);
    // The dose log, near the top of the medicines and, to be found at night, of the fever readings.
    if (_type == "medicine" || _type == "fever") {
        auto give = std::make_shared<ui::ListItem>("Gabe eintragen", "dose", assets.bitmap("ListIconMedicine"),
                                                   assets.bitmap("ListIconArrow"));
        give->setType(ui::ListItem::SINGLE);
        _controls->add(give, ui::RowColumn::Place::Centred, GAP);
    }
    if (_type == "fever") {
        auto curve = std::make_shared<ui::BitmapButton>(assets.bitmap("ButtonCurve"));
        curve->setName("btnCurve");
        // Raw listener: the button is its own row.
        curve->addEventListener(platform::pointer::TAP, [this](platform::Event&) { navigate("diary-curve", false); });
        _controls->add(curve, ui::RowColumn::Place::Centred, GAP);
        addLabel(ADVICE, 24, style::BODY_FONT);
    }
    // The fixed rows are laid out before the query answers. Without a size there is no view width
    // to lay them out with, so this waits for a later draw.
    if (sized()) draw();
    auto done = scope().bind([this](const SqlStatement& result) { dataLoaded(result); });
    if (_type == "all") {
        App::DB->query(SELECT, done);
    } else {
        // The category key reaches the statement as a bound parameter.
        auto st = std::make_shared<SqlStatement>(std::string(SELECT) + "WHERE category = ?");
        // Parameters count from 0, so this fills the first and only question mark.
        st->setParameter(0, _type);
        App::DB->executeStatement(st, done);
    }
}

void DiaryList::dataLoaded(const SqlStatement& result) {
    // The list holds pointers to records, not copies; whatever has to outlast this method must be
    // copied out of them.
    const auto entries = records::latestFirst(result.rows());
    const ui::ReportItem::Shape shape = ui::ReportItem::shape();
    std::string lastHeading;
    records::DayHeadings headings;
    for (const Record* record : entries) {
        const Record& entry = *record;
        const auto id = records::idOf(entry);
        // Without an id a tap could not open the entry, so it gets no row, no heading and no place
        // in the count.
        if (!id) continue;
        const std::string& heading = headings.of(field(entry, "date"));
        // The entries are sorted by time, so those of one day lie next to each other and a heading
        // is needed only where it changes: days A, A, B give two headings for three rows.
        if (heading != lastHeading) {
            _controls->addHeading(heading, style::TEXT_BLUE, GAP);
            lastHeading = heading;
        }
        const Report r = reportOf(entry);
        const std::string picture = field(entry, "picture");
        // The estimated height holds the row's place until the factory runs. That can be after
        // this method has returned, so the factory owns copies of the id, the report and the
        // picture.
        _controls->addLater(shape.width, ui::ReportItem::estimatedHeightOf(shape, r.details, !picture.empty()),
                            ui::RowColumn::Place::Centred, GAP, [id = *id, r, picture] {
                                auto& assets = App::assets();
                                return std::make_shared<ui::ReportItem>(id, assets.bitmap(r.icon), r.title,
                                                                        assets.bitmap("ListIconTime"), r.time,
                                                                        r.details, picture);
                            }, *id);
        // Counts the rows really listed; deleteList names this number in its question.
        ++_entries;
    }
    if (entries.empty()) addLabel(_type == "all" ? EMPTY_ALL : EMPTY, 24, style::BODY_FONT);
    // After the fever readings: when to see a doctor.
    if (_type == "fever") _controls->add(std::make_shared<ui::DoctorCard>(), ui::RowColumn::Place::Centred, GAP);
    if (!entries.empty())
        _controls->add(delete_question::row("Alle Einträge löschen"), ui::RowColumn::Place::Centred, GAP);
    // The new rows need a layout before the scroll position is checked, because getScreenHeight is
    // computed from the column's extent.
    draw();
    list_scroll::keepInRange(*this, screenManager);
}

void DiaryList::deleteList() {
    // The type is copied into the answer's callback, so the statement deletes the category that
    // the question named.
    const std::string type = _type;
    const std::string what = type == "all" ? "Alle Einträge des Tagebuchs löschen?"
                                           : "Alle Einträge unter „" + captionFor(type) + "“ löschen?";
    const std::string question =
        what + " " + delete_question::howMany(_entries, "Eintrag", "Einträge");
    // The answer and the delete's completion count only while this list is shown.
    delete_question::ask(question, scope().bind([this, type] {
        // The confirmation and the step back wait for the statement's completion, not for the tap
        // on the answer.
        auto back = scope().bind([this](const SqlStatement&) {
            confirm(Confirmation::AllDeleted);
            goBackInHistory();
        });
        if (type == "all") {
            App::DB->query("DELETE FROM diary", back);
            return;
        }
        auto st = std::make_shared<SqlStatement>("DELETE FROM diary WHERE category = ?");
        st->setParameter(0, type);
        App::DB->executeStatement(st, back);
    }));
}

void DiaryList::draw() {
    Screen::draw();
    ui::placeButterfly(*_butterfly, viewWidth());
    // The order matters: the butterfly's place depends on the view width, the column starts below
    // the butterfly, and the rows must be laid out before list_scroll looks at them.
    _controls->setPosition(0, ui::belowButterfly(*_butterfly));
    _controls->layout(viewWidth());
    list_scroll::follow(*this, screenManager, *_controls);
}

void DiaryList::setY(double y) {
    Screen::setY(y);
    list_scroll::follow(*this, screenManager, *_controls);
}

// The column's top and extent plus a margin of 20: a column at 100 with an extent of 900 gives
// 1020.
double DiaryList::getScreenHeight() const { return _controls->y() + _controls->extent() + 20; }
