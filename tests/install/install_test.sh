#!/usr/bin/env bash
# Installs the build tree into a temporary root, runs the installed binary in
# script mode from there and validates the desktop entry, the metadata and the
# icons: install_test.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1 out=$2 here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"
root=$out/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

id=de.mimbelo.Mimbelo
for f in usr/bin/mimbelo usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/doc/mimbelo/copyright \
         usr/share/doc/mimbelo/changelog.Debian.gz usr/share/man/man1/mimbelo.1.gz; do
  [ -f "$root/$f" ] || { echo "not installed: $f"; exit 1; }
done
for size in 16 22 24 32 48 64 128 256 512; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || { echo "not installed: $png"; exit 1; }
  # PNG header: width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || { echo "$png is $dims"; exit 1; }
done
# Nothing of the build tree is needed at run time.
if readelf -d "$root/usr/bin/mimbelo" | grep -Eq 'RPATH|RUNPATH'; then echo "installed binary has a run path"; exit 1; fi

# The installed binary names the package's version and lists its options
# without a display.
version=$(sed -n '1s/^mimbelo (\([^-]*\)-.*/\1/p' "$here/../../packaging/changelog")
printed=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/mimbelo" --version 2>/dev/null)
[ "$printed" = "Mimbelo $version" ] || { echo "--version printed \"$printed\", the package is $version"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/mimbelo" --help 2>/dev/null | grep -q -- '--restore <FILE>' || { echo "--help"; exit 1; }

# The installed binary runs on its own, with its data in the given folders.
export XDG_RUNTIME_DIR="$out/runtime" && mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
(cd "$out" && QT_QPA_PLATFORM=offscreen "$root/usr/bin/mimbelo" --script "$here/installed.script" \
   --data-dir "$out/data" --documents-dir "$out/documents" --outbox "$out/outbox" --log "$out/log.txt")
[ "$(sqlite3 "$out/documents/app.sqlite" 'PRAGMA integrity_check')" = ok ] || { echo "export missing"; exit 1; }
grep -q 'kein E-Mail-Programm gefunden' "$out/log.txt" || { echo "no message about the missing mail program"; exit 1; }
# Without folder options the data goes to the XDG data folder and the parent's
# files to the documents folder (a restore of a missing file opens both and
# changes nothing).
if (cd "$out" && HOME="$out/home" XDG_DATA_HOME="$out/home/xdg-data" XDG_CONFIG_HOME="$out/home/xdg-config" \
    "$root/usr/bin/mimbelo" --restore "$out/none.sqlar" 2>"$out/restore.txt"); then
  echo "restoring a missing file succeeded"; exit 1
fi
grep -q 'beschädigt oder unvollständig' "$out/restore.txt" || { echo "restore message: $(cat "$out/restore.txt")"; exit 1; }
[ -f "$out/home/xdg-data/Mimbelo/Mimbelo/app.sqlite" ] || { echo "no database in the XDG data folder"; exit 1; }
[ -d "$out/home/Documents/Mimbelo" ] || { echo "no documents folder"; exit 1; }
[ -z "$(ls "$root/usr/bin" | grep -v '^mimbelo$')" ] || { echo "stray files beside the binary"; exit 1; }

status=0
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/$id.desktop" || status=1
else
  echo "desktop-file-validate missing"; status=77
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || status=1
else
  echo "appstreamcli missing"; [ "$status" = 1 ] || status=77
fi
exit "$status"
