// The record of a batch as JSON (see batch_report.h).
#include "output/batch/batch_report.h"

#include <cmath>
#include <cstdio>

#include "imagefile/atomic_file.h"
#include "output/batch/batch_lossless.h"
#include "output/batch/json_value.h"

namespace trimlet {

namespace {

// Strings as JSON literals, written as the report reader reads them back.
std::string quoted(const std::string& text) { return jsonQuoted(text); }

// A writer of nested objects and arrays, one member a line, indented.
class Json {
 public:
  // first_ holds one flag per open bracket, true until that bracket receives its first member.
  void open(const char* key, char bracket) {
    member(key);
    text_ += bracket;
    first_.push_back(true);
  }
  // An empty object or array closes right after its bracket, as "{}" or "[]". Otherwise the
  // closing bracket goes on a new line, indented to the parent's depth.
  void close(char bracket) {
    const bool empty = first_.back();
    first_.pop_back();
    if (!empty) newline();
    text_ += bracket;
  }
  void raw(const char* key, const std::string& value) {
    member(key);
    text_ += value;
  }
  void string(const char* key, const std::string& value) { raw(key, quoted(value)); }
  void number(const char* key, long long value) { raw(key, std::to_string(value)); }
  void flag(const char* key, bool value) { raw(key, value ? "true" : "false"); }
  void box(const char* key, const PixelBox& b) {
    open(key, '{');
    number("x", b.x);
    number("y", b.y);
    number("width", b.width);
    number("height", b.height);
    close('}');
  }
  void strings(const char* key, const std::vector<std::string>& values) {
    open(key, '[');
    for (const std::string& v : values) string(nullptr, v);
    close(']');
  }
  std::string take() { return text_ + "\n"; }

 private:
  // Two spaces per open bracket: a member two levels deep is indented by four.
  void newline() { text_ += "\n" + std::string(2 * first_.size(), ' '); }
  // Starts a member: a comma after the previous one, its key in an object.
  void member(const char* key) {
    // Traced: open(nullptr, '{'), number("x", 1), close('}') gives "{", then a newline, two spaces
    // and "x": 1 with no comma, then a newline and "}".
    if (!first_.empty()) {
      if (!first_.back()) text_ += ',';
      first_.back() = false;
      newline();
    }
    // A null key writes a bare value, as array elements and the outermost object need.
    if (key) text_ += quoted(key) + ": ";
  }

