// A batch report's boxes read back and written again (see report_boxes.h).
#include "output/batch/report_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "imagefile/whole_file.h"
#include "output/batch/batch_report.h"
#include "output/batch/json_value.h"

namespace trimlet {

namespace {

using Kind = JsonValue::Kind;

// Gives an empty string both for a missing value and for a value that is not a string, so callers
// cannot tell either case apart from "" written in the report.
std::string stringOf(const JsonValue* v) { return v && v->isString() ? v->text : std::string(); }

// A finite number, or nothing.
std::optional<double> numberOf(const JsonValue* v) {
  if (!v || v->kind != Kind::kNumber) return std::nullopt;
  // The token's own text is parsed, so a token such as "1e400" overflows to infinity and is
  // refused by the check below.
  const double value = std::strtod(v->text.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// A whole number of pixels 0 .. 2^31 - 1, or 0.
int sizeOf(const JsonValue* v) {
  const auto n = numberOf(v);
  // Fractions are cut toward zero, so 640.9 gives 640. Values such as -3 or 3e9 give 0, which
  // readPage then treats as a size the report does not give.
  return n && *n >= 0 && *n <= 2147483647.0 ? int(*n) : 0;
}

std::optional<Rgb> colourOf(const std::string& text) {
  // Only "#" followed by six hex digits (either case) passes; "#abc" and "abc1234" give nothing.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  for (size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  // Six hex digits fit in 24 bits, so the shifts split them into bytes: "#1020ff" gives red 16,
  // green 32 and blue 255.
  const long value = std::strtol(text.c_str() + 1, nullptr, 16);
  return Rgb{int((value >> 16) & 255), int((value >> 8) & 255), int(value & 255)};
}

// What one page adds to the report's "counts", read from its JSON as the
// batch wrote it: its pieces by status, and whether it failed, found no
// photo or asks for review.
struct PageTally {
  // The page-level fields failed, noPhoto and review are each 0 or 1. The piece fields can be any
  // count.
  long long written = 0, skipped = 0, upToDate = 0, failed = 0, noPhoto = 0, review = 0;
};

PageTally tallyOf(const JsonValue& page) {
  PageTally t;
  const std::string status = stringOf(page.find("status"));
  // Only the page's own status counts here; pieces with the status "failed" add nothing.
  if (status == "failed") ++t.failed;
  if (status == "no photo") ++t.noPhoto;
  if (const JsonValue* review = page.find("review"); review && review->kind == Kind::kBool)
    t.review += review->flag ? 1 : 0;
  if (const JsonValue* pieces = page.find("pieces"); pieces && pieces->kind == Kind::kArray)
    for (const JsonValue& piece : pieces->items) {
      const std::string s = stringOf(piece.find("status"));
      if (s == "written") ++t.written;
      // A piece that is "up to date" counts as both skipped and upToDate, so upToDate is part of
      // skipped. For example, pieces "written" and "up to date" give written 1, skipped 1 and
      // upToDate 1.
      if (s == "skipped" || s == "up to date") ++t.skipped;
      if (s == "up to date") ++t.upToDate;
    }
  return t;
}

// Moves the report's "counts" from a page as it was to the page as it is, so
// that they keep adding up to the pages listed. A count that is missing is
// added once it is no longer 0; one that is not a whole number is left.
void updateCounts(JsonValue& root, const PageTally& before, const PageTally& after) {
  // The members are walked by hand to get a pointer that can be changed. If "counts" appears
  // twice, the last object found is used.
  JsonValue* counts = nullptr;
  for (auto& member : root.members)
    if (member.first == "counts" && member.second.kind == Kind::kObject) counts = &member.second;
  if (!counts) return;
  // For example, a page that had 2 written pieces and now has 3 gives written +1, and a page that
  // failed but is now written gives failed -1.
  const std::pair<const char*, long long> deltas[] = {
      {"written", after.written - before.written},    {"skipped", after.skipped - before.skipped},
      {"upToDate", after.upToDate - before.upToDate}, {"failed", after.failed - before.failed},
      {"noPhoto", after.noPhoto - before.noPhoto},    {"review", after.review - before.review}};
  for (const auto& [key, delta] : deltas) {
    if (delta == 0) continue;
    JsonValue* count = nullptr;
    for (auto& member : counts->members)
      if (member.first == key) count = &member.second;
    if (!count) {
      // A missing count is only created for a rise, so a fall never adds a count at 0.
      if (delta < 0) continue;
      counts->members.emplace_back(key, JsonValue{});
      count = &counts->members.back().second;
      count->kind = Kind::kNumber;
      count->text = "0";
    }
    const auto now = numberOf(count);
    // A count stored as a string, or with a fraction, is left as it stands.
    if (count->kind != Kind::kNumber || !now || *now != std::floor(*now)) continue;
    // The floor at 0 keeps a count that was already below the page's old tally from going
    // negative: a count of 1 with a delta of -2 becomes 0.
    count->text = std::to_string(std::max(0LL, static_cast<long long>(*now) + delta));
  }
}

std::string withSlash(std::string folder) {
  // An empty folder stays empty rather than becoming "/".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The page's pieces; the first problem found goes into `page.problem`.
void readPieces(const JsonValue& pieces, ReportPage& page) {
  // Every piece adds a target and a number even when its box is refused. This keeps targets and
  // numbers aligned with the pieces by index, while boxes may end up shorter.
  for (size_t i = 0; i < pieces.items.size(); ++i) {
    const JsonValue& p = pieces.items[i];
    const std::string which = "piece " + std::to_string(i + 1);
    page.targets.push_back(stringOf(p.find("target")));
    const auto number = numberOf(p.find("number"));
    // A missing number gives 0, which reportNaming reads as an unnumbered piece.
    page.numbers.push_back(number ? int(*number) : 0);
    // Any piece turned by 0.005 or more either way marks the page; an angle of -0.004 does not.
    if (const auto angle = numberOf(p.find("angle")); angle && std::fabs(*angle) >= 0.005)
      page.turned = true;
    const JsonValue* rect = p.find("rect");
    if (!rect || rect->kind != Kind::kObject) {
      // Only the first problem is kept, and the later pieces are still read.
      if (page.problem.empty()) page.problem = "the report gives no rectangle for " + which;
      continue;
    }
    const auto cx = numberOf(rect->find("cx")), cy = numberOf(rect->find("cy"));
    const auto w = numberOf(rect->find("width")), h = numberOf(rect->find("height"));
    const auto angle = numberOf(rect->find("angle"));
    if (!cx || !cy || !w || !h || !angle) {
      if (page.problem.empty()) page.problem = "the rectangle of " + which + " is incomplete";
      continue;
    }
    // The confidence is 1.0 unless the piece has a "confidence" member.
    GivenBox box{ScreenRect{*cx, *cy, *w, *h, *angle}, 1.0};
    if (const JsonValue* c = p.find("confidence")) {
      const auto value = numberOf(c);
      if (!value) {
        // A confidence that is present but not a finite number drops this box, instead of falling
        // back to 1.
        if (page.problem.empty()) page.problem = "the confidence of " + which + " is not a number";
        continue;
      }
      // For example, 1.3 becomes 1 and -0.2 becomes 0.
      box.confidence = std::clamp(*value, 0.0, 1.0);
    }
    page.page.boxes.push_back(box);
  }
}

void readBackgrounds(const JsonValue& list, ReportPage& page) {
  for (const JsonValue& b : list.items) {
    AlbumBackground background;
    // Any kind other than "leaf", including a missing one, is read as platen.
    background.kind = stringOf(b.find("kind")) == "leaf" ? AlbumBackground::Kind::kLeaf
                                                         : AlbumBackground::Kind::kPlaten;
    const auto colour = colourOf(stringOf(b.find("colour")));
    if (!colour) {
      if (page.problem.empty()) page.problem = "a background's colour is not #rrggbb";
      continue;
    }
    background.colour = *colour;
    // A missing or non-finite noise becomes 0.
    background.noise = numberOf(b.find("noise")).value_or(0.0);
    page.page.backgrounds.push_back(background);
  }
}

Result<ReportPage> readPage(const JsonValue& f, size_t index) {
  const std::string where = "entry " + std::to_string(index + 1) + " of \"files\"";
  // Only a missing or non-string source refuses the whole report; every other flaw stays in
  // page.problem.
  if (f.kind != Kind::kObject || !f.find("source") || !f.find("source")->isString())
    return Result<ReportPage>::failure("the report's " + where + " names no source");
  ReportPage page;
  page.source = f.find("source")->text;
  page.width = sizeOf(f.find("width"));
  page.height = sizeOf(f.find("height"));
  page.status = stringOf(f.find("status"));
  if (const JsonValue* r = f.find("review"); r && r->kind == Kind::kBool)
    page.page.review = r->flag;
  if (const JsonValue* r = f.find("reviewed"); r && r->kind == Kind::kBool) page.reviewed = r->flag;
  if (const JsonValue* b = f.find("backgrounds"); b && b->kind == Kind::kArray)
    readBackgrounds(*b, page);
  if (const JsonValue* p = f.find("pieces"); p && p->kind == Kind::kArray) readPieces(*p, page);
  // This is checked last and assigned whether or not a problem is already set, so a failed page
  // always shows the batch's failure over any problem found in its pieces.
  if (page.status == "failed") {
    const std::string reason = stringOf(f.find("reason"));
    page.problem = "the batch that wrote the report failed on it" +
                   (reason.empty() ? std::string() : " (" + reason + ")");
  } else if (page.width <= 0 || page.height <= 0) {
    // A missing size is only recorded when no earlier problem was found.
    if (page.problem.empty()) page.problem = "the report does not give the picture's size";
  }
  return page;
}

Result<std::string> readReportText(const std::string& path) {
  std::vector<uint8_t> bytes;
  size_t length = 0;
  // At most kMaxReportBytes are read. A longer file is refused by the check on `length` below
  // instead of being parsed cut short.
  if (readFileStart(path, kMaxReportBytes, &bytes, &length) != WholeFileStatus::kRead)
    return Result<std::string>::failure(path + ": the report cannot be read");
  if (length > kMaxReportBytes)
    return Result<std::string>::failure(path + ": the report is larger than " +
                                        std::to_string(kMaxReportBytes >> 20) + " MB");
  return std::string(bytes.begin(), bytes.end());
}

// The file name of a path, and the path's last four characters.
std::string fileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  // A path with no slash is already a file name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
std::string lastFour(const std::string& text) {
  // This assumes four-character extensions such as ".jpg": "a.jpeg" gives "jpeg", which
  // formatOfExtension refuses.
  return text.size() >= 4 ? text.substr(text.size() - 4) : text;
}
std::string withoutLastFour(const std::string& text) {
  // A text shorter than four characters gives an empty stem, and reportNaming skips it.
  return text.size() >= 4 ? text.substr(0, text.size() - 4) : std::string();
}

std::optional<OutputFormat> formatOfExtension(const std::string& extension) {
  // Only these four lower-case extensions are known; ".JPG" and ".jpeg" give nothing.
  if (extension == ".jpg") return OutputFormat::kJpeg;
  if (extension == ".tga") return OutputFormat::kTarga;
  if (extension == ".bmp") return OutputFormat::kBitmap;
  if (extension == ".png") return OutputFormat::kPng;
  return std::nullopt;
}

}  // namespace

Result<ReportBoxes> parseReportBoxes(const std::string& text) {
  auto parsed = parseJson(text);
  if (!parsed) return Result<ReportBoxes>::failure("the report is not JSON: " + parsed.reason());
  const JsonValue& root = *parsed;
  const JsonValue* files = root.find("files");
  if (!files || files->kind != Kind::kArray)
    return Result<ReportBoxes>::failure("the report has no \"files\" array");
  ReportBoxes report;
  // The trailing slash lets relativeName strip the folder as a plain prefix.
  report.source = withSlash(stringOf(root.find("source")));
  report.output = withSlash(stringOf(root.find("output")));
  for (size_t i = 0; i < files->items.size(); ++i) {
    auto page = readPage(files->items[i], i);
    // A single bad entry refuses the whole report, and the pages already read are dropped.
    if (!page) return Result<ReportBoxes>::failure(page.reason());
    report.pages.push_back(page.take());
  }
  return report;
}

Result<ReportBoxes> readReportBoxes(const std::string& path) {
  auto text = readReportText(path);
  if (!text) return Result<ReportBoxes>::failure(text.reason());
  auto report = parseReportBoxes(*text);
  if (!report) return Result<ReportBoxes>::failure(path + ": " + report.reason());
  return report;
}

std::string relativeName(const ReportBoxes& report, const ReportPage& page) {
  const std::string& folder = report.source;
  // The size > 1 test leaves out an empty SOURCE and a bare "/". The source must also be longer
  // than the folder, so the name is never empty. For example, SOURCE "/scans/" and source
  // "/scans/a/p1.tif" give "a/p1.tif".
  if (folder.size() > 1 && page.source.size() > folder.size() &&
      page.source.compare(0, folder.size(), folder) == 0)
    return page.source.substr(folder.size());
  return page.source;
}

std::optional<ReportNaming> reportNaming(const ReportBoxes& report) {
  std::optional<ReportNaming> found;
  // `same` stays true while each target checked has its source's extension. `mixed` becomes true
  // once the sources checked show two different extensions.
  bool same = true, mixed = false;
  std::string firstSourceExtension;
  for (const ReportPage& page : report.pages) {
    for (size_t i = 0; i < page.targets.size(); ++i) {
      std::string target = fileName(page.targets[i]);
      const int number = i < page.numbers.size() ? page.numbers[i] : 0;
      const std::string tail = number > 0 ? "_" + std::to_string(number) : std::string();
      std::string stem = withoutLastFour(target);
      if (!tail.empty()) {
        // A numbered target's stem must end in "_N". For example, "out/x_p1_2.jpg" with number 2
        // gives the stem "x_p1_2", then "x_p1".
        if (stem.size() < tail.size() || stem.compare(stem.size() - tail.size(), tail.size(), tail))
          continue;
        stem.resize(stem.size() - tail.size());
      }
      const std::string name = fileName(page.source);
      const std::string sourceStem = withoutLastFour(name);
      const auto format = formatOfExtension(lastFour(target));
      // Targets with an unknown extension are skipped, and so are sources whose name has four
      // characters or fewer.
      if (!format || sourceStem.empty()) continue;
      same = same && lastFour(target) == lastFour(name);
      if (firstSourceExtension.empty()) firstSourceExtension = lastFour(name);
      mixed = mixed || lastFour(name) != firstSourceExtension;
      // Once a naming is found, each later page adds only its first usable target to `same` and
      // `mixed` before the inner loop leaves it.
      if (found) break;
      ReportNaming naming;
      naming.format = *format;
      naming.numbered = number > 0;
      // The prefix test comes first. Source "p1.tif" with stem "cut_p1" gives prefix "cut_", and
      // stem "p1_crop" gives postfix "_crop". A stem equal to the source's gives an empty prefix.
      if (stem.size() >= sourceStem.size() &&
          stem.compare(stem.size() - sourceStem.size(), sourceStem.size(), sourceStem) == 0) {
        naming.affix = stem.substr(0, stem.size() - sourceStem.size());
        naming.position = AffixPosition::kPrefix;
      } else if (stem.compare(0, sourceStem.size(), sourceStem) == 0) {
        naming.affix = stem.substr(sourceStem.size());
        naming.position = AffixPosition::kPostfix;
      } else {
        // A target that neither starts nor ends with its source's stem is passed over, and the
        // search goes on.
        continue;
      }
      found = naming;
      break;
    }
  }
  // Targets that always kept their source's differing extensions: "same".
  if (found && same && mixed) found->format = OutputFormat::kSame;
  return found;
}

std::shared_ptr<const BoxesBySource> givenBoxesOf(const ReportBoxes& report,
                                                  const std::string& sourceFolder,
                                                  const std::string& outputFolder,
                                                  std::vector<ListedFile>& listed) {
  std::vector<std::string> names;
  for (const ReportPage& page : report.pages) names.push_back(relativeName(report, page));
  // The loop below pairs listed[i] with pages[i] by index and stops at the shorter of the two
  // lists.
  listed = listedFiles(sourceFolder, outputFolder, names);
  auto boxes = std::make_shared<BoxesBySource>();
  for (size_t i = 0; i < listed.size() && i < report.pages.size(); ++i) {
    // A file the listing refused gets no entry in the map.
    if (!listed[i].problem.empty()) continue;
    const ReportPage& page = report.pages[i];
    // Keyed by the listed folder plus name; a later page with the same key overwrites the boxes of
    // an earlier one.
    PageBoxes& given = (*boxes)[listed[i].item.folder + listed[i].item.name];
    given.width = page.width;
    given.height = page.height;
    given.page = page.page;
    // The page's problem goes along with its boxes, so that page fails alone.
    given.problem = page.problem;
  }
  return boxes;
}

Status storePageBoxes(const std::string& path, size_t index, const BatchFileResult& result) {
  auto text = readReportText(path);
  if (!text) return Status::failure(text.reason());
  auto parsed = parseJson(*text);
  if (!parsed) return Status::failure(path + ": the report is not JSON: " + parsed.reason());
  // The report is parsed again from disk rather than rebuilt from a ReportBoxes, so the other
  // pages are written back from their own parsed values.
  JsonValue root = parsed.take();
  JsonValue* files = nullptr;
  for (auto& member : root.members)
    if (member.first == "files" && member.second.kind == Kind::kArray) files = &member.second;
  if (!files || index >= files->items.size())
    return Status::failure(path + ": the report has no page " + std::to_string(index + 1));
  JsonValue& page = files->items[index];
  // This refuses the store when the report changed under the caller and another source now sits at
  // this index.
  if (page.kind != Kind::kObject || stringOf(page.find("source")) != result.source)
    return Status::failure(path + ": the report's page " + std::to_string(index + 1) +
                           " is no longer " + result.source);

  // The new page as the batch writes one, then its members in the old
  // page's place: status and pieces replaced, a failure's reason and the
  // no-photo note as they now are, "reviewed" after "review".
  auto fresh = parseJson(batchReportJson(BatchReportHeader{}, {result}));
  if (!fresh) return Status::failure(fresh.reason());
  const JsonValue* freshFiles = fresh->find("files");
  if (!freshFiles || freshFiles->items.size() != 1)
    return Status::failure("the page could not be written");
  const JsonValue& made = freshFiles->items.front();
  std::vector<std::pair<std::string, JsonValue>> members;
  JsonValue reviewed;
  reviewed.kind = Kind::kBool;
  reviewed.flag = true;
  bool reviewedPlaced = false;
  for (const auto& member : page.members) {
    const std::string& key = member.first;
    // The old reason, note and reviewed are dropped wherever they stood; the new ones are put back
    // at "status" and at "review" or "pieces".
    if (key == "reason" || key == "note" || key == "reviewed") continue;
    if (key == "status") {
      // The new status is followed directly by the fresh page's reason and note, when it has them.
      members.emplace_back(key, *made.find("status"));
      for (const char* extra : {"reason", "note"})
        if (const JsonValue* v = made.find(extra)) members.emplace_back(extra, *v);
      continue;
    }
    if (key == "pieces") {
      // When no "review" came before "pieces", "reviewed" goes just before the pieces;
      // reviewedPlaced keeps it from appearing twice.
      if (!reviewedPlaced) members.emplace_back("reviewed", reviewed);
      reviewedPlaced = true;
      members.emplace_back(key, *made.find("pieces"));
      continue;
    }
    members.push_back(member);
    if (key == "review") {
      members.emplace_back("reviewed", reviewed);
      reviewedPlaced = true;
    }
  }
  // A page that had no pieces gets "reviewed" and the new pieces at its end.
  if (!page.find("pieces")) {
    if (!reviewedPlaced) members.emplace_back("reviewed", reviewed);
    members.emplace_back("pieces", *made.find("pieces"));
  }
  // The old tally is taken before the members are replaced; the new tally is taken from the
  // replaced members.
  const PageTally before = tallyOf(page);
  page.members = std::move(members);
  updateCounts(root, before, tallyOf(page));
  std::string out;
  writeJson(out, root);
  // The whole report is written out again, not only the changed page.
  return writeBatchReport(path, out);
}

}  // namespace trimlet
