#!/usr/bin/env bash
# Builds the app for the phone's browser (WebAssembly) into build-web/site/.
#   scripts/web.sh            Qt for WebAssembly (cached), then the app
#   scripts/web.sh --serve    the same, then serves build-web/site/ on loopback
#   scripts/web.sh --qt-only  only Qt for WebAssembly
# Qt is built once from Debian's qtbase source package with Debian's emscripten
# into a cache outside the checkout, keyed by both versions and the configure
# line: ${MIMBELO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mimbelo-web}/qt-<key>
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"

serve=0
qt_only=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    --qt-only) qt_only=1 ;;
    *) echo "usage: $0 [--serve|--qt-only]" >&2; exit 2 ;;
  esac
done

bash scripts/bootstrap.sh --web

cache="${MIMBELO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mimbelo-web}"
jobs="${MIMBELO_WEB_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}"
mkdir -p "$cache"

# emcc finds node's acorn only through NODE_PATH with this node build.
export NODE_PATH=/usr/share/nodejs

# Qt's configure finds emscripten only through an emsdk-shaped folder.
emsdk="$cache/emsdk"
if [ ! -f "$emsdk/.emscripten" ]; then
  rm -rf "$emsdk"
  mkdir -p "$emsdk/upstream/emscripten"
  for entry in /usr/share/emscripten/* /usr/share/emscripten/.[!.]*; do
    [ -e "$entry" ] || continue
    ln -sfn "$entry" "$emsdk/upstream/emscripten/$(basename "$entry")"
  done
  for tool in emcc em++ emar emranlib em-config; do
    ln -sfn "/usr/bin/$tool" "$emsdk/upstream/emscripten/$tool"
  done
  echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" > "$emsdk/.emscripten"
fi
export EMSDK="$emsdk"

qt_version="$(apt-cache showsrc qt6-base 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)"
em_version="$(dpkg-query -W -f='${Version}' emscripten)"
if [ -z "$qt_version" ]; then
  echo "web: no source package qt6-base (is the deb-src line in place?)" >&2
  exit 1
fi
configure_args=(-qt-host-path /usr -platform wasm-emscripten -static -release
  -nomake examples -nomake tests -no-feature-sql -no-feature-dbus
  -no-feature-printsupport -no-feature-concurrent)
key="$(printf '%s\n' "$qt_version" "$em_version" "${configure_args[*]}" | sha256sum | cut -c1-12)"
qt_prefix="$cache/qt-$key"

# SQLite and zlib for WebAssembly, from Debian's source packages, into the
# same cache (keyed by their versions and emscripten's).
sqlite_version="$(apt-cache showsrc sqlite3 | sed -n 's/^Version: //p' | sort -V | tail -1)"
zlib_version="$(apt-cache showsrc zlib | sed -n 's/^Version: //p' | sort -V | tail -1)"
deps_key="$(printf '%s\n' "$sqlite_version" "$zlib_version" "$em_version" | sha256sum | cut -c1-12)"
deps="$cache/deps-$deps_key"
build_deps() {
  local work="$cache/work-deps-$deps_key"
  rm -rf "$work" "$deps"
  mkdir -p "$work" "$deps/include" "$deps/lib"
  echo "web: building SQLite $sqlite_version and zlib $zlib_version for WebAssembly into $deps"
  (cd "$work" && apt-get source -qq "sqlite3=$sqlite_version" "zlib=$zlib_version" >/dev/null 2>&1)
  local sqlite_src zlib_src
  sqlite_src="$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'sqlite3-*' | head -1)"
  zlib_src="$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'zlib-*' | head -1)"
  # The amalgamation is made by the source tree's own tools on this machine.
  (mkdir -p "$work/sqlite-host" && cd "$work/sqlite-host" && "$sqlite_src/configure" >/dev/null 2>&1 \
     && make sqlite3.c >/dev/null 2>&1)
  (cd "$work" && emcc -O2 -c "$work/sqlite-host/sqlite3.c" -o sqlite3.o \
     -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
     && emar rcs "$deps/lib/libsqlite3.a" sqlite3.o)
  cp "$work/sqlite-host/sqlite3.h" "$work/sqlite-host/sqlite3ext.h" "$deps/include/" 2>/dev/null \
    || cp "$work/sqlite-host/sqlite3.h" "$deps/include/"
  local objs=()
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$zlib_src/$f.c" -o "$work/z-$f.o" -I"$zlib_src"
    objs+=("$work/z-$f.o")
  done
  emar rcs "$deps/lib/libz.a" "${objs[@]}"
  cp "$zlib_src/zlib.h" "$zlib_src/zconf.h" "$deps/include/"
  echo "$sqlite_version $zlib_version $em_version" > "$deps/.mimbelo-complete"
  rm -rf "$work"
}
exec 8>"$cache/deps-$deps_key.lock"
flock 8
[ -f "$deps/.mimbelo-complete" ] || build_deps
flock -u 8

build_qt() {
  local work="$cache/work-$key"
  rm -rf "$work" "$qt_prefix"
  mkdir -p "$work/src"
  echo "web: building Qt $qt_version for WebAssembly with emscripten $em_version into $qt_prefix"
  (cd "$work/src" && apt-get source -qq "qt6-base=$qt_version" >/dev/null)
  local src
  src="$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name 'qt6-base-*' | head -1)"
  mkdir -p "$work/build"
  (cd "$work/build" && nice -n 19 "$src/configure" "${configure_args[@]}" -prefix "$qt_prefix" \
     -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake > "$work/configure.log" 2>&1) \
    || { tail -40 "$work/configure.log" >&2; exit 1; }
  (cd "$work/build" && nice -n 19 cmake --build . --parallel "$jobs" > "$work/build.log" 2>&1 \
     && cmake --install . > "$work/install.log" 2>&1) \
    || { tail -40 "$work/build.log" >&2; exit 1; }
  # The stamp comes last so that an interrupted build never looks finished.
  echo "$qt_version $em_version ${configure_args[*]}" > "$qt_prefix/.mimbelo-complete"
  rm -rf "$work"
}

# One build at a time per cache: a second caller waits and then finds it done.
exec 9>"$cache/qt-$key.lock"
flock 9
if [ ! -f "$qt_prefix/.mimbelo-complete" ]; then
  build_qt
fi
flock -u 9
echo "web: Qt for WebAssembly in $qt_prefix"
[ "$qt_only" = 1 ] && exit 0


# The app, into build-web/ (its static files in build-web/site/).
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
"$qt_prefix/bin/qt-cmake" -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMIMBELO_WEB_DEPS="$deps" "${launcher[@]}" >/dev/null
nice -n 10 cmake --build build-web --parallel "$jobs"
echo "web: the site is in $repo/build-web/site/"

if [ "$serve" = 1 ]; then
  exec node tests/web/serve.mjs build-web/site "${MIMBELO_WEB_PORT:-8080}"
fi
