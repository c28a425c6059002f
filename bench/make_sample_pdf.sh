#!/usr/bin/env bash
# Writes a black-and-white sample PDF for the memory benchmark: N A4 pages
# (500 by default) of black text with a grey box and a line, so that every
# page goes through all three tests and is rendered. The pages share their
# fonts, as a real document's pages do. Needs mutool (Debian: mupdf-tools).
#   bench/make_sample_pdf.sh OUT.pdf [N]
set -euo pipefail
out=$1
pages=${2:-500}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

words=(the quick brown fox jumps over lazy dog colour page black white split print sheet)
RANDOM=1
for ((n = 1; n <= pages; n++)); do
  file=$(printf '%s/p%04d.txt' "$dir" "$n")
  {
    echo "%%MediaBox 0 0 595 842"
    echo "%%Font F1 Helvetica"
    echo "%%Font F2 Times-Roman"
    echo "BT /F1 16 Tf 0 g 60 790 Td (Page $n heading) Tj ET"
    echo "BT /F2 10 Tf 0 g 12 TL 60 760 Td"
    for ((l = 0; l < 55; l++)); do
      line=""
      for ((w = 0; w < 14; w++)); do line+="${words[RANDOM % ${#words[@]}]} "; done
      echo "(${line% }) '"
    done
    echo "ET"
    echo "0.5 g 60 60 200 60 re f 0 G 1 w 300 60 m 540 120 l S"
  } >"$file"
done
mutool create -o "$out" "$dir"/p*.txt
