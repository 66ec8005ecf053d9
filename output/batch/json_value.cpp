// A small JSON reader and writer (see json_value.h).
#include "output/batch/json_value.h"

#include <cstdio>

namespace trimlet {

// This is a linear search that returns the first match; objects built by the parser never hold a
// key twice.
const JsonValue* JsonValue::find(const std::string& key) const {
  if (kind != Kind::kObject) return nullptr;
  for (const auto& member : members)
    if (member.first == key) return &member.second;
  return nullptr;
}

namespace {

// The caller passes a code point no higher than 0x10FFFF; for example, U+00E9 becomes 0xC3 0xA9,
// from 0xC0|(0xE9>>6) and 0x80|(0xE9&0x3F).
void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

// The length of the valid UTF-8 sequence at text[i], or 0.
size_t utf8Length(const std::string& text, size_t i) {
  // Lead bytes 0xC0, 0xC1 and 0xF5 and above are refused outright; overlong forms are caught by
  // `minimum` (E0 80 80 decodes to 0, below 0x800), and surrogates and values above 0x10FFFF are
  // caught at the end.
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  unsigned minimum = 0, code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2, code = lead & 0x1F, minimum = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3, code = lead & 0x0F, minimum = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4, code = lead & 0x07, minimum = 0x10000;
  else
    return 0;
  // A sequence cut off by the end of the text is invalid.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const unsigned char c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    code = (code << 6) | (c & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  Result<JsonValue> document() {
    JsonValue value;
    skipBlanks();
    if (!parseValue(value, 0)) return Result<JsonValue>::failure(error_);
    skipBlanks();
    if (pos_ != text_.size() && error_.empty()) fail("text after the end of the value");
    if (!error_.empty()) return Result<JsonValue>::failure(error_);
    return value;
  }

 private:
  bool fail(const std::string& what) {
    if (!error_.empty()) return false;
    size_t line = 1, column = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
  }
  // Only JSON's four whitespace characters are skipped.
  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }
  bool take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // On a mismatch pos_ is not moved; for example, "tru" fails as not a JSON value.
  bool word(const char* w) {
    size_t i = 0;
    while (w[i] && pos_ + i < text_.size() && text_[pos_ + i] == w[i]) ++i;
    if (w[i]) return fail("not a JSON value");
    pos_ += i;
    return true;
  }

  bool parseValue(JsonValue& value, int depth) {
    // The top value has depth 0 and each container adds one, so 65 nested arrays parse and 66
    // fail.
    if (depth > kMaxJsonDepth) return fail("nested too deeply");
    if (pos_ >= text_.size()) return fail("the text ends where a value belongs");
    const char c = text_[pos_];
    if (c == '{') return parseObject(value, depth);
    if (c == '[') return parseArray(value, depth);
    if (c == '"') {
      value.kind = JsonValue::Kind::kString;
      return parseString(value.text);
    }
    if (c == 't' || c == 'f') {
      value.kind = JsonValue::Kind::kBool;
      value.flag = c == 't';
      return word(c == 't' ? "true" : "false");
    }
    // null leaves `value` at its default kNull, which relies on callers passing a freshly made
    // JsonValue.
    if (c == 'n') return word("null");
    if (c == '-' || (c >= '0' && c <= '9')) return parseNumber(value);
    return fail("not a JSON value");
  }

