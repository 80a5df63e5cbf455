#!/usr/bin/env bash
# Command lines the app refuses: each gives a clear one-line error (the first line checked here)
# and a non-zero exit code before anything starts; --help lists every flag.
set -uo pipefail
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/a-file"
mkdir "$work/a-folder"
printf 'wait-frames 1\n' >"$work/ok.txt"
failures=0

# expect CODE FIRST-LINE-PREFIX ARGS...
expect() {
  local code=$1 first=$2
  shift 2
  local out got
  out=$("$app" "$@" 2>&1 >/dev/null </dev/null)
  got=$?
  local line
  line=$(printf '%s\n' "$out" | head -n 1)
  if [ "$got" != "$code" ] || [[ "$line" != "$first"* ]]; then
    echo "FAILED: marivel $* -> exit $got, \"$line\" (expected exit $code, \"$first...\")"
    failures=$((failures + 1))
  fi
}

d="$work/data"
expect 2 "marivel: unknown option --nope" --nope
expect 2 "marivel: --frames needs a value" --headless --frames
expect 2 "marivel: --frames needs a whole number of frames, at least 1" --headless --frames 0
expect 2 "marivel: --frames needs a whole number of frames, at least 1" --headless --frames -3
expect 2 "marivel: --frames needs a whole number of frames, at least 1" --headless --frames ten
expect 2 "marivel: --size needs WIDTHxHEIGHT, each side from 1 to 8192" --headless --size 0x0
expect 2 "marivel: --size needs WIDTHxHEIGHT, each side from 1 to 8192" --headless --size 8193x100
expect 2 "marivel: --size needs WIDTHxHEIGHT, each side from 1 to 8192" --headless --size 100x9000
expect 2 "marivel: --step needs a number of seconds between 0 and 1" --headless --step 2
expect 2 "marivel: --step needs a number of seconds between 0 and 1" --headless --step 0
expect 2 "marivel: --size needs WIDTHxHEIGHT, each side from 1 to 8192" --headless --size 10x
expect 2 "marivel: --script needs a value" --headless --script
expect 2 "marivel: --script $work/a-folder: is a folder, not a script file" --headless --data-dir "$d" --script "$work/a-folder"
expect 2 "marivel: --script $work/missing.txt: not a readable file" --headless --data-dir "$d" --script "$work/missing.txt"
expect 2 "marivel: --environment $work/missing.json: not a readable file" --headless --data-dir "$d" --environment "$work/missing.json"
# A data folder that is a file, that cannot be made (a file stands where a parent should be),
# or that cannot be written (the process file system refuses new files, even to root).
expect 2 "marivel: the data folder $work/a-file is not a folder" --headless --frames 1 --data-dir "$work/a-file"
expect 2 "marivel: the data folder $work/a-file/sub cannot be created" --headless --frames 1 --data-dir "$work/a-file/sub"
expect 2 "marivel: the data folder /proc/self cannot be written" --headless --frames 1 --data-dir /proc/self
# Accepted: the largest screen, and a plain run.
expect 0 "" --headless --frames 1 --size 8192x8 --data-dir "$d"
expect 0 "" --headless --data-dir "$d" --script "$work/ok.txt"

# Script lines that must fail the run: exit code, then a text the log must hold.
script_fails() {
  local code=$1 logged=$2 line=$3
  local data="$work/script-data" script="$work/script.txt"
  rm -rf "$data"
  printf 'wait-frames 2\n%s\nwait-frames 1\n' "$line" >"$script"
  "$app" --headless --data-dir "$data" --script "$script" >/dev/null 2>&1 </dev/null
  local got=$?
  if [ "$got" != "$code" ] || ! grep -qF "$logged" "$data/marivel.log"; then
    echo "FAILED: script line \"$line\" -> exit $got (expected $code and \"$logged\" in the log)"
    failures=$((failures + 1))
  fi
}
script_fails 2 "line 2: unknown command \"frobnicate\"" "frobnicate"
script_fails 2 "line 2: a comment (\"#\") must stand on a line of its own" "screenshot a.png # note"
script_fails 1 "Script line 2: the console line \"NoSuchCommand\" failed: NoSuchCommand not found." "console NoSuchCommand"
script_fails 1 "Script line 2: the console line \"CompleteStory abc\" failed: CompleteStory response: std::invalid_argument: stoi" "console CompleteStory abc"
script_fails 1 "Script line 2: no UI object at \"No/Such/Object\"" "tap-object No/Such/Object"

help=$("$app" --help)
for flag in --headless --frames --data-dir --script --screenshot-dir --step --size --deep-link \
  --developer --environment --console-commands --help; do
  if ! printf '%s\n' "$help" | grep -qE "^  $flag( |,)"; then
    echo "FAILED: --help has no line for $flag"
    failures=$((failures + 1))
  fi
done

if [ "$failures" != 0 ]; then
  exit 1
fi
echo "command lines ok"
