#!/usr/bin/env bash
# The app through AT-SPI under Xvfb, with its own session bus (and so its own
# accessibility bus and registry): tests/a11y/journey.py.
set -euo pipefail
binary=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out/data"
# The survey was answered before, so no dialog covers the start screen.
printf '{"count": 1, "dismissed": true}\n' > "$out/data/survey.store.json"
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# pyatspi belongs to Debian's own Python, whatever python3 is first on PATH.
timeout 300 xvfb-run -a -s "-screen 0 720x1100x24" \
  dbus-run-session -- /usr/bin/python3 "$here/journey.py" "$binary" "$out" 2> >(grep -v -e '^dbus-daemon' -e 'SpiRegistry' >&2)
