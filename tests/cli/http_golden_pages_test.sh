#!/usr/bin/env bash
# kestrel-dump given http addresses: python3 -m http.server serves the golden pages on a free
# port of 127.0.0.1, and each page fetched with its NAME.args must print NAME.expected.txt
# byte for byte, with nothing but status lines on stderr.
# Usage: http_golden_pages_test.sh KESTREL_DUMP PAGES_FOLDER
set -u
dump=$1
pages=$2
work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Port 0: the server picks a free port and names it in its first line.
python3 -u -m http.server --bind 127.0.0.1 0 --directory "$pages" >"$work/server.log" 2>&1 &
server_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$work/server.log")
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "python3 -m http.server did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
fi

# The dump's temporary files go to a folder of the test's own, so that one left behind shows.
mkdir "$work/temp"
export TEMP="$work/temp"

failed=0
count=0
for page in "$pages"/*.html; do
  name=$(basename "$page" .html)
  count=$((count + 1))
  # shellcheck disable=SC2046 # the .args file holds words to split
  if ! "$dump" $(cat "$pages/$name.args") "http://127.0.0.1:$port/$name.html" \
      >"$work/$name.out" 2>"$work/$name.err"; then
    echo "FAIL $name: kestrel-dump failed" >&2
    cat "$work/$name.err" >&2
    failed=1
    continue
  fi
  if ! cmp -s "$work/$name.out" "$pages/$name.expected.txt"; then
    echo "FAIL $name: output differs from $name.expected.txt" >&2
    diff "$pages/$name.expected.txt" "$work/$name.out" | head -20 >&2
    failed=1
  fi
  if grep -v '^status: ' "$work/$name.err" >&2; then
    echo "FAIL $name: unexpected lines on stderr" >&2
    failed=1
  fi
done
# An empty folder would pass without fetching anything.
if [ "$count" -eq 0 ]; then
  echo "FAIL: no pages in $pages" >&2
  failed=1
fi
leftover=$(find "$work/temp" -type f ! -name tempfile.tmp)
if [ -n "$leftover" ]; then
  echo "FAIL: temporary files left behind: $leftover" >&2
  failed=1
fi
[ "$failed" -eq 0 ] && echo "$count pages fetched and dumped as from their files"
exit "$failed"
