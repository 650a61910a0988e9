#include <gtest/gtest.h>

#include <memory>

#include "TestScreens.h"
#include "platform/Keys.h"
#include "platform/Stage.h"
#include "platform/Ticker.h"
#include "screens/base/ScreenManager.h"
#include "support/AppFixture.h"
#include "ui/AudioPlayer.h"
#include "ui/DatePicker.h"
#include "ui/Navigation.h"

// Whoever listens to something that may outlive it holds a handle: once the
// listener is gone, nothing it listened to can call into it.
namespace {

TEST(ListenerLifetime, NothingTheManagerServedReachesItOnceItIsGone) {
    AppFixture f;
    f.start();
    f.idle();
    auto root = std::make_shared<platform::Node>();
    auto container = std::make_shared<platform::Node>();
    root->addChild(container);
    auto screen = std::make_shared<TallScreen>("test-lifetime");
    auto other = std::make_shared<TallScreen>("test-lifetime-other");
    auto bar = std::make_shared<ui::Navigation>(640, 98);
    std::shared_ptr<platform::Node> overlay;
    {
        ScreenManager manager(*root, container);
        manager.addScreen(screen);
        manager.addScreen(other);
        manager.setBottomNavigation(bar);
        manager.resize(640, 920);
        manager.showScreenByName("test-lifetime-other");
        manager.showScreenByName("test-lifetime");  // the other one is still fading out
        manager.showOverlay(std::make_shared<platform::Node>());
        manager.getDatePicker();
        overlay = manager.overlay();
        ASSERT_TRUE(container->hasEventListener(platform::pointer::DOWN));
        ASSERT_TRUE(screen->hasEventListener(ScreenEvent::GOTO));
    }
    // Every listener of the manager went with it...
    const std::pair<platform::EventDispatcher*, const char*> listened[] = {
        {container.get(), platform::pointer::DOWN},
        {overlay.get(), platform::pointer::TAP},
        {screen.get(), ScreenEvent::GOTO},
        {screen.get(), ScreenEvent::HIDE_ANIM_ENDED},
        {other.get(), ScreenEvent::GOTO},
        {other.get(), ScreenEvent::HIDE_ANIM_ENDED},
        {bar.get(), ui::NavigationEvent::EVENT_SELECTION_CHANGED},
        {root.get(), platform::KeyEvent::KEY_DOWN},
    };
    for (const auto& [dispatcher, type] : listened) EXPECT_FALSE(dispatcher->hasEventListener(type)) << type;
    // ...and so did what it had put into the container: screens, sheet, overlay, tab bar.
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_EQ(screen->parent(), nullptr);
    // Late requests, fades and tab changes reach nothing.
    screen->dispatchEvent(ScreenEvent("test-lifetime-other", true));
    f.idle();
    bar->dispatchEvent(ui::NavigationEvent("test-lifetime-other"));
    EXPECT_EQ(screen->alpha(), 1);
}

// Frame ticks are taken through handles: a widget that goes while it
// animates leaves nothing running on the ticker.
TEST(ListenerLifetime, AWidgetThatGoesWhileItAnimatesLeavesTheTickerIdle) {
    AppFixture f;
    f.start();
    f.idle();
    auto& ticker = f.host->ticker();
    ASSERT_FALSE(ticker.active());
    {
        ui::AudioPlayer player("Melody1", App::assets().bitmap("IconMoon"));
        player.toggleAudio();
        ASSERT_TRUE(player.isPlaying());
        EXPECT_TRUE(ticker.active());
    }
    EXPECT_FALSE(ticker.active());

    auto picker = f.manager().getDatePicker();
    auto& wheel = picker->wheel(ui::DatePicker::DAYS);
    const auto b = wheel.boundsIn(&f.app());
    f.press(b.x + b.w / 2, 700);
    f.move(b.x + b.w / 2, 650);
    f.release(b.x + b.w / 2, 650);
    ASSERT_TRUE(picker->settling());
    f.manager().removeDatePicker();
    picker.reset();
    EXPECT_FALSE(ticker.active());
}

}  // namespace
