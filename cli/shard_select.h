#pragma once
// --shard on the command line: narrows a batch request to its shard
// (output/batch/shard.h). The files of the walk over SOURCE, or of the
// list, become the request's list of this shard's files, and the request
// records the shard for the report. Fails with a reason (a usage error) when
// "auto" finds no scheduler's task number.

#include <string>

#include "cli/cli_batch.h"
#include "engine/result.h"
#include "output/batch/shard.h"

namespace trimlet {

Status selectShard(const std::string& shardText, BatchRequest& request,
                   const EnvironmentLookup& lookup);

}  // namespace trimlet
