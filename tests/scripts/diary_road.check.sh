#!/usr/bin/env bash
# The fever entry is stored with its reading, its daytime word and a picture
# file that exists beside the database.
set -euo pipefail
db="$1/data/app.sqlite"
row=$(sqlite3 "$db" "SELECT category, type, temperature, date FROM diary")
[ "$row" = 'fever|Fieber|Temperatur: 38.5°C|23.12.2026 Morgen' ] || { echo "stored: $row"; exit 1; }
picture=$(sqlite3 "$db" "SELECT picture FROM diary")
[[ "$picture" =~ ^[0-9]{13}\.jpg$ ]] || { echo "picture name: $picture"; exit 1; }
[ -s "$1/data/$picture" ] || { echo "no picture file $picture"; exit 1; }
