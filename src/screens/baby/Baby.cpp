#include "screens/baby/Baby.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "store/Database.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "platform/services/Services.h"
#include "domain/baby/BabyVocabulary.h"
#include "ui/BitmapButton.h"
#include "ui/BitmapSprite.h"
#include "ui/FrameLarge.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

namespace {

std::shared_ptr<ui::Label> label(double size, std::uint32_t color, bool multiline, const std::string& font,
                                 double leading = 0, const std::string& text = {}) {
    auto l = std::make_shared<ui::Label>(ui::TextStyle(size, font).color(color).multiline(multiline).leading(leading));
    if (!text.empty()) l->setText(text);
    return l;
}

std::string column(const Record& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

}  // namespace

Baby::Baby() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Mimbelo", true);
    haveBottomNavigation = true;
    scrollable = true;

    auto& assets = App::assets();
    const std::string khaki = style::HEADLINE_FONT;
    _headline = label(48, style::BRAND_RED, true, khaki, -8, HEADLINE);
    _intro = label(32, style::BRAND_RED, true, khaki, -6, INTRO);
    _hName = label(24, style::BLACK, false, style::BODY_FONT, 0, "Name:");
    _hAge = label(24, style::BLACK, false, style::BODY_FONT, 0, "Alter:");
    _hBirthday = label(24, style::BLACK, false, style::BODY_FONT, 0, "Geburtsdatum:");
    _lName = label(54, style::BRAND_RED, false, khaki);
    _lAge = label(32, style::BRAND_RED, true, khaki);
    _lBirthday = label(32, style::BRAND_RED, false, khaki);
    _hint = label(24, style::BRAND_RED, false, khaki, 0, "Letzter Schnappschuss");
    _hint->setMouseEnabled(false);

    // Raw listeners: they are on its own children, which go with it.
    _button = std::make_shared<ui::BitmapButton>(assets.bitmap("ButtonEnter"));
    _button->setName("btnEnter");
    _button->addEventListener(platform::pointer::TAP, [this](platform::Event&) { navigate("baby-create", true); });
    _buttonPlus = std::make_shared<ui::BitmapButton>(assets.bitmap("ButtonPlus"));
    _buttonPlus->setName("btnPlus");
    _buttonPlus->addEventListener(platform::pointer::TAP, [this](platform::Event&) { navigate("baby-create", true); });
    _buttonEdit = std::make_shared<ui::BitmapButton>(assets.bitmap("ButtonEdit"));
    _buttonEdit->setName("btnEdit");
    _buttonEdit->addEventListener(platform::pointer::TAP, [this](platform::Event&) {
        navigate("baby-data-edit", true, std::to_string(_babyId));
    });
    for (const auto& b : {_buttonPlus, _buttonEdit}) b->setPosition(552, 15);

    _list = std::make_shared<ui::List>();
    _list->addItem(std::make_shared<ui::ListItem>("Entwicklungsstadien von Babys und Kleinkindern", "baby-info",
                                                  assets.bitmap("ListIconGeneral"), assets.bitmap("ListIconArrow")));
    _list->addItem(std::make_shared<ui::ListItem>("Meilensteine", "baby-milestones", assets.bitmap("ListIconMilestone"),
                                                  assets.bitmap("ListIconArrow")));
    _list->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& key = static_cast<const ui::ListEvent&>(e).value();
        if (key && !key->empty()) navigate(*key, true, std::to_string(_babyId));
    });
    _babyList = std::make_shared<ui::List>();
    _babyList->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        // A chosen child's card comes on this very screen: no request, no history.
        const auto& id = static_cast<const ui::ListEvent&>(e).value();
        if (id) open(*id);
    });
    _butterfly = ui::butterfly();

    freshFrame();
    for (const auto& n : std::initializer_list<platform::NodePtr>{_butterfly, _headline, _hint, _list, _babyList})
        addChild(n);
    _babyList->setVisible(false);
}

