#!/usr/bin/env bash
# Builds a small C program against an installed library, once through pkg-config and once
# through find_package, and runs both against the installed simulator.
#
# Usage: consumer_test.sh ROOT PREFIX CONSUMER_SOURCE WORK_DIR VERSION
# ROOT is where the files were put (a DESTDIR or an unpacked package), PREFIX the prefix
# they were installed for (/usr/local, /usr).
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

root=$(realpath -m "$1") prefix=$2 source=$3 work=$(realpath -m "$4") version=$5
installed=$root$prefix
rm -rf "$work"
mkdir -p "$work"

pc=$(only_match "$installed" "lib/*/pkgconfig/rds_kt47200m.pc")
libdir=$(dirname "$(dirname "$pc")")
grep -qx "prefix=$prefix" "$pc" || fail "$pc names another prefix: $(grep '^prefix=' "$pc")"

start_simulator "$installed/bin/kt47200m-sim" "$work"
export KT47200M_COM1=$simulator_device

# The header's version (three parts); the state after the consumer's two commands.
header_version=$version
[[ $version == *.*.* ]] || header_version=$version.0
expected_output="header $header_version
freqA 98.5 sk 1"

# $1: name, $2: executable, $3: LD_LIBRARY_PATH to run it with (may be empty).
run_consumer() {
  local name=$1 program=$2 library_path=$3
  local library
  library=$(resolved_library "$program" "$library_path")
  [[ $library == "$libdir"/* ]] || fail "$name loads the library from '$library', not from $libdir"
  local output
  output=$(env ${library_path:+LD_LIBRARY_PATH=$library_path} "$program") ||
    fail "$name failed: $output"
  [ "$output" = "$expected_output" ] || fail "$name printed '$output', expected '$expected_output'"
  echo "$name: ok ($library)"
}

# pkg-config, as a Makefile would use it; the sysroot maps the installed paths into ROOT.
export PKG_CONFIG_LIBDIR=$libdir/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root
[ "$(pkg-config --modversion rds_kt47200m)" = "$version" ] ||
  fail "pkg-config reports version $(pkg-config --modversion rds_kt47200m), not $version"
read -r -a flags <<<"$(pkg-config --cflags --libs rds_kt47200m)"
cc -std=c11 -Wall -Werror -o "$work/consumer-pkg-config" "$source/consumer.c" "${flags[@]}"
run_consumer pkg-config "$work/consumer-pkg-config" "$libdir"
unset PKG_CONFIG_LIBDIR PKG_CONFIG_SYSROOT_DIR

# find_package: the version file accepts the same major version only.
while read -r asked outcome; do
  log=$work/cmake-$asked.log
  if cmake -S "$source" -B "$work/cmake-$asked" -DCMAKE_PREFIX_PATH="$installed" \
      -DKT_REQUIRED_VERSION="$asked" >"$log" 2>&1; then
    result=found
  else
    result=refused
  fi
  [ "$result" = "$outcome" ] || { cat "$log" >&2; fail "find_package($asked): $result, expected $outcome"; }
done <<TABLE
$version found
${version%%.*} found
$((${version%%.*} + 1)).0 refused
0.9 refused
TABLE
cmake --build "$work/cmake-$version" >"$work/cmake-build.log" 2>&1 ||
  { cat "$work/cmake-build.log" >&2; fail "the find_package consumer does not build"; }
run_consumer find_package "$work/cmake-$version/kt_consumer" ""
