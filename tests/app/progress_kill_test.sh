#!/usr/bin/env bash
# A stop at any store write never pays twice and never loses a payment. From a prepared store
# (cash for the second car) the game's own player buys that car, wins level 1 (collecting the
# reward) and level 2 (doubling it with a video). The run is replayed with the game killed
# (SIGKILL) just before its first, second, third ... change to the store's file, until a run
# gets through without being stopped; after every stop the store must hold cash that matches
# what it records: the prepared cash, less the car's price if the car is owned, plus each
# reward of a recorded level.
# Usage: progress_kill_test.sh TAXISHIFT SOURCE_DIR
set -u
bin=$1
source_dir=$2
# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

reward() { grep -o '"reward": [0-9]*' "$source_dir/content/levels/levels.json" | sed -n "${1}p" | grep -o '[0-9]*$'; }
price=$(grep -o '"prices": \[[0-9, ]*\]' "$source_dir/content/menus/garage.json" | tr -d '[],' | awk '{print $3}')
reward1=$(reward 1)
reward2=$((2 * $(reward 2)))  # the second won level of a run is doubled
start_cash=$price

mkdir -m 700 "$work/prepared"
sqlite3 "$work/prepared/prefs.sqlite3" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);
   INSERT INTO prefs VALUES('totalcash', 'int', $start_cash);"

# stored KEY DEFAULT: the value under KEY in $data's store.
stored() {
  local value
  value=$(sqlite3 "$data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = '$1'")
  echo "${value:-$2}"
}

states=""
for ((n = 1; n < 200; n++)); do
  data="$work/data"
  rm -rf "$data"
  cp -a "$work/prepared" "$data"
  rm -f "$work/log"
  # In a subshell that reports the status itself, so that the shell's "Killed" line goes nowhere.
  (TAXISHIFT_KILL_AT_STORE_WRITE=$n "$bin" --headless --autoplay --data-dir "$data" --run-for 180 \
    --ads fill=1,show-fail=0 --log-file "$work/log"; exit $?) >/dev/null 2>&1
  status=$?
  cash=$(stored totalcash 0)
  levels=$(stored LevelsUnlocked 1)
  car=$(stored Car_2_Unlocked 0)
  expected=$((start_cash - (car != 0 ? price : 0) + (levels >= 2 ? reward1 : 0) + (levels >= 3 ? reward2 : 0)))
  [ "$cash" -eq "$expected" ] ||
    fail "stopped at write $n: cash $cash with level count $levels and car $car stored, expected $expected"
  states="$states car=$car,levels=$levels"
  [ $status -eq 137 ] || break
done
[ $status -eq 0 ] || fail "the run that was not stopped exited $status: $(grep -E 'warn|error' "$work/log" | tail -3)"
grep -q "autoplay: bought car 1" "$work/log" || fail "the run bought no car"
grep -q "CompletePage: cash collected $reward2" "$work/log" || fail "the run did not double level 2's reward"
[ "$levels" -eq 3 ] && [ "$car" -ne 0 ] || fail "the whole run ended with level count $levels and car $car"
# Every step of the run was a stop point: before the purchase, after it, after each level.
for state in car=0,levels=1 car=1,levels=1 car=1,levels=2 car=1,levels=3; do
  [[ " $states " == *" $state "* ]] || fail "no stop left the store at $state (stops:$states)"
done
echo "stopped at each of $((n - 1)) store writes"

finish "progress kill"
