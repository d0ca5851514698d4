#!/usr/bin/env bash
# Writes tests/fixtures/pages/NAME.expected.txt again from NAME.html, dumped by kestrel-dump
# with the options in NAME.args. Run it after a change to the painters or to kestrel-dump
# that is meant to change their output, then read every changed file (git diff) before
# committing it: the expected files are what a person agreed the pages look like.
#   tests/cli/regen-golden.sh [KESTREL_DUMP]      (default build/native/cli/kestrel-dump)
set -euo pipefail

top=$(cd "$(dirname "$0")/../.." && pwd)
dump=${1:-$top/build/native/cli/kestrel-dump}
[ -x "$dump" ] || { echo "regen-golden: no kestrel-dump at $dump" >&2; exit 1; }

for page in "$top"/tests/fixtures/pages/*.html; do
  name=${page%.html}
  args=()
  [ -f "$name.args" ] && read -r -a args <"$name.args"
  "$dump" "${args[@]}" "$page" >"$name.expected.txt"
  echo "wrote ${name#$top/}.expected.txt"
done
