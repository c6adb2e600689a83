#!/usr/bin/env bash
# cmake --install into an empty prefix, and the program from that prefix alone: exactly the
# files a desktop program installs (the sample generator not among them); the program answers
# --version; a typed statement runs through the installed worker, found from where the program
# stands, and still runs once the package's files have been replaced under it as dpkg replaces
# them; a worker of another version put in the worker's place is refused with a box that says
# the program was updated, as is a worker gone since the start, and the program runs on; the
# desktop entry, the metainfo and the manual page pass their checkers, and the
# metainfo, the entry and the icon share one name. A checker that is not installed is said,
# and the test is then skipped.
# Arguments: the build folder, the statement probe, the project's version, a worker of another
# version.
set -euo pipefail
build=$1 probe=$2 version=$3 other_worker=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

id=in.vantorastocks.Branch
expected="bin/vantora
libexec/vantora/vantora-query
share/applications/$id.desktop
share/doc/vantora-branch/changelog
share/doc/vantora-branch/copyright
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/vantora.1
share/metainfo/$id.metainfo.xml"
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed:
$installed
expected:
$expected"
[ -z "$(find "$prefix" -perm /022 -o ! -perm -444)" ] || fail "not readable by all, or writable by others: $(find "$prefix" -perm /022 -o ! -perm -444)"

# Nothing of the build tree, nor a display, nor a worker named by the environment.
env -i PATH=/usr/bin:/bin HOME="$work/user" "$prefix/bin/vantora" --version >"$work/out" 2>"$work/err" \
  || fail "--version: $(cat "$work/err")"
[ "$(cat "$work/out")" = "vantora $version" ] || fail "--version said: $(cat "$work/out")"
[ ! -e "$work/user" ] || fail "--version made $work/user"

# The probe, where the program stands, runs a statement for each line it is sent and says its
# outcome in a line.
cp "$probe" "$prefix/bin/"
running="$prefix/bin/$(basename "$probe")"
worker="$prefix/libexec/vantora/vantora-query"
coproc PROBE { exec env -u VANTORA_QUERY_WORKER "$running" 2>"$work/err"; }
pid=$PROBE_PID
read -r found <&"${PROBE[0]}" || fail "the probe: $(cat "$work/err")"
[ "$found" = "$worker" ] || fail "the worker found: $found"
said=
run() { echo >&"${PROBE[1]}"; read -r said <&"${PROBE[0]}" || fail "the probe ended: $(cat "$work/err")"; }
answered() { run; [[ $said =~ ^answer:\ ACCOUNT.*\|\ A0001\ +-42\.5 ]] || fail "$1: $said"; }
answered "the typed statement"

# dpkg replaces a file by writing the new one beside it and renaming it over the old: the running
# program's own file is then a deleted one.
replace() { cp "$2" "$1.dpkg-new" && mv -f "$1.dpkg-new" "$1"; }
for file in "$running" "$prefix/bin/vantora" "$worker"; do replace "$file" "$file"; done
[[ $(readlink "/proc/$pid/exe") == *" (deleted)" ]] || fail "the probe's file is not replaced: $(readlink "/proc/$pid/exe")"
answered "the typed statement once the program was replaced"

cp "$worker" "$work/vantora-query"
replace "$worker" "$other_worker"
run; [ "$said" = "box VANTORA 48 (0 bytes): The program was updated while it ran. Close it and start it again to run statements." ] \
  || fail "a worker of another version: $said"
rm "$worker"
run; [ "$said" = "box Error 16 (0 bytes): The query program $worker was there when the program started and is gone: the program was updated or removed while it ran. Close it and start it again to run statements." ] \
  || fail "a worker gone: $said"
replace "$worker" "$work/vantora-query"
answered "the typed statement with the worker of its version back"
exec {PROBE[1]}>&-
wait "$pid" || fail "the probe ended with $?: $(cat "$work/err")"

desktop="$prefix/share/applications/$id.desktop"
grep -qx "Exec=vantora" "$desktop" || fail "the entry runs another program"
grep -qx "Icon=$id" "$desktop" || fail "the entry's icon is not $id"
grep -q "<id>$id</id>" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo launches another entry"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo's release is not $version"

unchecked=()
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
else unchecked+=(desktop-file-validate); fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/out" 2>&1 \
    || fail "appstreamcli: $(cat "$work/out")"
else unchecked+=(appstreamcli); fi
if command -v man >/dev/null; then
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/vantora.1" >"$work/out" 2>"$work/err" \
    || fail "man: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "man warns: $(cat "$work/err")"
  for part in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT VANTORA_HOME VANTORA_QUERY_WORKER \
              Param.txt Settings.ini DATA; do
    grep -q "$part" "$work/out" || fail "the manual page has no $part"
  done
else unchecked+=(man); fi
if [ ${#unchecked[@]} -gt 0 ]; then
  echo "not checked, not installed: ${unchecked[*]} (scripts/install-deps.sh installs them)"
  exit 77
fi
