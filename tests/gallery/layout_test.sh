#!/usr/bin/env bash
# Renders the gallery's scenes (shots and trees, no contact sheet) at the
# contact sheets' sizes, a tall phone and a landscape window, and checks every
# display tree.
set -euo pipefail
binary=$1 check=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
MIMBELO=$binary GALLERY_NO_SHEET=1 GALLERY_SIZES="1080x1920 1536x2048 1080x2400 2048x1536" bash "$here/../../scripts/gallery.sh" "$out"
"$check" "$out"/*/*.jsonl
