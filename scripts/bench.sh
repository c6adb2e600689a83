#!/usr/bin/env bash
# Builds and runs a benchmark.
#   scripts/bench.sh [import] ARGS   the import benchmark: generated branches of 20k, 300k and
#       1M transaction lines, each read alone, imported by the sqlite3 shell, and built twice by
#       the accounts database build (--sizes 20000,300000 --work DIR --keep).
#   scripts/bench.sh download ARGS   the program's FTP client against curl's command line on
#       the same file and local server (--mb 500 --runs 5 --dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=accounts_import_bench
case "${1:-}" in
  import) shift ;;
  download) bench=download_bench; shift ;;
esac
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "$bench"
build/bench/"$bench" "$@"
