#!/usr/bin/env bash
# Builds and runs a side-by-side benchmark; the first argument names it, the rest go to it.
#   import (the default): generated branches of 20k, 300k and 1M transaction lines, each read
#     alone, imported by the sqlite3 shell, and built twice by the accounts database build
#     (--sizes 20000,300000 --work DIR --keep).
#   clientinfo: the client screen's load, the margin summary and a 5,000-row position window,
#     each beside its bare queries, on a generated branch of 1M lines and 5,000 clients, built
#     once under --work and kept (--lines N --clients N --samples N --work DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=accounts_import_bench
case "${1:-}" in
  import) shift ;;
  clientinfo) bench=clientinfo_bench; shift ;;
esac
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "$bench"
build/bench/"$bench" "$@"
