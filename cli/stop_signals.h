#pragma once
// The signals that ask a run to stop: Ctrl+C (SIGINT), and what schedulers
// and a closed terminal send (SIGTERM from Slurm, Kubernetes or kill,
// SIGHUP). The first of them sets the flag the batch polls between files:
// the file at hand is finished, the report written whole, the summary
// printed, and the run ends with status 1. A second one ends the program at
// once (the default action), for a user who does not want to wait.
// Interrupted system calls are restarted, so a read of the list of files
// from standard input goes on.

#include <atomic>

namespace trimlet {

// Installs the handlers; the returned flag turns true at the first signal.
const std::atomic<bool>& installStopSignals();

}  // namespace trimlet
