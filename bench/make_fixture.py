#!/usr/bin/env python3
"""Writes an app.sqlite with the records of a family that has used the app for
a while, in the app's record format (dates as "D.M.YYYY Daytime"): N diary
entries in the seven categories in turn (one in seven a fever reading, one in
seven a headache entry with its six detail lines), a text on every second and
a photo (an 800 x 600 JPEG of about 50 kB) on every tenth; N/2 planner events
in the six categories in turn and N/10 milestones; one child with a photo.
The app itself creates the database, with every table, by starting once on
OUT_DIR; the records and the picture files go into it afterwards.

    bench/make_fixture.py N OUT_DIR [--fever-only] [--app PATH] [--photos PATH]

PATH is the built app (default: build/mimbelo beside this folder), --photos
the photo writer (default: build/bench/fixture_photo). --fever-only makes
every diary entry a fever reading.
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
DIARY = [("allergy", "Allergie"), ("doctor", "Arzttermin"), ("sickness", "Erkrankung"), ("fever", "Fieber"),
         ("waxination", "Impfung"), ("pain", "Kopfschmerzen"), ("medicine", "Medikament")]
PLANNER = [("bottle", "Stillen / Fläschchen"), ("glas", "Gläschen geben"), ("sleep", "Schlaf"),
           ("diaper", "Windeln wechseln"), ("reminder", "Erinnerung"), ("note", "Notiz")]
MILESTONES = [("tooth", "Erster Zahn"), ("word", "Erstes Wort"), ("turn", "Erstes Umdrehen"),
              ("crawl", "Erstes Krabbeln"), ("stand", "Erstes Aufstehen"), ("walk", "Erste Gehversuche"),
              ("other", "Sonstiges")]
STRENGTHS = ["leicht", "mittel", "stark"]
PAINS = ["pulsierend/pochend", "dumpf/drückend"]
LOCATIONS = ["einseitig", "beidseitig"]
SYMPTOMS = ["Erbrechen", "Übelkeit", "lärmscheu", "lichtscheu", "Sehstörung"]
CAUSES = ["Sport", "zu wenig Schlaf", "Erkältung", "Schule", "Fernsehen", "Wetterwechsel", "Klassenarbeiten"]
# What parents type: a line or a short paragraph.
TEXTS = [
    "Ruhiger Tag, viel getrunken.",
    "Nachts zweimal aufgewacht, morgens wieder fit. Beim Frühstück kaum Appetit, mittags dann eine ganze "
    "Portion Nudeln gegessen.",
    "Kinderärztin meint, es ist ein Infekt der oberen Atemwege. Viel trinken lassen, bei Fieber über 39 Grad "
    "Zäpfchen geben und in drei Tagen wiederkommen, wenn es nicht besser wird.",
    "Rote Flecken am Arm nach dem Spielplatz, abends wieder weg.",
    "Impfpass mitgenommen, nächster Termin in vier Wochen.",
    "Hat heute zum ersten Mal allein aus dem Becher getrunken und dabei gelacht.",
]
FIRST_PICTURE = 1767225600000  # picture names: milliseconds since 1970, as the app names them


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


def take_option(args, name, default):
    if name not in args:
        return default
    i = args.index(name)
    value = os.path.abspath(args[i + 1])
    del args[i:i + 2]
    return value


def write_photos(tool, count, out):
    """`count` distinct photo files in `out` (photo0.jpg ...), written by the photo tool."""
    if not os.access(tool, os.X_OK):
        sys.exit(f"make_fixture: no photo writer at {tool} (build the target fixture_photo, or give --photos PATH)")
    run = subprocess.run([tool, out, str(count)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         env=dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen")))
    if run.returncode != 0:
        sys.exit(f"make_fixture: the photo writer failed ({run.returncode}):\n{run.stdout}")
    return [os.path.join(out, f"photo{i}.jpg") for i in range(count)]


def diary_row(i, fever_only, picture):
    cat, typ = DIARY[3] if fever_only else DIARY[i % len(DIARY)]
    temp = f"Temperatur: {36 + (i * 7 % 45) / 10:.1f}°C" if cat == "fever" else ""
    pain = ["", "", "", "", "", ""]
    medicine = ""
    if cat == "pain":
        pain = [f"Stärke: {STRENGTHS[i % 3]}", f"Dauer: {1 + i % 24} Stunde{'' if i % 24 == 0 else 'n'}",
                f"Schmerzart: {PAINS[i % 2]}", f"Schmerzort: {LOCATIONS[i // 2 % 2]}",
                f"Begleitsymptome: {SYMPTOMS[i % 5]}", f"Auslöser: {CAUSES[i % 7]}"]
        medicine = "Ibuprofen-Saft 5 ml" if i % 4 == 1 else ""
    desc = TEXTS[i // 2 % len(TEXTS)] if i % 2 == 0 else ""
    return (cat, typ, temp, when(i), *pain, medicine, desc, picture)


def planner_row(i):
    cat, typ = PLANNER[i % len(PLANNER)]
    amount = f"Menge: {60 + i % 12 * 10} ml" if cat in ("bottle", "glas") else ""
    half_hours = 1 + i % 24
    duration = f"Dauer: {half_hours // 2} h {30 if half_hours % 2 else 0:02d} min" if cat in ("bottle", "glas", "sleep") else ""
    desc = TEXTS[i // 2 % len(TEXTS)] if i % 2 == 0 else ""
    return (cat, typ, amount, when(i), duration, desc, "")


def main():
    args = sys.argv[1:]
    here = os.path.dirname(os.path.abspath(__file__))
    app = take_option(args, "--app", os.path.join(here, "..", "build", "mimbelo"))
    tool = take_option(args, "--photos", os.path.join(here, "..", "build", "bench", "fixture_photo"))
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
    with tempfile.TemporaryDirectory() as tmp:
        # A dozen distinct photos, each stored under as many names as it takes.
        photos = write_photos(tool, min(12, n // 10 + 1), tmp)
        names = []

        def picture():
            name = f"{FIRST_PICTURE + len(names)}.jpg"
            shutil.copyfile(photos[len(names) % len(photos)], os.path.join(out, name))
            names.append(name)
            return name

        db.execute("INSERT INTO baby (name, birthday, weight, size, picture) VALUES (?,?,?,?,?)",
                   ("Lena", "1.3.2026 9:30", "Gewicht: 3.4 kg", "Größe: 51 cm", picture()))
        db.executemany("INSERT INTO diary (category, type, temperature, date, strength, duration, pain, location, "
                       "symptoms, cause, medicine, description, picture) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       (diary_row(i, fever_only, picture() if i % 10 == 0 else "") for i in range(n)))
    db.executemany("INSERT INTO planner (category, type, amount, date, duration, description, picture) "
                   "VALUES (?,?,?,?,?,?,?)", (planner_row(i) for i in range(n // 2)))
    db.executemany("INSERT INTO milestones (baby, category, type, date, description, picture) VALUES (?,?,?,?,?,?)",
                   ((1, *MILESTONES[i % len(MILESTONES)], when(i * 5), TEXTS[i % len(TEXTS)], "")
                    for i in range(n // 10)))
    db.commit()
    db.close()


if __name__ == "__main__":
    main()
