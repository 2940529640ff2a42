#!/usr/bin/env bash
# Set-up as tools/setup.sh, then every test, offscreen, then the sounds and the
# printing on real services of their own (tools/prova_dispositivi.sh; left out
# with DQ_SENZA_DISPOSITIVI=1). Under CI (CI=true) the build treats every
# compiler warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${CI:-}" = true ]; then export DQ_WERROR=ON; fi
bash tools/setup.sh
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  # A runtime folder of our own for the time of the run, removed however it ends.
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
chmod 0700 "$XDG_RUNTIME_DIR"
(cd build && ctest --output-on-failure -j"$(nproc)")
if [ "${DQ_SENZA_DISPOSITIVI:-}" != 1 ]; then
  bash tools/prova_dispositivi.sh
fi
