// trimlet-batch on scanned document pages: --straighten-by and
// --content-margin, what the dry run and the report say of each page, and
// bad values refused before anything is read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/cli/batch_program.h"
#include "tests/support/document_page.h"

namespace trimlet::test {
namespace {

// Builds a 600 x 800 page of the given kind, turned by the given degrees.
ImageBuffer documentPage(DocumentKind kind, double degrees) {
  DocumentRecipe recipe;
  recipe.kind = kind;
  recipe.degrees = degrees;
  recipe.width = 600;
  recipe.height = 800;
  return makeDocumentPage(recipe);
}

class PageOptions : public BatchProgram {
 protected:
  // Every test starts with a text page turned 6 degrees and a blank page, both in src.
  PageOptions() {
    writeImage("src/letter.png", documentPage(DocumentKind::kText, 6));
    writeImage("src/blank.png", documentPage(DocumentKind::kBlank, 0));
  }
};

// The turn of -6.0 undoes the page's 6 degrees. The blank page is still listed with its crop, but
// marked too little to tell, and the report's method field carries the same two verdicts. The dry
// run writes the report only, never out/.
TEST_F(PageOptions, DryRunAndReportSayHowEachPageWasMeasured) {
  const Outcome r =
      run(autoCrop + std::vector<std::string>{"--straighten-by", "content", "--dry-run", "--report",
                                              "r.json", "src", "out"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("turned -6.0"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("degrees by content"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("blank.png: 600 x 800, crop"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(", too little to tell"), std::string::npos) << r.output;
  const std::string report = textOf(root() + "r.json");
  EXPECT_NE(report.find("\"method\": \"content\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"method\": \"too little to tell\""), std::string::npos) << report;
  EXPECT_FALSE(fs::exists(root() + "out/letter.png"));
}

// A margin of 20 on each side of a 480-wide text block gives 480 + 40 = 520, with 14 pixels of
// tolerance for straightening.
TEST_F(PageOptions, PageIsWrittenStraightWithItsMargin) {
  const Outcome r =
      run(autoCrop + std::vector<std::string>{"--straighten-by", "auto", "--content-margin", "20",
                                              "--format", "png", "src", "out"});
  ASSERT_EQ(r.status, 0) << r.output;
  const ImageBuffer letter = read("out/letter.png");
  // The text block is 480 pixels wide on the upright page.
  EXPECT_NEAR(letter.width(), 480 + 40, 14);
}

// bad[1] names the case in a failure message. The margin values show that both -3 and 10001 are
// refused before out/ is created.
TEST_F(PageOptions, BadValuesAreUsageErrors) {
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--straighten-by", "sideways"},
        std::vector<std::string>{"--content-margin", "-3"},
        std::vector<std::string>{"--content-margin", "10001"},
        std::vector<std::string>{"--set", "Image Option/Straighten By=3"}}) {
    const Outcome r = run(bad + std::vector<std::string>{"src", "out"});
    EXPECT_EQ(r.status, 2) << bad[1] << "\n" << r.output;
    EXPECT_FALSE(fs::exists(root() + "out"));
  }
}

}  // namespace
}  // namespace trimlet::test
