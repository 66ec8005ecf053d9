#include "cli/run_checks.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace trimlet {

namespace fs = std::filesystem;

std::string reportPathProblem(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "the report would replace a folder";
  const fs::path parent = fs::path(path).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  if (!fs::exists(folder, ec)) return "the report's folder " + folder + " does not exist";
  if (!fs::is_directory(folder, ec)) return "the report's folder " + folder + " is not a folder";
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return "the report cannot be written into " + folder + ": " + std::strerror(errno);
  return std::string();
}

std::string makeFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::error_code there;
  if (fs::is_directory(folder, there)) return std::string();
  if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
  return "cannot create the folder: " + ec.message();
}

}  // namespace trimlet
