// The GINFES, TIPLAN/CHAPECO and DSF_v203 readers on sample answers of the municipalities:
// receipts, issued NFS-e and refusals reach the RPS's document, files of no use are left with
// nothing changed and told, and a cancelled document never becomes authorised again.
#include <gtest/gtest.h>

#include "fiscal/nfe/return_pass.h"
#include "invoicing/nfse/mod_NFSe.h"
#include "invoicing/nfse/nfse_services.h"
#include "invoicing/tests/nfse_samples.h"
#include "invoicing/tests/nfse_test_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::nfse::test {
namespace {

// D2 belongs to branch 002 although the files are put in the folder of 001. The GINFES reader gets
// a folder and no branch, so both documents are within its reach.
class NfseGinfesTest : public NfseTest {
 protected:
  void SetUp() override {
    NfseTest::SetUp();
    series("S1", "GINFES");
    document({.key = "D1", .rps = 123});
    document({.key = "D2", .rps = 124, .site = "002"});
  }
  // Hands the report back unchecked, so a test that expects problems can look at them.
  ReturnReport read() {
    ReturnReport report;
    mod_NFSe::Processar_Retorno_GINFES(folder("001"), report);
    return report;
  }
};

TEST_F(NfseGinfesTest, AReceiptGivesTheDocumentItsProtocolAndTime) {
  write_return("001", "000123-ret-loterps.xml",
               samples::ginfes_receipt(" 4567 ", "2012-05-22T10:31:46-03:00"));
  // Without the prefix, and for an RPS of another branch: GINFES matches across branches.
  write_return("001", "000124-ret-loterps.xml",
               vb::Replace(samples::ginfes_receipt("88", ""), "ns3:", ""));
  EXPECT_TRUE(read().problems.empty());
  // The protocol's blanks stay in the status text but are gone from the receipt column.
  EXPECT_EQ(column("D1", "fiou_nfe_situacao"),
            "RPS Nº 123 enviado com sucesso (Protocolo:  4567 ). Consulte a situação do RPS para "
            "confirmar emissão da NFS-e");
  EXPECT_EQ(column("D1", "fiou_nfe_lote_recibo"), "4567");
  // The offset -03:00 is cut off without converting the hour: 10:31:46 is stored as written.
  EXPECT_EQ(column("D1", "fiou_nfe_lote_datetime"), "2012-05-22 10:31:46");
  EXPECT_EQ(column("D2", "fiou_nfe_lote_recibo"), "88");
  EXPECT_EQ(column("D2", "fiou_nfe_lote_datetime"), "NULL");
  EXPECT_FALSE(left("001", "000123-ret-loterps.xml"));
  EXPECT_FALSE(left("001", "000124-ret-loterps.xml"));
}

TEST_F(NfseGinfesTest, AnIssuedNfseAuthorisesAndRenumbersItsDocument) {
  // With this setting at "1" the issued document ends with fiou_nfe_email 0; the next test leaves
  // the setting out and finds 1.
  mail_setting("1");
  // The stock movement starts with a placeholder number, to show that the renumbering reaches it
  // along with the document.
  conn().execute("INSERT INTO Kardex (kard_fiou_fkey, kard_docu_numb) VALUES ('D1', 'RPS')");
  // The id is longer than what is kept: "nfse0088XYZ" becomes "nfse0088", its first eight
  // characters. The apostrophe in AB'12 would end a quoted SQL text early if the code were pasted
  // into a statement.
  write_return("001", "000123-sitnfserps.xml",
               samples::ginfes_issued("nfse0088XYZ", "88", "AB'12", "2012-05-23T08:00:00-03:00"));
  EXPECT_TRUE(read().problems.empty());
  EXPECT_EQ(column("D1", "fiou_nfe_situacao"), "NFS-e Autorizada. Código de Verificação: AB'12");
  EXPECT_EQ(column("D1", "fiou_nfe_protocolo"), "AB'12");
  EXPECT_EQ(column("D1", "fiou_stat"), "4");
  EXPECT_EQ(column("D1", "fiou_docu_numb"), "0000000088");
  EXPECT_EQ(column("D1", "fiou_nfe_email"), "0");
  EXPECT_EQ(column("D1", "fiou_nfe_protocolo_datetime"), "2012-05-23 08:00:00");
  // The print date takes over the issue time of the answer.
  EXPECT_EQ(column("D1", "fiou_prin_date"), "2012-05-23 08:00:00");
  EXPECT_EQ(column("D1", "fiou_nfe_xml_filename"), "000123-sitnfserps.xml");
  EXPECT_NE(column("D1", "fiou_nfe_xml").find("<ns4:CodigoVerificacao>AB'12"), std::string::npos);
  EXPECT_EQ(ex("D1", "fiex_nfse_id"), "nfse0088");
  EXPECT_EQ(scalar_kardex(), "0000000088");
  EXPECT_FALSE(left("001", "000123-sitnfserps.xml"));
}

TEST_F(NfseGinfesTest, AnIssuedNfseWithoutIssueTimeOrMailSettingKeepsThePrintDate) {
  // An earlier print date is set so that a missing issue time can be seen to leave it alone.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_prin_date = '2012-01-01' WHERE fiou_pkey = 'D1'");
  // Number and issue time are empty and the ns4: prefix is stripped, so the tags must be found
  // without it. The twelve-digit id is cut to 12345678.
  write_return("001", "000123-sitnfserps.xml",
               vb::Replace(samples::ginfes_issued("123456789012", "", "C1", ""), "ns4:", ""));
  read();
  EXPECT_EQ(column("D1", "fiou_stat"), "4");
  EXPECT_EQ(column("D1", "fiou_nfe_email"), "1");
  EXPECT_EQ(column("D1", "fiou_nfe_protocolo_datetime"), "NULL");
  EXPECT_EQ(column("D1", "fiou_prin_date"), "2012-01-01 00:00:00");
  EXPECT_EQ(ex("D1", "fiex_nfse_id"), "12345678");
  EXPECT_EQ(column("D1", "fiou_docu_numb"), "NULL") << "no NFS-e number: the number stays";
}

TEST_F(NfseGinfesTest, RefusalsAndErrorFilesReplaceOnlyTheStatus) {
  // The leading blank of the message goes, while the one before the closing parenthesis stays:
  // "RPS não encontrado (Aguarde )".
  write_return("001", "000123-sitnfserps.xml",
               samples::messages("ns4", " RPS não encontrado", "Aguarde "));
  write_return("001", "000124-ret-loterps.err", "Falha na assinatura\r\nlinha 2\r\n");
  write_return("001", "000999-ret-loterps.err", "sem documento");
  read();
  EXPECT_EQ(column("D1", "fiou_nfe_situacao"), "RPS não encontrado (Aguarde )");
  // A refusal leaves the document at status 2, the state it had before the pass.
  EXPECT_EQ(column("D1", "fiou_stat"), "2");
  // The line break between the two lines is kept and the one at the end is dropped.
  EXPECT_EQ(column("D2", "fiou_nfe_situacao"), "Falha na assinatura\r\nlinha 2");
  // An error file whose RPS has no document is cleared away all the same, without a problem being
  // told.
  EXPECT_FALSE(left("001", "000999-ret-loterps.err"));
}

TEST_F(NfseGinfesTest, AFileOfNoUseIsLeftWithNothingChangedAndToldByName) {
  const std::string issued = samples::ginfes_issued("nfse0088", "88", "AB12", "");
  // The rows stand in the order the problems are expected, because the loop below compares them by
  // index: the receipt 000125 first, then the queries 000123, 000124 and 000126.
  struct Case {
    const char* name;
    std::string text;
    const char* told;
  } cases[] = {
      // Batch receipts are read before the queries.
      {"000125-ret-loterps.xml", samples::dsf_receipt("987", ""),
       "não é um retorno de lote deste padrão de NFS-e"},
      {"000123-sitnfserps.xml", issued.substr(0, issued.size() / 2),
       "não é um XML válido ou está incompleto"},
      {"000124-sitnfserps.xml", "Servidor indisponível", "não é um XML válido ou está incompleto"},
      {"000126-sitnfserps.xml", samples::ginfes_issued("nfse0088", "88", "", ""),
       "não traz o código de verificação da NFS-e"},
  };
  for (const Case& c : cases) write_return("001", c.name, c.text);
  const ReturnReport report = read();
  // The sizes must agree before the loop indexes the problems by case.
  ASSERT_EQ(report.problems.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(report.problems[i], std::string("O arquivo de retorno \"") + cases[i].name + "\" " +
                                      cases[i].told + ". Nada foi alterado.");
    EXPECT_TRUE(left("001", cases[i].name));
  }
  EXPECT_EQ(column("D1", "fiou_nfe_situacao"), "NULL");
  EXPECT_EQ(column("D1", "fiou_stat"), "2");
}

TEST_F(NfseGinfesTest, ACancelledNfseIsNeverAuthorisedAgain) {
  // The number 70 is set beforehand, so a renumbering to 88 by the answer would be seen.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_stat = '6', fiou_docu_numb = '0000000070'"
      " WHERE fiou_pkey = 'D1'");
  write_return("001", "000123-sitnfserps.xml", samples::ginfes_issued("n1", "88", "AB12", ""));
  read();
  EXPECT_EQ(column("D1", "fiou_stat"), "6");
  EXPECT_EQ(column("D1", "fiou_nfe_protocolo"), "NULL");
  EXPECT_EQ(column("D1", "fiou_docu_numb"), "0000000070");
}

