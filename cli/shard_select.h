#pragma once
// --shard on the command line (output/batch/shard.h).
//   resolveShard  the shard "K/N", "auto" or "auto/N" names, "auto" from the
//                 scheduler's environment; a reason (a usage error) when
//                 there is none. Called before anything is created.
//   applyShard    narrows the request to the shard: the files of the walk
//                 over SOURCE, or of the list, become the request's list of
//                 this shard's files, and the request records the shard for
//                 the report.

#include <string>

#include "cli/cli_batch.h"
#include "engine/result.h"
#include "output/batch/shard.h"

namespace trimlet {

Result<Shard> resolveShard(const std::string& shardText, const EnvironmentLookup& lookup);

void applyShard(const Shard& shard, BatchRequest& request);

}  // namespace trimlet
