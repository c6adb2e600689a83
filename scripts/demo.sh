#!/usr/bin/env bash
# Runs the program against a local demo head office: installs what is missing,
# builds the program and the sample generator (the compiler's output in
# <dir>/build.log), generates a fictional branch 012, serves its archives from an
# FTP server on 127.0.0.1 and starts the program on a demo home that points at
# that server.
#
#   scripts/demo.sh [--size small|medium|large] [--dir DIR] [--home DIR]
#                   [--serve-only] [--no-build]
#
#   --size        size of the generated branch
#                 (default medium: 400 clients, 20,000 lines)
#   --dir         demo folder holding the home, the settings and the server's
#                 files (default ./.demo)
#   --home        the program's home (default <dir>/home)
#   --serve-only  prepare the home and run the server until Ctrl+C, without
#                 starting the program
#   --no-build    skip installing and building (use what build/ holds)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

size=medium
demo="$repo/.demo"
home=""
serve_only=0
build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size="$2"; shift 2 ;;
    --dir) demo="$2"; shift 2 ;;
    --home) home="$2"; shift 2 ;;
    --serve-only) serve_only=1; shift ;;
    --no-build) build=0; shift ;;
    -h|--help) sed -n '2,/^[^#]/ s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "demo.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
mkdir -p "$demo"
demo=$(cd "$demo" && pwd)
[ -n "$home" ] || home="$demo/home"
mkdir -p "$home"
home=$(cd "$home" && pwd)

# Every line the script prints fits an 80-column terminal: fit wraps a longer one at its
# blanks, indented as the text after its label ("Home:     ") or as the line itself, and
# its argument, when given, ends each line that goes on in the next (" \" for a command).
# A word longer than a line (a long path) stands on a line of its own. A path goes through
# unbroken first, so that a blank in it is never a place to wrap.
fit() {
  MARK="${1:-}" awk -v width=79 '
    function put(text) { gsub(/\037/, " ", text); print text }
    length($0) <= width { put($0); next }
    {
      mark = ENVIRON["MARK"]
      lead = ""
      if (match($0, /^[A-Z][a-z]*: +/) || match($0, /^ +/)) lead = substr($0, 1, RLENGTH)
      pad = lead == "" ? "  " : sprintf("%" length(lead) "s", "")
      n = split(substr($0, length(lead) + 1), words, / +/)
      out = lead; empty = 1 # nothing on the line yet but its label or indent
      for (i = 1; i <= n; i++) {
        w = words[i]
        if (w == "") continue
        if (length(out) + (empty ? 0 : 1) + length(w) + (i < n ? length(mark) : 0) > width) {
          if (!empty) put(out mark)
          else if (out ~ /[^ ]/) { sub(/ +$/, "", out); put(out) } # the label, above a long word
          if (!empty || out ~ /[^ ]/) out = pad
        }
        out = out (out ~ /[^ ]$/ ? " " : "") w; empty = 0
      }
      put(out)
    }'
}
unbroken() { printf '%s' "${1// /$'\037'}"; }
say() { printf '%s\n' "$*" | fit; }

branch=012
branch_name="ANDHERI WEST"
ftp_folder="BR$branch"
user=demo
password=vantora1
python=/usr/bin/python3   # the system interpreter, which has pyftpdlib

# Builds only what the demo runs; the compiler's output goes to a log, the screen shows one
# line of progress.
build_demo() {
  local log="$demo/build.log" what="Building the program and the sample generator" pid status=0 percent
  : >"$log"
  if ! cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >>"$log" 2>&1; then
    say "demo.sh: configuring the build failed, see $(unbroken "$log")" >&2
    exit 1
  fi
  cmake --build build -j"$(nproc)" --target vantora vantora-samplegen >>"$log" 2>&1 &
  pid=$!
  # The line that is rewritten fits an 80-column terminal: a longer one wraps, and each update
  # would leave its first part behind. The log's path, of any length, goes on a line before it.
  say "The compiler's output goes to $(unbroken "$log")"
  if [ -t 1 ]; then
    while kill -0 "$pid" 2>/dev/null; do
      percent=$(grep -o '^\[ *[0-9]*%\]' "$log" | tail -n 1 | tr -dc '0-9' || true)
      printf '\r%s: %3s%%' "$what" "${percent:-0}"
      sleep 1
    done
  else
    printf '%s' "$what"
  fi
  wait "$pid" || status=$?
  if [ "$status" != 0 ]; then
    echo
    say "demo.sh: the build failed; the last lines of $(unbroken "$log"):" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
  if [ -t 1 ]; then
    printf '\r%s: done\n' "$what"
  else
    echo ": done"
  fi
}

if [ "$build" = 1 ]; then
  scripts/install-deps.sh
  build_demo
fi
gen="$repo/build/tools/samplegen/vantora-samplegen"
app="$repo/build/src/vantora"
for f in "$gen" "$app"; do
  [ -x "$f" ] || { say "demo.sh: $(unbroken "$f") is missing; run scripts/build.sh" >&2; exit 1; }
done

