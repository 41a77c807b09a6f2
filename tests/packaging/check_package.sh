#!/usr/bin/env bash
# check_package.sh BUILD_DIR SCRATCH_DIR: builds the Debian package of the build tree with
# cpack, unpacks its files into a scratch root and checks them as installed: dependencies
# computed from the binaries, the layout, the desktop files, the driver's header and
# pkg-config file, and the installed program starting on its own libraries in Emulated mode
# and against the package's simulator in Live mode.
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB"; exit 1; }
deb=$(find "$scratch/package" -maxdepth 1 -name '*.deb' -print -quit)
[ -n "$deb" ] || { fail "no .deb written"; exit 1; }
echo "package: $deb"

# Dependencies come from the binaries: the Qt widgets library at least, with its version.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ $depends =~ libqt6widgets6(\ \(|,|$) ]] || fail "Depends lacks libqt6widgets6"
[[ $depends =~ libc6\ \(\>=\  ]] || fail "Depends lacks a versioned libc6"
# The waveform builder loads these at run time: no binary names them.
[[ $depends =~ libsndfile1(\ \(|,|$) ]] || fail "Depends lacks libsndfile1"
[[ $depends =~ libmuparser2v5(\ \(|,|$) ]] || fail "Depends lacks libmuparser2v5"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
libs=$(find "$root/usr/lib" -type d -name k2260 -print -quit)
[ -n "$libs" ] || { fail "no lib/<multiarch>/k2260 folder"; exit 1; }
for file in usr/bin/k2260-sfp usr/bin/k2260-sim usr/include/k2260/kvx2260.h \
    usr/include/k2260/visatype.h usr/include/k2260/visa.h \
    usr/share/man/man1/k2260-sfp.1 usr/share/man/man1/k2260-sim.1 \
    usr/share/applications/com.corvena.k2260sfp.desktop \
    usr/share/metainfo/com.corvena.k2260sfp.metainfo.xml \
    usr/share/icons/hicolor/32x32/apps/k2260-sfp.png \
    usr/share/icons/hicolor/256x256/apps/k2260-sfp.png; do
    [ -e "$root/$file" ] || fail "$file missing"
done
for library in libkvx2260 libk2260visa; do
    soname=$(objdump -p "$libs/$library.so" | awk '$1 == "SONAME" {print $2}')
    [[ $soname =~ ^$library\.so\.[0-9]+$ ]] || fail "$library has soname '$soname'"
    [ -e "$libs/$soname" ] || fail "$libs/$soname missing"
done
if find "$root" -name 'libvisa.so*' | grep -q .; then
    fail "our VISA is installed as libvisa.so"
fi
runpath=$(objdump -p "$root/usr/bin/k2260-sfp" | awk '$1 == "RUNPATH" || $1 == "RPATH" {print $2}')
[[ $runpath == '$ORIGIN/../lib/'*'/k2260' ]] || fail "k2260-sfp has RUNPATH '$runpath'"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/com.corvena.k2260sfp.desktop" ||
        fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/usr/share/metainfo/com.corvena.k2260sfp.metainfo.xml" ||
        fail "appstreamcli validate"
fi

# A program of one's own finds the driver's header through the installed pkg-config file.
pc=$(find "$root/usr/lib" -name kvx2260.pc -print -quit)
if [ -z "$pc" ]; then
    fail "kvx2260.pc missing"
else
    cflags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags kvx2260)
    printf '#include <kvx2260.h>\nint main(void) { ViSession vi; return kvx2260_init("x", 0, 0, &vi) != 0; }\n' \
        >"$scratch/uses_driver.c"
    # shellcheck disable=SC2086 # the flags are words
    cc -std=c11 -Wall -Werror $cflags -c "$scratch/uses_driver.c" -o "$scratch/uses_driver.o" ||
        fail "the installed kvx2260.h does not compile with pkg-config's flags"
    libdir=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --variable=libdir kvx2260)
    [ -e "$libdir/libkvx2260.so" ] || fail "pkg-config's libdir $libdir lacks libkvx2260.so"
fi

# A VISA program of one's own compiles against the installed visa.h and links against our VISA
# through its pkg-config file (formatted I/O included).
pc=$(find "$root/usr/lib" -name k2260visa.pc -print -quit)
if [ -z "$pc" ]; then
    fail "k2260visa.pc missing"
else
    flags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs k2260visa)
    printf '%s\n' '#include <visa.h>' \
        'int main(void) { ViSession rm, vi; ViReal64 f; viOpenDefaultRM(&rm);' \
        '  viOpen(rm, "TCPIP0::127.0.0.1::5025::SOCKET", VI_NULL, VI_NULL, &vi);' \
        '  viPrintf(vi, "SOUR:FREQ %f\n", 1.0);' \
        '  return viQueryf(vi, "SOUR:FREQ?\n", "%lf", &f) != VI_SUCCESS; }' >"$scratch/uses_visa.c"
    # shellcheck disable=SC2086 # the flags are words
    cc -std=c11 -Wall -Werror "$scratch/uses_visa.c" $flags -o "$scratch/uses_visa" ||
        fail "a VISA program does not build with k2260visa's pkg-config flags"
