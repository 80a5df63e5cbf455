#!/usr/bin/env bash
# The README's list of console commands (between its two markers, one "- `Name ...`" line each)
# names exactly the commands of the app's table, as `marivel --console-commands` prints it.
set -euo pipefail
app=$1
readme=$2
listed=$(sed -n '/^<!-- console commands -->$/,/^<!-- end of console commands -->$/p' "$readme" |
  sed -n 's/^- `\([A-Za-z]*\).*/\1/p' | sort)
table=$("$app" --console-commands 2>/dev/null | sort)
if [ "$listed" != "$table" ]; then
  echo "the README's console commands differ from the app's table (< README, > app):"
  diff <(printf '%s\n' "$listed") <(printf '%s\n' "$table") || true
  exit 1
fi
echo "console commands listed: $(printf '%s\n' "$table" | wc -l)"
