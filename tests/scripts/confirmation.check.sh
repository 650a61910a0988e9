#!/usr/bin/env bash
# The note stood in the display tree once the entry was stored, and the entry was gone after the delete.
set -euo pipefail
out=$1
grep -q '"Eintrag gespeichert"' "$out/saved.jsonl" || { echo "no note in the tree"; exit 1; }
n=$(sqlite3 "$out/data/app.sqlite" "SELECT count(*) FROM diary")
[ "$n" = 0 ] || { echo "diary rows left: $n"; exit 1; }
