#include "platform/Memory.h"

#include <malloc.h>

namespace platform {

// The browser's heap is one growing block of the page's memory: nothing to give back, nothing mapped apart.
#if defined(__EMSCRIPTEN__)
void releaseFreeMemory() {}

bool mapLargeBuffers() { return false; }
#else
void releaseFreeMemory() { malloc_trim(0); }

bool mapLargeBuffers() { return mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1; }
#endif

}  // namespace platform
