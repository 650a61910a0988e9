#!/usr/bin/env bash
# Installs what is missing, builds, and starts the app. Arguments go to the app
# (for example --size 1080x1920, --data-dir DIR, --script FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/mimbelo "$@"
