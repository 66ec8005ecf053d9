/*
 * Parses a batch report with a small recursive JSON reader into a Value tree, then walks its
 * "files" array into ReportFile records. Parser advances one byte offset through the text,
 * recording the latest failure reason in error_ for parse to report with that offset. readReport
 * keeps pieces and confidences aligned one to one, and fields of the wrong type fall back to
 * defaults rather than failing.
 */
#include "report_reader.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace trimlet::album {

namespace {

// A parsed JSON value; only the fields matching kind are meaningful. Object members keep their
// text order in a vector.
struct Value {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = Kind::kNull;
  bool flag = false;
  double number = 0;
  std::string text;
  std::vector<Value> items;
  std::vector<std::pair<std::string, Value>> members;

  // Linear search returning the first member with that key, so with duplicate keys the earliest
  // wins; non-objects have no members and give null.
  const Value* member(const char* key) const {
    if (kind != Kind::kObject) return nullptr;
    for (const auto& m : members)
      if (m.first == key) return &m.second;
    return nullptr;
  }
  double numberOr(const char* key, double fallback) const {
    const Value* v = member(key);
    return v && v->kind == Kind::kNumber ? v->number : fallback;
  }
};

class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  // After the value only whitespace may remain; a failure reports error_ and the byte offset where
  // parsing stopped.
  bool parse(Value* out, std::string* error) {
    if (!value(out, 0)) {
      *error = "the report is not valid JSON (" + error_ + " at byte " + std::to_string(pos_) + ")";
      return false;
    }
    space();
    if (pos_ != s_.size()) {
      *error = "the report has text after its JSON value (byte " + std::to_string(pos_) + ")";
      return false;
    }
    return true;
  }

