// The return pass over the transmitter's folders: the whole road from a generation answered by
// the simulator to an authorised document, and each step's rules on files built in the
// official layouts (once-only application, broken files, leading zeros, denials, late
// authorisations, error texts, the log folder, branches without a folder, failures).
#include "fiscal/nfe/return_pass.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/interop/Cls_Interop.h"
#include "fiscal/nfe/tests/nfe_fixture.h"

namespace fiscal::nfe::test {
namespace {

using fiscal::nfe::transmitter::Protocol;

const char* kAuthorised = "100-Autorizado o uso da NF-e";

class ReturnPassTest : public NfeTest {
 protected:
  void SetUp() override {
    NfeTest::SetUp();
    f = branch_folder("001");
  }
  ReturnPassResult pass(const std::vector<std::string>& branches = {"001"}) {
    return Processar_Retornos_UniNFE(branches);
  }
  Protocol protocol(const std::string& key, const std::string& stat, const std::string& reason,
                    const std::string& nprot = "135190000000001") {
    return {key, stat, reason, "2019-05-10T10:20:30-03:00", nprot, "DIGEST=="};
  }
  fs::path in_retorno(const std::string& name) const { return f.retorno() / name; }
  fiscal::nfe::TransmitterFolder f;
};

TEST_F(ReturnPassTest, AGeneratedDocumentIsAuthorisedAndEachFileAppliedOnce) {
  document("D55", "001", "1", "55", "0000000001");
  document("D65", "001", "65", "65", "0000000002");
  Cls_Interop interop;
  std::string id, error;
  ASSERT_TRUE(interop.Send_Message(2, "GENERATE_NFE_400", id, "", "D55", error, "001")) << error;
  ASSERT_TRUE(interop.Send_Message(2, "GENERATE_NFE_400", id, "", "D65", error, "001")) << error;

  const ReturnPassResult r = pass();
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.applied, 6);
  EXPECT_TRUE(fs::is_empty(f.retorno()));
  for (const char* d : {"D55", "D65"}) {
    const std::string key = column(d, "fiou_nfe_chave_acesso");
    EXPECT_EQ(column(d, "fiou_nfe_situacao"), kAuthorised);
    EXPECT_FALSE(column(d, "fiou_nfe_lote_numero").empty());
    EXPECT_FALSE(column(d, "fiou_nfe_lote_recibo").empty());
    EXPECT_FALSE(column(d, "fiou_nfe_protocolo").empty());
    EXPECT_FALSE(is_null(d, "fiou_nfe_protocolo_datetime"));
    EXPECT_FALSE(column(d, "fiou_nfe_digest_value").empty());
    EXPECT_EQ(column(d, "fiou_nfe_xml_filename"), key + "-procNFe.xml");
    EXPECT_NE(column(d, "fiou_nfe_xml").find("<chNFe>" + key + "</chNFe>"), std::string::npos);
    EXPECT_TRUE(fs::exists(f.log() / (key + "-num-lot.xml")));
  }
  const std::string qr =
      column("D65", "fiex_nfe_qrCode", "Fiscal_Document_Out_Ex", "fiex_fiou_fkey");
  EXPECT_EQ(qr.rfind("https://", 0), 0u) << qr;
  EXPECT_EQ(qr.find("CDATA"), std::string::npos);
  EXPECT_EQ(column("D55", "fiex_nfe_qrCode", "Fiscal_Document_Out_Ex", "fiex_fiou_fkey"), "");

  // A receipt answer put back after the status moved on changes nothing: the batch already has
  // its receipt.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = 'depois' WHERE fiou_pkey = 'D55'");
  for (const auto& e : fs::directory_iterator(f.log()))
    if (e.path().filename().string().find("-rec.xml") != std::string::npos &&
        e.path().filename().string().find("-pro-") == std::string::npos)
      fs::copy_file(e.path(), f.retorno() / e.path().filename());
  pass();
  EXPECT_EQ(column("D55", "fiou_nfe_situacao"), "depois");
  EXPECT_TRUE(fs::is_empty(f.retorno()));
}

TEST_F(ReturnPassTest, AFileThatCannotBeMovedIsNotApplied) {
  const std::string key = key_of(1);
  document("D", "001", "1", "55", "1", key);
  put(in_retorno(key + "-num-lot.xml"), fiscal::nfe::transmitter::num_lot_xml("77"));
  // Another workstation's pass took the log folder's place: nothing can be moved there.
  fs::remove_all(f.log());
  put(f.log(), "");
  EXPECT_EQ(pass().applied, 0);
  EXPECT_EQ(column("D", "fiou_nfe_lote_numero"), "");
  EXPECT_TRUE(fs::exists(in_retorno(key + "-num-lot.xml")));
}

TEST_F(ReturnPassTest, BatchNumbersAndReceipts) {
  const std::string k1 = key_of(1), k2 = key_of(2), k3 = key_of(3);
  document("A", "001", "1", "55", "1", k1);
  document("B", "001", "1", "55", "2", k2);
  document("C", "001", "1", "55", "3", k3);
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_numero = '123' WHERE fiou_pkey = 'B'");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_numero = '9', fiou_nfe_lote_recibo"
      " = 'R0' WHERE fiou_pkey = 'C'");
  put(in_retorno(k1 + "-num-lot.xml"),
      fiscal::nfe::transmitter::num_lot_xml("000456"));  // stored as 456
  put(in_retorno(k2 + "-num-lot.xml"),
      "<DadosLoteNfe><NumeroLoteGerado></NumeroLoteGerado></DadosLoteNfe>");
  put(in_retorno("000000000000123-rec.xml"),
      fiscal::nfe::transmitter::batch_receipt_xml("103", "Lote recebido com sucesso",
                                                  "2019-05-10T10:20:30-03:00", "351000000000123"));
  put(in_retorno("9-rec.xml"), fiscal::nfe::transmitter::batch_receipt_xml("103", "x", "", "R9"));
  put(in_retorno("8-rec.err"), "Falha no lote\r\nlinha 2\nlinha 3\n");
  const ReturnPassResult r = pass();
  EXPECT_TRUE(r.unreadable.empty());

