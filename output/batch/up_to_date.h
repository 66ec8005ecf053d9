#pragma once
// Resuming a batch: a target that is at least as new as its source was
// written by an earlier run from that very source and need not be made
// again (--overwrite newer). A target a killed run was writing is not
// there at all (results are written whole or not at all), so it is made.
//
// targetUpToDate(source, target): true when `target` exists and its
// modification time (to the nanosecond) is not older than the source's.
// A missing or unreadable source is never up to date: its failure shows
// where it is read. Symbolic links are followed, as the reader and writer
// follow them.

#include <string>

namespace trimlet {

bool targetUpToDate(const std::string& source, const std::string& target);

}  // namespace trimlet
