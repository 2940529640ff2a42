#!/usr/bin/env bash
# Printing on a real print service of its own: a cupsd started here with its
# configuration, socket, spool and logs in a scratch folder, the program
# pointed at it through CUPS_SERVER. The system's CUPS, its queues and its
# default printer are never touched.
#
# Queues (cups-pdf's PPD, device file:///dev/null; the jobs' documents are kept
# in the spool) with A4, A5, US Letter and US Legal paper, each in turn the
# server's default: the program's five reports go through its real printing
# code (build/tools/dq_prova_stampa) and the script checks the document the
# program handed to CUPS (the spooled d<job>-001): every page of the queue's
# paper, every word on the sheet, "Pagina n. N" centred at the foot of every
# page of the reports that number their pages, the last row of the others.
# Then: a queue that refuses jobs (cupsreject), a paused queue (cupsdisable), a
# queue that asks for a password, a service that takes the job but holds its
# document (a proxy of dq_prova_stampa in front of cupsd: the job must be
# cancelled and the PDF kept), a service stopped with SIGSTOP, and no service
# at all (cupsd ended): each with the program's message.
#
# Usage (Debian 12): bash tools/prova_stampa.sh
# It installs what it lacks (cups-daemon, cups-client, printer-driver-cups-pdf,
# poppler-utils) when run as root; without root and with a package missing it
# says so and ends with success, having checked nothing. cupsd itself needs no
# root here. It builds dq_prova_stampa when build/ lacks it and, however it
# ends, stops its servers and removes its scratch folder. Any locale: what is
# parsed is read under LC_ALL=C. Exit 0 when every check passes.
set -euo pipefail
cd "$(dirname "$0")/.."
radice="$PWD"

pacchetti="cups-daemon cups-client printer-driver-cups-pdf poppler-utils"
if [ "$(id -u)" = 0 ]; then
  . tools/pacchetti.sh
  installa_mancanti $pacchetti >/dev/null
else
  for p in $pacchetti; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "prova_stampa: saltata: manca $p e solo root può installarlo"
      exit 0
    fi
  done
fi
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || { echo "prova_stampa: manca $ppd" >&2; exit 1; }

programma="$radice/build/tools/dq_prova_stampa"
if ! command -v cmake >/dev/null; then
  bash tools/setup.sh
fi
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target dq_prova_stampa >/dev/null

inizio=$(date +%s)
lavoro="$(mktemp -d /tmp/prova-stampa.XXXXXX)"
chmod 755 "$lavoro"
cupsd_pid=""
proxy_pid=""
fermato=""
pulisci() {
  set +e
  [ -n "$fermato" ] && kill -CONT "$cupsd_pid" 2>/dev/null
  for pid in $proxy_pid $cupsd_pid; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$lavoro"
}
trap pulisci EXIT
trap 'exit 130' INT TERM

# The server: everything it reads or writes lies in the scratch folder.
conf="$lavoro/conf"
socket="$lavoro/cups.sock"
mkdir -p "$conf" "$lavoro/spool/tmp" "$lavoro/cache" "$lavoro/stato" "$lavoro/log"
cat >"$conf/cupsd.conf" <<EOF
Listen $socket
LogLevel info
Browsing No
WebInterface No
PreserveJobFiles Yes
PreserveJobHistory Yes
MaxJobs 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /printers/Password>
  AuthType Basic
  Require valid-user
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$conf/cups-files.conf" <<EOF
ServerRoot $conf
RequestRoot $lavoro/spool
TempDir $lavoro/spool/tmp
CacheDir $lavoro/cache
StateDir $lavoro/stato
AccessLog $lavoro/log/access_log
ErrorLog $lavoro/log/error_log
PageLog $lavoro/log/page_log
Printcap $lavoro/stato/printcap
FileDevice Yes
PeerCred Off
EOF

# Every CUPS client below, the program included, talks to this server only
# (and reads no client.conf or lpoptions of the system's or the user's).
export CUPS_SERVER="$socket" CUPS_SERVERROOT="$conf"
export LC_ALL=C
cupsd -f -c "$conf/cupsd.conf" -s "$conf/cups-files.conf" >"$lavoro/log/cupsd.txt" 2>&1 &
cupsd_pid=$!
for _ in $(seq 50); do
  lpstat -r 2>/dev/null | grep -q "is running" && break
  sleep 0.2
done
lpstat -r 2>/dev/null | grep -q "is running" || {
  echo "prova_stampa: cupsd non parte" >&2
  cat "$lavoro/log/cupsd.txt" "$lavoro/log/error_log" >&2 2>/dev/null
  exit 1
}
for voce in A4:A4 A5:A5 Letter:Letter Legal:Legal Password:A4; do
  IFS=: read -r coda carta <<<"$voce"
  lpadmin -p "$coda" -E -v file:///dev/null -P "$ppd" -o PageSize="$carta" 2>/dev/null
