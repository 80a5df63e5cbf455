#!/usr/bin/env bash
# Queued server writes stay with the account they were made under, end to end against the fake
# app server program, on one device over three runs of the app:
#   account_queue_a.txt      parent A signs in by e-mail and picks the server's kid;
#   account_queue_story.txt  the server drops every kid-service connection (its control route);
#                            the kid completes story 1, the queue keeps the write, A signs out;
#   account_queue_b.txt      the server answers again; B signs in and passes run, B signs out,
#                            A signs in again and passes run.
# Then the server's record holds A's story once, under A's token only, nothing of A's kid under
# B, no refused request, and ApiPostQueue.json is empty.
set -euo pipefail
source "$(dirname "$0")/localized_run.sh"
app=$1
server=$2
scripts=$3
work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

env="$work/env.json"
state="$work/state.json"
"$server" --environment-out "$env" --state-out "$state" --account ann@example.test:secret1 \
  --account bo@example.test:secret2 --kid ann@example.test:Bea:1:0 --kid bo@example.test:Dan:2:1 \
  >"$work/server.txt" 2>&1 &
server_pid=$!
for _ in $(seq 1 200); do [ -s "$env" ] && break; sleep 0.05; done
[ -s "$env" ] || { echo "the fake server did not start"; exit 1; }
port=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["stagingConfig"]["BaseUrl"].rsplit(":", 1)[1])' "$env")
fault() {
  curl -sf -d '' "http://127.0.0.1:$port/control/fault?prefix=/4.0/kids&kind=$1" >/dev/null ||
    { echo "the fake server refused the fault $1"; exit 1; }
}
queue() { python3 -c 'import json,sys; q=json.load(open(sys.argv[1])); print(len(q["list"]), len(q["failList"]))' "$data/ApiPostQueue.json"; }

run() {
  run_localized "$app" "$scripts/$1.txt" _en "$work" --developer --environment "$env"
  no_failed_lines "$1"
}

run account_queue_a
no_logged_errors account_queue_a

fault drop
run account_queue_story
grep -q '"_storyId":"story1"' "$data/ApiPostQueue.json" ||
  { echo "the dropped story write is not kept in the queue:"; cat "$data/ApiPostQueue.json"; exit 1; }
[ "$(queue | cut -d' ' -f2)" = 0 ] || { echo "a dropped write went to failList:"; cat "$data/ApiPostQueue.json"; exit 1; }

fault none
run account_queue_b
no_logged_errors account_queue_b
[ "$(queue)" = "0 0" ] || { echo "ApiPostQueue.json is not empty:"; cat "$data/ApiPostQueue.json"; exit 1; }

kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=
python3 - "$state" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
ann, bo = "ann@example.test", "bo@example.test"
kid = state[ann]["kids"][0]["id"]
writes = state["writes"]
story = [w for w in writes if w["path"] == "/4.0/kids/%d/stories/story1" % kid]
if [w["account"] for w in story] != [ann]:
    sys.exit("A's story reached the server as %r, not once under A" % story)
of_a = [w for w in writes if w["path"].startswith("/4.0/kids/%d/" % kid) or w["path"] == "/4.0/kids/%d" % kid]
if any(w["account"] != ann for w in of_a):
    sys.exit("a write about A's kid came under another token: %r" % of_a)
if state["refusals"]:
    sys.exit("the server refused requests: %r" % state["refusals"])
if any("story1" in w["path"] for w in writes if w["account"] == bo):
    sys.exit("B's token carried A's story: %r" % writes)
PY
echo "queued writes stayed with their account"
