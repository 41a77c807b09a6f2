#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in an optimised build with
# warnings as errors (build/release, with the benchmarks), and under AddressSanitizer and
# UndefinedBehaviorSanitizer (build/sanitize). Neither is the folder scripts/run.sh builds in.
# JOBS=N limits the parallel build jobs and tests (default: one a core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh test

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
    local dir=$1
    shift
    echo "== build $dir"
    scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DK2260_WERROR=ON "$@"
    echo "== test $dir"
    ctest --test-dir "$dir" --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 600
}

run build/release -DK2260_SANITIZE=OFF -DK2260_BENCHMARKS=ON
run build/sanitize -DK2260_SANITIZE=ON -DK2260_BENCHMARKS=OFF
