#pragma once
// Shards: the K-th of N disjoint parts of a batch's files, so that N
// processes (a job array on a cluster, a pool of machines) together crop
// every file exactly once without a list cut by hand.
//
// Membership. A file belongs to shard K of N when
//   mix(FNV-1a 64 of its path relative to SOURCE) mod N == K - 1,
// the path being the UTF-8 bytes as named below SOURCE with "/" between
// folders ("sub/scan 01.jpg"), and mix the 64-bit finaliser of MurmurHash3
// (so that names that differ in one digit spread over small N too). It
// depends on nothing but that path: not on the machine, the order of a
// folder's listing, the other files, or where SOURCE is mounted. A file
// added or renamed moves only itself.
//
//   parseShard         "K/N" with 1 <= K <= N <= kMaxShards; "auto" and
//                      "auto/N" are left to shardFromEnvironment.
//   shardFromEnvironment  K and N of a scheduler's task:
//     Slurm job array   K = (SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN)
//                       / SLURM_ARRAY_TASK_STEP + 1 (the step 1 when unset),
//                       N = SLURM_ARRAY_TASK_COUNT; an array whose ids are
//                       not one evenly stepped range fails. With "auto/N"
//                       N must agree with the count.
//     Kubernetes indexed job  K = JOB_COMPLETION_INDEX + 1 (it counts from
//                       0); N only from "auto/N" (the pod is not told).
//     Slurm is asked first; neither there is a failure naming both.
//   shardOfWalk        the files of a folder walk (batch_walk.h) that fall in
//                      the shard, as list entries numbered 1..n in walk
//                      order; `total` gets the walk's whole count.
//   shardOfList        the same for a list's entries (file_list.h); an entry
//                      outside SOURCE is placed by the name the list gave,
//                      so exactly one shard reports it.
// Neither creates a folder.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/result.h"
#include "output/batch/file_list.h"

namespace trimlet {

constexpr int kMaxShards = 1000000;

struct Shard {
  int index = 1;  // K, 1..count
  int count = 1;  // N
};

// What "--shard" said: a fixed shard, or "auto" with an optional count.
struct ShardRequest {
  bool automatic = false;
  Shard fixed;        // when not automatic
  int autoCount = 0;  // "auto/N"; 0 for plain "auto"
};

Result<ShardRequest> parseShard(const std::string& text);

// `lookup` returns an environment variable's value or nullptr.
using EnvironmentLookup = std::function<const char*(const char*)>;
Result<Shard> shardFromEnvironment(int autoCount, const EnvironmentLookup& lookup);

uint64_t shardHash(const std::string& relativePath);
bool inShard(const std::string& relativePath, const Shard& shard);

// sourceFolder and outputFolder end with "/".
std::vector<ListedFile> shardOfWalk(const std::string& sourceFolder,
                                    const std::string& outputFolder, bool recurse,
                                    const Shard& shard, int& total);
std::vector<ListedFile> shardOfList(const std::string& sourceFolder, std::vector<ListedFile> listed,
                                    const Shard& shard);

}  // namespace trimlet
