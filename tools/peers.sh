# Sourced by tools/pair.sh and tools/online.sh: the runner and the devserver (built like
# tools/run.sh unless both are given), a fresh work folder and one devserver on a free port.
# Expects repo, skyrove, devserver and work; sets server (its base URL) and server_pid, and
# stops the devserver when the script exits.
start_local_peers() {  # the script's name, for its lines
  local name="$1"
  if [ -z "$skyrove" ] || [ -z "$devserver" ]; then
    bash "$repo/tools/setup.sh"
    cmake -S "$repo" -B "$repo/build/run" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$repo/build/run" -j "$(nproc)" --target skyrove skyrove-devserver
    skyrove="$repo/build/run/host/skyrove"
    devserver="$repo/build/run/tools/devserver/skyrove-devserver"
  fi
  if [ -z "$work" ]; then
    work="$(mktemp -d)"
  fi
  rm -rf "$work"
  mkdir -p "$work"
  export SKYROVE_RES="${SKYROVE_RES:-$repo/res}"

  server_pid=""
  trap stop_local_server EXIT
  "$devserver" --port 0 >"$work/devserver.out" 2>"$work/devserver.log" &
  server_pid=$!
  local port=""
  for _ in $(seq 100); do
    port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/devserver.out")"
    [ -n "$port" ] && break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "$name: the devserver did not start" >&2
    cat "$work/devserver.log" >&2
    exit 1
  fi
  server="http://127.0.0.1:$port"
}

stop_local_server() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
