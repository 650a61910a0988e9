# The browser's build (WebAssembly with emscripten, configured by
# scripts/web.sh through Qt for WebAssembly's qt-cmake). The same layers and
# resources as the desktop's; what the browser has no Qt module for (widgets,
# SVG, multimedia) is left out, and the web host and services stand in for the
# desktop's window and services. docs/web.md says why each difference exists.

find_package(Qt6 REQUIRED COMPONENTS Core Gui)
set(MIMBELO_QT Qt6::Core Qt6::Gui)
set(MIMBELO_QT_HOST "")

# SQLite and zlib built for WebAssembly by scripts/web.sh.
set(MIMBELO_WEB_DEPS "" CACHE PATH "SQLite and zlib for WebAssembly (include/, lib/)")
if(NOT MIMBELO_WEB_DEPS)
  message(FATAL_ERROR "MIMBELO_WEB_DEPS is not set: build the web app with scripts/web.sh")
endif()
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${MIMBELO_WEB_DEPS}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${MIMBELO_WEB_DEPS}/include)
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION ${MIMBELO_WEB_DEPS}/lib/libz.a
  INTERFACE_INCLUDE_DIRECTORIES ${MIMBELO_WEB_DEPS}/include)

# The colour emoji font (11 MB) is not in the first download: the page
# fetches it when a text first needs it (src/host/web/WebFonts.cpp).
set(MIMBELO_WEB_EMOJI_FONT /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
macro(mimbelo_web_fonts)
  list(REMOVE_ITEM FONT_FILES ${MIMBELO_WEB_EMOJI_FONT})
endmacro()

# The sounds (7 MB) are not in the first download either: the app's
# resources carry each sound's header only (its length, for the melody list
# and the player), the site the whole files in melodies/, which the page
# fetches when a sound is first played (src/platform/services/web/WebSound.cpp).
macro(mimbelo_web_sounds)
  set(MIMBELO_WEB_SOUNDS ${ASSET_FILES})
  list(FILTER MIMBELO_WEB_SOUNDS INCLUDE REGEX "[.]wav$")
  list(FILTER ASSET_FILES EXCLUDE REGEX "[.]wav$")
endmacro()

# Each sound's header (up to and with its data chunk's size, none of the samples).
macro(mimbelo_web_sound_headers)
  find_program(MIMBELO_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(cut ${CMAKE_BINARY_DIR}/sound-headers/cut.py)
  # Written only when it changes, so that the headers are not cut anew at each configure.
  file(CONFIGURE OUTPUT ${cut} @ONLY CONTENT "import sys
data = open(sys.argv[1], 'rb').read()
at = 12
while data[at:at + 4] != b'data':
    if at + 8 > len(data): sys.exit(sys.argv[1] + ': no data chunk')
    at += 8 + int.from_bytes(data[at + 4:at + 8], 'little')
open(sys.argv[2], 'wb').write(data[:at + 8])
")
  set(sound_headers)
  foreach(sound ${MIMBELO_WEB_SOUNDS})
    set(out ${CMAKE_BINARY_DIR}/sound-headers/${sound})
    get_filename_component(out_dir ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${MIMBELO_SYSTEM_PYTHON} ${cut} ${CMAKE_SOURCE_DIR}/${sound} ${out}
      DEPENDS ${CMAKE_SOURCE_DIR}/${sound} ${cut} VERBATIM)
    list(APPEND sound_headers ${out})
  endforeach()
  qt_add_resources(mimbelo_resources "sound-headers" PREFIX "/" BASE ${CMAKE_BINARY_DIR}/sound-headers
    FILES ${sound_headers})
endmacro()

macro(mimbelo_web_sources)
  list(FILTER platform_SOURCES EXCLUDE REGEX "/src/platform/services/desktop/|/src/platform/SvgDocument[.]cpp$")
  list(FILTER host_SOURCES EXCLUDE REGEX "/src/host/(AccessibleTree|DesktopWindow|DesktopServices|InstanceGuard|RestoreCommand)[.]cpp$")
  list(FILTER host_SOURCES EXCLUDE REGEX "/src/host/web/WebMain[.]cpp$")
endmacro()

# The fonts the artwork's texts name, for the browser's pictures of it (a
# picture cannot load a font: each one carries its own): cut down to the
# characters of the artwork's files, a few kilobytes each instead of hundreds.
macro(mimbelo_web_picture_fonts)
  find_program(MIMBELO_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  file(GLOB_RECURSE svg_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.svg)
  set(svg_characters ${CMAKE_BINARY_DIR}/picture-fonts/characters.txt)
  add_custom_command(OUTPUT ${svg_characters}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/picture-fonts
    COMMAND ${CMAKE_COMMAND} -E cat ${svg_files} > ${svg_characters}
    DEPENDS ${svg_files} VERBATIM)
  set(picture_fonts)
  foreach(font OpenSans-Regular.ttf OpenSans-Bold.ttf LeckerliOne-Regular.ttf texgyreheros-regular.otf texgyreheros-bold.otf)
    set(out ${CMAKE_BINARY_DIR}/picture-fonts/${font})
    add_custom_command(OUTPUT ${out}
      COMMAND ${MIMBELO_SYSTEM_PYTHON} -m fontTools.subset ${FONT_DIR}/${font} --text-file=${svg_characters}
              --layout-features=* --output-file=${out}
      DEPENDS ${svg_characters} ${FONT_DIR}/${font} VERBATIM)
    list(APPEND picture_fonts ${out})
  endforeach()
  qt_add_resources(mimbelo "picture-fonts" PREFIX "/picture-fonts" BASE ${CMAKE_BINARY_DIR}/picture-fonts
    FILES ${picture_fonts})
endmacro()

# The page: the app's module and its wasm, the page and its loader, the
# emoji font, the sounds; all static files in build-web/site/.
macro(mimbelo_web_app)
  qt_add_executable(mimbelo ${CMAKE_SOURCE_DIR}/src/host/web/WebMain.cpp)
  target_link_libraries(mimbelo PRIVATE mimbelo_core)
  mimbelo_web_picture_fonts()
  # The same version as the desktop's package (cmake/Install.cmake).
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/Install.cmake version_line REGEX "^set[(]MIMBELO_VERSION ")
  string(REGEX REPLACE "^set[(]MIMBELO_VERSION ([^)]+)[)].*" "\\1" MIMBELO_VERSION "${version_line}")
  target_compile_definitions(mimbelo_host PRIVATE MIMBELO_VERSION="${MIMBELO_VERSION}")
  # The heap grows as the parent's pictures need it; the page starts the app
  # itself (web/loader.js, through Qt's createQtAppInstance) and reads the
  # file system from JavaScript.
  target_link_options(mimbelo PRIVATE
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s MAXIMUM_MEMORY=2GB"
    "SHELL:-s TOTAL_STACK=5MB"
    "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s INCOMING_MODULE_JS_API=[arguments,print,printErr,preRun,onRuntimeInitialized,locateFile,canvas,qtCanvasElements,qtContainerElements,instantiateWasm,onAbort,setStatus,monitorRunDependencies,quit,mainScriptUrlOrBlob,noInitialRun,ENV,onExit]"
    "SHELL:-lidbfs.js")
  set_target_properties(mimbelo PROPERTIES QT_WASM_EXTRA_EXPORTED_METHODS "FS,ENV,ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAPU8,HEAPF64")
  set(site ${CMAKE_BINARY_DIR}/site)
  file(GLOB web_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  add_custom_command(TARGET mimbelo POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site} ${site}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:mimbelo>/mimbelo.js $<TARGET_FILE_DIR:mimbelo>/mimbelo.wasm ${site}/
    COMMAND ${CMAKE_COMMAND} -E copy ${web_files} ${site}/
    COMMAND ${CMAKE_COMMAND} -E copy ${MIMBELO_WEB_EMOJI_FONT} ${site}/fonts/
    VERBATIM)
  set(sound_files)
  foreach(sound ${MIMBELO_WEB_SOUNDS})
    list(APPEND sound_files ${CMAKE_SOURCE_DIR}/${sound})
  endforeach()
  add_custom_command(TARGET mimbelo POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/melodies
    COMMAND ${CMAKE_COMMAND} -E copy ${sound_files} ${site}/melodies/
    VERBATIM)
endmacro()
