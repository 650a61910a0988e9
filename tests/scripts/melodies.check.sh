#!/usr/bin/env bash
# Reads the wedge (the `progress` node of each row's player, rows in order) from
# the display trees the script wrote: its drawn width and height.
set -euo pipefail
trees=$1/trees
# "w h" of every wedge, one line per row.
wedges() { grep '"name":"progress"' "$trees/$1.json" | sed 's/.*"h":\([-0-9.e]*\).*"w":\([-0-9.e]*\).*/\2 \1/'; }
row() { wedges "$1" | sed -n "${2}p"; }
fail() { echo "$*"; exit 1; }
# Row numbers: 3 "Traumland", 6 "Auto".
only() {  # only() TREE ROW: that row has a wedge, every other row none
  local i=0 line
  while read -r line; do
    i=$((i + 1))
    w=${line%% *}
    if [ "$i" = "$2" ]; then awk -v w="$w" 'BEGIN { exit !(w > 0) }' || fail "$1: row $i has no wedge"
    else [ "$w" = 0 ] || fail "$1: row $i has a wedge ($line)"; fi
  done < <(wedges "$1")
  [ "$i" = 8 ] || fail "$1: $i players"
}
[ "$(wedges idle | sort -u)" = "0 0" ] || fail "idle: a wedge is drawn"
only playing 3
# About a fifth of the sound: a slice from twelve o'clock, the full radius high
# and not yet the full radius wide.
read -r w h < <(row playing 3)
awk -v w="$w" -v h="$h" 'BEGIN { exit !(h > 15.5 && h < 16.5 && w > 10 && w < 16) }' || fail "playing: wedge $w x $h"
only paused 3
[ "$(row paused 3)" = "$(row playing 3)" ] || fail "paused: wedge changed while paused"
only resumed 3
read -r w2 h2 < <(row resumed 3)
awk -v a="$w" -v b="$w2" 'BEGIN { exit !(b > a) }' || fail "resumed: wedge did not grow on ($w -> $w2)"
only other 6
[ "$(wedges ended | sort -u)" = "0 0" ] || fail "ended: a wedge is left"
