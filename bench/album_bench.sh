#!/usr/bin/env bash
# The album bench on generated album scans (see bench/album_bench.cpp).
#   bench/album_bench.sh [build-folder] [album_bench options ...]
# Installs the wallpaper packages whose photographs the pages are made of
# (Debian's mate-backgrounds, lomiri-wallpapers and ukui-wallpapers, under free
# licences; never part of the repository), builds album_bench and
# trimlet-batch in the build folder (default build, configured when new) and runs the bench
# against that trimlet-batch. Options after the folder go to album_bench,
# for example:
#   bench/album_bench.sh build --pages /tmp/album_pages --quick --worst 10
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
source tools/setup.sh
trimlet_install_packages "${TRIMLET_ALBUM_BENCH_PACKAGES[@]}"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target album_bench trimlet-batch >/dev/null
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "Load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
exec "$build/bench/album_bench" --batch "$build/cli/trimlet-batch" --photos /usr/share/backgrounds "$@"