void Baby::freshFrame() {
    // A new frame for every opening: a card never shows another child's picture.
    auto frame = std::make_shared<ui::FrameLarge>();
    frame->setMouseEnabled(false);
    frame->setMouseChildren(false);
    if (_frame) {
        frame->setVisible(_frame->visible());
        frame->setPosition(_frame->x(), _frame->y());
        const int at = content()->childIndex(_frame.get());
        removeChild(_frame);
        addChildAt(frame, at < 0 ? 0 : at);
    } else {
        addChildAt(frame, 0);
    }
    _frame = frame;
}

void Baby::setValue(const std::optional<std::string>& value) { open(value.value_or("")); }

void Baby::open(const std::string& value) {
    showsOtherData();
    for (const auto& n : std::initializer_list<platform::NodePtr>{_intro, _button, _hName, _lName, _hAge, _lAge,
                                                                    _hBirthday, _lBirthday})
        if (n->parent()) removeChild(n);
    setHeaderButton(nullptr);
    _pictureLoaded = false;
    freshFrame();

    const std::int64_t id = baby::leadingInteger(value).value_or(0);
    if (id != 0) return showCard(id);
    _babyId = 0;
    App::DB->query("SELECT * FROM baby ORDER BY id", scope().bind([this](const SqlStatement& result) {
        if (result.rows().empty()) return showInvitation();
        setHeaderButton(_buttonPlus);
        showList(result);
    }));
}

void Baby::setHeaderButton(const std::shared_ptr<ui::BitmapButton>& button) {
    for (const auto& b : {_buttonPlus, _buttonEdit})
        if (b != button && b->parent()) header->removeChild(b);
    if (button && !button->parent()) header->addChild(button);
}

void Baby::showList(const SqlStatement& result) {
    _face = Face::List;
    _headline->setText(HEADLINE_LIST);
    _babyList->setVisible(true);
    for (const auto& n : std::initializer_list<platform::NodePtr>{_frame, _hint, _list}) n->setVisible(false);
    _babyList->clear();
    auto& assets = App::assets();
    for (const auto& row : result.rows())
        _babyList->addItem(std::make_shared<ui::ListItem>(column(row, "name"), column(row, "id"), nullptr,
                                                          assets.bitmap("ListIconArrow")));
    if (sized()) draw();
}

void Baby::showInvitation() {
    _face = Face::Invitation;
    _headline->setText(HEADLINE);
    _babyList->setVisible(false);
    for (const auto& n : std::initializer_list<platform::NodePtr>{_frame, _hint, _list}) n->setVisible(true);
    if (!_intro->parent()) addChild(_intro);
    if (!_button->parent()) addChild(_button);
    if (sized()) draw();
}

void Baby::showCard(std::int64_t id) {
    _face = Face::Card;
    _headline->setText(HEADLINE);
    _babyList->setVisible(false);
    for (const auto& n : std::initializer_list<platform::NodePtr>{_frame, _hint, _list}) n->setVisible(true);
    _babyId = id;
    setHeaderButton(_buttonEdit);
    if (sized()) draw();

    // The id is joined into the texts only as the integer it was parsed to.
    const std::string sid = std::to_string(id);
    App::DB->query("SELECT picture FROM milestones WHERE baby =" + sid + " AND picture != '' ORDER BY ID DESC LIMIT 0,1",
                   scope().bind([this, sid](const SqlStatement& result) {
                       if (!result.rows().empty()) {
                           const std::string picture = column(result.rows().front(), "picture");
                           if (!picture.empty()) {
                               _pictureLoaded = true;
                               _frame->setPhoto(picture);
                           }
                       }
                       App::DB->query("SELECT name, birthday, picture FROM baby WHERE id=" + sid + " LIMIT 0,1",
                                      scope().bind([this](const SqlStatement& child) { cardLoaded(child); }));
                   }));
}

