#!/usr/bin/env bash
# Two runners paired by one devserver play a whole online match: both must end it (exit 0, a
# result line each), and their traces must show the same take-offs, moves and homecomings in
# the same order up to the homecoming that finishes one of the two players' seats (after it each
# board plays on by itself). A two-player match has one winner and one loser.
#   tools/online.sh [--drop-after-pong S] [--random-drops N] [--rematch] [--speed K]
#                   [--skyrove BIN --devserver BIN] [--work DIR] [-- runner options]
# --drop-after-pong S: S engine seconds into the match the first runner's connection is closed
#   right after its next pong; it reconnects and the relays it missed follow.
# --random-drops N: N times at random moments every match-server connection is closed; then only
#   the ends of both matches are checked.
# --rematch: the first runner asks for a rematch on its results panel, the second accepts it,
#   and both play it (and its moves are compared the same way).
# Without --skyrove/--devserver it builds both like tools/run.sh (build/run).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
drop_after=""
random_drops=0
rematch=0
speed=5
skyrove=""
devserver=""
work=""
uid_a=200001
uid_b=200002
while [ $# -gt 0 ]; do
  case "$1" in
    --drop-after-pong) drop_after="$2"; shift 2 ;;
    --random-drops) random_drops="$2"; shift 2 ;;
    --rematch) rematch=1; shift ;;
    --speed) speed="$2"; shift 2 ;;
    --skyrove) skyrove="$2"; shift 2 ;;
    --devserver) devserver="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "online.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
# shellcheck source=tools/peers.sh
source "$repo/tools/peers.sh"
start_local_peers online.sh
echo "online.sh: devserver at $server"

fail() {
  echo "online.sh: $*" >&2
  echo "--- runner $uid_a" >&2; tail -n 15 "$work/a.out" >&2
  echo "--- runner $uid_b" >&2; tail -n 15 "$work/b.out" >&2
  echo "--- devserver" >&2; tail -n 15 "$work/devserver.log" >&2
  exit 1
}

control() {
  curl -sf "$server/control?$1" >/dev/null || fail "the control request $1 failed"
}

# moves TRACE SEAT SEAT: the take-offs, moves (seat, plane, from and to step) and homecomings of
# the trace, up to the homecoming that finishes one of the two seats (included).
moves() {
  awk -v a="$2" -v b="$3" -v planes="$planes" '
    /"event":"(takeoff|move|home)"/ {
      line = $0
      sub(/"t":[^,]*,/, "", line)
      # Who captured a plane is told by the watch from when the victim left the board, which
      # on the replaying board may come after the capturing move was told; jumps and flights
      # from the die it read, which after a reconnect (a burst of relays) may not be the move value.
      sub(/,"captured":\[[^]]*\]/, "", line)
      sub(/,"jumps":[0-9]+,"flights":[0-9]+/, "", line)
      print line
      if ($0 ~ /"event":"home"/ && match($0, /"seat":[0-9]+/)) {
        seat = substr($0, RSTART + 7, RLENGTH - 7)
        if ((seat == a || seat == b) && ++homes[seat] == planes) exit
      }
    }' "$1"
}

# The seat a runner played in match N, from its lines "seat S (you) rolls ...".
own_seat() {  # output file, match
  awk -v n="$2" '/^board: /{m++} m == n && /^ *[0-9.]+ s  seat [0-9] \(you\)/{print $4; exit}' "$1"
}

# The traces of match N of both runners agree.
compare_match() {  # match, trace a, trace b
  local seat_a seat_b
  seat_a="$(own_seat "$work/a.out" "$1")"
  seat_b="$(own_seat "$work/b.out" "$1")"
  [ -n "$seat_a" ] && [ -n "$seat_b" ] && [ "$seat_a" != "$seat_b" ] ||
    fail "match $1: the seats played (\"$seat_a\", \"$seat_b\") are not two seats"
  moves "$2" "$seat_a" "$seat_b" >"$work/moves-a-$1"
  moves "$3" "$seat_a" "$seat_b" >"$work/moves-b-$1"
  [ -s "$work/moves-a-$1" ] || fail "match $1: no moves in the trace"
  if ! diff "$work/moves-a-$1" "$work/moves-b-$1" >"$work/moves-$1.diff"; then
    head -n 20 "$work/moves-$1.diff" >&2
    fail "match $1: the two traces differ"
  fi
  echo "online.sh: match $1: $(wc -l <"$work/moves-a-$1") events alike (seats $seat_a and $seat_b)"
}

