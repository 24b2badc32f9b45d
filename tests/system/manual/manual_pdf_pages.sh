#!/usr/bin/env bash
# The built manual reads like a manual: every page renders and is numbered "Page N of M",
# the contents list sends each section to the page it starts on, no text runs past the
# right margin, no code span (an option with its value, a command) is broken across lines,
# and the window's picture is in it. It prints well: no page ends with a heading, no page but
# the last is less than a quarter full, no table row is split between pages, a table that
# goes on to another page leaves two rows or more behind and repeats its heading row there,
# all code is set in one size, and no Markdown markup is left in the text. Texts given after
# the Markdown (another system's instructions) must not be in it.
# Usage: manual_pdf_pages.sh MANUAL.pdf MANUAL.md [ABSENT_TEXT...]
set -euo pipefail
pdf=$1
markdown=$2
shift 2
for tool in pdfinfo pdftotext pdftoppm pdfimages pdftohtml; do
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

pdftoppm -r 20 -gray "$pdf" "$work/page" || fail "the pages do not render"
[ "$(find "$work" -name 'page-*.pgm' | wc -l)" -eq "$pages" ] || fail "not every page rendered"

# How far down a page is printed, as a share of the text's height: the lowest row of the
# rendered page (a binary PGM) with a dark pixel in it, above the footer's margin, so that
# pictures and table rules count as well as words. The margins are 2 cm of the 29.7.
page_fill() {
  local width height header
  read -r width height < <(sed -n 2p "$1")
  header=$(head -n 3 "$1" | wc -c)
  tail -c +$((header + 1)) "$1" | od -An -v -tu1 -w"$width" |
    awk -v height="$height" '
      BEGIN { margin = int(height * 20 / 297) }
      NR > margin && NR <= height - margin { for (i = 1; i <= NF; i++) if ($i < 160) { last = NR; break } }
      END { printf "%.2f\n", (last - margin) / (height - 2 * margin) }'
}
for ((page = 1; page < pages; page++)); do
  file=$(printf '%s/page-%0*d.pgm' "$work" ${#pages} $page)
  fill=$(page_fill "$file")
  awk -v fill="$fill" 'BEGIN { exit !(fill >= 0.25) }' ||
    fail "page $page of $pages is only $fill full: a heading, a few lines or a table row stranded before a break"
done

# The section headings, which must never be the last line of a page.
headings=$(sed -n 's/^###* //p' "$markdown")
for ((page = 1; page <= pages; page++)); do
  # In layout mode: otherwise a word hyphenated at the page's foot is joined to the footer.
  page_text=$(text_of -layout -f $page -l $page "$pdf" -)
  grep -E "^ *Page $page of $pages *\$" >/dev/null <<<"$page_text" ||
    fail "page $page is not numbered \"Page $page of $pages\""
  last=$(grep -vE "^ *(Page $page of $pages)? *\$" <<<"$page_text" | tail -n1 | sed -e 's/^ *//' -e 's/ *$//')
  ! grep -qxF -- "$last" <<<"$headings" || fail "page $page ends with the heading \"$last\""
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

# Table rows whole: each row of the Markdown's tables, its cells run together, is found on one
# page of the PDF's text (read in drawing order, which sets a table row by row), with blanks,
# emphasis and the word joiners of code spans taken out. A row found on a later page than the
# table's first row needs the heading row on that page too, and at least two rows must stay at
# the foot of the page the table starts on.
text_of -raw "$pdf" - | sed -e 's/\xe2\x81\xa0//g' -e 's/\xc2\xa0//g' | tr -d ' \t\n*' | tr '\f' '\n' \
  >"$work/pages.txt"
awk '
  NR == FNR { page[FNR] = $0; pages = FNR; next }
  /^\|/ {
    if ($0 ~ /^\|[-:| ]+\|? *$/) next # the rule under the heading row
    row = $0
    gsub(/\\\*/, "", row)
    gsub(/[|`* \t]/, "", row)
    if (!open) { open = 1; heading = row; headingLine = FNR; first = 0; atFoot = 0; next }
    found = 0
    for (i = 1; i <= pages && !found; i++) if (index(page[i], row)) found = i
    if (!found) { print "FAIL: the table row of line " FNR " is split between pages: " $0; bad = 1; next }
    if (!first) first = found
    if (found == first) { atFoot++; next }
    if (!index(page[found], heading)) {
      print "FAIL: page " found " goes on with the table of line " headingLine " without its heading row"
      bad = 1
    }
    if (atFoot < 2) {
      print "FAIL: the table of line " headingLine " leaves " atFoot " row at the foot of page " first
      bad = 1
    }
    atFoot = 2 # said once
    next
  }
  { open = 0 }
  END { exit bad }
' "$work/pages.txt" "$markdown" >&2 || exit 1

# One size for all code, in blocks and inline: pdftohtml names each face and size in use
# (in tenths of a pixel at 10 x zoom, fine enough to tell 9 pt from 8.5).
pdftohtml -xml -i -zoom 10 -stdout "$pdf" >"$work/text.xml"
code_sizes=$(sed -n 's/.*<fontspec [^>]*size="\([0-9]*\)" family="[^"]*Mono[^"]*".*/\1/p' "$work/text.xml" | sort -u)
[ -n "$code_sizes" ] || fail "no code in a fixed-pitch face"
[ "$(wc -l <<<"$code_sizes")" -eq 1 ] || fail "code is set in sizes $(tr '\n' ' ' <<<"$code_sizes")"

# No Markdown left in the prose (the text in proportional faces; code may hold anything):
# backticks, asterisks of emphasis, a letter's underscore subscript as in S_min, HTML tags, links,
# escapes, table rules, headings' hashes or the platform markers.
mono_fonts=$(sed -n 's/.*<fontspec id="\([0-9]*\)"[^>]*family="[^"]*Mono[^"]*".*/\1/p' "$work/text.xml" | paste -sd'|')
prose=$(grep '<text ' "$work/text.xml" | grep -vE "font=\"($mono_fonts)\"" |
  sed -e 's/<[^>]*>//g' -e 's/&#34;/"/g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g')
markup=$(grep -nE '`|\*\*|(^|[[:space:](])\*[[:alnum:]]|[[:alnum:]]\*([[:space:]).,;:]|$)|(^|[^[:alnum:]_])[[:alpha:]]_[[:alnum:]{]|</?(sub|sup|br|b|i|em|strong|code|span|div|p|a|img|u|s)( [^>]*)?>|<!--|-->|\]\(|\\[][\\`*_{}#|<>!]|\|-{3}|^#+ ' <<<"$prose" |
  head -n5 || true)
[ -z "$markup" ] || fail "Markdown markup left in the text: $markup"
# The text joined into one line, so that a phrase broken across lines is found too.
joined=$(tr -s ' \n' '  ' <<<"$all_text")
for absent in "$@"; do
  ! grep -qF -- "$absent" <<<"$joined" || fail "\"$absent\" is in the manual"
done
echo "ok: numbered pages, contents, margins, whole code spans, picture, full pages, whole" \
  "table rows under their headings, one code size, no markup, none of: $*"
