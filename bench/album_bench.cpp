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
//               [--csv FILE] [--generate-only]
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
  int worst = 0;
  bool details = false;
  std::string csv;
  std::vector<std::string> photos;
  bool generateOnly = false;
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(
      stderr,
      "album_bench: %s\nusage: album_bench --batch PATH [--pages DIR] [--quick] [--category A,B]\n"
      "       [--flags \"...\"] [--worst N [--details]] [--photos DIR]...\n"
      "       [--csv FILE] [--generate-only]\n",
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
          "            [--worst N [--details]] [--photos DIR]... [--csv FILE] [--generate-only]\n"
          "Scores the photos trimlet-batch finds on generated album scans.\n"
          "  --batch PATH      the trimlet-batch to run\n"
          "  --pages DIR       keep the pages (and truth.tsv) here and reuse them\n"
          "  --quick           2 pages per 1400 x 1000 category, 1 per 12 MP one\n"
          "  --category A,B    only these categories\n"
          "  --flags \"...\"     the finder's flags (default: %s)\n"
          "  --worst N         list the N worst pages; --details adds their rectangles\n"
          "  --csv FILE        one line per page: its figures, to compare runs\n"
          "  --photos DIR      folder of real photographs (default /usr/share/backgrounds)\n"
          "  --generate-only   make the pages and stop\n"
          "Categories:\n",
          Options().flags.c_str());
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
    else if (a == "--worst")
      o.worst = std::max(0, std::atoi(value().c_str()));
    else if (a == "--photos")
      o.photos.push_back(value());
    else if (a == "--generate-only")
      o.generateOnly = true;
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

struct PageResult {
  const PageTruth* truth = nullptr;
  PageScore score;
  int fromBox = 0;
  std::string status;
  bool review = false;
  std::vector<RotatedRect> found;
  std::vector<double> confidence;
};

void printRects(const char* label, const std::vector<RotatedRect>& rects) {
  std::printf("           %s:", label);
  if (rects.empty()) std::printf(" none");
  for (const RotatedRect& r : rects)
    std::printf("  (%.1f, %.1f) %.1f x %.1f %+.2f deg", r.cx, r.cy, r.width, r.height, r.angle);
  std::printf("\n");
}

struct Row {
  ScoreTotals totals;
  double cpu = 0;
  bool failed = false;  // the batch failed or left no readable report
};

void printRow(const char* name, const Row& r) {
  std::printf("  %-15s %5d %7.1f %7.1f %7.1f %7.1f %6ld %6ld %9.0f\n", name, r.totals.pages,
              100 * r.totals.countAccuracy(), 100 * r.totals.f1At50(), 100 * r.totals.f1At85(),
              100 * r.totals.boxQuality(), r.totals.expected, r.totals.found,
              r.totals.pages ? 1000 * r.cpu / r.totals.pages : 0.0);
  if (r.failed)
    std::printf("  %-15s (the batch failed here: its pages count as nothing found)\n", "");
}

const char* verdict(bool ok) { return ok ? "met" : "NOT MET"; }

}  // namespace

