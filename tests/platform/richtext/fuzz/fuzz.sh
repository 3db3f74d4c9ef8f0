#!/usr/bin/env bash
# Builds one of the rich-text libFuzzer targets with clang and runs it.
#   tests/platform/richtext/fuzz/fuzz.sh [SECONDS] [BUILD_DIR] [TARGET]
# TARGET: fuzz_leitor_rtf (the RTF reader, seeded with the shared RTF corpus; the default) or
# fuzz_metarquivo (the metafile renderer, seeded with the metafile fixtures). Findings go to
# BUILD_DIR/fuzz-rtf/ or BUILD_DIR/fuzz-metarquivo/. Leak detection is off: fontconfig keeps its
# caches for the whole process.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../../../.." && pwd)"
segundos="${1:-600}"
build="${2:-$raiz/build-rtf-fuzz}"
alvo="${3:-fuzz_leitor_rtf}"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORQ_FUZZ=ON > /dev/null
cmake --build "$build" --target "$alvo"
case "$alvo" in
  fuzz_metarquivo)
    trabalho="$build/fuzz-metarquivo"
    mkdir -p "$trabalho/corpus" "$trabalho/achados"
    dicionario="$raiz/tests/platform/richtext/fuzz/metarquivo.dict"
    find "$raiz/tests/platform/richtext/metafile" \( -name '*.wmf' -o -name '*.emf' \) -exec cp -n {} "$trabalho/corpus/" \;
    ;;
  *)
    trabalho="$build/fuzz-rtf"
    mkdir -p "$trabalho/corpus" "$trabalho/achados"
    dicionario="$raiz/tests/platform/richtext/fuzz/rtf.dict"
    if [ -d "$raiz/../shared/corpus/rtf" ]; then
      find "$raiz/../shared/corpus/rtf" -name '*.rtf' -size -200k -exec cp -n {} "$trabalho/corpus/" \;
    fi
    find "$raiz/tests/platform/richtext/metafile" -name '*.rtf' -exec cp -n {} "$trabalho/corpus/" \;
    ;;
esac
exe="$(find "$build" -name "$alvo" -type f -perm -u+x | head -1)"
cd "$trabalho"
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
"$exe" -fork="${FUZZ_JOBS:-8}" -max_total_time="$segundos" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -detect_leaks=0 \
       -dict="$dicionario" -artifact_prefix="$trabalho/achados/" \
       corpus 2>&1 | tee "$trabalho/fuzz.log" | grep -E "^#[0-9]+.*(DONE|pulse)|ERROR|crash|Done" || true
ls "$trabalho/achados"
