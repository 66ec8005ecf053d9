#!/usr/bin/env bash
# trimlet-batch as a Slurm job array: a one-node cluster (munge, slurmctld,
# slurmd) configured and started in a temporary folder, stopped on every
# exit; an array of four tasks with --shard auto, its reports merged. The
# files equal one plain run's and each source is processed once.
#   slurm_array_test.sh TRIMLET_BATCH
# Runs as root (the daemons are started directly, without systemd); skipped
# elsewhere and where slurm-wlm and munge cannot be installed.
source "$(dirname "$0")/scheduler_common.sh" "$1"
LIMIT=${TRIMLET_SLURM_LIMIT:-120} # seconds for the cluster to come up and the array to finish
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: the one-node cluster needs root"
  exit $SKIP
fi
install_or_skip slurm-wlm munge
make_scans

logs() {
  for f in "$WORK"/munge/munged.log "$WORK"/slurm/*.log "$WORK"/slurm/*.out "$WORK"/jobs/*.out; do
    [ -f "$f" ] && { echo "---- $f"; tail -40 "$f"; }
  done
}
fail() {
  echo "FAIL: $*"
  logs
  exit 1
}

# A port nobody listens on.
free_port() {
  local port
  for _ in $(seq 50); do
    port=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
  fail "no free port"
}

# stop PID: asks a daemon to end, waits up to 10 s, then kills it.
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# start NAME COMMAND...: a daemon in the background, its output in
# NAME.out beside its log; stopped on exit.
start() {
  local name=$1
  shift
  "$@" >"$WORK/slurm/$name.out" 2>&1 &
  cleanups+=("stop $!")
}

# munge, with its key, socket and files in the temporary folder.
mkdir -p "$WORK/munge" "$WORK/slurm/state" "$WORK/slurm/spool" "$WORK/jobs" "$WORK/reports"
chmod 700 "$WORK/munge"
dd if=/dev/urandom of="$WORK/munge/munge.key" bs=1024 count=1 status=none
chmod 400 "$WORK/munge/munge.key"
SOCKET=$WORK/munge/munge.socket
start munged munged --foreground --force --socket="$SOCKET" --key-file="$WORK/munge/munge.key" \
  --pid-file="$WORK/munge/munged.pid" --log-file="$WORK/munge/munged.log" \
  --seed-file="$WORK/munge/munged.seed"

HOST=$(hostname -s)
CPUS=$(nproc)
export SLURM_CONF=$WORK/slurm/slurm.conf
cat >"$SLURM_CONF" <<CONF
ClusterName=trimlet
SlurmctldHost=$HOST(127.0.0.1)
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$SOCKET
StateSaveLocation=$WORK/slurm/state
SlurmdSpoolDir=$WORK/slurm/spool
SlurmctldPidFile=$WORK/slurm/slurmctld.pid
SlurmdPidFile=$WORK/slurm/slurmd.pid
SlurmctldLogFile=$WORK/slurm/slurmctld.log
SlurmdLogFile=$WORK/slurm/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
SwitchType=switch/none
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
SlurmdTimeout=30
NodeName=trimletnode NodeAddr=127.0.0.1 NodeHostname=$HOST CPUs=$CPUS State=UNKNOWN
PartitionName=trimlet Nodes=trimletnode Default=YES MaxTime=10 State=UP
CONF

start slurmctld slurmctld -D -i -f "$SLURM_CONF"
start slurmd slurmd -D -N trimletnode -f "$SLURM_CONF"

# Tasks still running when the test ends (a failure) are cancelled first.
cleanups+=("scancel --quiet --full --user=root 2>/dev/null")

deadline=$((SECONDS + LIMIT))
until scontrol ping 2>/dev/null | grep -q "UP"; do
  [ $SECONDS -lt $deadline ] || fail "slurmctld did not come up in $LIMIT s"
  sleep 0.2
done

cat >"$WORK/jobs/shard.sh" <<JOB
#!/usr/bin/env bash
cd "$WORK"
exec "$BATCH" $(printf '%q ' "${CROP[@]}") --shard auto \\
  --report "reports/shard-\$SLURM_ARRAY_TASK_ID.json" src sharded
JOB
chmod +x "$WORK/jobs/shard.sh"

cd "$WORK"
remaining=$((deadline - SECONDS))
[ $remaining -gt 5 ] || fail "no time left for the array"
timeout "$remaining" sbatch --wait --array=1-4 --output="$WORK/jobs/shard-%a.out" \
  --chdir="$WORK" "$WORK/jobs/shard.sh" >"$WORK/sbatch.log" 2>&1 ||
  fail "the array failed or ran out of time: $(cat "$WORK/sbatch.log")"

for k in 1 2 3 4; do
  [ -f "reports/shard-$k.json" ] || fail "task $k wrote no report"
  grep -q "\"index\": $k," "reports/shard-$k.json" || fail "task $k is not shard $k"
done
"$BATCH" --merge-reports merged.json reports/shard-*.json >merge.log 2>&1 ||
  fail "the merge failed: $(cat merge.log)"
grep -q "Merged 4 reports: $SCANS files, $SCANS written, 0 skipped, 0 failed" merge.log ||
  fail "unexpected totals: $(cat merge.log)"
check_run "$WORK/merged.json" "$WORK/sharded"
