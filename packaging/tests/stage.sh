#!/usr/bin/env bash
# Installs the build tree into a staging directory (DESTDIR) under /usr/local and checks
# how the installed programs find the library: relative to themselves, never in the build
# tree.
#
# Usage: stage.sh BUILD_DIR STAGE_DIR
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

build=$1 stage=$(realpath -m "$2")
prefix=/usr/local
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$stage.log" ||
  { cat "$stage.log" >&2; fail "cmake --install failed"; }

library=$(only_match "$stage$prefix" "lib/*/librds_kt47200m.so.[0-9]*.[0-9]*")
libdir=$(dirname "$library")
[ -z "$(runpath_of "$library")" ] || fail "$library has a search path: $(runpath_of "$library")"
[ "$(readlink "$libdir/librds_kt47200m.so")" = librds_kt47200m.so.1 ] ||
  fail "librds_kt47200m.so does not link to librds_kt47200m.so.1"
[ -e "$libdir/librds_kt47200m.so.1" ] || fail "librds_kt47200m.so.1 is missing"

expected_runpath="\$ORIGIN/../lib/$(basename "$libdir")"
for program in "$stage$prefix"/bin/*; do
  runpath=$(runpath_of "$program")
  [ "$runpath" = "$expected_runpath" ] ||
    fail "$program: search path '$runpath', expected '$expected_runpath'"
  if readelf -d "$program" | grep -q 'NEEDED.*librds_kt47200m'; then
    resolved=$(resolved_library "$program")
    [ "$resolved" = "$libdir/librds_kt47200m.so.1" ] ||
      fail "$program loads the library from '$resolved'"
  fi
  echo "$(basename "$program"): $runpath"
done
