#include "screens/start/Welcome.h"

#include "app/App.h"
#include "app/Settings.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "platform/services/Services.h"
#include "ui/BitmapButton.h"
#include "ui/Label.h"
#include "ui/Style.h"

#include <algorithm>

Welcome::Welcome() : Screen(NAME) {
    setupBackground("BackgroundWelcome", true);
    struct Target {
        const char* asset;
        const char* screen;
    };
    const Target targets[] = {{"ButtonBaby", "baby"},         {"ButtonPlanner", "planner"},
                              {"ButtonLexicon", "lexicon"},   {"ButtonDiary", "diary"},
                              {"ButtonProducts", "products"}, {"ButtonMelodies", "melodies"}};
    for (const auto& t : targets) _buttons.push_back(addButton(t.asset, t.screen, nullptr));
    _btnStatement = addButton("ButtonStatement", "statement", "pageStatement");
    _btnInfo = addButton("ButtonInfo", "info", nullptr);

    _butterfly = std::make_shared<ui::BitmapSprite>(App::assets().bitmap("ButterflyWelcome"));
    _butterfly->setName(style::DECORATION);
    _butterfly->setMouseEnabled(false);
    _logo = std::make_shared<ui::BitmapSprite>(App::assets().bitmap("Logo"));
    _logo->setMouseEnabled(false);
    addChild(_butterfly);
    addChild(_logo);

    _text1 = std::make_shared<ui::Label>(style::headline(52).color(style::BRAND_RED));
    _text1->setText("Die Nr. 1*");
    _text2 = std::make_shared<ui::Label>(style::headline(37).color(style::BRAND_RED));
    _text2->setText("für Kinder bei Fieber und Schmerzen");
    _text3 = std::make_shared<ui::Label>(style::neutral(17).color(style::BRAND_RED).multiline());
    _text3->setAlign(platform::TextAlign::Right);
    _text3->setText(FOOTNOTE);
    addChild(_text1);
    addChild(_text2);
    addChild(_text3);
}

std::shared_ptr<ui::BitmapButton> Welcome::addButton(const char* asset, const char* target, const char* value) {
    auto button = std::make_shared<ui::BitmapButton>(App::assets().bitmap(asset));
    button->setName(asset);
    const std::string screen = target;
    const std::optional<std::string> v = value ? std::optional<std::string>(value) : std::nullopt;
    // Raw listeners: they are on its own children, which go with it.
    button->addEventListener(platform::pointer::TAP, [this, screen, v](platform::Event&) { navigate(screen, true, v); });
    addChild(button);
    return button;
}

void Welcome::draw() {
    Screen::draw();
    const double w = viewWidth(), h = viewHeight();
    // The rows stand where the design, a screen of the background's height,
    // puts them. A taller screen shares its extra height equally among the
    // three bands of sky: above the tiles, between them and the footnote (which
    // keeps the middle below them), and below the footnote.
    const double lift = std::max(0.0, h - DESIGN_HEIGHT) / 3;
    const double xs[] = {16, 317};
    const double ys[] = {230 + lift, 420 + lift, 610 + lift};
    for (size_t i = 0; i < _buttons.size(); ++i) _buttons[i]->setPosition(xs[i % 2], ys[i / 2]);
    _btnStatement->setPosition(16, h - _btnStatement->height());
    _btnInfo->setPosition(317, h - _btnInfo->height());

    _butterfly->setPosition(w - _butterfly->width(), 0);
    _logo->setPosition(0, 0);
    _text1->setPosition(w / 2 - 24, _butterfly->height() - 26);
    // The claim keeps the same margin at both sides: too wide, it is set smaller.
    constexpr double CLAIM_MARGIN = 30, CLAIM_SIZE = 37;
    _text2->setSize(CLAIM_SIZE);
    const double room = w - 2 * CLAIM_MARGIN - 2 * platform::TextField::GUTTER;
    if (_text2->textWidth() > room) _text2->setSize(std::floor(CLAIM_SIZE * room / _text2->textWidth()));
    // Below the headline's descenders, never on them.
    _text2->setPosition(w - _text2->textWidth() - CLAIM_MARGIN,
                        _text1->y() + std::max(56.0, std::ceil(_text1->textHeight()) - 6));
    _text3->setX(30);
    _text3->setWidth(w - 60);
    _text3->setY((_btnStatement->y() + ys[2] + _buttons[5]->height()) / 2 - 20);

    if (!_inited) {
        _inited = true;
        showSurvey();
    }
}

void Welcome::showSurvey() {
    auto& services = App::services();
    _survey = &services.stores->open("survey");
    if (!_survey->has("dismissed")) {
        _survey->set("dismissed", false);
        _survey->set("count", 0LL);
        _survey->flush();
    } else {
        _dismissed = _survey->getBool("dismissed");
        // A count from a damaged or edited store means no more than it can:
        // below zero is none shown yet, above the limit is the limit.
        _count = std::clamp<long long>(_survey->getInt("count"), 0, MAX_SURVEY_SHOWINGS);
    }
    if (_dismissed || _count >= MAX_SURVEY_SHOWINGS || !services.alert->available()) return;
    _survey->set("count", _count + 1);
    _survey->flush();
    services.alert->show(0, "Helfen Sie uns, die Calmora „Mimbelo“ App zu verbessern!",
                         "Klicken Sie hier und teilen Sie uns Ihre Meinung mit!", "Später", {"Ja", "Nein danke"},
                         [this](platform::AlertResult result) {
                             if (result.cancelled) return;
                             if (result.button != 1 && result.button != 2) return;
                             _survey->set("dismissed", true);
                             _survey->flush();
                             if (result.button == 1) App::services().urls->open(settings::SURVEY_URL);
                         });
}
