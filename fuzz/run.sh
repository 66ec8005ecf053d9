#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one of them.
#   fuzz/run.sh <reader> <seconds> [extra libFuzzer flags]
#   fuzz/run.sh --status
#   fuzz/run.sh --merge <reader>
# <reader> is targa, bitmap, png, jpeg or size (the header reads against the
# readers), or album (the album finder on pictures made of the bytes). New
# findings land in fuzz/out/<reader>/ (crash-*, oom-*, timeout-*, leak-*);
# copy a minimised one into fuzz/reproducers/<reader>/ once it is fixed, so
# the tests replay it, and remove it from fuzz/out/.
#
# Every run adds its executions to fuzz/executions.tsv (committed: one line a
# reader, "reader executions open-findings"), so the count covers all runs
# made so far; --status prints it. The open findings are the files left in
# fuzz/out/<reader>/ after the run. New inputs the fuzzer keeps go to
# fuzz/out/<reader>/corpus (not committed); fuzz/corpus/<reader>/ holds the
# committed seeds and the interesting finds that were merged into them.
set -euo pipefail
cd "$(dirname "$0")/.."
counts=fuzz/executions.tsv

if [[ ${1:-} == --status ]]; then
  printf '%-8s %15s %14s\n' reader executions open-findings
  awk '!/^#/ && NF >= 3 { printf "%-8s %15s %14s\n", $1, $2, $3 }' "$counts"
  exit 0
fi

merge=false
if [[ ${1:-} == --merge ]]; then
  merge=true
  shift
fi
reader=${1:?reader: targa, bitmap, png, jpeg, size or album, or --status}
seconds=${2:-60}
shift 2 || true
case $reader in targa | bitmap | png | jpeg | size | album) ;; *)
  echo "fuzz/run.sh: unknown reader $reader" >&2
  exit 2
  ;;
esac
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DTRIMLET_FUZZ=ON -DTRIMLET_GUI=OFF -DTRIMLET_CLI=OFF -DTRIMLET_TESTS=OFF -DTRIMLET_BENCH=OFF >/dev/null
cmake --build build-fuzz -j2 --target "${reader}_fuzz" >/dev/null
out=fuzz/out/$reader
mkdir -p "$out/corpus"
if $merge; then
  before=$(ls "fuzz/corpus/$reader" | wc -l)
  build-fuzz/fuzz/"${reader}_fuzz" -merge=1 -max_len=8192 -rss_limit_mb=2048 \
    "fuzz/corpus/$reader" "$out/corpus" 2>"$out/last-merge.log"
  echo "fuzz/run.sh: $reader: $(($(ls "fuzz/corpus/$reader" | wc -l) - before)) inputs merged" >&2
  exit 0
fi
log=$out/last-run.log
status=0
build-fuzz/fuzz/"${reader}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$out/" "$@" "$out/corpus" "fuzz/corpus/$reader" 2>"$log" || status=$?
tail -n 12 "$log" >&2

# The executions of this run: the final statistics, or after a finding the
# last progress line's count.
runs=$(awk '/^stat::number_of_executed_units:/ { n = $2 } END { print n + 0 }' "$log")
if [[ $runs == 0 ]]; then
  runs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#' || true)
  runs=${runs:-0}
fi
findings=$(find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'oom-*' -o -name 'timeout-*' \
  -o -name 'leak-*' -o -name 'slow-unit-*' \) | wc -l)
# One writer at a time: runs are made one after another, but a second
# terminal must not lose a count.
exec 9>>"$counts"
flock 9
awk -v r="$reader" -v n="$runs" -v f="$findings" '
  BEGIN { OFS = "\t" }
  /^#/ { print; next }
  $1 == r { $2 = $2 + n; $3 = f; seen = 1 }
  { print }
  END { if (!seen) print r, n, f }' "$counts" >"$counts.new"
cat "$counts.new" >"$counts"
rm -f "$counts.new"
echo "fuzz/run.sh: $reader: $runs executions this run, $findings open findings" >&2
exit "$status"
