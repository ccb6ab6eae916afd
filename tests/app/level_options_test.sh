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

# Without --level the game's own player starts at the logo and goes on through the tap-to-start
# screen; offline, the no-internet screen follows, which it quits.
"$bin" --headless --offline --run-for 30 --data-dir "$work/fresh" --autoplay --log-file "$work/fresh.log" >/dev/null 2>&1
grep -q "scene 'Startup' loaded" "$work/fresh.log" || fail "--autoplay alone did not start at the logo"
grep -q "quit from the no-internet screen" "$work/fresh.log" || fail "--autoplay alone did not go through the start screen"

finish "level options"
