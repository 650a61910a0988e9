"""A parent's journey through the app by assistive technology alone (AT-SPI).

Run by the system Python (Debian's python3-pyatspi) inside its own session
bus: starts the app with the Linux accessibility bridge on, walks the start
screen's tree, opens every section, creates and saves a fever entry through
the thermometer's value actions and the description field's editable text,
deletes it through the question, opens a page and plays a melody. Polls with
timeouts; never sleeps blindly for a result.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

BINARY, OUT = sys.argv[1], sys.argv[2]

START_BUTTONS = ["Mein Baby", "Tagesplaner", "Gesundheitsratgeber", "Tagebuch", "Produkte",
                 "Melodien & Geräusche", "Pflichtangaben", "Info & Kontakt"]
INTERACTIVE = {"push button", "list item", "page tab", "text", "slider"}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def wait_for(what, probe, timeout=15):
    """probe() until it returns something true; errors while the tree changes count as not yet."""
    end = time.time() + timeout
    last = None
    while time.time() < end:
        try:
            result = probe()
            if result:
                return result
        except Exception as e:  # a node vanished mid-walk
            last = e
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}" + (f" ({last})" if last else ""))


def app_root():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == "Mimbelo" and a.childCount:
            return a
    return None


def nodes(root):
    out = []
    stack = [root]
    while stack:
        n = stack.pop()
        kids = [n.getChildAtIndex(i) for i in range(n.childCount)]
        kids = [k for k in kids if k is not None]
        out.extend(kids)
        stack.extend(reversed(kids))
    return out


def snapshot(app):
    return [(n.getRoleName(), n.name) for n in nodes(app)]


def find(app, role, name=None, prefix=None):
    for n in nodes(app):
        if n.getRoleName() != role:
            continue
        if name is not None and n.name != name:
            continue
        if prefix is not None and not n.name.startswith(prefix):
            continue
        return n
    return None


def heading(app):
    h = find(app, "heading")
    return h.name if h else None


def do(node, action):
    act = node.queryAction()
    names = [act.getName(i) for i in range(act.nActions)]
    if action not in names:
        raise AssertionError(f"{node.getRoleName()} '{node.name}' offers {names}, not {action}")
    act.doAction(names.index(action))


def press(app, role, name=None, prefix=None):
    node = wait_for(f"{role} '{name or prefix}'", lambda: find(app, role, name, prefix))
    do(node, "Press")


def start_buttons(app):
    return [n for r, n in snapshot(app) if r == "push button"]


def on_start(app):
    return start_buttons(app) == START_BUTTONS and heading(app) is None


def back_to_start(app):
    press(app, "push button", "Zurück")
    wait_for("the start screen again", lambda: on_start(app))


def reading(text):
    m = re.search(r"(\d+)[.,](\d)", text)
    return int(m.group(1)) * 10 + int(m.group(2)) if m else None


def journey(app):
    # The start screen: its eight buttons by name, in reading order; nothing pressable without a name.
    try:
        wait_for("the start screen's buttons", lambda: on_start(app))
    except AssertionError:
        raise AssertionError(f"the start screen's buttons: expected {START_BUTTONS}, got {start_buttons(app)}")
    for role, name in snapshot(app):
        if role in INTERACTIVE and not name.strip():
            fail(f"a {role} without a name on the start screen")
    if not find(app, "label", prefix="für Kinder bei Fieber"):
        fail("the start screen's claim is not there as a label")

    # Every section opens and leads back.
    seen = {}
    for name in START_BUTTONS:
        press(app, "push button", name)
        seen[name] = wait_for(f"the heading after '{name}'", lambda: heading(app))
        back_to_start(app)
    print("sections:", seen, flush=True)
    if seen["Tagebuch"] != "Gesundheitstagebuch":
        fail(f"the diary's heading is '{seen['Tagebuch']}'")
    if len(set(seen.values())) != len(seen):
        fail(f"two sections share a heading: {seen}")

    # A page: the mandatory statement's paragraphs are there to read.
    press(app, "push button", "Pflichtangaben")
    wait_for("the statement page's text", lambda: len([n for r, n in snapshot(app) if r == "label" and len(n) > 40]) >= 1)
    back_to_start(app)

    # A fever entry, saved.
    press(app, "push button", "Tagebuch")
    wait_for("the diary", lambda: heading(app) == "Gesundheitstagebuch")
    press(app, "list item", "Neuen Eintrag erstellen")
    sheet = wait_for("the kind-of-entry sheet", lambda: find(app, "dialog", "Art des Eintrags"))
    if find(app, "page tab", "Tagebuch"):
        fail("the tab bar is still there behind the sheet")
    do(wait_for("the sheet's Fieber row", lambda: find(sheet, "list item", "Fieber")), "Press")
    press(app, "list item", prefix="Temperatur")
    slider = wait_for("the thermometer", lambda: find(app, "slider", prefix="Temperatur"))
    before = reading(slider.name)
    for _ in range(3):
        do(slider, "Increase")
    wait_for("the reading three tenths up",
             lambda: reading(find(app, "slider", prefix="Temperatur").name) == before + 3)
    shown = find(app, "slider", prefix="Temperatur").name.split(": ", 1)[1]
    press(app, "push button", "OK")
    row = wait_for("the reading in the form's row",
                   lambda: find(app, "list item", prefix="Temperatur") if heading(app) == "Gesundheitstagebuch" else None)
    if shown not in row.name:
        fail(f"the row says '{row.name}', the thermometer said '{shown}'")
    field = wait_for("the description field", lambda: find(app, "text"))
    if field.name != "Beschreibung:":
        fail(f"the description field is called '{field.name}'")
    field.queryEditableText().setTextContents("Hustet seit gestern")
    wait_for("the typed description", lambda: find(app, "text").queryText().getText(0, -1) == "Hustet seit gestern")
    press(app, "list item", "Speichern")
    wait_for("the diary after saving", lambda: find(app, "list item", "Alle Einträge ansehen"))

    # The entry in the list, opened and deleted through the question.
    press(app, "list item", "Alle Einträge ansehen")
    entry = wait_for("the saved entry", lambda: find(app, "list item", prefix="Fieber:"))
    if shown.replace(" ", "") not in entry.name.replace(" ", "") or "Hustet seit gestern" not in entry.name:
        fail(f"the entry's row says '{entry.name}'")
    do(entry, "Press")
    press(app, "push button", "Löschen")
    question = wait_for("the question", lambda: find(app, "dialog") or find(app, "alert"))
    confirm = wait_for("the question's Löschen", lambda: find(question, "push button", "Löschen"))
    do(confirm, "Press")
    wait_for("the list without the entry",
             lambda: heading(app) == "Alle Einträge" and not find(app, "list item", prefix="Fieber:"))

    # A melody plays.
    press(app, "page tab", "Melodien & Geräusche")
    wait_for("the melodies", lambda: heading(app) == "Melodien & Geräusche")
    first = wait_for("a melody row", lambda: find(app, "list item"))
    name = first.name
    do(first, "Press")
    wait_for("the melody playing",
             lambda: find(app, "list item", name).description == "Wird abgespielt")


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    log = open(os.path.join(OUT, "app.log"), "w")
    app_process = subprocess.Popen([BINARY, "--size", "540x960", "--data-dir", os.path.join(OUT, "data"),
                                    "--documents-dir", os.path.join(OUT, "documents")],
                                   env=env, stdout=log, stderr=subprocess.STDOUT)
    started = time.time()
    try:
        app = wait_for("the app on the accessibility bus", app_root, timeout=30)
        journey(app)
    except AssertionError as e:
        fail(str(e))
    finally:
        app_process.kill()
        app_process.wait()
    print(f"a11y journey: {len(failures)} failure(s), {time.time() - started:.1f}s", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
