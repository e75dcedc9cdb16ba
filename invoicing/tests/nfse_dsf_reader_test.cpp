// The DSF reader: batch receipts onto every document of the system's batch at the branch,
// refusals and batch queries through the DSF tag readers, the result that tells the waiting
// screen something arrived, and answers of no use left with nothing changed.
#include <gtest/gtest.h>

#include "invoicing/nfse/mod_NFSe.h"
#include "invoicing/tests/nfse_samples.h"
#include "invoicing/tests/nfse_test_fixture.h"

namespace invoicing::nfse::test {
namespace {

// Batch 42 has two documents at branch 001 and batch 43 has one. D99 repeats RPS 41 and batch 42
// at branch 002, so a reader that matched without the branch would show up there.
class NfseDsfReaderTest : public NfseTest {
 protected:
  void SetUp() override {
    NfseTest::SetUp();
    series("S1", "DSF");
    document({.key = "D41", .rps = 41, .batch = 42});
    document({.key = "D42", .rps = 42, .batch = 42});
    document({.key = "D43", .rps = 43, .batch = 43});
    document({.key = "D99", .rps = 41, .site = "002", .batch = 42});
  }
  // Runs one pass over the folder of branch 001 and returns the result text. The text starts as
  // "anterior", so an empty return proves that the reader cleared it. A caller that expects
  // problems passes out; for the others a reported problem fails the test.
  std::string read(ReturnReport* out = nullptr) {
    ReturnReport report;
    std::string result = "anterior";
    mod_NFSe::Processar_Retorno_DSF(folder("001"), result, "001", report);
    if (out)
      *out = report;
    else
      EXPECT_TRUE(report.problems.empty());
    return result;
  }
  static constexpr const char* kReceipt =
      "Lote de Envio Nº 42 enviado com sucesso (Lote Prefeitura Nº: 987). Consulte a situação do "
      "Lote para confirmar emissão da NFS-e";
};

TEST_F(NfseDsfReaderTest, AReceiptGoesOnEveryDocumentOfTheBranchsBatch) {
  // The town's batch number comes with blanks around it: the status text keeps them, while the
  // number and receipt columns are checked trimmed.
  write_return("001", "00000042-ret-loterps.xml",
               samples::dsf_receipt(" 987 ", "2016-07-01T09:15:00.35"));
  write_return("001", "00000043-ret-loterps.xml", samples::dsf_receipt("988", ""));
  // Both receipts are read in one pass and the result holds the message of the last one, batch 43.
  EXPECT_EQ(read(),
            "Lote de Envio Nº 43 enviado com sucesso (Lote Prefeitura Nº: 988). Consulte a "
            "situação do Lote para confirmar emissão da NFS-e");
  for (const char* doc : {"D41", "D42"}) {
    EXPECT_EQ(column(doc, "fiou_nfe_situacao"),
              "Lote de Envio Nº 42 enviado com sucesso (Lote Prefeitura Nº:  987 ). Consulte a "
              "situação do Lote para confirmar emissão da NFS-e");
    EXPECT_EQ(column(doc, "fiou_nfe_lote_numero"), "987");
    EXPECT_EQ(column(doc, "fiou_nfe_lote_recibo"), "987");
    // The fraction .35 of the answer's time is dropped.
    EXPECT_EQ(column(doc, "fiou_nfe_lote_datetime"), "2016-07-01 09:15:00");
  }
  EXPECT_EQ(column("D43", "fiou_nfe_lote_numero"), "988");
  // The second receipt has an empty time, which is stored as NULL and does not take over the time
  // of batch 42's file.
  EXPECT_EQ(column("D43", "fiou_nfe_lote_datetime"), "NULL");
  EXPECT_EQ(column("D99", "fiou_nfe_lote_numero"), "NULL") << "another branch's batch 42";
  EXPECT_FALSE(left("001", "00000042-ret-loterps.xml"));
}

TEST_F(NfseDsfReaderTest, ARefusalWritesErrorsThenAlerts) {
  // There is no WHERE, so D43 and D99 carry 987 as well as the two documents of batch 42.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_nfe_lote_numero = '987'");
  write_return("001", "00000042-ret-loterps.xml",
               samples::dsf_refusal("987",
                                    samples::dsf_error("201", "CPF inválido", "43") +
                                        samples::dsf_error("900", "Lote fora do prazo", ""),
                                    "<Alerta><Codigo>7</Codigo><Descricao>Aviso</Descricao>"
                                    "<NumeroRPS>42</NumeroRPS></Alerta>"));
  EXPECT_EQ(read(), "Erro no Lote");
  // The alerts pass empties the batch's statuses the errors pass wrote.
  EXPECT_EQ(column("D41", "fiou_nfe_situacao"), "");
  // The alert names RPS 42, so its text lands on D42 after the clearing.
  EXPECT_EQ(column("D42", "fiou_nfe_situacao"), "ALERTA - Codigo: 7 | Descrição: Aviso");
}

TEST_F(NfseDsfReaderTest, ABatchQueryAuthorisesTheListedRpsButNeverACancelledOne) {
  // Status 6 is the cancelled state; D42 must come out of the pass with it.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '6' WHERE fiou_pkey = 'D42'");
  // The sample lists RPS 41 alone; the replacement adds RPS 42 before the closing tag, so one
  // answer covers a live and a cancelled document.
  write_return("001", "consulta-lote-42-loterps.xml",
               vb::Replace(samples::dsf_query("812", "AB-1", "41"), "</ListaNFSe>",
                           "<ConsultaNFSe><NumeroNFe>813</NumeroNFe><CodigoVerificacao>CD-2"
                           "</CodigoVerificacao><NumeroRPS>42</NumeroRPS></ConsultaNFSe>"
                           "</ListaNFSe>"));
  EXPECT_EQ(read(), "Lote OK");
  EXPECT_EQ(column("D41", "fiou_stat"), "4");
  EXPECT_EQ(column("D41", "fiou_nfe_protocolo"), "AB-1");
  // NFS-e number 812 is padded with zeros to ten digits.
  EXPECT_EQ(column("D41", "fiou_docu_numb"), "0000000812");
  EXPECT_EQ(column("D99", "fiou_nfe_protocolo"), "NULL");
  EXPECT_EQ(column("D42", "fiou_stat"), "6");
  EXPECT_EQ(column("D42", "fiou_nfe_protocolo"), "NULL");
  EXPECT_EQ(column("D42", "fiou_docu_numb"), "NULL");
}

TEST_F(NfseDsfReaderTest, ErrorFilesSetTheResultOnlyWhenTheirRpsIsTheBranchs) {
  // The digits that open the name are the RPS: 77 has no document at the branch, 41 is D41.
  write_return("001", "000077-ret-loterps.err", "sem documento");
  EXPECT_EQ(read(), "");
  write_return("001", "000041-ret-loterps.err", "Certificado vencido");
  EXPECT_EQ(read(), "Certificado vencido");
  EXPECT_EQ(column("D41", "fiou_nfe_situacao"), "Certificado vencido");
  // An empty query list leaves the result as it is.
  write_return("001", "lote-loterps.xml",
               "<r><Cabecalho><Sucesso>true</Sucesso></Cabecalho><ListaNFSe> </ListaNFSe></r>");
  // The result is empty because each pass clears "anterior" first and the blank list then adds
  // nothing. The file counts as dealt with and is gone below.
  EXPECT_EQ(read(), "");
  EXPECT_FALSE(left("001", "lote-loterps.xml"));
}

TEST_F(NfseDsfReaderTest, AnAnswerOfAnotherStandardIsLeftAndTold) {
  write_return("001", "00000042-ret-loterps.xml", samples::tiplan_receipt("P-1", ""));
  write_return("001", "lote-loterps.xml", samples::messages("", "Erro", ""));
  ReturnReport report;
  // The report is asked for here, since problems are what this test expects.
  EXPECT_EQ(read(&report), "");
  EXPECT_EQ(report.problems,
            (std::vector<std::string>{
                "O arquivo de retorno \"00000042-ret-loterps.xml\" não é um retorno de lote do "
                "padrão DSF. Nada foi alterado.",
                "O arquivo de retorno \"lote-loterps.xml\" não é uma consulta de lote do padrão "
                "DSF. Nada foi alterado."}));
  // Files that were told as problems stay in the folder, unlike the processed ones.
  EXPECT_TRUE(left("001", "00000042-ret-loterps.xml"));
  EXPECT_TRUE(left("001", "lote-loterps.xml"));
  EXPECT_EQ(column("D41", "fiou_nfe_situacao"), "NULL");
}

}  // namespace
}  // namespace invoicing::nfse::test
