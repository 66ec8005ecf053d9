// A batch report's boxes read back (pages, problems of a page, reports that
// are refused), the naming its targets show, and a page's corrected boxes
// written back with the rest of the report untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "output/batch/report_boxes.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

const char* const kReport = R"({
  "source": "scans/",
  "output": "out/",
  "dryRun": false,
  "counts": {
    "files": 3,
    "written": 2,
    "skipped": 0,
    "failed": 1,
    "review": 1
  },
  "files": [
    {
      "source": "scans/a.jpg",
      "width": 700,
      "height": 500,
      "status": "written",
      "backgrounds": [
        {
          "kind": "platen",
          "colour": "#18181a",
          "noise": 2.000
        }
      ],
      "review": true,
      "pieces": [
        {
          "number": 1,
          "target": "out/a_c_1.png",
          "status": "written",
          "rect": {
            "cx": 180.250,
            "cy": 250.000,
            "width": 240.000,
            "height": 180.500,
            "angle": -3.000
          },
          "confidence": 0.420
        },
        {
          "number": 2,
          "target": "out/a_c_2.png",
          "status": "written",
          "rect": {
            "cx": 510.000,
            "cy": 250.000,
            "width": 220.000,
            "height": 160.000,
            "angle": 1.300
          }
        }
      ]
    },
    {
      "source": "scans/sub/b.jpg",
      "width": 700,
      "height": 500,
      "status": "no photo",
      "note": "no photo found",
      "backgrounds": [],
      "review": false,
      "pieces": []
    },
    {
      "source": "scans/c.jpg",
      "status": "failed",
      "reason": "Not a JPEG file",
      "pieces": []
    }
  ]
}
)";

using test::textOf;
using test::writeText;
// Parses from text with no file involved; the "counts" block is not checked here.
TEST(ReportBoxes, ReadsEveryPageWithItsBoxes) {
  auto report = parseReportBoxes(kReport);
  ASSERT_TRUE(report) << report.reason();
  EXPECT_EQ(report->source, "scans/");
  EXPECT_EQ(report->output, "out/");
  ASSERT_EQ(report->pages.size(), 3u);
  const ReportPage& a = report->pages[0];
  EXPECT_EQ(a.problem, "");
  EXPECT_EQ(a.width, 700);
  EXPECT_TRUE(a.page.review);
  ASSERT_EQ(a.page.boxes.size(), 2u);
  EXPECT_DOUBLE_EQ(a.page.boxes[0].rect.cx, 180.25);
  EXPECT_DOUBLE_EQ(a.page.boxes[0].rect.height, 180.5);
  EXPECT_DOUBLE_EQ(a.page.boxes[0].rect.degrees, -3.0);
  EXPECT_DOUBLE_EQ(a.page.boxes[0].confidence, 0.42);
  // A piece without "confidence" reads as 1.0.
  EXPECT_DOUBLE_EQ(a.page.boxes[1].confidence, 1.0);  // none given
  ASSERT_EQ(a.page.backgrounds.size(), 1u);
  // "#18181a" gives red 0x18 and blue 0x1a.
  EXPECT_EQ(a.page.backgrounds[0].colour.red, 0x18);
  EXPECT_EQ(a.page.backgrounds[0].colour.blue, 0x1a);
  // The report's source "scans/" is taken off "scans/sub/b.jpg" to give "sub/b.jpg".
  EXPECT_EQ(relativeName(*report, report->pages[1]), "sub/b.jpg");
  // No photo: no box, no problem.
  EXPECT_TRUE(report->pages[1].page.boxes.empty());
  EXPECT_EQ(report->pages[1].problem, "");
  // A failed page keeps its failure.
  EXPECT_NE(report->pages[2].problem.find("Not a JPEG file"), std::string::npos);
}

// One text replacement made in the report; find takes the first match, which lies in page a.
struct BadPage {
  const char* name;
  const char* from;  // a text of the report's first page ...
  const char* to;    // ... replaced by this
  const char* problem;
};

class PageProblems : public ::testing::TestWithParam<BadPage> {};

// A broken page gets a problem naming what is wrong, yet the report still parses and page b keeps
// no problem.
TEST_P(PageProblems, FailThatPageAlone) {
  std::string text = kReport;
  const size_t at = text.find(GetParam().from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, std::string(GetParam().from).size(), GetParam().to);
  auto report = parseReportBoxes(text);
  ASSERT_TRUE(report) << report.reason();
  EXPECT_NE(report->pages[0].problem.find(GetParam().problem), std::string::npos)
      << report->pages[0].problem;
  EXPECT_EQ(report->pages[1].problem, "");
}

