#pragma once

namespace platform {

// Gives the pages of freed heap memory back to the system. The heap keeps what
// is freed for later use and returns only what lies at its very top, so the
// many small blocks of a list left behind, or of a screen's layout done again,
// would otherwise stay counted against the process until reused. Costs well
// under a millisecond; meant for moments when nothing animates.
void releaseFreeMemory();

// Has pixel buffers of a megabyte and more go straight to the system and back
// when freed; left to itself, the allocator raises this threshold as such
// buffers are freed and keeps later ones in its heap, which never shrinks back.
// Whether the allocator took it.
bool mapLargeBuffers();

}  // namespace platform
