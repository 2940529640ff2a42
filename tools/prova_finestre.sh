#!/usr/bin/env bash
# The late messages of a print as the player meets them on a desktop: for each
# screen (800x600, 1024x768, 1600x1000) starts an X server of its own (Xvfb,
# on a display number it picks itself, no TCP) with a window manager
# (openbox, with a home folder of its own), and runs
# tests/test_avvisi_finestre against it: the real frame and table, keys and
# clicks through the X server (xdotool), minimised windows, another program
# typed in, windows and controls that must not move, the bar read from the
# screen's pixels. Both servers are stopped however it ends.
#
# Usage: tools/prova_finestre.sh   (as root or with sudo on Debian 12: installs
# xvfb, openbox, xdotool and x11-utils when missing; builds the suite in build/).
# Exit status 0 only when the suite passes on every screen.
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/pacchetti.sh
installa_mancanti xvfb openbox xdotool x11-utils

if [ ! -f build/CMakeCache.txt ]; then
  bash tools/setup.sh
else
  cmake --build build --target test_avvisi_finestre dq_altro_programma >/dev/null
fi

dir="$(mktemp -d /tmp/prova-finestre.XXXXXX)"
chmod 0700 "$dir"
xvfb=""
wm=""
ferma() {
  for p in $wm $xvfb; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  wm=""
  xvfb=""
}
finisci() {
  ferma
  rm -rf "$dir"
}
trap finisci EXIT
trap 'exit 130' INT TERM

# Nothing of the user's session is reached: no display, no sound server, no
# settings of his.
unset DISPLAY WAYLAND_DISPLAY PULSE_SERVER
export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"

# Waits for `condizione` (a command) for up to `secondi`, looking every tenth
# of a second.
attendi() {
  local secondi="$1"
  shift
  local fine=$((SECONDS + secondi))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$fine" ] || return 1
    sleep 0.1
  done
}

# A server that did not start: said with its log, the check failed.
non_parte() {  # non_parte <nome> <log>
  echo "prova_finestre: $1 did not start" >&2
  cat "$2" >&2
  status=1
  ferma
}

status=0
for schermo in 800x600 1024x768 1600x1000; do
  # The X server says its display number once it takes connections.
  rm -f "$dir/display"
  # The keys xdotool types are pressed and let go at once: a press whose
  # release comes late on a busy machine must not repeat (20 s before a held
  # key repeats).
  Xvfb -displayfd 3 -screen 0 "${schermo}x24" -nolisten tcp -noreset -ardelay 20000 3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb=$!
  if ! attendi 20 test -s "$dir/display"; then
    non_parte Xvfb "$dir/xvfb.log"
    continue
  fi
  export DISPLAY=":$(head -n1 "$dir/display")"
  openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  wm=$!
  # The window manager has taken the screen once it names itself on the root.
  if ! attendi 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
    non_parte openbox "$dir/openbox.log"
    continue
  fi
  esito=0
  DQ_PROVA_FINESTRE=1 QT_QPA_PLATFORM=xcb PULSE_SERVER="unix:$dir/nessun-server-suoni" \
    timeout 600 build/tests/test_avvisi_finestre >"$dir/esito.txt" 2>&1 || esito=$?
  echo "== schermo $schermo"
  cat "$dir/esito.txt"
  # A skipped check is a failed one here: the display was meant to be there.
  if [ "$esito" -ne 0 ] || ! grep -q "^Totals: .*, 0 failed, 0 skipped" "$dir/esito.txt"; then status=1; fi
  ferma
done
[ "$status" -eq 0 ] && echo "prova_finestre: the message in sight on every screen, nothing moved" ||
  echo "prova_finestre: FAILED" >&2
exit "$status"
