#!/usr/bin/env bash
# "Löschen" deleted what the question named: both appointments, nothing else.
set -euo pipefail
n=$(sqlite3 "$1/data/app.sqlite" "SELECT count(*) FROM diary")
[ "$n" = 0 ] || { echo "diary rows left: $n"; exit 1; }