# A seat's planes: two in the fast rules, else four.
planes=4
if grep -q -- '--mode fast' <<<"$*"; then
  planes=2
fi
options_a=()
options_b=()
matches=1
if [ "$rematch" -eq 1 ]; then
  matches=2
  options_a=(--rematch ask --matches 2)
  options_b=(--rematch accept --matches 2)
fi

start_at=$(( $(date +%s%3N) + 3000 ))
run_one() {  # uid, output, trace, runner options...
  local uid="$1" out="$2" trace="$3"
  shift 3
  mkdir -p "$work/home-$uid"
  SKYROVE_WRITABLE="$work/home-$uid" timeout 600 "$skyrove" --server "$server" --uid "$uid" \
    --speed "$speed" --start-at "$start_at" --trace "$trace" "$@" >"$out" 2>&1
}
run_one "$uid_a" "$work/a.out" "$work/a.trace" ${options_a[@]+"${options_a[@]}"} "$@" &
pid_a=$!
run_one "$uid_b" "$work/b.out" "$work/b.trace" ${options_b[@]+"${options_b[@]}"} "$@" &
pid_b=$!

# Drops, timed from the first runner's board.
if [ -n "$drop_after" ] || [ "$random_drops" -gt 0 ]; then
  for _ in $(seq 600); do
    grep -q '^board: online' "$work/a.out" 2>/dev/null && break
    kill -0 "$pid_a" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "$drop_after" ]; then
    sleep "$(awk -v s="$drop_after" -v k="$speed" 'BEGIN { print s / k }')"
    control "drop_after_pong=$uid_a"
  fi
  for _ in $(seq "$random_drops"); do
    sleep "$(awk -v r="$RANDOM" -v k="$speed" 'BEGIN { print (5 + r % 60) / k }')"
    kill -0 "$pid_a" 2>/dev/null || break
    control "drop=1"
  done
fi

rc_a=0
rc_b=0
wait "$pid_a" || rc_a=$?
wait "$pid_b" || rc_b=$?
[ "$rc_a" -eq 0 ] && [ "$rc_b" -eq 0 ] || fail "the runners exited $rc_a and $rc_b"
for side in a b; do
  [ "$(grep -c '^board: online match against ' "$work/$side.out")" -eq "$matches" ] ||
    fail "runner $side did not play $matches online match(es)"
  [ "$(grep -c '^result[ 0-9]*: ' "$work/$side.out")" -eq "$matches" ] ||
    fail "runner $side did not end $matches match(es)"
done
if [ "$random_drops" -gt 0 ]; then
  echo "online.sh: both matches ended after $random_drops drop(s)"
  exit 0
fi

# A trace per match: each board's events start again at its "turn" of t below 2 s after a
# board shows; split at the runner's board lines instead, by the trace's own restart of t.
split_trace() {  # trace, prefix
  awk -v p="$2" 'BEGIN { n = 1 }
    match($0, /"t":[0-9.]+/) { t = substr($0, RSTART + 4, RLENGTH - 4) + 0
      if (seen && t < last - 1) n++
      last = t; seen = 1 }
    { print > (p "-" n) }' "$1"
}
split_trace "$work/a.trace" "$work/a.trace"
split_trace "$work/b.trace" "$work/b.trace"
for match in $(seq "$matches"); do
  compare_match "$match" "$work/a.trace-$match" "$work/b.trace-$match"
  if grep -q -- '--players 4' <<<"$*"; then
    continue
  fi
  results="$(grep "^result[ 0-9]*: " "$work/a.out" | sed -n "${match}p" | cut -d' ' -f2-3)"
  results+=" $(grep "^result[ 0-9]*: " "$work/b.out" | sed -n "${match}p" | cut -d' ' -f2-3)"
  case "$results" in
    *won,*lost,*|*lost,*won,*) ;;
    *) fail "match $match: the results \"$results\" are not one win and one loss" ;;
  esac
done
echo "online.sh: $matches online match(es) played to the end alike"
