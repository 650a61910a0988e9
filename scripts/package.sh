#!/usr/bin/env bash
# Builds the Debian package from an existing build tree and checks it with
# lintian: scripts/package.sh [BUILD_DIR [OUT_DIR]]. Only the binary and the
# installed files are brought up to date; nothing else is rebuilt.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build}")
out=$(realpath -m "${2:-$build/package}")
if [ ! -f "$build/CPackConfig.cmake" ]; then
  [ "$build" = "$(realpath -m build)" ] || { echo "package: no build tree in $build" >&2; exit 1; }
  bash scripts/build.sh
fi
cmake --build "$build" -j"$(nproc)" --target mimbelo mimbelo_install_files >/dev/null
rm -rf "$out" && mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Depends
if command -v lintian >/dev/null; then
  # Errors fail the build; warnings are shown.
  lintian --fail-on error --tag-display-limit 0 "$deb"
fi
