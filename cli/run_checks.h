#pragma once
// Checks made before a run does any work, so that a run that cannot finish
// well fails at once (status 2) and creates nothing.
//
//   reportPathProblem  why the report cannot be written at `path`: its folder
//                      is missing, is not a folder or cannot be written
//                      into, or the path names a folder. Empty when it can.
//   makeFolder         creates `folder` with its parents; an existing folder
//                      is success, also one another process made at the same
//                      moment. The reason when it cannot be had.

#include <cstdint>
#include <string>

namespace trimlet {

//   parseMemorySize    "4G", "512M", "300K" or a number of bytes into
//                      *bytes (K, M, G: powers of 1024, either case);
//                      false for anything else, zero included.
bool parseMemorySize(const std::string& text, int64_t* bytes);
std::string reportPathProblem(const std::string& path);
std::string makeFolder(const std::string& folder);

}  // namespace trimlet