# The head office: the branch's folder with its accounts, holding and receipt archives, balances
# and holdings as on today.
root="$demo/ftp"
mkdir -p "$root/$ftp_folder"
# One client's NSE account is busy (a tenth of the lines), to show a long ledger.
case "$size" in
  small) busy=150 ;;
  large) busy=30000 ;;
  *) busy=2000 ;;
esac
generated=$("$gen" --size "$size" --branch "$branch" --branch-name "$branch_name" --as-on "$(date +%F)" \
       --busy-lines "$busy" --out "$root/$ftp_folder")
busy_account=$(sed -n 's/^busy account \([^:]*\):.*/\1/p' <<<"$generated")
# A client with NSE F&O positions, securities and demat holdings at the house, for the client
# screen, its margin and the holding viewer (which finds a client by the demat account's id).
margin_client=$(sed -n 's/^margin client \([^,]*\), demat id .*$/\1/p' <<<"$generated")
demat_id=$(sed -n 's/^margin client [^,]*, demat id \(.*\)$/\1/p' <<<"$generated")
# The last day with transactions, typed as the date fields show dates.
last_day=$(sed -n 's/^last business day \(.*\)$/\1/p' <<<"$generated")
last_day=$(date -d "$last_day" +%d/%m/%Y)
say "Head office archives: $(unbroken "$root/$ftp_folder")/{VANT,HOLD,RCPT}$branch.zip"

port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$python" -m pyftpdlib -i 127.0.0.1 -p "$port" -d "$root" -u "$user" -P "$password" >"$demo/ftp.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  if "$python" -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1)' "$port" 2>/dev/null; then
    break
  fi
  if ! kill -0 "$server" 2>/dev/null; then
    say "demo.sh: the FTP server did not start, see $(unbroken "$demo/ftp.log")" >&2
    exit 1
  fi
  sleep 0.1
done

# The demo home: Param.txt (six labelled lines, CR LF, owner-only) and Settings.ini.
umask 077
printf '%s\r\n' "USERNAME $user" "PASSWORD  $password" "IP ADDRESS 127.0.0.1:$port" "BRAN_CODE $branch" \
  "FTP FOLDER $ftp_folder" "BRANCH NAME $branch_name" >"$home/Param.txt"
