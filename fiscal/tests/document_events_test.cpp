// The electronic events of an outgoing document: the row created before sending (sequence,
// identifier, description, event time), and the returns and authorised events applied to it
// (case-blind tags, required and optional tags, matching by sequence and type, the row
// recreated from an authorised event, at most 50 blocks of a status answer).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe_events/event_store.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"
#include "platform/testing/clock_pin.h"

namespace fiscal::test {
namespace {

const std::string kKey = "35240112345678000195550010000000571000000571";

class DocumentEventsTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    saved_document("D1", {{"fiou_nfe_chave_acesso", kKey}});
    clock_.emplace(vb::DateTime::from_parts(2024, 5, 2, 9, 30, 0),
                   std::initializer_list<db::Connection*>{&Session().Connection()});
  }
  void TearDown() override {
    clock_.reset();
    NotaFiscalSavedDocumentTest::TearDown();
  }
  std::optional<voq::test::ClockPin> clock_;
  std::string event(const std::string& type, const std::string& text = "Texto do evento",
                    const std::string& when = "", long seq = -1) {
    std::string key;
    EXPECT_TRUE(Cls_NotaFiscal::Gera_Evento("D1", type, text, key, when, seq));
    return key;
  }
  std::string row(const std::string& key) {
    return value(
        "SELECT concat_ws('|', fdov_tpEvento, fdov_nSeqEvento, fdov_idEvento, fdov_dhEvento,"
        " fdov_descEvento, fdov_xCorrecao, fdov_cStat, fdov_nProt, fdov_dhRegEvento,"
        " fdov_xEvento) FROM Fiscal_Document_Out_Events WHERE fdov_pkey = $1",
        {db::Value(key)});
  }
  static std::string ret(const std::string& seq, const std::string& extra = "") {
    return "<chNFe>" + kKey + "</chNFe><CSTAT>135</CSTAT><xEvento>Registrado</xEvento>" +
           "<nSeqEvento>" + seq + "</nSeqEvento><dhRegEvento>2024-01-31T10:20:30-03:00" +
           "</dhRegEvento><nProt>135240000000001</nProt><tpEvento>110111</tpEvento>" + extra;
  }
};

TEST_F(DocumentEventsTest, NewEventsTakeTheNextSequenceOfTheirTypeAndTheLayoutIdentifier) {
  const std::string cancel = event("110111", "Cliente desistiu da compra");
  EXPECT_EQ(row(cancel), "110111|1|ID110111" + kKey +
                             "01|2024-05-02 09:00:00|Cancelamento|Cliente desistiu da compra");
  event("110110");
  const std::string second = event("110110", "", "2024-05-10 14:37:52");
  EXPECT_EQ(row(second), "110110|2|ID110110" + kKey + "02|2024-05-10 14:37:00|Carta de Correcao|");
  // A deleted (refused) letter frees its sequence.
  conn().execute("DELETE FROM Fiscal_Document_Out_Events WHERE fdov_pkey = $1",
                 {db::Value(second)});
  EXPECT_EQ(row(event("110110")).substr(0, 9), "110110|2|");
  // Other types: no description nor identifier; no access key: a short identifier.
  EXPECT_EQ(row(event("210200")), "210200|1||2024-05-02 09:00:00||Texto do evento");
  update("Fiscal_Document_Out", "fiou_pkey", "D1", {{"fiou_nfe_chave_acesso", "NULL"}});
  EXPECT_EQ(row(event("110111")).substr(0, 20), "110111|2|ID11011102|");
}

TEST_F(DocumentEventsTest, AReturnIsAppliedToTheRowOfItsSequenceAndType) {
  const std::string key = event("110111");
  EXPECT_FALSE(Cls_NotaFiscal::NFe_Processa_TAG_retEvento(ret("2"), "001"));
  EXPECT_TRUE(Cls_NotaFiscal::NFe_Processa_TAG_retEvento(ret("01"), "001"));
  EXPECT_EQ(row(key), "110111|1|ID110111" + kKey +
                          "01|2024-05-02 09:00:00|Cancelamento|Texto do evento|135|"
                          "135240000000001|2024-01-31 10:20:30|Registrado");
}

