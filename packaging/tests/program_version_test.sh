#!/usr/bin/env bash
# Runs an installed control program's --version with an empty environment (no display, no
# library path): it must start from its own tree and print its name and version.
#
# Usage: program_version_test.sh ROOT PREFIX VERSION
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

program=$1$2/bin/rds-kt472m-zuv-izar version=$3
[ -x "$program" ] || fail "$program is missing"
status=0
output=$(env -i PATH=/usr/bin:/bin HOME=/nonexistent "$program" --version 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "--version exited with $status: $output"
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "--version printed more than one line: $output"
[[ $output == *rds-kt472m-zuv-izar* ]] || fail "--version printed '$output', without the program's name"
found=no
for word in $output; do
  word=${word#v}
  if [[ $word == "$version" || $word == "$version.0" ]]; then found=yes; fi
done
[ "$found" = yes ] || fail "--version printed '$output', without the version $version"
echo "$output"
