#!/usr/bin/env bash
# Printing on a real print service: a CUPS PDF queue (cups-pdf) of its own,
# made the default, with US Letter as its paper. The program's reports go
# through its real printing code (build/tools/dq_prova_stampa) and the script
# checks what CUPS spooled: every page Letter (612 x 792 pt), every word on the
# sheet, the page number at the foot of every page of the reports that have one
# and the last row of the others. Then the queue refuses jobs (cupsreject): the
# program must show its refusal and write nothing. When the script started
# cupsd itself it also stops it (SIGSTOP): the program must save the PDF in its
# folder and say that the printer did not answer.
#
# Run as root (Debian 12): bash tools/prova_stampa.sh
# It installs what it lacks (cups, cups-client, printer-driver-cups-pdf,
# poppler-utils), builds dq_prova_stampa when build/ lacks it, and however it
# ends removes its queue, gives the default printer back and stops the cupsd
# it started. Exit 0 when every check passes.
set -euo pipefail
cd "$(dirname "$0")/.."
radice="$PWD"

if [ "$(id -u)" != 0 ]; then
  echo "prova_stampa: va eseguito come root (installa pacchetti e gestisce CUPS)" >&2
  exit 2
fi

. tools/pacchetti.sh
installa_mancanti cups cups-client printer-driver-cups-pdf poppler-utils >/dev/null

programma="$radice/build/tools/dq_prova_stampa"
if ! command -v cmake >/dev/null; then
  bash tools/setup.sh
fi
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target dq_prova_stampa >/dev/null

coda="DurirevaProva$$"
lavoro="$(mktemp -d /tmp/prova-stampa.XXXXXX)"
cupsd_pid=""
fermato=""
predefinita_prima=""
inizio=$(date +%s)

pulisci() {
  set +e
  [ -n "$fermato" ] && kill -CONT "$cupsd_pid" 2>/dev/null
  if lpstat -p "$coda" >/dev/null 2>&1; then
    lpadmin -x "$coda"
  fi
  if [ -n "$predefinita_prima" ]; then
    lpadmin -d "$predefinita_prima" 2>/dev/null
  fi
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  rm -rf "$lavoro"
}
trap pulisci EXIT
trap 'exit 130' INT TERM

# The scheduler: the running one, or one of our own in the foreground of a
# background job (no systemd in a container), stopped at the end.
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  mkdir -p /run/cups
  cupsd -f >"$lavoro/cupsd.log" 2>&1 &
  cupsd_pid=$!
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
fi
lpstat -r | grep -q "is running" || { echo "prova_stampa: cupsd non parte" >&2; exit 1; }

predefinita_prima="$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p' || true)"
ppd="$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -1 || true)"
[ -n "$ppd" ] || { echo "prova_stampa: manca il PPD di cups-pdf" >&2; exit 1; }
lpadmin -p "$coda" -E -v cups-pdf:/ -P "$ppd" -o PageSize=Letter 2>/dev/null
lpadmin -d "$coda"

# Where cups-pdf writes the jobs of this user ("Out" of cups-pdf.conf).
casa="$(getent passwd "$(id -un)" | cut -d: -f6)"
uscita="$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1)"
uscita="${uscita:-\${HOME\}/PDF}"
uscita="${uscita//\$\{HOME\}/$casa}"
uscita="${uscita//\$\{USER\}/$(id -un)}"
mkdir -p "$uscita"

cartella="$lavoro/programma"
mkdir -p "$cartella"

# From here a failed check is counted, not fatal.
set +e
falliti=0
controllo() {  # controllo <esito, 0 riuscito> <descrizione>
  if [ "$1" = 0 ]; then echo "ok      $2"; else echo "FALLITO $2"; falliti=$((falliti + 1)); fi
}
vuota() { [ -z "$(ls -A "$1")" ]; }

# The program as a user runs it: offscreen, the server's default printer (no
# PRINTER or LPDEST, no lpoptions of the user's own).
esegui() {
  env -u PRINTER -u LPDEST HOME="$lavoro" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$lavoro" \
    "$programma" "$cartella" "$@"
}

# Waits until CUPS has no job of the queue left (at most 60 s).
attendi_coda() {
  for _ in $(seq 300); do
    [ -z "$(lpstat -o "$coda" 2>/dev/null)" ] && return 0
    sleep 0.2
  done
  return 1
}

# Geometry of a spooled PDF (cups-pdf re-encodes the text, so words are
# checked by place, not by letter): one line per page "P <n> <w> <h>" and one
# per word "W <page> <xMin> <yMin> <xMax> <yMax>".
geometria() {
  pdftotext -bbox "$1" - 2>/dev/null | awk '
    /<page / { n++; match($0, /width="[0-9.]+"/); w = substr($0, RSTART + 7, RLENGTH - 8);
               match($0, /height="[0-9.]+"/); h = substr($0, RSTART + 8, RLENGTH - 9); print "P", n, w, h }
    /<word / { split($0, a, "\""); print "W", n, a[2], a[4], a[6], a[8] }'
}

