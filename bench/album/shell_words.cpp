/*
 * Splits a command string into words: spaces, tabs and newlines separate, quotes group, and
 * backslashes escape outside quotes and inside double quotes. a"b c"d gives one word "ab cd"; ''
 * still makes an empty word, and an unclosed quote runs to the end.
 */
#include "shell_words.h"

namespace trimlet::album {

std::vector<std::string> shellWords(const std::string& s) {
  std::vector<std::string> out;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quote) {
      if (c == quote)
        quote = 0;
      else if (c == '\\' && quote == '"' && i + 1 < s.size())
        word += s[++i];
      else
        word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == '\\' && i + 1 < s.size()) {
      word += s[++i];
      inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) out.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) out.push_back(word);
  return out;
}

}  // namespace trimlet::album
