#!/usr/bin/env bash
# The executable's external contract: a headless run leaves the store with its table; a second
# copy on the same data directory, or a store another program keeps locked, stops the game with
# one line and exit status 1; bad command lines give one line on stderr and exit status 2.
set -u
bin=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

"$bin" --headless --run-for 3 --data-dir "$work/data" 2>"$work/run.err"
status=$?
[ $status -eq 0 ] || fail "headless run exited $status: $(cat "$work/run.err")"
schema=$(sqlite3 "$work/data/prefs.sqlite3" .schema 2>&1)
case "$schema" in
  *"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)"*) ;;
  *) fail "unexpected store schema: $schema" ;;
esac
[ "$(stat -c %a "$work/data")" = 700 ] || fail "data directory mode is $(stat -c %a "$work/data")"
[ "$(stat -c %a "$work/data/prefs.sqlite3")" = 600 ] || fail "store mode is $(stat -c %a "$work/data/prefs.sqlite3")"

# Stops with one line and status 1; the arguments are the expected line and a label.
expect_refusal() {
  "$bin" --headless --run-for 1 --data-dir "$work/data" >"$work/out" 2>"$work/err"
  status=$?
  [ $status -eq 1 ] || fail "$2: exited $status, expected 1"
  [ "$(cat "$work/err")" = "$1" ] || fail "$2: printed '$(cat "$work/err")'"
}

exec 9>"$work/data/.lock"
flock -n 9 || fail "cannot take the data directory lock"
expect_refusal "taxishift: another copy of the game is using $work/data; close it first" "second copy"
exec 9>&-

mkfifo "$work/holder"
sqlite3 "$work/data/prefs.sqlite3" <"$work/holder" >/dev/null 2>&1 &
exec 8>"$work/holder"
echo "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;" >&8
for _ in $(seq 50); do
  sqlite3 "$work/data/prefs.sqlite3" "PRAGMA busy_timeout = 0; SELECT 1 FROM prefs LIMIT 1" >/dev/null 2>&1 || break
  sleep 0.1
done
expect_refusal "taxishift: the store $work/data/prefs.sqlite3 is locked by another program (database is locked); close that program and start again" "locked store"
exec 8>&-
wait
[ "$(ls "$work/data" | grep -c corrupt)" -eq 0 ] || fail "a locked store was moved aside"

# Refused command lines: one line on stderr, prefixed, naming the option, and exit status 2.
# Each row: the text the line must contain, then the arguments.
while IFS='|' read -r expected args; do
  [ -n "$expected" ] || continue
  # shellcheck disable=SC2086
  eval "set -- $args"
  refused_start "'$args'" "^taxishift: .*$expected" "$@"
done <<ROWS
--no-such-option|--headless --no-such-option
--run-for|--headless --run-for
--run-for|--headless --run-for -3
'soon' is not a positive number|--headless --run-for soon
'inf' is not a positive number|--headless --run-for inf
'nan' is not a positive number|--headless --run-for nan
'0x10' is not a positive number|--headless --run-for 0x10
'1e300' is not a positive number|--headless --run-for 1e300
'99999999999' seconds is too long|--headless --run-for 99999999999
'0' is not a positive number|--headless --run-for 0
--data-dir|--headless --data-dir
--data-dir: the directory name is empty|--headless --data-dir ''
--content-dir: the directory name is empty|--headless --content-dir ''
--content-dir: $work/nothing holds no game content|--headless --run-for 1 --data-dir $work/data2 --content-dir $work/nothing
'-1' is not a whole number from 0 to 4294967295|--headless --seed -1
'4294967296' is not a whole number|--headless --seed 4294967296
'99999999999999999999999' is not a whole number|--headless --seed 99999999999999999999999
'0x10' is not a whole number|--headless --seed 0x10
--window needs a window; it cannot be used with --headless|--headless --window 800x600
--fullscreen needs a window|--headless --fullscreen
--no-vsync needs a window|--headless --no-vsync
--max-fps needs a window|--headless --max-fps 30
--screenshot needs a window|--headless --screenshot $work/shot.png
--render-scale needs a window|--headless --render-scale 0.5
render scale '3' is out of range (0.5 to 1, or auto)|--render-scale 3
render scale 'big' is not a number or auto|--render-scale big
--render-scale|--render-scale
window size '99999x720' is too large|--window 99999x720
window size '10x10' is too small|--window 10x10
'0' is not a whole number from 1 to 1000|--max-fps 0
'0x3' is not a number of seconds|--screenshot $work/shot.png --after 0x3
--after is past the end of the run (--run-for)|--screenshot $work/shot.png --after 5 --run-for 2
--after needs --screenshot FILE|--after 5
cannot open log file $work/missing/x.log: No such file or directory|--headless --log-file $work/missing/x.log
cannot open log file $work: Is a directory|--headless --log-file $work
ROWS

