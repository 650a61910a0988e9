#!/usr/bin/env bash
# Renders every screen, sheet and overlay over a realistic fixture (two
# children, a week of diary and planner entries, milestones with photos) and
# over an empty database, the alerts as the desktop shows them, at 1080x1920
# and 1536x2048, into one contact sheet per size. Beside each shot lies the
# display tree of the same moment.
#
#   scripts/gallery.sh [OUT_DIR]        (default: build/gallery)
#   GALLERY_SIZES="1080x1920" GALLERY_NO_SHEET=1 scripts/gallery.sh OUT   (trees and shots only)
#
# The scene sets: full (the fixture), young (the fixture with its first child
# a few weeks old), empty (no database), alerts (the fixture, alerts answered
# with their cancel button, no mail program) and damaged (a database file that
# is no database).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/gallery}")
binary=${MIMBELO:-$root/build/mimbelo}
sizes=${GALLERY_SIZES:-1080x1920 1536x2048}
fixtures=$root/tests/gallery
photo=$root/tests/scripts/fixtures/photo.jpg
[ -x "$binary" ] || { echo "gallery: build first ($binary missing)" >&2; exit 2; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$out/runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Writes the driver script for one scene file: a scene's "show" settles
# before the next line, its other lines run as written; it ends with a shot and
# a tree, then backs out of whatever it opened.
scenes_to_script() {
    local scenes=$1 dir=$2 size=$3 set=$4
    echo "size $size"
    case "$set" in
        alerts|damaged) echo "alert 0"; echo "mail off" ;;
        *) echo "alert none" ;;
    esac
    echo "clock 2026-12-23 18:30"
    echo "camera $photo"
    echo "start"
    echo "idle"
    local name="" acted="" dialog=""
    while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in
            '#'*|'') continue ;;
            '== '*)
                [ -n "$name" ] && finish_scene "$dir" "$name" "$acted" "$dialog"
                name=${line#== } acted="" dialog="" ;;
            show\ *) echo "$line"; echo "idle" ;;
            dialog) dialog=1 ;;
            *) echo "$line"; acted=1 ;;
        esac
    done < "$scenes"
    [ -n "$name" ] && finish_scene "$dir" "$name" "$acted" "$dialog"
    return 0
}
# A scene's picture and the display tree beside it; with "dialog" the last
# alert as the desktop shows it instead, which is no part of the display (the
# unit tests check its layout).
finish_scene() {
    if [ -n "$4" ]; then
        echo "dialog \"$1/$2.png\""
    else
        echo "shot \"$1/$2.png\""
        echo "tree \"$1/$2.jsonl\""
    fi
    # Back out of whatever the scene opened (the start screen would close the app).
    if [ -n "$3" ]; then echo "key escape"; echo "idle"; fi
}

# The database a scene set starts with.
fill_data() {
    local set=$1 data=$2
    case "$set" in
        empty) return 0 ;;
        damaged) printf "Dies ist keine Datenbank.\n%.0s" $(seq 300) > "$data/app.sqlite"; return 0 ;;
    esac
    sqlite3 "$data/app.sqlite" < "$fixtures/fixture.sql"
    if [ "$set" = young ]; then sqlite3 "$data/app.sqlite" < "$fixtures/young.sql"; fi
    for p in $(sqlite3 "$data/app.sqlite" \
        "SELECT picture FROM baby UNION SELECT picture FROM milestones UNION SELECT picture FROM diary UNION SELECT picture FROM planner" | grep .); do
        cp "$photo" "$data/$p"
    done
}

# A contact sheet thumbnail of 384 pixels in height, in the shot's proportions.
thumb() { local w=${1%x*} h=${1#*x}; echo "$((w * 384 / h))x384"; }

status=0
for size in $sizes; do
    dir=$out/$size
    rm -rf "$dir" && mkdir -p "$dir"
    for set in full young empty alerts damaged; do
        work=$out/work-$size-$set
        rm -rf "$work" && mkdir -p "$work/data" "$work/documents"
        fill_data "$set" "$work/data"
        scenes_to_script "$fixtures/$set.scenes" "$dir" "$size" "$set" > "$work/gallery.script"
        "$binary" --script "$work/gallery.script" --data-dir "$work/data" --documents-dir "$work/documents" \
            --outbox "$work/outbox" --log "$work/log.txt" > "$work/driver.txt" || { status=$?; cat "$work/driver.txt" >&2; }
    done
    if [ -z "${GALLERY_NO_SHEET:-}" ]; then
        # Thumbnails one by one keep ImageMagick within its memory policy.
        thumbs=$out/thumbs-$size
        rm -rf "$thumbs" && mkdir -p "$thumbs"
        for f in "$dir"/*.png; do convert "$f" -resize "$(thumb "$size")" "$thumbs/$(basename "$f")"; done
        montage -label '%t' -pointsize 14 "$thumbs"/*.png -tile 10x -geometry +6+6 \
            -background '#F4EDE2' -quality 82 "$out/gallery-$size.jpg"
        echo "gallery: $out/gallery-$size.jpg"
    fi
done
exit "$status"
