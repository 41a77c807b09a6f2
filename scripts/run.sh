#!/usr/bin/env bash
# run.sh [--simulator] [program options...]: installs what is missing, builds the front panel
# with its driver and our VISA library (no tests) in build/run, and starts it. Without an
# instrument the program works in Emulated mode; with --simulator it first starts the
# simulator on a free loopback port and opens it (Live mode), and stops it when the front
# panel exits. On a machine without a display it runs on a virtual one (Xvfb) and saves
# pictures of the screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

simulator=false
if [ "${1:-}" = "--simulator" ]; then
    simulator=true
    shift
fi

dir=build/run
targets=(k2260-sfp kvx2260 k2260visa)
if $simulator; then
    targets+=(k2260-sim)
fi
scripts/install-deps.sh run
scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DK2260_BENCHMARKS=OFF -- "${targets[@]}"

program=$dir/bin/k2260-sfp
arguments=("$@")
if $simulator; then
    scratch=$(mktemp -d)
    mkfifo "$scratch/ready"
    # The front panel is its only client and polls nothing while idle: keep its link open.
    "$dir/bin/k2260-sim" --port 0 --idle-timeout 0 >"$scratch/ready" &
    sim_pid=$!
    trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
    # The simulator prints "listening on ADDR:PORT" once it accepts connections.
    exec 8<"$scratch/ready"
    if ! read -r -t 10 line <&8 || [[ ! $line =~ ^listening\ on\ .*:([0-9]+)$ ]]; then
        echo "The simulator did not start: ${line:-no readiness line}" >&2
        exit 1
    fi
    port=${BASH_REMATCH[1]}
    echo "Simulator on 127.0.0.1:$port."
    arguments=(/a "TCPIP0::127.0.0.1::$port::SOCKET" "${arguments[@]}")
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    status=0
    "$program" "${arguments[@]}" || status=$?
    exit $status
fi

echo "No display found: starting the front panel on a virtual display (Xvfb)."
pictures=$root/$dir
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" bash -c '
    "$1" "${@:4}" &
    program=$!
    sleep 4
    import -window root "$2/k2260-sfp-start.png"
    if [ "$3" = false ]; then
        # Emulated mode says in a message box why it could not connect: press its OK.
        xdotool key Return
        sleep 2
    fi
    import -window root "$2/k2260-sfp-window.png"
    echo "Pictures of the screen: $2/k2260-sfp-start.png and $2/k2260-sfp-window.png"
    kill $program 2>/dev/null || true
    wait $program 2>/dev/null || true
' run "$program" "$pictures" "$simulator" "${arguments[@]}"
