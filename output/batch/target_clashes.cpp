// Targets decided before the first write (see target_clashes.h).
#include "output/batch/target_clashes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

namespace trimlet {

namespace fs = std::filesystem;

namespace {

// Folders resolved once each: links and "." followed as far as they exist.
class FolderKeys {
 public:
  std::string of(const std::string& folder) {
    auto found = keys_.find(folder);
    if (found != keys_.end()) return found->second;
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(fs::absolute(folder.empty() ? "." : folder, ec), ec);
    std::string key = ec ? folder : resolved.string();
    if (key.empty() || key.back() != '/') key += '/';
    keys_.emplace(folder, key);
    return key;
  }

 private:
  std::map<std::string, std::string> keys_;
};

// The comparison key of a file name in a resolved folder: the extension
// (the last four characters) in lower case.
std::string nameKey(const std::string& folderKey, const std::string& name) {
  std::string key = folderKey + name;
  for (size_t i = key.size() >= 4 ? key.size() - 4 : 0; i < key.size(); ++i)
    key[i] = char(std::tolower(static_cast<unsigned char>(key[i])));
  return key;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `key` without a photo number "_<digits>" before its extension, or empty.
std::string withoutPhotoNumber(const std::string& key) {
  if (key.size() < 7) return std::string();
  const size_t ext = key.size() - 4;
  size_t digits = ext;
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(key[digits - 1]))) --digits;
  if (digits == ext || digits == 0 || key[digits - 1] != '_') return std::string();
  return key.substr(0, digits - 1) + key.substr(ext);
}

struct Planned {
  size_t index;
  std::string source, sourceKey;
  std::string target, targetKey;
};

// "a.jpg and a.png both make out/a.png": names alone when the sources share
// a folder, else their paths.
std::string clashText(std::vector<const Planned*> group) {
  // In name order, so the message is the same whatever the listing order.
  std::sort(group.begin(), group.end(),
            [](const Planned* a, const Planned* b) { return a->source < b->source; });
  bool oneFolder = true;
  for (const Planned* p : group)
    oneFolder = oneFolder && folderOf(p->source) == folderOf(group.front()->source);
  std::string text;
  for (size_t i = 0; i < group.size(); ++i) {
    if (i > 0) text += i + 1 == group.size() ? " and " : ", ";
    text += oneFolder ? nameOf(group[i]->source) : group[i]->source;
  }
  text += group.size() == 2 ? " both make " : " all make ";
  return text + group.front()->target;
}

}  // namespace

int settleTargets(std::vector<ListedFile>& files, const TargetRules& rules) {
  FolderKeys folders;
  std::vector<Planned> planned;
  for (size_t i = 0; i < files.size(); ++i) {
    const BatchItem& item = files[i].item;
    if (!files[i].problem.empty()) continue;
    Planned p;
    p.index = i;
    p.source = item.folder + item.name;
    p.sourceKey = nameKey(folders.of(item.folder), item.name);
    p.target =
        targetPathFor(outputPathFor(item.outputFolder, item.name, rules.affix, rules.affixPosition),
                      rules.format);
    p.targetKey = nameKey(folders.of(item.outputFolder), nameOf(p.target));
    planned.push_back(std::move(p));
  }

  // 1. The run's own results are not sources of it.
  std::vector<bool> leftOut(files.size(), false);
  int results = 0;
  if (!rules.affix.empty() || rules.split) {
    std::set<std::string> targets;
    for (const Planned& p : planned) targets.insert(p.targetKey);
    for (const Planned& p : planned) {
      const bool named = p.sourceKey != p.targetKey && targets.count(p.sourceKey) > 0;
      const std::string unnumbered = rules.split ? withoutPhotoNumber(p.sourceKey) : "";
      const bool photo = !unnumbered.empty() && targets.count(unnumbered) > 0;
      if (named || photo) {
        leftOut[p.index] = true;
        ++results;
      }
    }
  }

  // 2. Targets that two files make.
  std::map<std::string, std::vector<const Planned*>> byTarget;
  std::map<std::string, const Planned*> sources;
  for (const Planned& p : planned) {
    if (leftOut[p.index]) continue;
    byTarget[p.targetKey].push_back(&p);
    sources[p.sourceKey] = &p;
  }
  for (const auto& entry : byTarget) {
    const std::vector<const Planned*>& group = entry.second;
    if (group.size() < 2) continue;
    // Files that each replace only themselves, spelt apart by case, are
    // different files on this file system.
    std::set<std::string> spellings;
    bool ownOnly = true;
    for (const Planned* p : group) {
      ownOnly = ownOnly && p->target == p->source;
      spellings.insert(p->target);
    }
    if (ownOnly && spellings.size() == group.size()) continue;
    const std::string text = clashText(group);
    for (const Planned* p : group) files[p->index].problem = text;
  }

  // 3. Targets that are another file's source.
  for (const Planned& p : planned) {
    if (leftOut[p.index] || !files[p.index].problem.empty() || p.target == p.source) continue;
    auto other = sources.find(p.targetKey);
    if (other == sources.end() || other->second == &p) continue;
    files[p.index].problem = "its result " + p.target + " would replace " + other->second->source +
                             ", a source of this run";
  }

  // 4. Output folders that a link leads elsewhere.
  if (!rules.output.empty()) {
    const std::string root = folders.of(rules.output);
    for (const Planned& p : planned) {
      if (leftOut[p.index] || !files[p.index].problem.empty()) continue;
      const std::string& folder = files[p.index].item.outputFolder;
      if (folders.of(folder).compare(0, root.size(), root) != 0)
        files[p.index].problem =
            "its output folder " + folder + " leads out of " + rules.output + " through a link";
    }
  }

  if (results > 0) {
    std::vector<ListedFile> kept;
    kept.reserve(files.size() - size_t(results));
    for (size_t i = 0; i < files.size(); ++i)
      if (!leftOut[i]) kept.push_back(std::move(files[i]));
    files = std::move(kept);
  }
  int number = 1;
  for (ListedFile& file : files) file.item.number = number++;
  return results;
}

}  // namespace trimlet
