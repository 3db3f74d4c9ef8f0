#!/usr/bin/env bash
# Builds the libFuzzer target of the database open path with clang and runs it.
#   [JOBS=4] fuzz.sh [seconds] [work folder]      (default: 600 s, /tmp/orq-fuzz-db)
# Seeds: the small files of ../shared/corpus/mdb when present, plus any *.mdb already in
# <work>/seeds. Findings (crash-*, timeout-*, oom-*) land in <work>/findings.
set -euo pipefail
AQUI="$(cd "$(dirname "$0")" && pwd)"
RAIZ="$(cd "$AQUI/../../../.." && pwd)"
SEGUNDOS="${1:-600}"
TRABALHO="${2:-/tmp/orq-fuzz-db}"
mkdir -p "$TRABALHO/seeds" "$TRABALHO/corpus" "$TRABALHO/findings"
CORPUS_MDB="$RAIZ/../shared/corpus/mdb"
if [ -d "$CORPUS_MDB" ]; then
  find "$CORPUS_MDB" -maxdepth 1 -name '*.mdb' -size -300k -exec cp -n {} "$TRABALHO/seeds/" \;
fi
FONTES=("$RAIZ"/platform/database/CabecalhoJet.cpp "$RAIZ"/platform/database/ColacaoJet.cpp
        "$RAIZ"/platform/database/CopiaJet.cpp "$AQUI/fuzz_abertura.cpp")
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$RAIZ" "${FONTES[@]}" $(pkg-config --cflags --libs Qt6Core libmdb sqlite3) \
  -o "$TRABALHO/fuzz_abertura"
cd "$TRABALHO/findings"
# Fork mode keeps going after a finding; libmdb's own messages on stderr are dropped.
"$TRABALHO/fuzz_abertura" -fork="${JOBS:-4}" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -close_fd_mask=2 -max_len=300000 -timeout=10 -rss_limit_mb=2048 -max_total_time="$SEGUNDOS" \
  -print_final_stats=1 "$TRABALHO/corpus" "$TRABALHO/seeds"
