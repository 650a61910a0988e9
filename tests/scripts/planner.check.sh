#!/usr/bin/env bash
# The feeding is stored once, with its amount, its daytime word, the duration
# changed in the editing form, its description and a picture file that exists
# beside the database; the editing form's mail went out with the photo.
set -euo pipefail
db="$1/data/app.sqlite"
count=$(sqlite3 "$db" "SELECT count(*) FROM planner")
[ "$count" = 1 ] || { echo "stored events: $count"; exit 1; }
row=$(sqlite3 "$db" "SELECT category, type, amount, date, duration, description FROM planner")
[ "$row" = 'bottle|Stillen / Fläschchen|Menge: 30 ml|23.12.2026 Abend|Dauer: 0 h 30 min|Gut getrunken' ] ||
  { echo "stored: $row"; exit 1; }
picture=$(sqlite3 "$db" "SELECT picture FROM planner")
[[ "$picture" =~ ^[0-9]{13}\.jpg$ ]] || { echo "picture name: $picture"; exit 1; }
[ -s "$1/data/$picture" ] || { echo "no picture file $picture"; exit 1; }
mails=("$1"/outbox/*.eml)
[ "${#mails[@]}" = 1 ] && [ -f "${mails[0]}" ] || { echo "mails: ${#mails[@]}"; exit 1; }
grep -q 'Content-Type: image/jpeg' "${mails[0]}" || { echo "mail without its photo"; exit 1; }
