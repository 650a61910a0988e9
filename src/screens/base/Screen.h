#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Scope.h"
#include "app/Confirmation.h"
#include "app/ScreenEvent.h"

namespace ui {
class BitmapSprite;
class BitmapButton;
class Label;
}  // namespace ui

class ScreenManager;
namespace platform {
class Ticker;
}

// The base of every screen: a fixed background, an optional fixed header with
// a caption and a back button, and a content layer that the manager scrolls.
// Screens are built once and shown and hidden for the whole run.
class Screen : public platform::Node {
public:
    explicit Screen(std::string name);
    ~Screen() override;

    const std::string& name() const { return _name; }
    void setManager(ScreenManager* manager) { screenManager = manager; }

    // Children added to a screen go into its content layer.
    void addChild(const platform::NodePtr& child) override;
    void addChildAt(const platform::NodePtr& child, int index) override;
    void removeChild(const platform::NodePtr& child) override;
    using Node::removeChild;

    // The vertical position of a screen is its content layer's offset.
    double y() const override;
    void setY(double y) override;

    double viewWidth() const { return _width.value_or(0); }
    double viewHeight() const { return _height.value_or(0); }
    bool sized() const { return _width.has_value(); }

    bool hasHeader() const { return haveHeader; }
    bool hasBottomNavigation() const { return haveBottomNavigation; }
    bool isScrollable() const { return scrollable; }
    double getHeaderHeight() const;
    virtual double getScreenHeight() const;
    virtual bool processKey(int key);
    const std::shared_ptr<platform::Node>& content() const { return _content; }
    // The header's caption, where the focus goes when the screen comes; null without a header.
    platform::Node* title() const;

    // The manager's protocol. present() hands the screen its value: what was
    // bound to the scope for the data shown before is dropped.
    void present(const std::optional<std::string>& value);
    virtual void setValue(const std::optional<std::string>& value);
    void resize(double width, double height);
    void show(bool animate = true);
    void hide(bool animate = true);
    int fadeCounter() const { return counter; }
    // Off from the moment the screen starts leaving until it is shown again.
    bool takesInput() const { return _takesInput; }
    // The lifetime of what the screen shows: database, picture and page
    // completions bound to it are dropped once the screen hides or shows other data.
    const platform::Scope& scope() const { return _scope; }

    const char* className() const override { return "Screen"; }

protected:
    void setupBackground(const std::string& asset, bool autoSize = false);
    void setupHeader(const std::string& asset, const std::string& caption, bool showBack = false);
    virtual void draw();
    virtual void enable() {}
    virtual void disable() {}
    virtual void setupBeforeShow();
    virtual void setupBeforeHide();
    void goBackInHistory();
    // The screen shows other data from now on: what was bound to its scope is dropped.
    void showsOtherData() { _scope.invalidate(); }
    // Tells, once the store has reported it done, what was done (a short note over the screens).
    void confirm(Confirmation what);
    // Raises a navigation request on this screen.
    void navigate(const std::string& target, bool registerInHistory, std::optional<std::string> value = std::nullopt);

    ScreenManager* screenManager = nullptr;
    bool haveHeader = false;
    bool haveBottomNavigation = false;
    bool scrollable = false;
    bool backgroundAutoSize = false;
    std::string backgroundAsset;
    std::shared_ptr<ui::BitmapSprite> background;
    std::shared_ptr<platform::Node> header;
    std::shared_ptr<ui::Label> headerCaption;
    std::shared_ptr<ui::BitmapButton> headerBack;
    std::string headerCaptionText;
    int counter = 0;

private:
    void startFade(bool in);
    void endFade(bool in);

    std::string _name;
    std::shared_ptr<platform::Node> _content;
    std::optional<double> _width, _height;
    void setTakesInput(bool on);

    platform::Ticker& _ticker;  // outlives every screen
    platform::Subscription _fadeTick;
    platform::Scope _scope;
    bool _takesInput = true;
};
