#!/bin/sh
# Stands in for the print command in tests: stub_print.sh RECORD_DIR [args...] writes the
# arguments after RECORD_DIR one a line to RECORD_DIR/args and the bytes of the last one's file
# to RECORD_DIR/printed.
out="$1"
shift
for a in "$@"; do printf '%s\n' "$a"; done > "$out/args"
for last; do :; done
cat -- "$last" > "$out/printed"
