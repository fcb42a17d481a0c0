#!/usr/bin/env bash
# pip install ./python into a virtual environment, with setuptools as the only build
# backend and nothing fetched from the network; the installed module then drives the
# staged simulator through the staged library.
#
# Usage: pip_install_test.sh SOURCE_DIR WORK_DIR STAGE PREFIX
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

source_dir=$1 work=$(realpath -m "$2") stage=$3 prefix=$4
rm -rf "$work"
mkdir -p "$work"
# A copy, so that the build leaves nothing in the source tree.
cp -r "$source_dir/python" "$work/src"
rm -rf "$work/src/tests"
/usr/bin/python3 -m venv --system-site-packages "$work/venv"
PIP_NO_CACHE_DIR=1 "$work/venv/bin/python" -m pip install --no-build-isolation --no-index \
  --no-deps --root-user-action=ignore --disable-pip-version-check "$work/src" >"$work/pip.log" 2>&1 ||
  { cat "$work/pip.log" >&2; fail "pip install failed"; }
site=$("$work/venv/bin/python" -c 'import sysconfig; print(sysconfig.get_paths()["purelib"])')
[ -f "$site/kt47200m/__init__.py" ] || fail "pip put no module into $site"
version=$("$work/venv/bin/python" -m pip show kt47200m | sed -n 's/^Version: //p')
[ "$version" = "$(sed -n 's/^__version__ = "\(.*\)"$/\1/p' "$source_dir/python/kt47200m/__init__.py")" ] ||
  fail "pip installed version '$version'"
"$(dirname "$0")/python_module_test.sh" "$stage" "$prefix" "$work/venv/bin/python" "$site"
