# start_display / stop_display: an Xvfb of our own on a free display number, for Wine's windows.
kestrel_xvfb_pid=""

start_display() {
  local number=90
  while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do
    number=$((number + 1))
  done
  Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  kestrel_xvfb_pid=$!
  export DISPLAY=":$number"
  local tries=0
  until xdpyinfo >/dev/null 2>&1 || [ $tries -ge 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
}

stop_display() {
  if [ -n "$kestrel_xvfb_pid" ]; then
    kill "$kestrel_xvfb_pid" 2>/dev/null || true
    wait "$kestrel_xvfb_pid" 2>/dev/null || true
    kestrel_xvfb_pid=""
  fi
}