# Checks one spooled report: every page Letter, every word on the sheet; for a
# report with page numbers, the lowest line of every page is "Pagina n. N",
# centred, its top 2 cells (24 pt) above the foot of the sheet (cups-pdf has no
# margins); for the others the lowest line of the last page has as many words
# as the report's last row.
controlla_pdf() {  # controlla_pdf <file> <nome> <parole dell'ultima riga> <piede: si/no>
  local file="$1" nome="$2" parole="$3" piede="$4"
  geometria "$file" >"$lavoro/geo"
  local pagine
  pagine=$(awk '$1 == "P"' "$lavoro/geo" | wc -l)
  awk '$1 == "P" && ($3 < 611.5 || $3 > 612.5 || $4 < 791.5 || $4 > 792.5) { bad = 1 } END { exit bad }' "$lavoro/geo"
  controllo $? "$nome: $pagine pagine, tutte Letter 612 x 792"
  awk '$1 == "W" && ($3 < 0 || $4 < 0 || $5 > 612 || $6 > 792) { bad = 1 } END { exit bad }' "$lavoro/geo"
  controllo $? "$nome: ogni parola dentro il foglio"
  awk -v parole="$parole" -v piede="$piede" -v ultima="$pagine" '
    $1 == "W" { p = $2; if (!(p in fondo) || $6 > fondo[p]) fondo[p] = $6; riga[NR] = $0 }
    END {
      for (p = 1; p <= ultima; p++) {
        if (piede != "si" && p != ultima) continue
        n = 0; sx = 1e9; dx = -1; alto = 1e9
        for (i in riga) { split(riga[i], c, " ")
          if (c[2] == p && fondo[p] - c[6] < 2) { n++; if (c[3] < sx) sx = c[3]; if (c[5] > dx) dx = c[5]; if (c[4] < alto) alto = c[4] } }
        if (piede == "si") {
          if ((sx + dx) / 2 < 290 || (sx + dx) / 2 > 322 || alto < 766 || alto > 770) {
            print "  pagina " p ": riga in fondo da " sx "," alto " a " dx "," fondo[p]; bad = 1 }
        } else if (n != parole) { print "  pagina " p ": " n " parole in fondo invece di " parole; bad = 1 }
      }
      exit bad
    }' "$lavoro/geo"
  controllo $? "$nome: $( [ "$piede" = si ] && echo "\"Pagina n. N\" al suo posto in fondo a ogni pagina" || echo "ultima riga sul foglio")"
}

# 1. Every report on the Letter queue.
esegui >"$lavoro/stampa.txt" 2>/dev/null
! grep -q MESSAGGIO "$lavoro/stampa.txt"; esito=$?
controllo $esito "cinque stampe accettate senza messaggi"
[ "$esito" = 0 ] || sed 's/^/  /' "$lavoro/stampa.txt"
attendi_coda
controllo $? "CUPS ha finito i lavori"
vuota "$cartella"
controllo $? "nulla scritto nella cartella del programma"
# cups-pdf names a job's file after its title.
for voce in "Tabella_Boules:3:si" "Dettaglio_Zero:3:si" "Tabulato_Prova:3:si" \
            "Ricerche_Statistiche_-_Numeri_Pieni:4:no" "Ricerche_Statistiche__:5:no"; do
  IFS=: read -r titolo parole piede <<<"$voce"
  file="$(ls -t "$uscita"/"$titolo"*.pdf 2>/dev/null | head -1)"
  if [ -z "$file" ] || [ "$(stat -c %Y "$file")" -lt "$inizio" ]; then
    controllo 1 "$titolo: stampato da CUPS in $uscita"
    ls "$uscita" | sed 's/^/  /'
    continue
  fi
  controlla_pdf "$file" "$titolo" "$parole" "$piede"
  mv "$file" "$lavoro/"
done

# 2. The queue refuses jobs: the program's refusal, nothing written.
cupsreject "$coda"
esegui statistiche >"$lavoro/rifiuto.txt" 2>/dev/null || true
grep -q 'MESSAGGIO: Stampa non riuscita: non è stato stampato nulla. |  | La stampante "'"$coda"'" non ha accettato la stampa.' \
  "$lavoro/rifiuto.txt"
esito=$?
controllo $esito "coda che rifiuta: messaggio di rifiuto"
[ "$esito" = 0 ] || sed 's/^/  /' "$lavoro/rifiuto.txt"
vuota "$cartella"
controllo $? "coda che rifiuta: nulla scritto nella cartella del programma"
cupsaccept "$coda"

# 3. A print service that does not answer (only a cupsd of our own is stopped).
if [ -n "$cupsd_pid" ]; then
  kill -STOP "$cupsd_pid"
  fermato=1
  prima=$(date +%s)
  esegui statistiche >"$lavoro/muto.txt" 2>/dev/null || true
  dopo=$(date +%s)
  kill -CONT "$cupsd_pid"
  fermato=""
  grep -q "MESSAGGIO: La stampante predefinita non ha risposto in tempo: la stampa è stata salvata nel file" \
    "$lavoro/muto.txt"
  esito=$?
  controllo $esito "servizio fermo: messaggio che la stampante non ha risposto ($((dopo - prima)) s)"
  [ "$esito" = 0 ] || sed 's/^/  /' "$lavoro/muto.txt"
  [ "$(ls "$cartella" | wc -l)" = 1 ]
  controllo $? "servizio fermo: il PDF nella cartella del programma"
else
  echo "(cupsd non avviato da questa prova: il servizio fermo non si prova)"
fi

echo "prova_stampa: $falliti controlli falliti, $(($(date +%s) - inizio)) s"
[ "$falliti" = 0 ]
