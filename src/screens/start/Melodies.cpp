/*
 * Lists sounds with an audio player in each row and lets one of them play at a time. A fixed table
 * supplies caption, key, sound and icon; the key ties a row to its player. Selecting a row stops
 * the other players and toggles its own, and the players' state events lead back to markPlaying(),
 * which recolours the captions.
 */
#include "screens/start/Melodies.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "ui/AudioPlayer.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

const std::vector<Melodies::Sound>& Melodies::sounds() {
    static const std::vector<Sound> rows = {
        {"„Waschmaschine“", "waschmaschine", "Melody7", "IconWashingmachine"},
        {"„Staubsauger“", "staubsauger", "Melody8", "IconVacuum"},
        {"„Traumland“", "traumland", "Melody1", "IconMoon"},
        {"„Kuschelbär“", "kuschelbaer", "Melody2", "IconBear"},
        {"„Feenland“", "feenland", "Melody3", "IconFairy"},
        {"„Auto“", "auto", "Melody4", "IconCar"},
        {"„Regen“", "regen", "Melody5", "IconRain"},
        {"„Dunstabzugshaube“", "dunstabzughaube", "Melody6", "IconExhaust"},
    };
    return rows;
}

Melodies::Melodies() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Melodien & Geräusche", true);
    haveBottomNavigation = true;
    scrollable = true;

    _headline = std::make_shared<ui::Label>(style::screenHeadline().color(style::BRAND_RED));
    _headline->setText(HEADLINE);
    _butterfly = ui::butterfly();

    _list = std::make_shared<ui::List>();
    for (const auto& s : sounds()) {
        auto player = std::make_shared<ui::AudioPlayer>(s.sound, App::assets().bitmap(s.icon));
        _players.emplace_back(s.key, player);
        // The player is also the row's left icon, which is how markPlaying() gets from a row to
        // its player. The key is what the row hands to itemSelected().
        _list->addItem(std::make_shared<ui::ListItem>(s.caption, s.key, player));
    }
    for (const auto& n : std::initializer_list<platform::NodePtr>{_butterfly, _headline, _list}) addChild(n);

    // Raw listeners: they are on its own children, which go with it.
    // The playing sound's row shows its caption in yellow, like a header caption.
    _list->addEventListener(ui::AudioPlayer::EVENT_STATE, [this](platform::Event&) { markPlaying(); });
    _list->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& v = static_cast<const ui::ListEvent&>(e).value();
        if (v) itemSelected(*v);
    });
}

void Melodies::draw() {
    Screen::draw();
    const double w = viewWidth();
    _headline->setWidth(w - 40);
    _headline->setPosition(40, 40);
    ui::placeButterfly(*_butterfly, w);
    _list->setPosition((w - _list->width()) / 2, _headline->y() + _headline->textHeight() + 20);
}

// Goes through all rows on each state event, so a row whose sound has ended turns white again
// without a record of which one was yellow.
void Melodies::markPlaying() {
    for (int i = 0; i < _list->count(); ++i) {
        const auto row = _list->itemAt(i);
        // The cast gives null for an icon that isn't a player, and such a row gets white.
        const auto player = std::dynamic_pointer_cast<ui::AudioPlayer>(row->leftIcon());
        row->label()->setColor(player && player->iconState() == 2 ? style::CAPTION_YELLOW : style::WHITE);
    }
}

double Melodies::getScreenHeight() const { return _list->y() + _list->height() + 20; }

std::shared_ptr<ui::AudioPlayer> Melodies::player(const std::string& key) const {
    for (const auto& [k, p] : _players)
        if (k == key) return p;
    // Callers must expect null for a key that isn't in the table.
    return nullptr;
}

// For "regen" the other seven players are stopped and its own is toggled, so the same row both
// starts and stops its sound. A key without a player stops them all and starts none.
void Melodies::itemSelected(const std::string& key) {
    std::shared_ptr<ui::AudioPlayer> tapped;
    for (const auto& [k, p] : _players) {
        if (k == key) tapped = p;
        else p->stopAudio();
    }
    if (tapped) tapped->toggleAudio();
}
