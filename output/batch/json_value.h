#pragma once
// A small JSON reader and writer for the batch's own records (batch_report.h),
// so that the reports of several processes can be read back and joined.
//
//   parseJson   strict RFC 8259 text: one value, objects with their members
//               in the order written (a key given twice is an error),
//               strings decoded to UTF-8 (\uXXXX escapes with their
//               surrogate pairs; a lone surrogate or invalid UTF-8 is an
//               error), numbers kept as their text. Nesting deeper than
//               kMaxJsonDepth fails instead of exhausting the stack. A
//               failure says where (line and column) and what.
//   writeJson   the value in the report's layout: one member or element a
//               line, indented two spaces a level, "key": value, empty
//               containers as {} and [], and a final newline; strings
//               escaped as the report escapes them. A report read and
//               written again is byte-identical.

#include <string>
#include <utility>
#include <vector>

#include "engine/result.h"

namespace trimlet {

constexpr int kMaxJsonDepth = 64;

struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  bool flag = false;  // kBool
  std::string text;   // kString: the decoded text; kNumber: the number as written
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  // The member of an object by key, or nullptr (also for a non-object).
  const JsonValue* find(const std::string& key) const;
  bool isString() const { return kind == Kind::kString; }
};

Result<JsonValue> parseJson(const std::string& text);

// The string as a JSON string literal (quotes included).
std::string jsonQuoted(const std::string& text);

// Appends `value` at nesting level `depth` (0 for a whole document, which
// then gets its final newline).
void writeJson(std::string& out, const JsonValue& value, int depth = 0);

}  // namespace trimlet
