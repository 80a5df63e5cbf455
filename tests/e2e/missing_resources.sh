#!/usr/bin/env bash
# A relocated build whose resource folder is gone (neither beside it nor at the build
# machine's path) says so and exits with code 2; it never aborts.
set -euo pipefail
app=$1
source_root=$2
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/bin"
cp "$app" "$copy/bin/marivel"
if ! unshare -m true 2>/dev/null; then
  echo "no mount namespaces here; skipped"
  exit 0
fi
code=0
# The build machine's source folder is hidden under an empty file system.
unshare -m bash -c "mount -t tmpfs none '$source_root' && '$copy/bin/marivel' --headless --frames 5 --data-dir '$copy/data'" \
  2>"$copy/stderr.txt" || code=$?
if [ "$code" != 2 ] || ! grep -q "resource folder .* is missing or cannot be read" "$copy/stderr.txt"; then
  echo "expected exit code 2 with the resource error, got $code:"
  cat "$copy/stderr.txt"
  exit 1
fi
echo "missing resources ok"
