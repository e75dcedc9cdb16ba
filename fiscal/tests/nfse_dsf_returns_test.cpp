// The DSF-standard NFS-e answers: per-RPS and batch error and alert texts on the documents of
// the batch at the branch, and an issued NFS-e authorising and renumbering its RPS's document.
#include <gtest/gtest.h>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"

namespace fiscal::test {
namespace {

class NfseDsfReturnsTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    site("002", "SP");
    // Batch 123 of branch 001 holds RPS 15, 16 and 17; RPS 18 is another branch's.
    for (const auto& [doc, rps, site_code] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"D15", "15", "001"},
                                                                        {"D16", "16", "001"},
                                                                        {"D17", "17", "001"},
                                                                        {"D18", "18", "002"}}) {
      // "anterior" marks a document as untouched, and the number starts as the RPS placeholder,
      // for example "RPS0000015". All four share batch number 123, so only the branch keeps D18
      // out.
      saved_document(doc, {{"fiou_site", site_code},
                           {"fiou_nfe_lote_numero", "123"},
                           {"fiou_nfe_situacao", "anterior"},
                           {"fiou_docu_numb", "RPS00000" + rps}});
      // This row ties the RPS number named in an answer to its document.
      conn().execute(
          "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_nfse_numero_rps) VALUES ($1,"
          " $2)",
          {db::Value(doc), db::Value(rps)});
    }
  }
  // Ordered by key, the list always runs D15, D16, D17, D18, so each expected text is matched by
  // position.
  std::vector<std::string> situations() {
    return column("SELECT fiou_nfe_situacao FROM Fiscal_Document_Out ORDER BY fiou_pkey");
  }
};

// Covers the awkward cases in one answer: tags in other letter case, the same batch error twice,
// errors without an RPS number, and one for an RPS of another branch.
constexpr const char* kErrors =
    "<Erro><Codigo>201</Codigo><Descricao>CPF inválido</Descricao><NumeroRPS>15</NumeroRPS>"
    "</Erro><ERRO><codigo>202</codigo><Descricao>Alíquota</Descricao><NumeroRPS>16</NumeroRPS>"
    "</ERRO><Erro><Codigo>900</Codigo><Descricao>Lote fora do prazo</Descricao></Erro>"
    "<Erro><Codigo>900</Codigo><Descricao>Lote fora do prazo</Descricao></Erro>"
    "<Erro><Descricao>Outra filial</Descricao><NumeroRPS>18</NumeroRPS></Erro>";

TEST_F(NfseDsfReturnsTest, ErrorsGoOnTheirRpsAndTheBatchTextInFrontOfEveryDocumentOfTheBatch) {
  Cls_NotaFiscal::NFSe_DSF_Processa_TAG_Erro(kErrors, "123", false, "001");
  // The repeated 900 error appears once. The text ends in a line break, so the RPS's own error
  // starts on a new line; D17 has no error of its own and keeps just the batch text. The old
  // "anterior" is replaced, not extended.
  const std::string batch = "ERRO NO LOTE - Codigo: 900 | Descrição: Lote fora do prazo\r\n";
  EXPECT_EQ(situations(),
            (std::vector<std::string>{batch + "ERRO - Codigo: 201 | Descrição: CPF inválido",
                                      batch + "ERRO - Codigo: 202 | Descrição: Alíquota", batch,
                                      "anterior"}));
}

TEST_F(NfseDsfReturnsTest, WithoutABatchOnlyThePerRpsAlertsAreWritten) {
  // The third argument selects the ALERTA wording instead of ERRO. Alert 8 names no RPS and there
  // is no batch number to place it by, so it is dropped; alert 7 has no description and ends after
  // the label.
  Cls_NotaFiscal::NFSe_DSF_Processa_TAG_Erro(
      "<Alerta><Codigo>7</Codigo><NumeroRPS>17</NumeroRPS></Alerta><Alerta><Codigo>8</Codigo>"
      "</Alerta>",
      "", true, "001");
  EXPECT_EQ(situations(),
            (std::vector<std::string>{"anterior", "anterior",
                                      "ALERTA - Codigo: 7 | Descrição: ", "anterior"}));
}

TEST_F(NfseDsfReturnsTest, AnIssuedNfseAuthorisesAndRenumbersItsRpsDocument) {
  // Stock and receivable rows linked to D15 start without the NFS-e number, to show that the
  // renumbering reaches them as well as the document.
  conn().execute("INSERT INTO Kardex (kard_fiou_fkey, kard_docu_numb) VALUES ('D15', 'RPS')");
  conn().execute("INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey) VALUES ('T1', 'D15')");
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_site) VALUES"
      " ('NFSE_SEND_MAIL', 'N', '1', '001')");
  // Only the first entry can take effect: RPS 18 belongs to branch 002, and the entry for RPS 16
  // has a verification code but no NFS-e number. The quote in AB-12'C must reach the columns
  // intact.
  Cls_NotaFiscal::NFSe_DSF_Processa_TAG_ConsultaNFSe(
      "<ConsultaNFSe><NumeroNFe>812</NumeroNFe><CodigoVerificacao>AB-12'C</CodigoVerificacao>"
      "<NumeroRPS>15</NumeroRPS></ConsultaNFSe><ConsultaNFSe><NumeroNFe>813</NumeroNFe>"
      "<NumeroRPS>18</NumeroRPS></ConsultaNFSe><ConsultaNFSe><CodigoVerificacao>X"
      "</CodigoVerificacao><NumeroRPS>16</NumeroRPS></ConsultaNFSe>",
      "001");
  EXPECT_EQ(header_column("D15", "fiou_stat"), "4");
  EXPECT_EQ(header_column("D15", "fiou_nfe_protocolo"), "AB-12'C");
  EXPECT_EQ(header_column("D15", "fiou_nfe_situacao"),
            "NFS-e Autorizada. Código de Verificação: AB-12'C");
  EXPECT_EQ(header_column("D15", "fiou_nfe_email"), "0");
  // The number 812 is padded with zeros to ten digits, and the receivable adds its instalment as
  // "/1".
  EXPECT_EQ(header_column("D15", "fiou_docu_numb"), "0000000812");
  EXPECT_EQ(value("SELECT kard_docu_numb FROM Kardex"), "0000000812");
  EXPECT_EQ(value("SELECT tore_docu_numb FROM Account_ToReceive"), "0000000812/1");
  // The helper returns the text "NULL" for a null column, so this only asks that some date was
  // set.
  EXPECT_NE(header_column("D15", "fiou_prin_date"), "NULL");
  // Another branch's RPS and an entry without the NFS-e's number change nothing.
  EXPECT_EQ(header_column("D18", "fiou_docu_numb"), "RPS0000018");
  EXPECT_EQ(header_column("D16", "fiou_docu_numb"), "RPS0000016");
}

}  // namespace
}  // namespace fiscal::test