void Baby::cardLoaded(const SqlStatement& result) {
    if (result.rows().empty()) {
        showInvitation();  // the child is gone; the header keeps its edit button
        return;
    }
    const Record& row = result.rows().front();
    const std::string birthday = column(row, "birthday");
    const QDate today = QDateTime::fromMSecsSinceEpoch(App::services().clock->nowMs()).date();
    _name = column(row, "name");
    _lName->setText(_name);
    _lAge->setText(baby::ageText(birthday, today));
    const std::string picture = column(row, "picture");
    if (!picture.empty() && !_pictureLoaded) {
        _pictureLoaded = true;
        _frame->setPhoto(picture);
    }
    _lBirthday->setText(birthday);
    for (const auto& n : std::initializer_list<platform::NodePtr>{_hName, _lName, _hAge, _lAge, _hBirthday, _lBirthday})
        addChild(n);
    if (sized()) draw();
}

void Baby::draw() {
    Screen::draw();
    const double w = viewWidth();
    ui::placeButterfly(*_butterfly, w);
    _headline->setPosition(40, 50);
    _headline->setWidth(w - 40);
    const double below = _headline->y() + _headline->height();

    _frame->setPosition(272, below - 20);
    const double frameBottom = _frame->y() + _frame->height();
    _hint->setPosition(w - 40 - _hint->width(), frameBottom - 15);
    // The caption names a snapshot: under the frame's placeholder it would name nothing.
    _hint->setVisible(_face == Face::Card && _pictureLoaded);
    const double listX = (w - _list->width()) / 2;
    _intro->setPosition(40, below + 20);
    _intro->setSize(32);
    // Four lines beside the frame: the headline font runs wider than the text was set for, so it steps down
    // from its size 32 until its longest line fits.
    const double room = std::min(280.0, _frame->x() - 40 - 8);
    _intro->setWidth(1000);
    if (_intro->textWidth() > room) _intro->setSize(std::floor(32 * (room - 8) / _intro->textWidth()));
    _intro->setWidth(room);
    _button->setPosition(listX, _intro->y() + _intro->height() + 10);

    fitName(_frame->x() - style::DECORATION_CLEARANCE - 40 - 2 * platform::TextField::GUTTER);
    double y = below + 20;
    for (const auto& l : {_hName, _lName, _hAge, _lAge, _hBirthday, _lBirthday}) {
        if (l == _hBirthday) y += 10;
        l->setPosition(40, y);
        if (l->multiline() && l != _lName) l->setWidth(250);
        y += l->height();
    }
    _babyList->setPosition((w - _babyList->width()) / 2, 130);

    // The texts run taller in this font than the frame: the rows keep clear of the button and the labels.
    double listY = _hint->y() + 50;
    if (_button->parent()) listY = std::max(listY, _button->y() + _button->height() + 20);
    if (_lBirthday->parent()) listY = std::max(listY, _lBirthday->y() + _lBirthday->height() + 20);
    _list->setPosition(listX, listY);
}

void Baby::fitName(double room) {
    // A long name is set smaller so that it ends before the frame, but never
    // smaller than the values under it; what is still too long wraps to a
    // second line, and past that ends with an ellipsis.
    constexpr double NAME_SIZE = 54, LEAST_NAME_SIZE = 32;
    _lName->setMultiline(false);
    _lName->setLeading(0);
    _lName->setText(_name.empty() ? _lName->text() : _name);
    _lName->setSize(NAME_SIZE);
    if (_lName->textWidth() <= room) return;
    _lName->setSize(std::max(LEAST_NAME_SIZE, std::floor(NAME_SIZE * room / _lName->textWidth())));
    if (_lName->textWidth() <= room) return;
    _lName->setMultiline(true);
    _lName->setLeading(-6);
    _lName->setWidth(room + 2 * platform::TextField::GUTTER);
    QString text = QString::fromStdString(_lName->text());
    while (_lName->numLines() > MAX_NAME_LINES && text.size() > 1) {
        text.chop(1);
        _lName->setText(text.trimmed().toStdString() + "…");
    }
}

double Baby::getScreenHeight() const {
    if (_face == Face::List) return _babyList->y() + _babyList->height() + 20;
    return _list->y() + _list->height() + 20;
}
