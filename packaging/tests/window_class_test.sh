#!/usr/bin/env bash
# The installed program's windows carry the window class that its desktop file names
# (StartupWMClass), so that desktops group them under the menu entry. Runs the program on
# a virtual X display (xvfb-run) and reads the class of its windows.
#
# Usage: window_class_test.sh ROOT PREFIX DESKTOP_FILE WORK_DIR
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

program=$1$2/bin/rds-kt472m-zuv-izar desktop_file=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$class" ] || fail "$desktop_file names no StartupWMClass"
[ "$class" = "$(basename "$desktop_file" .desktop)" ] ||
  fail "StartupWMClass $class differs from the desktop file's name"

# On the virtual display: start the program, list the windows until one of the program's
# appears (at most 30 s), stop the program.
cat >"$work/on-display.sh" <<'SCRIPT'
program=$1 out=$2
"$program" >"$out.program" 2>&1 &
pid=$!
for _ in $(seq 60); do
  xwininfo -root -tree >"$out" 2>&1 || true
  grep -q '"rds-kt472m-zuv-izar"' "$out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
SCRIPT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM KT47200M_COM1=/nonexistent \
  xvfb-run --auto-servernum bash "$work/on-display.sh" "$program" "$work/windows"
windows=$(grep -F "(\"$class\" \"$class\")" "$work/windows" || true)
if [ -z "$windows" ]; then
  cat "$work/windows" "$work/windows.program" >&2 || true
  fail "no window with class (\"$class\" \"$class\")"
fi
echo "$windows"
