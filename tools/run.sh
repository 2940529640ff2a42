#!/usr/bin/env bash
# Set-up as tools/setup.sh, then start the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
exec ./build/bin/durireva
