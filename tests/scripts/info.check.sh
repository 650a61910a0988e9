#!/usr/bin/env bash
# Three exports, the last without a composer, left one copy of the database in
# the documents folder and two plain-text mails, each with that copy as its
# only attachment.
set -euo pipefail
out=$1
copies=$(ls "$out/documents" | grep -c '^app\.sqlite' || true)
[ "$copies" = 1 ] || { echo "copies in documents: $copies"; exit 1; }
# The copy is taken through SQLite, so its header may differ: compare the content.
[ "$(sqlite3 "$out/documents/app.sqlite" 'PRAGMA integrity_check')" = ok ] || { echo "copy is damaged"; exit 1; }
[ "$(sqlite3 "$out/data/app.sqlite" .dump)" = "$(sqlite3 "$out/documents/app.sqlite" .dump)" ] ||
  { echo "copy differs from the database"; exit 1; }
mails=$(ls "$out/outbox" | grep -c '\.eml$' || true)
[ "$mails" = 2 ] || { echo "mails in outbox: $mails"; exit 1; }
for mail in "$out"/outbox/*.eml; do
  grep -q '^Subject: Mimbelo Export' "$mail" || { echo "$mail: subject"; exit 1; }
  grep -qi 'Content-Type: text/plain' "$mail" || { echo "$mail: no plain body"; exit 1; }
  ! grep -qi 'Content-Type: text/html' "$mail" || { echo "$mail: html body"; exit 1; }
  body=$(tr -d '\r' < "$mail" | awk '/^Content-Type: text\/plain/ {p = 1; next} p && /^$/ {b = 1; next} b && /^--/ {b = 0; p = 0; next} b {print}' | base64 -d)
  [ "$body" = 'Meine Daten der "Mimbelo" App.' ] || { echo "$mail: body: $body"; exit 1; }
  n=$(grep -ci 'Content-Type: application/x-sqlite3' "$mail" || true)
  [ "$n" = 1 ] || { echo "$mail: attachments of the database type: $n"; exit 1; }
  n=$(grep -ci 'Content-Disposition: attachment' "$mail" || true)
  [ "$n" = 1 ] || { echo "$mail: attachments: $n"; exit 1; }
done
