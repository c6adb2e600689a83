#!/usr/bin/env bash
# scripts/demo.sh on a machine with everything installed, from a session without a runtime
# folder: it builds only the program and the sample generator, keeps the compiler's output in
# its log behind one line on the screen, and gives the program settings and runtime folders of
# its own, so that the program starts without a warning and the user's own settings stay
# untouched. cmake is a stand-in that records its calls and prints what a build prints; the
# program and the generator are the ones build/ holds.
set -euo pipefail
repo=$(cd "$1" && pwd)
app="$repo/build/src/vantora"
if [ ! -x "$app" ] || [ ! -x "$repo/build/tools/samplegen/vantora-samplegen" ]; then
  echo "build/ holds no program: skipped"
  exit 77
fi
work=$(mktemp -d)
group=""
cleanup() {
  if [ -n "$group" ]; then kill -TERM -- "-$group" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; echo "--- output"; cat "$work/out"; echo "--- errors"; cat "$work/err"; exit 1; }

mkdir -p "$work/bin" "$work/home"
cat >"$work/bin/cmake" <<'EOF'
#!/bin/sh
echo "$*" >>"$CMAKE_CALLS"
case "$*" in
  *--build*) printf '%s\n' "[ 50%] Building CXX object src/x.cpp.o" "x.cpp:1:1: warning: a compiler's note" \
                           "[100%] Built target vantora"
             sleep "${CMAKE_BUILD_SECONDS:-0}" ;;
esac
EOF
chmod +x "$work/bin/cmake"
export CMAKE_CALLS="$work/cmake-calls" PATH="$work/bin:$PATH" HOME="$work/home"
unset XDG_RUNTIME_DIR XDG_CONFIG_HOME

# A demo folder with a long name, as a real one can have: the lines that show its paths must
# still fit an 80-column terminal.
demo="$work/a-demo-folder-whose-name-is-as-long-as-real-ones-can-be"
# Lines of the files, each split at its carriage returns, that are wider than 79 columns: only a
# path longer than a line may stand alone on one (its indent and a command's " \" aside).
too_wide() {
  awk -v work="$work" '{
      sub(/\r$/, "")
      n = split($0, piece, "\r")
      for (i = 1; i <= n; i++) {
        if (length(piece[i]) <= 79) continue
        line = piece[i]; sub(/^ +/, "", line); sub(/ \\$/, "", line)
        if (line ~ / / || index(line, work) == 0) print piece[i]
      }
    }' "$@"
}

# A home whose Settings.ini a person edited on Windows: CR LF ends, names in other letter case.
# The demo sets its port and print command there as the program reads them and leaves every
# other line as it was.
mkdir -p "$demo/home"
settings_lines() { # the print command's value, the port
  printf '%s\r\n' "; the branch's own settings" "[Commands]" "Print = $1" "calculator=galculator" "" " [FTP] " \
    "Port=$2" "servers=127.0.0.1" "[database]" "password=pa,ss word@1"
}
settings_lines "lp -d office" 2121 >"$demo/home/Settings.ini"

# A session of its own, so that the demo, its server and the program end together.
setsid "$repo/scripts/demo.sh" --size small --dir "$demo" --serve-only >"$work/out" 2>"$work/err" &
group=$!
for _ in $(seq 1200); do
  grep -q "Serving until Ctrl+C" "$work/out" && break
  kill -0 "$group" 2>/dev/null || fail "demo.sh ended"
  sleep 0.1
done
grep -q "Serving until Ctrl+C" "$work/out" || fail "demo.sh did not get to serving"

port=$(sed -n 's|^Demo head office on ftp://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/out")
settings_lines "\"\\\"$repo/scripts/demo-printer.sh\\\" \\\"$demo/printer\\\"\"" "$port" >"$work/settings.ini"
cmp -s "$work/settings.ini" "$demo/home/Settings.ini" ||
  fail "Settings.ini not as meant: $(diff <(cat -A "$work/settings.ini") <(cat -A "$demo/home/Settings.ini"))"

grep -q -- "--build build .*--target vantora vantora-samplegen" "$CMAKE_CALLS" || fail "built more than it runs: $(cat "$CMAKE_CALLS")"
[ "$(grep -c "Building" "$work/out")" = 1 ] || fail "not one line for the build"
grep -q "warning\|\[ 50%\]" "$work/out" && fail "the compiler's output on the screen"
grep -q "warning: a compiler's note" "$demo/build.log" || fail "the compiler's output is not in the log"
[ ! -s "$work/err" ] || fail "demo.sh wrote errors"
[ "$(stat -c %a "$demo/runtime")" = 700 ] || fail "no runtime folder of mode 0700"
[ -f "$demo/config/TovrinFTP/TovrinFTP.conf" ] || fail "no version record in the demo's settings folder"
[ -z "$(too_wide "$work/out")" ] || fail "lines wider than 79 columns: $(too_wide "$work/out")"
grep -q "^ *$demo/home/CMLEDGER.TXT.$" "$work/out" || fail "a long path is not on a line of its own"
"$repo/scripts/demo.sh" --help >"$work/help"
[ -z "$(too_wide "$work/help")" ] || fail "help lines wider than 79 columns: $(too_wide "$work/help")"

# The program as the demo says to start it (its lines that end in " \" go on in the next): no
# warning about its runtime folder.
start=$(sed '1,/Start the program with/d' "$work/out" |
  awk '{ sub(/^ +/, ""); if (sub(/ \\$/, "")) printf "%s ", $0; else { print; exit } }')
case "$start" in *XDG_RUNTIME_DIR=*) ;; *) fail "the start line gives no runtime folder: $start" ;; esac
# shellcheck disable=SC2086 # the start line is words without blanks inside
QT_QPA_PLATFORM=offscreen timeout 5 env $start >"$work/app.out" 2>"$work/app.err" || true
if grep -q "XDG_RUNTIME_DIR" "$work/app.err"; then
  cat "$work/app.err"
  fail "the program warned about its runtime folder"
fi
[ ! -e "$HOME/.config" ] || fail "the user's settings folder was touched: $(ls -R "$HOME/.config")"
# On a terminal the build's line is rewritten in place: each version of it (between carriage
# returns) fits 79 columns, or an 80-column terminal keeps a line of every update. A copy of the
# script whose build/ holds nothing ends right after the build.
mkdir -p "$work/tty/scripts"
cp "$repo/scripts/demo.sh" "$work/tty/scripts/"
printf '#!/bin/sh\n' >"$work/tty/scripts/install-deps.sh"
chmod +x "$work/tty/scripts/install-deps.sh"
CMAKE_BUILD_SECONDS=2 script -qec "$(printf '%q ' "$work/tty/scripts/demo.sh" --dir "$demo-tty")" /dev/null \
  </dev/null >"$work/tty.out" 2>&1 || true
awk '{ sub(/\r$/, ""); n = split($0, piece, "\r"); for (i = 2; i <= n; i++) print piece[i] }' "$work/tty.out" \
  >"$work/progress"
grep -q "done" "$work/progress" || fail "no progress line on a terminal: $(cat -v "$work/tty.out")"
if awk 'length($0) > 79 { bad = 1 } END { exit !bad }' "$work/progress"; then
  fail "a progress line wider than 79 columns: $(cat -v "$work/progress")"
fi
[ -z "$(too_wide "$work/tty.out")" ] || fail "lines wider than 79 columns on a terminal: $(too_wide "$work/tty.out")"
echo "demo.sh: one build line, own settings and runtime folders, a quiet start"
