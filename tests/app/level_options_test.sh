#!/usr/bin/env bash
# The options that open a level at once: out-of-range or malformed values, and a level file the
# game cannot use, give one line on stderr and exit status 2; a good pair opens the level.
set -u
bin=$1
source_dir=$2
# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

# refused OPTIONS TEXT: a start with OPTIONS is refused with a line that holds TEXT.
refused() {
  # shellcheck disable=SC2086
  refused_start "'$1'" "$2" --headless --run-for 1 --data-dir "$work/data" $1
}

refused "--level 0" "--level"
refused "--level 16" "--level"
refused "--level two" "--level"
refused "--level 3 --car 99" "--car"
refused "--level 3 --car -1" "--car"
refused "--car 1" "--level"
refused "--level 2 --sandbox" "--level"

# A broken level file stops the game before it starts, naming the file and the field.
cp -r "$source_dir/content" "$work/content"
sed -i '0,/"time": [0-9]*/s//"time": 0/' "$work/content/levels/levels.json"
"$bin" --headless --run-for 1 --content-dir "$work/content" --data-dir "$work/data" --level 1 \
  >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 2 ] || fail "a broken levels.json exited $status, expected 2"
grep -q 'levels.json: levels\[0\].time' "$work/err" || fail "a broken levels.json: $(cat "$work/err")"

"$bin" --headless --run-for 3 --data-dir "$work/data" --level 4 --car 2 --log-file "$work/log" >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || fail "--level 4 --car 2 exited $status"
grep -q "launching level 4 with car 2" "$work/log" || fail "--level 4 --car 2 did not open the level"

# The content sets the counts: a copy of the content with a sixteenth level and a seventh car
# (with its garage price and its own hood-view point) plays without a change to the game. With
# fifteen levels done and the cash for the new car, the autoplay buys it in the garage, pages
# level selection to the sixth set, plays level 16 in it and ends the career there.
more="$work/more"
cp -r "$source_dir/content" "$more"
jq '.levels += [.levels[14] | .name = "The night shift"]' "$source_dir/content/levels/levels.json" >"$more/levels/levels.json"
jq '.cars += [.cars[5] | .name = "Night Cab" | .hood = [0.35, 0.4, 0.3]]' "$source_dir/content/city/cars.json" \
  >"$more/city/cars.json"
jq '.prices += [9000]' "$source_dir/content/menus/garage.json" >"$more/menus/garage.json"
refused_start "'--level 17' of sixteen levels" "the levels are 1 to 16" --headless --run-for 1 --content-dir "$more" \
  --data-dir "$work/more-data" --level 17
"$bin" --headless --run-for 1 --content-dir "$more" --data-dir "$work/more-data" >/dev/null 2>&1
{
  echo "INSERT OR REPLACE INTO prefs VALUES('LevelsUnlocked', 'int', 16), ('totalcash', 'int', 10000);"
  for car in 1 2 3 4 5 6; do echo "INSERT OR REPLACE INTO prefs VALUES('Car_${car}_Unlocked', 'int', 1);"; done
} | sqlite3 "$work/more-data/prefs.sqlite3"
"$bin" --headless --content-dir "$more" --data-dir "$work/more-data" --autoplay --log-file "$work/more.log" >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || fail "the career of sixteen levels exited $status"
grep -q "autoplay: bought car 6 for 9000" "$work/more.log" || fail "the seventh car was not bought at its price"
grep -q "autoplay: level 16 with car 6:" "$work/more.log" || fail "level 16 was not played with the seventh car"
grep -Eq "autoplay: career complete: 16 levels completed, cash [0-9,]+, cars owned 7" "$work/more.log" ||
  fail "the career of sixteen levels did not end after level 16: $(grep 'autoplay: run over' "$work/more.log")"

# Without --level the game's own player starts at the logo and goes on through the tap-to-start
# screen; offline, the no-internet screen follows, which it quits.
"$bin" --headless --offline --run-for 30 --data-dir "$work/fresh" --autoplay --log-file "$work/fresh.log" >/dev/null 2>&1
grep -q "scene 'Startup' loaded" "$work/fresh.log" || fail "--autoplay alone did not start at the logo"
grep -q "quit from the no-internet screen" "$work/fresh.log" || fail "--autoplay alone did not go through the start screen"

finish "level options"
