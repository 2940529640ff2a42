#!/usr/bin/env bash
# Hears the program's sounds through a real sound server: starts a PulseAudio
# server of its own (a null sink as the default device, in a scratch folder,
# touching no other server), and runs two suites that record the sink's monitor
# with parec: tests/platform/test_suoni_registrati, the real sound player with
# a spin's number and colour, background play's beeps, the ball's loop and
# damaged files; tests/app/test_suoni_programma, the windows themselves: a spin
# on the table and a tick of background play's predictions. Each sound must be
# heard whole (within 15 ms of the file's own length), a damaged file as
# silence at once.
# Prints the measured table; exit status 0 only when every check holds.
#
# Usage: tools/prova_suoni.sh   (as root or with sudo on Debian 12: installs
# pulseaudio and pulseaudio-utils when missing; builds the test in build/).
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/pacchetti.sh
installa_mancanti pulseaudio pulseaudio-utils

if [ ! -f build/CMakeCache.txt ]; then
  bash tools/setup.sh
else
  cmake --build build --target test_suoni_registrati test_suoni_programma >/dev/null
fi

dir="$(mktemp -d /tmp/prova-suoni.XXXXXX)"
chmod 0700 "$dir"
server=""
prova=""
finisci() {
  for pid in $prova $server; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$dir"
}
trap finisci EXIT
trap 'exit 130' INT TERM

# The server keeps its cookie and state in the scratch folder (HOME), listens
# only on its own socket and plays into a null sink.
HOME="$dir" XDG_RUNTIME_DIR="$dir" pulseaudio -n --daemonize=no --system=no --use-pid-file=no \
  --exit-idle-time=-1 --disallow-exit --disable-shm=yes --log-target=stderr \
  -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
  -L "module-null-sink sink_name=prova_suoni rate=44100" \
  2>"$dir/pulseaudio.log" &
server=$!

export PULSE_SERVER="unix:$dir/native" XDG_RUNTIME_DIR="$dir" HOME="$dir"
for _ in $(seq 50); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if ! pactl set-default-sink prova_suoni 2>/dev/null; then
  echo "The PulseAudio server did not start:" >&2
  cat "$dir/pulseaudio.log" >&2
  exit 1
fi

status=0
for prova_suono in tests/test_suoni_registrati tests/test_suoni_programma; do
  DQ_PROVA_SUONI=1 QT_QPA_PLATFORM=offscreen timeout 120 "build/$prova_suono" >"$dir/esito.txt" 2>&1 &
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