// The TIPLAN reader serves TIPLAN and CHAPECO; DSF_v203 takes the same steps.
using Reader = void (*)(const fs::path&, const std::string&, ReturnReport&);
// Each test runs once per reader given as the parameter. D9 repeats RPS 41 at branch 002 and must
// stay untouched, as these readers are given the branch beside the folder.
class NfseTiplanTest : public NfseTest, public ::testing::WithParamInterface<Reader> {
 protected:
  void SetUp() override {
    NfseTest::SetUp();
    series("S1", "TIPLAN");
    document({.key = "D1", .rps = 41});
    document({.key = "D2", .rps = 42});
    document({.key = "D9", .rps = 41, .site = "002"});
  }
  void read() {
    ReturnReport report;
    // The parameter is a plain function pointer, so it can be called directly.
    GetParam()(folder("001"), "001", report);
    EXPECT_TRUE(report.problems.empty());
  }
};

TEST_P(NfseTiplanTest, ReceiptTimesAreReadPerFile) {
  // The first receipt has a time and the second has none. A time carried from one file to the next
  // would put 14:05:09 on D2, where NULL is expected.
  write_return("001", "000041-ret-loterps.xml",
               samples::tiplan_receipt("P-77", "2015-03-02T14:05:09.27"));
  write_return("001", "000042-ret-loterps.xml", samples::tiplan_receipt(" P-78 ", ""));
  read();
  EXPECT_EQ(column("D1", "fiou_nfe_lote_datetime"), "2015-03-02 14:05:09");
  EXPECT_EQ(column("D1", "fiou_nfe_lote_recibo"), "P-77");
  EXPECT_EQ(column("D2", "fiou_nfe_lote_datetime"), "NULL");
  EXPECT_EQ(column("D2", "fiou_nfe_lote_recibo"), "P-78");
  EXPECT_EQ(column("D9", "fiou_nfe_lote_recibo"), "NULL") << "another branch's RPS 41";
}

