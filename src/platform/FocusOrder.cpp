/*
 * Works on indices only: they are sorted by top edge, cut into lines, and each line is sorted by
 * left edge before it is appended to the result.
 */
#include "platform/FocusOrder.h"

#include <algorithm>
#include <numeric>

namespace platform {

std::vector<std::size_t> readingOrder(const std::vector<Rect>& boxes) {
    std::vector<std::size_t> byTop(boxes.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) { return boxes[a].y < boxes[b].y; });
    std::vector<std::size_t> order;
    order.reserve(boxes.size());
    for (std::size_t i = 0; i < byTop.size();) {
        const Rect& first = boxes[byTop[i]];
        // Starting past the first box keeps the outer loop moving on. After a first box from 0 to
        // 20, a 20 high box at 8 (centre 18) joins, one at 12 (centre 22) ends the line.
        std::size_t end = i + 1;
        while (end < byTop.size() && boxes[byTop[end]].y + boxes[byTop[end]].h / 2 < first.y + first.h) ++end;
        std::vector<std::size_t> line(byTop.begin() + static_cast<std::ptrdiff_t>(i),
                                      byTop.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(line.begin(), line.end(), [&](std::size_t a, std::size_t b) {
            if (boxes[a].x != boxes[b].x) return boxes[a].x < boxes[b].x;
            return a < b;
        });
        order.insert(order.end(), line.begin(), line.end());
        i = end;
    }
    return order;
}

}  // namespace platform
