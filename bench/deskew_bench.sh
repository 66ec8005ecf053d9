#!/usr/bin/env bash
# Builds and runs the content-skew benchmark with the fonts it sets its text
# pages in (Debian's DejaVu, Liberation and FreeFont packages).
#   bench/deskew_bench.sh [pages-per-kind]
cd "$(dirname "$0")/.."
source tools/setup.sh
trimlet_install_packages fonts-dejavu-core fonts-liberation2 fonts-freefont-ttf
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(trimlet_jobs)" --target deskew_bench >/dev/null
QT_QPA_PLATFORM=offscreen build/bench/deskew_bench "$@"
