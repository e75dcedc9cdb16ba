// Invoicing from the workbench: ticked orders into one document, the release requests with
// their release put back when the run fails, two workstations on one order, the user's rights,
// and the steps after the commit recorded when they fail.
#include <gtest/gtest.h>

#include "core/settings/marn_generic_settings.h"
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Enderecos.h"
#include "invoicing/tests/workbench_fixture.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/ui/constants.h"

namespace invoicing::test {
namespace {

constexpr const char* kConfirm =
    "Confirma o faturamento deste(s) pedido(s) e geração do documento fiscal?";

class WorkbenchInvoicingTest : public WorkbenchTest {
 protected:
  frmFaturamento& listed() {
    frmFaturamento& form = open();
    form.tabPedidos.user_select_tab(1);
    form.cmdRefreshGrid_NF.user_click();
    return form;
  }
  void tick(frmFaturamento& form, const std::string& key) {
    form.rptFaturamento.user_check(*form.rptFaturamento.row_of(row(form, key)),
                                   form.rptFaturamento.Columns().Column(kColMark), true);
  }
  void faturar(frmFaturamento& form) { form.CommandBars_NF.user_execute(30); }
  long documents() { return count("Fiscal_Document_Out"); }
};

TEST_F(WorkbenchInvoicingTest, TickedOrdersBecomeOneDocumentShownInTheGrid) {
  const std::string a = sold({{"P1", 2}});
  const std::string b = sold({{"P2", 1}});
  const std::string other = sold({{"P1", 1}});
  frmFaturamento& form = listed();
  tick(form, a);
  tick(form, b);
  host.answer(kConfirm, ui::vbYes);
  faturar(form);
  ASSERT_EQ(documents(), 1);
  const std::string doc = scalar("SELECT fiou_pkey FROM Fiscal_Document_Out");
  EXPECT_EQ(scalar("SELECT count(DISTINCT fise_vivi_fkey) FROM Fiscal_Document_Out_Sell_Order"),
            "2");
  EXPECT_EQ(number("SELECT SUM(seli_qty_faturar) FROM Sell_Order_Iten WHERE seli_vivi_fkey <> $1",
                   {db::Value(other)}),
            "0");
  // The receivables carry the document's branch.
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_ToReceive WHERE tore_site IS DISTINCT FROM"
                   " (SELECT fiou_site FROM Fiscal_Document_Out)"),
            "0");
  // The grid now holds the new document alone, chosen.
  ASSERT_EQ(form.rptFaturamento.Records().Count(), 1);
  EXPECT_EQ(text(form.rptFaturamento.Records().Record(0), kColPkey), doc);
  EXPECT_EQ(text(form.rptFaturamento.Records().Record(0), kColStatus), "NF-e GERAÇÃO Pendente");
  EXPECT_TRUE(enabled(form.CommandBars_NF, 60));
}

// With the setting on and another place registered for the customer, the new document's
// delivery place is offered once the invoice is saved.
TEST_F(WorkbenchInvoicingTest, TheCustomersOtherDeliveryPlacesAreOfferedAfterInvoicing) {
  Marn_Generic::SaveSetting("ERP_FAT_NFE_ENTREGA_AUTO", "S", "1", "", "", "", "");
  conn().execute(
      "INSERT INTO QIX_Cliente_Enderecos (clend_cust_fkey, clend_nome, clend_adrr, clend_city,"
      " clend_stat) VALUES ('C1', 'Depósito', 'Rua B', 'Sumaré', 'SP')");
  const std::string a = sold({{"P1", 2}});
  frmFaturamento& form = listed();
  tick(form, a);
  host.answer(kConfirm, ui::vbYes);
  int offered = 0;
  host.on_modal<frmFaturamento_Enderecos>([&](frmFaturamento_Enderecos& f) {
    ++offered;
    f.cmdSair.user_click();
  });
  faturar(form);
  EXPECT_EQ(documents(), 1);
  EXPECT_EQ(offered, 1);
}