TEST_F(DocumentEventsTest, ReturnsMissingWhatTheyNeedChangeNothing) {
  const std::string key = event("110111");
  const std::string before = row(key);
  const std::string cases[] = {
      ret("1").replace(0, 59, ""),  // no access key
      "<chNFe>99999999999999999999999999999999999999999999</chNFe><cStat>135</cStat>"
      "<nSeqEvento>1</nSeqEvento><tpEvento>110111</tpEvento>",  // unknown document
      "<chNFe>" + kKey +
          "</chNFe><cStat></cStat><nSeqEvento>1</nSeqEvento>"
          "<tpEvento>110111</tpEvento>",                                           // empty status
      "<chNFe>" + kKey + "</chNFe><cStat>135</cStat><tpEvento>110111</tpEvento>",  // no seq
      "<chNFe>" + kKey + "</chNFe><cStat>135</cStat><nSeqEvento>1</nSeqEvento>",   // no type
      "<chNFe>" + kKey +
          "</chNFe><cStat>135</cStat><nSeqEvento>1</nSeqEvento>"
          "<dhRegEvento></dhRegEvento><tpEvento>110111</tpEvento>",  // empty time
  };
  for (const std::string& xml : cases) {
    EXPECT_FALSE(Cls_NotaFiscal::NFe_Processa_TAG_retEvento(xml, "001")) << xml;
    EXPECT_EQ(row(key), before);
  }
}

TEST_F(DocumentEventsTest, ReturnFilesNeedTheTagWithItsAttributes) {
  const std::string key = event("110111");
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "document_events";
  std::filesystem::create_directories(dir);
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  const std::string bare = write("bare.xml", "<retEvento>" + ret("1") + "</retEvento>");
  const std::string half = write("half.xml", "<retEvento versao=\"1.00\">" + ret("1"));
  EXPECT_FALSE(Cls_NotaFiscal::NFe_Processa_Arquivo_XML_Retorno_Evento(bare, "001"));
  EXPECT_FALSE(Cls_NotaFiscal::NFe_Processa_Arquivo_XML_Retorno_Evento(half, "001"));
  EXPECT_FALSE(Cls_NotaFiscal::NFe_Processa_Arquivo_XML_Retorno_Evento(
      (dir / "missing.xml").string(), "001"));
  EXPECT_EQ(value("SELECT COALESCE(fdov_cStat, '-') FROM Fiscal_Document_Out_Events"), "-");
  const std::string good = write(
      "good.xml", "<?xml version=\"1.0\"?><retEnvEvento><RETEVENTO versao=\"1.00\"><infEvento>" +
                      ret("1") + "</infEvento></RETEVENTO></retEnvEvento>");
  EXPECT_TRUE(Cls_NotaFiscal::NFe_Processa_Arquivo_XML_Retorno_Evento(good, "001"));
  EXPECT_EQ(value("SELECT fdov_cStat FROM Fiscal_Document_Out_Events WHERE fdov_pkey = $1",
                  {db::Value(key)}),
            "135");
  std::filesystem::remove_all(dir);
}

