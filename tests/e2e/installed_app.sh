#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives a runnable app: started from another folder,
# with the source and build folders hidden (so nothing compiled-in can be used), it finds its
# resources and content under <prefix>/share/marivel, completes its start-up and logs no error.
set -euo pipefail
build_dir=$1
source_root=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >"$prefix/install.txt"
for path in bin/marivel share/marivel/resources/GlobalAssets.json share/marivel/content/builtin/catalog.json; do
  [ -e "$prefix/$path" ] || { echo "the install has no $path:"; cat "$prefix/install.txt"; exit 1; }
done
run=("$prefix/bin/marivel" --headless --frames 120 --data-dir "$prefix/data")
# The leak checker's suppressions file lies in the source folder, which the run cannot see: it
# gets a copy inside the prefix.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
  cp "${BASH_REMATCH[1]}" "$prefix/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[1]}/suppressions=$prefix/lsan.supp}
fi
code=0
if unshare -m true 2>/dev/null; then
  # The source folder (the build folder lies inside it) is hidden under an empty file system.
  (cd / && unshare -m bash -c "mount -t tmpfs none '$source_root' && exec \"\$@\"" run "${run[@]}") \
    2>"$prefix/stderr.txt" || code=$?
else
  echo "no mount namespaces here: the source folder stays visible"
  (cd / && "${run[@]}") 2>"$prefix/stderr.txt" || code=$?
fi
if [ "$code" != 0 ]; then
  echo "the installed app ended with code $code:"; cat "$prefix/stderr.txt"; exit 1
fi
log="$prefix/data/marivel.log"
grep -qF "Resources from $prefix/share/marivel/resources, content from $prefix/share/marivel/content" "$log" || {
  echo "the installed app did not use its own folders:"; cat "$log"; exit 1; }
grep -qF '<color=#fa8323>GameManager Startup Processed</color>' "$log" || {
  echo "the installed app did not start:"; cat "$log"; exit 1; }
if grep -q '^\[Error\]' "$log"; then
  echo "the installed app logged errors:"; grep '^\[Error\]' "$log"; exit 1
fi
echo "installed app ok"
