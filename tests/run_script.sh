#!/usr/bin/env bash
# Runs one script-driver script in a fresh folder; a SCRIPT.check.sh beside the
# script, if present, then inspects that folder (database, pictures, outbox).
set -euo pipefail
binary=$1 script=$(realpath "$2") out=$3
rm -rf "$out" && mkdir -p "$out"
cd "$out"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
status=0
"$binary" --script "$script" --data-dir "$out/data" --documents-dir "$out/documents" \
  --outbox "$out/outbox" --log "$out/log.txt" || status=$?
check="${script%.script}.check.sh"
if [ "$status" -eq 0 ] && [ -f "$check" ]; then
  bash "$check" "$out" || status=$?
fi
exit "$status"
