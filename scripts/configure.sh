#!/usr/bin/env bash
# Configures the build folder once; later runs only build.
set -euo pipefail
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