TEST_F(WorkbenchInvoicingTest, AnOrderAnotherWorkstationIsInvoicingIsLeftAlone) {
  const std::string a = sold({{"P1", 2}});
  frmFaturamento& form = listed();
  select(form, a);
  const std::string before = footprint();
  {
    // The other workstation's workbench holds the order while its run goes on.
    db::Connection other(params());
    workbench::OrderInvoicingLock theirs({a}, &other);
    ASSERT_TRUE(theirs.held());
    host.answer(kConfirm, ui::vbYes);
    host.answer(
        "Este pedido está sendo faturado em outra estação de trabalho. Aguarde o término, "
        "atualize a lista e tente novamente.",
        ui::vbOK);
    faturar(form);
    EXPECT_EQ(footprint(), before);
  }
  // It finished meanwhile: the grid still lists the order, the order has nothing released.
  std::string key;
  ASSERT_TRUE(invoice({a}, key));
  const std::string invoiced = footprint();
  host.answer(kConfirm, ui::vbYes);
  host.answer(kNoItemsMessage, ui::vbOK);
  faturar(form);
  EXPECT_EQ(footprint(), invoiced);
  EXPECT_EQ(documents(), 1);
}

TEST_F(WorkbenchInvoicingTest, AFailedRunPutsTheRequestsBackAsTheyWere) {
  const std::string a = sold({{"P1", 5}});
  request(7, a, 2);
  frmFaturamento& form = open();
  form.tabPedidos.user_select_tab(1);
  form.tabFaturamento_Solicitacao.user_select_tab(1);
  ASSERT_EQ(form.rptSolicitacoes.Records().Count(), 1);
  form.rptSolicitacoes.user_select(form.rptSolicitacoes.Rows().Row(0));
  const std::string before = footprint();
  // The run stops: a CFOP that is not registered.
  conn().execute("UPDATE Moviment_Type SET moty_cfop_code = '5999' WHERE moty_pkey = 'VENDA'");
  host.answer("Confirma o faturamento desta solicitação ?", ui::vbYes);
  host.answer(cfop_not_registered_message("5999"), ui::vbOK);
  form.CommandBars_NF.user_execute(30);
  EXPECT_EQ(footprint(), before);
  EXPECT_EQ(scalar("SELECT solbp_situacao FROM Solicitacao_Liberacao"), "2");
  EXPECT_EQ(count("Solicitacao_Liberacao_Log"), 0);

  // Invoiced: the request is at 4 with its log row, the order invoiced for its quantity.
  conn().execute("UPDATE Moviment_Type SET moty_cfop_code = '5102' WHERE moty_pkey = 'VENDA'");
  host.answer("Confirma o faturamento desta solicitação ?", ui::vbYes);
  form.CommandBars_NF.user_execute(30);
  EXPECT_EQ(scalar("SELECT solbp_situacao FROM Solicitacao_Liberacao"), "4");
  EXPECT_EQ(
      scalar("SELECT sollg_situacao || '/' || sollg_cuse_fkey FROM Solicitacao_Liberacao_Log"),
      "4/0000000001");
  EXPECT_EQ(number("SELECT SUM(seli_qty_faturado) FROM Sell_Order_Iten"), "2");
  EXPECT_EQ(form.tabFaturamento_Solicitacao.Tab(), 0);
  EXPECT_EQ(documents(), 1);
}

TEST_F(WorkbenchInvoicingTest, ARequestNoLongerApprovedIsNotReleased) {
  const std::string a = sold({{"P1", 5}});
  request(8, a, 2);
  frmFaturamento& form = open();
  form.tabPedidos.user_select_tab(1);
  form.tabFaturamento_Solicitacao.user_select_tab(1);
  form.rptSolicitacoes.user_select(form.rptSolicitacoes.Rows().Row(0));
  // Another user sent it back to pending meanwhile.
  conn().execute("UPDATE Solicitacao_Liberacao SET solbp_situacao = 0");
  const std::string before = footprint();
  host.answer("Confirma o faturamento desta solicitação ?", ui::vbYes);
  host.answer(
      "A solicitação 8 não está mais aprovada para faturamento (outro usuário pode tê-la "
      "alterado). Nada foi faturado.",
      ui::vbOK);
  form.CommandBars_NF.user_execute(30);
  EXPECT_EQ(footprint(), before);
  EXPECT_EQ(form.rptSolicitacoes.Records().Count(), 0);
}

