#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cmath>
#include <set>

#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "platform/PageEngine.h"

// Every asset name the code asks for, and every picture a page shows, resolves.
TEST(Assets, EveryNameUsedInTheCodeResolves) {
    platform::Assets assets;
    // Asset names are UpperCamelCase literals of two words or more ("ButtonDiary").
    const QRegularExpression call(R"re("([A-Z][a-z0-9]+(?:[A-Z][a-z0-9]*)+)")re");
    std::set<std::string> missing;
    int seen = 0;
    QDirIterator it(QString(MIMBELO_SOURCE_DIR) + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains("/services/web/")) continue;  // its literals are JavaScript
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString code;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n'))
            if (!line.contains("className")) code += line + '\n';  // class names are not assets
        auto matches = call.globalMatch(code);
        while (matches.hasNext()) {
            const std::string name = matches.next().captured(1).toStdString();
            ++seen;
            if (!assets.has(name)) missing.insert(name);
        }
    }
    EXPECT_GT(seen, 10);
    for (const auto& m : missing) ADD_FAILURE() << "asset not found: " << m;
}

TEST(Assets, AssetNamesAreUniqueAndEverySvgIsValid) {
    std::set<QString> names;
    QDirIterator it(QString(MIMBELO_SOURCE_DIR) + "/assets", {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).completeBaseName();
        EXPECT_TRUE(names.insert(name).second) << "two assets named " << name.toStdString();
        QSvgRenderer r(path);
        EXPECT_TRUE(r.isValid()) << path.toStdString();
        EXPECT_FALSE(r.viewBoxF().isEmpty()) << path.toStdString();
    }
}

TEST(Assets, SkinsNameTheirChildrenAfterTheSvgIds) {
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 200 100'>"
        "<rect x='0' y='0' width='200' height='100' fill='#ffffff'/>\n  "
        "<rect id='btnDone' x='150' y='10' width='40' height='30' fill='#ED1C24'/>\n  <!-- the marker -->\n  "
        "<g id='marker'><circle cx='20' cy='60' r='10' fill='#002072'/></g>\n"
        "</svg>";
    auto skin = platform::Assets::buildSkin(svg, 2);
    auto done = skin->childByName("btnDone");
    auto marker = skin->childByName("marker");
    ASSERT_TRUE(done);
    ASSERT_TRUE(marker);
    EXPECT_DOUBLE_EQ(done->x(), 150);
    EXPECT_DOUBLE_EQ(done->y(), 10);
    EXPECT_DOUBLE_EQ(done->width(), 40);
    EXPECT_DOUBLE_EQ(marker->x(), 10);
    EXPECT_DOUBLE_EQ(marker->y(), 50);
    EXPECT_DOUBLE_EQ(skin->width(), 200);
    // The base picture leaves the named parts out: the button's place is white.
    auto base = std::static_pointer_cast<platform::BitmapNode>(skin->childAt(0));
    EXPECT_EQ(base->bitmap()->image().pixel(340, 40), 0xFFFFFFFFu);
}

// Every asset's size is its view box as the SVG parser reads it, and a name
// that is no asset has no size.
TEST(Assets, SizesAreTheViewBoxes) {
    platform::Assets assets;
    int svgs = 0;
    for (const std::string& name : assets.names()) {
        QDirIterator it(":/assets", {QString::fromStdString(name) + ".svg"}, QDir::Files, QDirIterator::Subdirectories);
        if (!it.hasNext()) continue;
        ++svgs;
        const QRectF box = QSvgRenderer(it.next()).viewBoxF();
        EXPECT_EQ(box.width(), assets.width(name)) << name;
        EXPECT_EQ(box.height(), assets.height(name)) << name;
    }
    EXPECT_GT(svgs, 100);
    EXPECT_EQ(0, assets.width("NoSuchAsset"));
    EXPECT_FALSE(assets.bitmap("ButtonDiary")->rasterized());
    EXPECT_EQ(std::ceil(assets.width("ButtonDiary")), assets.bitmap("ButtonDiary")->image().width());
}

// A named part that surely paints nothing (a hit area) keeps its place and
// size but no pixels; anything that may show is rasterised as art.
TEST(Assets, APartThatSurelyPaintsNothingKeepsNoPixels) {
    struct Case {
        const char* root;  // attributes of the document root
        const char* part;  // the named element
        bool blank;
    };
    for (const Case& c : {
             Case{"", "<rect id='p' x='10' y='20' width='80' height='40' fill='#FFFFFF' fill-opacity='0'/>", true},
             Case{"", "<rect id='p' x='10' y='20' width='80' height='40' fill='none'/>", true},
             Case{"", "<circle id='p' cx='30' cy='40' r='20' fill='#000' fill-opacity='0' stroke='none'/>", true},
             Case{"", "<rect id='p' x='10' y='20' width='80' height='40' fill='#FFF' fill-opacity='0.01'/>", false},
             Case{"", "<rect id='p' x='10' y='20' width='80' height='40' fill-opacity='0' stroke='#F00'/>", false},
             Case{"", "<rect id='p' x='10' y='20' width='80' height='40' fill-opacity='0' style='fill-opacity:1'/>", false},
             Case{"", "<rect id='p' x='10' y='20' width='80' height='40' fill-opacity='inherit'/>", false},
             Case{" stroke='#F00'", "<rect id='p' x='10' y='20' width='80' height='40' fill-opacity='0'/>", false},
             Case{"", "<g id='p' fill-opacity='0'><rect x='10' y='20' width='80' height='40'/></g>", false},
         }) {
        const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' "
                                          "viewBox='0 0 200 100'") + c.root + ">" + c.part + "</svg>";
        auto skin = platform::Assets::buildSkin(svg, 2);
        auto part = std::dynamic_pointer_cast<platform::BitmapNode>(skin->childByName("p"));
        ASSERT_TRUE(part) << c.part;
        EXPECT_NEAR(part->x(), 10, 2) << c.part;
        EXPECT_GT(part->bitmap()->width(), 30) << c.part;
        // Nothing to rasterise for a blank part; the others are art, made when first painted.
        EXPECT_EQ(part->bitmap()->rasterized(), c.blank) << c.part;
        if (c.blank) EXPECT_TRUE(part->bitmap()->image().isNull()) << c.part;
        EXPECT_TRUE(part->hitTestContent({part->bitmap()->width() / 2, part->bitmap()->height() / 2})) << c.part;
    }
}
