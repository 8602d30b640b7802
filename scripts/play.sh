#!/usr/bin/env bash
# Sets up, builds and starts the game from its build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build
exec ./velmora "$@"
