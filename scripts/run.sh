#!/usr/bin/env bash
# Installs what is missing, builds, and starts the front panel. Without an instrument the
# program works in Emulated mode. On a machine without a display it runs on a virtual one
# (Xvfb) and saves a picture of the window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo

program=build/release/bin/k2260-sfp
if [ ! -x "$program" ]; then
    echo "Everything is built; the front panel program is not part of the build yet."
    exit 0
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program" "$@"
fi

echo "No display found: starting the front panel on a virtual display (Xvfb)."
pictures=$root/build/release
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" bash -c '
    "$1" "${@:3}" &
    program=$!
    sleep 4
    import -window root "$2/k2260-sfp-start.png"
    # A message box (Emulated mode, a failed connection) waits for OK: press it.
    xdotool key Return
    sleep 2
    import -window root "$2/k2260-sfp-window.png"
    echo "Pictures of the screen: $2/k2260-sfp-start.png and $2/k2260-sfp-window.png"
    kill $program 2>/dev/null || true
    wait $program 2>/dev/null || true
' run "$program" "$pictures" "$@"
