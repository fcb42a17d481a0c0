#!/usr/bin/env bash
# Completes command lines with cli/completion/kt47200m.bash as bash would and compares.
# Usage: completion_test.sh COMPLETION SWITCH_TABLE (common/tests/switch_names.csv)
set -u
source "$1"
switch_table=$2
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

# The cases every shell's completion meets (completion_cases.txt).
while IFS= read -r line; do
  [[ -z $line || $line == \#* ]] && continue
  expected=${line#*=>}
  expected=${expected# }
  read -r -a words <<<"${line%%=>*}"
  for i in "${!words[@]}"; do
    [[ ${words[i]} == '""' ]] && words[i]=""
  done
  check "$expected" "${words[@]}"
done <"$(dirname "$0")/completion_cases.txt"

# Every switch of the project's table, and nothing else.
switches=$(grep -v '^#' "$switch_table" | tail -n +2 | cut -d, -f2 | tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ' | sed 's/ $//')
[[ $(wc -w <<<"$switches") -eq 9 ]] || { echo "FAIL: $switch_table holds no nine switches"; exit 1; }
check "$switches" switch ""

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
# The values of seq render's options.
check "off on" seq render --demo 1 --stereo ""
check "50 75 off" seq render --pre-emphasis ""
check "A B C D E F" seq render car.toml --ari-area ""

if [[ $failures -ne 0 ]]; then
  echo "$failures completion case(s) failed"
  exit 1
fi
echo "all completion cases passed"
