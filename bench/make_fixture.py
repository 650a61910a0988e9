#!/usr/bin/env python3
"""Writes an app.sqlite with N diary, planner and milestone records in the
app's record format (dates as "DD.MM.YYYY Daytime"). The app itself creates
the database, with every table, by starting once on OUT_DIR; the records go
into it afterwards.

    bench/make_fixture.py N OUT_DIR [--fever-only] [--app PATH]

PATH is the built app (default: build/mimbelo beside this folder).
"""
import datetime
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

# The time part: a daytime word or a clock time, as the app stores them.
DAYTIMES = ["Morgen", "9:30", "Mittag", "17:05", "Nacht"]
DIARY = [("fever", "Fieber"), ("doctor", "Arzttermin"), ("pain", "Kopfschmerzen"),
         ("medicine", "Medikament"), ("allergy", "Allergie")]
PLANNER = [("bottle", "Stillen / Fläschchen"), ("sleep", "Schlaf"), ("diaper", "Windeln wechseln")]
MILESTONES = [("tooth", "Erster Zahn"), ("word", "Erstes Wort"), ("walk", "Erste Gehversuche")]


def when(i):
    day = datetime.date(2026, 12, 23) - datetime.timedelta(days=i // 3)
    return f"{day.day}.{day.month}.{day.year} {DAYTIMES[i % len(DAYTIMES)]}"


def create_database(app, path):
    """Starts the app once (headless, scripted) on a data folder of its own, where
    it creates the database with every table, and moves that file to `path`."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "create.script")
        with open(script, "w") as f:
            f.write("alert none\nstart\nidle\n")
        data = os.path.join(tmp, "data")
        env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
        run = subprocess.run([app, "--script", script, "--data-dir", data, "--documents-dir",
                              os.path.join(tmp, "documents"), "--outbox", os.path.join(tmp, "outbox"),
                              "--log", os.path.join(tmp, "log.txt")], cwd=tmp, env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        created = os.path.join(data, "app.sqlite")
        if run.returncode != 0 or not os.path.exists(created):
            sys.exit(f"make_fixture: {app} created no database ({run.returncode}):\n{run.stdout}")
        shutil.move(created, path)


def main():
    args = sys.argv[1:]
    app = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "mimbelo")
    if "--app" in args:
        i = args.index("--app")
        app = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    fever_only = "--fever-only" in args
    args = [a for a in args if a != "--fever-only"]
    n, out = int(args[0]), os.path.abspath(args[1])
    if not os.access(app, os.X_OK):
        sys.exit(f"make_fixture: no built app at {app} (build first, or give --app PATH)")
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "app.sqlite")
    for leftover in (path, path + "-journal"):
        if os.path.exists(leftover):
            os.remove(leftover)
    create_database(app, path)
    db = sqlite3.connect(path)
    if db.execute("SELECT count(*) FROM baby").fetchone()[0]:
        sys.exit("make_fixture: the new database is not empty")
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
