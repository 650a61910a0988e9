#!/usr/bin/env bash
# The child is stored with its name, weight and a picture file beside the
# database; its milestone names the child, its key and its caption.
set -euo pipefail
db="$1/data/app.sqlite"
row=$(sqlite3 "$db" "SELECT id, name, birthday, weight, size FROM baby")
[ "$row" = '1|Jonas|23.12.2026 8:15|Gewicht: 2100 g|Größe:' ] || { echo "child: $row"; exit 1; }
picture=$(sqlite3 "$db" "SELECT picture FROM baby")
[[ "$picture" =~ ^[0-9]{13}\.jpg$ ]] || { echo "picture name: $picture"; exit 1; }
[ -s "$1/data/$picture" ] || { echo "no picture file $picture"; exit 1; }
row=$(sqlite3 "$db" "SELECT baby, category, type, date, description, picture FROM milestones")
[ "$row" = '1|tooth|Erster Zahn|23.12.2026 8:15|unten links|' ] || { echo "milestone: $row"; exit 1; }
