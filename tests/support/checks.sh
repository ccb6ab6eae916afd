# shellcheck shell=bash
# Sourced by the shell tests: a scratch directory ($work) removed on exit, a count of the checks
# that failed, and the check that a start is refused.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# refused_start LABEL TEXT ARGS...: "$bin" ARGS (the test sets $bin, the executable) exits with
# status 2 within 30 s and one line on stderr that holds TEXT (a grep pattern).
refused_start() {
  local label=$1 text=$2
  shift 2
  # shellcheck disable=SC2154
  timeout 30 "$bin" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  [ $status -eq 2 ] || fail "$label exited $status, expected 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$label printed $(wc -l <"$work/err") lines on stderr: $(cat "$work/err")"
  grep -q -- "$text" "$work/err" || fail "$label does not name $text: $(cat "$work/err")"
}

# finish NAME: ends the test; the status says whether any check failed.
finish() {
  if [ $failures -eq 0 ]; then echo "$1: all checks passed"; fi
  exit $((failures > 0))
}
