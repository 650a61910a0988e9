/*
 * Creates the picture at the top right of menu screens and works out how rows and texts share that
 * corner with it. Place it first, since the limits for rows and texts are read from the node's
 * current position and size. To keep a text clear, the code measures its paragraphs, finds the
 * first that runs under the picture, shrinks the picture, and only then sets the text smaller.
 */
#include "ui/Decoration.h"

#include <QStringList>
#include <cmath>
#include <optional>
#include <vector>

#include "app/App.h"
#include "platform/Assets.h"
#include "ui/Style.h"
#include "platform/TextField.h"
#include "ui/BitmapSprite.h"

namespace ui {

namespace {
constexpr double TOP = 20;       // from the top of the content
constexpr double PEEK = 0.3;     // the share of its height a row in front may cover
}  // namespace

std::shared_ptr<BitmapSprite> butterfly() {
    auto b = std::make_shared<BitmapSprite>(App::assets().bitmap(style::BUTTERFLY));
    b->setName(style::DECORATION);
    b->setMouseEnabled(false);
    return b;
}

void placeButterfly(platform::Node& butterfly, double width) {
    // Uses the width as scaled now, so a new scale needs a new x.
    butterfly.setPosition(width - butterfly.width() - style::BUTTERFLY_RIGHT, TOP);
}

double belowButterfly(const platform::Node& butterfly) {
    // A height of 101 at y 20 gives 20 + ceil(70.7) = 91.
    return butterfly.y() + std::ceil(butterfly.height() * (1 - PEEK));
}

double besideButterfly(const platform::Node& butterfly) { return butterfly.x() - style::DECORATION_CLEARANCE; }

std::vector<double> paragraphWidths(const platform::TextField& text) {
    platform::TextField probe;
    probe.setFont(text.font());
    probe.setSize(text.size());
    probe.setBold(text.bold());
    probe.setLetterSpacing(text.letterSpacing());
    // Without wrapping, the probe reports a paragraph's full width.
    probe.setMultiline(false);
    std::vector<double> widths;
    for (const QString& line : QString::fromStdString(text.text()).split('\n')) {
        probe.setText(line.toStdString());
        // Empty paragraphs keep an entry, so an index still counts paragraphs from the top.
        widths.push_back(line.isEmpty() ? 0 : probe.textWidth());
    }
    return widths;
}

namespace {
// The top of the first line of `text` that reaches past `right`, in the text's
// parent's units, or none.
std::optional<double> firstLineReaching(const platform::TextField& text, double right) {
    const std::vector<double> widths = paragraphWidths(text);
    const double lineStep = text.textHeight() / std::max(1, text.numLines());
    for (size_t k = 0; k < widths.size(); ++k)
        if (text.x() + platform::TextField::GUTTER + widths[k] > right)
            return text.y() + platform::TextField::GUTTER + static_cast<double>(k) * lineStep;
    return std::nullopt;
}
}  // namespace

void keepClear(platform::Node& butterfly, platform::TextField& text) {
    // The height at scale 1, whatever an earlier call left.
    const double natural = butterfly.height() / butterfly.scaleY();
    const double right = butterfly.x() + butterfly.width();
    butterfly.setScale(1);
    butterfly.setX(right - butterfly.width());
    auto reach = firstLineReaching(text, besideButterfly(butterfly));
    if (!reach || *reach >= butterfly.y() + butterfly.height() + style::DECORATION_CLEARANCE) return;
    // Below 1 here, because the return above caught every line low enough for full size.
    const double scale = std::max(MIN_SCALE, (*reach - style::DECORATION_CLEARANCE - butterfly.y()) / natural);
    butterfly.setScale(scale);
    butterfly.setX(right - butterfly.width());
    // Still in the way: the text gives way, a point at a time.
    while (text.size() > 20) {
        // The smaller picture has moved its left edge, so the limit is taken afresh.
        reach = firstLineReaching(text, besideButterfly(butterfly));
        if (!reach || *reach >= butterfly.y() + butterfly.height() + style::DECORATION_CLEARANCE) break;
        text.setSize(text.size() - 1);
    }
}

}  // namespace ui
