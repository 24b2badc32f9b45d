#!/usr/bin/env bash
# Page breaks that hold wherever the text falls: the manual is set again with a few lines of
# filler before its first section, which moves every later break to another place in its
# tables, headings and code, and each edition must still print well (manual_pdf_pages.sh).
# The manual as it stands only shows one arrangement; sections added later show others.
# Usage: manual_pdf_shifted.sh MANUAL_PDF_TOOL MANUAL.md LINES...
set -euo pipefail
tool=$1
source=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Pictures are looked up beside the Markdown.
cp "$(dirname "$source")"/*.png "$work/"
filler="Filler line that moves every later page break down by one line of text."
for lines in "$@"; do
  awk -v lines="$lines" -v filler="$filler" '
    /^## / && !done { for (i = 0; i < lines; i++) print filler "  "; print ""; done = 1 }
    { print }' "$source" >"$work/manual.md"
  "$tool" "$work/manual.md" "$work/manual.pdf" --platform linux --markdown-out "$work/set.md" \
    2>"$work/tool.log" || { cat "$work/tool.log" >&2; exit 1; }
  echo "with $lines filler lines:"
  bash "$(dirname "$0")/manual_pdf_pages.sh" "$work/manual.pdf" "$work/set.md"
done
