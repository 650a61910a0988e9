/*
 * Tests length, suffix and digits in that order.
 */
#include "store/PictureName.h"

bool isPictureName(const std::string& name) {
    static const std::string SUFFIX = ".jpg";
    // Leaves 1 to 19 digits, and keeps the subtractions below from wrapping around.
    if (name.size() <= SUFFIX.size() || name.size() > SUFFIX.size() + 19) return false;
    if (name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) != 0) return false;
    for (std::size_t i = 0; i < name.size() - SUFFIX.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}
