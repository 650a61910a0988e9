/*
 * Checks when the pixels of artwork are made: once each, even with the prefetch and the caller
 * after the same picture, and at start-up only for the start screen. Art counts the calls of its
 * own painter, while artOf gathers the bitmaps of a node tree that are, or are not yet,
 * rasterized. The start-up test compares that list with the growth of Bitmap's own count of
 * artwork made.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/ArtworkPrefetch.h"
#include "platform/BitmapNode.h"
#include "support/AppFixture.h"

using platform::Bitmap;
using platform::BitmapPtr;

namespace {

// Artwork that counts how often it was made, from any thread.
struct Art {
    // Atomic because the painter may run on the prefetch's side and on the test's thread. It also
    // keeps an Art from being copied or moved, which the painter needs, as it holds this object's
    // address.
    std::atomic<int> made{0};
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(
        [this] {
            ++made;
            QImage img(200, 150, QImage::Format_ARGB32_Premultiplied);
            // Opaque, so the premultiplied format leaves the colour as it is and the test can
            // compare it exactly.
            img.fill(0xFF993366);
            return img;
        },
        200, 150);
};

// Visits hidden nodes too, and lists a bitmap once for every node that shows it; callers that
// count must remove the repeats.
std::vector<BitmapPtr> artOf(const platform::Node& root, bool rasterized) {
    std::vector<BitmapPtr> art;
    std::vector<const platform::Node*> open{&root};
    while (!open.empty()) {
        const platform::Node* n = open.back();
        open.pop_back();
        if (const auto* b = dynamic_cast<const platform::BitmapNode*>(n); b && b->bitmap() &&
                                                                          b->bitmap()->rasterized() == rasterized)
            art.push_back(b->bitmap());
        for (const auto& c : n->children()) open.push_back(c.get());
    }
    return art;
}

}  // namespace

// Going through the pictures backwards lets the two sides meet on the way. The pixel at 199,149 is
// the last of a 200x150 picture, so one handed over half filled would show.
TEST(ArtworkPrefetch, ArtAskedForWhileItIsMadeElsewhereIsMadeOnce) {
    std::vector<Art> art(16);
    std::vector<BitmapPtr> all;
    for (auto& a : art) all.push_back(a.bitmap);
    ArtworkPrefetch prefetch;
    prefetch.start(all);
    // The UI thread goes on and needs the same pictures, in the other order.
    for (auto it = art.rbegin(); it != art.rend(); ++it)
        EXPECT_EQ(qRgba(0x99, 0x33, 0x66, 0xFF), it->bitmap->image().pixel(199, 149));
    // The counts are read only after this, when no background work can still raise them.
    prefetch.finish();
    for (const auto& a : art) EXPECT_EQ(1, a.made);
    // Started again, it has nothing left to make.
    prefetch.start(all);
    prefetch.finish();
    for (const auto& a : art) EXPECT_EQ(1, a.made);
}

TEST(ArtworkPrefetch, TakesWhatTheVisiblePartsShowNotYetMadeOnce) {
    Art shown, hidden, faded, made;
    // Asking for the image makes it, so this one must be left out below.
    made.bitmap->image();
    auto root = std::make_shared<platform::Node>();
    auto branch = std::make_shared<platform::Node>();
    root->addChild(branch);
    // The same picture on two nodes must be listed once.
    for (auto* a : {&shown, &shown, &made}) branch->addChild(std::make_shared<platform::BitmapNode>(a->bitmap));
    auto invisible = std::make_shared<platform::BitmapNode>(hidden.bitmap);
    invisible->setVisible(false);
    auto transparent = std::make_shared<platform::Node>();
    // Set on the parent, not the picture: art under a fully transparent node is not shown either.
    transparent->setAlpha(0);
    transparent->addChild(std::make_shared<platform::BitmapNode>(faded.bitmap));
    root->addChild(invisible);
    root->addChild(transparent);

    const auto art = ArtworkPrefetch::artworkUnder(*root);
    ASSERT_EQ(1u, art.size());
    EXPECT_EQ(shown.bitmap, art[0]);
}

TEST(ArtworkPrefetch, StartUpRastersTheStartScreensArtOnly) {
    AppFixture f;
    // Taken just before the start, since earlier tests in the same process may have raised the
    // count.
    const std::uint64_t madeBefore = Bitmap::artworkMade();
    f.start();
    const auto welcome = f.manager().screenByName("welcome");
    ASSERT_TRUE(welcome);
    EXPECT_TRUE(artOf(*welcome, false).empty()) << "the start screen shows art not made before its first frame";
    auto made = artOf(*welcome, true);
    std::sort(made.begin(), made.end());
    // Only neighbouring equals are removed by unique, hence the sort; a repeated picture would
    // otherwise push the size above the number made.
    made.erase(std::unique(made.begin(), made.end()), made.end());
    EXPECT_GE(made.size(), 10u);  // background, eight buttons, butterfly, logo
    // Nothing else was painted: building the other screens made no pixels.
    EXPECT_EQ(made.size(), Bitmap::artworkMade() - madeBefore);
    // Screens not shown were built without painting their art.
    for (const char* name : {"diary", "products-dosage", "diary-curve", "melodies"}) {
        const auto screen = f.manager().screenByName(name);
        ASSERT_TRUE(screen) << name;
        // One unmade picture is enough: art shared with the start screen may already be there.
        EXPECT_FALSE(artOf(*screen, false).empty()) << name;
    }
}
