// --shard on the command line (see shard_select.h).
#include "cli/shard_select.h"

namespace trimlet {

// A parse failure's reason is passed on and a fixed "K/N" is returned as it is. The "auto" forms
// take the shard from the environment through `lookup`, using the parsed count.
Result<Shard> resolveShard(const std::string& shardText, const EnvironmentLookup& lookup) {
  auto parsed = parseShard(shardText);
  if (!parsed) return Result<Shard>::failure(parsed.reason());
  if (!parsed->automatic) return parsed->fixed;
  return shardFromEnvironment(parsed->autoCount, lookup);
}

// `total` is the file count before narrowing: the list's size, or the count shardOfWalk sets
// through its out parameter. Afterwards the request always works from a list.
void applyShard(const Shard& shard, BatchRequest& request) {
  int total = 0;
  if (request.fromList) {
    total = int(request.listed.size());
    request.listed = shardOfList(request.source, std::move(request.listed), shard);
  } else {
    request.listed = shardOfWalk(request.source, request.output, request.recurse, shard, total);
    request.fromList = true;
  }
  request.shard = ReportShard{shard.index, shard.count, total};
}

}  // namespace trimlet
