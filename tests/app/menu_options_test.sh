#!/usr/bin/env bash
# The menus at the command line: an unknown --show-screen, and a garage file the game cannot
# use, give one line on stderr and exit status 2; a known screen is reached.
set -u
bin=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$bin" --headless --run-for 1 --data-dir "$work/data" --show-screen attic >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 2 ] || fail "--show-screen attic exited $status, expected 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "--show-screen attic printed $(wc -l <"$work/err") lines: $(cat "$work/err")"
grep -q -- "--show-screen" "$work/err" || fail "--show-screen attic does not name the option: $(cat "$work/err")"

# Prices for one car fewer than the garage holds, then a negative one.
cp -r "$source_dir/content" "$work/content"
for prices in '[0, 1000]' '[0, -5, 2500, 4000, 6000, 8000]'; do
  printf '{"prices": %s}\n' "$prices" >"$work/content/menus/garage.json"
  "$bin" --headless --run-for 1 --data-dir "$work/data" --content-dir "$work/content" >"$work/out" 2>"$work/err"
  status=$?
  [ $status -eq 2 ] || fail "garage prices $prices exited $status, expected 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "garage prices $prices printed $(wc -l <"$work/err") lines: $(cat "$work/err")"
  grep -q 'garage.json: prices' "$work/err" || fail "garage prices $prices: $(cat "$work/err")"
done

"$bin" --headless --run-for 4 --data-dir "$work/data" --show-screen garage --log-file "$work/log" >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || fail "--show-screen garage exited $status"
grep -q "scene 'CarSelection' loaded" "$work/log" || fail "--show-screen garage did not reach car selection"

if [ $failures -eq 0 ]; then echo "menu options: all checks passed"; fi
exit $((failures > 0))
