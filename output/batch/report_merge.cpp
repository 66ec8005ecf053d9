// Joining batch reports (see report_merge.h).
#include "output/batch/report_merge.h"

#include <algorithm>
#include <map>
#include <set>

namespace trimlet {

namespace {

using Kind = JsonValue::Kind;

// A whole number of a report (counts, shard numbers), or false.
bool wholeNumber(const JsonValue* value, long long& number) {
  // Only plain digits pass, so "-3", "1.0" and "1e3" are refused. The 15-digit cap keeps the value
  // at most 999999999999999, well within long long.
  if (!value || value->kind != Kind::kNumber || value->text.empty() || value->text.size() > 15)
    return false;
  number = 0;
  for (char c : value->text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return true;
}

JsonValue numberValue(long long n) {
  JsonValue v;
  v.kind = Kind::kNumber;
  v.text = std::to_string(n);
  return v;
}

JsonValue stringValue(const std::string& text) {
  JsonValue v;
  v.kind = Kind::kString;
  v.text = text;
  return v;
}

JsonValue stringList(const std::vector<std::string>& texts) {
  JsonValue v;
  v.kind = Kind::kArray;
  for (const std::string& t : texts) v.items.push_back(stringValue(t));
  return v;
}

// What one report says, checked.
struct ReportView {
  // `files` points into this report's root, so the view is only usable while the NamedReport
  // lives.
  const NamedReport* report = nullptr;
  std::string source;  // its SOURCE, as written
  bool sharded = false;
  // index and count come from "shard"; runFiles is its "files", the file total of the whole run
  // the shards split.
  long long index = 0, count = 0, runFiles = 0;
  std::vector<const JsonValue*> files;
  std::vector<std::string> unfinished;
};

Result<ReportView> view(const NamedReport& report) {
  auto bad = [&](const std::string& what) {
    return Result<ReportView>::failure(report.name + ": not a batch report (" + what + ")");
  };
  ReportView v;
  v.report = &report;
  const JsonValue& root = report.root;
  if (root.kind != Kind::kObject) return bad("not an object");
  const JsonValue* source = root.find("source");
  if (!source || !source->isString()) return bad("no \"source\"");
  v.source = source->text;
  const JsonValue* files = root.find("files");
  if (!files || files->kind != Kind::kArray) return bad("no \"files\" list");
  for (const JsonValue& file : files->items) {
    const JsonValue* name = file.find("source");
    if (!name || !name->isString()) return bad("a file without its \"source\"");
    v.files.push_back(&file);
  }
  const JsonValue* counts = root.find("counts");
  if (!counts || counts->kind != Kind::kObject) return bad("no \"counts\"");
  // These four counts must be whole numbers. upToDate, noPhoto and review may be missing, and then
  // add 0 in mergeReports.
  for (const char* key : {"files", "written", "skipped", "failed"}) {
    long long n = 0;
    if (!wholeNumber(counts->find(key), n)) return bad(std::string("no count of ") + key);
  }
  if (const JsonValue* unfinished = root.find("unfinished")) {
    if (unfinished->kind != Kind::kArray) return bad("\"unfinished\" is not a list");
    for (const JsonValue& name : unfinished->items) {
      if (!name.isString()) return bad("\"unfinished\" holds a non-string");
      v.unfinished.push_back(name.text);
    }
  }
  if (const JsonValue* shard = root.find("shard")) {
    v.sharded = true;
    if (!wholeNumber(shard->find("index"), v.index) ||
        !wholeNumber(shard->find("count"), v.count) ||
        !wholeNumber(shard->find("files"), v.runFiles) || v.index < 1 || v.index > v.count)
      return bad("a malformed \"shard\"");
  }
  return v;
}

// A source's path below its report's SOURCE: the key that orders the files
// and finds duplicates, whatever each machine called SOURCE.
std::string keyOf(const ReportView& v, const std::string& source) {
  // This is a plain prefix test on SOURCE as written. SOURCE "/a/" with "/a/b.tif" gives "b.tif",
  // while an empty SOURCE keeps the whole source.
  if (!v.source.empty() && source.compare(0, v.source.size(), v.source) == 0)
    return source.substr(v.source.size());
  return source;
}

std::string shardText(const ReportView& v) {
  return "shard " + std::to_string(v.index) + " of " + std::to_string(v.count) + " over " +
         std::to_string(v.runFiles) + " files";
}

// The shards' checks: one run, every shard there once, every file counted.
void checkShards(const std::vector<ReportView>& views, MergedReports& merged) {
  const ReportView* first = nullptr;
  for (const ReportView& v : views) {
    if (!v.sharded) continue;
    // The first sharded report sets the run that every other report is compared against.
    if (!first) first = &v;
  }
  if (!first) return;
  for (const ReportView& v : views) {
    if (!v.sharded) {
      merged.problems.push_back(v.report->name +
                                " is not a shard's report, but others are: its files may be "
                                "processed twice");
      continue;
    }
    // A mismatch is only reported here; such a shard still enters the tallies below when its count
    // matches.
    if (v.count != first->count || v.runFiles != first->runFiles)
      merged.problems.push_back(v.report->name + " (" + shardText(v) + ") and " +
                                first->report->name + " (" + shardText(*first) +
                                ") are not shards of one run");
  }
  std::map<long long, const ReportView*> byIndex;
  long long given = 0;
  for (const ReportView& v : views) {
    // Shards with a different count are left out of the index and the file tally.
    if (!v.sharded || v.count != first->count) continue;
    auto seen = byIndex.find(v.index);
    if (seen != byIndex.end()) {
      merged.problems.push_back(
          "shard " + std::to_string(v.index) + " of " + std::to_string(v.count) +
          " is in two reports: " + seen->second->report->name + ", " + v.report->name);
      continue;
    }
    byIndex[v.index] = &v;
    // Each shard accounts for the files it recorded plus those it left unfinished. For example,
    // shards holding 40+2 and 38 files account for 80 of a run of 80.
    given += static_cast<long long>(v.files.size() + v.unfinished.size());
  }
  std::vector<long long> absent;
  for (long long k = 1; k <= first->count; ++k)
    if (!byIndex.count(k)) absent.push_back(k);
  // This is negative when the reports hold more files than the run; that case is reported without
  // the "in no report" part.
  const long long unaccounted = first->runFiles - given;
  for (long long k : absent)
    merged.problems.push_back("shard " + std::to_string(k) + " of " + std::to_string(first->count) +
                              " has no report");
  if (unaccounted != 0)
    merged.problems.push_back(
        "the reports account for " + std::to_string(given) + " of the run's " +
        std::to_string(first->runFiles) + " files" +
        (unaccounted > 0 ? " (" + std::to_string(unaccounted) + " in no report)" : ""));
}

}  // namespace

Result<MergedReports> mergeReports(const std::vector<NamedReport>& reports) {
  std::vector<ReportView> views;
  for (const NamedReport& report : reports) {
    auto v = view(report);
    // The first report that is not a batch report refuses the whole merge.
    if (!v) return Result<MergedReports>::failure(v.reason());
    views.push_back(std::move(*v));
  }
  MergedReports merged;
  bool dryRun = false;
  for (const ReportView& v : views) {
    const JsonValue* counts = v.report->root.find("counts");
    long long n = 0;
    merged.written += wholeNumber(counts->find("written"), n) ? n : 0;
    merged.skipped += wholeNumber(counts->find("skipped"), n) ? n : 0;
    merged.upToDate += wholeNumber(counts->find("upToDate"), n) ? n : 0;
    merged.failed += wholeNumber(counts->find("failed"), n) ? n : 0;
    merged.noPhoto += wholeNumber(counts->find("noPhoto"), n) ? n : 0;
    merged.review += wholeNumber(counts->find("review"), n) ? n : 0;
    // These are the records listed, not the reports' own "files" counts, and a duplicate is
    // counted once per record.
    merged.files += static_cast<long long>(v.files.size());
    const JsonValue* flag = v.report->root.find("dryRun");
    // The merge is a dry run if any one report is.
    dryRun = dryRun || (flag && flag->kind == Kind::kBool && flag->flag);
  }

  // Every file record, in path order.
  struct Entry {
    std::string key;
    size_t report;
    const JsonValue* file;
  };
  std::vector<Entry> entries;
  for (size_t r = 0; r < views.size(); ++r)
    for (const JsonValue* file : views[r].files)
      entries.push_back(Entry{keyOf(views[r], file->find("source")->text), r, file});
  // The stable sort keeps the given report order among equal keys, so duplicates stay in that
  // order in the output.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  // Each pass covers one run of equal keys, [i, j).
  for (size_t i = 0; i < entries.size();) {
    size_t j = i + 1;
    while (j < entries.size() && entries[j].key == entries[i].key) ++j;
    if (j - i > 1) {
      // A duplicate is named by its first record's source as written.
      const std::string& source = entries[i].file->find("source")->text;
      merged.duplicates.push_back(source);
      std::string names;
      for (size_t k = i; k < j; ++k)
        names += (k > i ? ", " : "") + views[entries[k].report].report->name;
      merged.problems.push_back(source + " is in " + std::to_string(j - i) + " records: " + names);
    }
    i = j;
  }
  // An unfinished file that another report did process is not missing.
  std::set<std::string> recorded;
  for (const Entry& e : entries) recorded.insert(e.key);
  std::vector<std::pair<std::string, std::string>> missing;  // key, source
  for (const ReportView& v : views)
    for (const std::string& source : v.unfinished)
      if (!recorded.count(keyOf(v, source))) missing.emplace_back(keyOf(v, source), source);
  // Sorting by key lists the missing files in path order.
  std::sort(missing.begin(), missing.end());
  for (const auto& m : missing) {
    merged.missing.push_back(m.second);
    merged.problems.push_back(m.second + " was not processed (its run did not finish)");
  }
  // The shard problems come after the duplicate and missing ones in "problems".
  checkShards(views, merged);

  JsonValue root;
  root.kind = Kind::kObject;
  // The source and output are those of the first report; with no reports, both are empty strings.
  const JsonValue* output = views.empty() ? nullptr : views.front().report->root.find("output");
  root.members.emplace_back("source", stringValue(views.empty() ? "" : views.front().source));
  root.members.emplace_back(
      "output", stringValue(output && output->isString() ? output->text : std::string()));
  JsonValue dry;
  dry.kind = Kind::kBool;
  dry.flag = dryRun;
  root.members.emplace_back("dryRun", dry);
  root.members.emplace_back("reports", numberValue(static_cast<long long>(views.size())));
  for (const ReportView& v : views) {
    // Only the first sharded report's count and files are written; checkShards has already
    // reported any disagreement.
    if (!v.sharded) continue;
    JsonValue shards;
    shards.kind = Kind::kObject;
    shards.members.emplace_back("count", numberValue(v.count));
    shards.members.emplace_back("files", numberValue(v.runFiles));
    root.members.emplace_back("shards", shards);
    break;
  }
  JsonValue counts;
  counts.kind = Kind::kObject;
  counts.members.emplace_back("files", numberValue(merged.files));
  counts.members.emplace_back("written", numberValue(merged.written));
  counts.members.emplace_back("skipped", numberValue(merged.skipped));
  // upToDate, noPhoto and review are written only when above 0.
  if (merged.upToDate > 0) counts.members.emplace_back("upToDate", numberValue(merged.upToDate));
  counts.members.emplace_back("failed", numberValue(merged.failed));
  if (merged.noPhoto > 0) counts.members.emplace_back("noPhoto", numberValue(merged.noPhoto));
  if (merged.review > 0) counts.members.emplace_back("review", numberValue(merged.review));
  root.members.emplace_back("counts", counts);
  if (!merged.duplicates.empty())
    root.members.emplace_back("duplicates", stringList(merged.duplicates));
  if (!merged.missing.empty()) root.members.emplace_back("missing", stringList(merged.missing));
  if (!merged.problems.empty()) root.members.emplace_back("problems", stringList(merged.problems));
  JsonValue files;
  files.kind = Kind::kArray;
  files.items.reserve(entries.size());
  // Every record is written, duplicates included, in key order.
  for (const Entry& e : entries) files.items.push_back(*e.file);
  root.members.emplace_back("files", std::move(files));
  writeJson(merged.text, root);
  return merged;
}

}  // namespace trimlet
