// --overwrite newer's test of a target against its source.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "output/batch/up_to_date.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

// Sets both the access and the modification time to seconds plus nanoseconds, and fails the test
// if the call fails.
void setTime(const std::string& path, time_t seconds, long nanoseconds) {
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(UpToDate, ATargetNotOlderThanItsSourceIsKept) {
  test::TempDir dir;
  const std::string source = dir.file("a.png"), target = dir.file("a.jpg");
  test::writeFileBytes(source, {1});
  // With no target there is nothing to keep.
  EXPECT_FALSE(targetUpToDate(source, target)) << "missing";
  test::writeFileBytes(target, {2});
  setTime(source, 1700000000, 500);
  setTime(target, 1700000000, 499);
  // The comparison uses nanoseconds: a target 1 ns older than its source is made again, and an
  // equal time counts as up to date.
  EXPECT_FALSE(targetUpToDate(source, target)) << "older by a nanosecond";
  setTime(target, 1700000000, 500);
  EXPECT_TRUE(targetUpToDate(source, target)) << "the same time (coarse file systems)";
  setTime(target, 1699999999, 999999999);
  EXPECT_FALSE(targetUpToDate(source, target)) << "older by a nanosecond across a second";
  setTime(target, 1700000001, 0);
  EXPECT_TRUE(targetUpToDate(source, target)) << "newer";
  // A result written over its own source is never made again.
  EXPECT_TRUE(targetUpToDate(source, source));
  // A missing source gives false rather than keeping the target.
  EXPECT_FALSE(targetUpToDate(dir.file("gone.png"), target)) << "a missing source";
}

}  // namespace
}  // namespace trimlet
