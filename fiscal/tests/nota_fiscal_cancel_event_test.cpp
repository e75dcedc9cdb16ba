// The NF-e cancellation check: only a registered cancellation event counts, the latest one
// supplies protocol and time, a cancelled document is left alone, and an NFC-e's cancellation
// print is asked of the connector after the commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/connector_standin.h"
#include "core/tests/session_test.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui_test/test_host.h"

namespace fiscal {
namespace {

// The test Host, also noting whether a transaction was open when a message came.
class RecordingHost : public ui_test::TestHost {
 public:
  int message_box(const ui::MessageBoxRequest& request) override {
    inside_transaction.push_back(Session().Connection().transaction_depth() > 0);
    return TestHost::message_box(request);
  }
  std::vector<bool> inside_transaction;
};

class NotaFiscalCancelEventTest : public voq::test::SessionTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ::unsetenv("COMPANION_SIM_MODE");
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo) VALUES ('OUT', 'Venda', "
        "'S');"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('S55', '55'), ('S65', '65');"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_moty_fkey, fiou_seri,"
        " fiou_stat) VALUES ('NF', '0000000001', 'OUT', 'S55', '4'),"
        " ('NFC', '0000000002', 'OUT', 'S65', '4'), ('DONE', '0000000003', 'OUT', 'S55', '6')");
  }
  void TearDown() override {
    ::unsetenv("COMPANION_SIM_MODE");
    SessionTest::TearDown();
  }
  void event(const char* doc, const char* stat, const db::Value& protocol, const db::Value& when,
             int seq, const char* type = "110111") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Events (fdov_fiou_fkey, fdov_tpEvento, fdov_cStat, "
        "fdov_nProt, fdov_dhRegEvento, fdov_nSeqEvento) VALUES ($1, $2, $3, $4, $5::timestamp, "
        "$6)",
        {db::Value(doc), db::Value(type), db::Value(stat), protocol, when, db::Value(seq)});
  }
  std::string state(const char* doc) {
    db::Recordset rs = conn().open(
        "SELECT fiou_stat || '|' || COALESCE(fiou_nfe_canc_protocolo, '-') || '|' || "
        "COALESCE(fiou_nfe_canc_datetime::text, '-') || '|' || COALESCE(fiou_nfe_situacao, '-') "
        "FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
        {db::Value(doc)});
    return rs.Fields(0).Value().text_or_empty();
  }
  long requests() {
    return conn()
        .open("SELECT count(*) FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST'")
        .Fields(0)
        .Value()
        .as_integer();
  }
  RecordingHost host;
};

TEST_F(NotaFiscalCancelEventTest, OnlyTheLatestRegisteredCancellationCancelsTheDocument) {
  // Not registered: another answer, no protocol, no time, another event type.
  event("NF", "101", "P-101", "2026-03-01 10:00", 5);
  event("NF", "135", db::Value::null(), "2026-03-01 10:00", 6);
  event("NF", "135", "P-NOTIME", db::Value::null(), 7);
  event("NF", "135", "P-CCE", "2026-03-01 10:00", 8, "110110");
  Cls_NotaFiscal::Verificar_Evento_Cancelamento("NF");
  EXPECT_EQ(state("NF"), "4|-|-|-");

  event("NF", "135", "P-1", "2026-03-01 10:00", 1);
  event("NF", "155", "P-2", "2026-03-02 11:30", 2);
  Cls_NotaFiscal::Verificar_Evento_Cancelamento("NF");
  EXPECT_EQ(state("NF"), "6|P-2|2026-03-02 11:30:00|101-Cancelamento de NF-e homologado");
  EXPECT_EQ(requests(), 0);  // an NF-e asks for no print
}

TEST_F(NotaFiscalCancelEventTest, ACancelledDocumentIsLeftAlone) {
  event("DONE", "135", "P-1", "2026-03-01 10:00", 1);
  Cls_NotaFiscal::Verificar_Evento_Cancelamento("DONE");
  EXPECT_EQ(state("DONE"), "6|-|-|-");
}

TEST_F(NotaFiscalCancelEventTest, AnNfceCancellationIsPrintedThroughTheConnector) {
  event("NFC", "135", "P-9", "2026-03-01 10:00", 1);
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  host.answer("Não foi possível imprimir o CANCELANENTO DA NFC-e\r\n\r\nFalha simulada no módulo.",
              ui::vbOK);
  Cls_NotaFiscal::Verificar_Evento_Cancelamento("NFC");
  // The failed print only tells; the cancellation stays recorded.
  EXPECT_EQ(state("NFC"), "6|P-9|2026-03-01 10:00:00|101-Cancelamento de NF-e homologado");
  EXPECT_EQ(requests(), 1);
}

TEST_F(NotaFiscalCancelEventTest, ARemittedReceivableRefusesTheUndoAfterTheCancellationIsRecorded) {
  conn().execute_script(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey) VALUES ('T1', 'NF');"
      "INSERT INTO CNAB_File_Tore (cnft_tore_fkey) VALUES ('T1')");
  event("NF", "135", "P-1", "2026-03-01 10:00", 1);
  host.answer(ui::vbOK);
  Cls_NotaFiscal::Verificar_Evento_Cancelamento("NF");
  // The engine's refusal is told with no transaction open; the status stays for a later check.
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_NE(host.dialogs()[0].text.find("processadas pelo CNAB"), std::string::npos);
  EXPECT_EQ(host.inside_transaction, std::vector<bool>{false});
  EXPECT_EQ(state("NF"), "4|P-1|2026-03-01 10:00:00|101-Cancelamento de NF-e homologado");
  EXPECT_EQ(conn().open("SELECT count(*) FROM Account_ToReceive").Fields(0).Value().as_integer(),
            1);
}

}  // namespace
}  // namespace fiscal
