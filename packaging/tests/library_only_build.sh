#!/usr/bin/env bash
# A build of the library alone, without the tests, needs neither GoogleTest, Google
# Benchmark nor Qt: configure with those packages made unfindable and build the library.
# The build tree stays for the next run, which then only builds what changed: with those
# packages never looked for, a configure of that tree finds what a fresh one would.
#
# Usage: library_only_build.sh SOURCE_DIR WORK_DIR
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

source_dir=$1 work=$2
cmake -S "$source_dir" -B "$work" -DBUILD_TESTING=OFF -DKT_BUILD_DEMO=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >"$work.log" 2>&1 ||
  { cat "$work.log" >&2; fail "the library alone does not configure"; }
cmake --build "$work" -j "$(nproc)" --target rds_kt47200m >>"$work.log" 2>&1 ||
  { cat "$work.log" >&2; fail "the library alone does not build"; }
echo "library-only build: ok"
