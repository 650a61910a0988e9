#!/usr/bin/env bash
# The entry carries the date row's record date text with the daytime word.
set -euo pipefail
out=$1
date=$(sqlite3 "$out/data/app.sqlite" "SELECT date FROM diary")
[ "$date" = "7.2.2014 Abend" ] || { echo "stored date: $date"; exit 1; }
