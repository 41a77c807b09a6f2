#!/usr/bin/env bash
# install-deps.sh [run|test]: installs the Debian packages the project needs. "run" (the
# default) is what building and running the programs takes; "test" adds what building and
# running the tests, fuzz targets, benchmarks and the package check takes. Safe to run again:
# it asks apt only for what is missing. Works as root and through sudo.
set -euo pipefail

set_name=${1:-run}
run_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # The waveform builder reads sound files and evaluates formulas with these.
    libsndfile1-dev libmuparser-dev
    fonts-liberation fonts-dejavu-core
    # Without a display, run.sh shows the window on a virtual one and takes its picture.
    xvfb xauth xdotool x11-apps imagemagick
)
test_packages=(
    "${run_packages[@]}"
    git
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang clang-format libclang-rt-14-dev
    python3 python3-pyvisa python3-pyvisa-py lxi-tools
    # The VXI-11 benchmark times liblxi's query beside ours.
    liblxi-dev
    # The pictures from the screen: window lookup and a window manager to run under.
    x11-utils openbox
    # The first-frame benchmark on X watches the damage of the program's first window.
    libxcb-damage0-dev
    # The Debian package and the files it installs are checked.
    dpkg-dev file desktop-file-utils appstream
)
case $set_name in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${test_packages[@]}") ;;
    *)
        echo "usage: $0 [run|test]" >&2
        exit 2
        ;;
esac

# The simulator and the front panel scripts may start together: one installs at a time.
exec 9>"${TMPDIR:-/tmp}/k2260-install-deps.lock"
flock 9

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
