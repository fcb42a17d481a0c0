#!/usr/bin/env bash
# Runs an installed Python module against the installed simulator with a clean environment:
# the module must come from SITE and load the installed library by its soname (from
# ROOT/PREFIX/lib/<triplet>, given to the loader as LD_LIBRARY_PATH, as it is not
# installed under /).
#
# Usage: python_module_test.sh ROOT PREFIX PYTHON SITE [PYTHONPATH]
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

root=$1 prefix=$2 python=$3 site=$4 pythonpath=${5:-}
libdir=$(dirname "$(only_match "$root$prefix" "lib/*/librds_kt47200m.so.1")")
simulator=$root$prefix/bin/kt47200m-sim
[ -x "$simulator" ] || fail "$simulator is missing"

status=0
output=$(env -i PATH=/usr/bin:/bin HOME=/nonexistent LANG=C.UTF-8 PYTHONDONTWRITEBYTECODE=1 \
  LD_LIBRARY_PATH="$libdir" ${pythonpath:+PYTHONPATH=$pythonpath} \
  "$python" "$(dirname "$0")/python_module_check.py" "$simulator" 2>&1) || status=$?
echo "$output"
[ "$status" -eq 0 ] || fail "the module's check exited with $status"
module=$(sed -n 's/^module //p' <<<"$output")
[[ $(realpath "$module") == $(realpath "$site")/kt47200m/__init__.py ]] ||
  fail "the module came from $module, not from $site"
library=$(sed -n 's/^library //p' <<<"$output")
[ "$(realpath "$library")" = "$(realpath "$libdir/librds_kt47200m.so.1")" ] ||
  fail "the module loaded '$library', not $libdir/librds_kt47200m.so.1"