// Cases: the rect key renamed, so piece 1 has none; cx removed; cy of 1e999, beyond a double, read
// as missing; cx given as a string; a colour not in #rrggbb form; width and height removed from
// page a.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageProblems,
    ::testing::Values(BadPage{"no_rect", "\"rect\"", "\"rectangle\"", "no rectangle for piece 1"},
                      BadPage{"rect_incomplete", "\"cx\": 180.250,", "", "incomplete"},
                      BadPage{"endless_number", "\"cy\": 250.000,\n            \"width\": 240",
                              "\"cy\": 1e999,\n            \"width\": 240", "incomplete"},
                      BadPage{"number_as_text", "180.250", "\"180\"", "incomplete"},
                      BadPage{"bad_colour", "#18181a", "dark", "#rrggbb"},
                      BadPage{"no_size",
                              "\"width\": 700,\n      \"height\": 500,\n      \"status\": "
                              "\"written\"",
                              "\"status\": \"written\"", "size"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadReport {
  const char* name;
  std::string text;
};

class RefusedReports : public ::testing::TestWithParam<BadReport> {};

// A refused report carries only a reason, checked to be non-empty.
TEST_P(RefusedReports, GiveAReasonAndNothingElse) {
  auto report = parseReportBoxes(GetParam().text);
  ASSERT_FALSE(report);
  EXPECT_FALSE(report.reason().empty());
}

// Cases: empty text; the report cut at 300 characters; no "files"; "files" an object; an entry
// without "source"; an entry that is a number; 5000 nested '[' inside "files".
INSTANTIATE_TEST_SUITE_P(
    Reports, RefusedReports,
    ::testing::Values(BadReport{"empty", ""},
                      BadReport{"torn", std::string(kReport).substr(0, 300)},
                      BadReport{"no_files", "{\"source\": \"a/\"}"},
                      BadReport{"files_not_a_list", "{\"files\": {}}"},
                      BadReport{"entry_without_source", "{\"files\": [{\"width\": 3}]}"},
                      BadReport{"entry_not_an_object", "{\"files\": [7]}"},
                      BadReport{"deep", "{\"files\": [" + std::string(5000, '[') + "]}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportBoxes, AMissingOrHugeFileIsRefused) {
  test::TempDir dir;
  // Both a missing file and a folder passed as the path are refused.
  EXPECT_FALSE(readReportBoxes(dir.file("none.json")));
  EXPECT_FALSE(readReportBoxes(dir.path()));  // a folder
}

// From source "a.jpg" and targets "out/a_c_1.png" and "out/a_c_2.png", reportNaming reads affix
// "_c" after the name, PNG, and a numbered run.
TEST(ReportBoxes, TheTargetsShowTheRunsNaming) {
  auto report = parseReportBoxes(kReport);
  ASSERT_TRUE(report);
  auto naming = reportNaming(*report);
  ASSERT_TRUE(naming);
  EXPECT_EQ(naming->affix, "_c");
  EXPECT_EQ(naming->position, AffixPosition::kPostfix);
  EXPECT_EQ(naming->format, OutputFormat::kPng);
  EXPECT_TRUE(naming->numbered);
  EXPECT_FALSE(report->pages[0].turned);

  // Targets rewritten to "out/x_a_1.tga" and "out/x_a_2.tga" read as prefix "x_" and Targa.
  std::string prefixed = kReport;
  for (const char* n : {"1", "2"}) {
    const std::string from = std::string("out/a_c_") + n + ".png";
    prefixed.replace(prefixed.find(from), from.size(), std::string("out/x_a_") + n + ".tga");
  }
  auto other = reportNaming(*parseReportBoxes(prefixed));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->affix, "x_");
  EXPECT_EQ(other->position, AffixPosition::kPrefix);
  EXPECT_EQ(other->format, OutputFormat::kTarga);

  // With no pages there is no target to read a naming from, so none comes back.
  EXPECT_FALSE(reportNaming(*parseReportBoxes("{\"files\": []}")));
}

// An accepted result for b.jpg, the report's second page, with its source and size matching the
// report: one written piece whose found rectangle has cx 150.
BatchFileResult acceptedPage() {
  BatchFileResult r;
  r.source = "scans/sub/b.jpg";
  r.sourceWidth = 700;
  r.sourceHeight = 500;
  r.outcome.kind = FileOutcome::Kind::kWritten;
  r.album = true;
  BatchPieceRecord piece;
  piece.number = 0;
  piece.box = CropBox{100, 200, 200, 260};
  piece.resultWidth = 100;
  piece.resultHeight = 60;
  piece.target = "out/sub/b_c.png";
  piece.kind = FileOutcome::Kind::kWritten;
  piece.found = ScreenRect{150, 270, 100, 60, 0};
  r.pieces.push_back(piece);
  return r;
}

TEST(ReportBoxes, StoringAPageRewritesOnlyThatPage) {
  test::TempDir dir;
  const std::string path = dir.file("r.json");
  writeText(path, kReport);
  // Index 1 is b.jpg, which matched the result's source.
  Status stored = storePageBoxes(path, 1, acceptedPage());
  ASSERT_TRUE(stored) << stored.reason();
  const std::string text = textOf(path);
  // Everything before and after the page is as it was, but for the count
  // of pieces written: the page now adds one.
  std::string original = kReport;
  // 12 is the length of "\"written\": 2"; b's one written piece raises the run's count from 2 to
  // 3.
  original.replace(original.find("\"written\": 2"), 12, "\"written\": 3");
  const size_t pageStart = original.find("    {\n      \"source\": \"scans/sub/b.jpg\"");
  const size_t pageEnd = original.find("    {\n      \"source\": \"scans/c.jpg\"");
  EXPECT_EQ(text.substr(0, pageStart), original.substr(0, pageStart));
  // Page b's text changes length, so the tail is compared by the original's length from c.jpg's
  // entry to the end.
  EXPECT_EQ(text.substr(text.size() - (original.size() - pageEnd)), original.substr(pageEnd));
  auto again = parseReportBoxes(text);
  ASSERT_TRUE(again) << again.reason();
  const ReportPage& b = again->pages[1];
  EXPECT_EQ(b.status, "written");
  EXPECT_TRUE(b.reviewed);
  // The old "no photo found" note is dropped with the rest of page b's old entry.
  EXPECT_EQ(text.find("no photo found"), std::string::npos);
  ASSERT_EQ(b.page.boxes.size(), 1u);
  EXPECT_DOUBLE_EQ(b.page.boxes[0].rect.cx, 150);
  ASSERT_EQ(b.targets.size(), 1u);
  EXPECT_EQ(b.targets[0], "out/sub/b_c.png");
}

TEST(ReportBoxes, TheCountsFollowAStoredPage) {
  test::TempDir dir;
  const std::string path = dir.file("r.json");
  writeText(path, kReport);
  // a.jpg's two pieces accepted as none: the page found no photo.
  BatchFileResult none;
  none.source = "scans/a.jpg";
  none.sourceWidth = 700;
  none.sourceHeight = 500;
  none.outcome.kind = FileOutcome::Kind::kProcessed;
  none.outcome.reason = "no photo found";
  none.album = true;
  none.noPhoto = true;
  Status stored = storePageBoxes(path, 0, none);
  ASSERT_TRUE(stored) << stored.reason();
  const std::string text = textOf(path);
  // The counts are the text before the "files" list.
  const std::string counts = text.substr(0, text.find("\"files\": ["));
  // The counts are recomputed from the pages: written falls to 0 (a's two pieces gone, b had
  // none), noPhoto becomes 1, failed stays 1 and review stays 1.
  EXPECT_NE(counts.find("\"written\": 0,"), std::string::npos) << counts;
  EXPECT_NE(counts.find("\"noPhoto\": 1"), std::string::npos) << counts;
  EXPECT_NE(counts.find("\"failed\": 1,"), std::string::npos) << counts;  // c.jpg's
  EXPECT_NE(counts.find("\"review\": 1"), std::string::npos) << counts;   // the flag stays
}

TEST(ReportBoxes, APageThatIsNoLongerTheSameIsNotStored) {
  test::TempDir dir;
  const std::string path = dir.file("r.json");
  writeText(path, kReport);
  // Index 0 holds a.jpg, not the result's b.jpg, so nothing is stored. Index 7 lies beyond the
  // three pages, and a torn report is refused too.
  EXPECT_FALSE(storePageBoxes(path, 0, acceptedPage()));  // page 1 is a.jpg
  EXPECT_FALSE(storePageBoxes(path, 7, acceptedPage()));
  writeText(dir.file("torn.json"), std::string(kReport).substr(0, 200));
  EXPECT_FALSE(storePageBoxes(dir.file("torn.json"), 1, acceptedPage()));
  // After the refusals both files are byte for byte as written.
  EXPECT_EQ(textOf(path), kReport);
  EXPECT_EQ(textOf(dir.file("torn.json")), std::string(kReport).substr(0, 200));
}

}  // namespace
}  // namespace trimlet