  std::string text_;
  std::vector<bool> first_;
};

// A number with three decimals, never "-0.000".
std::string decimals(double value) {
  char text[48];
  // Any value smaller in size than half a thousandth prints as 0.000; for example, -0.0004 gives
  // "0.000".
  std::snprintf(text, sizeof text, "%.3f", std::fabs(value) < 0.0005 ? 0.0 : value);
  return text;
}

const char* backgroundKind(AlbumBackground::Kind kind) {
  return kind == AlbumBackground::Kind::kLeaf ? "leaf" : "platen";
}

// upToDate changes only a skip. Every kind but written, skipped and processed reads as failed.
const char* statusText(FileOutcome::Kind kind, bool upToDate = false) {
  if (upToDate && kind == FileOutcome::Kind::kSkipped) return "up to date";
  switch (kind) {
    case FileOutcome::Kind::kWritten: return "written";
    case FileOutcome::Kind::kSkipped: return "skipped";
    case FileOutcome::Kind::kProcessed: return "dry run";
    default: return "failed";
  }
}

void writePiece(Json& json, const BatchPieceRecord& p, int sourceHeight) {
  json.open(nullptr, '{');
  json.number("number", p.number);
  // A target found up to date before its source was read has no box.
  const bool cut = !(p.upToDate && p.resultWidth == 0);
  if (cut) {
    json.box("box", pictureBox(p.box, sourceHeight));
    char angle[32];
    // No "-0.00" for a turn too small to show.
    std::snprintf(angle, sizeof angle, "%.2f", std::fabs(p.degrees) < 0.005 ? 0.0 : p.degrees);
    json.raw("angle", angle);
    if (p.method != TiltMethod::kNone) json.string("method", tiltMethodText(p.method));
    if (p.measured) json.string("tilt", tiltVerdictText(p.verdict));
    json.open("result", '{');
    json.number("width", p.resultWidth);
    json.number("height", p.resultHeight);
    json.close('}');
  }
  json.string("target", p.target);
  json.string("status", statusText(p.kind, p.upToDate));
  if (!p.reason.empty()) json.string("reason", p.reason);
  if (p.lossless) json.box("lossless", *p.lossless);
  if (!p.note.empty()) json.string("note", p.note);
  if (!p.warnings.empty()) json.strings("warnings", p.warnings);
  if (p.found) {
    const ScreenRect& r = *p.found;
    json.open("rect", '{');
    json.raw("cx", decimals(r.cx).c_str());
    json.raw("cy", decimals(r.cy).c_str());
    json.raw("width", decimals(r.width).c_str());
    json.raw("height", decimals(r.height).c_str());
    json.raw("angle", decimals(r.degrees).c_str());
    json.close('}');
    json.raw("confidence", decimals(p.confidence).c_str());
  }
  json.close('}');
}

void writeFile(Json& json, const BatchFileResult& f) {
  json.open(nullptr, '{');
  json.string("source", f.source);
  if (f.sourceWidth > 0) {
    json.number("width", f.sourceWidth);
    json.number("height", f.sourceHeight);
  }
  // A file reads as up to date only when it has pieces and every one of them is up to date; an
  // empty piece list gives false.
  bool upToDate = !f.pieces.empty();
  for (const BatchPieceRecord& p : f.pieces) upToDate = upToDate && p.upToDate;
  // "no photo" replaces the outcome's status, and the outcome's reason is repeated as the note.
  json.string("status", f.noPhoto ? "no photo" : statusText(f.outcome.kind, upToDate));
  if (!f.outcome.ok()) json.string("reason", f.outcome.reason);
  if (f.noPhoto) json.string("note", f.outcome.reason);
  if (!f.warnings.empty()) json.strings("warnings", f.warnings);
  // The backgrounds and the review flag appear only for pages the album finder handled.
  if (f.album) {
    json.open("backgrounds", '[');
    for (const AlbumBackground& b : f.backgrounds) {
      json.open(nullptr, '{');
      json.string("kind", backgroundKind(b.kind));
      char colour[16];
      // Each channel is masked to one byte, so each component prints as exactly two hex digits.
      std::snprintf(colour, sizeof colour, "#%02x%02x%02x", b.colour.red & 255,
                    b.colour.green & 255, b.colour.blue & 255);
      json.string("colour", colour);
      json.raw("noise", decimals(b.noise).c_str());
      json.close('}');
    }
    json.close(']');
    json.flag("review", f.review);
  }
  json.open("pieces", '[');
  for (const BatchPieceRecord& p : f.pieces) writePiece(json, p, f.sourceHeight);
  json.close(']');
  json.close('}');
}

}  // namespace

std::string batchReportJson(const BatchReportHeader& header,
                            const std::vector<BatchFileResult>& files) {
  // failed, noPhoto and review count files. written, skipped and upToDate count pieces, and
  // upToDate counts only skips that are also marked up to date.
  long long written = 0, skipped = 0, upToDate = 0, failed = 0, noPhoto = 0, review = 0;
  for (const BatchFileResult& f : files) {
    if (!f.outcome.ok()) ++failed;
    if (f.noPhoto) ++noPhoto;
    if (f.review) ++review;
    for (const BatchPieceRecord& p : f.pieces) {
      if (p.kind == FileOutcome::Kind::kWritten) ++written;
      if (p.kind == FileOutcome::Kind::kSkipped) ++skipped;
      if (p.kind == FileOutcome::Kind::kSkipped && p.upToDate) ++upToDate;
    }
  }
  Json json;
  json.open(nullptr, '{');
  json.string("source", header.source);
  json.string("output", header.output);
  json.flag("dryRun", header.dryRun);
  // The shard block is written only when the index is above zero.
  if (header.shard.index > 0) {
    json.open("shard", '{');
    json.number("index", header.shard.index);
    json.number("count", header.shard.count);
    json.number("files", header.shard.files);
    json.close('}');
  }
  json.open("counts", '{');
  json.number("files", static_cast<long long>(files.size()));
  json.number("written", written);
  json.number("skipped", skipped);
  // The upToDate, noPhoto and review counts appear only when they are positive.
  if (upToDate > 0) json.number("upToDate", upToDate);
  json.number("failed", failed);
  if (noPhoto > 0) json.number("noPhoto", noPhoto);
  if (review > 0) json.number("review", review);
  json.close('}');
  if (!header.unfinished.empty()) json.strings("unfinished", header.unfinished);
  json.open("files", '[');
  for (const BatchFileResult& f : files) writeFile(json, f);
  json.close(']');
  json.close('}');
  return json.take();
}

// The text goes through an AtomicFile. A short write fails with a message naming the path;
// otherwise the result is commit's status.
Status writeBatchReport(const std::string& path, const std::string& text) {
  auto file = AtomicFile::open(path);
  if (!file) return Status::failure(file.reason());
  if (std::fwrite(text.data(), 1, text.size(), file->stream()) != text.size())
    return Status::failure("The report " + path + " could not be written.");
  return file->commit();
}

}  // namespace trimlet
