#!/usr/bin/env bash
# Batch fitting benchmark: typical measured files (ten values, fitted at 100 hours) fitted
# by one tavrel-fit process with 1 and with 2 jobs, and by one process per file; the batch
# of 2 jobs again with --report (the HTML page, each file hashed and drawn); then the peak
# memory of one process for COUNT/10 and COUNT files, with and without the report, which
# should not grow with the count. The files are made in a temporary folder and removed afterwards.
#
# Usage: bench/batch.sh [BUILD_DIR] [COUNT]     (defaults: build, 10000)
set -euo pipefail

build_dir=${1:-build}
count=${2:-10000}
fit=$(realpath "$build_dir/bin/tavrel-fit")
[ -x "$fit" ] || { echo "batch.sh: no $fit; build first (make build)" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "batch.sh: hyperfine missing: scripts/install-deps all" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tavrel-batch-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/out"

# Profiles of specimens with factors spread over 0.3..0.8: the worked example's shape
# stretched a little and measured with some scatter, three decimals as a lab writes them.
awk -v count="$count" -v dir="$work/in" 'BEGIN {
    srand(42)
    split("0.044 0.081 0.158 0.276 0.425 0.585 0.730 0.841 0.913 0.948", base, " ")
    for (f = 1; f <= count; f++) {
        name = sprintf("%s/specimen%05d.txt", dir, f)
        stretch = 0.7 + 0.6 * rand()
        for (i = 1; i <= 10; i++) {
            v = 0.5 + (base[i] - 0.5) * stretch + 0.01 * (rand() - 0.5)
            printf "%.3f\n", (v < 0 ? 0 : (v > 1 ? 1 : v)) > name
        }
        close(name)
    }
}'
cd "$work/in"

# Every timed run writes into a new, empty folder: replacing earlier results adds the file
# system's cost of freeing the old files, which on some systems (online discard) exceeds
# the whole fit. The folders are removed at the end, many files at once.
fresh="mktemp -d -p '$work/out'"
echo "== $count files, ten values each, 100 hours; $(nproc) cores"
# One process for all files; the shell expands the names into its arguments.
hyperfine --warmup 1 --runs "${RUNS:-5}" --export-json "$work/batch.json" \
  -n "1 job" "'$fit' --jobs 1 --output-dir \$($fresh) *.txt >/dev/null" \
  -n "2 jobs" "'$fit' --jobs 2 --output-dir \$($fresh) *.txt >/dev/null"
# One process per file, started by xargs (no shell per file); PROCESS_RUNS=0 leaves it out.
if [ "${PROCESS_RUNS:-2}" -gt 0 ]; then
  hyperfine --runs "${PROCESS_RUNS:-2}" --export-json "$work/process.json" \
    -n "one process per file" \
    "printf '%s\\0' *.txt | xargs -0 -n 1 '$fit' --output-dir \$($fresh) >/dev/null"
else
  echo '{"results": [{"mean": 0}]}' >"$work/process.json"
fi

# The same batch with its report, beside the same batch without, in one run of hyperfine.
hyperfine --warmup 1 --runs "${RUNS:-5}" --export-json "$work/report.json" \
  -n "2 jobs" "'$fit' --jobs 2 --output-dir \$($fresh) *.txt >/dev/null" \
  -n "2 jobs, --report" \
  "d=\$($fresh); '$fit' --jobs 2 --output-dir \$d --report \$d/report.html *.txt >/dev/null"

python3 - "$work/batch.json" "$work/process.json" "$work/report.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
process = json.load(open(sys.argv[2]))["results"][0]["mean"]
report = {r["command"]: r["mean"] for r in json.load(open(sys.argv[3]))["results"]}
one, two = results["1 job"]["mean"], results["2 jobs"]["mean"]
print(f"1 job {one:.2f} s, 2 jobs {two:.2f} s, one process per file {process:.2f} s")
# On a shared machine the process may get less than the cores: CPU time over wall time
# shows how many it had.
for name, r in results.items():
    print(f"{name}: {(r['user'] + r['system']) / r['mean']:.2f} CPUs busy on average")
print(f"2 jobs vs 1 job: {one / two:.2f}x   (target >= 1.8)")
if process > 0:
    print(f"one process per file vs 1 job: {process / one:.1f}x slower, vs 2 jobs: "
          f"{process / two:.1f}x slower   (target >= 10)")
print(f"2 jobs with --report {report['2 jobs, --report']:.2f} s vs without "
      f"{report['2 jobs']:.2f} s: {report['2 jobs, --report'] / report['2 jobs']:.2f}x"
      f"   (target <= 1.5)")
PY

# Peak resident memory of one process, for the first tenth of the files and for all.
rss() { /usr/bin/time -f '%M' "$fit" --jobs 2 --output-dir "$(mktemp -d -p "$work/out")" "$@" 2>&1 >/dev/null | tail -1; }
files=(*.txt)
echo "peak memory, 2 jobs: $(( count / 10 )) files $(rss "${files[@]:0:count/10}") KiB," \
  "${#files[@]} files $(rss "${files[@]}") KiB"
page() { echo "--report=$(mktemp -d -p "$work/out")/report.html"; }
echo "peak memory, 2 jobs, --report: $(( count / 10 )) files" \
  "$(rss "$(page)" "${files[@]:0:count/10}") KiB, ${#files[@]} files $(rss "$(page)" "${files[@]}") KiB"

find "$work" -type f -print0 | xargs -0 -r -P 8 -n 500 rm -f
