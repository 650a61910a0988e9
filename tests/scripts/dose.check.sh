#!/usr/bin/env bash
# The three doses and their diary entries; only the too-early one keeps the line and notes it was shown.
set -euo pipefail
db="$1/data/app.sqlite"
python3 - "$db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
doses = db.execute("SELECT child, product, ingredient, amount_mg, amount, unit, time, warning, diary FROM doses ORDER BY id").fetchall()
assert len(doses) == 3, doses
for d in doses:
    assert d[:6] == (1, 2, "Ibuprofen", 50.0, 2.5, "ml"), d
assert doses[0][7] == "" and doses[1][7] == "", doses
assert doses[2][7] == ("Jetzt kein Ibuprofen. Frühestens wieder um 20:30 Uhr.\n"
                       "Ibuprofen: 2 von höchstens 3 Gaben in 24 Stunden, zuletzt vor 2 Stunden."), doses[2][7]
for d, clock in zip(doses, ("08:15", "14:30", "16:30")):
    assert d[6].startswith("2026-12-23T" + clock + ":00") and d[6][-6] in "+-", d[6]
    entry = db.execute("SELECT category, type, date FROM diary WHERE id = ?", (d[8],)).fetchone()
    assert entry == ("medicine", "Medikament", "23.12.2026 " + clock.lstrip("0")), entry
PY
