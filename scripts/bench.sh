#!/usr/bin/env bash
# Builds and runs the benchmarks and prints one table: measure, baseline,
# ratio and goal. Frame and build times come from build/bench/benchmarks (each
# with its baseline measured in the same run); start-up and peak memory are
# measured on whole processes of the script driver.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" bash scripts/build.sh >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$out/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

build/bench/benchmarks --benchmark_filter="${BENCH_FILTER:-BM_DiaryListShown|BM_Drag|BM_FeverCurve|BM_List|BM_TypeKeyAndFrame|BM_BrowseListsWithLongTexts}" \
  --benchmark_format=json --benchmark_out="$out/bench.json" --benchmark_out_format=json >"$out/bench.log" 2>&1 ||
  { echo "bench: the benchmarks failed:" >&2; tail -20 "$out/bench.log" >&2; exit 1; }
# Typing again on two cores, as a small phone has them.
echo '{"benchmarks": []}' >"$out/bench2.json"
if command -v taskset >/dev/null; then
  taskset -c 0,1 build/bench/benchmarks --benchmark_filter=BM_TypeKeyAndFrame --benchmark_format=json \
    --benchmark_out="$out/bench2.json" --benchmark_out_format=json >"$out/bench2.log" 2>&1 ||
    { echo "bench: the two-core benchmarks failed:" >&2; tail -20 "$out/bench2.log" >&2; exit 1; }
fi

# Start-up: the script driver's first frame against the minimal program, until the frame
# is written (each prints a line then) and until the process has ended; then the same as a
# window under Xvfb, until the end of the first paint.
python3 bench/startup_runs.py headless "$out" >"$out/startup.txt" ||
  { echo "bench: the start-up runs failed" >&2; exit 1; }
echo "- - -" >"$out/window.txt"
if command -v xvfb-run >/dev/null; then
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1200x2100x24" python3 bench/startup_runs.py window "$out" \
    >"$out/window.txt" || { echo "bench: the window start-up runs failed" >&2; exit 1; }
fi
# Peak memory after visiting every section once, by the size of the database.
for n in 0 100 1000 10000 50000; do
  python3 bench/make_fixture.py "$n" "$out/data$n" --app "$root/build/mimbelo"
  ( cd "$out" && /usr/bin/time -f "%M" -o "mem$n.txt" "$root/build/mimbelo" \
      --script "$root/bench/visit_sections.script" --data-dir "$out/data$n" --documents-dir "$out/doc$n" \
      --outbox "$out/ob$n" --log "$out/log$n.txt" >"$out/visit$n.txt" 2>&1 ) ||
    { echo "bench: visiting the sections with $n records failed:" >&2; tail -5 "$out/visit$n.txt" >&2; exit 1; }
done
# Peak memory after a long scroll through the diary list, its photos shown on the way.
for n in 1000 50000; do
  ( cd "$out" && /usr/bin/time -f "%M" -o "scroll$n.txt" "$root/build/mimbelo" \
      --script "$root/bench/long_scroll.script" --data-dir "$out/data$n" --documents-dir "$out/doc$n" \
      --outbox "$out/ob$n" --log "$out/log$n.txt" >"$out/scrolled$n.txt" 2>&1 ) ||
    { echo "bench: the long scroll with $n records failed:" >&2; tail -5 "$out/scrolled$n.txt" >&2; exit 1; }
