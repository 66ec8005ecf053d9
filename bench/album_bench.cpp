// Album scans: how well trimlet-batch finds the photos on generated album
// pages (album/album_pages.h) whose truth is known exactly, and how long it
// takes. The batch runs once per category of page, as
//   BATCH --split --straighten --auto-background --dry-run --jobs 1
//         --report R.json --files-from LIST PAGES OUT
// with an empty settings store, and its report's rectangles are scored
// (album/album_score.h): count accuracy, F1 at IoU 0.5 and 0.85, box quality,
// and the CPU time of the batch per page, per category and per page size.
//
//   album_bench --batch PATH [--pages DIR] [--quick] [--category A,B]
//               [--flags "..."] [--worst N [--details]] [--photos DIR]...
//               [--leaf-flags "..."] [--no-leaves] [--csv FILE] [--generate-only]
//
// --pages DIR keeps the generated pages (and their truth, truth.tsv) in DIR
// and reuses them on the next run; without it they go to a temporary folder
// removed at the end. --quick scores 2 pages of each 1400 x 1000 category
// and 1 of each 12 MP one instead of 10 and 4. --flags replaces the finder's
// flags (quoted as in a shell); a batch that does not know one of them runs
// without it. --worst N lists the N pages of lowest box quality with their
// files, --details adds their true and found rectangles; --csv FILE writes
// every page's figures, to compare two runs. The review flags of
// the report are counted against the pages that were really wrong.
// Then the leaves: the batch runs again with --leaf-flags (default
// "--pages --auto-background") over the pages that have a leaf, and the leaf
// rectangles of its report are scored against the leaves of the pages'
// plans (album/leaf_truth.h) the same way, in a table of their own;
// --no-leaves leaves that out; --worst lists the worst pages of the leaves
// too.
// --photos names the folders of real photographs (default
// /usr/share/backgrounds, which bench/album_bench.sh fills from Debian's
// wallpaper packages); without any, every picture is drawn.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "album/album_pages.h"
#include "album/bench_results.h"
#include "album/leaf_truth.h"
#include "album/report_reader.h"
#include "album/shell_words.h"

namespace fs = std::filesystem;
using namespace trimlet::album;

