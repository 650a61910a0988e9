#!/usr/bin/env python3
"""Writes an app.sqlite with N diary, planner and milestone records in the
app's own schema and record format (dates as "DD.MM.YYYY Daytime").

    bench/make_fixture.py N OUT_DIR [--fever-only]
"""
import datetime
import os
import sqlite3
import sys

SCHEMA = [
    "CREATE TABLE IF NOT EXISTS baby (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, birthday TEXT, "
    "weight TEXT, size TEXT, picture TEXT);",
    "CREATE TABLE IF NOT EXISTS milestones (id INTEGER PRIMARY KEY AUTOINCREMENT, baby INTEGER, "
    "category TEXT, type TEXT, date TEXT, description TEXT, picture TEXT);",
    "CREATE TABLE IF NOT EXISTS planner (id INTEGER PRIMARY KEY AUTOINCREMENT, category TEXT, type TEXT, "
    "amount TEXT, date TEXT, duration TEXT, description TEXT, picture TEXT);",
    "CREATE TABLE IF NOT EXISTS diary (id INTEGER PRIMARY KEY AUTOINCREMENT, category TEXT, type TEXT, "
    "temperature TEXT, date TEXT, strength TEXT, duration TEXT, pain TEXT, location TEXT, symptoms TEXT, "
    "cause TEXT, medicine TEXT, description TEXT, picture TEXT);",
]
# The time part: a daytime word or a clock time, as the app stores them.
DAYTIMES = ["Morgen", "9:30", "Mittag", "17:05", "Nacht"]
DIARY = [("fever", "Fieber"), ("doctor", "Arzttermin"), ("pain", "Kopfschmerzen"),
         ("medicine", "Medikament"), ("allergy", "Allergie")]
PLANNER = [("bottle", "Stillen / Fläschchen"), ("sleep", "Schlaf"), ("diaper", "Windeln wechseln")]
MILESTONES = [("tooth", "Erster Zahn"), ("word", "Erstes Wort"), ("walk", "Erste Gehversuche")]


def when(i):
    day = datetime.date(2026, 12, 23) - datetime.timedelta(days=i // 3)
    return f"{day.day}.{day.month}.{day.year} {DAYTIMES[i % len(DAYTIMES)]}"


def main():
    n, out = int(sys.argv[1]), sys.argv[2]
    fever_only = "--fever-only" in sys.argv
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "app.sqlite")
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    for s in SCHEMA:
        db.execute(s)
    db.execute("INSERT INTO baby (name, birthday, weight, size, picture) VALUES (?,?,?,?,?)",
               ("Lena", "01.03.2026", "3400", "51", ""))
    for i in range(n):
        cat, typ = DIARY[0] if fever_only else DIARY[i % len(DIARY)]
        temp = f"Temperatur: {36 + (i * 7 % 45) / 10:.1f}°C" if cat == "fever" else ""
        strength = "mittel" if cat == "pain" else ""
        medicine = "Saft 5 ml" if cat == "medicine" else ""
        desc = f"Eintrag {i + 1}: ruhiger Tag" if i % 2 == 0 else ""
        db.execute("INSERT INTO diary (category, type, temperature, date, strength, duration, pain, location, "
                   "symptoms, cause, medicine, description, picture) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   (cat, typ, temp, when(i), strength, "", "", "", "", "", medicine, desc, ""))
        pcat, ptyp = PLANNER[i % len(PLANNER)]
        db.execute("INSERT INTO planner (category, type, amount, date, duration, description, picture) "
                   "VALUES (?,?,?,?,?,?,?)", (pcat, ptyp, "", when(i), "", f"Notiz {i + 1}", ""))
        mcat, mtyp = MILESTONES[i % len(MILESTONES)]
        db.execute("INSERT INTO milestones (baby, category, type, date, description, picture) VALUES (?,?,?,?,?,?)",
                   (1, mcat, mtyp, when(i), f"Meilenstein {i + 1}", ""))
    db.commit()
    db.close()


if __name__ == "__main__":
    main()