# A data directory the system cannot even look at (a link loop): progress is kept in memory,
# one line says so, and the run ends normally.
ln -s "$work/loop-b" "$work/loop-a"
ln -s "$work/loop-a" "$work/loop-b"
for args in "--headless --run-for 2 --data-dir $work/loop-a/data" "remote-config --offline --data-dir $work/loop-a/data"; do
  # shellcheck disable=SC2086
  "$bin" $args >"$work/out" 2>"$work/err"
  status=$?
  case "$args" in
    --headless*)
      [ $status -eq 0 ] || fail "'$args' exited $status: $(cat "$work/err")"
      [ "$(grep -c 'kept in memory for this run only' "$work/err")" -eq 1 ] || fail "'$args': $(cat "$work/err")" ;;
    *)
      [ $status -eq 2 ] || fail "'$args' exited $status, expected 2: $(cat "$work/err")"
      grep -q 'Too many levels of symbolic links' "$work/err" || fail "'$args': $(cat "$work/err")" ;;
  esac
  grep -q 'terminate\|filesystem error' "$work/err" && fail "'$args' aborted: $(cat "$work/err")"
done

# A data directory that is a link to nowhere is named as such, in the game's one line and in the
# remote-config command's refusal.
ln -s "$work/gone" "$work/dangling"
"$bin" --headless --run-for 2 --data-dir "$work/dangling" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "a dangling data directory exited $status: $(cat "$work/err")"
grep -q "data directory $work/dangling cannot be written (it is a link to $work/gone, which does not exist); progress is kept in memory" \
  "$work/err" || fail "a dangling data directory: $(cat "$work/err")"
"$bin" remote-config --offline --data-dir "$work/dangling" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 2 ] || fail "remote-config with a dangling data directory exited $status"
grep -q "cannot create $work/dangling: it is a link to $work/gone, which does not exist" "$work/err" ||
  fail "remote-config with a dangling data directory: $(cat "$work/err")"

# Content that fails validation, or is valid but useless, stops every mode with the file and
# the field and exit status 2; nothing of the data directory is touched.
content_copy() {
  rm -rf "$work/content"
  cp -r "$source_dir/content" "$work/content"
}
while IFS='|' read -r expected file edit; do
  [ -n "$expected" ] || continue
  for mode in "" --sandbox --gallery; do
    content_copy
    python3 - "$work/content/$file" "$edit" <<'PY'
import json, sys
path, edit = sys.argv[1], sys.argv[2]
data = json.load(open(path))
exec(edit)
if data is not None:
    json.dump(data, open(path, "w"))
PY
    # shellcheck disable=SC2086
    "$bin" --headless --run-for 2 --data-dir "$work/data3" --content-dir "$work/content" $mode >"$work/out" 2>"$work/err"
    status=$?
    [ $status -eq 2 ] || fail "$file ($edit) ${mode:-game}: exited $status, expected 2"
    grep -q "^taxishift: .*$work/content/$file.*$expected" "$work/err" ||
      fail "$file ($edit) ${mode:-game}: printed '$(grep taxishift: "$work/err")', expected '$expected'"
  done