done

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
# PRINTER or LPDEST, no lpoptions of the user's own), in the user's language.
esegui() {
  env -u PRINTER -u LPDEST -u LC_ALL LANG="${LINGUA:-it_IT.UTF-8}" HOME="$lavoro" QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR="$lavoro" timeout 120 "$programma" "$cartella" "$@" </dev/null 2>/dev/null
}
# The number of the last job whose document CUPS received.
ultimo_lavoro() { ls "$lavoro/spool" | sed -n 's/^d0*\([0-9][0-9]*\)-001$/\1/p' | sort -n | tail -1; }
atteso() {  # atteso <uscita> <testo> <descrizione>: the program showed a message with that text
  grep '^MESSAGGIO: ' "$1" | grep -qF "$2"
  local esito=$?
  controllo $esito "$3"
  [ "$esito" = 0 ] || sed 's/^/  /' "$1"
}
un_pdf() {  # un_pdf <caso>: one PDF in the program folder, then none
  [ "$(ls "$cartella" | wc -l)" = 1 ]
  controllo $? "$1: il PDF nella cartella del programma"
  rm -f "$cartella"/*
}

# Words of a PDF: "P <n> <w> <h>" for each page, "W <page> <xMin> <yMin> <xMax>
# <yMax> <text>" for each word.
geometria() {
  pdftotext -bbox "$1" - 2>/dev/null | awk '
    /<page / { n++; match($0, /width="[0-9.]+"/); w = substr($0, RSTART + 7, RLENGTH - 8);
               match($0, /height="[0-9.]+"/); h = substr($0, RSTART + 8, RLENGTH - 9); print "P", n, w, h }
    /<word / { split($0, a, "\""); t = $0; sub(/^.*">/, "", t); sub(/<\/word>.*$/, "", t);
               print "W", n, a[2], a[4], a[6], a[8], t }'
}

# One document as CUPS received it: every page w x h points, every word on
# the sheet; with numbered pages the lowest line of page N is "Pagina n. N",
# centred, within 30 pt of the foot; else the lowest line of the last page
# has as many words as the report's last row.
controlla_pdf() {  # controlla_pdf <file> <nome> <w> <h> <parole dell'ultima riga> <piede: si/no>
  local file="$1" nome="$2" w="$3" h="$4" parole="$5" piede="$6"
  geometria "$file" >"$lavoro/geo"
  local pagine
  pagine=$(awk '$1 == "P"' "$lavoro/geo" | wc -l)
  [ "$pagine" -gt 0 ] && awk -v w="$w" -v h="$h" '$1 == "P" && ($3 < w - 1 || $3 > w + 1 || $4 < h - 1 || $4 > h + 1) { bad = 1 } END { exit bad }' "$lavoro/geo"
  controllo $? "$nome: $pagine pagine, tutte $w x $h"
  awk -v w="$w" -v h="$h" '$1 == "W" && ($3 < 0 || $4 < 0 || $5 > w || $6 > h) { print "  fuori:", $0; bad = 1 } END { exit bad }' "$lavoro/geo"
  controllo $? "$nome: ogni parola dentro il foglio"
  awk -v parole="$parole" -v piede="$piede" -v ultima="$pagine" -v w="$w" -v h="$h" '
    $1 == "W" { p = $2; if (!(p in fondo) || $6 > fondo[p]) fondo[p] = $6; riga[NR] = $0 }
    END {
      for (p = 1; p <= ultima; p++) {
        if (piede != "si" && p != ultima) continue
        n = 0; sx = 1e9; dx = -1; testo = ""
        for (i = 1; i <= NR; i++) { if (!(i in riga)) continue; split(riga[i], c, " ")
          if (c[2] == p && fondo[p] - c[6] < 2) { n++; testo = testo " " c[7]; if (c[3] < sx) sx = c[3]; if (c[5] > dx) dx = c[5] } }
        if (piede == "si") {
          if (testo != " Pagina n. " p || (sx + dx) / 2 < w / 2 - 15 || (sx + dx) / 2 > w / 2 + 15 || h - fondo[p] > 30) {
            print "  pagina " p ": in fondo \"" testo "\" da " sx " a " dx ", " h - fondo[p] " pt sopra il piede"; bad = 1 }
        } else if (n != parole) { print "  pagina " p ": " n " parole in fondo invece di " parole; bad = 1 }
      }
      exit bad
    }' "$lavoro/geo"
  controllo $? "$nome: $( [ "$piede" = si ] && echo "\"Pagina n. N\" in fondo a ogni pagina" || echo "ultima riga sul foglio")"
}

# 1. The five reports on each paper, checked in the documents CUPS spooled.
for voce in A4:595.276:841.89 A5:421:595 Letter:612:792 Legal:612:1008; do
  IFS=: read -r coda w h <<<"$voce"
  lpadmin -d "$coda"
  prima=$(ultimo_lavoro)
  esegui >"$lavoro/stampa.txt"
  ! grep -q MESSAGGIO "$lavoro/stampa.txt"; esito=$?
  controllo $esito "$coda: cinque stampe accettate senza messaggi"
  [ "$esito" = 0 ] || sed 's/^/  /' "$lavoro/stampa.txt"
  n=${prima:-0}
  for report in "Tabella Boules:3:si" "Dettaglio Zero:3:si" "Tabulato Prova:3:si" \
                "Ricerche Statistiche:5:no" "Numeri Pieni:4:no"; do
    IFS=: read -r titolo parole piede <<<"$report"
    n=$((n + 1))
    documento="$lavoro/spool/$(printf 'd%05d-001' "$n")"
    if [ ! -f "$documento" ]; then
      controllo 1 "$coda, $titolo: documento consegnato a CUPS"
      continue
    fi
    controlla_pdf "$documento" "$coda, $titolo" "$w" "$h" "$parole" "$piede"
  done
done
vuota "$cartella"
controllo $? "nulla scritto nella cartella del programma"

# 2. The default queue (A4) refuses jobs, then is paused; the password queue.
lpadmin -d A4
cupsreject A4
esegui statistiche >"$lavoro/rifiuto.txt"
atteso "$lavoro/rifiuto.txt" 'Stampa non riuscita: non è stato stampato nulla. |  | La stampante "A4" non ha accettato la stampa.' \
  "coda che rifiuta: messaggio di rifiuto"
cupsaccept A4
cupsdisable A4
esegui statistiche >"$lavoro/pausa.txt"
atteso "$lavoro/pausa.txt" 'La stampante "A4" è in pausa: la stampa resta nella sua coda' \
  "coda in pausa: messaggio che la stampa aspetta"
cancel -a A4 2>/dev/null
cupsenable A4
lpadmin -d Password
esegui statistiche >"$lavoro/password.txt"
atteso "$lavoro/password.txt" 'La stampante "Password" chiede una password' "coda con password: messaggio, nessuna attesa"
vuota "$cartella"
controllo $? "rifiuto, pausa e password: nulla scritto nella cartella del programma"
lpadmin -d A4

# 3. A service that creates the job but holds its document: the program says
# the printer did not answer, keeps the PDF and cancels the job.
proxy="$lavoro/trattiene.sock"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$lavoro" "$programma" --trattieni "$proxy" "$socket" \
  >"$lavoro/log/proxy.txt" 2>&1 &
proxy_pid=$!
for _ in $(seq 50); do [ -S "$proxy" ] && break; sleep 0.1; done
prima=$(lpstat -W all -o A4 2>/dev/null | wc -l)
CUPS_SERVER="$proxy" esegui statistiche >"$lavoro/trattenuto.txt"
atteso "$lavoro/trattenuto.txt" 'La stampante "A4" non ha risposto in tempo: la stampa è stata salvata nel file' \
  "invio trattenuto: messaggio che la stampante non ha risposto"
un_pdf "invio trattenuto"
dopo=$(lpstat -W all -o A4 2>/dev/null | wc -l)
[ "$dopo" = $((prima + 1)) ] && [ -z "$(lpstat -W not-completed -o A4 2>/dev/null)" ]
esito=$?
controllo $esito "invio trattenuto: il lavoro creato e poi annullato"
[ "$esito" = 0 ] || lpstat -W all -o A4 | sed 's/^/  /'
kill "$proxy_pid" 2>/dev/null
wait "$proxy_pid" 2>/dev/null
proxy_pid=""

# 4. A service that does not answer (cupsd stopped with SIGSTOP), then none at
# all (cupsd ended): the PDF and the message of each.
kill -STOP "$cupsd_pid"
fermato=1
esegui statistiche >"$lavoro/muto.txt"
kill -CONT "$cupsd_pid"
fermato=""
atteso "$lavoro/muto.txt" "La stampante predefinita non ha risposto in tempo: la stampa è stata salvata nel file" \
  "servizio fermo: messaggio che la stampante non ha risposto"
un_pdf "servizio fermo"
kill "$cupsd_pid"
wait "$cupsd_pid" 2>/dev/null
cupsd_pid=""
LINGUA=C esegui statistiche >"$lavoro/spento.txt"
atteso "$lavoro/spento.txt" "Il servizio di stampa non risponde: la stampa è stata salvata nel file" \
  "servizio spento: messaggio che il servizio non risponde"
un_pdf "servizio spento"

echo "prova_stampa: $falliti controlli falliti, $(($(date +%s) - inizio)) s"
[ "$falliti" = 0 ]
