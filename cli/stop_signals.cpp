/*
 * Turns the first SIGINT, SIGTERM or SIGHUP into a flag the caller polls. The handler also puts
 * back the default action for all three signals, so a later one ends the process.
 */
#include "cli/stop_signals.h"

#include <signal.h>

namespace trimlet {

namespace {

std::atomic<bool> g_stop{false};
const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onStop(int) {
  g_stop.store(true);
  // A second signal ends the program at once.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  for (int signal : kStopSignals) sigaction(signal, &fallback, nullptr);
}

}  // namespace

const std::atomic<bool>& installStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStop;
  sigemptyset(&action.sa_mask);
  // All three signals are blocked while the handler runs. A second signal that arrives meanwhile
  // stays pending until the defaults are back, and then ends the program.
  for (int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESTART;
  for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
  return g_stop;
}

}  // namespace trimlet
