// Situation and cancellation answers in the return pass, the events they carry, and the sweep
// that cancels documents whose cancellation event the authority registered.
#include <gtest/gtest.h>

#include "fiscal/nfe/return_pass.h"
#include "fiscal/nfe/tests/nfe_fixture.h"

namespace fiscal::nfe::test {
namespace {

using fiscal::nfe::transmitter::Protocol;

class SituationReturnsTest : public NfeTest {
 protected:
  void SetUp() override {
    NfeTest::SetUp();
    f = branch_folder("001");
  }
  Protocol answer(const std::string& key, const std::string& stat, const std::string& nprot,
                  const std::string& when = "2019-05-10T10:20:30-03:00") {
    return {key, stat, "motivo " + stat, when, nprot, nprot.empty() ? "" : "DV"};
  }
  fiscal::nfe::TransmitterFolder f;
};

TEST_F(SituationReturnsTest, SituationAnswers) {
  const std::string k1 = key_of(1), k2 = key_of(2), k3 = key_of(3), k4 = key_of(4);
  for (int i = 1; i <= 4; ++i)
    document("D" + std::to_string(i), "001", "1", "55", std::to_string(i), key_of(i));
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = 'OLD', fiou_nfe_digest_value"
      " = 'OLDDV'");
  // Authorised again, with its XML filed in the month folder.
  put(f.retorno() / (k1 + "-sit.xml"),
      fiscal::nfe::transmitter::situation_xml(answer(k1, "100", "P1"), answer(k1, "100", "P1"), {},
                                              {}));
  put(f.autorizados("201905") / (k1 + "-procNFe.xml"),
      fiscal::nfe::transmitter::proc_nfe_xml({k1}, answer(k1, "100", "P1")));
  // Denied: the protocol moves to the extension row.
  put(f.retorno() / (k2 + "-sit.xml"),
      fiscal::nfe::transmitter::situation_xml(answer(k2, "302", "P2"), answer(k2, "302", "P2"), {},
                                              {}));
  // Cancelled by request: the cancellation block gives the cancellation protocol and time.
  put(f.retorno() / (k3 + "-sit.xml"),
      fiscal::nfe::transmitter::situation_xml(answer(k3, "101", "P3"), answer(k3, "100", "P3"),
                                              answer(k3, "101", "C3", "2019-05-11T08:00:00-03:00"),
                                              {}));
  // No protocol at all: status stored, digest and protocol emptied.
  put(f.retorno() / (k4 + "-sit.xml"),
      fiscal::nfe::transmitter::situation_xml(answer(k4, "217", ""), {}, {}, {}));
  Processar_Retornos_UniNFE({"001"});

