#!/usr/bin/env bash
# Builds the skin loader's libFuzzer target with clang (ASan and UBSan) and runs it.
#   tests/platform/skin/fuzz/fuzz.sh [SECONDS] [BUILD_DIR]
# Seeds: the four skins of build/orquimba/ as compiled, and the same skins compiled without
# compression (so that the mutations reach the description). Findings go to BUILD_DIR/fuzz-skin/achados/.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../../../.." && pwd)"
segundos="${1:-900}"
build="${2:-$raiz/build-skin-fuzz}"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORQ_FUZZ=ON > /dev/null
cmake --build "$build" --target fuzz_skin skin_mapa skin_menu skin_mapabio skin_mapauc
trabalho="$build/fuzz-skin"
mkdir -p "$trabalho/corpus" "$trabalho/sementes" "$trabalho/achados"
for qrc in "$build"/skins/skin_*.qrc; do
  nome="$(basename "$qrc" .qrc)"
  /usr/lib/qt6/libexec/rcc --binary --no-compress -o "$trabalho/sementes/$nome-sem-compressao.skn" "$qrc"
done
cp -f "$build"/orquimba/*.skn "$trabalho/sementes/"
exe="$(find "$build" -name fuzz_skin -type f -perm -u+x | head -1)"
cd "$trabalho"
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export QT_LOGGING_RULES="*.warning=false"
"$exe" -fork="${FUZZ_JOBS:-6}" -ignore_crashes=1 -max_total_time="$segundos" -max_len=400000 -timeout=20 \
       -rss_limit_mb=3072 -detect_leaks=0 -print_final_stats=1 \
       -dict="$raiz/tests/platform/skin/fuzz/skin.dict" -artifact_prefix="$trabalho/achados/" \
       corpus sementes 2>&1 | tee "$trabalho/fuzz.log" | grep -E "^#[0-9]+.*(DONE|pulse)|ERROR|crash|Done|stat::" || true
ls "$trabalho/achados"