namespace {

struct Options {
  std::string batch;
  std::string pages;
  bool quick = false;
  std::set<std::string> only;
  std::string flags = "--split --straighten --auto-background";
  std::string leafFlags = "--pages --auto-background";
  bool leaves = true;
  int worst = 0;
  bool details = false;
  std::string csv;
  std::vector<std::string> photos;
  bool generateOnly = false;
  uint64_t set = 0;
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(
      stderr,
      "album_bench: %s\nusage: album_bench --batch PATH [--pages DIR] [--quick] [--category A,B]\n"
      "       [--flags \"...\"] [--worst N [--details]] [--photos DIR]...\n"
      "       [--leaf-flags \"...\"] [--no-leaves] [--csv FILE] [--generate-only] [--set N]\n",
      why);
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(("missing value after " + a).c_str());
      return argv[++i];
    };
    if (a == "-h" || a == "--help") {
      std::printf(
          "album_bench --batch PATH [--pages DIR] [--quick] [--category A,B] [--flags \"...\"]\n"
          "            [--worst N [--details]] [--photos DIR]... [--leaf-flags \"...\"]\n"
          "            [--no-leaves] [--csv FILE] [--generate-only]\n"
          "Scores the photos trimlet-batch finds on generated album scans.\n"
          "  --batch PATH      the trimlet-batch to run\n"
          "  --pages DIR       keep the pages (and truth.tsv) here and reuse them\n"
          "  --quick           2 pages per 1400 x 1000 category, 1 per 12 MP one\n"
          "  --category A,B    only these categories\n"
          "  --flags \"...\"     the finder's flags (default: %s)\n"
          "  --leaf-flags \"...\" the leaves' flags (default: %s)\n"
          "  --no-leaves       do not score the leaves\n"
          "  --worst N         list the N worst pages; --details adds their rectangles\n"
          "  --csv FILE        one line per page: its figures, to compare runs\n"
          "  --photos DIR      folder of real photographs (default /usr/share/backgrounds)\n"
          "  --generate-only   make the pages and stop\n"
          "  --set N           a fresh set of pages (default 0, the set the figures are\n"
          "                    kept for); use its own --pages folder\n"
          "Categories:\n",
          Options().flags.c_str(), Options().leafFlags.c_str());
      for (const Category& c : categories()) std::printf("  %-15s %s\n", c.name, c.what);
      std::exit(0);
    }
    if (a == "--batch")
      o.batch = value();
    else if (a == "--pages")
      o.pages = value();
    else if (a == "--quick")
      o.quick = true;
    else if (a == "--flags")
      o.flags = value();
    else if (a == "--leaf-flags")
      o.leafFlags = value();
    else if (a == "--no-leaves")
      o.leaves = false;
    else if (a == "--worst")
      o.worst = std::max(0, std::atoi(value().c_str()));
    else if (a == "--photos")
      o.photos.push_back(value());
    else if (a == "--generate-only")
      o.generateOnly = true;
    else if (a == "--set")
      o.set = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--details")
      o.details = true;
    else if (a == "--csv")
      o.csv = value();
    else if (a == "--category") {
      std::istringstream s(value());
      std::string one;
      while (std::getline(s, one, ',')) o.only.insert(one);
    } else
      usage(("unknown option " + a).c_str());
  }
  if (o.batch.empty() && !o.generateOnly) usage("--batch is required");
  if (o.photos.empty()) o.photos.push_back("/usr/share/backgrounds");
  for (const std::string& c : o.only) {
    const auto& all = categories();
    if (std::none_of(all.begin(), all.end(), [&](const Category& k) { return c == k.name; }))
      usage(("unknown category " + c).c_str());
  }
  return o;
}

bool readText(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

bool writeText(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!(out << text)) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

std::string generatorVersion(const PictureLibrary& lib) {
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < lib.photoCount(); ++i)
    for (char c : lib.photoPath(i)) h = (h ^ uint8_t(c)) * 1099511628211ull;
  char buf[96];
  std::snprintf(buf, sizeof buf, "album-pages %d photos %d %016llx", kAlbumPagesVersion,
                lib.photoCount(), (unsigned long long)h);
  return buf;
}

std::string pageName(const Category& c, int index) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s-%02d.jpg", c.name, index + 1);
  return buf;
}

// Runs argv with standard output and error into `log`; the child's CPU
// seconds (user + system) in *cpu. Returns the exit status, -1 when it
// could not run or was killed.
int run(const std::vector<std::string>& args, const std::string& log, double* cpu) {
  // Nothing buffered may reach the child: it would print it again.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    FILE* f = std::freopen(log.c_str(), "w", stdout);
    if (f) dup2(fileno(stdout), fileno(stderr));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    std::perror("exec");
    _exit(127);
  }
  int status = 0;
  struct rusage use {};
  if (wait4(pid, &status, 0, &use) < 0) return -1;
  *cpu = double(use.ru_utime.tv_sec) + use.ru_utime.tv_usec / 1e6 + double(use.ru_stime.tv_sec) +
         use.ru_stime.tv_usec / 1e6;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// The pages asked for, in `pagesDir`: made when missing, reused when their
