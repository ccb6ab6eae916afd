#!/usr/bin/env bash
# A level played headless leaves a recording in DATA/replays that `replay verify` accepts (and
# `--replay --headless` plays to the same end); files that are not whole recordings of this
# game are refused with one line naming what is wrong and exit status 2.
set -u
bin=$1
# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

"$bin" --headless --offline --data-dir "$work/data" --level 1 --autoplay >/dev/null 2>"$work/play.log"
status=$?
[ $status -eq 0 ] || fail "--level 1 --autoplay exited $status"
recording=$(find "$work/data/replays" -name '*-level01.tsr' | head -1)
[ -n "$recording" ] || fail "no recording of level 1 in $work/data/replays"

if [ -n "$recording" ]; then
  "$bin" replay verify "$recording" >"$work/verify" 2>"$work/err"
  status=$?
  [ $status -eq 0 ] || fail "replay verify exited $status: $(cat "$work/verify" "$work/err")"
  grep -q "the replay matches the recording" "$work/verify" || fail "replay verify said: $(cat "$work/verify")"
  grep -q "status: completed" "$work/verify" || fail "replay verify said: $(cat "$work/verify")"

  "$bin" --replay "$recording" --headless >"$work/headless" 2>"$work/err"
  status=$?
  [ $status -eq 0 ] || fail "--replay --headless exited $status: $(cat "$work/err")"
  grep -q "the replay matches the recording" "$work/headless" || fail "--replay --headless said: $(cat "$work/headless")"

  head -c 100 "$recording" >"$work/cut.tsr"
  refused_start "a cut recording" "cut.tsr: cut short" replay verify "$work/cut.tsr"
  cp "$recording" "$work/flipped.tsr"
  printf '\x55' | dd of="$work/flipped.tsr" bs=1 seek=200 conv=notrunc status=none
  refused_start "a changed recording" "flipped.tsr: damaged: the checksum does not match" replay verify "$work/flipped.tsr"
fi
echo "not a recording" >"$work/text.tsr"
refused_start "a text file" "text.tsr: not a replay file" replay verify "$work/text.tsr"
refused_start "a missing file" "missing.tsr: cannot be read" replay verify "$work/missing.tsr"
refused_start "replay without verify" "subcommand" replay
refused_start "--replay with --level" "--replay" --replay "$work/text.tsr" --level 2
finish "replay"
