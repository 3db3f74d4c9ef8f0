#!/usr/bin/env bash
# Times loading a large generated RTF (text, tables, PNG and JPEG pictures) into the program's own
# large text view (its size, font and scroll bar, layout included) paired, in one hyperfine run,
# with `unrtf --html` and LibreOffice's headless HTML conversion of the same file (Debian packages
# unrtf and libreoffice-writer, for the comparison only).
#   tests/platform/richtext/bench/bench.sh [MB] [BUILD_DIR] [RUNS]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../../../.." && pwd)"
mb="${1:-8}"
build="${2:-$raiz/build-rtf-bench}"
execucoes="${3:-5}"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target orq_rtf_carga
exe="$(find "$build" -name orq_rtf_carga -type f -perm -u+x | head -1)"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT
"$exe" gera "$trabalho/grande.rtf" "$mb"
ls -l "$trabalho/grande.rtf"
QT_QPA_PLATFORM=offscreen "$exe" visao "$trabalho/grande.rtf"
# unrtf writes the pictures it finds into the current folder: keep them in the scratch folder.
cd "$trabalho"
cmd=(hyperfine -N -w 1 -r "$execucoes" -n visao "env QT_QPA_PLATFORM=offscreen $exe visao $trabalho/grande.rtf")
command -v unrtf > /dev/null && cmd+=(-n unrtf "unrtf --html $trabalho/grande.rtf")
command -v soffice > /dev/null &&
  cmd+=(-n libreoffice "soffice -env:UserInstallation=file://$trabalho/perfil --headless --convert-to html --outdir $trabalho/lo $trabalho/grande.rtf")
"${cmd[@]}" --export-markdown "$trabalho/tempos.md"
cat "$trabalho/tempos.md"