done <<ROWS
places: needs at least two places|city/city.json|data["places"] = data["places"][:1]
places: needs at least two places|city/city.json|data["places"] = []
traffic.cars: 500 is outside|city/city.json|data["traffic"]["cars"] = 500
is a directory|city/cars.json|data = None; import os; os.remove(path); os.mkdir(path)
is a directory|ads/GoogleMobileAdsSetting.json|data = None; import os; os.remove(path); os.mkdir(path)
field 'creatives' is missing or not an array|ads/HouseAdCreatives.json|data = {"creatives": "none"}
ROWS
# The terms table likewise, naming the line and the column: a row short of a cell, a file cut in
# half, a NUL byte in a cell.
while IFS='|' read -r expected edit; do
  [ -n "$expected" ] || continue
  content_copy
  python3 - "$work/content/localization/terms.tsv" "$edit" <<'PY'
import sys
path, edit = sys.argv[1], sys.argv[2]
text = open(path, "rb").read()
exec(edit)
open(path, "wb").write(text)
PY
  "$bin" --headless --run-for 2 --data-dir "$work/data3" --content-dir "$work/content" >"$work/out" 2>"$work/err"
  status=$?
  [ $status -eq 2 ] || fail "terms.tsv ($edit): exited $status, expected 2"
  grep -q "^taxishift: $work/content/localization/terms.tsv:[0-9]*: .*$expected" "$work/err" ||
    fail "terms.tsv ($edit): printed '$(grep taxishift: "$work/err")', expected '$expected'"
done <<ROWS
term "Level": column 9 (Russian): missing|text = text.replace("\tУРОВЕНЬ\n".encode(), b"\n")
column [0-9]*.*: the file ends inside this line.*cut short|text = text[:len(text) // 2]
column 2 (English): a NUL byte|text = text.replace(b"\tLEVEL\t", b"\tLE\0VEL\t", 1)
ROWS
[ -e "$work/data3/prefs.sqlite3" ] && fail "a refused start created a store"

# The frame-rate cap, in a window under Xvfb (which offers no vsync): --max-fps holds, and without
# it frames are capped at the display's rate instead of spinning a CPU core.
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --window 640x360 --max-fps 20 --run-for 2 --frame-stats \
    --data-dir "$work/data4" >"$work/out" 2>"$work/err"
  frames=$(grep -o '"frames":[0-9]*' "$work/out" | cut -d: -f2)
  [ -n "$frames" ] || fail "--frame-stats printed no frames: $(cat "$work/out" "$work/err")"
  [ "${frames:-999}" -le 43 ] || fail "--max-fps 20 drew $frames frames in 2 s"
  # The start screens draw no 3D view: the view's own figures are left out; the free drive draws
  # one every frame.
  grep -q '"with_3d_view"' "$work/out" && fail "the start screen counted as frames with a 3D view: $(cat "$work/out")"
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --window 640x360 --max-fps 20 --run-for 2 --frame-stats --sandbox \
    --data-dir "$work/data4" >"$work/out" 2>"$work/err"
  frames=$(grep -o '"frames":[0-9]*' "$work/out" | head -1 | cut -d: -f2)
  grep -q "\"with_3d_view\":{\"frames\":$frames," "$work/out" ||
    fail "the free drive's frames are not all frames with a 3D view: $(cat "$work/out")"
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --window 640x360 --run-for 1 --data-dir "$work/data4" \
    >"$work/out" 2>"$work/err"
  if grep -q 'does not offer vsync' "$work/err"; then
    grep -q 'frames capped at [0-9]* a second' "$work/err" || fail "no vsync and no frame cap: $(cat "$work/err")"
  fi
fi

# Headless, --frame-stats reports the run's speed against real time.
"$bin" --headless --sandbox --run-for 5 --frame-stats --data-dir "$work/data5" >"$work/out" 2>"$work/err"
grep -q '"game_s":5.0,.*"times_real_time":' "$work/out" || fail "headless --frame-stats: $(cat "$work/out")"

"$bin" --version | grep -q '^taxishift ' || fail "--version"
"$bin" --help | grep -q -- '--data-dir' || fail "--help does not list --data-dir"

finish "command line"
