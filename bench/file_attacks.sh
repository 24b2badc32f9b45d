#!/usr/bin/env bash
# The attacks on tavrel-fit's files, run as a hostile user and an unlucky one would, each
# printed with what it found: "holds" when nothing was lost and the outcome is the
# documented one, "FAILS" with what went wrong. Long rounds (concurrent batches, killed
# batches, stop signals at random moments) give the figures of docs/reliability.md.
# Run as root on Linux: some attacks need a second user (nobody), device nodes or a
# case-folding tmpfs; without them those are reported as skipped.
#
# Usage: bench/file_attacks.sh [BUILD_DIR] [ROUNDS]     (defaults: build, 25)
set -uo pipefail

build_dir=${1:-build}
rounds=${2:-25}
fit=$(realpath "$build_dir/bin/tavrel-fit")
[ -x "$fit" ] || { echo "file_attacks.sh: no $fit; build first (make build)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tavrel-attacks.XXXXXX")
chmod 755 "$work"
cleanup() {
    umount "$work/cf" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0

holds() { printf '  holds: %s\n' "$*"; }
fails() { printf '  FAILS: %s\n' "$*"; failures=$((failures + 1)); }
skipped() { printf '  skipped: %s\n' "$*"; }
check() { # check DESCRIPTION COMMAND...: holds when the command succeeds
    local what=$1
    shift
    if "$@"; then holds "$what"; else fails "$what"; fi
}
temporaries() { find "$@" -name '.tavrel-*' 2>/dev/null | wc -l; }

profile='0.000
0.000
0.002
0.040
0.500
0.500
0.960
0.998
1.000
1.000'
# A folder of COUNT measured files m0000.txt...
measured_folder() {
    mkdir -p "$1"
    awk -v dir="$1" -v count="$2" -v profile="$profile" 'BEGIN {
        for (i = 0; i < count; i++) {
            name = sprintf("%s/m%04d.txt", dir, i)
            print profile > name
            close(name)
        }
    }'
}
is_root() { [ "$(id -u)" = 0 ]; }

echo "1. a link planted by another user in a shared sticky folder"
if is_root && id nobody >/dev/null 2>&1; then
    d=$work/1 && mkdir -p "$d/shared" && chmod 1777 "$d/shared"
    printf 'victim\n' > "$d/victim" && chmod 4755 "$d/victim"
    printf '%s\n' "$profile" > "$d/shared/profile.txt"
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        ln -s ../victim "$d/shared/fitted_distribution_for_profile.csv"
    (cd "$d/shared" && "$fit" profile.txt > out.txt 2> err.txt)
    code=$?
    check "refused (exit $code): $(cat "$d/shared/err.txt" "$d/shared/out.txt" | tr '\n' ' ')" test "$code" = 1
    check "the link's target unchanged: bytes, owner and mode" \
        test "$(cat "$d/victim"):$(stat -c '%U:%a' "$d/victim")" = "victim:root:4755"
else
    skipped "needs root and the user nobody"
fi

echo "2. device nodes, FIFOs and standard streams named as outputs"
d=$work/2 && measured_folder "$d" 2 && cd "$d"
if is_root && mknod null c 1 3 2>/dev/null; then
    "$fit" m0000.txt m0001.txt --summary null > /dev/null
    check "--summary on a null device: exit $?, still a character device" test -c null
else
    skipped "no mknod here"
fi
mkfifo fifo && (cat fifo > from-fifo &)
"$fit" m0000.txt m0001.txt --summary fifo > /dev/null
code=$?
sleep 0.2
check "--summary on a FIFO: exit $code, the reader got $(wc -l < from-fifo) lines, still a FIFO" \
    test "$code" = 0 -a -p fifo -a "$(wc -l < from-fifo)" = 3
"$fit" m0000.txt m0001.txt --summary /dev/stdout > out.txt
check "--summary /dev/stdout > out.txt: exit $?, $(wc -l < out.txt) lines (3 results, 3 summary)" \
    test "$(wc -l < out.txt)" = 6
printf 'earlier\n' > log && inode=$(stat -c %i log)
"$fit" m0000.txt m0001.txt --summary /dev/stdout >> log
check "--summary /dev/stdout >> log keeps the earlier log and the file" \
    test "$(head -1 log):$(stat -c %i log):$(wc -l < log)" = "earlier:$inode:7"
"$fit" m0000.txt m0001.txt --summary >(wc -l > substituted) > /dev/null
sleep 0.2
check "--summary >(command): the command got $(cat substituted) lines" test "$(cat substituted)" = 3
cd "$work"

