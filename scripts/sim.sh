#!/usr/bin/env bash
# Installs what is missing, builds, and runs the K2260/K2261 simulator in the foreground
# (127.0.0.1:5025 unless told otherwise; --help lists the options).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
exec build/release/bin/k2260-sim "$@"
