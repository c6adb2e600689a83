#!/usr/bin/env bash
# Builds and runs the import benchmark: generated branches of 20k, 300k and 1M transaction
# lines, each read alone, imported by the sqlite3 shell, and built twice by the accounts
# database build. Arguments go to the benchmark (--sizes 20000,300000 --work DIR --keep).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target accounts_import_bench
build/bench/accounts_import_bench "$@"
