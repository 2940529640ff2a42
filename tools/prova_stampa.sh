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
# Then a queue with a vendor's margins (a PPD of its own, 18 pt at the sides,
# 36 pt at top and bottom) with its paper named every way a user or an
# administrator names it: the queue's PageSize, its media-default short and
# custom, the user's lpoptions "media" and "PageSize" (in a HOME of its own):
# every page of that paper and every word inside its printable area.
# Then: a queue that refuses jobs (cupsreject), a paused queue (cupsdisable), a
# queue that asks for a password, one that holds the job for a password (its
# backend wants one, as an SMB printer's does), a printer that stops on the job
# just sent with a paper jam (its backend says so and exits 4) and then is
# found stopped; printers that keep the job in hand (a backend that holds it
# until the check lets it go, one that says the printer is offline): two
# prints in a row, each giving the player his input back at once, and the
# program ending cleanly with their watches still on; a printer that cancels
# the job it has just taken (its backend exits with the cancel status) and
# one that aborts it (its backend fails under an abort-job error policy): two
# prints in a row, each told with its job's number and its PDF kept; two jobs
# cancelled by a person from the print queue (one printing, one waiting), each
# told as such, the printer not blamed, its PDF kept; the same for a job
# cancelled while a printer slow to stop (its backend takes a second and a
# half) prints it, and on a class whose member is that slow (the class, idle
# all along, never named as the one that cancelled it); a job the printer put back in its queue (a retry-job error
# policy) cancelled while it waits, told naming nobody; jobs with another
# waiting behind them, which the printer goes on to at once: one the printer
# cancels, told naming it within 3 s, one a person cancels (on the printer
# that keeps the job, on the one slow to stop), told as the queue's; a printer removed from
# the service while it prints one job and holds another: the first told as of
# unknown fate, the other, never started, as not printed, each its PDF kept;
# services
# that misbehave in front of cupsd (dq_proxy_stampa,
# each mode one path): one that drops the connection in the middle of the
# document, as the job is created or as its document starts, one that takes
# the job but holds its document, one whose answer to the document never comes
# in time (the job taken back; the job that cannot be taken back, named), one
# that answers the document and then slowly (the job sent), one that answers
# the job's creation without its number, one that drops every connection; a
# service stopped with SIGSTOP, and no service at all
# (cupsd ended): each with the program's message, the PDF kept where the
# message says, and no job created that prints or waits empty unless the
# program says so. Every state a check counts is waited for, with a deadline.
# Every print to a printer that takes the job gives the input back within
# DQ_LIMITE_STAMPA_MS milliseconds (the program's own count, from the click to
# the pointer given back; 2500 unless set: a print that waits on the job held
# the player 3.4 s on a printer still working or offline, a print that does not
# takes up to 2 s on a machine with every core busy, 0.2-0.5 s on one at
# rest); the times are summed up at the end.
#
# Usage (Debian 12): bash tools/prova_stampa.sh
# It installs what it lacks (cups-daemon, cups-client, printer-driver-cups-pdf,
# poppler-utils) when run as root; without root and with a package missing it
# says so and ends with success, having checked nothing. cupsd itself needs no
# root here. It builds dq_prova_stampa and dq_proxy_stampa and, however it
# ends, stops its servers and removes its scratch folder (the program's runtime
# and temporary folders with it). Any locale: what is parsed is read under
# LC_ALL=C. Exit 0 when every check passes.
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

# DQ_BUILD: another build folder of the worktree (a sanitizer build), "build"
# unless set.
cartella_build="${DQ_BUILD:-build}"
programma="$radice/$cartella_build/tools/dq_prova_stampa"
proxy_programma="$radice/$cartella_build/tools/dq_proxy_stampa"
if ! command -v cmake >/dev/null; then
  bash tools/setup.sh
fi
if [ ! -f "$cartella_build/build.ninja" ]; then
  cmake -S . -B "$cartella_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$cartella_build" --target dq_prova_stampa dq_proxy_stampa >/dev/null

