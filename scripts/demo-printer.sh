#!/bin/sh
# The demo's printer (the demo machine may have none): demo-printer.sh FOLDER FILE keeps a copy
# of each printed report in FOLDER, named by the time it was printed, byte for byte.
set -eu
folder=$1
file=$2
mkdir -p "$folder"
copy="$folder/$(date +%Y%m%d-%H%M%S)-$(basename "$file")"
cp -- "$file" "$copy"
echo "printed $file as $copy"
