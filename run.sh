#!/usr/bin/env bash
# Builds the program folder build/orquimba/ on the sample book and starts the program from it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
bash scripts/configure.sh
cmake --build build
exec build/orquimba/orquimba "$@"
