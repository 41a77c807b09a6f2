#!/usr/bin/env bash
# build.sh DIR [cmake options...] [-- targets...]: configures DIR (once; later calls apply the
# options given again) and builds the targets named, or everything. JOBS=N limits the parallel
# jobs (default: one a core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    options+=("$1")
    shift
done
[ $# -gt 0 ] && shift
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done

generator=()
if command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$dir" "${generator[@]}" "${options[@]}"
elif [ ${#options[@]} -gt 0 ]; then
    cmake "$dir" "${options[@]}" >/dev/null
fi
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}" "${targets[@]}"