done

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
rows = []
LISTS = ("diary", "planner", "milestones")
def list_rows(name, b):
    """The list benchmarks' rows: opening against the same list at 100, the frames against the budget."""
    kind, which, n = name.split("/")
    where = f'{LISTS[int(which.split(":")[1])]}/{n.split(":")[1]}'
    if kind == "ListShown":
        return [(f"ListShown/{where}", f'{b["measure_ms"]:.1f} ms', f'{b["baseline_ms"]:.1f} ms at 100',
                 f'{b["ratio"]:.2f}x', "<= 1.2x"),
                (f'ListTransition/{where} (worst; {b["transition_over"]:.0f} of {b["transition_frames"]:.0f} over)',
                 f'{b["transition_worst_ms"]:.1f} ms', f'{b["blit_ms"]:.3f} ms blit',
                 f'{b["transition_worst_ms"] / b["blit_ms"]:.0f}x', "<= 8.3 ms")]
    return [(f'ListPress/{where} (max; median {b["press_median_ms"]:.2f} ms, {b["press_over"]:.0f} over)',
             f'{b["press_max_ms"]:.2f} ms', f'{b["baseline_ms"]:.3f} ms blit',
             f'{b["press_max_ms"] / b["baseline_ms"]:.1f}x', "<= 8.3 ms"),
            (f'ListDrag/{where} (p99; max {b["drag_max_ms"]:.1f} ms, {b["drag_over"]:.0f} of {b["drag_frames"]:.0f} over)',
             f'{b["measure_ms"]:.2f} ms', f'{b["baseline_ms"]:.3f} ms blit', f'{b["ratio"]:.1f}x',
             "<= 3.0x, max <= 8.3 ms")]
twoCores = [dict(b, name=b["name"] + " (2 cores)") for b in json.load(open(f"{out}/bench2.json"))["benchmarks"]]
for b in json.load(open(f"{out}/bench.json"))["benchmarks"] + twoCores:
    if "ratio" not in b:
        continue
    name = b["name"].replace("BM_", "").split("/iterations")[0]
    if name.startswith(("ListShown/", "ListDrag/")):
        rows += list_rows(name, b)
        continue
    goal = b["goal"]
    if "over_budget" in b:  # frames counted one by one: how many missed the goal, and the worst
        name += f' ({b["over_budget"]:.0f} of {b["keys"]:.0f} over, max {b["max_ms"]:.1f} ms)'
    baseline = "plain browse" if name.startswith("BrowseLists") else "blit"
    rows.append((name, f'{b["measure_ms"]:.2f} ms', f'{b["baseline_ms"]:.3f} ms {baseline}', f'{b["ratio"]:.1f}x',
                 f'<= {goal:.1f}x' + (f' ({goal * b["baseline_ms"]:.0f} ms)' if goal > 5 else '')))
app, base, appWhole, baseWhole = map(float, open(f"{out}/startup.txt").read().split())
rows.append(("StartupFirstFrame (process)", f"{app:.0f} ms", f"{base:.0f} ms minimal Qt", f"{app / base:.2f}x", "<= 1.5x"))
for line in open(f"{out}/window.txt"):
    size, app, base = line.split()
    if size == "-":
        rows.append(("StartupFirstFrame (window)", "skipped", "no xvfb-run", "", "<= 1.5x"))
        continue
    app, base = float(app), float(base)
    rows.append((f"StartupFirstFrame (window {size})", f"{app:.0f} ms", f"{base:.0f} ms minimal Qt", f"{app / base:.2f}x", "<= 1.5x"))
rows.append(("Startup to process end", f"{appWhole:.0f} ms", f"{baseWhole:.0f} ms minimal Qt", f"{appWhole / baseWhole:.2f}x", ""))
empty = int(open(f"{out}/mem0.txt").read().split()[-1]) / 1024
for n in (0, 100, 1000, 10000, 50000):
    mb = int(open(f"{out}/mem{n}.txt").read().split()[-1]) / 1024
    rows.append((f"PeakMemory/{n}", f"{mb:.0f} MiB", f"{empty:.0f} MiB empty db", f"{mb / empty:.2f}x", "<= 90 MiB, flat"))
for n in (1000, 50000):
    mb = int(open(f"{out}/scroll{n}.txt").read().split()[-1]) / 1024
    rows.append((f"PeakMemory/{n} long scroll", f"{mb:.0f} MiB", f"{empty:.0f} MiB empty db", f"{mb / empty:.2f}x",
                 "<= 90 MiB, flat"))
w = [max(len(r[i]) for r in rows + [("measure", "value", "baseline", "ratio", "goal")]) for i in range(5)]
line = lambda r: "  ".join(c.ljust(w[i]) for i, c in enumerate(r))
print(line(("measure", "value", "baseline", "ratio", "goal")))
print(line(tuple("-" * x for x in w)))
for r in rows:
    print(line(r))
PY
