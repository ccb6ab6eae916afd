#!/usr/bin/env bash
# The executable's external contract: a headless run leaves the store with its table; a second
# copy on the same data directory, or a store another program keeps locked, stops the game with
# one line and exit status 1; bad command lines give one line on stderr and exit status 2.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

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

for args in "--no-such-option" "--run-for" "--run-for -3" "--run-for soon" "--data-dir" "--render-scale 3" "--render-scale"; do
  # shellcheck disable=SC2086
  "$bin" --headless $args >"$work/out" 2>"$work/err"
  status=$?
  [ $status -eq 2 ] || fail "'$args' exited $status, expected 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$args' printed $(wc -l <"$work/err") lines on stderr"
done

"$bin" --version | grep -q '^taxishift ' || fail "--version"
"$bin" --help | grep -q -- '--data-dir' || fail "--help does not list --data-dir"

if [ $failures -eq 0 ]; then echo "command line: all checks passed"; fi
exit $failures
