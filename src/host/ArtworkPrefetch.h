#pragma once
#include <QtGlobal>
#if QT_CONFIG(thread)
#include <QSemaphore>
#endif
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Node.h"

// Rasterises artwork on worker threads while the UI thread goes on (at start-up:
// the start screen's art while the other screens are built). A bitmap asked for
// meanwhile waits for its own rasterisation only; finish() waits for the rest.
// The workers are Qt's shared pool's, which the raster engine keeps anyway.
// Without threads (the browser's build) nothing starts early: whoever paints
// a bitmap first rasterises it.
class ArtworkPrefetch {
public:
    ArtworkPrefetch() = default;
    ~ArtworkPrefetch() { finish(); }
    ArtworkPrefetch(const ArtworkPrefetch&) = delete;
    ArtworkPrefetch& operator=(const ArtworkPrefetch&) = delete;

    // The artwork under a node that its visible parts show and that is not rasterised yet.
    static std::vector<platform::BitmapPtr> artworkUnder(const platform::Node& root);

    // Starts rasterising these bitmaps, several at a time (after what an earlier start began).
    void start(std::vector<platform::BitmapPtr> bitmaps);
    // Returns when every bitmap started is rasterised.
    void finish();

private:
#if QT_CONFIG(thread)
    QSemaphore _done;  // one for every bitmap rasterised
    int _started = 0;
#endif
};
