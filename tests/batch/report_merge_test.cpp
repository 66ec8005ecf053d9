// Reading reports back and joining the reports of a sharded run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/batch/batch_report.h"
#include "output/batch/json_value.h"
#include "output/batch/report_merge.h"

namespace trimlet {
namespace {

// Builds the record of a file that was written, with one piece. The piece's target is "out/" plus
// the source with its first four characters dropped, so callers pass sources that start with
// "src/": "src/b/x.png" gives "out/b/x.png". The box, the angle of 1.5 and the 20 by 10 result are
// fixed so the merged text can be checked for them.
BatchFileResult written(const std::string& source, int width = 40) {
  BatchFileResult f;
  f.source = source;
  f.sourceWidth = width;
  f.sourceHeight = 30;
  f.outcome.kind = FileOutcome::Kind::kWritten;
  BatchPieceRecord piece;
  piece.box = CropBox{1, 2, 21, 12};
  piece.degrees = 1.5;
  piece.resultWidth = 20;
  piece.resultHeight = 10;
  piece.target = "out/" + source.substr(4);
  piece.kind = FileOutcome::Kind::kWritten;
  f.pieces.push_back(piece);
  return f;
}

// Builds a skipped file whose one piece is marked up to date and has no box or result size; the
// merge test later expects its piece to carry no "box" key.
BatchFileResult upToDate(const std::string& source) {
  BatchFileResult f;
  f.source = source;
  f.outcome.kind = FileOutcome::Kind::kSkipped;
  BatchPieceRecord piece;
  piece.target = "out/" + source.substr(4);
  piece.kind = FileOutcome::Kind::kSkipped;
  piece.upToDate = true;
  f.pieces.push_back(piece);
  return f;
}

// A shard's report as trimlet-batch writes it, read back.
NamedReport shardReport(const std::string& name, int k, int n, int runFiles,
                        const std::vector<BatchFileResult>& files,
                        std::vector<std::string> unfinished = {}) {
  // The header names "src/" and "out/", and k of 0 leaves out the shard block to give a plain,
  // unsharded report. The report is written as text and parsed back, so the merge sees exactly
  // what the tool writes.
  BatchReportHeader header{"src/", "out/", false};
  if (k > 0) header.shard = ReportShard{k, n, runFiles};
  header.unfinished = std::move(unfinished);
  auto root = parseJson(batchReportJson(header, files));
  EXPECT_TRUE(root.ok()) << root.reason();
  // When parsing fails, the failed EXPECT is recorded and an empty JsonValue is returned so the
  // calling test can go on.
  return NamedReport{name, root.ok() ? root.take() : JsonValue()};
}

// The source name holds a quote, a backslash, a tab, a two-byte UTF-8 character and a raw 0x01
// byte, and a warning holds a newline. Writing the parsed tree again must give identical bytes, so
// the parser and the writer agree on escapes, number text and key order.
TEST(JsonValue, AReportReadAndWrittenAgainIsTheSameBytes) {
  BatchFileResult odd = written("src/\"q\" \\ tab\there \xc3\xa9\x01.png");
  odd.warnings = {"line\nbreak"};
  BatchReportHeader header{"src/", "out/", true};
  header.shard = ReportShard{2, 3, 9};
  header.unfinished = {"src/z.png"};
  const std::string text = batchReportJson(header, {odd, upToDate("src/u.jpg")});
  auto root = parseJson(text);
  ASSERT_TRUE(root.ok()) << root.reason();
  std::string again;
  writeJson(again, *root);
  EXPECT_EQ(again, text);
  // The parsed value holds the decoded characters, not their escapes.
  EXPECT_EQ(root->find("files")->items[0].find("source")->text,
            "src/\"q\" \\ tab\there \xc3\xa9\x01.png");
}

// One refused text: a name for test output, the text itself, and a piece the reason must contain.
struct BadJson {
  const char* name;
  std::string text;
  const char* reasonHas;
};
// Lets gtest name each case by its name instead of dumping the struct's bytes.
void PrintTo(const BadJson& c, std::ostream* os) { *os << c.name; }
class JsonRejects : public ::testing::TestWithParam<BadJson> {};

TEST_P(JsonRejects, WithWhereAndWhat) {
  auto parsed = parseJson(GetParam().text);
  ASSERT_FALSE(parsed.ok());
  EXPECT_NE(parsed.reason().find(GetParam().reasonHas), std::string::npos) << parsed.reason();
}

// Each reason says where or what. In "[1,]" the fault is at column 4, the ']' after the comma.
// "01" is read as 0 followed by text after the end. 100000 open brackets must be refused with a
// message rather than crash.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonRejects,
    ::testing::Values(
        BadJson{"empty", "", "ends"}, BadJson{"cut short", "{\"a\": [1, 2", "expected"},
        BadJson{"trailing text", "{} {}", "after the end"},
        BadJson{"trailing comma", "[1,]", "line 1, column 4"},
        BadJson{"second line", "{\n  \"a\": tru\n}", "line 2"},
        BadJson{"lone surrogate", "\"\\udc00\"", "surrogate"},
        BadJson{"high surrogate alone", "\"\\ud800x\"", "surrogate"},
        BadJson{"raw control", "\"a\x01\"", "control"}, BadJson{"not UTF-8", "\"\xff\"", "UTF-8"},
        BadJson{"leading zero", "01", "after the end"}, BadJson{"bare minus", "-", "number"},
        BadJson{"key twice", "{\"a\": 1, \"a\": 2}", "twice"},
        BadJson{"too deep", std::string(100000, '['), "deeply"}));

// Two shards of a 3-file run hold 1 and 2 files, so together they are complete. The merged files
// are sorted by source path: "src/a.png" before "src/b/x.png" before "src/c.png".
TEST(ReportMerge, CompleteShardsJoinInPathOrderWithCountsSummed) {
  const auto one = shardReport("r1.json", 1, 2, 3, {written("src/b/x.png"), written("src/c.png")});
  const auto two = shardReport("r2.json", 2, 2, 3, {upToDate("src/a.png")});
  auto merged = mergeReports({one, two});
  ASSERT_TRUE(merged.ok()) << merged.reason();
  EXPECT_TRUE(merged->complete()) << merged->problems.front();
  EXPECT_EQ(merged->files, 3);
  EXPECT_EQ(merged->written, 2);
  EXPECT_EQ(merged->skipped, 1);
  EXPECT_EQ(merged->upToDate, 1);
  auto root = parseJson(merged->text);
  ASSERT_TRUE(root.ok()) << root.reason();
  std::vector<std::string> order;
  for (const JsonValue& f : root->find("files")->items) order.push_back(f.find("source")->text);
  EXPECT_EQ(order, (std::vector<std::string>{"src/a.png", "src/b/x.png", "src/c.png"}));
  // Counts are JSON numbers, and a number's text is its literal digits.
  EXPECT_EQ(root->find("counts")->find("upToDate")->text, "1");
  EXPECT_EQ(root->find("shards")->find("count")->text, "2");
  // A complete merge writes no "problems" key at all.
  EXPECT_EQ(root->find("problems"), nullptr);
  // A file's record is carried unchanged, up-to-date ones without a box.
  EXPECT_EQ(root->find("files")->items[0].find("status")->text, "up to date");
  EXPECT_EQ(root->find("files")->items[0].find("pieces")->items[0].find("box"), nullptr);
  // The angle of 1.5 is written with two decimals.
  EXPECT_EQ(root->find("files")->items[1].find("pieces")->items[0].find("angle")->text, "1.50");
}

// The album finder's counts are summed like the others.
TEST(ReportMerge, PagesWithoutAPhotoAndPagesToReviewAreSummed) {
  // A page with no photo: its pieces are cleared and it is flagged both as having no photo and for
  // review, while its outcome stays written.
  BatchFileResult blank = written("src/blank.png");
  blank.pieces.clear();
  blank.noPhoto = true;
  blank.review = true;
  BatchFileResult unsure = written("src/unsure.png");
  unsure.review = true;
  const auto one = shardReport("r1.json", 1, 2, 3, {blank});
  const auto two = shardReport("r2.json", 2, 2, 3, {unsure, written("src/sure.png")});
  auto merged = mergeReports({one, two});
  ASSERT_TRUE(merged.ok()) << merged.reason();
  EXPECT_EQ(merged->noPhoto, 1);
  // Review flags are summed across shards: 1 from blank plus 1 from unsure gives 2, and sure.png
  // adds none.
  EXPECT_EQ(merged->review, 2);
  auto root = parseJson(merged->text);
  ASSERT_TRUE(root.ok()) << root.reason();
  EXPECT_EQ(root->find("counts")->find("noPhoto")->text, "1");
  EXPECT_EQ(root->find("counts")->find("review")->text, "2");
}

// Shard 1 reported twice (one file in both), shard 2 cut short, shard 4
// never ran.
TEST(ReportMerge, NamesDuplicatesUnfinishedFilesAndAbsentShards) {
  // A run of 8 files split into 4 shards. The records are a, b, a, c and e, five in all with a
  // counted twice, which gives files 5 and 8 - 5 = 3 in no report. src/d.png is listed only as
  // unfinished.
  const auto one = shardReport("r1.json", 1, 4, 8, {written("src/a.png"), written("src/b.png")});
  const auto oneAgain = shardReport("r1b.json", 1, 4, 8, {written("src/a.png")});
  const auto two = shardReport("r2.json", 2, 4, 8, {written("src/c.png")}, {"src/d.png"});
  const auto three = shardReport("r3.json", 3, 4, 8, {written("src/e.png")});
  auto merged = mergeReports({one, oneAgain, two, three});
  ASSERT_TRUE(merged.ok()) << merged.reason();
  EXPECT_FALSE(merged->complete());
  // A path found in more than one record is a duplicate, and a shard's unfinished paths become
  // missing.
  EXPECT_EQ(merged->duplicates, std::vector<std::string>{"src/a.png"});
  EXPECT_EQ(merged->missing, std::vector<std::string>{"src/d.png"});
  EXPECT_EQ(merged->files, 5);
  EXPECT_EQ(merged->written, 5);
  std::string all;
  for (const std::string& p : merged->problems) all += p + "\n";
  EXPECT_NE(all.find("src/a.png is in 2 records: r1.json, r1b.json"), std::string::npos) << all;
  EXPECT_NE(all.find("shard 1 of 4 is in two reports"), std::string::npos) << all;
  EXPECT_NE(all.find("src/d.png was not processed"), std::string::npos) << all;
  EXPECT_NE(all.find("shard 4 of 4 has no report"), std::string::npos) << all;
  EXPECT_NE(all.find("account for 5 of the run's 8 files (3 in no report)"), std::string::npos)
      << all;
  auto root = parseJson(merged->text);
  ASSERT_TRUE(root.ok());
  EXPECT_EQ(root->find("duplicates")->items.size(), 1u);
  EXPECT_EQ(root->find("missing")->items[0].text, "src/d.png");
  // The text's "problems" array has one entry for each problem string.
  EXPECT_EQ(root->find("problems")->items.size(), merged->problems.size());
}

// Shards 1 and 2 report different run totals, 4 and 5, and plain.json has no shard block at all;
// each of these is named as a problem and none stops the merge.
TEST(ReportMerge, ShardsOfDifferentRunsOrTreesAreNamed) {
  // The tree grew between the two tasks' walks.
  auto merged = mergeReports({shardReport("r1.json", 1, 2, 4, {written("src/a.png")}),
                              shardReport("r2.json", 2, 2, 5, {written("src/b.png")}),
                              shardReport("plain.json", 0, 0, 0, {written("src/c.png")})});
  ASSERT_TRUE(merged.ok()) << merged.reason();
  std::string all;
  for (const std::string& p : merged->problems) all += p + "\n";
  EXPECT_NE(all.find("are not shards of one run"), std::string::npos) << all;
  EXPECT_NE(all.find("plain.json is not a shard's report"), std::string::npos) << all;
}

// Reports without shard blocks have no shard coverage or run total to check, so the merge is
// complete when no path repeats.
TEST(ReportMerge, ListsCutByHandAreCheckedForDuplicatesOnly) {
  auto merged = mergeReports({shardReport("p1.json", 0, 0, 0, {written("src/a.png")}),
                              shardReport("p2.json", 0, 0, 0, {written("src/b.png")})});
  ASSERT_TRUE(merged.ok());
  EXPECT_TRUE(merged->complete());
  EXPECT_EQ(merged->files, 2);
}

// Each text parses but is not a report: an array, an object without "source", a file entry with no
// fields, and a negative count. The whole merge is refused and names odd.json, even though
// good.json is a valid report.
TEST(ReportMerge, SomethingElseIsNotMergedAndNamed) {
  for (const char* text : {"[]", "{\"files\": []}", "{\"source\": \"s/\", \"files\": [{}]}",
                           "{\"source\": \"s/\", \"files\": [], \"counts\": {\"files\": -1}}"}) {
    auto root = parseJson(text);
    ASSERT_TRUE(root.ok()) << text;
    auto merged = mergeReports({shardReport("good.json", 0, 0, 0, {}), {"odd.json", *root}});
    ASSERT_FALSE(merged.ok()) << text;
    EXPECT_NE(merged.reason().find("odd.json: not a batch report"), std::string::npos)
        << merged.reason();
  }
}

}  // namespace
}  // namespace trimlet