TEST_P(NfseTiplanTest, AnIssuedNfseKeepsItsStatusAndStoresItsLinkAsWritten) {
  // The RPS is found in both forms of the name, "lote-000041-" and "000042-".
  write_return("001", "lote-000041-loterps.xml",
               samples::tiplan_issued("ABCDEFGHIJKLMNO", "301", "XYZ9", "2015-03-03T09:00:00",
                                      "https://nfse.exemplo.gov.br/nota?n=301&amp;c=XYZ9"));
  // A fragment with only the closing tag is no NFS-e.
  write_return("001", "000042-loterps.xml",
               samples::messages("", "Lote em processamento", "") + "<!-- </InfNfse -->");
  read();
  EXPECT_EQ(column("D1", "fiou_nfe_protocolo"), "XYZ9");
  // Unlike with GINFES, the protocol and number are written while the status stays 2.
  EXPECT_EQ(column("D1", "fiou_stat"), "2");
  EXPECT_EQ(column("D1", "fiou_docu_numb"), "0000000301");
  EXPECT_EQ(column("D1", "fiou_nfe_protocolo_datetime"), "2015-03-03 09:00:00");
  // The id is cut to eleven characters here: "ABCDEFGHIJKLMNO" becomes "ABCDEFGHIJK".
  EXPECT_EQ(ex("D1", "fiex_nfse_id"), "ABCDEFGHIJK");
  // The link is stored as it stands in the XML, with &amp; not turned into &.
  EXPECT_EQ(ex("D1", "fiex_nfse_url"), "https://nfse.exemplo.gov.br/nota?n=301&amp;c=XYZ9");
  // The message has no correction text, which leaves the parentheses empty.
  EXPECT_EQ(column("D2", "fiou_nfe_situacao"), "Lote em processamento ()");
  EXPECT_EQ(column("D9", "fiou_nfe_protocolo"), "NULL");
}

