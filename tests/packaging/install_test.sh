#!/usr/bin/env bash
# Installs the build into a scratch prefix, validates the desktop entry, the AppStream metainfo
# and the manual page, checks that the manual documents every option of --help, and starts the
# installed game headless with the source tree's content out of reach.
set -u
build=$1
source=$2
# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
prefix=$work/prefix
id=com.velmora.taxishift

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
for file in bin/taxishift share/taxishift/localization/terms.tsv share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
    share/icons/hicolor/256x256/apps/$id.png share/man/man6/taxishift.6.gz share/doc/taxishift/copyright; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" >"$work/out" 2>&1 || fail "desktop entry: $(cat "$work/out")"
grep -q '^Comment\[de\]=' "$prefix/share/applications/$id.desktop" || fail "the desktop entry has no translated comment"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/out" 2>&1 ||
  fail "metainfo: $(cat "$work/out")"
man --warnings -l "$prefix/share/man/man6/taxishift.6.gz" 2>"$work/err" >/dev/null || fail "man exited $?"
[ -s "$work/err" ] && fail "manual page warnings: $(cat "$work/err")"
[ "$(file -b --mime-type "$prefix/share/icons/hicolor/256x256/apps/$id.png")" = image/png ] || fail "icon is not a PNG"
file -b "$prefix/share/icons/hicolor/256x256/apps/$id.png" | grep -q '256 x 256' || fail "icon is not 256x256"

# Every option of --help, and every file the data directory holds, is in the manual.
zcat "$prefix/share/man/man6/taxishift.6.gz" >"$work/manual"
for option in $("$prefix/bin/taxishift" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$work/manual" || fail "the manual page does not document $option"
done
for file in prefs.sqlite3 .lock analytics.jsonl remote_config.json language; do
  grep -qF -- "$file" "$work/manual" || fail "the manual page does not list $file"
done

# The installed game finds its content beside itself. Where a mount namespace is allowed, the
# source tree's content is hidden under an empty directory for the run.
mkdir -p "$work/empty"
run=("$prefix/bin/taxishift" --headless --run-for 3 --data-dir "$work/data")
if unshare -rm true 2>/dev/null; then
  unshare -rm sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$work/empty" "$source/content" "${run[@]}" \
    >"$work/out" 2>"$work/err"
else
  echo "note: no mount namespace here; the source tree's content stays in place"
  "${run[@]}" >"$work/out" 2>"$work/err"
fi
status=$?
[ $status -eq 0 ] || fail "the installed game exited $status: $(cat "$work/err")"
grep -q "content from $prefix/share/taxishift" "$work/err" || fail "the installed game did not use its own content: $(cat "$work/err")"
grep -q "stopped after 3" "$work/err" || fail "the installed game did not run 3 s: $(cat "$work/err")"
[ -e "$work/data/prefs.sqlite3" ] || fail "the installed game kept no store"

finish "install"
