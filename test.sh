#!/usr/bin/env bash
# Builds everything and runs every test through CTest on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
bash scripts/configure.sh
cmake --build build
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
