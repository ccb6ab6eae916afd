#!/usr/bin/env bash
# The game's own player finishes every level given on the command line, headless, each with at
# least a quarter of its time and of its fuel left, and says so in its last log line.
# Usage: autoplay_levels_test.sh TAXISHIFT LEVEL...
set -u
bin=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

run_level() {
  local level=$1
  "$bin" --headless --offline --data-dir "$work/data$level" --level "$level" --autoplay \
    >"$work/out$level" 2>"$work/log$level"
  echo $? >"$work/status$level"
}

# Two at a time: each run is one core's work.
running=0
for level in "$@"; do
  run_level "$level" &
  running=$((running + 1))
  if [ $running -ge 2 ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

for level in "$@"; do
  status=$(cat "$work/status$level")
  line=$(grep -h "autoplay: level $level \(completed\|failed\|did not\)" "$work/log$level" | tail -1)
  echo "${line#*info: }"
  if [ "$status" != 0 ]; then
    echo "FAIL: level $level: exit status $status"
    tail -5 "$work/log$level"
    failures=$((failures + 1))
    continue
  fi
  case "$line" in
    *"level $level completed:"*) ;;
    *) echo "FAIL: level $level: no completion line"; failures=$((failures + 1)); continue ;;
  esac
  time_share=$(echo "$line" | sed -n 's/.*time left [0-9.]* s of [0-9]* (\([0-9]*\)%).*/\1/p')
  fuel_share=$(echo "$line" | sed -n 's/.*fuel left [0-9.]* of [0-9]* (\([0-9]*\)%).*/\1/p')
  if [ -z "$time_share" ] || [ -z "$fuel_share" ]; then
    echo "FAIL: level $level: no time or fuel figures"; failures=$((failures + 1))
  elif [ "$time_share" -lt 25 ] || [ "$fuel_share" -lt 25 ]; then
    echo "FAIL: level $level: only ${time_share}% of the time and ${fuel_share}% of the fuel left"
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] && echo "autoplay: every level finished"
exit $((failures > 0))
