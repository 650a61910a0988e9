/*
 * Splits a screen into a fixed layer, which holds background and header as direct Node children,
 * and a content node to which the child methods and the vertical position are redirected, so that
 * scrolling moves the content alone. The manager hands over data with present(), sets the size
 * with resize(), which draws, and then calls show() or hide(). Both end in endFade(), at once or
 * after ten ticks, and its event tells the manager when a leaving screen can be taken off. Work
 * bound to the scope is dropped by present() and hide().
 */
#include "screens/base/Screen.h"

#include <cmath>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "platform/Ticker.h"
#include "ui/BitmapButton.h"
#include "ui/Effects.h"
#include "ui/Label.h"
#include "ui/Style.h"

Screen::Screen(std::string name)
    : _name(std::move(name)), _content(std::make_shared<platform::Node>()), _ticker(App::ticker()) {
    setName(_name);
    // Its focusable nodes are read before the tab bar, even those lying under it.
    setFocusGroup(true);
    // The qualified call is needed because this class's addChild would put the content node into
    // itself.
    Node::addChild(_content);
    // Fades and scrolling move ready images instead of redrawing every row.
    setCacheAsBitmap(true);
    _content->setCacheAsBitmap(true);
}

Screen::~Screen() = default;

void Screen::addChild(const platform::NodePtr& child) { _content->addChild(child); }
void Screen::addChildAt(const platform::NodePtr& child, int index) { _content->addChildAt(child, index); }
void Screen::removeChild(const platform::NodePtr& child) { _content->removeChild(child); }

double Screen::y() const { return _content->y(); }
void Screen::setY(double y) { _content->setY(y); }

double Screen::getHeaderHeight() const { return header ? header->height() : 0; }

double Screen::getScreenHeight() const { return viewHeight(); }

bool Screen::processKey(int) { return false; }

void Screen::present(const std::optional<std::string>& value) {
    // Comes before setValue, so that loads which setValue binds to the scope are not dropped with
    // the old ones.
    _scope.invalidate();
    setValue(value);
}

void Screen::setValue(const std::optional<std::string>&) {}

void Screen::resize(double width, double height) {
    // Both sizes start out empty, so the first call draws whatever the numbers are; later calls
    // draw only on a change.
    if (_width == width && _height == height) return;
    _width = width;
    _height = height;
    draw();
}

void Screen::setupBackground(const std::string& asset, bool autoSize) {
    backgroundAutoSize = autoSize;
    backgroundAsset = asset;
    if (background) Node::removeChild(background.get());
    background = std::make_shared<ui::BitmapSprite>(App::assets().bitmap(asset));
    // Index 0 puts the background beneath the content layer, which has been a child since the
    // constructor.
    Node::addChildAt(background, 0);
}

void Screen::setupHeader(const std::string& asset, const std::string& caption, bool showBack) {
    headerCaptionText = caption;
    haveHeader = true;
    if (header) Node::removeChild(header.get());
    if (headerCaption) Node::removeChild(headerCaption.get());
    if (headerBack) Node::removeChild(headerBack.get());
    // Without showBack nothing replaces the old button, and draw() would go on placing one that is
    // no longer a child.
    headerBack.reset();

    header = std::make_shared<platform::Node>();
    header->setName("header");
    header->addChild(std::make_shared<ui::BitmapSprite>(App::assets().bitmap(asset)));
    headerCaption = std::make_shared<ui::Label>(style::headline(style::HEADER_CAPTION_SIZE).color(style::CAPTION_YELLOW));
    headerCaption->setText(caption);
    headerCaption->setDropShadow(ui::captionShadow());
    headerCaption->setName("headerCaption");
    headerCaption->setAccessRole(platform::AccessRole::Heading);
    Node::addChild(header);
    Node::addChild(headerCaption);

    if (showBack) {
        headerBack = std::make_shared<ui::BitmapButton>(App::assets().bitmap("ButtonHeaderBack"));
        headerBack->setName("btnBack");
        // A transparent margin of 8 units makes the button easier to hit.
        const auto& bmp = headerBack->bitmap();
        headerBack->graphics().fillRect({-8, -8, bmp->width() + 16, bmp->height() + 16},
                                        platform::Fill::solid(style::BLACK, 0));
        // Raw listener: the button is its own child.
        headerBack->addEventListener(platform::pointer::TAP, [this](platform::Event&) { goBackInHistory(); });
        Node::addChild(headerBack);
    }
    if (background) background->setY(getHeaderHeight());
}

