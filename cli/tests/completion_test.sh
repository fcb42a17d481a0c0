#!/usr/bin/env bash
# Completes command lines with cli/completion/kt47200m.bash as bash would and compares.
set -u
source "$1"
failures=0

# complete "expected words" word...: the last word is the one being completed.
check() {
  local expected=$1
  shift
  COMP_WORDS=(kt47200m "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _kt47200m
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
  if [[ $got != "$expected" ]]; then
    echo "FAIL: kt47200m $*|  expected [$expected] got [$got]"
    failures=$((failures + 1))
  fi
}

check "st1l st1r st2l st2r stereo" switch st
check "sk" -q switch sk
check "off on" switch pilot ""
check "on" switch pilot on
check "A B" freq ""
check "A B" -d /dev/x carrier ""
check "save" state s
check "build convert render show" seq ""
check "--pre-emphasis" seq render car.toml --pre
check "--rate" seq render --demo 1 --ra
check "off on" seq render --demo 1 --stereo ""
check "50 75 off" seq render --pre-emphasis ""
check "show" seq sh
check "--skip-incomplete" seq convert --sk
check "binary hex" seq convert in.txt --to ""
check "hex" seq convert --to h
check "select" -p 2 sel
check "state status" --json st
check "select seq state status switch" --json s
check "--json" --js
check "--select --slot" upload f.rds --s
check "--select --slot" demo 1 --s
check "1 2" demo ""
check "de en" --lang ""
check "1 2 3 4 5 6 7 8" -p ""
check "--count --device --help --interval --json --lang --port --quiet --version" watch --
check "--interval" watch --count 3 --i
check "" freq A ""
check "delete demo" help de

# Devices after -d: whatever of the serial device names exists on this machine.
expected=$(for d in /dev/serial/by-id/* /dev/ttyUSB* /dev/ttyACM* /dev/ttyS*; do [[ -e $d ]] && echo "$d"; done | sort | tr '\n' ' ' | sed 's/ $//')
check "$expected" -d ""
if [[ -e /dev/ttyS0 ]]; then
  check "/dev/ttyS0" -d /dev/ttyS0
fi

# Sequence files after upload.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
touch "$dir/a.rds" "$dir/b.bin"
check "$dir/a.rds" upload "$dir/a"
# Any file after -o.
check "$dir/b.bin" seq build d.toml -o "$dir/b"

if [[ $failures -ne 0 ]]; then
  echo "$failures completion case(s) failed"
  exit 1
fi
echo "all completion cases passed"
