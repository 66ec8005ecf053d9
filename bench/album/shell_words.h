#pragma once
// The album bench's --flags text split into words as a shell splits them:
// blanks separate words; single quotes keep everything up to the next single
// quote; double quotes group too, and a backslash inside them escapes the next
// character; outside quotes a backslash escapes the next character. An
// unterminated quote runs to the end of the text.

#include <string>
#include <vector>

namespace trimlet::album {

std::vector<std::string> shellWords(const std::string& text);

}  // namespace trimlet::album
