#!/usr/bin/env bash
# Both editions of the built manual carry the version of project(VERSION): the title
# "Tavrel MAJOR.MINOR — User manual", in the Markdown that was set and in the PDF, and the
# Windows edition the zip's name tavrel-VERSION-windows-x64.zip. No placeholder is left.
# Usage: manual_version.sh VERSION LINUX.pdf LINUX.md WINDOWS.pdf WINDOWS.md
set -euo pipefail
version=$1
short=$(cut -d. -f1,2 <<<"$version")
command -v pdftotext >/dev/null || { echo "SKIP: pdftotext (poppler-utils) is not installed"; exit 77; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

title="Tavrel $short — User manual"
zip="tavrel-$version-windows-x64.zip"
check_edition() {
  local pdf=$1 markdown=$2
  [ "$(head -n1 "$markdown")" = "# $title" ] || fail "$markdown starts: $(head -n1 "$markdown")"
  ! grep -nE '@[A-Za-z_]+@' "$markdown" || fail "$markdown keeps a placeholder"
  grep -qxF "$title" <<<"$(pdftotext -l 1 "$pdf" -)" || fail "the first page of $pdf has no \"$title\""
}
check_edition "$2" "$3"
check_edition "$4" "$5"
grep -qF "\`$zip\`" "$5" || fail "the Windows edition does not name $zip"
grep -qF "$zip" <<<"$(pdftotext "$4" -)" || fail "the Windows manual.pdf does not name $zip"
echo "ok: \"$title\" in both editions, $zip in the Windows one"
