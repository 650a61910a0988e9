#!/usr/bin/env bash
# A real window on a scaled display (QT_SCALE_FACTOR 2 and 1.5) under Xvfb,
# driven by real X input: the start screen is drawn whole at device pixels, a
# click on the visible "Tagebuch" card opens the diary, and after the window is
# resized to a landscape shape the app still draws (the canvas centred on the
# paper) and answers at the new places. Shots lie in OUT/<factor>/.
set -euo pipefail
binary=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

cat > "$out/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
binary=$1 dir=$2 factor=$3
mkdir -p "$dir/data"
# The survey was answered before, so no dialog covers the start screen.
printf '{"count": 1, "dismissed": true}\n' > "$dir/data/survey.store.json"
QT_SCALE_FACTOR=$factor "$binary" --size 1080x1920 --data-dir "$dir/data" --documents-dir "$dir/documents" \
  > "$dir/app.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
win=$(xdotool search --sync --onlyvisible --name '^Mimbelo$' | head -n 1)
sleep 1.5

fail() { echo "x$factor: $*"; exit 1; }
# Takes the window's picture as NAME.png and reads its geometry.
shot() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$dir/$1.png"
}
# The share of brand-red pixels on one row of a shot, between two columns.
red() { convert "$dir/$1.png" -crop "$(($4 - $3))x1+$3+$2" +repage -fx 'r > 0.8 && g < 0.55 && b < 0.55' -format '%[fx:mean]' info:; }
# The colour of one pixel, as "r g b" from 0 to 1.
pixel() { convert "$dir/$1.png" -crop "1x1+$2+$3" +repage -format '%[fx:r] %[fx:g] %[fx:b]' info:; }
at_least() { awk -v v="$1" -v m="$2" 'BEGIN { exit !(v >= m) }'; }

# The window is the size asked for in device pixels, and drawn whole: the diary's
# card shows at its place (design 560, 560 at 1080 / 640: its blue face).
shot start
[ "$WIDTH" = 1080 ] && [ "$HEIGHT" = 1920 ] || fail "window ${WIDTH}x${HEIGHT}"
read -r r g b <<< "$(pixel start 945 945)"
awk -v r="$r" -v b="$b" 'BEGIN { exit !(b > r + 0.25) }' || fail "no blue card at the diary's place ($r $g $b)"
start_red=$(red start 17 0 1080)
at_least 0.6 "$start_red" || fail "the start screen's top is red ($start_red)"

# A click on the visible "Tagebuch" opens the diary: its red header spans the top.
xdotool mousemove $((X + 788)) $((Y + 861)) click 1
sleep 1
shot diary
diary_red=$(red diary 17 0 1080)
at_least "$diary_red" 0.9 || fail "the click did not open the diary (red $diary_red)"

# Landscape: the canvas scales to the height (920 units), centred on the paper.
xdotool windowsize "$win" 1800 1100
sleep 1.5
shot wide
[ "$WIDTH" = 1800 ] && [ "$HEIGHT" = 1100 ] || fail "resized window ${WIDTH}x${HEIGHT}"
canvas=$((640 * 1100 / 920)) left=$(((1800 - 640 * 1100 / 920) / 2))
wide_red=$(red wide 12 $((left + 8)) $((left + canvas - 8)))
at_least "$wide_red" 0.9 || fail "the diary is not drawn in the resized window (red $wide_red)"
for x in 10 $((left - 10)) $((left + canvas + 10)) 1790; do
  read -r r g b <<< "$(pixel wide "$x" 600)"
  awk -v r="$r" -v g="$g" -v b="$b" 'BEGIN { exit !(r > 0.9 && g > 0.85 && b > 0.75) }' ||
    fail "no paper beside the canvas at $x ($r $g $b)"
done

# It answers at the new places: back to the start screen, then the diary's card again.
xdotool key Escape
sleep 1
shot wide-start
back_red=$(red wide-start 12 $((left + 8)) $((left + canvas - 8)))
at_least 0.6 "$back_red" || fail "Escape did not go back (red $back_red)"
scale=$(awk 'BEGIN { print 1100 / 920 }')
cx=$(awk -v l="$left" -v s="$scale" 'BEGIN { printf "%d", l + 467 * s }')
cy=$(awk -v s="$scale" 'BEGIN { printf "%d", 510 * s }')
xdotool mousemove $((X + cx)) $((Y + cy)) click 1
sleep 1
shot wide-diary
again_red=$(red wide-diary 12 $((left + 8)) $((left + canvas - 8)))
at_least "$again_red" 0.9 || fail "the diary's card at its new place did not open the diary (red $again_red)"

# Back to the start screen and out: the app ends with status 0.
xdotool key Escape
sleep 1
xdotool key Escape
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the app did not quit on the back key"
status=0
wait "$pid" || status=$?
trap - EXIT
echo "x$factor: start red $start_red, diary red $diary_red, resized red $wide_red, again $again_red, exit $status"
exit "$status"
DRIVE

for factor in 2 1.5; do
  xvfb-run -a -s "-screen 0 2000x2100x24" bash "$out/drive.sh" "$binary" "$out/$factor" "$factor"
done