chmod 600 "$home/Param.txt"
settings="$home/Settings.ini"
# Sets `key` of `[section]` in Settings.ini to `value` as the program reads the file: names in
# any letter case and with blanks around them, the first line of a key the one that stands.
# That line gets the value, what leads to it kept (the name, "=", blanks); without one the key
# goes under the first head of the section, or a new section at the end. Every other line
# stays as it was, line ends (LF, CR LF or CR) and a byte-order mark included; added lines end
# as the file's do.
set_setting() {
  local file="$1" last
  [ -e "$file" ] || : >"$file"
  last=$(tail -c 1 "$file" | od -An -tx1 | tr -d ' ')
  SECTION="$2" KEY="$3" VALUE="$4" LAST="$last" LC_ALL=C awk '
    function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
    { raw[NR] = $0 }
    END {
      # The lines and their ends: a file without LF is cut at its CRs, one with a CR LF adds
      # lines with CR LF, any other with LF.
      nl = "\n"; ends = ENVIRON["LAST"] == "0a"; n = NR
      if (NR == 1 && !ends && index(raw[1], "\r")) {
        nl = "\r"; n = split(raw[1], line, "\r"); ends = ENVIRON["LAST"] == "0d"
        if (ends) n--
      } else {
        for (i = 1; i <= NR; i++) {
          line[i] = raw[i]
          cr[i] = (i < NR || ends) && sub(/\r$/, "", line[i])
          if (cr[i]) nl = "\r\n"
        }
      }
      want = tolower(ENVIRON["SECTION"]); key = tolower(ENVIRON["KEY"]); set = ENVIRON["KEY"] "=" ENVIRON["VALUE"]
      section = ""; head = 0; at = 0
      for (i = 1; i <= n && !at; i++) {
        t = line[i]
        if (i == 1) sub(/^\357\273\277/, "", t)
        t = trim(t)
        if (t == "" || t ~ /^[;#]/) continue
        if (substr(t, 1, 1) == "[" && index(t, "]") > 1) {
          section = tolower(trim(substr(t, 2, index(t, "]") - 2)))
          if (section == want && !head) head = i
        } else if (index(t, "=") > 1 && section == want && tolower(trim(substr(t, 1, index(t, "=") - 1))) == key) {
          at = i
          match(substr(line[i], index(line[i], "=") + 1), /^[ \t]*/)
          line[i] = substr(line[i], 1, index(line[i], "=") + RLENGTH) ENVIRON["VALUE"]
        }
      }
      for (i = 1; i <= n; i++) {
        end = nl == "\r" ? nl : cr[i] ? "\r\n" : "\n"
        # A last line without its end keeps it so, unless a line is added after it.
        if (i == n && !ends && (at || (head && head != n))) end = ""
        printf "%s%s", line[i], end
        if (i == head && !at) printf "%s%s", set, nl
      }
      if (!at && !head) printf "%s[%s]%s%s%s", n ? nl : "", ENVIRON["SECTION"], nl, set, nl
    }' "$file" >"$file.new"
  mv "$file.new" "$file"
}
# Only the port changes from one run to the next; every other setting stays as it was.
set_setting "$settings" ftp port "$port"
# Printing keeps a copy of each printed report in <dir>/printer (the demo's printer).
set_setting "$settings" commands print "\"\\\"$repo/scripts/demo-printer.sh\\\" \\\"$demo/printer\\\"\""
chmod 600 "$settings"

# The version record, so that the first start keeps Param.txt instead of asking for it again.
config="$demo/config"
version=$(sed -n 's/^project(VantoraBranch VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1 \2 \3/p' CMakeLists.txt)
read -r major minor revision <<<"$version"
mkdir -p "$config/TovrinFTP"
cat >"$config/TovrinFTP/TovrinFTP.conf" <<EOF
[General]
CreatedOn=$(LC_ALL=C date +%d-%b-%Y)
Val1=$major
Val2=$minor
Val3=$revision
vantora=$home
EOF

# A runtime folder of the program's own when the session has none (Qt would warn and make one).
own_runtime=0
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$demo/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  own_runtime=1
fi

# What to try, a paragraph a road; tests/integration/demo_road_qtest.cpp walks each by keys.
fit <<EOF

Demo head office on ftp://127.0.0.1:$port/$ftp_folder/
  (log: $(unbroken "$demo/ftp.log"))
Home:     $(unbroken "$home")
Settings: $(unbroken "$config")
Login:    user "$user", password "$password"
Then:     FAS, DOWNLOAD, START fetches and loads the branch; FAS, FAS opens
          the reports.
          HOLDING, DOWNLOAD, START fetches and loads the clients' holdings.
Holding:  HOLDING, VIEW HOLDING, type $demat_id (the demat account of
          ${margin_client:-a client}) and Enter: its holdings, the same as F2 shows on its client
          screen. Esc closes the window.
Ledger:   FAS, FAS, NSE, INDIVIDUAL ACCOUNT (Alt+I), type $busy_account (a busy
          account) and Enter: the ledger is shown and written to
          $(unbroken "$home/CMLEDGER.TXT").
          PRINT FILE VIEW (Alt+V) opens the report viewer, Alt+P prints it into
          $(unbroken "$demo/printer").
          In the grid Up and Down choose a row; Enter opens its voucher (Esc
          back) or, on a BILL row, its bill (Enter on a bold tax line shows its
          trades, any letter hides them, Backspace back).
Export:   in the bill Tab, Tab reaches its query field beyond the window's left
          edge (it holds the bill's trade query; type a SELECT over it), Tab
          the options, Down once for Html (OpenQuery1.html in the home) or
          twice to save the result in a file, then Alt+V (Enter takes the file
          name offered; the report viewer shows the file). Alt+Y goes back to
          the trades, from where Tab, Tab, Tab reaches the options again.
Balances: on the segment menu Alt+N (NSE), then Alt+W, Alt+C, Alt+D or Alt+A
          for the lists without nil, credit, debit or all balances. In a list
          Alt+S and the start of an account (such as ${busy_account:0:2}) find it; Alt+C
          (CLICK) opens its ledger (from the credit and debit lists the ledger
          window takes the account: Enter there runs it). Enter in the search
          opens the account typed there, so type it whole. Alt+P (credit and
          debit lists) then Alt+O writes the statement; Esc goes back.
Combined: Alt+D on the segment menu: the combined debit statement; Alt+N, Alt+B
          or Alt+F head it for NSE, BSE or F&O (that segment's balances first),
          Alt+O writes it.
Day:      Alt+T on the segment menu, type $last_day (the branch's last
          business day) and Alt+V: the transactions of that day, keys 1 to 6
          for the segments.
Client:   on the segment menu Alt+A (ALL), type ${margin_client:-an account} and Enter: the client
          screen. N, B, F, E, C, M open its ledgers; Alt+O shows the
          client master, 1 to 3 its depository tabs, F2 the NSE demat holdings;
          Alt+K shows the brokerage, 4 to 9 its segments; R or Esc go back to
          the account entry.
Margin:   G on the client screen: the balance with margin. Alt+P the NSE F&O
          positions, Alt+S the securities, Alt+H (FO NSE), Alt+D (FO BSE),
          Alt+L (NSE), Alt+W (BSE) the stock where the button is enabled; Esc
          closes each window.

EOF

if [ "$serve_only" = 1 ]; then
  echo "Serving until Ctrl+C. Start the program with:"
  # One command, its words quoted for the shell; where it is longer than a line it goes on
  # in the next after a backslash.
  start=()
  [ "$own_runtime" = 0 ] || start+=("XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR")
  start+=("XDG_CONFIG_HOME=$config" "$app" --home "$home")
  command=" "
  for word in "${start[@]}"; do
    command+=" $(unbroken "$(printf '%q' "$word")")"
  done
  printf '%s\n' "$command" | fit ' \'
  wait "$server"
else
  XDG_CONFIG_HOME="$config" "$app" --home "$home"
fi