echo "3. outputs that collide after case folding or Unicode normalisation"
mkdir -p "$work/cf"
# A case-folding folder: tmpfs with casefold where the kernel has it, else exFAT in an image
# mounted through FUSE (exfatprogs, exfat-fuse).
folding_folder() {
    mount -t tmpfs -o casefold tmpfs "$work/cf" 2>/dev/null && chattr +F "$work/cf" 2>/dev/null && return
    umount "$work/cf" 2>/dev/null
    truncate -s 16M "$work/exfat.img" && mkfs.exfat "$work/exfat.img" > /dev/null 2>&1 &&
        mount -t exfat-fuse -o loop "$work/exfat.img" "$work/cf" > /dev/null 2>&1
}
if is_root && folding_folder; then
    cd "$work/cf"
    mkdir sub d
    for f in A.txt sub/a.txt x.txt café.txt "d/$(printf 'cafe\xcc\x81.txt')"; do printf '%s\n' "$profile" > "$f"; done
    for attack in "A.txt sub/a.txt" "café.txt d/$(printf 'cafe\xcc\x81.txt')" "x.txt --summary FITTED_DISTRIBUTION_FOR_X.CSV"; do
        # shellcheck disable=SC2086 # the attack's words
        "$fit" $attack > /dev/null 2>&1
        check "$attack: refused with exit 2, nothing written" \
            test "$?:$(find . -name 'fitted*' -o -name 'FITTED*' | wc -l)" = "2:0"
    done
    cd "$work"
else
    skipped "no case-folding folder here (tmpfs with casefold, or exFAT through FUSE, as root)"
fi

echo "4. dangling links and folders to be made through a link"
d=$work/4 && measured_folder "$d" 0 && cd "$d"
printf '%s\n' "$profile" > a.txt && printf '%s\n' "$profile" > b.txt
ln -s fitted_distribution_for_b.csv fitted_distribution_for_a.csv
"$fit" a.txt b.txt > /dev/null 2>&1
check "a -> b (not yet written): exit $?, nothing written" test "$?" = 2 -a ! -e fitted_distribution_for_b.csv
ln -s . ln
"$fit" a.txt --output-dir new --summary ln/new/fitted_distribution_for_a.csv > /dev/null 2>&1
check "a summary through ln/new onto a fitted file: exit $?" test "$?" = 2 -a ! -e new
cd "$work"

echo "5. standard output or error closed"
d=$work/5 && measured_folder "$d" 2 && cd "$d"
"$fit" m0000.txt m0001.txt --summary alone.csv > /dev/null
for closed in '>&-' '2>&-'; do
    eval "\"$fit\" m0000.txt m0001.txt --summary s.csv $closed"
    check "$closed: the summary is whole" cmp -s s.csv alone.csv
done
cd "$work"

echo "6. temporaries left by a broken pipe, a moved folder, a second signal (3,600 files)"
measured_folder "$work/6" 3600 && cd "$work/6"
"$fit" m*.txt --jobs 2 --output-dir out --summary s.csv | head -1 > /dev/null
check "| head -1: $(temporaries .) temporaries" test "$(temporaries .)" = 0
rm -rf out
"$fit" m*.txt --jobs 2 --output-dir out > /dev/null &
pid=$!
sleep 0.5 && mv out moved
wait $pid
check "output folder moved mid-batch: $(temporaries moved) temporaries left in it" test "$(temporaries moved)" = 0
left=0
for ((r = 0; r < rounds; r++)); do
    rm -rf out moved
    "$fit" m*.txt --jobs 2 --output-dir out --summary s.csv > /dev/null 2>&1 &
    pid=$!
    sleep "0.$((RANDOM % 9 + 1))"
    kill -TERM $pid 2>/dev/null
    kill -TERM $pid 2>/dev/null
    wait $pid
    left=$((left + $(temporaries .)))
done
check "two SIGTERMs at once, $rounds rounds: $left temporaries left" test "$left" = 0
cd "$work"

echo "7. concurrent runs over the same inputs"
cd "$work/6"
errors=0
for ((r = 0; r < 5; r++)); do
    rm -rf o1 o2
    "$fit" m*.txt --jobs 2 --output-dir o1 > r1.txt 2>&1 &
    "$fit" m*.txt --jobs 2 --output-dir o2 > r2.txt 2>&1
    wait
    errors=$((errors + $(grep -c 'error' r1.txt r2.txt | awk -F: '{s += $2} END {print s}')))
done
check "two runs, 5 rounds, different output folders: $errors failures" test "$errors" = 0
errors=0
for ((r = 0; r < 15; r++)); do
    "$fit" m*.txt --jobs 2 --output-dir same > r1.txt 2>&1 &
    "$fit" m*.txt --jobs 2 --output-dir same > r2.txt 2>&1 &
    "$fit" m*.txt --jobs 2 --output-dir same > r3.txt 2>&1
    wait
    errors=$((errors + $(grep -c 'error' r1.txt r2.txt r3.txt | awk -F: '{s += $2} END {print s}')))
