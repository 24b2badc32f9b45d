#!/usr/bin/env bash
# The built manual is a PDF of at least one page.
set -euo pipefail
command -v pdfinfo >/dev/null || { echo "SKIP: pdfinfo (poppler-utils) is not installed"; exit 77; }
pages=$(pdfinfo "$1" | awk '/^Pages:/ {print $2}')
echo "$1: ${pages:-no} pages"
[ "${pages:-0}" -ge 1 ]
