#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the game as closing its window does, headless and in a window:
# exit status 0, the closing log line, and the store closed (its write-ahead log folded in and
# removed) with the level's first write in it. A signal the game was started with ignored (as
# nohup does with SIGHUP) stays ignored.
# Usage: stop_signals_test.sh TAXISHIFT
set -u
bin=$1
# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
# Job control: without it a shell starts background commands with SIGINT ignored, and the game
# rightly keeps a signal ignored that it was started with.
set -m

# stopped_by SIGNAL LABEL [xvfb|nohup]: plays level 1 with no end of its own (in a window, or with
# SIGHUP ignored as nohup starts it), sends SIGNAL once the level is under way (after a SIGHUP
# first, with nohup), and checks how the game ended.
stopped_by() {
  local signal=$1 label=$2 how=${3:-}
  local data="$work/data-$signal$how" log="$work/log-$signal$how"
  local -a run=("$bin" --headless --level 1 --data-dir "$data" --log-file "$log")
  # In a window the GL driver's globals, let go when the window closes, would read as leaks to a
  # leak checker; the game's own code is leak-checked by the headless runs.
  [ "$how" != xvfb ] || run=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy
    xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --window 640x360 --level 1 --data-dir "$data" --log-file "$log")
  [ "$how" != nohup ] || run=(nohup "${run[@]}")
  "${run[@]}" >/dev/null 2>&1 &
  local waiter=$!
  local tries=0
  until [ "$(sqlite3 "$data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'IS_FIRST'" 2>/dev/null)" = 1 ]; do
    tries=$((tries + 1))
    [ $tries -lt 300 ] || break
    sleep 0.1
  done
  local game=$waiter
  # env becomes xvfb-run, which runs the game as its child.
  [ "$how" != xvfb ] || game=$(pgrep -P "$waiter" -x taxishift)
  if [ "$how" = nohup ]; then
    kill -HUP "$game"
    sleep 0.5
    grep -q "stopped after" "$log" && fail "$label: SIGHUP, ignored from the start, stopped the game"
  fi
  [ -n "$game" ] && kill "-$signal" "$game"
  wait $waiter 2>/dev/null
  local status=$?
  [ $status -eq 0 ] || fail "$label: exited $status, expected 0"
  grep -q "stopping on SIG$signal" "$log" || fail "$label: no line names the signal"
  grep -q "stopped after" "$log" || fail "$label: no closing line"
  [ ! -e "$data/prefs.sqlite3-wal" ] || fail "$label: the store was not closed"
  [ "$(sqlite3 "$data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'IS_FIRST'")" = 1 ] ||
    fail "$label: the store lacks the level's first write"
}

for signal in TERM INT HUP; do stopped_by $signal "headless SIG$signal"; done
stopped_by TERM "SIGTERM under nohup" nohup
if command -v xvfb-run >/dev/null; then stopped_by TERM "windowed SIGTERM" xvfb; fi

finish "stop signals"