TEST_F(DocumentEventsTest, AuthorisedEventsRecreateMissingRowsAndCompleteThem) {
  const std::string existing = event("110111");
  auto block = [](const std::string& type, const std::string& seq, const std::string& desc,
                  const std::string& correction) {
    const std::string id = "ID" + type + kKey + (seq.size() < 2 ? "0" : "") + seq;
    return "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"" + id +
           "\"><chNFe>" + kKey +
           "</chNFe><dhEvento>2024-02-01T08:15:44-03:00</dhEvento>"
           "<tpEvento>" +
           type + "</tpEvento><nSeqEvento>" + seq +
           "</nSeqEvento>"
           "<detEvento><descEvento>" +
           desc + "</descEvento>" + correction +
           "</detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento>"
           "<chNFe>" +
           kKey +
           "</chNFe><cStat>135</cStat><xEvento>Registrado</xEvento>"
           "<nSeqEvento>" +
           seq +
           "</nSeqEvento><dhRegEvento>2024-02-01T08:16:00-03:00"
           "</dhRegEvento><nProt>1352400000000" +
           seq + "</nProt><tpEvento>" + type +
           "</tpEvento></infEvento></retEvento></procEventoNFe>";
  };
  std::string answer = "<retConsSitNFe>" + block("110111", "1", "Cancelamento", "") +
                       block("110110", "3", "Carta de Correcao",
                             "<xCorrecao>Peso bruto correto: 12 kg</xCorrecao>") +
                       "</retConsSitNFe>";
  EXPECT_TRUE(Cls_NotaFiscal::NFe_Processa_TAG_procEventoNFe(answer, "001"));
  EXPECT_EQ(answer, "</retConsSitNFe>");
  EXPECT_EQ(row(existing), "110111|1|ID110111" + kKey +
                               "01|2024-02-01 08:15:44|Cancelamento|Texto do evento|135|"
                               "13524000000001|2024-02-01 08:16:00|Registrado");
  EXPECT_EQ(value("SELECT concat_ws('|', fdov_nSeqEvento, fdov_idEvento, fdov_dhEvento,"
                  " fdov_descEvento, fdov_xCorrecao, fdov_cStat, fdov_nProt)"
                  " FROM Fiscal_Document_Out_Events WHERE fdov_tpEvento = '110110'"),
            "3|ID110110" + kKey +
                "03|2024-02-01 08:15:00|Carta de Correcao|Peso bruto correto: 12 kg|135|"
                "13524000000003");

  // Sixty blocks: the first fifty are applied and the text keeps the rest.
  std::string many;
  for (int i = 1; i <= 60; ++i)
    many += block("110110", std::to_string(10 + i), "Carta de Correcao",
                  "<xCorrecao>Texto</xCorrecao>");
  Cls_NotaFiscal::NFe_Processa_TAG_procEventoNFe(many, "001");
  EXPECT_EQ(value("SELECT count(*) FROM Fiscal_Document_Out_Events WHERE fdov_nSeqEvento > 10"),
            "50");
  EXPECT_EQ(many.find("<nSeqEvento>61</nSeqEvento>"), many.find("<nSeqEvento>"));
}

TEST_F(DocumentEventsTest, TheAuthorisedEventFileIsTheOneHoldingTheProtocol) {
  nfe_events::event_wait().wait = [](long) {};
  const std::string key = event("110110");
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("events_proc_" + database_name());
  const std::filesystem::path month = root / "Enviado" / "Autorizados" / "202403";
  std::filesystem::create_directories(month);
  update("Fiscal_Document_Out", "fiou_pkey", "D1", {{"fiou_date", "2024-03-05"}});
  Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", root.string(), "", "VoqMarn", "", "001");
  auto proc = [&](const std::string& name, const std::string& protocol) {
    std::ofstream(month / name) << "<procEventoNFe><retEvento versao=\"1.00\"><nProt>" + protocol +
                                       "</nProt></retEvento></procEventoNFe>";
  };
  proc(kKey + "_110110_01-procEventoNFe.xml", "111");
  proc(kKey + "_110110_02-PROCEVENTONFE.XML", "222");
  proc("outra-procEventoNFe.xml", "222");
  const std::string found = Cls_NotaFiscal::NFe_Pegar_XML_procEventoNFe(key, "001", "222");
  EXPECT_NE(found.find("<nProt>222</nProt>"), std::string::npos);
  EXPECT_EQ(Cls_NotaFiscal::NFe_Pegar_XML_procEventoNFe(key, "001", "333"), "");
  nfe_events::event_wait().wait = nullptr;
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace fiscal::test
