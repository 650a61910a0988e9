#!/usr/bin/env bash
# The backup is an SQLite Archive that the sqlite3 shell lists and extracts,
# holding the database and the child's picture; the restore kept the data as
# it was before as a backup of its own, and the parent was told both times.
set -euo pipefail
out=$1 docs="$1/documents"
archive="$docs/Mimbelo-Sicherung-2026-12-23.sqlar"
[ -f "$archive" ] || { echo "no backup in $docs: $(ls "$docs")"; exit 1; }
picture=$(sqlite3 "$out/data/app.sqlite" "SELECT picture FROM baby WHERE name = 'Jonas'")
[[ "$picture" =~ ^[0-9]{13}\.jpg$ ]] || { echo "picture name: $picture"; exit 1; }
listed=$(sqlite3 -A -t -f "$archive" | sort | tr '\n' ' ')
[ "$listed" = "app.sqlite manifest.json pictures/$picture " ] || { echo "archive lists: $listed"; exit 1; }
mkdir -p "$out/extracted" && (cd "$out/extracted" && sqlite3 -A -x -f "$archive")
cmp -s "$out/extracted/pictures/$picture" "$out/data/$picture" || { echo "picture differs"; exit 1; }
[ "$(sqlite3 "$out/extracted/app.sqlite" .dump)" = "$(sqlite3 "$out/data/app.sqlite" .dump)" ] ||
  { echo "restored data differs from the backup"; exit 1; }
ls "$docs" | grep -q '^Mimbelo-Sicherung-vor-Wiederherstellung-2026-12-23-[0-9]\{6\}\.sqlar$' ||
  { echo "no safety backup: $(ls "$docs")"; exit 1; }
# The folder by the name a file manager shows (below the home folder from
# there, elsewhere its last two parts), never its full path alone.
case "$docs" in
  "$HOME"/*) shown=${docs#"$HOME"/} ;;
  *) shown=$(basename "$(dirname "$docs")")/$(basename "$docs") ;;
esac
grep -qF "Sicherung erstellen: Es wurde kein E-Mail-Programm gefunden. Die Sicherung liegt im Ordner „$shown“ unter dem Namen „Mimbelo-Sicherung-2026-12-23.sqlar“." "$out/log.txt" ||
  { echo "no message about the backup's place"; exit 1; }
grep -q '^Sicherung wiederherstellen: Die Sicherung wurde eingespielt.' "$out/log.txt" || { echo "no restore message"; exit 1; }
# Both messages offered to open the folder, and "Ordner öffnen" opened it.
for title in 'Sicherung erstellen' 'Sicherung wiederherstellen'; do
  grep -qxF "$title: folder opened: file://$docs" "$out/log.txt" || { echo "$title: folder not opened"; exit 1; }
done
# Nothing a job writes for a while is left, in either folder.
leftovers=$(ls -A "$docs" "$out/data" | grep -E '\.part|^\.transfer-|^\.check-' || true)
[ -z "$leftovers" ] || { echo "left behind: $leftovers"; exit 1; }
# The restore kept only the restored data's picture.
[ "$(ls "$out/data" | grep -c '\.jpg$')" = 1 ] || { echo "pictures in data: $(ls "$out/data")"; exit 1; }