  bool digits() {
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ > start;
  }
  // A leading 0 takes no more digits, so "01" reads as 0 and the 1 fails as trailing text or as a
  // missing separator. A lone "-" and "1." fail, and the text is kept as written, such as
  // "-1.50e+3".
  bool parseNumber(JsonValue& value) {
    const size_t start = pos_;
    take('-');
    if (take('0')) {
      // no leading zeros
    } else if (!digits()) {
      return fail("a malformed number");
    }
    if (take('.') && !digits()) return fail("a malformed number");
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) return fail("a malformed number");
    }
    value.kind = JsonValue::Kind::kNumber;
    value.text = text_.substr(start, pos_ - start);
    return true;
  }

  // Reads exactly four hex digits in either case; for example, "00e9" gives 0xE9.
  bool hex4(unsigned& code) {
    if (pos_ + 4 > text_.size()) return fail("a short \\u escape");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      code <<= 4;
      if (c >= '0' && c <= '9')
        code |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f')
        code |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        code |= unsigned(c - 'A' + 10);
      else
        return fail("a malformed \\u escape");
    }
    return true;
  }
  // pos_ is on the opening quote here, as both callers check. Raw bytes are copied only after they
  // pass the UTF-8 check, and bytes below 0x20 must come escaped.
  bool parseString(std::string& out) {
    ++pos_;  // the opening quote
    for (;;) {
      if (pos_ >= text_.size()) return fail("a string without its closing quote");
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return fail("a control character in a string");
      if (c != '\\') {
        const size_t length = utf8Length(text_, pos_);
        if (length == 0) return fail("bytes that are not UTF-8");
        out.append(text_, pos_, length);
        pos_ += length;
        continue;
      }
      ++pos_;
      if (pos_ >= text_.size()) return fail("a string without its closing quote");
      const char e = text_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned code = 0;
          if (!hex4(code)) return false;
          if (code >= 0xDC00 && code <= 0xDFFF) return fail("a lone surrogate");
          if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low > 0xDFFF)
              return fail("a lone surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, code);
          break;
        }
        // Stepping back makes the reported column point at the unknown escape letter.
        default: --pos_; return fail("an unknown escape");
      }
    }
  }

  // "[ ]" is an empty array, while "[1,]" fails because the value parsed after the comma starts
  // with "]".
  bool parseArray(JsonValue& value, int depth) {
    ++pos_;
    value.kind = JsonValue::Kind::kArray;
    skipBlanks();
    if (take(']')) return true;
    for (;;) {
      JsonValue item;
      skipBlanks();
      if (!parseValue(item, depth + 1)) return false;
      value.items.push_back(std::move(item));
      skipBlanks();
      if (take(']')) return true;
      if (!take(',')) return fail("expected , or ]");
    }
  }

  bool parseObject(JsonValue& value, int depth) {
    ++pos_;
    value.kind = JsonValue::Kind::kObject;
    skipBlanks();
    if (take('}')) return true;
    for (;;) {
      skipBlanks();
      if (pos_ >= text_.size() || text_[pos_] != '"') return fail("expected a key");
      std::string key;
      if (!parseString(key)) return false;
      // Duplicates are checked before the value is parsed, by a linear find, so an object with n
      // members costs about n² key comparisons.
      if (value.find(key)) return fail("the key \"" + key + "\" given twice");
      skipBlanks();
      if (!take(':')) return fail("expected :");
      skipBlanks();
      JsonValue member;
      if (!parseValue(member, depth + 1)) return false;
      value.members.emplace_back(std::move(key), std::move(member));
      skipBlanks();
      if (take('}')) return true;
      if (!take(',')) return fail("expected , or }");
    }
  }

  // This holds a reference to the caller's string, so the Parser must not outlive it; parseJson
  // uses it only within one expression.
  const std::string& text_;
  size_t pos_ = 0;
  std::string error_;
};

void newline(std::string& out, int depth) {
  out += '\n';
  out.append(size_t(2 * depth), ' ');
}

}  // namespace

Result<JsonValue> parseJson(const std::string& text) { return Parser(text).document(); }

// Each byte that does not begin a valid UTF-8 sequence becomes its own U+FFFD, and scanning
// resumes at the next byte; valid multi-byte sequences are copied unchanged.
std::string jsonQuoted(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = utf8Length(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out.append(text, i, length);
    }
    i += length;
  }
  return out + "\"";
}

void writeJson(std::string& out, const JsonValue& value, int depth) {
  switch (value.kind) {
    case JsonValue::Kind::kNull: out += "null"; break;
    case JsonValue::Kind::kBool: out += value.flag ? "true" : "false"; break;
    // Numbers are written back as their parsed text, which keeps a read-and-write round trip
    // byte-identical.
    case JsonValue::Kind::kNumber: out += value.text; break;
    case JsonValue::Kind::kString: out += jsonQuoted(value.text); break;
    case JsonValue::Kind::kArray:
      out += '[';
      for (size_t i = 0; i < value.items.size(); ++i) {
        if (i > 0) out += ',';
        newline(out, depth + 1);
        writeJson(out, value.items[i], depth + 1);
      }
      // With no elements no newline is added, so an empty array stays "[]". For example, {"a":[1]}
      // becomes "{\n  \"a\": [\n    1\n  ]\n}\n".
      if (!value.items.empty()) newline(out, depth);
      out += ']';
      break;
    case JsonValue::Kind::kObject:
      out += '{';
      for (size_t i = 0; i < value.members.size(); ++i) {
        if (i > 0) out += ',';
        newline(out, depth + 1);
        out += jsonQuoted(value.members[i].first) + ": ";
        writeJson(out, value.members[i].second, depth + 1);
      }
      if (!value.members.empty()) newline(out, depth);
      out += '}';
      break;
  }
  // Nested calls pass depth + 1, which is at least 1, so only the whole document ends with a
  // newline.
  if (depth == 0) out += '\n';
}

}  // namespace trimlet
