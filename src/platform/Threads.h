#pragma once

namespace platform {

// Whether the platform runs work on threads besides the UI thread. The
// browser's build is single-threaded: a page without cross-origin isolation
// has no shared memory, and its main thread must never wait on another.
// Background work runs from the event loop there instead.
#if defined(__EMSCRIPTEN__)
inline constexpr bool BACKGROUND_THREADS = false;
#else
inline constexpr bool BACKGROUND_THREADS = true;
#endif

}  // namespace platform
