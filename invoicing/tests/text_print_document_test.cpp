// The fixed-column page printer: paging of the detail with the right header and footer, page
// numbers, the printer's set-up codes, the port chosen and what a failing port answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "invoicing/text_print/Cls_PrintNF.h"
#include "platform/reports/port_device.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace {

using Lines = std::vector<std::string>;

class TextPrintDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Session().Computer = "ESTACAO1";
    previous_ = reports::set_port_device(port_);
  }
  void TearDown() override { reports::set_port_device(previous_); }

  // A document of `details` detail lines "D1".."Dn", 4 columns, `per_page` lines a page.
  void compose(int details, int per_page, bool footer_fixed = false, bool mids = true) {
    doc.NewDoc(4, per_page, footer_fixed, false, 1, false, 0);
    add(doc.Header(), "H");
    add(doc.Footer(), "F");
    if (mids) {
      add(doc.MidHeader(), "MH");
      add(doc.MidFooter(), "MF");
    }
    for (int i = 1; i <= details; ++i) add(doc.Detail(), "D" + std::to_string(i));
  }
  static void add(Cls_PrintNF_Lines& section, const std::string& text) {
    section.AddField(true, 1, text, 0, 1, 0, false, false);
  }
  // The lines the port received in job `job`, without their CR LF, trailing blanks dropped.
  Lines printed(std::size_t job = 0) const {
    Lines out;
    const std::string& bytes = port_->jobs.at(job).bytes;
    for (const std::string& line : vb::Split(bytes, "\r\n")) out.push_back(vb::RTrim(line));
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }
  bool print(std::string port = "LPT1") { return doc.EndDoc(port); }

  std::shared_ptr<reports::RecordingPortDevice> port_ =
      std::make_shared<reports::RecordingPortDevice>();
  std::shared_ptr<reports::PortDevice> previous_;
  Cls_PrintNF doc;
};

TEST_F(TextPrintDocumentTest, PagesAreTheDetailLinesRoundedUp) {
  for (const auto& [details, pages] :
       std::vector<std::pair<int, int>>{{25, 3}, {30, 3}, {31, 4}, {0, 0}, {1, 1}}) {
    compose(details, 10);
    EXPECT_EQ(doc.PageCount(), pages) << details;
  }
}

TEST_F(TextPrintDocumentTest, OtherPagesTakeTheMidSectionsAndTheLastPageTheMainOnes) {
  compose(5, 2, /*footer_fixed=*/true);
  ASSERT_TRUE(print());
  EXPECT_EQ(printed(), (Lines{"MH", "D1", "D2", "MF", "MH", "D3", "D4", "MF", "H", "D5", "", "F"}));
  EXPECT_EQ(port_->jobs[0].bytes.substr(port_->jobs[0].bytes.size() - 12), "    \r\nF   \r\n");

  port_->jobs.clear();
  compose(5, 2, /*footer_fixed=*/false, /*mids=*/false);
  ASSERT_TRUE(print());
  EXPECT_EQ(printed(), (Lines{"H", "D1", "D2", "F", "H", "D3", "D4", "F", "H", "D5", "F"}));

  port_->jobs.clear();
  compose(2, 10);  // one page: the main header even with a mid header
  ASSERT_TRUE(print());
  EXPECT_EQ(printed(), (Lines{"H", "D1", "D2", "F"}));
}

TEST_F(TextPrintDocumentTest, HeadersAndFootersNumberTheirPages) {
  doc.NewDoc(10, 1, false, false, 1, false, 0);
  doc.Header().AddField(true, 7, "@PG1", 0, 1, 0, false, false);
  doc.Footer().AddField(true, 1, "p@PG1 @PG1", 0, 1, 0, false, false);
  doc.Detail().AddField(true, 1, "@PG1", 0, 1, 0, false, false);  // detail is printed as it is
  for (int i = 0; i < 11; ++i) doc.Detail().NewLine();
  ASSERT_TRUE(print());
  const Lines lines = printed();
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[0], "      1/12");  // no mid header: the header on every page
  EXPECT_EQ(lines[1], "@PG1");
  EXPECT_EQ(lines[2], "p1/12 1/12");
  EXPECT_EQ(lines[27], "      10/1");  // 10/12 cut back to the line's width
  EXPECT_EQ(lines[29], "p10/12 10/");
  EXPECT_EQ(doc.Header().GetLine(1), "      @PG1");  // each page gets its own numbers

  port_->jobs.clear();
  doc.NewDoc(10, 5, false, false, 1, false, 0);
  doc.MidHeader().AddField(true, 1, "[@PG1]", 0, 1, 0, false, false);
  ASSERT_TRUE(print());
  EXPECT_EQ(printed(), Lines{"[1/0]"});  // no detail: the mid header and the footer once
}

