#!/usr/bin/env bash
# A window program's --help and --version answer with no display at all (no DISPLAY,
# WAYLAND_DISPLAY or QT_QPA_PLATFORM): exit code 0, nothing on stderr, and the same bytes as
# with a display (Qt's offscreen platform stands in for one). --version prints
# "PROGRAM MAJOR.MINOR", and the program's name is taken from that line.
# Usage: help_version_without_display.sh PROGRAM_FILE "PROGRAM MAJOR.MINOR"
#        (tavrel, tavrel-workbench)
set -euo pipefail
program_file=$1
version_line=$2
program=${version_line%% *}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# answer NAME ARG ENV...: the program with ARG under env ENV...; NAME.out, .err, .rc kept.
answer() {
  local name=$1 arg=$2
  shift 2
  local rc=0
  env "$@" timeout 20 "$program_file" "$arg" >"$out/$name.out" 2>"$out/$name.err" || rc=$?
  echo "$rc" >"$out/$name.rc"
}

for arg in --version --help -h; do
  answer bare "$arg" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
  answer offscreen "$arg" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen
  [ "$(cat "$out/bare.rc")" = 0 ] ||
    fail "$program $arg without a display: exit code $(cat "$out/bare.rc"): $(head -5 "$out/bare.err")"
  [ ! -s "$out/bare.err" ] ||
    fail "$program $arg without a display wrote to stderr: $(head -5 "$out/bare.err")"
  [ "$(cat "$out/offscreen.rc")" = 0 ] ||
    fail "$program $arg on the offscreen platform: exit code $(cat "$out/offscreen.rc")"
  cmp -s "$out/bare.out" "$out/offscreen.out" ||
    fail "$program $arg prints differently without a display: $(diff "$out/offscreen.out" "$out/bare.out")"
  case $arg in
  --version)
    cmp -s <(printf '%s\n' "$version_line") "$out/bare.out" ||
      fail "$program --version printed '$(cat "$out/bare.out")', not '$version_line'"
    ;;
  *)
    grep -qE "^Usage: $program \[OPTIONS\]( |\$)" "$out/bare.out" || fail "$program $arg: no usage line"
    for option in -h,--help --version; do
      grep -qE -- "^  $option +[A-Z]" "$out/bare.out" || fail "$program $arg does not list $option"
    done
    ;;
  esac
  echo "ok: $program $arg, $(wc -c <"$out/bare.out") bytes, exit code 0"
done
