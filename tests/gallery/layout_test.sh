#!/usr/bin/env bash
# Renders the gallery's scenes (shots and trees, no contact sheet) and checks
# every display tree.
set -euo pipefail
binary=$1 check=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
MIMBELO=$binary GALLERY_NO_SHEET=1 bash "$here/../../scripts/gallery.sh" "$out"
"$check" "$out"/*/*.jsonl
