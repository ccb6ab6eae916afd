#!/usr/bin/env bash
# Saved progress is never hidden. On a full disk, and then on a read-only one, the game reads the
# store as it stands (its player opens level 3, the highest one the store holds), says once that
# new progress cannot be saved and why, and leaves the file as it was. The disks are small tmpfs
# mounts in a mount namespace of the test's own; where none can be made the test is skipped.
# Usage: unwritable_store_test.sh TAXISHIFT
set -u
bin=$1
if [ "${TAXISHIFT_PRIVATE_MOUNTS:-}" != 1 ]; then
  flags=-m
  [ "$(id -u)" -eq 0 ] || flags=-rm  # a user namespace lets anyone mount a tmpfs
  if ! unshare $flags true 2>/dev/null; then
    echo "SKIP: no mount namespace can be made here"
    exit 77
  fi
  TAXISHIFT_PRIVATE_MOUNTS=1 exec unshare $flags "$0" "$@"
fi
# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

# A store as the game leaves it (write-ahead log mode) and one made by another tool (rollback
# journal), both at level 3 with cash.
"$bin" --headless --run-for 1 --data-dir "$work/wal" >/dev/null 2>&1
mkdir -m 700 "$work/journal"
sqlite3 "$work/journal/prefs.sqlite3" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)"
for store in wal journal; do
  sqlite3 "$work/$store/prefs.sqlite3" \
    "INSERT INTO prefs VALUES('totalcash', 'int', 1234), ('LevelsUnlocked', 'int', 3), ('IS_FIRST', 'int', 1)"
done

# played LABEL DATA TEXT [LINES]: a run on DATA opens level 3, and stderr holds TEXT once (and
# LINES warnings and errors in all, when given); the store's rows are unchanged and nothing was
# moved aside.
played() {
  local label=$1 data=$2 text=$3 lines=${4:-}
  local before
  before=$(sqlite3 "file:$data/prefs.sqlite3?immutable=1" "SELECT * FROM prefs ORDER BY key")
  "$bin" --headless --autoplay --run-for 30 --data-dir "$data" --log-file "$work/log" >/dev/null 2>"$work/err"
  grep -q "autoplay: level 3 with car" "$work/log" || fail "$label: level 3 was not opened: $(grep 'autoplay: level' "$work/log")"
  [ "$(grep -c -- "$text" "$work/err")" -eq 1 ] || fail "$label: expected one line with '$text': $(cat "$work/err")"
  [ -z "$lines" ] || [ "$(grep -c 'warn:\|error:' "$work/err")" -eq "$lines" ] || fail "$label: $(cat "$work/err")"
  [ "$(sqlite3 "file:$data/prefs.sqlite3?immutable=1" "SELECT * FROM prefs ORDER BY key")" = "$before" ] ||
    fail "$label: the stored rows changed"
  ls "$data" | grep -q corrupt && fail "$label: the store was moved aside"
  rm -f "$work/log"
}

for store in wal journal; do
  disk="$work/disk-$store"
  mkdir "$disk"
  mount -t tmpfs -o size=512k tmpfs "$disk" || fail "cannot mount a tmpfs on $disk"
  cp -a "$work/$store" "$disk/data"
  dd if=/dev/zero of="$disk/fill" bs=4k 2>/dev/null
  full="the disk holding $disk/data is full: the saved progress is shown"
  played "$store store, full disk" "$disk/data" "$full"
  played "$store store, full disk, second run" "$disk/data" "$full"
  rm "$disk/fill"
  mount -o remount,ro "$disk"
  played "$store store, read-only disk" "$disk/data" \
    "data directory $disk/data cannot be written (Read-only file system): the saved progress is shown, but new progress cannot be saved in this run" 1
  umount "$disk"
done

finish "unwritable store"
