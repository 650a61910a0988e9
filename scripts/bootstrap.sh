#!/usr/bin/env bash
# Installs the Debian packages the app and its tests need. Safe to run again:
# it only calls apt-get when a package is missing.
#   --web  also what the web build and its browser test need (emscripten,
#          Chromium, and the archive's source packages)
set -euo pipefail
web=0
for arg in "$@"; do
  case "$arg" in
    --web) web=1 ;;
    *) echo "usage: $0 [--web]" >&2; exit 2 ;;
  esac
done

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev libqt6svg6
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libsqlite3-dev sqlite3 zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-paratype fonts-open-sans fonts-leckerli-one fonts-texgyre fonts-noto-color-emoji
  xvfb xauth xdotool x11-utils imagemagick
  desktop-file-utils appstream lintian dpkg-dev qt6-translations-l10n
  python3 time
  dbus at-spi2-core python3-pyatspi
)
[ "$web" = 0 ] || PACKAGES+=(emscripten chromium tcl xz-utils python3-fonttools)

# The web build compiles Qt, SQLite and zlib from Debian's source packages:
# the archive's deb-src line beside its deb line.
SRC_LIST=/etc/apt/sources.list.d/mimbelo-src.sources
need_update=0
if [ "$web" = 1 ] && [ ! -f "$SRC_LIST" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm bookworm-updates" \
    "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | $SUDO tee "$SRC_LIST" >/dev/null
  need_update=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ] && [ "$need_update" = 1 ]; then
  ${SUDO:-} apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "bootstrap: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
