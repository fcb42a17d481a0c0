#!/usr/bin/env bash
# `make run` without a display says so and stops before it installs or builds anything.
#
# Usage: make_run_without_display.sh SOURCE_DIR WORK_DIR
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

source_dir=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
build=$work/build
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  make --no-print-directory -C "$source_dir" run BUILD="$build" >"$work/out" 2>&1 || status=$?
cat "$work/out"
[ "$status" -ne 0 ] || fail "make run succeeded without a display"
grep -q "no display" "$work/out" || fail "make run did not say 'no display'"
[ ! -e "$build" ] || fail "make run configured or built before it checked the display"
if grep -Eq '^(cmake|Installing)' "$work/out"; then
  fail "make run ran other steps before it checked the display"
fi
echo "make run stopped at once: ok"
