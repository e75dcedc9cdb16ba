// The rules every NFS-e return reader shares: the key of a file's name, tag values from the
// raw text, the answers' date-times, and the walk through one kind of file with one
// transaction per file, removal only after the commit, and files left behind told once.
#include "invoicing/nfse/nfse_return_files.h"

#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "invoicing/tests/nfse_test_fixture.h"
#include "platform/db/connection.h"

namespace invoicing::nfse::test {
namespace {

TEST(NfseReturnFileKeyTest, TakesTheNumberAtTheStartOfTheNamesTail) {
  struct Case {
    const char* name;
    const char* suffix;
    std::size_t digits;
    const char* key;
  } cases[] = {
      {"000123-ret-loterps.err", "-ret-loterps.err", 6, "123"},
      {"lote9000123-sitnfserps.xml", "-sitnfserps.xml", 6, "123"},
      {"ABC123-ret-loterps.xml", "-ret-loterps.xml", 6, "0"},     // letters first: no key
      {"000123-RET-LOTERPS.XML", "-ret-loterps.xml", 6, "0"},     // capital suffix stays
      {"00000042-ret-loterps.xml", "-ret-loterps.xml", 8, "42"},  // DSF batch
      {"12-ret-loterps.err", "-ret-loterps.err", 6, "12"},        // shorter: taken whole
      {"  0 7x9-loterps.xml", "-loterps.xml", 6, "7"},            // stops at the letter
      {"000000-ret-loterps.err", "-ret-loterps.err", 6, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(key_of(c.name, c.suffix, c.digits), c.key) << c.name;
}

TEST(NfseReturnFileTagTest, TakesTheFirstOpeningAndClosingTagsAsTheyStand) {
  const std::string text =
      "<a><ns3:Protocolo> 45&amp;67 </ns3:Protocolo><PROTOCOLO>plain</protocolo>"
      "</Fim><Fim>depois</Fim><Vazio></Vazio></a>";
  EXPECT_EQ(tag(text, "Protocolo", "ns3"), " 45&amp;67 ");
  EXPECT_EQ(tag(text, "Protocolo"), "plain");  // case ignored, prefix not recognised
  EXPECT_EQ(tag(text, "Protocolo", "ns4"), "plain");
  EXPECT_EQ(tag(text, "Fim"), "");  // the closing tag comes first
  EXPECT_EQ(tag(text, "Falta"), "");
  EXPECT_EQ(id_after("<InfNfse Id=\"12345678901234\">", "<infnfse id=\"", 11), "12345678901");
  EXPECT_EQ(id_after("<InfNfse Id=\" 12\">x</InfNfse>", "<InfNfse Id=\"", 8), "12x</");
  EXPECT_EQ(id_after("<InfNfse>", "<InfNfse Id=\"", 8), "");
}

TEST(NfseReturnFileTimeTest, NormalisesEachStandardsDates) {
  struct Case {
    const char* value;
    TimeStyle style;
    std::optional<std::string> time;
  } cases[] = {
      {"2012-05-22T10:31:46-03:00", TimeStyle::Zone, "2012-05-22 10:31:46"},
      {"2012-05-22T10:31:46+03:00", TimeStyle::Zone, std::nullopt},  // a plus zone stays
      {"2015-03-02T14:05:09.27", TimeStyle::ZoneOrHundredths, "2015-03-02 14:05:09"},
      {"2015-03-02T14:05:09-03:00", TimeStyle::ZoneOrHundredths, "2015-03-02 14:05:09"},
      {"2016-07-01T09:15:00.35", TimeStyle::Hundredths, "2016-07-01 09:15:00"},
      {"2016-07-01", TimeStyle::Hundredths, "2016-07-01 00:00:00"},
      {"", TimeStyle::Zone, std::nullopt},
      {"32/13/2016", TimeStyle::Hundredths, std::nullopt},
      {"10:31:46", TimeStyle::Zone, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(answer_time(c.value, c.style), c.time) << c.value;
}

class NfseReturnWalkTest : public NfseTest {
 protected:
  void SetUp() override {
    NfseTest::SetUp();
    conn().execute("CREATE TABLE walk_log (name text)");
  }
  // Logs each file's name in its transaction; a file named "*bad*" is refused, "*fail*" fails.
  void walk(ReturnReport& report) {
    read_kind(returns("001"), "-ret-loterps.err", report, [&](const ReturnFile& f) -> Refusal {
      Session().Connection().execute("INSERT INTO walk_log VALUES ($1)", {db::Value(f.name)});
      if (f.name.find("bad") != std::string::npos) return std::string("não serve");
      if (f.name.find("fail") != std::string::npos) Session().Connection().execute("SELECT 1/0");
      if (f.name == "000001-ret-loterps.err")
        write_return("001", "000002-ret-loterps.err", "chegou depois");
      return std::nullopt;
    });
  }
  std::vector<std::string> logged() {
    std::vector<std::string> out;
    for (db::Recordset rs = conn().open("SELECT name FROM walk_log ORDER BY name"); !rs.EOF_();
         rs.MoveNext())
      out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
};

TEST_F(NfseReturnWalkTest, ReadsEveryFileOnceInNameOrderAlsoThoseThatArriveMeanwhile) {
  write_return("001", "000001-ret-loterps.err", "a");
  write_return("001", "000003-RET-LOTERPS.ERR", "b");
  write_return("001", ".000004-ret-loterps.err", "hidden: still being written");
  write_return("001", "000005-ret-loterps.xml", "another kind");
  ReturnReport report;
  walk(report);
  EXPECT_EQ(logged(), (std::vector<std::string>{"000001-ret-loterps.err", "000002-ret-loterps.err",
                                                "000003-RET-LOTERPS.ERR"}));
  EXPECT_TRUE(report.problems.empty());
  EXPECT_FALSE(left("001", "000001-ret-loterps.err"));
  EXPECT_FALSE(left("001", "000002-ret-loterps.err"));
  EXPECT_TRUE(left("001", ".000004-ret-loterps.err"));
  EXPECT_TRUE(left("001", "000005-ret-loterps.xml"));
}

TEST_F(NfseReturnWalkTest, ARefusedFileStaysWithNothingWrittenAndIsToldOnce) {
  write_return("001", "000007bad-ret-loterps.err", "x");
  ReturnReport first, second;
  walk(first);
  walk(second);
  EXPECT_TRUE(logged().empty());
  EXPECT_TRUE(left("001", "000007bad-ret-loterps.err"));
  ASSERT_EQ(first.problems.size(), 1u);
  EXPECT_EQ(first.problems[0],
            "O arquivo de retorno \"000007bad-ret-loterps.err\" não serve. Nada foi alterado.");
  EXPECT_TRUE(second.problems.empty());
}

TEST_F(NfseReturnWalkTest, AFailingFileKeepsItsFileAndTheEarlierFilesStayDone) {
  write_return("001", "000001x-ret-loterps.err", "ok");
  write_return("001", "000009fail-ret-loterps.err", "x");
  ReturnReport report;
  EXPECT_THROW(walk(report), std::exception);
  EXPECT_EQ(logged(), (std::vector<std::string>{"000001x-ret-loterps.err"}));
  EXPECT_FALSE(left("001", "000001x-ret-loterps.err"));
  EXPECT_TRUE(left("001", "000009fail-ret-loterps.err"));
}

TEST_F(NfseReturnWalkTest, AFileThatCannotBeRemovedIsToldOnceAndNeverReadAgain) {
  write_return("001", "000001y-ret-loterps.err", "x");
  file_remover() = [](const fs::path&, std::error_code& ec) {
    ec = std::make_error_code(std::errc::permission_denied);
    return false;
  };
  ReturnReport first, second;
  walk(first);
  walk(second);
  file_remover() = nullptr;
  EXPECT_EQ(logged(), (std::vector<std::string>{"000001y-ret-loterps.err"}));
  ASSERT_EQ(first.problems.size(), 1u);
  EXPECT_NE(first.problems[0].find("\"000001y-ret-loterps.err\" foi processado, mas não pôde ser "
                                   "removido da pasta"),
            std::string::npos);
  EXPECT_TRUE(second.problems.empty());
}

}  // namespace
}  // namespace invoicing::nfse::test
