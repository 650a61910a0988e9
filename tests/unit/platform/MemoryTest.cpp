#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "platform/Memory.h"

namespace {

// Resident memory of this process, in bytes.
std::size_t resident() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, pages = 0;
    statm >> size >> pages;
    return pages * 4096;
}

}  // namespace

// Freed small blocks below one still in use stay with the heap, resident,
// until they are given back.
TEST(FreeMemory, GoesBackToTheSystemWhenReleased) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators keep freed memory in quarantine";
#else
    constexpr std::size_t BLOCKS = 40'000, BLOCK = 1000;  // 40 MB, as a list's rows are many small blocks
    std::vector<std::unique_ptr<char[]>> rows;
    rows.reserve(BLOCKS);
    for (std::size_t i = 0; i < BLOCKS; ++i) {
        rows.emplace_back(new char[BLOCK]);
        std::fill_n(rows.back().get(), BLOCK, static_cast<char>(i));
    }
    const auto pin = std::make_unique<char[]>(BLOCK);  // above them: the heap cannot shrink from its top
    rows.clear();
    rows.shrink_to_fit();
    const std::size_t before = resident();
    platform::releaseFreeMemory();
    const std::size_t after = resident();
    EXPECT_GT(before, after + BLOCKS * BLOCK / 2) << "resident " << before << " before, " << after << " after";
#endif
}