  EXPECT_EQ(column("A", "fiou_nfe_lote_numero"), "456");
  // Without a batch number the file stays for the next pass and the document keeps its batch.
  EXPECT_EQ(column("B", "fiou_nfe_lote_numero"), "123");
  EXPECT_TRUE(fs::exists(in_retorno(k2 + "-num-lot.xml")));
  // The file's batch is read without its leading zeros.
  EXPECT_EQ(column("B", "fiou_nfe_situacao"), "103-Lote recebido com sucesso");
  EXPECT_EQ(column("B", "fiou_nfe_lote_recibo"), "351000000000123");
  EXPECT_EQ(column("B", "fiou_nfe_lote_datetime"), "2019-05-10 10:20:30");
  // A batch that has its receipt keeps it, and the file still goes to the log.
  EXPECT_EQ(column("C", "fiou_nfe_lote_recibo"), "R0");
  EXPECT_TRUE(fs::exists(f.log() / "9-rec.xml"));
  EXPECT_TRUE(fs::exists(f.log() / "8-rec.err"));
}

TEST_F(ReturnPassTest, BrokenAndHalfWrittenFilesAreLeftAndReported) {
  const std::string k1 = key_of(1);
  document("A", "001", "1", "55", "1", k1);
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_numero = '5', fiou_nfe_lote_recibo"
      " = 'R5', fiou_nfe_situacao = 'antes' WHERE fiou_pkey = 'A'");
  const std::string whole =
      fiscal::nfe::transmitter::receipt_result_xml("R5", {protocol(k1, "100", "Autorizado")});
  const std::vector<std::string> names = {k1 + "-num-lot.xml", "5-rec.xml", "R5-pro-rec.xml",
                                          k1 + "-sit.xml", k1 + "-can.xml"};
  for (const std::string& n : names) put(in_retorno(n), whole.substr(0, whole.size() / 2));
  const ReturnPassResult r = pass();
  EXPECT_EQ(r.unreadable.size(), names.size());
  EXPECT_EQ(r.applied, 0);
  for (const std::string& n : names) EXPECT_TRUE(fs::exists(in_retorno(n))) << n;
  EXPECT_EQ(column("A", "fiou_nfe_situacao"), "antes");

  // Once the transmitter has finished writing, the next pass applies it.
  put(in_retorno("R5-pro-rec.xml"), whole);
  pass();
  EXPECT_EQ(column("A", "fiou_nfe_situacao"), "100-Autorizado");
}

