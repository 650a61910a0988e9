#!/usr/bin/env bash
# A real window under Xvfb, driven by real X input: the app shows the start
# screen, a click opens the diary, Escape steps back, and Escape on the start
# screen quits with status 0.
set -euo pipefail
binary=$1 out=$2
rm -rf "$out" && mkdir -p "$out/data"
# The survey was answered before, so no dialog covers the start screen.
printf '{"count": 1, "dismissed": true}\n' > "$out/data/survey.store.json"
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

cat > "$out/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
binary=$1 out=$2
"$binary" --size 540x960 --data-dir "$out/data" --documents-dir "$out/documents" > "$out/app.log" 2>&1 &
pid=$!
win=$(xdotool search --sync --onlyvisible --name '^Mimbelo$' | head -n 1)
sleep 1
import -window root "$out/start.png"
eval "$(xdotool getwindowgeometry --shell "$win")"
# The diary button of the start screen, at design (467, 510) x 0.84375.
xdotool mousemove $((X + 394)) $((Y + 430)) click 1
sleep 1
import -window root "$out/diary.png"
xdotool key Escape
sleep 1
xdotool key Escape
status=0
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the app did not quit on the back key"
  kill "$pid"
  exit 1
fi
wait "$pid" || status=$?
echo "exit status $status"
exit "$status"
DRIVE
xvfb-run -a -s "-screen 0 720x1100x24" bash "$out/drive.sh" "$binary" "$out"

# Timing the start: the window announces its first painted frame once and ends by itself.
first=$(timeout 60 xvfb-run -a -s "-screen 0 720x1100x24" "$binary" --size 540x960 --first-frame-exit \
  --data-dir "$out/data" --documents-dir "$out/documents" 2>/dev/null)
[ "$first" = "first-frame" ] || { echo "--first-frame-exit printed \"$first\""; exit 1; }

# The start screen and the diary look different, and neither is blank.
start_mean=$(convert "$out/start.png" -format '%[fx:mean]' info:)
diff=$(compare -metric AE "$out/start.png" "$out/diary.png" null: 2>&1 || true)
echo "start mean $start_mean, pixels changed $diff"
awk -v m="$start_mean" -v d="$diff" 'BEGIN { exit !(m > 0.05 && d > 10000) }'

# Desktop integration: the window's class is the desktop entry's StartupWMClass,
# the window carries the app's icon, and Ctrl+Q closes it with status 0.
entry=$(cd "$(dirname "$0")/.." && pwd)/packaging/de.mimbelo.Mimbelo.desktop
cat > "$out/desktop.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
binary=$1 out=$2 entry=$3
"$binary" --size 540x960 --data-dir "$out/data" --documents-dir "$out/documents" > "$out/app2.log" 2>&1 &
pid=$!
win=$(xdotool search --sync --onlyvisible --name '^Mimbelo$' | head -n 1)
sleep 1
xprop -id "$win" WM_CLASS _NET_WM_ICON > "$out/xprop.txt" || true
wm_class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' "$out/xprop.txt")
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
echo "WM_CLASS class \"$wm_class\", StartupWMClass \"$wanted\""
[ -n "$wanted" ] && [ "$wm_class" = "$wanted" ] || { kill "$pid"; exit 1; }
grep -q '^_NET_WM_ICON(CARDINAL) = ' "$out/xprop.txt" || { echo "the window has no icon"; kill "$pid"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 270)) $((Y + 100))
xdotool windowfocus --sync "$win" key ctrl+q
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
  echo "Ctrl+Q did not close the window"
  kill "$pid"
  exit 1
fi
status=0
wait "$pid" || status=$?
echo "Ctrl+Q: exit status $status"
exit "$status"
DRIVE
xvfb-run -a -s "-screen 0 720x1100x24" bash "$out/desktop.sh" "$binary" "$out" "$entry"
