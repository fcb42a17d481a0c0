#!/usr/bin/env bash
# Unpacks every built package into one directory tree, as if installed under /.
#
# Usage: debs_extract.sh DEB_DIR ROOT
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

rm -rf "$2"
mkdir -p "$2"
for deb in "$1"/*.deb; do
  dpkg-deb --extract "$deb" "$2"
done