int main(int argc, char** argv) {
  const Options opt = parse(argc, argv);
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

  // The pages asked for: made when missing, reused when their truth is
  // there from the same generator and the same photographs.
  PictureLibrary library(opt.photos);
  if (library.photoCount() == 0)
    std::fprintf(
        stderr, "album_bench: no photographs under the --photos folders; every picture is drawn\n");
  const std::string version = generatorVersion(library);
  const std::string truthPath = pagesDir + "/truth.tsv";
  std::vector<PageTruth> known;
  {
    std::string text, error;
    if (readText(truthPath, &text) && !readTruth(text, version, &known, &error)) known.clear();
  }
  std::map<std::string, PageTruth> byName;
  for (PageTruth& t : known)
    if (fs::exists(pagesDir + "/" + t.name)) byName[t.name] = std::move(t);

  std::vector<std::string> wanted;
  int made = 0;
  for (const Category& c : categories()) {
    if (!opt.only.empty() && !opt.only.count(c.name)) continue;
    const int count = opt.quick ? (c.large ? 1 : 2) : (c.large ? 4 : 10);
    for (int i = 0; i < count; ++i) {
      const std::string name = pageName(c, i);
      wanted.push_back(name);
      if (byName.count(name)) continue;
      PageTruth t;
      std::string error;
      if (!makeAlbumPage(c, i, library, pagesDir + "/" + name, &t, &error)) {
        std::fprintf(stderr, "album_bench: %s: %s\n", name.c_str(), error.c_str());
        return 1;
      }
      t.name = name;
      byName[name] = t;
      if (++made % 10 == 0) std::fprintf(stderr, "  %d pages made\n", made);
      if (made % 10 == 0 || c.large) {
        std::vector<PageTruth> all;
        for (auto& kv : byName) all.push_back(kv.second);
        writeText(truthPath, truthText(all, version));
      }
    }
  }
  {
    std::vector<PageTruth> all;
    for (auto& kv : byName) all.push_back(kv.second);
    if (!writeText(truthPath, truthText(all, version))) {
      std::fprintf(stderr, "album_bench: cannot write %s\n", truthPath.c_str());
      return 1;
    }
  }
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
  std::map<std::string, Row> rows;
  Row small, large, all;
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
    const std::string listPath = work + "/" + c.name + ".list";
    const std::string report = work + "/" + c.name + ".json";
    writeText(listPath, list);
    std::vector<std::string> args = {opt.batch};
    args.insert(args.end(), flags.begin(), flags.end());
    for (const char* a : {"--dry-run", "--jobs", "1", "--report"}) args.emplace_back(a);
    args.push_back(report);
    args.push_back("--files-from");
    args.push_back(listPath);
    args.push_back(pagesDir);
    args.push_back(work + "/out");
    std::fprintf(stderr, "  %s: %zu pages ...\n", c.name, pages.size());
    double cpu = 0;
    const int status = run(args, work + "/" + c.name + ".log", &cpu);
    std::string text, error;
    std::vector<ReportFile> files;
    bool failed = false;
    if (status < 0 || status > 1 || !readText(report, &text) || !readReport(text, &files, &error)) {
      std::string log;
      readText(work + "/" + c.name + ".log", &log);
      std::fprintf(stderr, "album_bench: the batch failed on %s (status %d) %s\n%s\n", c.name,
                   status, error.c_str(), log.substr(0, 2000).c_str());
      files.clear();
      failed = true;
      anyFailed = true;
    }
    std::map<std::string, const ReportFile*> found;
    for (const ReportFile& f : files) found[fs::path(f.source).filename().string()] = &f;
    Row& row = rows[c.name];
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
        r.fromBox = it->second->piecesFromBox;
        r.status = it->second->status;
        r.review = it->second->review;
        r.confidence = it->second->confidence;
      }
      r.found = pieces;
      boxOnly += r.fromBox;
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
  std::printf("\n  %-15s %5s %7s %7s %7s %7s %6s %6s %9s\n", "category", "pages", "count%", "F1@.5",
              "F1@.85", "boxQ%", "true", "found", "ms/page");
  for (const Category& c : categories())
    if (rows.count(c.name)) printRow(c.name, rows[c.name]);
  std::printf("  %s\n", std::string(84, '-').c_str());
  if (small.totals.pages) printRow("1400x1000", small);
  if (large.totals.pages) printRow("12 MP", large);
  printRow("all", all);

  {
    int flagged = 0, wrong = 0, wrongFlagged = 0;
    for (const PageResult& r : results) {
      const bool isWrong = r.score.expected != r.score.found || r.score.hits85 < r.score.expected;
      flagged += r.review;
      wrong += isWrong;
      wrongFlagged += isWrong && r.review;
    }
    std::printf(
        "\nReview flags: %d pages flagged; %d of the %d pages with a wrong count or a photo"
        " under IoU 0.85 were flagged\n",
        flagged, wrongFlagged, wrong);
    // How well the confidence tells right photos (IoU 0.5 or more) from wrong ones.
    double sum[2] = {0, 0};
    int count[2] = {0, 0};
    for (const PageResult& r : results)
      for (size_t k = 0; k < r.confidence.size() && k < r.score.foundIous.size(); ++k) {
        if (r.confidence[k] < 0) continue;
        const int right = r.score.foundIous[k] >= 0.5 ? 1 : 0;
        sum[right] += r.confidence[k];
        ++count[right];
      }
    if (count[0] + count[1] > 0)
      std::printf("Confidence: right photos %.2f on average (%d), wrong ones %.2f (%d)\n",
                  count[1] ? sum[1] / count[1] : 0.0, count[1], count[0] ? sum[0] / count[0] : 0.0,
                  count[0]);
  }
  const ScoreTotals& t = all.totals;
  std::printf("\nTargets:\n");
  std::printf("  count accuracy  %6.1f %%  (at least 98 %%)   %s\n", 100 * t.countAccuracy(),
              verdict(t.countAccuracy() >= 0.98));
  std::printf("  F1 at IoU 0.5   %6.1f %%  (at least 99 %%)   %s\n", 100 * t.f1At50(),
              verdict(t.f1At50() >= 0.99));
  std::printf("  F1 at IoU 0.85  %6.1f %%  (at least 90 %%)   %s\n", 100 * t.f1At85(),
              verdict(t.f1At85() >= 0.90));
  std::printf("  box quality     %6.1f %%  (at least 93 %%)   %s\n", 100 * t.boxQuality(),
              verdict(t.boxQuality() >= 0.93));
  if (small.totals.pages) {
    const double ms = 1000 * small.cpu / small.totals.pages;
    std::printf("  1400 x 1000     %6.0f ms per page (at most 80)    %s\n", ms, verdict(ms <= 80));
  }
  if (large.totals.pages) {
    const double ms = 1000 * large.cpu / large.totals.pages;
    std::printf("  12 MP           %6.0f ms per page (at most 400)   %s\n", ms, verdict(ms <= 400));
  }
  std::printf("  (CPU time of the batch process, start and decoding included, one job)\n");

  if (!opt.csv.empty()) {
    std::string text = "page,category,true,found,box_quality,hits50,hits85,review,ious\n";
    char buf[160];
    for (const PageResult& r : results) {
      std::snprintf(buf, sizeof buf, "%s,%s,%d,%d,%.4f,%d,%d,%d,", r.truth->name.c_str(),
                    r.truth->category.c_str(), r.score.expected, r.score.found,
                    pageQuality(r.score), r.score.hits50, r.score.hits85, r.review ? 1 : 0);
      text += buf;
      for (size_t k = 0; k < r.score.pairIous.size(); ++k) {
        std::snprintf(buf, sizeof buf, "%s%.3f", k ? " " : "", r.score.pairIous[k]);
        text += buf;
      }
      text += "\n";
    }
    if (!writeText(opt.csv, text)) {
      std::fprintf(stderr, "album_bench: cannot write %s\n", opt.csv.c_str());
      anyFailed = true;
    }
  }
  if (opt.worst > 0) {
    std::vector<const PageResult*> order;
    for (const PageResult& r : results) order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), [](const PageResult* a, const PageResult* b) {
      const double qa = pageQuality(a->score), qb = pageQuality(b->score);
      if (qa != qb) return qa < qb;
      return std::abs(a->score.expected - a->score.found) >
             std::abs(b->score.expected - b->score.found);
    });
    std::printf("\nWorst pages (box quality, true / found, IoU of each true photo):\n");
    for (int i = 0; i < opt.worst && i < int(order.size()); ++i) {
      const PageResult& r = *order[size_t(i)];
      std::printf("  %5.1f %%  %d / %d  %s/%s  [", 100 * pageQuality(r.score), r.score.expected,
                  r.score.found, pagesDir.c_str(), r.truth->name.c_str());
      for (size_t k = 0; k < r.score.pairIous.size(); ++k)
        std::printf("%s%.2f", k ? " " : "", r.score.pairIous[k]);
      std::printf("]%s%s\n", r.status == "missing from the report" ? "  " : "",
                  r.status == "missing from the report" ? r.status.c_str() : "");
      if (opt.details) {
        printRects("true ", r.truth->photos);
        printRects("found", r.found);
      }
    }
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
