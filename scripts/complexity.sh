#!/usr/bin/env bash
# Prints the functions of src/ whose modified cyclomatic complexity exceeds 15, how many exceed 15
# and 20, and the files over 800 lines. Only prints: no limit here fails a build.
#
# pmccabe skips every function of a file that opens a nested namespace (`namespace a::b {`) and
# stumbles over attributes and noexcept, so it reads a scratch copy of src/ with those rewritten.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if ! command -v pmccabe >/dev/null; then
  echo "pmccabe is missing: apt-get install pmccabe (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/src" "$scratch/"
cd "$scratch"
find src -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 sed -E -i -e 's/^(\s*namespace\s+)(\w+)((::\w+)+)(\s*\{)/\1\2_ns\5/' \
    -e 's/\[\[[a-z_]+(\([^)]*\))?\]\]//g' -e 's/\bnoexcept\b//g'
# Columns: modified complexity, traditional complexity, statements, first line, lines, file(line): function.
find src -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z | xargs -0 pmccabe > counts.txt 2> complaints.txt || true

echo "Functions over 15 (modified cyclomatic complexity, pmccabe):"
awk -F'\t' '$1 > 15' counts.txt | sort -t$'\t' -k1,1nr -k6,6 |
  awk -F'\t' '{ printf "  %3d  %4d lines  %s\n", $1, $5, $6 }'
echo "Over 15: $(awk -F'\t' '$1 > 15' counts.txt | wc -l)"
echo "Over 20: $(awk -F'\t' '$1 > 20' counts.txt | wc -l)"
echo "Files over 800 lines:"
find src -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 wc -l |
  awk '$2 != "total" && $1 > 800 { printf "  %5d  %s\n", $1, $2; n++ } END { if (!n) print "  none" }'
# Its parser loses its way in a few files (a macro in a class, an unusual brace): what it said, so
# a count that looks too low there can be checked by hand.
if [ -s complaints.txt ]; then
  echo "Files pmccabe could not follow to the end ($(cut -d, -f1 complaints.txt | sort -u | wc -l)):"
  sed 's/^/  /' complaints.txt
fi
