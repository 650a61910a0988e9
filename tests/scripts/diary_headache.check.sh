#!/usr/bin/env bash
# The stored row is exactly the form's texts; the mail went to the outbox.
set -euo pipefail
out=$1
row=$(sqlite3 "$out/data/app.sqlite" "SELECT category, type, temperature, date, strength, duration, pain, location, symptoms, cause, medicine, description, picture FROM diary")
expected='pain|Kopfschmerzen||5.3.2014 14:05|Stärke: mittel|Dauer: 2 Stunden|Schmerzart:|Schmerzort:|Begleitsymptome:|Auslöser: Schule|||'
[ "$row" = "$expected" ] || { echo "stored: $row"; exit 1; }
[ "$(sqlite3 "$out/data/app.sqlite" 'SELECT count(*) FROM diary')" = 1 ] || { echo "saved twice"; exit 1; }
grep -q '^Subject: Gesundheitstagebuch: Kopfschmerzen' "$out/outbox/001.eml"
grep -q 'Content-Type: text/html; charset=UTF-8' "$out/outbox/001.eml"
