#include "host/AppRoot.h"

#include <cmath>

#include "store/Database.h"
#include "screens/base/ScreenManager.h"
#include "store/Storage.h"
#include "platform/Assets.h"
#include "platform/PageEngine.h"
#include "ui/PageView.h"
#include "platform/Stage.h"
#include "platform/services/Services.h"
#include "ui/Navigation.h"
#include "ui/Style.h"
#include "screens/start/Welcome.h"
#include "screens/info/Info.h"
#include "screens/info/InfoDetail.h"
#include "screens/products/Products.h"
#include "screens/products/ProductsExplore.h"
#include "screens/products/ProductsExploreDetail.h"
#include "screens/products/ProductsProducts.h"
#include "screens/products/ProductsProductsDetail.h"
#include "screens/products/ProductsDosage.h"
#include "screens/lexicon/Lexicon.h"
#include "screens/lexicon/LexiconDetail.h"
#include "screens/lexicon/LexiconTopic.h"
#include "screens/planner/Planner.h"
#include "screens/planner/PlannerList.h"
#include "screens/planner/PlannerNew.h"
#include "screens/planner/PlannerEdit.h"
#include "screens/diary/Diary.h"
#include "screens/diary/DiaryList.h"
#include "screens/diary/DiaryCurve.h"
#include "screens/diary/DiaryNew.h"
#include "screens/diary/DiaryEdit.h"
#include "screens/diary/DiaryFever.h"
#include "screens/baby/Baby.h"
#include "screens/baby/BabyCreate.h"
#include "screens/baby/BabyDataEdit.h"
#include "screens/baby/BabyInfo.h"
#include "screens/baby/BabyDetail.h"
#include "screens/baby/BabyMilestones.h"
#include "screens/baby/BabyNew.h"
#include "screens/baby/BabyEdit.h"
#include "screens/start/Melodies.h"
#include "screens/products/Statement.h"
#include "screens/dose/Dose.h"

// Fits the width first: a 1080 x 1920 display and a 640-unit canvas give 1080 / 640 = 1.6875,
// offset 0 and a viewport height of 1920 / 1.6875, about 1138 units, provided MIN_HEIGHT is not
// larger than that. A taller display therefore gets more units of height, not bigger content.
AppRoot::Scaling AppRoot::scaling(double displayWidth, double displayHeight) {
    double s = displayWidth / WIDTH;
    // On a display too short for MIN_HEIGHT the height decides instead, and the viewport height
    // comes out as exactly MIN_HEIGHT. The canvas is then narrower than the display and the rest
    // is split evenly: at scale 1.5 on a width of 1280 the canvas takes 960, so x is 160.
    if (MIN_HEIGHT * s > displayHeight) s = displayHeight / MIN_HEIGHT;
    return {s, (displayWidth - WIDTH * s) / 2, displayHeight / s};
}

AppRoot::AppRoot(Platform platform) : _platform(platform) {
    setName("app");
    // 1. Touch points arrive as presses, moves and releases (the host delivers
    //    touch and mouse alike; there is no gesture recognition).
    // 2. Scale the design canvas uniformly to the display area.
    applyScaling();

    _db = std::make_unique<Database>(platform.queue, *platform.services.log, platform.services.folders->privateDir());
    if (platform.services.persist) _db->setPersist(platform.services.persist);
    // Raw listeners: the database is the root's own member and goes with it.
    _db->addEventListener(Database::EVENT_READY, [](platform::Event&) {});
    // What went wrong with the stored data at start is told to the parent once.
    _db->addEventListener(Database::EVENT_PROBLEM, [this](platform::Event&) {
        auto& alert = *_platform.services.alert;
        _platform.services.log->write(_db->problem());
        if (alert.available()) alert.show(0, _db->problemTitle(), _db->problem(), "OK", {}, [](platform::AlertResult) {});
    });
    _db->connect();
    _storage = std::make_unique<Storage>(platform.queue, *platform.services.folders, *platform.services.clock);
    _pages = std::make_unique<platform::PageLoader>(platform.queue, platform.assets, ui::buildPage,
                                                     platform.services.log.get());
    _context = std::make_unique<App::Context>(App::Context{platform.stage, platform.ticker, platform.queue,
                                                           platform.assets, platform.services, *_db, *_storage,
                                                           *_pages});
    App::install(_context.get());

    // 3. The screen container and the manager.
    _container = std::make_shared<platform::Node>();
    _container->setName("screens");
    addChildAt(_container, 0);
    _manager = std::make_unique<ScreenManager>(platform.stage, _container);

    // 4. Every screen, once, in the order the manager searches them.
    buildScreens();

    // 5. The viewport, then the tab bar.
    _manager->resize(WIDTH, _viewportHeight);
    buildNavigation();

    // 6. The start screen.
    _manager->showScreenByName("welcome");
    placeBackdrop();
}

void AppRoot::applyScaling() {
    const Scaling sc = scaling(_platform.stage.stageWidth(), _platform.stage.stageHeight());
    _scale = sc.scale;
    _x = sc.x;
    setScale(sc.scale);
    setPosition(sc.x, 0);
    _platform.assets.setScale(sc.scale);
    _viewportHeight = sc.viewportHeight;
}

void AppRoot::fitStage() {
    applyScaling();
    _manager->resize(WIDTH, _viewportHeight);
    placeBackdrop();
}