inizio=$(date +%s)
lavoro="$(mktemp -d /tmp/prova-stampa.XXXXXX)"
chmod 755 "$lavoro"
# The program's runtime folder, private as Qt wants it (given one others can
# read, Qt makes runtime-<user> in its temporary folder instead and leaves it
# behind); that temporary folder (TMPDIR), the check's own, so that whatever
# the program leaves there is seen, and nothing another program leaves in
# /tmp is; and the user's home, whose lpoptions are the check's own, never the
# real user's.
mkdir -m 700 "$lavoro/runtime"
mkdir "$lavoro/tmp"
mkdir -p "$lavoro/casa/.cups"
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
mkdir -p "$conf" "$lavoro/spool/tmp" "$lavoro/cache" "$lavoro/stato" "$lavoro/log" "$lavoro/bin/backend"
# The system's filters, and two backends of printers of its own: one that
# wants a password (it holds every job, as an SMB printer does without one),
# one whose paper is found jammed as each job starts, before its pages are
# read (it exits 4, which stops the printer, with the printer's own words).
for cartella in /usr/lib/cups/*; do
  [ "$(basename "$cartella")" = backend ] || ln -s "$cartella" "$lavoro/bin/"
done
backend() {  # backend <nome> <comandi>
  printf '#!/bin/sh\n[ $# = 0 ] && { echo "direct %s \\"Prova\\" \\"Prova %s\\""; exit 0; }\n%s\n' \
    "$1" "$1" "$2" >"$lavoro/bin/backend/$1"
  chmod 755 "$lavoro/bin/backend/$1"
}
backend password 'cat >/dev/null; echo "ATTR: auth-info-required=username,password" >&2; exit 2'
backend inceppata 'echo "STATE: +media-jam-error" >&2; echo "ERROR: Paper jam in tray 2" >&2; exit 4'
# Two that keep the job in hand until the check creates "$lavoro/via" (for two
# minutes at most): one still printing it, one whose printer is offline.
backend lenta "cat >/dev/null; n=0; while [ ! -e '$lavoro/via' ] && [ \$n -lt 1200 ]; do sleep 0.1; n=\$((n + 1)); done"
backend spenta "echo 'STATE: +offline-report' >&2; echo 'INFO: The printer is not responding' >&2
n=0; while [ ! -e '$lavoro/via' ] && [ \$n -lt 1200 ]; do sleep 0.1; n=\$((n + 1)); done; cat >/dev/null"
# One that keeps the job in hand as well, and takes a second and a half to
# stop when CUPS tells it to (as a network printer's does).
backend tarda "trap 'sleep 1.5; exit 0' TERM; cat >/dev/null; n=0
while [ ! -e '$lavoro/via' ] && [ \$n -lt 1200 ]; do sleep 0.1; n=\$((n + 1)); done"
# One that gives up the job it has just taken (CUPS_BACKEND_CANCEL), one that
# fails on it (its queue aborts the job, by its error policy).
backend annulla 'cat >/dev/null; echo "ERROR: The printer canceled the job" >&2; exit 5'
# One that keeps every job in hand as "lenta" does, and gives up (as
# "annulla" does) the job whose number the check names in "$lavoro/cedi-<n>".
backend cede "cat >/dev/null; n=0; while [ ! -e '$lavoro/via' ] && [ \$n -lt 1200 ]; do
[ -e '$lavoro/cedi-'\$1 ] && { echo 'ERROR: The printer canceled the job' >&2; exit 5; }
sleep 0.1; n=\$((n + 1)); done"
backend guasta 'cat >/dev/null; echo "ERROR: The printer failed" >&2; exit 1'
# A vendor's printer description with margins: 18 pt at the sides, 36 pt at
# top and bottom, on every size and on a custom one.
margini_ppd="$lavoro/margini.ppd"
fogli="A4:595:842 A5:420:595 Letter:612:792 Legal:612:1008"
{
  printf '%s\n' '*PPD-Adobe: "4.3"' '*FormatVersion: "4.3"' '*FileVersion: "1.0"' '*LanguageVersion: English' \
    '*LanguageEncoding: ISOLatin1' '*PCFileName: "MARGINI.PPD"' '*Manufacturer: "Prova"' '*Product: "(Margini)"' \
    '*ModelName: "Prova Margini"' '*ShortNickName: "Prova Margini"' '*NickName: "Prova Margini"' \
    '*PSVersion: "(3010.000) 0"' '*LanguageLevel: "3"' '*ColorDevice: False' '*DefaultColorSpace: Gray' \
    '*FileSystem: False' '*Throughput: "1"' '*LandscapeOrientation: Plus90' '*TTRasterizer: Type42' \
    '*HWMargins: 18 36 18 36' '*VariablePaperSize: True' '*MaxMediaWidth: 1000' '*MaxMediaHeight: 1500' \
    '*NonUIOrderDependency: 100 AnySetup *CustomPageSize' \
    '*CustomPageSize True: "pop pop pop <</PageSize [ 5 -2 roll ]>>setpagedevice"' \
    '*ParamCustomPageSize Width: 1 points 72 1000' '*ParamCustomPageSize Height: 2 points 72 1500' \
    '*ParamCustomPageSize Orientation: 3 int 0 0' '*ParamCustomPageSize WidthOffset: 4 points 0 0' \
    '*ParamCustomPageSize HeightOffset: 5 points 0 0'
  for sezione in PageSize PageRegion; do
    printf '*OpenUI *%s: PickOne\n*OrderDependency: 100 AnySetup *%s\n*Default%s: A4\n' "$sezione" "$sezione" "$sezione"
    for foglio in $fogli; do
      IFS=: read -r nome w h <<<"$foglio"
      printf '*%s %s: "<</PageSize[%s %s]>>setpagedevice"\n' "$sezione" "$nome" "$w" "$h"
    done
    printf '*CloseUI: *%s\n' "$sezione"
  done
  printf '*DefaultImageableArea: A4\n*DefaultPaperDimension: A4\n'
  for foglio in $fogli; do
    IFS=: read -r nome w h <<<"$foglio"
    printf '*ImageableArea %s: "18 36 %s %s"\n*PaperDimension %s: "%s %s"\n' \
      "$nome" $((w - 18)) $((h - 36)) "$nome" "$w" "$h"
  done
  printf '%s\n' '*DefaultFont: Courier' '*Font Courier: Standard "(001.004)" Standard ROM'
} >"$margini_ppd"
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
ServerBin $lavoro/bin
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
# lpadmin's failures are shown and counted (its notice that printer drivers
# are deprecated is none).
falliti_lpadmin=0
amministra() {
  local uscita esito
  uscita=$(lpadmin "$@" 2>&1)
  esito=$?
  uscita=$(grep -v "Printer drivers are deprecated" <<<"$uscita" || true)
  if [ "$esito" != 0 ] || [ -n "$uscita" ]; then
    echo "FALLITO lpadmin $*: ${uscita:-uscita $esito}"
    falliti_lpadmin=$((falliti_lpadmin + 1))
  fi
}
for voce in A4:A4 A5:A5 Letter:Letter Legal:Legal Password:A4; do
  IFS=: read -r coda carta <<<"$voce"
  amministra -p "$coda" -E -v file:///dev/null -P "$ppd" -o PageSize="$carta"
done
amministra -p Margini -E -v file:///dev/null -P "$margini_ppd"
amministra -p Autenticazione -E -v password://stampante -P "$ppd" -o auth-info-required=username,password
amministra -p Inceppata -E -v inceppata://stampante -P "$ppd"
amministra -p Lenta -E -v lenta://stampante -P "$ppd"
amministra -p Spenta -E -v spenta://stampante -P "$ppd"
amministra -p Tarda -E -v tarda://stampante -P "$ppd"
# A class whose one member is slow to stop as "Tarda" is (CUPS tells the
# class idle all along while its member prints).
amministra -p MembroTardo -E -v tarda://stampante -P "$ppd"
amministra -p MembroTardo -c Classe
if ! cupsenable Classe || ! cupsaccept Classe; then
  echo "FALLITO cupsenable/cupsaccept Classe"
  falliti_lpadmin=$((falliti_lpadmin + 1))
fi
amministra -p Rimossa -E -v lenta://stampante -P "$ppd"
amministra -p Riprova -E -v guasta://stampante -P "$ppd" -o printer-error-policy=retry-job
amministra -p Annullata -E -v annulla://stampante -P "$ppd"
amministra -p Cede -E -v cede://stampante -P "$ppd"
amministra -p Guasta -E -v guasta://stampante -P "$ppd" -o printer-error-policy=abort-job

cartella="$lavoro/programma"
mkdir -p "$cartella"

# From here a failed check is counted, not fatal.
set +e
falliti=$falliti_lpadmin
controllo() {  # controllo <esito, 0 riuscito> <descrizione>
  if [ "$1" = 0 ]; then echo "ok      $2"; else echo "FALLITO $2"; falliti=$((falliti + 1)); fi
}
vuota() { [ -z "$(ls -A "$1")" ]; }

# The program as a user runs it: offscreen, the server's default printer (no
# PRINTER or LPDEST; the user's own lpoptions only where a check writes them),
# in the user's language.
esegui() {
  env -u PRINTER -u LPDEST -u LC_ALL LANG="${LINGUA:-it_IT.UTF-8}" HOME="$lavoro/casa" QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR="$lavoro/runtime" TMPDIR="$lavoro/tmp" timeout 120 "$programma" "$cartella" "$@" </dev/null \
    2>/dev/null
}
# Polls <comando> until it succeeds, for at most <secondi>.
entro() {  # entro <secondi> <comando...>
  local fine=$(($(date +%s) + $1))
  shift
  until "$@"; do
    [ "$(date +%s)" -ge "$fine" ] && return 1
    sleep 0.1
  done
}
# The jobs of a queue in a state lpstat names (all, completed, not-completed).
lavori() { lpstat -W "$2" -o "$1" 2>/dev/null | wc -l; }
conta() { [ "$(lavori "$1" "$2")" = "$3" ]; }  # conta <coda> <stato> <n>: so many jobs in that state
# The number of the last job of a queue, and whether CUPS has a document of it.
ultimo_di() { lpstat -W all -o "$1" 2>/dev/null | sed -n "s/^$1-\([0-9]*\) .*/\1/p" | sort -n | tail -1; }
con_documento() { [ -e "$lavoro/spool/$(printf 'd%05d-001' "$1")" ]; }
# The number of the last job whose document CUPS received.
# The number of the last job of the server, any queue's.
ultimo_globale() { lpstat -W all -o 2>/dev/null | sed -n 's/^[^ ]*-\([0-9]*\) .*/\1/p' | sort -n | tail -1; }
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
# How long each print of a run held the player's input (the program's lines
# "TEMPO <report> <ms>"), all within the limit; every time is kept for the sum
# at the end.
limite_ms=${DQ_LIMITE_STAMPA_MS:-2500}
tempi="$lavoro/tempi"
: >"$tempi"
veloce() {  # veloce <uscita> <descrizione>
  awk '$1 == "TEMPO" { print $3 }' "$1" >>"$tempi"
  awk -v l="$limite_ms" '$1 == "TEMPO" { n++; if ($3 + 0 > l) { print "  " $2 ": " $3 " ms"; bad = 1 } } END { exit bad || !n }' "$1"
  controllo $? "$2: input restituito entro $limite_ms ms ($(awk '$1 == "TEMPO" { printf "%s%s", s, $3; s = ", " }' "$1") ms)"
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
  veloce "$lavoro/stampa.txt" "$coda"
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

# 1b. The queue with a vendor's margins, its paper named every way: every page
# of that paper, every word of the spin table and of the tabulation inside the
# printable area (18 pt from the sides, 36 pt from top and bottom).
dentro_area() {  # dentro_area <file> <nome> <w> <h>
  geometria "$1" >"$lavoro/geo"
  awk -v w="$3" -v h="$4" '
    $1 == "P" { n++; if ($3 < w - 1 || $3 > w + 1 || $4 < h - 1 || $4 > h + 1) { print "  foglio " $3 " x " $4; bad = 1 } }
    $1 == "W" && ($3 < 17.5 || $4 < 35.5 || $5 > w - 17.5 || $6 > h - 35.5) { print "  fuori dall'\''area:", $0; bad = 1 }
    END { exit bad || !n }' "$lavoro/geo" | head -5
  controllo "${PIPESTATUS[0]}" "$2: ogni pagina $3 x $4, ogni parola dentro i margini della stampante"
}
lpadmin -d Margini
utente="$lavoro/casa/.cups/lpoptions"
for caso in "PageSize della coda A5|-o PageSize=A5||420|595" \
            "media-default A5 della coda|-o media-default=A5||420|595" \
            "media-default su misura della coda|-o media-default=Custom.150x200mm||425.2|566.9" \
            "media A5 dell'utente|-o PageSize=A4|media=A5|420|595" \
            "PageSize A5 dell'utente|-o PageSize=A4|PageSize=A5|420|595" \
            "PageSize Letter dell'utente, media-default A5 della coda|-o media-default=A5|PageSize=Letter|612|792"; do
  IFS='|' read -r nome coda opzione w h <<<"$caso"
  amministra -p Margini -R media-default
  amministra -p Margini -o PageSize=A4
  amministra -p Margini $coda
  if [ -n "$opzione" ]; then echo "Dest Margini $opzione" >"$utente"; else rm -f "$utente"; fi
  prima=$(ultimo_lavoro)
  esegui tabella tabulato >"$lavoro/margini.txt"
  ! grep -q MESSAGGIO "$lavoro/margini.txt"
  controllo $? "Margini, $nome: stampe accettate senza messaggi"
  n=${prima:-0}
  for titolo in "Tabella Boules" "Tabulato Prova"; do
    n=$((n + 1))
    documento="$lavoro/spool/$(printf 'd%05d-001' "$n")"
    if [ -f "$documento" ]; then dentro_area "$documento" "Margini, $nome, $titolo" "$w" "$h"
    else controllo 1 "Margini, $nome, $titolo: documento consegnato a CUPS"; fi
  done
done
rm -f "$utente"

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

# 2b. A printer that holds the job until it gets a password (its backend asks
# for one, as an SMB printer's does): the job waits in the queue and the
# message says why.
lpadmin -d Autenticazione
esegui statistiche >"$lavoro/autenticazione.txt"
atteso "$lavoro/autenticazione.txt" 'La stampante "Autenticazione" chiede una password: la stampa resta nella sua coda' \
  "lavoro trattenuto per la password: messaggio che aspetta la password"
conta Autenticazione not-completed 1
controllo $? "lavoro trattenuto per la password: resta nella coda"
cancel -a Autenticazione 2>/dev/null

# 2c. A printer whose paper jams on the job just sent (its backend says so and
# exits 4, which stops the printer): the message says so in CUPS's words and
# the job waits in the queue. Then, the printer found stopped before the
# click: the same message.
lpadmin -d Inceppata
prima=$(lavori Inceppata all)
esegui statistiche >"$lavoro/inceppata-lavoro.txt"
inceppata='La stampante "Inceppata" è ferma per un errore: la stampa resta nella sua coda e sarà stampata quando '\
'la stampante riprenderà. | Paper jam in tray 2.'
atteso "$lavoro/inceppata-lavoro.txt" "$inceppata" \
  "stampante che si inceppa sul lavoro appena inviato: messaggio con il motivo di CUPS"
ferma() { lpstat -p "$1" 2>/dev/null | grep -q disabled; }
entro 30 ferma Inceppata
controllo $? "stampante che si inceppa sul lavoro appena inviato: ferma dopo l'inceppamento"
conta Inceppata all $((prima + 1)) && conta Inceppata not-completed 1
controllo $? "stampante che si inceppa sul lavoro appena inviato: il lavoro resta nella coda"
esegui statistiche >"$lavoro/inceppata.txt"
atteso "$lavoro/inceppata.txt" "$inceppata" "stampante già inceppata: messaggio con il motivo di CUPS"
conta Inceppata not-completed 2
controllo $? "stampante già inceppata: il lavoro resta nella coda"
cancel -a Inceppata 2>/dev/null
vuota "$cartella"
controllo $? "password e inceppata: nulla scritto nella cartella del programma"
lpadmin -d A4

# 2d. Printers that keep the job in hand: one still printing it, one offline.
# Two prints in a row on each: both taken, each giving the input back at once
# (the job still in the printer's hands when the program ends), no message;
# the program ends right after them, both watches still on, with status 0.
# Then the printer is let go: both jobs print.
for voce in "Lenta|stampante che tiene il lavoro" "Spenta|stampante spenta"; do
  IFS='|' read -r coda nome <<<"$voce"
  lpadmin -d "$coda"
  rm -f "$lavoro/via"
  prima=$(lavori "$coda" all)
  esegui --sorveglianze 0 statistiche statistiche >"$lavoro/$coda.txt"
  esito=$?
  controllo $esito "$nome: il programma finisce con stato 0, le sorveglianze ancora in corso"
  [ "$(grep -c '^FATTO statistiche' "$lavoro/$coda.txt")" = 2 ] && ! grep -q MESSAGGIO "$lavoro/$coda.txt"
  esito=$?
  controllo $esito "$nome: due stampe di seguito accettate senza messaggi"
  [ "$esito" = 0 ] || sed 's/^/  /' "$lavoro/$coda.txt"
  veloce "$lavoro/$coda.txt" "$nome"
  conta "$coda" all $((prima + 2)) && conta "$coda" not-completed 2
  controllo $? "$nome: i due lavori nella coda, non ancora stampati, quando il programma ha finito"
  fatti=$(lavori "$coda" completed)
  touch "$lavoro/via"
  entro 60 conta "$coda" completed $((fatti + 2))
  controllo $? "$nome: lasciata andare, stampa i due lavori"
done
rm -f "$lavoro/via"
vuota "$cartella"
controllo $? "stampanti che tengono il lavoro: nulla scritto nella cartella del programma"

# pdf_detto <uscita> <inizio> <descrizione>: the program said a message that
# begins so, and the PDF it names lies in the program folder, readable.
pdf_detto() {
  local pdf esito
  pdf=$(grep -F "MESSAGGIO: $2" "$1" | sed 's/^.* nel file | \([^|]*\)\( | .*\)\?$/\1/' | head -1)
  [ -n "$pdf" ] && [ -f "$pdf" ] && [ "$(dirname "$pdf")" = "$cartella" ] && pdfinfo "$pdf" >/dev/null 2>&1
  esito=$?
  controllo $esito "$3"
  [ "$esito" = 0 ] || sed 's/^/  /' "$1"
}

# 2e. A printer that cancels the job it has just taken, one that aborts it:
# two prints in a row on each, each told with its own job's number, its
# pages kept as a PDF where its message says; no job left in the queue.
for voce in "Annullata|stampante che annulla il lavoro" "Guasta|stampante che interrompe il lavoro"; do
  IFS='|' read -r coda nome <<<"$voce"
  lpadmin -d "$coda"
  prima=$(ultimo_globale)
  esegui statistiche statistiche >"$lavoro/$coda.txt"
  veloce "$lavoro/$coda.txt" "$nome"
  dopo=$(ultimo_di "$coda")
  for n in $((${prima:-0} + 1)) $((${prima:-0} + 2)); do
    pdf_detto "$lavoro/$coda.txt" "La stampante \"$coda\" ha annullato il lavoro n. $n " \
      "$nome: il lavoro n. $n detto annullato, il suo PDF dove dice il messaggio"
  done
  [ "$dopo" = $((${prima:-0} + 2)) ] && [ "$(ls "$cartella" | wc -l)" = 2 ] && conta "$coda" not-completed 0
  controllo $? "$nome: due lavori, due PDF, nessun lavoro rimasto nella coda"
  grep '^MESSAGGIO' "$lavoro/$coda.txt" | head -1 | sed 's/^/  /'
  rm -f "$cartella"/*
done
lpadmin -d A4

# 2f. Jobs cancelled by a person from the print queue (cancel), on the printer
# that keeps the job in hand: the first while the printer works on it, the
# second waiting behind it. Each is told as cancelled from the queue, with its
# number, its PDF kept where the message says; the printer is never said to
# have cancelled it.
lpadmin -d Lenta
rm -f "$lavoro/via"
prima=$(ultimo_globale)
primo=$((${prima:-0} + 1))
secondo=$((${prima:-0} + 2))
esegui --sorveglianze 30000 statistiche statistiche >"$lavoro/dalla-coda.txt" &
programma_pid=$!
con_avviso() {  # con_avviso <coda> <lavoro> <motivo>: lpstat -l shows the job with that alert
  lpstat -l -o "$1" 2>/dev/null | awk -v j="$1-$2" -v m="$3" '
    $1 == j { sua = 1; next } /^[^ \t]/ { sua = 0 } sua && /Alerts:/ && index($0, m) { trovato = 1 } END { exit !trovato }'
}
in_stampa() { con_avviso "$1" "$2" job-printing; }  # in_stampa <coda> <lavoro>: being printed
entro 30 conta Lenta not-completed 2 && entro 30 in_stampa Lenta "$primo"
controllo $? "annullati dalla coda: il primo lavoro in stampa, il secondo in attesa"
cancel "$primo" "$secondo" 2>/dev/null
wait "$programma_pid"
controllo $? "annullati dalla coda: il programma finisce con stato 0"
veloce "$lavoro/dalla-coda.txt" "annullati dalla coda"
for n in "$primo" "$secondo"; do
  pdf_detto "$lavoro/dalla-coda.txt" "Il lavoro n. $n è stato annullato dalla coda di stampa della stampante \"Lenta\" prima di essere stampato: la stampa è stata salvata nel file | " \
    "annullati dalla coda: il lavoro n. $n detto annullato dalla coda, il suo PDF dove dice il messaggio"
done
! grep -q 'ha annullato' "$lavoro/dalla-coda.txt" && [ "$(ls "$cartella" | wc -l)" = 2 ]
controllo $? "annullati dalla coda: la stampante non è detta averli annullati, due PDF"
grep '^MESSAGGIO' "$lavoro/dalla-coda.txt" | head -1 | sed 's/^/  /'
rm -f "$cartella"/*
touch "$lavoro/via"
lpadmin -d A4

# 2g. A job cancelled from the print queue while a printer slow to stop (a
# second and a half) prints it: CUPS names the person only once the printer
# has stopped; the message says the queue cancelled it, never the printer.
# The same on a class whose member is slow to stop: the class is idle all
# along, and only CUPS's own words may name it.
for voce in "Tarda|stampante lenta a fermarsi" "Classe|classe con una stampante lenta a fermarsi"; do
  IFS='|' read -r coda nome <<<"$voce"
  lpadmin -d "$coda"
  rm -f "$lavoro/via"
  prima=$(ultimo_globale)
  lavoro_tardo=$((${prima:-0} + 1))
  esegui --sorveglianze 30000 tabella >"$lavoro/tarda-$coda.txt" &
  programma_pid=$!
  entro 30 in_stampa "$coda" "$lavoro_tardo"
  controllo $? "$nome: il lavoro in stampa"
  cancel "$lavoro_tardo" 2>/dev/null
  wait "$programma_pid"
  controllo $? "$nome: il programma finisce con stato 0"
  pdf_detto "$lavoro/tarda-$coda.txt" "Il lavoro n. $lavoro_tardo è stato annullato dalla coda di stampa della stampante \"$coda\" prima di essere stampato: la stampa è stata salvata nel file | " \
    "$nome: il lavoro detto annullato dalla coda, il suo PDF dove dice il messaggio"
  ! grep -q 'ha annullato' "$lavoro/tarda-$coda.txt"
  controllo $? "$nome: la stampante non è detta averlo annullato"
  grep '^MESSAGGIO' "$lavoro/tarda-$coda.txt" | head -1 | sed 's/^/  /'
  rm -f "$cartella"/*
  touch "$lavoro/via"
done

# 2g'. A job its printer put back in the queue (a retry-job error policy: the
# job held to be tried again), then cancelled by a person once it has waited
# there a second, as a person does: CUPS marks it as it marks a printer's own
# cancel; the message names nobody.
lpadmin -d Riprova
prima=$(ultimo_globale)
lavoro_ripreso=$((${prima:-0} + 1))
esegui --sorveglianze 30000 tabella >"$lavoro/riprova.txt" &
programma_pid=$!
trattenuto() { con_avviso Riprova "$lavoro_ripreso" resources-are-not-ready; }  # held to be tried again
trattenuto_da() {  # trattenuto_da <secondi>: held, and seen held for that long
  if ! trattenuto; then visto_trattenuto=""; return 1; fi
  [ -n "$visto_trattenuto" ] || visto_trattenuto=$(date +%s%N)
  [ $(($(date +%s%N) - visto_trattenuto)) -ge $(($1 * 1000000000)) ]
}
visto_trattenuto=""
entro 30 trattenuto_da 1
controllo $? "lavoro rimesso in coda dalla stampante: trattenuto per riprovare"
cancel "$lavoro_ripreso" 2>/dev/null
wait "$programma_pid"
controllo $? "lavoro rimesso in coda dalla stampante: il programma finisce con stato 0"
pdf_detto "$lavoro/riprova.txt" "Il lavoro n. $lavoro_ripreso per la stampante \"Riprova\" è stato annullato prima di essere stampato: la stampa è stata salvata nel file | " \
  "lavoro rimesso in coda, poi annullato: nessuno detto averlo annullato, il suo PDF dove dice il messaggio"
rm -f "$cartella"/*

# 2g''. Jobs with another waiting behind them, so that the printer goes on to
# that one at once (never idle): one its printer cancels (its backend exits
# with the cancel status) is told naming the printer, within seconds of the
# cancel, well before the watch's 15 s are over; one a person cancels from
# the queue, on the printer that keeps the job in hand and on the one slow to
# stop, is told as cancelled from the queue, never as the printer's doing.
# The job behind prints once let go, and nothing is told of it.
detto() { grep -qF "MESSAGGIO: $2" "$1"; }  # detto <uscita> <inizio>: a message begins so
stampato() { lpstat -W completed -o "$1" 2>/dev/null | grep -q "^$1-$2 "; }  # stampato <coda> <lavoro>
for voce in "Cede|cedi|annullato dalla stampante, un lavoro dietro" "Lenta|cancel|annullato dalla coda, un lavoro dietro" \
            "Tarda|cancel|annullato dalla coda, un lavoro dietro, stampante lenta a fermarsi"; do
  IFS='|' read -r coda come nome <<<"$voce"
  lpadmin -d "$coda"
  rm -f "$lavoro/via"
  prima=$(ultimo_globale)
  primo=$((${prima:-0} + 1))
  secondo=$((${prima:-0} + 2))
  esegui --sorveglianze 30000 tabella dettaglio >"$lavoro/dietro-$coda.txt" &
  programma_pid=$!
  entro 30 conta "$coda" not-completed 2 && entro 30 in_stampa "$coda" "$primo"
  controllo $? "$nome: il primo lavoro in stampa, il secondo in attesa"
  inizio_ms=$(date +%s%3N)
  if [ "$come" = cedi ]; then
    touch "$lavoro/cedi-$primo"
    entro 20 detto "$lavoro/dietro-$coda.txt" "La stampante \"$coda\" ha annullato il lavoro n. $primo "
    esito=$?
    durata=$(($(date +%s%3N) - inizio_ms))
    [ "$esito" = 0 ] && [ "$durata" -le 3000 ]
    controllo $? "$nome: la stampante detta averlo annullato entro 3 s dall'annullamento ($durata ms)"
    testo="La stampante \"$coda\" ha annullato il lavoro n. $primo invece di stamparlo: la stampa è stata salvata nel file | "
  else
    cancel "$primo" 2>/dev/null
    entro 20 detto "$lavoro/dietro-$coda.txt" "Il lavoro n. $primo "
    durata=$(($(date +%s%3N) - inizio_ms))
    testo="Il lavoro n. $primo è stato annullato dalla coda di stampa della stampante \"$coda\" prima di essere stampato: la stampa è stata salvata nel file | "
  fi
  in_stampa "$coda" "$secondo"
  controllo $? "$nome: la stampante passata al secondo lavoro ($durata ms dall'annullamento al messaggio)"
  touch "$lavoro/via"
  wait "$programma_pid"
  controllo $? "$nome: il programma finisce con stato 0"
  pdf_detto "$lavoro/dietro-$coda.txt" "$testo" "$nome: il lavoro n. $primo detto così, il suo PDF dove dice il messaggio"
  { [ "$come" = cedi ] || ! grep -q 'ha annullato' "$lavoro/dietro-$coda.txt"; } &&
    [ "$(grep -c '^MESSAGGIO' "$lavoro/dietro-$coda.txt")" = 1 ] && [ "$(ls "$cartella" | wc -l)" = 1 ] &&
    entro 30 stampato "$coda" "$secondo"
  esito=$?
  controllo $esito "$nome: $([ "$come" = cedi ] || echo "la stampante non è detta averlo annullato, ")un solo messaggio, un PDF, il secondo lavoro stampato"
  [ "$esito" = 0 ] || sed 's/^/  /' "$lavoro/dietro-$coda.txt"
  grep '^MESSAGGIO' "$lavoro/dietro-$coda.txt" | head -1 | sed 's/^/  /'
  rm -f "$cartella"/*
done
lpadmin -d A4

# 2h. A printer removed from the print service (lpadmin -x) while it prints a
# job and holds the next: nobody can tell whether the first printed, and the
# next, never started, was not printed; each is told so, with its number, its
# pages kept as a PDF where the message says. The printer is removed once the
# first job has been printing for a second, so that the watch, which looks a
# few times a second, has seen it started (one started in the last fraction
# of a second before the removal is taken as never started).
lpadmin -d Rimossa
rm -f "$lavoro/via"
prima=$(ultimo_globale)
primo=$((${prima:-0} + 1))
secondo=$((${prima:-0} + 2))
esegui --sorveglianze 30000 tabella dettaglio >"$lavoro/rimossa.txt" &
programma_pid=$!
in_stampa_da() {  # in_stampa_da <coda> <lavoro> <secondi>: being printed, and seen so for that long
  if ! in_stampa "$1" "$2"; then visto_in_stampa=""; return 1; fi
  [ -n "$visto_in_stampa" ] || visto_in_stampa=$(date +%s%N)
  [ $(($(date +%s%N) - visto_in_stampa)) -ge $(($3 * 1000000000)) ]
}
visto_in_stampa=""
entro 30 conta Rimossa not-completed 2 && entro 30 in_stampa_da Rimossa "$primo" 1
controllo $? "stampante rimossa: il primo lavoro in stampa da un secondo, il secondo in attesa"
amministra -x Rimossa
wait "$programma_pid"
controllo $? "stampante rimossa: il programma finisce con stato 0"
pdf_detto "$lavoro/rimossa.txt" "La stampante \"Rimossa\" è stata tolta dal servizio di stampa mentre aveva il lavoro n. $primo e non si sa se l'abbia stampato: la stampa è stata salvata nel file | " \
  "stampante rimossa: il lavoro n. $primo, in stampa, detto di sorte ignota, il suo PDF dove dice il messaggio"
pdf_detto "$lavoro/rimossa.txt" "La stampante \"Rimossa\" è stata tolta dal servizio di stampa prima di cominciare a stampare il lavoro n. $secondo, che non è stato stampato: la stampa è stata salvata nel file | " \
  "stampante rimossa: il lavoro n. $secondo, mai iniziato, detto non stampato, il suo PDF dove dice il messaggio"
[ "$(ls "$cartella" | wc -l)" = 2 ] && [ "$(grep -c '^MESSAGGIO' "$lavoro/rimossa.txt")" = 2 ]
controllo $? "stampante rimossa: due messaggi, due PDF"
grep '^MESSAGGIO' "$lavoro/rimossa.txt" | sed 's/^/  /'
rm -f "$cartella"/*
touch "$lavoro/via"
lpadmin -d A4

# 3. Services that misbehave in front of cupsd (dq_proxy_stampa), each mode
# one path; the proxy's note of what it did is checked with the case.
avvia_proxy() {  # avvia_proxy <nome> <modo...>: the proxy on $proxy; false, counted, when it does not start
  local nome="$1" fine=$(($(date +%s) + 10))
  shift
  proxy="$lavoro/$nome.sock"
  proxy_log="$lavoro/log/proxy-$nome.txt"
  "$proxy_programma" "$@" "$proxy" "$socket" >"$proxy_log" 2>&1 &
  proxy_pid=$!
  until [ -S "$proxy" ]; do
    if ! kill -0 "$proxy_pid" 2>/dev/null || [ "$(date +%s)" -ge "$fine" ]; then
      controllo 1 "$nome: dq_proxy_stampa $* non parte"
      sed 's/^/  /' "$proxy_log"
      ferma_proxy
      return 1
    fi
    sleep 0.1
  done
}
ferma_proxy() {
  kill "$proxy_pid" 2>/dev/null
  wait "$proxy_pid" 2>/dev/null
  proxy_pid=""
}
fatto_dal_proxy() {  # fatto_dal_proxy <caso> <nota>: the proxy took the path the case is for
  grep -qF "dq_proxy_stampa: $2" "$proxy_log"
  controllo $? "$1: il proxy, $2"
}

# A service that drops the connection on the way, once the printer was found:
# in the middle of the document (after 5,000 bytes of the connection), as the
# job is created, as its document starts. The program says the connection was
# lost, keeps the PDF where it says, and takes back the job it had created, so
# that none waits empty (and none has a document to print).
interrotta="La connessione con il servizio di stampa si è interrotta durante l'invio alla stampante \"A4\": la stampa è stata salvata nel file"
for caso in "a metà documento|interrompi|--interrompi 5000|connessione chiusa dopo 5000 byte|1" \
            "alla creazione del lavoro|chiudi-lavoro|--chiudi-lavoro|connessione chiusa alla creazione del lavoro|0" \
            "all'inizio del documento|chiudi-documento|--chiudi-documento|connessione chiusa all'invio del documento|1"; do
  IFS='|' read -r nome presa modo nota creati <<<"$caso"
  nome="connessione caduta $nome"
  # shellcheck disable=SC2086  # the mode and its value
  avvia_proxy "$presa" $modo || continue
  prima=$(lavori A4 all)
  CUPS_SERVER="$proxy" esegui statistiche >"$lavoro/$presa.txt"
  fatto_dal_proxy "$nome" "$nota"
  atteso "$lavoro/$presa.txt" "$interrotta" "$nome: messaggio che la connessione si è interrotta"
  un_pdf "$nome"
  conta A4 all $((prima + creati)) && conta A4 not-completed 0 && { [ "$creati" = 0 ] || ! con_documento "$(ultimo_di A4)"; }
  esito=$?
  controllo $esito "$nome: $([ "$creati" = 0 ] && echo "nessun lavoro creato" || echo "il lavoro creato, senza documento, annullato")"
  [ "$esito" = 0 ] || lpstat -W all -o A4 | sed 's/^/  /'
  ferma_proxy
done

# One that creates the job but holds its document: the program says the
# printer did not answer, keeps the PDF and cancels the job.
if avvia_proxy trattiene --trattieni; then
  prima=$(lavori A4 all)
  CUPS_SERVER="$proxy" esegui statistiche >"$lavoro/trattenuto.txt"
  fatto_dal_proxy "invio trattenuto" "documento trattenuto, connessione muta"
  atteso "$lavoro/trattenuto.txt" 'La stampante "A4" non ha risposto in tempo: la stampa è stata salvata nel file' \
    "invio trattenuto: messaggio che la stampante non ha risposto"
  un_pdf "invio trattenuto"
  conta A4 all $((prima + 1)) && conta A4 not-completed 0
  esito=$?
  controllo $esito "invio trattenuto: il lavoro creato e poi annullato"
  [ "$esito" = 0 ] || lpstat -W all -o A4 | sed 's/^/  /'
  ferma_proxy
fi

# One whose answers come one byte a second, each byte within the program's
# limit of silence, so that the whole send outlives its overall limit; on a
# paused queue, so that the job can neither print meanwhile nor leave the
# queue unseen. The proxy decides the path: the answer to the document never
# comes in time, and the job is taken back with the PDF kept; the same, with
# the cancellation dropped, and the job named as left in the queue; the
# document answered and the answers after it slow, and the job is sent, told
# as such. Never a job printed behind a "did not answer".
lpadmin -d A4
cupsdisable A4
lento='La stampante "A4" non ha risposto in tempo: la stampa è stata salvata nel file'
if avvia_proxy lento --lento 1000; then
  prima=$(lavori A4 all)
  CUPS_SERVER="$proxy" esegui statistiche >"$lavoro/lento.txt"
  fatto_dal_proxy "servizio lento" "risposta al documento rallentata"
  atteso "$lavoro/lento.txt" "$lento" "servizio lento: messaggio che la stampante non ha risposto"
  ! grep -q 'è rimasto nella coda' "$lavoro/lento.txt"
  controllo $? "servizio lento: nessun lavoro rimasto"
  un_pdf "servizio lento"
  conta A4 all $((prima + 1)) && entro 10 conta A4 not-completed 0
  esito=$?
  controllo $esito "servizio lento: il lavoro creato e poi annullato"
  [ "$esito" = 0 ] || lpstat -W all -o A4 | sed 's/^/  /'
  ferma_proxy
fi
if avvia_proxy lento-senza-annullo --lento-senza-annullo 1000; then
  prima=$(lavori A4 all)
  CUPS_SERVER="$proxy" esegui statistiche >"$lavoro/lento-senza-annullo.txt"
  fatto_dal_proxy "servizio lento che non annulla" "annullamento del lavoro non passato, connessione chiusa"
  numero=$(ultimo_di A4)
  atteso "$lavoro/lento-senza-annullo.txt" "$lento" "servizio lento che non annulla: messaggio che la stampante non ha risposto"
  atteso "$lavoro/lento-senza-annullo.txt" "Il lavoro n. $numero è rimasto nella coda della stampante e potrebbe essere stampato più tardi." \
    "servizio lento che non annulla: il lavoro n. $numero nominato"
  un_pdf "servizio lento che non annulla"
  conta A4 all $((prima + 1)) && conta A4 not-completed 1
  esito=$?
  controllo $esito "servizio lento che non annulla: il lavoro nominato resta nella coda"
  [ "$esito" = 0 ] || lpstat -W all -o A4 | sed 's/^/  /'
  cancel -a A4 2>/dev/null
  ferma_proxy
fi
# (Here every answer after the document comes slowly, on any connection, a
# byte every 100 ms, never silent for long: the watch of the job, on its own
# connection, waits in vain. The program waits for it 3 s, then ends, the
# watch cut short in the middle of an answer: at once, with status 0.)
if avvia_proxy lento-dopo --lento-dopo 100; then
  prima=$(lavori A4 all)
  inizio_ms=$(date +%s%3N)
  CUPS_SERVER="$proxy" esegui --sorveglianze 3000 statistiche >"$lavoro/lento-dopo.txt"
  esito=$?
  durata=$(($(date +%s%3N) - inizio_ms))
  fatto_dal_proxy "servizio lento dopo il documento" "risposte dopo il documento rallentate"
  [ "$esito" = 0 ] && [ "$durata" -lt $((3000 + 2 * limite_ms)) ]
  controllo $? "servizio lento dopo il documento: il programma finisce a tempo, con stato 0, la sorveglianza interrotta ($durata ms in tutto, stato $esito)"
  veloce "$lavoro/lento-dopo.txt" "servizio lento dopo il documento"
  ! grep -q MESSAGGIO "$lavoro/lento-dopo.txt" && grep -q 'FATTO statistiche' "$lavoro/lento-dopo.txt"
  esito=$?
  controllo $esito "servizio lento dopo il documento: stampa detta riuscita, senza messaggi"
  [ "$esito" = 0 ] || sed 's/^/  /' "$lavoro/lento-dopo.txt"
  vuota "$cartella"
  controllo $? "servizio lento dopo il documento: nulla scritto nella cartella del programma"
  conta A4 all $((prima + 1)) && conta A4 not-completed 1 && con_documento "$(ultimo_di A4)"
  esito=$?
  controllo $esito "servizio lento dopo il documento: il lavoro consegnato resta nella coda"
  [ "$esito" = 0 ] || lpstat -W all -o A4 | sed 's/^/  /'
  cancel -a A4 2>/dev/null
  ferma_proxy
fi
rm -f "$cartella"/*
cupsenable A4

# One that answers the job's creation with success and no job number: nothing
# is taken as printed, the PDF is kept where the message says. (The job CUPS
# created, unnamed, cannot be taken back by the program: the check removes it.)
if avvia_proxy senza-numero --lavoro-senza-numero; then
  CUPS_SERVER="$proxy" esegui statistiche >"$lavoro/senza-numero.txt"
  fatto_dal_proxy "lavoro senza numero" "numero del lavoro tolto dalla risposta alla creazione"
  atteso "$lavoro/senza-numero.txt" 'Il servizio di stampa non ha creato il lavoro per la stampante "A4": la stampa è stata salvata nel file' \
    "lavoro senza numero: messaggio che il lavoro non è stato creato"
  un_pdf "lavoro senza numero"
  cancel -a A4 2>/dev/null
  ferma_proxy
fi

# One that takes every connection and drops it: the service is not working,
# though it has a default printer.
if avvia_proxy chiude --chiudi; then
  CUPS_SERVER="$proxy" esegui statistiche >"$lavoro/chiude.txt"
  atteso "$lavoro/chiude.txt" "Il servizio di stampa non risponde: la stampa è stata salvata nel file" \
    "servizio che chiude la connessione: messaggio che il servizio non risponde"
  un_pdf "servizio che chiude la connessione"
  ferma_proxy
fi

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

runtime_utente="runtime-$(id -un)"
[ ! -e "$lavoro/tmp/$runtime_utente" ]
controllo $? "nessuna $runtime_utente lasciata dal programma nella sua cartella temporanea"
vuota "$lavoro/tmp"
controllo $? "nulla lasciato dal programma nella sua cartella temporanea"

sort -n "$tempi" | awk '{ t[NR] = $1 } END { if (NR) printf "prova_stampa: input restituito in %d stampe: mediana %d ms, massimo %d ms\n", NR, t[int((NR + 1) / 2)], t[NR] }'
echo "prova_stampa: $falliti controlli falliti, $(($(date +%s) - inizio)) s"
[ "$falliti" = 0 ]
