#!/usr/bin/env bash
# tavrel-fit.exe under wine must print and write exactly what the Linux tavrel-fit does:
# the same bytes on stdout and stderr, the same exit code, the same files. Cases: the
# example, the worked examples' inputs, the shared profiles, the batch example with every
# report, the help text and a bad option.
# Usage: outputs_match_linux.sh WINE TAVREL_FIT_EXE NATIVE_TAVREL_FIT SOURCE_DIR
set -euo pipefail
wine=$1
windows_fit=$(realpath "$2")
native_fit=$(realpath "$3")
source=$(realpath "$4")
shared=$source/../shared/testdata/profiles

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

inputs=$work/inputs
mkdir -p "$inputs/batch"
cp "$source/examples/profile.txt" "$inputs/"
cp "$source"/examples/batch/*.txt "$inputs/batch/"
if [ -d "$shared" ]; then
  cp "$shared"/*.txt "$inputs/"
else
  echo "note: $shared is absent; the shared profiles are left out"
fi

cases=(
  "profile.txt"
  "profile.txt --solute CaCl2"
  "profile.txt --temperature 0"
  "profile.txt --temperature 100"
  "profile.txt --hours 50"
  "profile.txt --descending"
  "profile.txt --hours 0"
  "batch/sample-A.txt batch/sample-B.txt batch/sample-C.txt --summary summary.csv --plot plots --jobs 2"
  "batch/sample-A.txt batch/sample-B.txt batch/sample-C.txt --json --output-dir out --plot plots"
  "--help"
  "profile.txt --hours 5,0"
  "missing.txt"
)
for profile in "$inputs"/*.txt; do
  name=$(basename "$profile")
  [ "$name" = profile.txt ] || cases+=("$name")
done

failed=0
for i in "${!cases[@]}"; do
  read -r -a arguments <<<"${cases[$i]}"
  for side in linux windows; do
    dir=$work/$i/$side
    mkdir -p "$dir"
    cp -r "$inputs/." "$dir/"
    code=0
    if [ $side = linux ]; then
      (cd "$dir" && "$native_fit" "${arguments[@]}" >"$work/$i/$side.out" 2>"$work/$i/$side.err") || code=$?
    else
      (cd "$dir" && "$wine" "$windows_fit" "${arguments[@]}" >"$work/$i/$side.out" 2>"$work/$i/$side.err") || code=$?
    fi
    echo "$code" >"$work/$i/$side.code"
  done
  if ! diff -r "$work/$i/linux" "$work/$i/windows" >"$work/$i/files.diff" ||
    ! cmp -s "$work/$i/linux.out" "$work/$i/windows.out" ||
    ! cmp -s "$work/$i/linux.err" "$work/$i/windows.err" ||
    ! cmp -s "$work/$i/linux.code" "$work/$i/windows.code"; then
    echo "FAIL: tavrel-fit ${cases[$i]}"
    diff "$work/$i/linux.out" "$work/$i/windows.out" | head -10 || true
    diff "$work/$i/linux.err" "$work/$i/windows.err" | head -10 || true
    head -10 "$work/$i/files.diff"
    echo "exit codes: $(cat "$work/$i/linux.code") (Linux), $(cat "$work/$i/windows.code") (Windows)"
    failed=1
  else
    echo "same bytes: tavrel-fit ${cases[$i]}"
  fi
done
exit $failed
