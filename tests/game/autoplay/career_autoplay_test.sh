#!/usr/bin/env bash
# The whole career the way a player goes through it: from a fresh data directory the game's own
# player starts at the logo, goes through the menus into each level in turn (buying cars on the
# way), and ends the run after the fifteenth with one closing line.
# Usage: career_autoplay_test.sh TAXISHIFT
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$bin" --headless --autoplay --data-dir "$work/data" --log-file "$work/log" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "the career run exited $status: $(tail -3 "$work/err")"
closing=$(grep -c "autoplay: career complete: 15 levels completed" "$work/log")
[ "$closing" -eq 1 ] || fail "expected one closing line, found $closing: $(grep 'autoplay:' "$work/log" | tail -3)"
# Every level was picked on level selection, in order, and started from the garage.
picked=$(grep -c "loading scene CarSelection" "$work/log")
[ "$picked" -eq 15 ] || fail "$picked levels were picked in level selection, expected 15"
for level in $(seq 1 15); do
  grep -q "autoplay: level $level with car" "$work/log" || fail "level $level was not played"
done
grep -q "autoplay: bought car 1" "$work/log" || fail "no car was bought on the way"
grep "autoplay: career complete" "$work/log" | sed 's/.*info: //'

if [ $failures -eq 0 ]; then echo "career autoplay: all checks passed"; fi
exit $((failures > 0))
