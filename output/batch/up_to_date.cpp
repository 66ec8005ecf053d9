// Whether a target is newer than its source (see up_to_date.h).
#include "output/batch/up_to_date.h"

#include <sys/stat.h>

namespace trimlet {

bool targetUpToDate(const std::string& source, const std::string& target) {
  struct stat from {
  }, to{};
  if (::stat(source.c_str(), &from) != 0 || ::stat(target.c_str(), &to) != 0) return false;
  if (to.st_mtim.tv_sec != from.st_mtim.tv_sec) return to.st_mtim.tv_sec > from.st_mtim.tv_sec;
  return to.st_mtim.tv_nsec >= from.st_mtim.tv_nsec;
}

}  // namespace trimlet
