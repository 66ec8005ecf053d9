#pragma once
// What the tests of a run that must not lose a file share: output checks,
// a run started in the background, a small file system of its own, files
// left as a killed run leaves them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "imagefile/image_format.h"
#include "tests/cli/batch_program.h"
#include "tests/support/test_support.h"

namespace trimlet::test {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

inline bool has(const Outcome& r, const std::string& text) {
  return r.output.find(text) != std::string::npos;
}

// Every file below `folder`, relative to it, sorted.
inline std::vector<std::string> filesBelow(const std::string& folder) {
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
       ++it)
    if (!it->is_directory()) names.push_back(fs::relative(it->path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

// trimlet-batch started in the background, its output read through a pipe.
struct Started {
  pid_t pid = -1;
  int output = -1;

  Started(const std::string& root, const Args& args) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      dup2(pipeEnds[1], STDERR_FILENO);
      close(pipeEnds[0]);
      const int nothing = open("/dev/null", O_RDONLY);
      dup2(nothing, STDIN_FILENO);
      if (chdir(root.c_str()) != 0) _exit(127);
      setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
      std::vector<char*> argv{const_cast<char*>("trimlet-batch")};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(TRIMLET_BATCH_PROGRAM, argv.data());
      _exit(127);
    }
    close(pipeEnds[1]);
    output = pipeEnds[0];
  }
  // Waits for the end: the exit status (-1 for a death by signal) and all output.
  Outcome finish() {
    Outcome r;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(output, chunk, sizeof chunk)) > 0) r.output.append(chunk, size_t(n));
    close(output);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
};

inline bool hasTemporary(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().find(".trimlet-") != std::string::npos) return true;
  return false;
}

// A small file system of its own at `folder` (a tmpfs of `options`), or the
// reason the machine cannot make one. Unmounted when it goes.
struct SmallDisk {
  std::string folder;
  std::string failure;
  SmallDisk(const std::string& where, const std::string& options) : folder(where) {
    fs::create_directories(folder);
    const std::string line =
        "mount -t tmpfs -o " + options + " trimlet-test " + quote(folder) + " 2>/dev/null";
    if (std::system(line.c_str()) != 0) failure = "cannot mount a small file system here";
  }
  ~SmallDisk() {
    if (failure.empty()) std::system(("umount " + quote(folder)).c_str());
  }
};

// A picture that compresses badly: a full disk is reached while it is written.
inline ImageBuffer noise(int width, int height) {
  auto image = ImageBuffer::create(width, height, 3);
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image->at(x, y);
      for (int c = 0; c < 3; ++c) {
        state = state * 1664525u + 1013904223u;
        p[c] = uint8_t(state >> 24);
      }
    }
  return image.take();
}

// A leftover temporary file named after `pid`, last written two hours ago.
inline std::string oldLeftover(const std::string& folder, const std::string& target, pid_t pid) {
  const std::string path = folder + "/." + target + ".trimlet-" + std::to_string(pid) + "-Ab3dE9";
  test::writeFileBytes(path, {1, 2, 3});
  const struct timeval old[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
  utimes(path.c_str(), old);
  return path;
}

}  // namespace trimlet::test