TEST_F(WorkbenchInvoicingTest, CommandsNeedTheUsersRightOnTheWorkbench) {
  const std::string a = sold({{"P1", 1}});
  conn().execute(
      "UPDATE VOQ_Rights SET voqr_tag = 'HE' WHERE voqr_form_name_cadastro = 'frmFaturamento'");
  frmFaturamento& form = listed();
  select(form, a);
  const std::string before = footprint();
  host.answer("Você não possui permissão para executar esta função.", ui::vbOK);
  faturar(form);
  EXPECT_EQ(footprint(), before);
}

TEST_F(WorkbenchInvoicingTest, AFailedStepAfterTheCommitIsShownRecordedAndCompleted) {
  const std::string a = sold({{"P1", 1}});
  int calls = 0;
  workbench_dialogs().after_invoicing = [&calls](frmFaturamento&, const std::string&) {
    return ++calls == 1 ? std::string("cartão sem operadora") : std::string();
  };
  frmFaturamento& form = listed();
  select(form, a);
  host.answer(kConfirm, ui::vbYes);
  host.answer(ui::vbOK);
  faturar(form);
  ASSERT_EQ(documents(), 1);
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_NE(host.dialogs().back().text.find("Complementos do faturamento: cartão sem operadora"),
            std::string::npos);
  const std::string doc = scalar("SELECT fiou_pkey FROM Fiscal_Document_Out");
  EXPECT_EQ(workbench::pending_steps(doc), std::vector<std::string>{"Complementos do faturamento"});
  // The next print completes it.
  form.complete_pending_steps(doc);
  EXPECT_TRUE(workbench::pending_steps(doc).empty());
  EXPECT_EQ(calls, 2);
}

// The batch job and the connector print unattended: the document alone, no question, no
// preview, no boleto account to choose, the grid left as it is. A user is asked.
TEST_F(WorkbenchInvoicingTest, UnattendedPrintingOpensNoDialog) {
  document("N1", "D1", "01");
  conn().execute_script(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_cobr_bancaria) VALUES"
      " ('BOL', 'Boleto', 1) ON CONFLICT (acpa_pkey) DO UPDATE SET acpa_cobr_bancaria = 1;"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_valu, tore_valu_liqu,"
      " tore_orig_due__date, tore_acpa_fkey) VALUES ('T1', 'N1', 100, 100, '2024-04-05', 'BOL')");
  setting("PRINT_BOLETO_FATURAMENTO", "1");
  std::vector<std::string> boletos;
  workbench_printing().GeraBoleto = [&boletos](const std::string& key, std::string& account) {
    boletos.push_back(key);
    account = "CONTA";
  };
  frmFaturamento& form = listed();
  const int rows = form.rptFaturamento.Records().Count();
  Session().Silent = true;
  form.COMMAND_Imprimir_NF("N1");
  Session().Silent = false;
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_TRUE(boletos.empty());
  EXPECT_EQ(form.rptFaturamento.Records().Count(), rows);
  EXPECT_EQ(scalar("SELECT fiou_stat FROM Fiscal_Document_Out WHERE fiou_pkey = 'N1'"), "4");

  conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '2' WHERE fiou_pkey = 'N1'");
  host.answer("Confirma impressão dos boletos?", ui::vbNo);
  form.COMMAND_Imprimir_NF("N1");
  EXPECT_EQ(boletos, std::vector<std::string>{"T1"});
}

// A refresh that fails is reported and the workbench goes on.
TEST_F(WorkbenchInvoicingTest, AFailedRefreshIsReportedAndTheProgramGoesOn) {
  frmFaturamento& form = listed();
  host.answer(ui::vbNo);
  form.RefreshGrid_Faturamento("", "SELECT 1", "");
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_NE(host.dialogs()[0].text.find("não retorna as 25 colunas"), std::string::npos);
  EXPECT_FALSE(host.ended());
  EXPECT_TRUE(form.loaded());
  EXPECT_FALSE(enabled(form.CommandBars_NF, 30));
}

}  // namespace
}  // namespace invoicing::test
