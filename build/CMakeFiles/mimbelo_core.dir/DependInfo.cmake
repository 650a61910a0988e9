
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/Database.cpp" "CMakeFiles/mimbelo_core.dir/src/Database.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/Database.cpp.o.d"
  "/work/main/src/Storage.cpp" "CMakeFiles/mimbelo_core.dir/src/Storage.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/Storage.cpp.o.d"
  "/work/main/src/platform/Assets.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/Assets.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/Assets.cpp.o.d"
  "/work/main/src/platform/BitmapNode.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/BitmapNode.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/BitmapNode.cpp.o.d"
  "/work/main/src/platform/Event.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/Event.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/Event.cpp.o.d"
  "/work/main/src/platform/Fonts.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/Fonts.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/Fonts.cpp.o.d"
  "/work/main/src/platform/Graphics.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/Graphics.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/Graphics.cpp.o.d"
  "/work/main/src/platform/MainQueue.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/MainQueue.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/MainQueue.cpp.o.d"
  "/work/main/src/platform/Node.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/Node.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/Node.cpp.o.d"
  "/work/main/src/platform/Renderer.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/Renderer.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/Renderer.cpp.o.d"
  "/work/main/src/platform/Stage.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/Stage.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/Stage.cpp.o.d"
  "/work/main/src/platform/TextField.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/TextField.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/TextField.cpp.o.d"
  "/work/main/src/platform/Ticker.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/Ticker.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/Ticker.cpp.o.d"
  "/work/main/src/platform/Worker.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/Worker.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/Worker.cpp.o.d"
  "/work/main/src/platform/services/AlertDialog.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/services/AlertDialog.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/services/AlertDialog.cpp.o.d"
  "/work/main/src/platform/services/Camera.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/services/Camera.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/services/Camera.cpp.o.d"
  "/work/main/src/platform/services/Clock.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/services/Clock.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/services/Clock.cpp.o.d"
  "/work/main/src/platform/services/Folders.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/services/Folders.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/services/Folders.cpp.o.d"
  "/work/main/src/platform/services/KeyValueStore.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/services/KeyValueStore.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/services/KeyValueStore.cpp.o.d"
  "/work/main/src/platform/services/Log.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/services/Log.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/services/Log.cpp.o.d"
  "/work/main/src/platform/services/Mail.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/services/Mail.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/services/Mail.cpp.o.d"
  "/work/main/src/platform/services/Sound.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/services/Sound.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/services/Sound.cpp.o.d"
  "/work/main/src/platform/services/UrlOpener.cpp" "CMakeFiles/mimbelo_core.dir/src/platform/services/UrlOpener.cpp.o" "gcc" "CMakeFiles/mimbelo_core.dir/src/platform/services/UrlOpener.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
