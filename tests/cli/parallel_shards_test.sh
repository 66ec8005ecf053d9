#!/usr/bin/env bash
# trimlet-batch sharded with GNU parallel: four processes with --shard K/4,
# their reports merged; the files equal one plain run's and each source is
# processed once. A second round with --overwrite newer finds every target
# up to date.
#   parallel_shards_test.sh TRIMLET_BATCH
source "$(dirname "$0")/scheduler_common.sh" "$1"
install_or_skip parallel
make_scans

mkdir -p "$WORK/reports"
cd "$WORK"
shards() {
  parallel --will-cite --quote --halt now,fail=1 -j 4 \
    "$BATCH" "${CROP[@]}" "$@" --shard {}/4 --report "reports/shard-{}.json" src sharded \
    ::: 1 2 3 4 >"$WORK/parallel.log" 2>&1 || fail "a shard failed: $(cat "$WORK/parallel.log")"
}
shards
"$BATCH" --merge-reports merged.json reports/shard-*.json >merge.log 2>&1 ||
  fail "the merge failed: $(cat merge.log)"
grep -q "Merged 4 reports: $SCANS files, $SCANS written, 0 skipped, 0 failed" merge.log ||
  fail "unexpected totals: $(cat merge.log)"
check_run "$WORK/merged.json" "$WORK/sharded"

shards --overwrite newer
"$BATCH" --merge-reports again.json reports/shard-*.json >again.log 2>&1 ||
  fail "the second merge failed: $(cat again.log)"
grep -q "$SCANS files, 0 written, $SCANS skipped" again.log || fail "rewritten: $(cat again.log)"
grep -q "$SCANS of the skipped are up to date" again.log || fail "not up to date: $(cat again.log)"
echo "OK: a second run with --overwrite newer writes nothing"