// truth is there from the same generator and the same photographs.
bool preparePages(const Options& opt, PictureLibrary& library, const std::string& pagesDir,
                  std::map<std::string, PageTruth>* byName, std::vector<std::string>* wanted,
                  int* made) {
  const std::string version = generatorVersion(library);
  const std::string truthPath = pagesDir + "/truth.tsv";
  std::vector<PageTruth> known;
  {
    std::string text, error;
    if (readText(truthPath, &text) && !readTruth(text, version, &known, &error)) known.clear();
  }
  for (PageTruth& t : known)
    if (fs::exists(pagesDir + "/" + t.name)) (*byName)[t.name] = std::move(t);

  for (const Category& c : categories()) {
    if (!opt.only.empty() && !opt.only.count(c.name)) continue;
    const int count = opt.quick ? (c.large ? 1 : 2) : (c.large ? 4 : 10);
    for (int i = 0; i < count; ++i) {
      const std::string name = pageName(c, i);
      wanted->push_back(name);
      if (byName->count(name)) continue;
      PageTruth t;
      std::string error;
      if (!makeAlbumPage(c, i, library, pagesDir + "/" + name, &t, &error)) {
        std::fprintf(stderr, "album_bench: %s: %s\n", name.c_str(), error.c_str());
        return false;
      }
      t.name = name;
      (*byName)[name] = t;
      if (++*made % 10 == 0) std::fprintf(stderr, "  %d pages made\n", *made);
      if (*made % 10 == 0 || c.large) {
        std::vector<PageTruth> all;
        for (auto& kv : *byName) all.push_back(kv.second);
        writeText(truthPath, truthText(all, version));
      }
    }
  }
  {
    std::vector<PageTruth> all;
    for (auto& kv : *byName) all.push_back(kv.second);
    if (!writeText(truthPath, truthText(all, version))) {
      std::fprintf(stderr, "album_bench: cannot write %s\n", truthPath.c_str());
      return false;
    }
  }
  return true;
}

// Runs the batch over the pages named in `list` as one process; its CPU
// seconds in *cpu and its report in *files. False, with the batch's own
// words on standard error, when it failed or left no readable report.
bool runBatch(const Options& opt, const std::vector<std::string>& flags, const std::string& work,
              const std::string& pagesDir, const std::string& name, const std::string& list,
              double* cpu, std::vector<ReportFile>* files) {
  const std::string listPath = work + "/" + name + ".list";
  const std::string report = work + "/" + name + ".json";
  const std::string logPath = work + "/" + name + ".log";
  writeText(listPath, list);
  std::vector<std::string> args = {opt.batch};
  args.insert(args.end(), flags.begin(), flags.end());
  for (const char* a : {"--dry-run", "--jobs", "1", "--report"}) args.emplace_back(a);
  args.push_back(report);
  args.push_back("--files-from");
  args.push_back(listPath);
  args.push_back(pagesDir);
  args.push_back(work + "/out");
  const int status = run(args, logPath, cpu);
  std::string text, error;
  if (status >= 0 && status <= 1 && readText(report, &text) && readReport(text, files, &error))
    return true;
  std::string log;
  readText(logPath, &log);
  std::fprintf(stderr, "album_bench: the batch failed on %s (status %d) %s\n%s\n", name.c_str(),
               status, error.c_str(), log.substr(0, 2000).c_str());
  files->clear();
  return false;
}