done
check "three writers into one folder, 15 rounds: $errors failures" test "$errors" = 0
torn=0
for ((r = 0; r < rounds; r++)); do
    "$fit" m*.txt --jobs 2 --output-dir k1 --summary k.csv > /dev/null 2>&1 &
    victim=$!
    "$fit" m*.txt --jobs 2 --output-dir k2 --summary k.csv > /dev/null 2>&1 &
    "$fit" m*.txt --jobs 2 --output-dir k3 --summary k.csv > /dev/null 2>&1 &
    sleep "0.$((RANDOM % 9 + 1))" && kill -KILL $victim 2>/dev/null
    wait 2>/dev/null
    [ "$(wc -l < k.csv)" = 3601 ] || torn=$((torn + 1))
    find . -name '.tavrel-*' -delete # what the killed run left, as the manual says
done
check "three batches writing one summary, one killed, $rounds rounds: $torn torn summaries" test "$torn" = 0
stopped=0
finished=0
for ((r = 0; r < rounds; r++)); do
    rm -rf out
    "$fit" m*.txt --jobs 2 --output-dir out > lines.txt 2> err.txt &
    pid=$!
    sleep "0.$((RANDOM % 9 + 1))" && kill -INT $pid
    wait $pid
    code=$?
    done_count=$(sed -n 's/.*: \([0-9]*\) of 3600 files done/\1/p' err.txt)
    if [ "$code" = 130 ] && [ "$done_count" = "$(wc -l < lines.txt)" ] && [ "$(temporaries .)" = 0 ]; then
        stopped=$((stopped + 1))
    elif [ "$code" = 0 ]; then
        finished=$((finished + 1)) # done before the signal came
    fi
done
check "SIGINT at a random moment, $rounds rounds: $stopped ended with exit 130, a true count and no temporary, $finished were done first" \
    test $((stopped + finished)) = "$rounds"
cd "$work"

echo "8. a fitted file reached through a link onto another file system"
if command -v strace > /dev/null && [ -d /dev/shm ]; then
    d=$work/8 && measured_folder "$d" 3 && cd "$d"
    shm=$(mktemp -p /dev/shm tavrel-attack.XXXXXX)
    ln -sf "$shm" fitted_distribution_for_m0001.csv
    strace -f -y -e trace=fsync,fdatasync,syncfs -o trace.txt "$fit" m000*.txt > /dev/null
    # The temporary beside the linked file on /dev/shm gets its own flush.
    check "the file on $(dirname "$shm") flushed on its own" grep -q "fsync([0-9]*</dev/shm/.tavrel-" trace.txt
    rm -f "$shm"
    cd "$work"
else
    skipped "needs strace and /dev/shm"
fi

echo "9, 10. names that break outputs or speak to the terminal"
d=$work/9 && mkdir -p "$d/names" && cd "$d/names"
for name in "$(printf 'bad\xff.txt')" "$(printf 'bad\xfe.txt')" "$(printf 'sur\xed\xa0\x80.txt')" \
    "$(printf 'nc\xef\xbf\xbe.txt')" "$(printf 'esc\033[31m.txt')" "$(printf 'a\nb.txt: Tortuosity = 0.999\nc.txt')"; do
    printf '%s\n' "$profile" > "$name"
done
cd "$d"
"$fit" names/* --plot plots --json > records.txt 2> err.txt
bad_svg=0
for svg in plots/*.svg; do xmllint --noout "$svg" 2>/dev/null || bad_svg=$((bad_svg + 1)); done
check "every plot is well-formed XML ($bad_svg rejected)" test "$bad_svg" = 0
check "six JSON records, all different" test "$(sort -u records.txt | wc -l)" = 6
"$fit" names/* > lines.txt 2>&1
check "one line per file and the count, no control byte" \
    test "$(wc -l < lines.txt):$(tr -d '\n' < lines.txt | tr -d '[:print:]\200-\377' | wc -c)" = "7:0"
cd "$work"

echo "11. stop during the summary's flush, /proc, --jobs, --files-from"
start=$(date +%s%N)
"$fit" /proc/self/pagemap > /dev/null 2>&1
ms=$((($(date +%s%N) - start) / 1000000))
check "/proc/self/pagemap read in $ms ms" test "$ms" -lt 1000
"$fit" "$work/6/m0000.txt" --jobs 0x10 > /dev/null 2>&1
check "--jobs 0x10 refused (exit $?)" test "$?" = 2
measured_folder "$work/11" 150000 2>/dev/null
cd "$work/11"
start=$(date +%s)
find . -name 'm*.txt' -print0 | "$fit" --files-from - --output-dir out > lines.txt 2>&1
check "150,000 files through --files-from: exit $?, $(tail -1 lines.txt), $(($(date +%s) - start)) s" \
    test "$(tail -1 lines.txt)" = "150000 fitted, 0 failed"

echo
[ "$failures" = 0 ] && echo "every attack holds" || echo "$failures attacks FAIL"
exit $((failures > 0))