INSTANTIATE_TEST_SUITE_P(Readers, NfseTiplanTest,
                         ::testing::Values(&mod_NFSe::Processar_Retorno_TIPLAN,
                                           &mod_NFSe::Processar_Retorno_DSF_v203),
                         [](const ::testing::TestParamInfo<Reader>& info) {
                           // The suffix names the reader in the test's name; otherwise the two
                           // runs would be told apart by index alone.
                           return info.param == &mod_NFSe::Processar_Retorno_TIPLAN
                                      ? std::string("TIPLAN")
                                      : std::string("DSF_v203");
                         });

TEST_F(NfseTest, TheWorkbenchReturnPassRunsTheReadersOfTheSeriesAndTellsWhatItLeft) {
  // Each branch has a series of another standard, so one pass has to run two readers.
  series("S1", "CHAPECO");
  series("S2", "GINFES", "002");
  document({.key = "D1", .rps = 7});
  document({.key = "D2", .series = "S2", .rps = 8, .site = "002"});
  write_return("001", "000007-ret-loterps.err", "erro chapecó");
  write_return("002", "000008-ret-loterps.err", "erro ginfes");
  // The tag is not closed, so this file is no valid XML and must end up in the message below.
  write_return("002", "000009-sitnfserps.xml", "<quebrado");
  // The readers have to be installed before the pass that is to run them.
  install_nfse_readers();
  ui_test::TestHost host;
  // Queued ahead, since the pass shows the message before it returns.
  host.answer(
      "Arquivos de retorno de NFS-e não processados:\r\n\r\nO arquivo de retorno "
      "\"000009-sitnfserps.xml\" não é um XML válido ou está incompleto. Nada foi alterado.",
      ui::vbOK);
  fiscal::nfe::Processar_Retornos_UniNFE({"001", "002"});
  // Both error texts arrive even though a file of branch 002 could not be read.
  EXPECT_EQ(column("D1", "fiou_nfe_situacao"), "erro chapecó");
  EXPECT_EQ(column("D2", "fiou_nfe_situacao"), "erro ginfes");
}

}  // namespace
}  // namespace invoicing::nfse::test
