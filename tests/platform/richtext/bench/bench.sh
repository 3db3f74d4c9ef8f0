#!/usr/bin/env bash
# Times loading a large generated RTF (text, tables, PNG and JPEG pictures) with our reader
# against `unrtf --html` and, when installed, LibreOffice's headless HTML conversion.
#   tests/platform/richtext/bench/bench.sh [MB] [BUILD_DIR]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../../../.." && pwd)"
mb="${1:-8}"
build="${2:-$raiz/build-rtf-bench}"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target orq_rtf_carga
exe="$(find "$build" -name orq_rtf_carga -type f -perm -u+x | head -1)"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT
"$exe" gera "$trabalho/grande.rtf" "$mb"
ls -l "$trabalho/grande.rtf"
cmd=(hyperfine -N -w 1 -r 5 "$exe carga $trabalho/grande.rtf" "$exe le $trabalho/grande.rtf")
command -v unrtf > /dev/null && cmd+=("unrtf --html $trabalho/grande.rtf")
"${cmd[@]}"
if command -v soffice > /dev/null; then
  hyperfine -w 0 -r 2 "soffice -env:UserInstallation=file://$trabalho/perfil --headless --convert-to html --outdir $trabalho/lo $trabalho/grande.rtf"
fi
