#!/usr/bin/env bash
# Set-up as tools/setup.sh, then every test, offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 0700 "$XDG_RUNTIME_DIR"
cd build
ctest --output-on-failure -j"$(nproc)"
