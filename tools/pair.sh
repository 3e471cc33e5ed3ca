#!/usr/bin/env bash
# Starts one devserver and pairs two runners against it, round after round: both get the same
# --start-at a few seconds ahead, so they tap "start" at the same wall-clock moment and the
# server pairs them before either falls back to the computer. Each round passes when both
# runners show the board of an online match against the other's uid.
#   tools/pair.sh [--rounds N] [--lead-ms MS] [--skyrove BIN --devserver BIN] [--work DIR]
#                 [-- runner options, e.g. --mode fast]
# Without --skyrove/--devserver it builds both like tools/run.sh (build/run).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
rounds=1
lead_ms=3000
skyrove=""
devserver=""
work=""
uid_a=200001
uid_b=200002
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --lead-ms) lead_ms="$2"; shift 2 ;;
    --skyrove) skyrove="$2"; shift 2 ;;
    --devserver) devserver="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "pair.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
# shellcheck source=tools/peers.sh
source "$repo/tools/peers.sh"
start_local_peers pair.sh
echo "pair.sh: devserver at $server, $rounds round(s)"

run_one() {  # uid, start-at, output file, runner options...
  local uid="$1" start_at="$2" out="$3"
  shift 3
  mkdir -p "$work/home-$uid"
  SKYROVE_WRITABLE="$work/home-$uid" timeout 120 "$skyrove" --server "$server" --uid "$uid" \
    --speed 5 --start-at "$start_at" --until-board "$@" >"$out" 2>&1
}

for round in $(seq "$rounds"); do
  start_at=$(( $(date +%s%3N) + lead_ms ))
  run_one "$uid_a" "$start_at" "$work/a.out" "$@" &
  pid_a=$!
  run_one "$uid_b" "$start_at" "$work/b.out" "$@" &
  pid_b=$!
  rc_a=0
  rc_b=0
  wait "$pid_a" || rc_a=$?
  wait "$pid_b" || rc_b=$?
  if [ "$rc_a" -ne 0 ] || [ "$rc_b" -ne 0 ] ||
     ! grep -q "^result: the board is shown, online match against $uid_b " "$work/a.out" ||
     ! grep -q "^result: the board is shown, online match against $uid_a " "$work/b.out"; then
    echo "pair.sh: round $round: not paired (exit $rc_a and $rc_b)" >&2
    echo "--- runner $uid_a" >&2; tail -n 20 "$work/a.out" >&2
    echo "--- runner $uid_b" >&2; tail -n 20 "$work/b.out" >&2
    echo "--- devserver" >&2; tail -n 20 "$work/devserver.log" >&2
    exit 1
  fi
  echo "pair.sh: round $round: $(grep '^result:' "$work/a.out" | sed 's/^result: the board is shown, //')" \
       "/ $(grep '^result:' "$work/b.out" | sed 's/^result: the board is shown, //')"
done
tables="$(grep -c "table [0-9]*: .* (first) and " "$work/devserver.log" || true)"
if [ "$tables" -lt "$rounds" ]; then
  echo "pair.sh: the devserver seated $tables table(s) in $rounds round(s)" >&2
  exit 1
fi
echo "pair.sh: $rounds of $rounds rounds paired"
