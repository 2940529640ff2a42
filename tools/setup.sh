#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks and builds the program in build/
# (DQ_WERROR=ON: every compiler warning is an error).
set -euo pipefail
cd "$(dirname "$0")/.."
# libcups2-dev: print jobs go to CUPS through libcups, which says whether the
# printer accepted them.
. tools/pacchetti.sh
installa_mancanti build-essential cmake ninja-build qt6-base-dev qt6-multimedia-dev qt6-translations-l10n \
  fonts-dejavu-core fonts-liberation poppler-utils libbenchmark-dev libcups2-dev
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDQ_WERROR="${DQ_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
