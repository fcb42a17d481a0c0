# shellcheck shell=bash
# Shared steps of the installation and package tests (sourced).
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The one file matching a glob pattern under a directory, or failure.
only_match() {
  local dir=$1 pattern=$2
  local matches=()
  mapfile -t matches < <(find "$dir" -path "$dir/$pattern" 2>/dev/null)
  [ ${#matches[@]} -eq 1 ] || fail "expected one $pattern under $dir, found ${#matches[@]}"
  echo "${matches[0]}"
}

# RUNPATH of an ELF file (empty when it has none).
runpath_of() {
  readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p; s/.*(RPATH).*\[\(.*\)\]/RPATH:\1/p'
}

# The file (path without . or ..) that the loader picks for the library when running $1
# with a clean environment and LD_LIBRARY_PATH=$2 (if given).
resolved_library() {
  local path
  path=$(env -i PATH=/usr/bin:/bin ${2:+LD_LIBRARY_PATH=$2} ldd "$1" |
    sed -n 's/^[[:space:]]*librds_kt47200m\.so\.[0-9]* => \([^ ]*\) .*/\1/p')
  [ -z "$path" ] || realpath -s "$path"
}

simulator_pid=""
simulator_device=""  # set by start_simulator
stop_simulator() {
  if [ -n "$simulator_pid" ] && kill -0 "$simulator_pid" 2>/dev/null; then
    kill -TERM "$simulator_pid"
    wait "$simulator_pid" || true
  fi
  simulator_pid=""
}
trap stop_simulator EXIT

# Starts the simulator program $1 with output in directory $2; sets simulator_device.
# shellcheck disable=SC2034 # simulator_device is for the scripts that source this file
start_simulator() {
  local program=$1 dir=$2
  "$program" >"$dir/simulator.out" 2>"$dir/simulator.err" &
  simulator_pid=$!
  simulator_device=""
  for _ in $(seq 100); do
    if [ -s "$dir/simulator.out" ] && IFS= read -r simulator_device <"$dir/simulator.out"; then
      return 0
    fi
    kill -0 "$simulator_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$dir/simulator.err" >&2 || true
  fail "$program did not print its device"
}
