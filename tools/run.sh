#!/usr/bin/env bash
# Set-up as tools/setup.sh, building only the program (with the guide program
# and the files it lays beside itself), then start it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh durireva
exec ./build/bin/durireva
