#!/usr/bin/env bash
# The built manual pages carry no scdoc markup that scdoc left as text: an underscore pair
# around a word (_N_) that was meant as emphasis but stood next to other characters.
# Usage: emphasis_test.sh PAGE...
set -u
status=0
for page in "$@"; do
  if [[ ! -s $page ]]; then
    echo "FAIL: $page is missing or empty"
    status=1
    continue
  fi
  # Code examples (between .nf and .fi) are shown as written and are left out.
  stray=$(awk '/^\.nf/ { code = 1 } /^\.fi/ { code = 0; next } !code' "$page" |
    grep -nE '_[A-Za-z0-9<>+-]+_([^A-Za-z0-9]|$)')
  if [[ -n $stray ]]; then
    echo "FAIL: $page shows markup as text:"
    echo "$stray"
    status=1
  fi
done
exit $status