TEST_F(ReturnPassTest, AuthorisationResults) {
  struct Case {
    const char* stat;
    const char* reason;
    bool filed;  // the authorised XML lies in the month folder
    const char *protocol, *canc_protocol, *denial_protocol;
  };
  const Case cases[] = {
      {"100", "Autorizado o uso da NF-e", true, "P", "", ""},
      {"150", "Autorizado fora de prazo", true, "", "", ""},
      {"101", "Cancelamento homologado", false, "", "P", ""},
      {"302", "Uso Denegado", false, "", "", "P"},
      {"204", "Rejeição: Duplicidade", false, "", "", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string key = key_of(++n), pkey = "D" + std::to_string(n);
    document(pkey, "001", "1", "55", std::to_string(n), key);
    put(in_retorno("R" + std::to_string(n) + "-pro-rec.xml"),
        fiscal::nfe::transmitter::receipt_result_xml(
            "R", {protocol(key, c.stat, c.reason, "P"), protocol(key_of(99), "100", "outro")}));
    if (c.filed) {
      put(f.autorizados("201905") / (key + "-procNFe.xml"),
          fiscal::nfe::transmitter::proc_nfe_xml({key}, protocol(key, c.stat, c.reason, "P")));
    }
  }
  pass();
  n = 0;
  for (const Case& c : cases) {
    const std::string pkey = "D" + std::to_string(++n);
    SCOPED_TRACE(c.stat);
    EXPECT_EQ(column(pkey, "fiou_nfe_situacao"), std::string(c.stat) + "-" + c.reason);
    EXPECT_EQ(column(pkey, "fiou_nfe_digest_value"), "DIGEST==");
    EXPECT_EQ(column(pkey, "fiou_nfe_protocolo"), c.protocol);
    EXPECT_EQ(column(pkey, "fiou_nfe_canc_protocolo"), c.canc_protocol);
    EXPECT_EQ(
        column(pkey, "fiex_nfe_protocolo_denegacao", "Fiscal_Document_Out_Ex", "fiex_fiou_fkey"),
        c.denial_protocol);
    EXPECT_EQ(column(pkey, "fiou_nfe_xml").empty(), !c.filed);
  }
}

TEST_F(ReturnPassTest, ErrorFilesBecomeTheStatusText) {
  const std::string k1 = key_of(1), k2 = key_of(2);
  document("A", "001", "1", "55", "1", k1);
  document("B", "001", "1", "55", "2", k2);
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_recibo = 'R7' WHERE fiou_pkey = 'B'");
  put(in_retorno(k1 + "-nfe.err"), "Rejeição: schema\r\nlinha 2\r\nlinha 3");
  put(in_retorno("R7-pro-rec.err"), "Servi\xe7o paralisado\n");  // Windows-1252
  pass();
  EXPECT_EQ(column("A", "fiou_nfe_situacao"), "Rejeição: schema\r\nlinha 2\r\nlinha 3");
  EXPECT_EQ(column("B", "fiou_nfe_situacao"), "Serviço paralisado");
}

TEST_F(ReturnPassTest, TheLogFolderIsCreatedWhenMissing) {
  const fiscal::nfe::TransmitterFolder g = branch_folder("002", false);
  const std::string key = key_of(1);
  document("A", "002", "1", "55", "1", key);
  put(g.retorno() / (key + "-nfe.err"), "erro");
  pass({"001", "002"});
  EXPECT_EQ(column("A", "fiou_nfe_situacao"), "erro");
  EXPECT_TRUE(fs::exists(g.log() / (key + "-nfe.err")));
}

TEST_F(ReturnPassTest, ABranchWithoutTransmitterFolderTouchesNoFolder) {
  // With the setting blank the folder would be the working folder itself.
  const std::string key = key_of(1);
  document("A", "003", "1", "55", "1", key);
  const fs::path cwd = fs::current_path();
  fs::current_path(root);
  put(root / "Retorno" / (key + "-nfe.err"), "erro");
  Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", "", "", "NFe", "", "003");
  const ReturnPassResult r = pass({"003", "004"});
  fs::current_path(cwd);
  EXPECT_EQ(r.applied, 0);
  EXPECT_TRUE(fs::exists(root / "Retorno" / (key + "-nfe.err")));
  EXPECT_FALSE(fs::exists(root / "VoqMarn_Log"));
  EXPECT_EQ(column("A", "fiou_nfe_situacao"), "");
}

TEST_F(ReturnPassTest, AFailingStatementEndsThePassNamingTheFile) {
  const std::string key = key_of(1), other = key_of(2);
  document("A", "001", "65", "65", "1", key);
  document("B", "001", "1", "55", "2", other);
  // The step's file taken before the failing one goes back unapplied with it.
  put(in_retorno("R0-pro-rec.xml"),
      fiscal::nfe::transmitter::receipt_result_xml("R0", {protocol(other, "100", "ok")}));
  put(in_retorno("R1-pro-rec.xml"),
      fiscal::nfe::transmitter::receipt_result_xml("R1", {protocol(key, "100", "ok")}));
  fiscal::nfe::transmitter::Document d{key, "65"};
  d.qr_code = "https://qr?p=" + key;
  put(f.autorizados("201905") / (key + "-procNFe.xml"),
      fiscal::nfe::transmitter::proc_nfe_xml(d, protocol(key, "100", "ok")));
  conn().execute("ALTER TABLE Fiscal_Document_Out_Ex DROP COLUMN fiex_nfe_qrCode");
  host.answer(ui::vbOK);
  const ReturnPassResult r = pass();
  EXPECT_TRUE(r.failed);
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(
      host.dialogs()[0].text.rfind("Atenção, ocorreram problemas durante tentaiva de ler os"
                                   " retornos.\r\n\r\nÚltimo Arquivo: R1-pro-rec.xml\r\nErl: 4"
                                   "\r\nErro: ",
                                   0),
      0u)
      << host.dialogs()[0].text;
  EXPECT_EQ(host.dialogs()[0].icon, ui::vbCritical);
  // Nothing of the file is half-applied, and it waits for the next pass.
  EXPECT_EQ(column("A", "fiou_nfe_situacao"), "");
  EXPECT_EQ(column("B", "fiou_nfe_situacao"), "");
  EXPECT_TRUE(fs::exists(in_retorno("R1-pro-rec.xml")));
  EXPECT_TRUE(fs::exists(in_retorno("R0-pro-rec.xml")));
  EXPECT_FALSE(fs::exists(f.log() / "R0-pro-rec.xml"));
}

}  // namespace
}  // namespace fiscal::nfe::test
