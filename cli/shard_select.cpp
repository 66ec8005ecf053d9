// --shard on the command line (see shard_select.h).
#include "cli/shard_select.h"

namespace trimlet {

Status selectShard(const std::string& shardText, BatchRequest& request,
                   const EnvironmentLookup& lookup) {
  auto parsed = parseShard(shardText);
  if (!parsed) return Status::failure(parsed.reason());
  Shard shard = parsed->fixed;
  if (parsed->automatic) {
    auto found = shardFromEnvironment(parsed->autoCount, lookup);
    if (!found) return Status::failure(found.reason());
    shard = *found;
  }
  int total = 0;
  if (request.fromList) {
    total = int(request.listed.size());
    request.listed = shardOfList(request.source, std::move(request.listed), shard);
  } else {
    request.listed = shardOfWalk(request.source, request.output, request.recurse, shard, total);
    request.fromList = true;
  }
  request.shard = ReportShard{shard.index, shard.count, total};
  return Status::success();
}

}  // namespace trimlet
