/*
 * Turns parsed blocks into one page node, top to bottom. buildPage carries a running y through the
 * blocks: a block is placed at y and moves it on, and addList and addTable take that y and hand
 * back the new one. Text goes through makeText, which fixes the width so that the height read
 * afterwards is the wrapped one. Tables measure their cells first, then distributeColumns settles
 * the widths before a row is drawn.
 */
#include "ui/PageView.h"

#include <cmath>
#include <sstream>

#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "platform/PageEngine.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "ui/Style.h"

namespace ui {

using namespace platform;

namespace {

constexpr double PAGE_WIDTH = 640;
constexpr double MARGIN = 30;
constexpr double TEXT_WIDTH = PAGE_WIDTH - 2 * MARGIN;
constexpr double TOP = 24, GAP = 18, BOTTOM = 30;

// The height follows the text, so callers read height() to place what comes next. parseInline
// splits the markup into plain text and its bold ranges; the two belong together and are set from
// the same call. The field takes no mouse input, which leaves taps to the node around it.
std::shared_ptr<TextField> makeText(const std::string& markup, double size, std::uint32_t color,
                                    const std::string& font, double width, bool bold = false,
                                    TextAlign align = TextAlign::Left) {
    auto t = std::make_shared<TextField>();
    t->setFont(font);
    t->setSize(size);
    t->setColor(color);
    t->setBold(bold);
    t->setLeading(font == style::BODY_FONT ? 4 : -4);
    t->setMultiline(true);
    t->setAlign(align);
    t->setWidth(width);
    t->setAutoSize(true);
    auto [plain, ranges] = parseInline(markup);
    t->setText(plain);
    t->setBoldRanges(std::move(ranges));
    t->setMouseEnabled(false);
    return t;
}

// A node that raises a bubbling event of the given type when tapped.
void makeTappable(Node& node, const std::string& eventType) {
    node.setMouseEnabled(true);
    node.setMouseChildren(false);
    node.setButtonMode(true);
    // With no type given, the node is tappable but raises nothing beyond the tap itself.
    if (eventType.empty()) return;
    node.addEventListener(pointer::TAP, [&node, eventType](Event&) { node.dispatchEvent(Event(eventType, true)); });
}

// Lays out one row per line and returns the bottom of the last. Text starts at 30 + 34 = 64; a
// bullet covers 40 to 51 before it, while a number gets the 34 units of the indent.
double addList(Node& page, const PageBlock& b, double y) {
    int n = 1;
    for (const auto& item : b.lines) {
        const double indent = 34;
        auto text = makeText(item, 24, style::TEXT_BLUE, style::BODY_FONT, TEXT_WIDTH - indent);
        text->setPosition(MARGIN + indent, y);
        if (b.kind == PageBlock::Kind::Bullets) {
            auto dot = std::make_shared<Node>();
            dot->graphics().fillEllipse({0, 0, 11, 11}, Fill::solid(style::BRAND_RED));
            dot->setPosition(MARGIN + 10, y + 13);
            dot->setMouseEnabled(false);
            page.addChild(dot);
        } else {
            auto number = makeText(std::to_string(n) + ".", 24, style::BRAND_RED, style::BODY_FONT, indent, true);
            number->setPosition(MARGIN, y);
            page.addChild(number);
        }
        page.addChild(text);
        y += text->height() + 8;
        ++n;
    }
    // Each item left 8 below itself; the last one's is taken back so that GAP alone separates the
    // list from the next block.
    return y - 8;
}

// The first row is the header. Widths are settled over all rows before a cell is built, since a
// cell's width decides its wrapping and so its row's height.
double addTable(Node& page, const PageBlock& b, double y) {
    if (b.rows.empty()) return y;
    size_t cols = 0;
    for (const auto& r : b.rows) cols = std::max(cols, r.size());
    const double pad = 10;
    // Every column gets at least its longest word; the rest of the width goes
    // to the columns by how much more their longest cell needs.
    std::vector<double> natural(cols, 0), least(cols, 0);
    for (const auto& r : b.rows)
        for (size_t c = 0; c < r.size(); ++c) {
            // At 4000 wide and on a single line the cell does not wrap, so textWidth() is what it
            // needs unbroken. That is read before the loop below puts single words into the same
            // probe.
            auto probe = makeText(r[c], 21, style::TEXT_BLUE, style::BODY_FONT, 4000);
            probe->setMultiline(false);
            natural[c] = std::max(natural[c], probe->textWidth() + 2 * pad + 4);
            std::stringstream words(parseInline(r[c]).first);
            std::string word;
            while (words >> word) {
                probe->setText(word);
                least[c] = std::max(least[c], probe->textWidth() + 2 * pad + 6);
            }
        }
    std::vector<double> widths = distributeColumns(natural, least, TEXT_WIDTH);
    auto table = std::make_shared<Node>();
    table->setPosition(MARGIN, y);
    table->setMouseEnabled(false);
    double ty = 0;
    for (size_t r = 0; r < b.rows.size(); ++r) {
        const bool head = r == 0;
        std::vector<std::shared_ptr<TextField>> cells;
        double rowHeight = 0;
        double x = 0;
        for (size_t c = 0; c < cols; ++c) {
            const std::string text = c < b.rows[r].size() ? b.rows[r][c] : "";
            auto cell =
                makeText(text, 21, head ? style::WHITE : style::TEXT_BLUE, style::BODY_FONT, widths[c] - 2 * pad, head);
            cell->setPosition(x + pad, ty + 8);
            rowHeight = std::max(rowHeight, cell->height() + 16);
            cells.push_back(cell);
            x += widths[c];
        }
        const std::uint32_t fill = head ? style::BRAND_RED : (r % 2 ? style::WHITE : style::TABLE_ROW_TINT);
        table->graphics().fillRect({0, ty, TEXT_WIDTH, rowHeight}, Fill::solid(fill));
        table->graphics().fillRect({0, ty + rowHeight - 1, TEXT_WIDTH, 1}, Fill::solid(style::TABLE_RULE));
        for (auto& cell : cells) table->addChild(cell);
        ty += rowHeight;
    }
    double x = 0;
    // Rules go only between columns. Writing c + 1 < cols also holds for cols = 0, where cols - 1
    // would wrap round to a huge number.
    for (size_t c = 0; c + 1 < cols; ++c) {
        x += widths[c];
        table->graphics().fillRect({x, 0, 1, ty}, Fill::solid(style::TABLE_RULE));
    }
    page.addChild(table);
    return y + ty;
}

}  // namespace

// Both vectors need one entry per column. The widths are the natural ones scaled up, the least
// ones scaled down, or the least ones plus a share of the rest. For the last, natural {700, 300},
// least {100, 200} and total 580 leave 280 to spare against wants of 600 and 100, giving 340 and
// 240.
std::vector<double> distributeColumns(const std::vector<double>& natural, const std::vector<double>& least,
                                      double total) {
    const size_t n = natural.size();
    std::vector<double> widths(least.begin(), least.end());
    double sumLeast = 0, sumNatural = 0;
    for (size_t i = 0; i < n; ++i) {
        // For a one-word cell addTable adds 6 to the least width but 4 to the natural one; taking
        // the smaller keeps each column's want at zero or above.
        widths[i] = std::min(least[i], natural[i]);
        sumLeast += widths[i];
        sumNatural += natural[i];
    }
    if (sumNatural <= total) {
        // Everything fits on one line: share the spare room by natural width.
        for (size_t i = 0; i < n; ++i) widths[i] = natural[i] * total / sumNatural;
        return widths;
    }
    if (sumLeast >= total) {
        // Not even the longest words fit, so all columns shrink in proportion: 400 and 760 become
        // 200 and 380 for a total of 580.
        for (double& w : widths) w *= total / sumLeast;
        return widths;
    }
    double want = 0;
    for (size_t i = 0; i < n; ++i) want += natural[i] - widths[i];
    const double spare = total - sumLeast;
    // Here sumLeast < total < sumNatural, so want is larger than spare and no column grows past
    // its natural width.
    for (size_t i = 0; i < n; ++i) widths[i] += want > 0 ? (natural[i] - widths[i]) * spare / want : 0;
    return widths;
}

NodePtr buildPage(const std::string& name, const std::vector<PageBlock>& blocks, Assets& assets) {
    auto page = std::make_shared<Node>();
    page->setName(name);
    double y = TOP;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto& b = blocks[i];
        if (i > 0) y += GAP;
        using K = PageBlock::Kind;
        auto joined = [&] {
            std::string s;
            for (const auto& l : b.lines) s += (s.empty() ? "" : " ") + l;
            return s;
        };
        switch (b.kind) {
        case K::Headline:
        case K::Subheading:
        case K::Paragraph: {
            const bool plain = b.kind == K::Paragraph;
            auto t = makeText(joined(), plain ? 24 : b.kind == K::Headline ? 40 : 30,
                              b.kind == K::Headline ? style::BRAND_RED : style::TEXT_BLUE,
                              plain ? style::BODY_FONT : style::HEADLINE_FONT, TEXT_WIDTH);
            t->setPosition(MARGIN, y);
            page->addChild(t);
            y += t->height();
            break;
        }
        case K::Bullets:
        case K::Numbers: y = addList(*page, b, y); break;
        case K::Note: {
            auto box = std::make_shared<Node>();
            box->setMouseEnabled(false);
            auto t = makeText(joined(), 24, style::TEXT_BLUE, style::BODY_FONT, TEXT_WIDTH - 40);
            t->setPosition(20, 14);
            const double h = t->height() + 28;
            // The second fill leaves a 3 unit border; its radius is smaller by the same 3, so the
            // border stays even round the corners.
            box->graphics().fillRoundRect({0, 0, TEXT_WIDTH, h}, 16, Fill::solid(style::BRAND_RED));
            box->graphics().fillRoundRect({3, 3, TEXT_WIDTH - 6, h - 6}, 13, Fill::solid(style::NOTE_FILL));
            box->addChild(t);
            box->setPosition(MARGIN, y);
            page->addChild(box);
            y += h;
            break;
        }
        case K::Table: y = addTable(*page, b, y); break;
        case K::Picture: {
            // A picture that is not among the assets takes no room of its own; the gap added
            // before it stays.
            if (!assets.has(b.asset)) break;
            auto pic = std::make_shared<BitmapNode>(assets.bitmap(b.asset));
            double w = pic->bitmap()->width();
            // An unreadable width falls back to the bitmap's own. The cap then holds it to the
            // text column: a bitmap 1160 wide with no option is shown at 580, scale 0.5.
            if (auto it = b.options.find("width"); it != b.options.end()) w = optionNumber(it->second).value_or(w);
            w = std::min(w, TEXT_WIDTH);
            const double s = pic->bitmap()->width() > 0 ? w / pic->bitmap()->width() : 1;
            pic->setScale(s);
            const std::string align = b.options.count("align") ? b.options.at("align") : "center";
            double x = MARGIN + (TEXT_WIDTH - w) / 2;
            if (align == "left") x = MARGIN;
            if (align == "right") x = MARGIN + TEXT_WIDTH - w;
            pic->setPosition(std::round(x), y);
            pic->setMouseEnabled(false);
            if (b.options.count("name")) pic->setName(b.options.at("name"));
            if (b.options.count("name") || b.options.count("event"))
                makeTappable(*pic, b.options.count("event") ? b.options.at("event") : "");
            page->addChild(pic);
            y += pic->bitmap()->height() * s;
            break;
        }
        case K::Button: {
            auto button = std::make_shared<Node>();
            button->setName(b.asset);
            // Only the first line is the caption. Its 400 units plus 20 on either side make the
            // button's fixed 440, and a radius of h / 2 rounds the ends fully.
            auto t = makeText(b.lines.empty() ? "" : b.lines[0], 28, style::WHITE, style::HEADLINE_FONT, 400, false,
                              TextAlign::Center);
            const double h = t->height() + 24;
            t->setPosition(20, 12);
            button->graphics().fillRoundRect({0, 0, 440, h}, h / 2, Fill::solid(style::BRAND_RED));
            button->addChild(t);
            button->setPosition((PAGE_WIDTH - 440) / 2, y);
            makeTappable(*button, "");
            page->addChild(button);
            y += h;
            break;
        }
        case K::Space: {
            auto it = b.options.find("height");
            // Takes back one GAP, so a height of 40 between two blocks sets them 40 + 18 = 58
            // apart. A missing or unreadable height counts as 0.
            y += (it == b.options.end() ? 0.0 : optionNumber(it->second).value_or(0.0)) - GAP;
            break;
        }
        }
    }
    y += BOTTOM;
    // The page is exactly 640 wide; the invisible backing gives it its size.
    page->graphics().fillRect({0, 0, PAGE_WIDTH, std::ceil(y)}, Fill::solid(style::WHITE, 0));
    page->setCacheAsBitmap(true);
    return page;
}

}  // namespace ui
