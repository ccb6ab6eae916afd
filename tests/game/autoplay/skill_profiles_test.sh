#!/usr/bin/env bash
# The autoplay's skill profiles: one profile and seed play the same run twice over, another seed
# plays it differently, a level nobody can finish in time (with no rescue video) fails with
# every retry and exit status 1, and a profile that does not exist is refused with the names of those that do.
# Usage: skill_profiles_test.sh TAXISHIFT SOURCE_DIR
set -u
bin=$1
source_dir=$2
# shellcheck source-path=SCRIPTDIR source=../../support/checks.sh
source "$(dirname "$0")/../../support/checks.sh"

# play NAME ARGS...: level 1 headless by the autoplay, its record in $work/NAME.jsonl.
play() {
  local name=$1
  shift
  "$bin" --headless --offline --data-dir "$work/data-$name" --level 1 --autoplay \
    --autoplay-record "$work/$name.jsonl" "$@" >/dev/null 2>"$work/$name.err"
  echo $? >"$work/$name.status"
}

play first --autoplay-skill novice --seed 5 &
play again --autoplay-skill novice --seed 5 &
play other --autoplay-skill novice --seed 6 &
# The fixture: the first level with ten seconds on its clock, too few to reach the passenger,
# and no rescue video to be had.
cp -r "$source_dir/content" "$work/content"
sed -i '0,/"time": [0-9]*/s//"time": 10/' "$work/content/levels/levels.json"
play impossible --autoplay-skill expert --content-dir "$work/content" --ads fill=0 &
wait

[ "$(cat "$work/first.status")" = 0 ] || fail "the novice did not finish level 1: $(tail -2 "$work/first.err")"
grep -q '"outcome":"completed"' "$work/first.jsonl" || fail "no completed record: $(cat "$work/first.jsonl")"
cmp -s "$work/first.jsonl" "$work/again.jsonl" ||
  fail "the same seed played differently: $(cat "$work/first.jsonl") vs $(cat "$work/again.jsonl")"
cmp -s "$work/first.jsonl" "$work/other.jsonl" && fail "seeds 5 and 6 played the very same run"

[ "$(cat "$work/impossible.status")" = 1 ] || fail "the impossible level exited $(cat "$work/impossible.status"), expected 1"
attempts=$(grep -c '"outcome":"failed"' "$work/impossible.jsonl")
[ "$attempts" -eq 3 ] || fail "the impossible level: $attempts failed attempts recorded, expected 3 (two retries)"
grep -q '"outcome":"completed"' "$work/impossible.jsonl" && fail "the impossible level was recorded as completed"
[ "$(grep -c '"cause":"time"' "$work/impossible.jsonl")" -eq 3 ] ||
  fail "the impossible level did not fail on time: $(cat "$work/impossible.jsonl")"

refused_start "an unknown profile" 'no skill profile "wizard" (the profiles are novice, casual, skilled, expert)' \
  --headless --data-dir "$work/data" --level 1 --autoplay --autoplay-skill wizard
refused_start "a profile without the autoplay" "--autoplay" --headless --data-dir "$work/data" --autoplay-skill novice
refused_start "a record nobody can write" "--autoplay-record: cannot write to $work/none/record" \
  --headless --data-dir "$work/data" --level 1 --autoplay --autoplay-record "$work/none/record"

finish "skill profiles"
