// The CF-e SAT through the connector (the companion simulator): the titles question, the
// consumer confirmed in the opening dialog, the finishing of a confirmed issue with the
// boletos of the group's document, an unconfirmed cloud issue, a failed issue's situation
// text, and the cancellation with its shortcut for a CF-e the SAT never authorised.
#include "fiscal/nfe_events/cfe_sat.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/tests/nfe_fixture.h"
#include "fiscal/nfe_admin/invoice_services.h"
#include "fiscal/tests/interop_requests.h"
#include "platform/ui/constants.h"

namespace fiscal::nfe::test {
namespace {

class CfeSatTest : public NfeTest {
 protected:
  void SetUp() override {
    NfeTest::SetUp();
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_gera_dupl) VALUES ('VENDA', 1) ON CONFLICT"
        " DO NOTHING");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_is___ente) VALUES ('C1', 'Ana', 0)");
    document("D1", "001", "59", "59", "123");
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_moty_fkey = 'VENDA', fiou_cust_fkey = 'C1',"
        " fiou_cust_docu_01 = '123.456.789-0999', fiou_cust_desc = ' Ana ' WHERE fiou_pkey ="
        " 'D1'");
    conn().execute("INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey) VALUES ('T1', 'D1')");
    boleto_generator().generate = [this](const std::string& tore, std::string&,
                                         const std::string&) { boletos.push_back(tore); };
  }
  void TearDown() override {
    sat_dialogs() = {};
    boleto_generator() = {};
    ::unsetenv("COMPANION_SIM_MODE");
    NfeTest::TearDown();
  }
  std::vector<std::string> requests() { return fiscal::test::request_subjects(conn()); }
  std::vector<std::string> boletos;
};

TEST_F(CfeSatTest, ALocalIssueConfirmsTheConsumerFinishesTheDocumentAndPrintsItsBoletos) {
  SatConsumer shown;
  sat_dialogs().open_coupon = [&](const SatConsumer& s) {
    shown = s;
    return std::optional<SatConsumer>(SatConsumer{false, "987.654.321-00", " Ana Maria "});
  };
  conn().execute(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_cobr_bancaria) VALUES"
      " ('BOL', 1)");
  conn().execute("UPDATE Account_ToReceive SET tore_acpa_fkey = 'BOL'");
  host.answer("CF-e SAT gerado com sucesso.", ui::vbOK);
  EXPECT_TRUE(Cls_NotaFiscal::Print_CFE_SAT("D1", true, false));
  EXPECT_EQ(shown.document, "123.456.789");  // a person's document cut to 11 characters
  EXPECT_EQ(shown.name, "Ana");
  EXPECT_EQ(column("D1", "fiou_cust_docu_01"), "98765432100");
  EXPECT_EQ(column("D1", "fiou_cust_desc"), "Ana Maria");
  EXPECT_EQ(column("D1", "fiou_docu_numb"), "0000000123");
  EXPECT_EQ(column("D1", "fiou_stat"), "4");
  EXPECT_EQ(requests(), (std::vector<std::string>{"EMITIR_SAT"}));
  EXPECT_EQ(boletos, (std::vector<std::string>{"T1"}));
}

TEST_F(CfeSatTest, NoTitlesOrACancelledDialogStopBeforeAnyRequest) {
  conn().execute("DELETE FROM Account_ToReceive");
  host.answer(ui::vbNo);  // the titles question
  EXPECT_FALSE(Cls_NotaFiscal::Print_CFE_SAT("D1", true, false));
  EXPECT_NE(host.dialogs().back().text.find("Deseja prosseguir mesmo sem duplicatas"),
            std::string::npos);
  host.answer(ui::vbYes);
  sat_dialogs().open_coupon = [](const SatConsumer&) { return std::optional<SatConsumer>(); };
  EXPECT_FALSE(Cls_NotaFiscal::Print_CFE_SAT("D1", true, false));
  EXPECT_FALSE(Cls_NotaFiscal::Print_CFE_SAT("", true, false));
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(column("D1", "fiou_cust_desc"), " Ana ");
}

TEST_F(CfeSatTest, AnUnconfirmedCloudIssueFinishesNothingAndAFailedIssueKeepsItsText) {
  EXPECT_TRUE(Cls_NotaFiscal::Print_CFE_SAT("D1", true, true));  // no waiting window: unconfirmed
  EXPECT_EQ(column("D1", "fiou_docu_numb"), "123");
  EXPECT_TRUE(boletos.empty());

  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  host.answer(
      "O Módulo VoqConector respondeu à mensagem enviada, mas retornou o erro abaixo:\r\n\r\n"
      "Falha simulada no módulo.",
      ui::vbOK);
  EXPECT_FALSE(Cls_NotaFiscal::Print_CFE_SAT("D1", true, false));
  EXPECT_EQ(column("D1", "fiou_nfe_situacao"), "Falha simulada no módulo.");
}

TEST_F(CfeSatTest, CancellingACfeWithoutAccessKeyNeedsNoRequest) {
  EXPECT_TRUE(Cls_NotaFiscal::Cancelar_CFE_SAT("D1", false));
  EXPECT_FALSE(Cls_NotaFiscal::CFE_Cloud_Processar_Retorno_Autorizacao("D1"));
  EXPECT_TRUE(requests().empty());

  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso = 'CFe3519' WHERE"
      " fiou_pkey = 'D1'");
  EXPECT_TRUE(Cls_NotaFiscal::CFE_Cloud_Processar_Retorno_Autorizacao("D1"));
  host.answer("CF-e SAT cancelado com sucesso.", ui::vbOK);
  EXPECT_TRUE(Cls_NotaFiscal::Cancelar_CFE_SAT("D1", false));
  // The cloud cancellation is confirmed by the SAT's cancellation event.
  sat_dialogs().cloud_wait = [](const std::string& doc, bool cancellation) {
    return cancellation && Cls_NotaFiscal::CFE_Cloud_Processar_Retorno_Cancelamento(doc);
  };
  EXPECT_TRUE(Cls_NotaFiscal::Cancelar_CFE_SAT("D1", true));  // not confirmed: no message
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Events (fdov_fiou_fkey, fdov_tpEvento, fdov_descEvento)"
      " VALUES ('D1', '110111', 'SAT Cancelado')");
  host.answer("CF-e SAT cancelado com sucesso.", ui::vbOK);
  EXPECT_TRUE(Cls_NotaFiscal::Cancelar_CFE_SAT("D1", true));
  EXPECT_EQ(requests(),
            (std::vector<std::string>{"CANCELAR_SAT", "CANCELAR_SAT_NUVEM", "CANCELAR_SAT_NUVEM"}));
}

}  // namespace
}  // namespace fiscal::nfe::test
