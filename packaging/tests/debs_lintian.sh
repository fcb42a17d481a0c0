#!/usr/bin/env bash
# Checks the built packages with lintian: no errors and no warnings.
#
# Usage: debs_lintian.sh DEB_DIR
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

debs=("$1"/*.deb)
[ -e "${debs[0]}" ] || fail "no packages in $1"
lintian --display-info --fail-on error,warning "${debs[@]}"