void Screen::draw() {
    const double w = viewWidth(), h = viewHeight();
    if (background && !backgroundAutoSize && h > 0) {
        // The background stands still below the header: what lies beyond the view is never seen.
        auto top = App::assets().bitmapTop(backgroundAsset, h);
        if (top != background->bitmap()) background->setBitmap(std::move(top));
    }
    if (background && backgroundAutoSize) {
        const auto& bmp = background->bitmap();
        // Scales to cover the view: a 100 x 200 bitmap in a 320 x 480 view starts at 2.4, which is
        // only 240 wide, so the scale becomes 3.2 and the 640 high picture is centred at y = -80.
        double s = h / bmp->height();
        if (bmp->width() * s < w) s = w / bmp->width();
        background->setScale(s);
        background->setPosition(std::round((w - bmp->width() * s) / 2), std::round((h - bmp->height() * s) / 2));
    }
    if (header) {
        // Dividing by the current scale gives the unscaled width, so repeated draws do not
        // compound: 640 units in a 320 view give 0.5, and the next draw again computes 320 / 0.5 =
        // 640.
        const double natural = header->width() / header->scaleX();
        if (natural > 0) header->setScale(w / natural);
        const double hh = header->height();
        headerCaption->setHeight(headerCaption->textHeight() + 4);
        headerCaption->setX(std::round((w - headerCaption->textWidth()) / 2));
        headerCaption->setY(std::round((hh - headerCaption->textHeight()) / 2) - 4);
        if (headerBack) {
            // The button's height includes its enlarged tap area.
            const double bh = headerBack->height();
            headerBack->setX(12);
            // The tap area begins 8 units above the button's origin, hence the added 8: with a
            // header of 88 and a height of 56 the origin is at 24 and the tap area runs from 16 to
            // 72, which is centred.
            headerBack->setY(std::round((hh - bh) * 0.5) + 8);
        }
    }
}

void Screen::setupBeforeShow() { setAlpha(0); }
void Screen::setupBeforeHide() { setAlpha(1); }

platform::Node* Screen::title() const { return headerCaption.get(); }

void Screen::setTakesInput(bool on) {
    _takesInput = on;
    setMouseEnabled(on);
    setMouseChildren(on);
    setAccessHidden(!on);
    if (on) return;
    // A field being edited on a leaving screen types into it no more.
    if (auto* stage = dynamic_cast<platform::Stage*>(root()))
        if (auto* field = stage->focus(); field && contains(field)) stage->setFocus(nullptr);
    // Its keyboard focus goes too.
    if (auto* stage = dynamic_cast<platform::Stage*>(root()))
        if (auto* node = stage->keyFocus(); node && contains(node)) stage->setKeyFocus(nullptr, false);
}

void Screen::show(bool animate) {
    setTakesInput(true);
    setupBeforeShow();
    if (animate) startFade(true);
    else endFade(true);
    // With animation this runs while the fade-in is only starting; without it, after
    // SHOW_ANIM_ENDED has been dispatched.
    enable();
}

void Screen::hide(bool animate) {
    // Completions are dropped when the fade-out starts, so none changes the screen while it is
    // still partly visible.
    _scope.invalidate();
    setTakesInput(false);
    setupBeforeHide();
    if (animate) startFade(false);
    else endFade(false);
    disable();
}

void Screen::startFade(bool in) {
    counter = 0;
    _fadeTick = _ticker.start([this, in] {
        setAlpha(std::clamp(alpha() + (in ? 0.1 : -0.1), 0.0, 1.0));
        // Ten steps of 0.1 cover the whole range; endFade then sets exactly 0 or 1, which summed
        // tenths can miss.
        if (++counter >= 10) endFade(in);
    });
}

void Screen::endFade(bool in) {
    setAlpha(in ? 1 : 0);
    _fadeTick.reset();
    counter = 0;
    // Dispatched last, when alpha, tick and counter are settled, because a listener may act on the
    // screen at once, as the manager does when it removes a hidden one.
    dispatchEvent(ScreenEvent::notification(in ? ScreenEvent::SHOW_ANIM_ENDED : ScreenEvent::HIDE_ANIM_ENDED));
}

void Screen::confirm(Confirmation what) {
    ConfirmationEvent e(what);
    dispatchEvent(e);
}

// The manager reads this target name as a step back and takes the real screen name from its
// history.
void Screen::goBackInHistory() { navigate("history", false); }

void Screen::navigate(const std::string& target, bool registerInHistory, std::optional<std::string> value) {
    ScreenEvent e(target, registerInHistory, std::move(value));
    dispatchEvent(e);
}