  EXPECT_EQ(column("D1", "fiou_nfe_situacao"), "100-motivo 100");
  EXPECT_EQ(column("D1", "fiou_nfe_protocolo"), "P1");
  EXPECT_EQ(column("D1", "fiou_nfe_protocolo_datetime"), "2019-05-10 10:20:30");
  EXPECT_EQ(column("D1", "fiou_nfe_xml_filename"), k1 + "-procNFe.xml");
  EXPECT_EQ(column("D2", "fiou_nfe_protocolo"), "");
  EXPECT_TRUE(is_null("D2", "fiou_nfe_protocolo_datetime"));
  EXPECT_EQ(
      column("D2", "fiex_nfe_protocolo_denegacao", "Fiscal_Document_Out_Ex", "fiex_fiou_fkey"),
      "P2");
  EXPECT_EQ(column("D3", "fiou_nfe_situacao"), "101-motivo 101");
  EXPECT_EQ(column("D3", "fiou_nfe_canc_protocolo"), "C3");
  EXPECT_EQ(column("D3", "fiou_nfe_canc_datetime"), "2019-05-11 08:00:00");
  EXPECT_EQ(column("D4", "fiou_nfe_situacao"), "217-motivo 217");
  EXPECT_EQ(column("D4", "fiou_nfe_protocolo"), "");
  EXPECT_EQ(column("D4", "fiou_nfe_digest_value"), "");
  EXPECT_TRUE(fs::is_empty(f.retorno()));
}

TEST_F(SituationReturnsTest, IncompleteAnswersAndCancellationAnswers) {
  const std::string k1 = key_of(1), k2 = key_of(2), k3 = key_of(3);
  for (int i = 1; i <= 3; ++i)
    document("D" + std::to_string(i), "001", "1", "55", std::to_string(i), key_of(i));
  put(f.retorno() / (k1 + "-sit.xml"), "<retConsSitNFe><xMotivo>x</xMotivo></retConsSitNFe>");
  put(f.retorno() / (k2 + "-sit.xml"), "<retConsSitNFe><cStat>100</cStat></retConsSitNFe>");
  // A refused cancellation still writes its status, time and an empty protocol.
  put(f.retorno() / (k3 + "-can.xml"),
      fiscal::nfe::transmitter::cancellation_xml(answer(k3, "220", "")));
  put(f.retorno() / (k2 + "-can.err"), "Falha no cancelamento");
  Processar_Retornos_UniNFE({"001"});
  // Without cStat the answer is dropped (no log copy); without xMotivo it waits.
  EXPECT_FALSE(fs::exists(f.retorno() / (k1 + "-sit.xml")));
  EXPECT_FALSE(fs::exists(f.log() / (k1 + "-sit.xml")));
  EXPECT_TRUE(fs::exists(f.retorno() / (k2 + "-sit.xml")));
  EXPECT_EQ(column("D2", "fiou_nfe_situacao"), "Falha no cancelamento");
  EXPECT_EQ(column("D3", "fiou_nfe_situacao"), "220-motivo 220");
  EXPECT_EQ(column("D3", "fiou_nfe_canc_datetime"), "2019-05-10 10:20:30");
  EXPECT_EQ(column("D3", "fiou_nfe_canc_protocolo"), "");
}

TEST_F(SituationReturnsTest, EventsGoToTheirReaderAndTheSweepCancels) {
  const std::string k1 = key_of(1);
  document("D1", "001", "1", "55", "1", k1);
  document("D2", "001", "1", "55", "2", key_of(2));
  document("D3", "001", "1", "55", "3", key_of(3));
  std::string seen;
  install_event_tag_reader([&](const std::string& text, const std::string& branch) {
    seen = branch + ":" + text;
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Events (fdov_fiou_fkey, fdov_tpEvento, fdov_cStat,"
        " fdov_nProt, fdov_dhRegEvento) VALUES ('D1', '110111', '135', 'EV1', '2019-05-12 09:00')");
  });
  fiscal::nfe::transmitter::Event ev{k1};
  ev.dhRegEvento = "2019-05-12T09:00:00-03:00";
  ev.nProt = "EV1";
  put(f.retorno() / (k1 + "-sit.xml"),
      fiscal::nfe::transmitter::situation_xml(answer(k1, "100", "P1"), answer(k1, "100", "P1"), {},
                                              {ev}));
  // Not offered to the sweep: already cancelled, and an event without its protocol yet.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_stat = '6', fiou_nfe_situacao = 'x'"
      " WHERE fiou_pkey = 'D2'");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Events (fdov_fiou_fkey, fdov_tpEvento, fdov_cStat,"
      " fdov_nProt, fdov_dhRegEvento) VALUES ('D2', '110111', '135', 'EV2', '2019-05-12 09:00'),"
      " ('D3', '110111', '135', NULL, '2019-05-12 09:00')");
  Processar_Retornos_UniNFE({"001"});
  EXPECT_EQ(seen.rfind("001:<procEventoNFe", 0), 0u) << seen;
  EXPECT_NE(seen.find("<tpEvento>110111</tpEvento>"), std::string::npos);
  EXPECT_EQ(column("D1", "fiou_nfe_situacao"), "101-Cancelamento de NF-e homologado");
  EXPECT_EQ(column("D1", "fiou_nfe_canc_protocolo"), "EV1");
  EXPECT_EQ(column("D2", "fiou_nfe_situacao"), "x");
  EXPECT_EQ(column("D3", "fiou_nfe_situacao"), "");
}

TEST_F(SituationReturnsTest, NfseReadersRunByTheStandardsOfTheSeries) {
  conn().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo, seri_padrao_nfse) VALUES"
      " ('T', 'NFSE', 'TIPLAN'), ('C', 'NFSE', 'CHAPECO')");
  std::vector<std::string> runs;
  for (const char* s : {"GINFES", "TIPLAN", "DSF_v203"})
    install_nfse_return_reader(s, [&runs, s](const fs::path& folder, const std::string& branch) {
      runs.push_back(std::string(s) + "@" + branch + (folder.empty() ? "" : "+"));
    });
  branch_folder("002");
  Processar_Retornos_UniNFE({"001", "002"});
  EXPECT_EQ(runs,
            (std::vector<std::string>{"TIPLAN@001+", "TIPLAN@001+", "TIPLAN@002+", "TIPLAN@002+"}));
}

}  // namespace
}  // namespace fiscal::nfe::test