fi

for program in k2260-sfp k2260-sim; do
    "$root/usr/bin/$program" --version | grep -q "^$program [0-9]" || fail "$program --version"
done

# Waits up to ten seconds for the process to map the file; answers whether it did.
maps_file() {
    for _ in $(seq 100); do
        grep -q "$2" "/proc/$1/maps" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# The installed programs on the offscreen platform, with an empty resource map and no vendor
# VISA or library settings in their way.
home=$scratch/home
mkdir -p "$home"
: >"$home/visa-resources"
installed() {
    exec env -u K2260_VISA_LIBRARY -u K2260_DRIVER_LIBRARY -u LD_LIBRARY_PATH HOME="$home" \
        XDG_CONFIG_HOME="$home" K2260_VISA_RESOURCES="$home/visa-resources" \
        QT_QPA_PLATFORM=offscreen "$@"
}

# Without an instrument: Emulated mode, which waits at its start-up message box for OK (the
# program is killed there). Our VISA comes from the package's library folder.
installed "$root/usr/bin/k2260-sfp" >"$scratch/emulated.log" 2>&1 &
program=$!
maps_file "$program" "$libs/libk2260visa.so" ||
    fail "in Emulated mode the program did not load $libs/libk2260visa.so"
sleep 1
kill -0 "$program" 2>/dev/null || fail "in Emulated mode the program ended by itself"
kill -KILL "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true

# On the package's simulator: Live mode through the package's driver and VISA, and a clean
# exit on SIGTERM.
installed "$root/usr/bin/k2260-sim" --port 0 --log "$scratch/sim.log" >"$scratch/sim.out" &
simulator=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$scratch/sim.out")
    [ -n "$port" ] && break
    sleep 0.1
done
if [ -z "$port" ]; then
    fail "the package's simulator did not start"
else
    installed "$root/usr/bin/k2260-sfp" /a "TCPIP0::127.0.0.1::$port::SOCKET" \
        >"$scratch/live.log" 2>&1 &
    program=$!
    maps_file "$program" "$libs/libkvx2260.so" ||
        fail "in Live mode the program did not load $libs/libkvx2260.so"
    for _ in $(seq 100); do
        grep -q 'ESR?' "$scratch/sim.log" 2>/dev/null && break
        sleep 0.1
    done
    grep -q 'ESR?' "$scratch/sim.log" 2>/dev/null || fail "the program sent nothing to the simulator"
    kill -TERM "$program"
    status=0
    timeout 10 tail --pid="$program" -f /dev/null || fail "the program did not leave on SIGTERM"
    kill -KILL "$program" 2>/dev/null || true
    wait "$program" || status=$?
    [ "$status" -eq 0 ] || fail "the program left with status $status on SIGTERM"
fi
kill -TERM "$simulator" 2>/dev/null || true
wait "$simulator" 2>/dev/null || true

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package checked"
