#!/usr/bin/env bash
# Hears the program's sounds through a real sound server: runs two suites that
# each start a PulseAudio server of their own (a null sink as its only device,
# in a scratch folder, touching no other server, ended with the suite) and
# record the sink's monitor with parec: tests/platform/test_suoni_registrati,
# the real sound player with a spin's number and colour, background play's
# beeps, the ball's loop, damaged files, no server at all, a server that stops
# answering (SIGSTOP), dies and is started again, one reached through a proxy
# that makes it slow (150-300 ms each way) or stalls it, an output heard late
# (a pipe sink read at a device's pace, 186-743 ms), loops stopped while their
# streams are being made, and the player's own checks of test_piattaforma run
# 40 times against the server; tests/app/test_suoni_programma,
# the windows themselves: a spin on the table and a tick of background play's
# predictions. Each sound must be heard whole (within 15 ms of the file's own
# length), beeps queued together each apart from the next by the queue's pause
# (waited for however late a busy machine plays them), a damaged file as
# silence at once; every bound on how long the program takes allows for the
# time a busy machine took from the suite meanwhile.
# Prints the measured table; exit status 0 only when every check holds.
#
# Usage: tools/prova_suoni.sh   (as root or with sudo on Debian 12: installs
# pulseaudio and pulseaudio-utils when missing; builds the tests in build/).
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/pacchetti.sh
installa_mancanti pulseaudio pulseaudio-utils

if [ ! -f build/CMakeCache.txt ]; then
  bash tools/setup.sh
else
  cmake --build build --target test_suoni_registrati test_suoni_programma test_piattaforma >/dev/null
fi

dir="$(mktemp -d /tmp/prova-suoni.XXXXXX)"
chmod 0700 "$dir"
prova=""
finisci() {
  if [ -n "$prova" ]; then
    kill "$prova" 2>/dev/null || true
    wait "$prova" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap finisci EXIT
trap 'exit 130' INT TERM

# No server of the user's is reached: each suite points itself at its own.
unset PULSE_SERVER
export XDG_RUNTIME_DIR="$dir" HOME="$dir"

status=0
for prova_suono in tests/test_suoni_registrati tests/test_suoni_programma; do
  DQ_PROVA_SUONI=1 QT_QPA_PLATFORM=offscreen timeout 600 "build/$prova_suono" >"$dir/esito.txt" 2>&1 &
  prova=$!
  esito=0
  wait "$prova" || esito=$?
  prova=""
  cat "$dir/esito.txt"
  # A skipped check is a failed one here: the server was meant to be there.
  if [ "$esito" -ne 0 ] || ! grep -q "^Totals: .*, 0 failed, 0 skipped" "$dir/esito.txt"; then status=1; fi
done
[ "$status" -eq 0 ] && echo "prova_suoni: every sound heard whole" || echo "prova_suoni: FAILED" >&2
exit "$status"