// Scores "Split Pages": the batch with the leaves' flags over the pages
// whose plan has a leaf, one process per category; prints their table.
bool scoreLeaves(const Options& opt, PictureLibrary& library,
                 const std::vector<std::string>& wanted, const std::string& work,
                 const std::string& pagesDir) {
  std::vector<std::string> flags = shellWords(opt.leafFlags);
  std::map<std::string, Figures> rows;
  Figures small, large, all;
  bool anyFailed = false;
  int leafless = 0;
  std::vector<PageTruth> leafTruths;  // for the worst pages' list
  leafTruths.reserve(wanted.size());
  std::vector<PageResult> results;
  for (const Category& c : categories()) {
    std::map<std::string, std::vector<RotatedRect>> truth;
    std::string list;
    for (const std::string& name : wanted) {
      const Category* category = nullptr;
      int index = 0;
      if (!pageOfName(name, &category, &index) || category != &c) continue;
      uint64_t seed = 0;
      std::vector<RotatedRect> leaves = leafTruth(planAlbumPage(c, index, library, &seed));
      if (leaves.empty()) {
        ++leafless;
        continue;
      }
      truth[name] = std::move(leaves);
      list += name + "\n";
    }
    if (truth.empty()) continue;
    std::fprintf(stderr, "  leaves of %s: %zu pages ...\n", c.name, truth.size());
    double cpu = 0;
    std::vector<ReportFile> files;
    const std::string name = std::string("leaves-") + c.name;
    const bool failed = !runBatch(opt, flags, work, pagesDir, name, list, &cpu, &files);
    anyFailed = anyFailed || failed;
    std::map<std::string, const ReportFile*> found;
    for (const ReportFile& f : files) found[fs::path(f.source).filename().string()] = &f;
    Figures& row = rows[c.name];
    row.failed = failed;
    row.cpu = cpu;
    for (const auto& [page, leaves] : truth) {
      const auto it = found.find(page);
      const std::vector<RotatedRect> pieces =
          it != found.end() ? it->second->pieces : std::vector<RotatedRect>();
      const PageScore score = scorePage(leaves, pieces);
      row.totals.add(score);
      leafTruths.push_back(PageTruth{page, c.name, 0, 0, leaves});
      PageResult r;
      r.truth = &leafTruths.back();
      r.score = score;
      r.found = pieces;
      r.status = it != found.end() ? it->second->status : "missing from the report";
      results.push_back(r);
      (c.large ? large : small).totals.add(score);
      all.totals.add(score);
    }
    (c.large ? large : small).cpu += cpu;
    all.cpu += cpu;
  }
  std::printf("\nLeaves: %s", opt.batch.c_str());
  for (const std::string& f : flags)
    std::printf(f.find(' ') == std::string::npos ? " %s" : " '%s'", f.c_str());
  std::printf(" --dry-run --jobs 1 (%d pages without a leaf left out)\n", leafless);
  printTable(rows, small, large, all);
  if (opt.worst > 0) {
    std::printf("\nLeaves, ");
    printWorst(results, opt.worst, opt.details, pagesDir);
  }
  return !anyFailed;
}

