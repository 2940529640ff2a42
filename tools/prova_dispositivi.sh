#!/usr/bin/env bash
# The program's sounds and printing on real services, as a player's machine has
# them: a PulseAudio server with a null sink, recorded (tools/prova_suoni.sh),
# and a cupsd of its own with A4, A5, Letter and Legal queues, one with a
# vendor's margins and the paper named every way, refusing, paused, asking for
# a password, holding the job for one, jammed, stalled, slow, dropping the
# connection and stopped (tools/prova_stampa.sh); and a print's late message
# under an X server and a window manager, on screens from 800x600 up
# (tools/prova_finestre.sh). Each starts its own servers from Debian packages
# (installed when missing) and stops them however it ends.
#
# Usage, as root on Debian 12, after tools/setup.sh or tools/test.sh:
#     bash tools/prova_dispositivi.sh
# Exit status 0 only when all three pass.
set -uo pipefail
cd "$(dirname "$0")/.."
esito=0
bash tools/prova_suoni.sh || esito=1
bash tools/prova_stampa.sh || esito=1
bash tools/prova_finestre.sh || esito=1
if [ "$esito" -eq 0 ]; then echo "prova_dispositivi: suoni, stampa e finestre in ordine"; else echo "prova_dispositivi: FALLITA" >&2; fi
exit "$esito"
