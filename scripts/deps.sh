#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
PACOTES=(build-essential cmake ninja-build pkg-config
         qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-translations-l10n
         mdbtools mdbtools-dev libsqlite3-dev
         libgtest-dev libbenchmark-dev
         fonts-dejavu-core fonts-liberation
         nodejs)
faltam=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
if [ ${#faltam[@]} -gt 0 ]; then
  echo "Instalando: ${faltam[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${faltam[@]}"
fi
