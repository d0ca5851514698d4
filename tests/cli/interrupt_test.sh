#!/usr/bin/env bash
# kestrel-dump stopped by SIGINT or SIGTERM while an endless server sends: its temporary file,
# already megabytes long, goes with it.
#   interrupt_test.sh KESTREL_DUMP
set -u
dump=$1
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

python3 - "$work/port" <<'PY' &
import socket, sys
listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(4)
with open(sys.argv[1] + ".tmp", "w") as port:
    port.write(str(listener.getsockname()[1]))
import os
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
while True:
    connection, _ = listener.accept()
    connection.recv(65536)
    try:
        connection.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n")
        while True:
            connection.sendall(b"x" * 65536)
    except OSError:
        connection.close()
PY
server=$!
for _ in $(seq 100); do [ -f "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port") || { echo "the test server did not start"; exit 1; }

failed=0
for signal in INT TERM; do
  mkdir -p "$work/temp-$signal"
  TEMP="$work/temp-$signal" "$dump" --timeout 0 "http://127.0.0.1:$port/endless.txt" \
    >/dev/null 2>&1 &
  pid=$!
  grown=
  for _ in $(seq 200); do
    file=$(ls "$work/temp-$signal"/KD*.HTM 2>/dev/null | head -n 1)
    if [ -n "$file" ] && [ "$(stat -c %s "$file")" -gt 1000000 ]; then grown=$file; break; fi
    sleep 0.05
  done
  if [ -z "$grown" ]; then
    echo "SIG$signal: the dump's file never grew"
    kill -KILL "$pid" 2>/dev/null
    failed=1
    continue
  fi
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  left=$(ls "$work/temp-$signal")
  if [ -n "$left" ]; then
    echo "SIG$signal: left behind: $left"
    failed=1
  fi
  if [ "$status" -lt 128 ]; then
    echo "SIG$signal: the dump ended with $status, not by the signal"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "no file left behind"
exit "$failed"
