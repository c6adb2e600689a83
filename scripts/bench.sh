#!/usr/bin/env bash
# Builds and runs a benchmark. The first argument picks it; the rest go to the benchmark.
# Every benchmark runs what it compares in interleaved rounds (--runs N) and prints the median
# of each figure with its spread (smallest-largest), ratios taken round by round.
#   import (default): generated branches of 20k, 300k and 1M transaction lines, each read
#     alone, imported by the sqlite3 shell followed by the build's CREATE INDEX statements, and
#     built twice by the accounts database build (--sizes 20000,300000 --runs 3 --work DIR --keep).
#   balances: the four lists (also opened a second time, against the bare query on a warm
#     cache, and their windows shown, then 20 presses of Down in each), the debit and combined
#     statements and a busy day, each beside its bare query, on a branch of 20,000 accounts in
#     each of six segments and 1M lines, generated and built once into --work (default
#     /tmp/vantora-balances-bench) (--work DIR --runs N).
#   ledger: the ledger request and statement file, the grid's model and the grid window of a
#     busy account (50,000 lines) and of an ordinary one beside the ledger's own query with its
#     own name look-ups (the window also beside its model alone), with the peak memory of each,
#     then a bill of 1,000 trades in a bill history of 1M rows read and shown beside its bare
#     SELECT, on a branch of 1M lines built once into --work (default /tmp/vantora-ledger-bench)
#     (--work DIR --runs N).
#   clientinfo: the client screen's load, the margin summary and a 5,000-row position window
#     (its model, and the window shown), each beside its bare queries, on a branch of 5,000
#     clients and 1M lines, generated and built once into --work (default
#     /tmp/vantora-clientinfo-bench) (--work DIR --runs N).
#   holdings: a holding file of 250,000 holdings of 5,000 clients and a receipt set of 1M
#     transaction and 300,000 ISIN lines, each imported by the sqlite3 shell followed by the
#     build's CREATE INDEX statements and built by this program, then the holding viewer's load
#     and arrow key on the built database, by its reads alone and in its window
#     (--holdings N --clients N --receipt-lines N --isin-lines N --runs 3 --work DIR --keep).
#   download: the program's FTP client and the accounts download window against curl's
#     command line, on the same file and local server (--mb 500 --runs 5 --dir DIR).
#   typed: a typed statement's HTML export through the query worker (process, key, statement,
#     the table written to its file as it arrives) beside the engine's own shell (sqlcipher)
#     writing the same rows as HTML to a file, up to 73,500 rows of 400 letters, on a branch of
#     20,000 lines built once into --work (default /tmp/vantora-typed-query-bench)
#     (--work DIR --runs N).
#   settings: a Settings.ini of 100,000 keys the program does not read (0.9 MB), read as the start
#     reads it and its box shown offscreen, beside the same number of comment lines read
#     (--lines N --runs N).
#   memory: the peak memory of a session of the program (balance lists, ledgers, client
#     screens, the holding viewer) on the large sample branch, beside the program idle
#     (--work DIR --runs 3; default /tmp/vantora-memory-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=accounts_import_bench
case "${1:-}" in
  import) shift ;;
  balances) bench=balances_bench; shift ;;
  ledger) bench=ledger_bench; shift ;;
  clientinfo) bench=clientinfo_bench; shift ;;
  holdings) bench=holdings_bench; shift ;;
  download) bench=download_bench; shift ;;
  memory) bench=memory_bench; shift ;;
  typed) bench=typed_query_bench; shift ;;
  settings) bench=settings_bench; shift ;;
esac
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "$bench"
build/bench/"$bench" "$@"
