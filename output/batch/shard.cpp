// Shards of a batch's files (see shard.h).
#include "output/batch/shard.h"

#include "output/batch/batch_walk.h"
#include "output/batch/folder_scan.h"

namespace trimlet {

namespace {

// A plain decimal number (digits only, no sign or blanks), at most `limit`.
bool parseCount(const std::string& text, long long limit, long long& value) {
  // The twelve-digit cap keeps value below 10^12, so value * 10 cannot overflow a long long before
  // the limit is checked. Empty text fails, and leading zeros are accepted ("007" gives 7).
  if (text.empty() || text.size() > 12) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= limit;
}

const char* const kShardForm = "--shard takes K/N (1 <= K <= N), auto or auto/N";

Result<Shard> environmentFailure(const std::string& text) {
  return Result<Shard>::failure("--shard auto: " + text);
}

// The Slurm array task's place: its id's step from the array's first id.
Result<Shard> slurmShard(const char* id, int autoCount, const EnvironmentLookup& lookup) {
  // Any of these may be null. MIN and COUNT are required, STEP is taken as 1 when unset, and MAX
  // only serves the even-range check below.
  const char* minimum = lookup("SLURM_ARRAY_TASK_MIN");
  const char* count = lookup("SLURM_ARRAY_TASK_COUNT");
  const char* maximum = lookup("SLURM_ARRAY_TASK_MAX");
  const char* step = lookup("SLURM_ARRAY_TASK_STEP");
  long long taskId = 0, first = 0, tasks = 0, last = 0, stride = 1;
  // Ids and the minimum may reach ten times kMaxShards, because a stepped array's ids run past its
  // task count. COUNT itself is capped at kMaxShards and must be at least 1.
  if (!parseCount(id, kMaxShards * 10LL, taskId) || !minimum ||
      !parseCount(minimum, kMaxShards * 10LL, first) || !count ||
      !parseCount(count, kMaxShards, tasks) || tasks < 1)
    return environmentFailure(
        "the Slurm array task id needs SLURM_ARRAY_TASK_MIN and SLURM_ARRAY_TASK_COUNT as "
        "numbers");
  if (step && (!parseCount(step, kMaxShards * 10LL, stride) || stride < 1))
    return environmentFailure("SLURM_ARRAY_TASK_STEP is not a number");
  // MIN..MAX must hold exactly COUNT ids spaced by the step. For example, MIN 3, MAX 11, STEP 2
  // gives (11 - 3) / 2 + 1 = 5, which must equal COUNT. An unset or unparsable MAX fails here.
  const bool evenRange = maximum && parseCount(maximum, kMaxShards * 10LL, last) && last >= first &&
                         (last - first) % stride == 0 && (last - first) / stride + 1 == tasks;
  // The id must be one of those ids. With MIN 3 and STEP 2, id 7 gives (7 - 3) / 2 = 2, so shard
  // 3. Id 8 fails because it is off the step.
  if (!evenRange || taskId < first || (taskId - first) % stride != 0 ||
      (taskId - first) / stride >= tasks)
    return environmentFailure(
        "the Slurm array's task ids are not one evenly stepped range (such as --array=1-8); "
        "give the shard as --shard K/N");
  // An autoCount of 0 (plain "auto") accepts whatever count the array has.
  if (autoCount > 0 && autoCount != tasks)
    return environmentFailure("the Slurm array has " + std::to_string(tasks) + " tasks, not " +
                              std::to_string(autoCount));
  return Shard{int((taskId - first) / stride) + 1, int(tasks)};
}

}  // namespace

Result<ShardRequest> parseShard(const std::string& text) {
  ShardRequest request;
  // With no slash, head is the whole text and tail stays empty.
  const size_t slash = text.find('/');
  const std::string head = text.substr(0, slash);
  const std::string tail = slash == std::string::npos ? std::string() : text.substr(slash + 1);
  long long k = 0, n = 0;
  if (head == "auto") {
    request.automatic = true;
    if (slash == std::string::npos) return request;
    // "auto/" (empty tail) and "auto/0" fail here.
    if (!parseCount(tail, kMaxShards, n) || n < 1)
      return Result<ShardRequest>::failure(std::string(kShardForm) + ", not \"" + text + "\"");
    request.autoCount = int(n);
    return request;
  }
  // "4" (no slash), "0/4", "5/4" and "2/4/5" all fail; in the last, the tail "4/5" holds a
  // non-digit.
  if (slash == std::string::npos || !parseCount(head, kMaxShards, k) ||
      !parseCount(tail, kMaxShards, n) || k < 1 || k > n)
    return Result<ShardRequest>::failure(std::string(kShardForm) + ", not \"" + text + "\"");
  request.fixed = Shard{int(k), int(n)};
  return request;
}

Result<Shard> shardFromEnvironment(int autoCount, const EnvironmentLookup& lookup) {
  // When both schedulers' variables are set, Slurm's is used.
  if (const char* id = lookup("SLURM_ARRAY_TASK_ID")) return slurmShard(id, autoCount, lookup);
  if (const char* index = lookup("JOB_COMPLETION_INDEX")) {
    long long k = 0;
    if (!parseCount(index, kMaxShards, k))
      return environmentFailure("JOB_COMPLETION_INDEX is not a number");
    if (autoCount == 0)
      return environmentFailure(
          "a Kubernetes indexed job does not tell the number of shards; give it as "
          "--shard auto/N (N = the job's completions)");
    // The index counts from 0, so with auto/4, index 3 is the last shard, 4 of 4.
    if (k >= autoCount)
      return environmentFailure("JOB_COMPLETION_INDEX " + std::to_string(k) +
                                " is not below the number of shards " + std::to_string(autoCount));
    return Shard{int(k) + 1, autoCount};
  }
  return environmentFailure(
      "no scheduler's task number in the environment (SLURM_ARRAY_TASK_ID of a Slurm job "
      "array, JOB_COMPLETION_INDEX of a Kubernetes indexed job); give the shard as --shard K/N");
}

uint64_t shardHash(const std::string& relativePath) {
  // The hash is the FNV-1a offset basis and prime over each byte, wrapping modulo 2^64.
  uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a 64
  for (unsigned char c : relativePath) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  // MurmurHash3's finaliser: every input bit reaches the low bits.
  h ^= h >> 33;
  // The shifts and multiplies carry the high bits into the low bits, which the modulo in inShard
  // uses.
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

bool inShard(const std::string& relativePath, const Shard& shard) {
  // count must be at least 1. Each path yields exactly one remainder, so it lies in exactly one of
  // the N shards.
  return shardHash(relativePath) % uint64_t(shard.count) == uint64_t(shard.index - 1);
}

namespace {

// The file's path below SOURCE, as a walk or a list names it.
std::string relativeName(const std::string& sourceFolder, const BatchItem& item) {
  // A folder beginning with sourceFolder loses that prefix, and any other folder is kept whole.
  // For example, source "/data/", folder "/data/sub/" and name "a.jpg" give "sub/a.jpg".
  const std::string& folder = item.folder;
  const std::string below = folder.compare(0, sourceFolder.size(), sourceFolder) == 0
                                ? folder.substr(sourceFolder.size())
                                : folder;
  return below + item.name;
}

}  // namespace

std::vector<ListedFile> shardOfWalk(const std::string& sourceFolder,
                                    const std::string& outputFolder, bool recurse,
                                    const Shard& shard, int& total) {
  std::vector<std::string> queue;
  // The folder queue that CountImageFiles fills is what BatchWalk walks.
  CountImageFiles(sourceFolder, recurse, queue);
  total = 0;
  BatchWalk walk(sourceFolder, outputFolder, queue, false);
  std::vector<ListedFile> files;
  BatchItem item;
  while (walk.next(item)) {
    // total counts every walked file, in the shard or not, so that the shards' reports can be
    // checked against one run size.
    ++total;
    ListedFile file;
    file.entry = relativeName(sourceFolder, item);
    if (!inShard(file.entry, shard)) continue;
    file.item = item;
    // Numbers run 1..n within the shard, with no gaps left by files of other shards.
    file.item.number = int(files.size()) + 1;
    files.push_back(std::move(file));
  }
  return files;
}

std::vector<ListedFile> shardOfList(const std::string& sourceFolder, std::vector<ListedFile> listed,
                                    const Shard& shard) {
  std::vector<ListedFile> files;
  for (ListedFile& file : listed) {
    // An entry outside SOURCE has no folder: it goes by the name as listed.
    const std::string name =
        file.item.folder.empty() ? file.entry : relativeName(sourceFolder, file.item);
    // A listed file is kept or dropped by the same hash as a walked one, so a list and a walk of
    // the same tree shard alike.
    if (!inShard(name, shard)) continue;
    // Kept entries are renumbered 1..n in list order.
    file.item.number = int(files.size()) + 1;
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace trimlet
