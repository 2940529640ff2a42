#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks and builds in build/: the targets
# named as arguments (tools/run.sh names the program, which brings the guide
# program and the files laid beside it), or everything, tests and benchmarks
# included, when none is named (with DQ_WERROR=ON in the environment, as
# tools/test.sh sets it under CI, every compiler warning is an error; OFF by
# default).
set -euo pipefail
cd "$(dirname "$0")/.."
# libcups2-dev: print jobs go to CUPS through libcups, which says whether the
# printer accepted them. libpulse-dev: sounds go to the sound server through
# PulseAudio's client library.
. tools/pacchetti.sh
installa_mancanti build-essential cmake ninja-build qt6-base-dev qt6-translations-l10n pkg-config libpulse-dev \
  fonts-dejavu-core fonts-liberation poppler-utils libbenchmark-dev libcups2-dev
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDQ_WERROR="${DQ_WERROR:-OFF}" >/dev/null
if [ "$#" -gt 0 ]; then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi
