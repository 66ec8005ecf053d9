# Shared by the scheduler tests (sourced): a temporary folder removed on
# exit, packages installed when missing, a small tree of scans, and the
# checks that a sharded run equals one plain run.
#   $1 of the test: the trimlet-batch program.

set -euo pipefail
BATCH=$(readlink -f "$1")
SKIP=77
WORK=$(mktemp -d /tmp/trimlet-scheduler-XXXXXX)
export XDG_CONFIG_HOME=$WORK/config
CROP=(--set "Auto Crop Info/Tolerance=20" -r --format png)
cleanups=()
cleanup() {
  local status=$?
  for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}" || true; done
  rm -rf "$WORK"
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# install_or_skip PACKAGE...: installs what is missing through apt-get;
# skips the test (CTest's skip code) when that cannot be done, except under
# CI, where it fails.
install_or_skip() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then sudo="sudo -n"; else
      echo "SKIP: ${missing[*]} missing and no root to install them"
      exit $SKIP
    fi
  fi
  echo "Installing ${missing[*]}"
  if ! { $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >"$WORK/apt.log" 2>&1 ||
    { $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq >>"$WORK/apt.log" 2>&1 &&
      $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >>"$WORK/apt.log" 2>&1; }; }; then
    tail -5 "$WORK/apt.log"
    if [ "${CI:-}" = "true" ]; then
      echo "FAIL: ${missing[*]} cannot be installed"
      exit 1
    fi
    echo "SKIP: ${missing[*]} cannot be installed"
    exit $SKIP
  fi
}

# A tree of scanned-looking pages in $WORK/src: a dark picture on white.
make_scans() {
  command -v convert >/dev/null || install_or_skip imagemagick
  mkdir -p "$WORK/src/box 1" "$WORK/src/box 2/deep"
  local i=0
  for name in a.png b.bmp "c d.jpg" e.tga "box 1/f.png" "box 1/g.jpg" "box 1/h.bmp" \
    "box 2/i.png" "box 2/deep/j.tga" "box 2/deep/k.png" "box 2/deep/l.jpg"; do
    i=$((i + 1))
    convert -size $((60 + i))x$((45 + i)) xc:white -fill '#203050' \
      -draw "rectangle $((4 + i)),6 $((30 + i)),$((20 + i))" "$WORK/src/$name"
  done
  SCANS=$i
}

fail() {
  echo "FAIL: $*"
  exit 1
}

# check_run MERGED_REPORT OUTPUT: the files equal one plain run's, byte for
# byte, and the merged report has each source once.
check_run() {
  local merged=$1 out=$2
  "$BATCH" "${CROP[@]}" "$WORK/src" "$WORK/plain" >"$WORK/plain.log" 2>&1 ||
    fail "the plain run failed: $(cat "$WORK/plain.log")"
  diff -r "$WORK/plain" "$out" || fail "the shards' files differ from one plain run's"
  local files
  files=$(grep -cE '^      "source": ' "$merged" || true)
  [ "$files" -eq "$SCANS" ] || fail "$files sources in the merged report, not $SCANS"
  local twice
  twice=$(grep -E '^      "source": ' "$merged" | sort | uniq -d)
  [ -z "$twice" ] || fail "processed more than once: $twice"
  if grep -q '"problems"' "$merged"; then fail "the merged report names problems"; fi
  echo "OK: $SCANS files, each processed once, the same bytes as one run"
}