void AppRoot::placeBackdrop() {
    const double side = _x / _scale;
    // Less than half a pixel at each side is covered by the canvas's own edge.
    if (_x < 0.5) {
        if (_backdrop) removeChild(_backdrop.get());
        _backdrop.reset();
        return;
    }
    if (!_backdrop) {
        _backdrop = std::make_shared<platform::Node>();
        _backdrop->setName("backdrop");
        _backdrop->setMouseEnabled(false);  // takes no press: it is no part of any screen
        _backdrop->setMouseChildren(false);
        addChildAt(_backdrop, 0);
    }
    _backdrop->removeChildren();
    // The paper of the inner screens, mirrored near each edge of the canvas so that it
    // runs on without a seam: below the header as the screens show it, beside the
    // header its top rows mirrored upwards. Each side is a cached layer of its own.
    const double top = _platform.assets.height(style::HEADER);
    const double overlap = 2;  // under the canvas's edge and past the display's: no bare pixel at either
    const auto paper = _platform.assets.bitmapTop(style::BACKGROUND, _viewportHeight);
    const auto strip = [&](double mirrorX, double from, double to) {
        auto side = std::make_shared<platform::Node>();
        side->setCacheAsBitmap(true);
        // The part beside the header first: the part below covers the unit where they meet,
        // so that their antialiased edges leave no line between them.
        for (const double flip : {-1.0, 1.0}) {
            auto piece = std::make_shared<platform::Node>();
            piece->setScaleXY(-1, flip);
            piece->setPosition(mirrorX, top);
            const double y = flip > 0 ? 0 : -overlap, h = flip > 0 ? _viewportHeight - top + overlap : top + 2 * overlap;
            // The rectangle in the piece's own units: x mirrored about mirrorX.
            piece->graphics().fillRect({mirrorX - to, y, to - from, h}, platform::Fill::image(paper, true));
            side->addChild(piece);
        }
        _backdrop->addChild(side);
    };
    // Mirrored a unit inside each edge: the paper's own outermost pixels may be
    // partly transparent, and mirrored at the edge itself they would meet there
    // as a faint line.
    strip(2, -side - overlap, overlap);
    strip(2 * WIDTH - 2, WIDTH - overlap, WIDTH + side + overlap);
}

// The manager is destroyed while App still has its context, so teardown code that asks for it
// finds one. The other members follow in reverse order of declaration, which frees the context
// before the page loader, the storage and the database it was built from. Keep that order when
// adding members.
AppRoot::~AppRoot() {
    _manager.reset();
    App::install(nullptr);
}

template <class S>
void AppRoot::registerScreen() {
    _manager->addScreen(S::NAME, [] { return std::make_shared<S>(); });
}

void AppRoot::buildScreens() {
    const auto welcome = std::make_shared<Welcome>();
    _manager->addScreen(welcome);
    if (_platform.startScreenBuilt) _platform.startScreenBuilt(*welcome);
    // The others are built when first asked for, or once the first frame is shown
    // (buildRemainingScreens()); registered here, in the order they are searched in.
    registerScreen<Info>();
    registerScreen<InfoDetail>();
    registerScreen<Products>();
    registerScreen<ProductsExplore>();
    registerScreen<ProductsExploreDetail>();
    registerScreen<ProductsProducts>();
    registerScreen<ProductsProductsDetail>();
    registerScreen<ProductsDosage>();
    registerScreen<Lexicon>();
    registerScreen<LexiconDetail>();
    registerScreen<LexiconFever>();
    registerScreen<LexiconEars>();
    registerScreen<LexiconTeeth>();
    registerScreen<LexiconFlu>();
    registerScreen<LexiconHead>();
    registerScreen<LexiconThroat>();
    registerScreen<Planner>();
    registerScreen<PlannerList>();
    registerScreen<PlannerNew>();
    registerScreen<PlannerEdit>();
    registerScreen<Diary>();
    registerScreen<DiaryList>();
    registerScreen<DiaryCurve>();
    registerScreen<DiaryNew>();
    registerScreen<DiaryEdit>();
    registerScreen<DiaryFever>();
    registerScreen<Baby>();
    registerScreen<BabyCreate>();
    registerScreen<BabyDataEdit>();
    registerScreen<BabyInfo>();
    registerScreen<BabyDetail>();
    registerScreen<BabyMilestones>();
    registerScreen<BabyNew>();
    registerScreen<BabyEdit>();
    registerScreen<Melodies>();
    registerScreen<Statement>();
    registerScreen<Dose>();  // the dose helper, after the 37
}

void AppRoot::buildRemainingScreens() { _manager->buildScreens(); }

void AppRoot::buildNavigation() {
    // Built when a screen first shows it (the start screen does not) or with the other screens.
    _manager->setBottomNavigation([this] { return makeNavigation(); });
}

std::shared_ptr<ui::Navigation> AppRoot::makeNavigation() {
    const double w = std::round(WIDTH / 6), h = 98;
    auto bar = std::make_shared<ui::Navigation>(WIDTH, h);
    struct Tab {
        const char* target;
        const char* caption;
        const char* icon;
    };
    const Tab tabs[] = {
        {"baby", "Mimbelo", "IconBaby"},
        {"planner", "Tagesplaner", "IconPlanner"},
        {"lexicon", "Gesundheits-\nratgeber", "IconLexicon"},
        {"diary", "Tagebuch", "IconDiary"},
        {"products", "Produkte", "IconProducts"},
        {"melodies", "Melodien\n& Geräusche", "IconMelodies"},
    };
    for (size_t i = 0; i < std::size(tabs); ++i) {
        bar->addItem(std::make_shared<ui::NavigationItem>(
            tabs[i].target, tabs[i].caption, w, h, _platform.assets.bitmap(tabs[i].icon), i + 1 == std::size(tabs)));
    }
    return bar;
}
