#!/usr/bin/env bash
# Installs what is missing, builds, and runs the K2260/K2261 simulator in the foreground
# (127.0.0.1:5025 unless told otherwise; --help lists the options). It builds in a folder of
# its own, so it may run while scripts/run.sh builds the front panel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh run
dir=build/simulator
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DK2260_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}" --target k2260-sim >/dev/null
exec "$dir/bin/k2260-sim" "$@"