int main(int argc, char** argv) {
  const Options opt = parse(argc, argv);
  setPageSet(opt.set);
  if (!opt.batch.empty() && access(opt.batch.c_str(), X_OK) != 0)
    usage(("cannot run " + opt.batch).c_str());

  char tmpl[] = "/tmp/album_bench.XXXXXX";
  if (!mkdtemp(tmpl)) {
    std::perror("album_bench: temporary folder");
    return 1;
  }
  const std::string work = tmpl;
  const std::string pagesDir = opt.pages.empty() ? work + "/pages" : opt.pages;
  std::error_code ec;
  fs::create_directories(pagesDir, ec);
  if (ec || !fs::is_directory(pagesDir)) {
    std::fprintf(stderr, "album_bench: cannot make the pages folder %s\n", pagesDir.c_str());
    return 1;
  }

  PictureLibrary library(opt.photos);
  if (library.photoCount() == 0)
    std::fprintf(
        stderr, "album_bench: no photographs under the --photos folders; every picture is drawn\n");
  std::map<std::string, PageTruth> byName;
  std::vector<std::string> wanted;
  int made = 0;
  if (!preparePages(opt, library, pagesDir, &byName, &wanted, &made)) return 1;
  std::printf("Pages: %zu in %s (%d made now), %d photographs from the --photos folders\n",
              wanted.size(), pagesDir.c_str(), made, library.photoCount());
  if (opt.generateOnly) {
    if (opt.pages.empty()) fs::remove_all(work, ec);
    return 0;
  }

  // The finder's flags; an older batch without automatic background runs
  // with what it has.
  std::vector<std::string> flags = shellWords(opt.flags);
  {
    double cpu = 0;
    run({opt.batch, "--help"}, work + "/help.txt", &cpu);
    std::string help;
    readText(work + "/help.txt", &help);
    for (auto it = flags.begin(); it != flags.end();) {
      if (help.find(*it) == std::string::npos && it->rfind("--", 0) == 0) {
        std::printf("Note: %s does not know %s; run without it\n", opt.batch.c_str(), it->c_str());
        it = flags.erase(it);
      } else {
        ++it;
      }
    }
  }
  std::fflush(stdout);
  fs::create_directories(work + "/config", ec);
  setenv("XDG_CONFIG_HOME", (work + "/config").c_str(), 1);  // the stored defaults, not the user's

  std::vector<PageResult> results;
  std::map<std::string, Figures> rows;
  Figures small, large, all;
  int boxOnly = 0;
  bool anyFailed = false;
  for (const Category& c : categories()) {
    std::vector<const PageTruth*> pages;
    std::string list;
    for (const std::string& name : wanted) {
      const PageTruth& t = byName[name];
      if (t.category == c.name) {
        pages.push_back(&t);
        list += name + "\n";
      }
    }
    if (pages.empty()) continue;
    std::fprintf(stderr, "  %s: %zu pages ...\n", c.name, pages.size());
    double cpu = 0;
    std::vector<ReportFile> files;
    const bool failed = !runBatch(opt, flags, work, pagesDir, c.name, list, &cpu, &files);
    anyFailed = anyFailed || failed;
    std::map<std::string, const ReportFile*> found;
    for (const ReportFile& f : files) found[fs::path(f.source).filename().string()] = &f;
    Figures& row = rows[c.name];
    row.failed = failed;
    row.cpu = cpu;
    for (const PageTruth* t : pages) {
      PageResult r;
      r.truth = t;
      r.status = "missing from the report";
      const auto it = found.find(t->name);
      std::vector<RotatedRect> pieces;
      if (it != found.end()) {
        pieces = it->second->pieces;
        boxOnly += it->second->piecesFromBox;
        r.status = it->second->status;
        r.review = it->second->review;
        r.confidence = it->second->confidence;
      }
      r.found = pieces;
      r.score = scorePage(t->photos, pieces);
      row.totals.add(r.score);
      (c.large ? large : small).totals.add(r.score);
      all.totals.add(r.score);
      results.push_back(r);
    }
    (c.large ? large : small).cpu += cpu;
    all.cpu += cpu;
  }

  std::printf("\nBatch: %s", opt.batch.c_str());
  for (const std::string& f : flags)
    std::printf(f.find(' ') == std::string::npos ? " %s" : " '%s'", f.c_str());
  std::printf(" --dry-run --jobs 1\n");
  if (boxOnly)
    std::printf(
        "Note: %d pieces had no \"rect\" in the report; their axis-aligned \"box\" was scored\n",
        boxOnly);
  printTable(rows, small, large, all);
  printFlagsAndConfidence(results);
  printTargets(small, large, all);
  if (!opt.csv.empty() && !writeText(opt.csv, csvText(results))) {
    std::fprintf(stderr, "album_bench: cannot write %s\n", opt.csv.c_str());
    anyFailed = true;
  }
  if (opt.leaves && !scoreLeaves(opt, library, wanted, work, pagesDir)) anyFailed = true;
  if (opt.worst > 0) {
    printWorst(results, opt.worst, opt.details, pagesDir);
    if (opt.pages.empty())
      std::printf("  (the pages are removed at the end: --pages DIR keeps them)\n");
  }
  fs::remove_all(opt.pages.empty() ? work : work + "/out", ec);
  if (!opt.pages.empty()) {
    // Keep the reports of the last run beside the pages for a closer look.
    fs::create_directories(pagesDir + "/last-run", ec);
    for (const auto& e : fs::directory_iterator(work, ec))
      if (e.path().extension() == ".json" || e.path().extension() == ".log")
        fs::copy_file(e.path(), pagesDir + "/last-run/" + e.path().filename().string(),
                      fs::copy_options::overwrite_existing, ec);
    fs::remove_all(work, ec);
  }
  return anyFailed ? 1 : 0;
}
