#!/usr/bin/env bash
# The built manual reads like a manual: every page renders and is numbered "Page N of M",
# the contents list sends each section to the page it starts on, no text runs past the
# right margin, no code span (an option with its value, a command) is broken across lines,
# and the window's picture is in it. Texts given after the Markdown (another system's
# instructions) must not be in it.
# Usage: manual_pdf_pages.sh MANUAL.pdf MANUAL.md [ABSENT_TEXT...]
set -euo pipefail
pdf=$1
markdown=$2
shift 2
for tool in pdfinfo pdftotext pdftoppm pdfimages; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool (poppler-utils) is not installed"; exit 77; }
done
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# The PDF's text with the typographic ligatures spelled out: pdftotext ARGS...
text_of() {
  pdftotext "$@" | sed -e 's/ﬁ/fi/g' -e 's/ﬂ/fl/g' -e 's/ﬀ/ff/g' -e 's/ﬃ/ffi/g' -e 's/ﬄ/ffl/g'
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
echo "$pdf: ${pages:-no} pages"
[ "${pages:-0}" -ge 1 ] || fail "no pages"

pdftoppm -r 20 -png "$pdf" "$work/page" || fail "the pages do not render"
[ "$(find "$work" -name 'page-*.png' | wc -l)" -eq "$pages" ] || fail "not every page rendered"

for ((page = 1; page <= pages; page++)); do
  # grep reads the whole page: quitting at the first match would break the pipe (pipefail).
  # In layout mode: otherwise a word hyphenated at the page's foot is joined to the footer.
  text_of -layout -f $page -l $page "$pdf" - | grep -E "^ *Page $page of $pages *\$" >/dev/null ||
    fail "page $page is not numbered \"Page $page of $pages\""
done

# Contents: "N. Title<blank>P" for each section of the Markdown, and the title on page P.
text=$(text_of -layout -l 1 "$pdf" -)
grep -qx "Contents" <<<"$(text_of -l 1 "$pdf" -)" || fail "no contents list on page 1"
while IFS= read -r section; do
  line=$(grep -F -- "$section" <<<"$text" | grep -E '[0-9]+$' | head -n1) ||
    fail "the contents list lacks \"$section\""
  page=${line##* }
  text_of -f "$page" -l "$page" "$pdf" - | grep -xF -- "$section" >/dev/null ||
    fail "\"$section\" is not on page $page, where the contents list puts it"
done < <(sed -n 's/^## //p' "$markdown")

# No word past the right margin (2 cm; 0.5 cm of slack for rounding and italics).
pdftotext -bbox "$pdf" "$work/boxes.html"
overflow=$(awk -F'"' '
  /<page / { for (i = 1; i < NF; i++) if ($i ~ /width=$/) width = $(i + 1) }
  /<word / { for (i = 1; i < NF; i++) if ($i ~ /xMax=$/ && $(i + 1) > width - 42.5) print }
' "$work/boxes.html" | head -n3)
[ -z "$overflow" ] || fail "text runs past the right margin: $overflow"

# Every short code span of the Markdown (up to 40 characters) that holds an option or a
# command line stays on one line.
all_text=$(text_of "$pdf" -)
while IFS= read -r span; do
  grep -qF -- "$span" <<<"$all_text" || fail "\"$span\" is broken across lines"
done < <(grep -oE '`[^`]{0,40}`' "$markdown" | grep -E -- '--|/| ' | tr -d '`' | sort -u)

[ "$(pdfimages -list "$pdf" | tail -n +3 | wc -l)" -ge 1 ] || fail "no picture of the window"
# The text joined into one line, so that a phrase broken across lines is found too.
joined=$(tr -s ' \n' '  ' <<<"$all_text")
for absent in "$@"; do
  ! grep -qF -- "$absent" <<<"$joined" || fail "\"$absent\" is in the manual"
done
echo "ok: numbered pages, contents, margins, whole code spans, picture, none of: $*"
