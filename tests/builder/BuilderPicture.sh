#!/usr/bin/env bash
# BuilderPicture.sh PROGRAM PICTURES: the front panel on a virtual X display (Xvfb), its
# waveform builder opened from the Systems menu with the keyboard (xdotool), a stereo WAV
# loaded, and the builder's window grabbed from the X server into
# PICTURES/waveform-builder.png. The picture must show the yellow trace of the preview plot.
# Exits 77 (skipped) when a tool is missing.
set -euo pipefail
program=$1
pictures=$2

for tool in Xvfb xdotool import convert python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb=
sfp=
cleanup() {
    [ -n "$sfp" ] && kill "$sfp" 2>/dev/null && wait "$sfp" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A tenth of a second of 48 kHz stereo: a sine with its third harmonic left, a ramp right.
python3 - "$work/clip.wav" <<'PYTHON'
import math, struct, sys, wave
rate = 48000
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(2)
    out.setsampwidth(2)
    out.setframerate(rate)
    frames = bytearray()
    for i in range(rate // 10):
        t = i / rate
        left = 0.7 * math.sin(2 * math.pi * 50 * t) + 0.2 * math.sin(2 * math.pi * 150 * t)
        right = 2 * (i % 800) / 800 - 1
        frames += struct.pack("<hh", int(left * 32000), int(right * 32000))
    out.writeframes(bytes(frames))
PYTHON

# The server picks a free display and writes its number on descriptor 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:"
    cat "$work/xvfb.log"
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
# The tests' offscreen platform would draw nowhere the X server sees.
export QT_QPA_PLATFORM=xcb

# Waits for a visible window whose name matches and prints its id.
window() {
    for _ in $(seq 300); do
        if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1) && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no window named $1" >&2
    return 1
}

# No VISA library: Emulated mode, which says why in a message box first.
# The X keyboard library copies reply names with strndup from buffers without a final zero,
# which AddressSanitizer's strict string checks take for an overrun.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
K2260_VISA_LIBRARY="$work/no-visa.so" "$program" >"$work/sfp.log" 2>&1 &
sfp=$!
box=$(window "Corvena K2260")
sleep 1
xdotool windowfocus --sync "$(window "Corvena K2260")" key Return
sleep 1
frame=$(window "Corvena K2260")
xdotool windowfocus --sync "$frame" key alt+s
sleep 0.5
xdotool key w
builder=$(window "Waveform Builder")
xdotool windowfocus --sync "$builder"
sleep 0.5
# The Source list has the focus; the file box is next. Enter loads the file.
xdotool key Tab
xdotool type --delay 5 "$work/clip.wav"
xdotool key Return
sleep 2

mkdir -p "$pictures"
picture=$pictures/waveform-builder.png
import -window "$builder" "$picture"
echo "Picture of the waveform builder: $picture"

yellow=$(convert "$picture" -fill black +opaque "rgb(255,255,0)" -fill white -opaque "rgb(255,255,0)" \
    -colorspace Gray -format "%[fx:round(mean*w*h)]" info:)
echo "yellow pixels of the trace: $yellow"
if [ "$yellow" -lt 300 ]; then
    echo "FAILED: the preview plot shows no trace"
    cat "$work/sfp.log"
    exit 1
fi
: "$box"
