#!/usr/bin/env bash
# Makes the table's sounds in assets/sfx once, so that the build needs neither
# tool: "0.wav" ... "36.wav" (the number spoken in Italian), "red.wav" ("rosso"),
# "black.wav" ("nero") and "ball.wav" (the rolling ball, made to loop).
# Mono, 16-bit, 11025 Hz, silence trimmed: a few kilobytes each.
# Needs espeak-ng and sox (Debian packages of the same names).
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/sfx
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
formato=(-r 11025 -c 1 -b 16)

parla() {  # text, file
  espeak-ng -v it -s 150 -w "$tmp/voce.wav" "$1"
  sox "$tmp/voce.wav" "${formato[@]}" "$out/$2" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
}

for n in $(seq 0 36); do parla "$n" "$n.wav"; done
parla rosso red.wav
parla nero black.wav

# The ball: brown noise under a fast tremolo, band-passed, one second that
# joins itself without a click (faded at both ends of one period).
sox -n "${formato[@]}" "$tmp/pallina.wav" synth 1.0 brownnoise synth 1.0 sine amod 14 70 \
  bandpass 900 600 gain -n -12 fade t 0.01 1.0 0.01
cp "$tmp/pallina.wav" "$out/ball.wav"
ls -l "$out"
