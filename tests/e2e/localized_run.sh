# Shared by the end-to-end scripts that play one headless script per language (source it).
#
# run_localized APP SCRIPT LANG WORK [APP-ARGS...]: fills the script's @LANGUAGE@, @MAP@ (the map's
# root for the language's direction) and @SUFFIX@ ("en", "ar"), runs it headless at 1170x540 in a
# data folder of its own under WORK (the same folder for every run of one LANG and WORK, so runs
# can follow each other on one device) with any further app options, and sets `suffix`, `data`
# and `log` for the checks that follow.
run_localized() {
  local app=$1 script=$2 lang=$3 work=$4 map=GlobalMenuMap
  shift 4
  suffix=${lang#_}
  data="$work/data$lang"
  mkdir -p "$data"
  [ "$lang" = _ar ] && map=GlobalMenuMapRTL
  sed -e "s/@LANGUAGE@/$lang/" -e "s/@MAP@/$map/" -e "s/@SUFFIX@/$suffix/" "$script" >"$work/script$lang.txt"
  "$app" --headless --size 1170x540 --script "$work/script$lang.txt" --screenshot-dir "$data/shots" \
    --data-dir "$data" "$@" 2>"$data/stderr.txt"
  log="$data/marivel.log"
}

# no_failed_lines LANG: fails the script when a line of the run's script failed.
no_failed_lines() {
  if grep -q 'Script line .*failed\|no UI object' "$log"; then
    echo "$1: a script line failed:"; grep 'Script line .*failed\|no UI object' "$log"; exit 1
  fi
}

# no_logged_errors LANG: fails the script when the run's log holds an error line.
no_logged_errors() {
  if grep -q '^\[Error\]' "$log"; then
    echo "$1: the run logged errors:"; grep '^\[Error\]' "$log"; exit 1
  fi
}
