#!/usr/bin/env bash
# The menus at the command line: an unknown --show-screen, and a garage file the game cannot
# use, give one line on stderr and exit status 2; a known screen is reached.
set -u
bin=$1
source_dir=$2
# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

refused_start "--show-screen attic" --show-screen --headless --run-for 1 --data-dir "$work/data" --show-screen attic

# Prices for one car fewer than the garage holds, then a negative one.
cp -r "$source_dir/content" "$work/content"
for prices in '[0, 1000]' '[0, -5, 2500, 4000, 6000, 8000]'; do
  printf '{"prices": %s}\n' "$prices" >"$work/content/menus/garage.json"
  refused_start "garage prices $prices" 'garage.json: prices' --headless --run-for 1 --data-dir "$work/data" \
    --content-dir "$work/content"
done

"$bin" --headless --run-for 14 --data-dir "$work/data" --show-screen garage --log-file "$work/log" >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || fail "--show-screen garage exited $status"
grep -q "scene 'CarSelection' loaded" "$work/log" || fail "--show-screen garage did not reach car selection"

finish "menu options"