 private:
  void space() {
    while (pos_ < s_.size() &&
           (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
      ++pos_;
  }
  bool fail(const char* why) {
    error_ = why;
    return false;
  }
  bool literal(const char* word) {
    const std::string w(word);
    // compare with a length past the end compares only the remaining characters, so a word cut
    // short by the end of the text fails rather than reading beyond it.
    if (s_.compare(pos_, w.size(), w) != 0) return fail("unknown word");
    pos_ += w.size();
    return true;
  }
  // Four hex digits give at most 0xFFFF, so one to three bytes always suffice: 0xE9 becomes C3 A9.
  static void utf8(unsigned code, std::string* out) {
    if (code < 0x80) {
      *out += char(code);
    } else if (code < 0x800) {
      *out += char(0xC0 | (code >> 6));
      *out += char(0x80 | (code & 0x3F));
    } else {
      *out += char(0xE0 | (code >> 12));
      *out += char(0x80 | ((code >> 6) & 0x3F));
      *out += char(0x80 | (code & 0x3F));
    }
  }
  bool string(std::string* out) {
    if (pos_ >= s_.size() || s_[pos_] != '"') return fail("a string expected");
    ++pos_;
    while (pos_ < s_.size()) {
      const char c = s_[pos_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return fail("a control character in a string");
      if (c != '\\') {
        *out += c;
        continue;
      }
      // A backslash as the last byte leaves the loop and is reported as an unterminated string.
      if (pos_ >= s_.size()) break;
      const char e = s_[pos_++];
      switch (e) {
        case '"': *out += '"'; break;
        case '\\': *out += '\\'; break;
        case '/': *out += '/'; break;
        case 'b': *out += '\b'; break;
        case 'f': *out += '\f'; break;
        case 'n': *out += '\n'; break;
        case 'r': *out += '\r'; break;
        case 't': *out += '\t'; break;
        case 'u': {
          if (pos_ + 4 > s_.size()) return fail("a short \\u escape");
          const std::string hex = s_.substr(pos_, 4);
          char* end = nullptr;
          const unsigned code = unsigned(std::strtoul(hex.c_str(), &end, 16));
          if (end != hex.c_str() + 4) return fail("a bad \\u escape");
          pos_ += 4;
          utf8(code, out);  // surrogate halves kept as they are: names only
          break;
        }
        default: return fail("an unknown escape");
      }
    }
    return fail("an unterminated string");
  }
  bool number(Value* out) {
    const char* begin = s_.c_str() + pos_;
    char* end = nullptr;
    // strtod reads from the current offset up to where a number ends; nothing consumed means no
    // value starts here.
    out->number = std::strtod(begin, &end);
    if (end == begin) return fail("a value expected");
    out->kind = Value::Kind::kNumber;
    pos_ += size_t(end - begin);
    return true;
  }
  bool value(Value* out, int depth) {
    // Each nested object or array adds one level; past 200 the parse fails instead of recursing
    // further.
    if (depth > 200) return fail("nesting too deep");
    space();
    if (pos_ >= s_.size()) return fail("unexpected end");
    const char c = s_[pos_];
    if (c == '{') {
      ++pos_;
      out->kind = Value::Kind::kObject;
      space();
      // An empty object closes at once; otherwise members repeat until a '}' follows a value, and
      // a ',' directly before '}' fails because a key string is then expected.
      if (pos_ < s_.size() && s_[pos_] == '}') return ++pos_, true;
      for (;;) {
        space();
        std::string key;
        if (!string(&key)) return false;
        space();
        if (pos_ >= s_.size() || s_[pos_] != ':') return fail("':' expected");
        ++pos_;
        Value v;
        if (!value(&v, depth + 1)) return false;
        out->members.emplace_back(std::move(key), std::move(v));
        space();
        if (pos_ < s_.size() && s_[pos_] == ',') {
          ++pos_;
          continue;
        }
        if (pos_ < s_.size() && s_[pos_] == '}') return ++pos_, true;
        return fail("',' or '}' expected");
      }
    }
    if (c == '[') {
      ++pos_;
      out->kind = Value::Kind::kArray;
      space();
      if (pos_ < s_.size() && s_[pos_] == ']') return ++pos_, true;
      for (;;) {
        Value v;
        if (!value(&v, depth + 1)) return false;
        out->items.push_back(std::move(v));
        space();
        if (pos_ < s_.size() && s_[pos_] == ',') {
          ++pos_;
          continue;
        }
        if (pos_ < s_.size() && s_[pos_] == ']') return ++pos_, true;
        return fail("',' or ']' expected");
      }
    }
    if (c == '"') {
      out->kind = Value::Kind::kString;
      return string(&out->text);
    }
    // The kind is set before the spelling is checked; on a bad word the whole parse fails, so the
    // partial value is never used.
    if (c == 't') return out->kind = Value::Kind::kBool, out->flag = true, literal("true");
    if (c == 'f') return out->kind = Value::Kind::kBool, out->flag = false, literal("false");
    if (c == 'n') return out->kind = Value::Kind::kNull, literal("null");
    return number(out);
  }

  const std::string& s_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

bool readReport(const std::string& text, std::vector<ReportFile>* files, std::string* error) {
  Value root;
  Parser parser(text);
  if (!parser.parse(&root, error)) return false;
  // A root that is not an object yields no member and is refused like a missing array.
  const Value* list = root.member("files");
  if (!list || list->kind != Value::Kind::kArray) {
    *error = "the report has no \"files\" array";
    return false;
  }
  std::vector<ReportFile> out;
  for (const Value& f : list->items) {
    ReportFile file;
    if (const Value* s = f.member("source"); s && s->kind == Value::Kind::kString)
      file.source = s->text;
    if (const Value* s = f.member("status"); s && s->kind == Value::Kind::kString)
      file.status = s->text;
    if (const Value* r = f.member("review"); r && r->kind == Value::Kind::kBool)
      file.review = r->flag;
    file.width = int(f.numberOr("width", 0));
    file.height = int(f.numberOr("height", 0));
    const Value* pieces = f.member("pieces");
    if (pieces && pieces->kind == Value::Kind::kArray) {
      for (const Value& p : pieces->items) {
        // A "rect" wins over a "box" in the same piece; a piece with neither is dropped along with
        // its confidence, keeping both lists the same length.
        if (const Value* r = p.member("rect"); r && r->kind == Value::Kind::kObject) {
          file.pieces.push_back({r->numberOr("cx", 0), r->numberOr("cy", 0),
                                 r->numberOr("width", 0), r->numberOr("height", 0),
                                 r->numberOr("angle", 0)});
          file.confidence.push_back(p.numberOr("confidence", -1));
        } else if (const Value* b = p.member("box"); b && b->kind == Value::Kind::kObject) {
          const double w = b->numberOr("width", 0);
          const double h = b->numberOr("height", 0);
          // The box's top-left corner is moved to its centre: x 10, y 20, width 100, height 50
          // gives cx 60, cy 45.
          file.pieces.push_back(
              {b->numberOr("x", 0) + w / 2, b->numberOr("y", 0) + h / 2, w, h, 0});
          file.confidence.push_back(p.numberOr("confidence", -1));
          ++file.piecesFromBox;
        }
      }
    }
    out.push_back(std::move(file));
  }
  *files = std::move(out);
  return true;
}

}  // namespace trimlet::album
