#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run. Safe to run again:
# it asks apt only for what is missing. Works as root and through sudo.
set -euo pipefail

# The simulator and the front panel scripts may start together: one installs at a time.
exec 9>"${TMPDIR:-/tmp}/k2260-install-deps.lock"
flock 9

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools libgl-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang clang-format libclang-rt-14-dev
    xvfb xauth xdotool x11-apps imagemagick
    fonts-liberation fonts-dejavu-core
    python3 python3-pyvisa python3-pyvisa-py lxi-tools liblxi-dev libtirpc-dev
)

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
