#!/usr/bin/env bash
# The two doses and their diary entries, the second with its warning.
set -euo pipefail
db="$1/data/app.sqlite"
python3 - "$db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
doses = db.execute("SELECT child, product, ingredient, amount_mg, amount, unit, time, warning, diary FROM doses ORDER BY id").fetchall()
assert len(doses) == 2, doses
assert doses[0][:6] == (1, 2, "Ibuprofen", 50.0, 2.5, "ml"), doses[0]
assert doses[0][7] == "", doses[0]
assert doses[1][7].startswith("Zu früh: Die letzte Gabe Ibuprofen war vor 2 Stunden (um 08:15)."), doses[1][7]
assert "frühestens um 14:15 möglich" in doses[1][7], doses[1][7]
for d in doses:
    entry = db.execute("SELECT category, type FROM diary WHERE id = ?", (d[8],)).fetchone()
    assert entry == ("medicine", "Medikament"), entry
    assert d[6].startswith("2026-12-23T") and d[6][-6] in "+-", d[6]
PY