TEST_F(TextPrintDocumentTest, SetUpCodesGoOnceInFrontOfTheFirstHeaderLine) {
  struct Case {
    bool condensed;
    long spacing;
    bool double_strike;
    long cpi;
    std::string codes;
  };
  const Case cases[] = {
      {true, 1, true, 2, "\x0F\x1BG\x1BM"},
      {false, 2, false, 1, "\x1B\x30\x1BP"},
      {true, 2, true, 1, "\x0F\x1B\x30\x1BG\x1BP"},
      {false, 1, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes.size());
    port_->jobs.clear();
    doc.NewDoc(2, 10, false, c.condensed, c.spacing, c.double_strike, c.cpi);
    add(doc.Header(), "H1");
    add(doc.Header(), "H2");
    add(doc.Detail(), "D1");
    add(doc.Footer(), "F1");
    ASSERT_TRUE(print());
    EXPECT_EQ(port_->jobs[0].bytes, c.codes + "H1\r\nH2\r\nD1\r\nF1\r\n");
  }
  port_->jobs.clear();
  doc.NewDoc(2, 10, false, true, 2, true, 1);
  add(doc.Detail(), "D1");
  ASSERT_TRUE(print());
  EXPECT_EQ(port_->jobs[0].bytes, "D1\r\n");  // no header line: no codes
}

TEST_F(TextPrintDocumentTest, TheLinesReachThePortInThePrintersCodePage) {
  doc.NewDoc(6, 10, false, false, 1, false, 0);
  add(doc.Detail(), "ação");
  add(doc.Detail(), "\x87\x86o");  // already in the code page: passes as it is
  add(doc.Detail(), "€");
  ASSERT_TRUE(print());
  EXPECT_EQ(port_->jobs[0].bytes, "a\x87\x86o  \r\n\x87\x86o   \r\n?     \r\n");
}

TEST_F(TextPrintDocumentTest, APortNamingThisWorkstationPrintsOnTheLocalPort) {
  compose(1, 10);
  for (const char* given : {"\\\\estacao1\\EPSON", "\\\\EstAcao1\\x", "lpt1:", "LPT1"}) {
    std::string port = given;
    ASSERT_TRUE(doc.EndDoc(port)) << given;
    EXPECT_EQ(port_->jobs.back().port, "LPT1") << given;
  }
  std::string port = "\\\\ESTACAO2\\EPSON";
  ASSERT_TRUE(doc.EndDoc(port));
  EXPECT_EQ(port, "\\\\ESTACAO2\\EPSON");
  EXPECT_EQ(port_->jobs.back().port, port);
}

TEST_F(TextPrintDocumentTest, AFailedPrintAnswersFalse) {
  compose(3, 10);
  port_->refused = {"LPT2:"};
  EXPECT_FALSE(print("LPT2"));
  EXPECT_FALSE(print(""));
  EXPECT_TRUE(port_->jobs.empty());
  port_->fail_after_bytes = 5;
  EXPECT_FALSE(print("LPT1"));
  ASSERT_EQ(port_->jobs.size(), 1u);
  EXPECT_EQ(port_->jobs[0].bytes, "H   \r");  // what was written stays written
  EXPECT_TRUE(port_->jobs[0].closed);
}

TEST_F(TextPrintDocumentTest, NewDocRefusesAnEmptySetUp) {
  for (const auto& [cols, rows, description] : std::vector<std::tuple<int, int, std::string>>{
           {0, 10, "O número de colunas não foi definido corretamente"},
           {10, 0, "O número máximo de itens não foi especificado corretamente"}}) {
    try {
      doc.NewDoc(cols, rows, false, false, 1, false, 0);
      ADD_FAILURE() << "no error";
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), -1);
      EXPECT_EQ(e.description(), description);
    }
    EXPECT_EQ(doc.Cols(), cols);  // the set-up is kept before the check
  }
  EXPECT_EQ(Cls_PrintNF::Separate_Lines("a\r\nb\r\n"), (Lines{"a", "b", ""}));
}

}  // namespace
