#!/usr/bin/env bash
# Builds the metafile renderer's libFuzzer target with clang and runs it.
#   tests/platform/richtext/fuzz/fuzz_metarquivo.sh [SECONDS] [BUILD_DIR]
# Seeds: the metafile fixtures; findings go to BUILD_DIR/fuzz-metarquivo/. Leak detection is off:
# fontconfig keeps its caches for the whole process.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../../../.." && pwd)"
segundos="${1:-900}"
build="${2:-$raiz/build-rtf-fuzz}"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORQ_FUZZ=ON > /dev/null
cmake --build "$build" --target fuzz_metarquivo
trabalho="$build/fuzz-metarquivo"
mkdir -p "$trabalho/corpus" "$trabalho/achados"
find "$raiz/tests/platform/richtext/metafile" \( -name '*.wmf' -o -name '*.emf' -o -name '*.dib' \) \
     -exec cp -n {} "$trabalho/corpus/" \;
exe="$(find "$build" -name fuzz_metarquivo -type f -perm -u+x | head -1)"
cd "$trabalho"
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
"$exe" -fork="${FUZZ_JOBS:-8}" -max_total_time="$segundos" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -detect_leaks=0 \
       -dict="$raiz/tests/platform/richtext/fuzz/metarquivo.dict" -artifact_prefix="$trabalho/achados/" \
       corpus 2>&1 | tee "$trabalho/fuzz.log" | grep -E "^#[0-9]+.*(DONE|pulse)|ERROR|crash|Done" || true
ls "$trabalho/achados"
