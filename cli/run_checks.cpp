/*
 * Checks made on the command line before a run starts: parsing a memory size with a binary unit,
 * finding why a report path cannot be written, and creating an output folder with its parents.
 * Failure is a false result or a non-empty reason string.
 */
#include "cli/run_checks.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace trimlet {

namespace fs = std::filesystem;

// Only leading digits and an optional one-letter unit are accepted; the 15-digit cap keeps stoll
// from overflowing. For example, "512M" gives 512 << 20 = 536870912, while "1.5G" fails because
// ".5G" is no unit.
bool parseMemorySize(const std::string& text, int64_t* bytes) {
  size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  if (digits == 0 || digits > 15) return false;
  int64_t value = std::stoll(text.substr(0, digits));
  const std::string unit = text.substr(digits);
  int shift = 0;
  if (unit == "K" || unit == "k")
    shift = 10;
  else if (unit == "M" || unit == "m")
    shift = 20;
  else if (unit == "G" || unit == "g")
    shift = 30;
  else if (!unit.empty())
    return false;
  // Bounding the value by INT64_MAX >> shift means the left shift cannot overflow; zero is
  // rejected here.
  if (value <= 0 || value > (INT64_MAX >> shift)) return false;
  *bytes = value << shift;
  return true;
}

std::string reportPathProblem(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "the report would replace a folder";
  const fs::path parent = fs::path(path).parent_path();
  // A bare file name has no parent, so the current folder is checked.
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  if (!fs::exists(folder, ec)) return "the report's folder " + folder + " does not exist";
  if (!fs::is_directory(folder, ec)) return "the report's folder " + folder + " is not a folder";
  // The folder needs both write and search permission for a file to be created in it.
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return "the report cannot be written into " + folder + ": " + std::strerror(errno);
  return std::string();
}

std::string makeFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::error_code there;
  // Success is judged by whether the folder exists afterwards, not by create_directories' error,
  // so one made at the same moment by another process counts. When no error was given but the path
  // is still no folder, not_a_directory is reported.
  if (fs::is_directory(folder, there)) return std::string();
  if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
  return "cannot create the folder: " + ec.message();
}

}  // namespace trimlet
