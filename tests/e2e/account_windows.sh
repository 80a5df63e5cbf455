#!/usr/bin/env bash
# The account and kid windows end to end, in English and in Arabic, against the fake app server
# program (its environment document given to the app with --environment):
#   account_signup.txt      no account: onboarding, gate, e-mail sign-up, editor, badge, colour,
#                           chooser; then kids.json holds the kid with its badge and colour, the
#                           queue file is empty and the server holds the kid;
#   account_signin.txt      e-mail sign-in with two server kids, the chooser, forgot password;
#   account_unverified.txt  a stored account not yet confirmed: confirmation and didn't-work;
#   account_facebook.txt    the sign-in method window's Facebook button: the notice that this
#                           computer has no Facebook sign-in, the method window still open.
# Every run must log no error and no failed script line; the screenshots go to OUT when given.
set -euo pipefail
source "$(dirname "$0")/localized_run.sh"
app=$1
server=$2
scripts=$3
out=${4:-}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# Starts the fake server with the given options; sets $env and $state.
serve() {
  local name=$1; shift
  env="$work/$name.env.json"
  state="$work/$name.state.json"
  "$server" --environment-out "$env" --state-out "$state" "$@" >"$work/$name.server.txt" 2>&1 &
  server_pid=$!
  pids+=("$server_pid")
  for _ in $(seq 1 200); do [ -s "$env" ] && return 0; sleep 0.05; done
  echo "the fake server did not start"; exit 1
}
stop_server() {
  kill "$server_pid"; wait "$server_pid" 2>/dev/null || true
}

# run NAME LANG SHOT...: plays NAME.txt in LANG on a device of its own against the server started
# last; `data` is its data folder afterwards.
run() {
  local name=$1 lang=$2 year=2012
  shift 2
  # In Arabic the option text is set as the right-to-left layout sets it: its digit run reversed.
  if [ "$lang" = _ar ]; then year="٢١٠٢"; fi
  mkdir -p "$work/$name"
  sed "s/@YEAR@/$year/" "$scripts/$name.txt" >"$work/$name/$name.txt"
  run_localized "$app" "$work/$name/$name.txt" "$lang" "$work/$name" --developer --environment "$env"
  no_logged_errors "$name$lang"
  no_failed_lines "$name$lang"
  for shot in "$@"; do
    [ -s "$data/shots/$shot.png" ] || { echo "$name$lang: no screenshot $shot"; exit 1; }
    if [ -n "$out" ]; then mkdir -p "$out"; cp "$data/shots/$shot.png" "$out/${shot}$lang.png"; fi
  done
}

for lang in _en _ar; do
  # 1. Sign-up from no account.
  serve signup$lang
  run account_signup $lang account_onboarding account_signup_method account_signup_email \
    account_loading account_editor account_badges account_colours account_chooser
  stop_server
  python3 - "$data" "$state" <<'PY'
import json, sys
data, state = sys.argv[1], sys.argv[2]
kids = json.load(open(data + "/kids.json"))
named = [k for k in kids if k.get("name") == "Bea"]
if len(named) != 1:
    sys.exit("kids.json does not hold the kid Bea once: %r" % kids)
kid = named[0]
if (kid["avatar_id"], kid["color_id"]) != (1, 3):
    sys.exit("the kid's badge and colour are %r, not (1, 3)" % ((kid["avatar_id"], kid["color_id"]),))
queue = json.load(open(data + "/ApiPostQueue.json"))
if queue.get("list"):
    sys.exit("the server queue still holds %r" % queue["list"])
server = json.load(open(state))
names = [k.get("name") for k in server.get("new@example.test", {}).get("kids", [])]
if "Bea" not in names:
    sys.exit("the server did not receive the kid: %r" % server)
PY

  # 2. Sign-in by e-mail with two server kids, then forgot password.
  serve signin$lang --account ann@example.test:secret1 --kid ann@example.test:Bea:1:0 \
    --kid ann@example.test:Cy:2:3
  run account_signin $lang account_signin_method account_signin_email account_chooser_kids \
    account_chooser_edit account_forgot
  stop_server
  grep -qF '<color=#40e0d0>Forgot Password</color>' "$data/marivel.log" || { echo "no forgot-password window"; exit 1; }

  # 3. A stored account that is not confirmed.
  mkdir -p "$work/account_unverified/data$lang"
  printf '%s' '{"emailAddress":"new@example.test","isEmailVerified":false,"username":"new@example.test",'\
'"firstname":"Ann","lastname":"Lee","userId":null,"previouslyDeletedKids":{},"validToken":false,'\
'"lastUsedKidId":-1}' >"$work/account_unverified/data$lang/localAccountData.json"
  serve unverified$lang --account new@example.test:secret3:unverified
  run account_unverified $lang account_confirmation account_didnt_work account_confirmation_after
  stop_server

  # 4. Facebook from the sign-in method window.
  serve facebook$lang
  run account_facebook $lang account_facebook_unavailable
  stop_server
  grep -qF '[FB] Facebook sign-in is not available on this computer' "$log" || { echo "no Facebook notice line"; exit 1; }
done
echo "account windows ok"
