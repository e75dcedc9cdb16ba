// The order bar's commands on the chosen order: its menus, deletion, cancellation, direct
// invoicing with the renumbering of a "CI" document, and the order type.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/data/marn_generic_transaction.h"
#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/reports/frmCrystal_Email.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/screens/order_dialogs/frm_Sell_Order_Type.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/tests/sales_flow_actions_fixture.h"
#include "security/tests/listed_pending_items.h"

namespace sales::test {
namespace {

class SalesFlowOrdersTest : public SalesFlowActionsTest {
 protected:
  frmFluxoVendas_New& chosen(const std::string& key = "O1") {
    frmFluxoVendas_New& form = open_orders();
    select(form.ped.rptSint, flow::kOrdKey, key);
    return form;
  }
  // The user confirms the cancellation and gives the reason.
  void confirm_cancellation(const std::string& reason) {
    host.answer("Confirma o cancelamento de todo o saldo pendente?", ui::vbYes);
    host.on_modal("frmMemo", [reason](ui::Form& f) {
      auto& memo = static_cast<frmMemo&>(f);
      memo.txtMemo.SetText(reason);
      memo.cmdSave_Click();
    });
  }
  static std::vector<std::pair<int, std::string>> popup(ui::CommandBars& bars, int id) {
    std::vector<std::pair<int, std::string>> out;
    ui::CommandBarControl* p = bars.FindControl(0, id);
    for (int i = 1; i <= p->Controls().Count(); ++i)
      out.emplace_back(p->Controls().Item(i).Id(), p->Controls().Item(i).Parameter());
    return out;
  }
};

// Report ids continue after the screen's rows of every kind; other kinds add no entry.
TEST_F(SalesFlowOrdersTest, PrintMenusTakeTheReportListRows) {
  conn().execute_script(
      "INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_tipo_rpt, rptl_desc_rpt, rptl_nome_rpt,"
      " rptl_order) VALUES ('FRMFLUXOVENDAS_NEW', 'ORÇAMENTO', 'Orc A', 'OrcA.rpt', 1),"
      " ('frmFluxoVendas_New', 'ORÇAMENTO', 'Orc B', 'OrcB.RPT', 2),"
      " ('frmFluxoVendas_New', 'PEDIDO DE VENDA', 'Ped A', 'PedA.rpt', 1),"
      " ('frmFluxoVendas_New', 'PEDIDO DE VENDA', 'Ped B', 'PrintPedido2', 2),"
      " ('frmFluxoVendas_New', 'PEDIDO DE VENDA', 'Ped C', 'PedC.rpt', 3),"
      " ('outro', 'PEDIDO DE VENDA', 'X', 'X.rpt', 1);"
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('SEBU_RPT_MODELO1_NOME', '  '),"
      " ('SEBU_REPORT_NAME_MODEL_2', 'Proposta');");
  Session().CustomizationId = "ruvo";
  frmFluxoVendas_New& form = open_orders();
  using Entries = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(popup(form.orc.CommandBars, 40), (Entries{{41, "Modelo_1"},
                                                      {42, "Modelo_2"},
                                                      {43, "OrcA.rpt"},
                                                      {44, "OrcB.RPT"},
                                                      {1040, "RUVO_Enviar_Email_Modelo_1_e_2"}}));
  ui::CommandBarControls& print = form.orc.CommandBars.FindControl(0, 40)->Controls();
  EXPECT_EQ(print.Item(1).Caption(), "Modelo 1");
  EXPECT_EQ(print.Item(2).Caption(), "Proposta");
  EXPECT_TRUE(print.Item(3).BeginGroup());
  EXPECT_EQ(
      popup(form.ped.CommandBars, 40),
      (Entries{{41, "PrintSeparacao"}, {44, "PedA.rpt"}, {45, "PrintPedido2"}, {46, "PedC.rpt"}}));
  EXPECT_EQ(popup(form.ped.CommandBars, 65).back(),
            (std::pair<int, std::string>{65, "RUVO_Matriz_Servicos"}));
}

TEST_F(SalesFlowOrdersTest, DeletingTheChosenOrderAsksRemovesItAndListsTheOrdersAgain) {
  conn().execute("INSERT INTO Sell_Order_Iten_Position_Log (soipl_seli_fkey) VALUES ('O1-1')");
  frmFluxoVendas_New& form = chosen();
  host.answer("Confirma exclusão do pedido e retorno do saldo empenhado para estoque ?", ui::vbNo);
  run(form, "Excluir");
  EXPECT_EQ(count("SELECT count(*) FROM Sell_Order WHERE vivi_pkey = 'O1'"), 1);

  select(form.ped.rptSint, flow::kOrdKey, "O1");
  host.answer("Confirma exclusão do pedido e retorno do saldo empenhado para estoque ?", ui::vbYes);
  host.answer("Pedido excluído com sucesso!", ui::vbOK);
  run(form, "Excluir");
  EXPECT_EQ(count("SELECT count(*) FROM Sell_Order WHERE vivi_pkey = 'O1'"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Sell_Order_Iten_Position_Log"), 0);
  EXPECT_EQ(form.ped.rptSint.Records().Count(), 1);
}

TEST_F(SalesFlowOrdersTest, CancellationNeedsAReasonAndRespectsProductionOrders) {
  frmFluxoVendas_New& form = chosen();
  // A blank reason cancels nothing.
  confirm_cancellation("   ");
  host.answer("É obrigatório especificar um motivo para o cancelamento.", ui::vbOK);
  run(form, "Cancelar");
  EXPECT_EQ(text("SELECT seli_qty_cancelado::int FROM Sell_Order_Iten WHERE seli_pkey = 'O1-1'"),
            "0");
  // An item with a production order refuses it unless the company allows it.
  conn().execute(
      "INSERT INTO Production_Order_Dependency (podp_pror_fkey, podp_seli_fkey) VALUES ('OP1',"
      " 'O1-1')");
  host.answer(
      "O Pedido de Venda possui Ordens de Produção atreladas a ele, o que impede cancelamento do "
      "pedido.",
      ui::vbOK);
  run(form, "Cancelar");
  conn().execute("DELETE FROM Production_Order_Dependency");
  confirm_cancellation("Cliente desistiu");
  host.answer("Pedido cancelado com sucesso!", ui::vbOK);
  run(form, "Cancelar");
  EXPECT_EQ(text("SELECT seli_qty_cancelado::int FROM Sell_Order_Iten WHERE seli_pkey = 'O1-1'"),
            "4");
}

class SalesFlowDirectInvoicingTest : public SalesFlowOrdersTest {
 protected:
  void SetUp() override {
    SalesFlowOrdersTest::SetUp();
    saved_factory_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(listed); });
    conn().execute_script(
        "UPDATE Fiscal_Series SET seri_serie = ' ci ' WHERE seri_pkey = '1';"
        "UPDATE Customer SET cust_status = '2', cust_docu_01 = '529.982.247-25';"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_seri, fiou_stat) VALUES"
        " ('OTHER', '000777', '1', '4');");
  }
  // An invoicing run that makes the document with three receivables, the second renegotiated
  // into two with a bank movement each.
  void install_run(bool invoiced = true) {
    flow::order_action_services().invoice_order = [this, invoiced](const std::string& key) {
      runs.push_back(key);
      if (!invoiced) return flow::InvoicingResult{};
      Session().Connection().execute_script(
          "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_seri, fiou_stat)"
          " VALUES ('NF1', '000123', '1', '1');"
          "INSERT INTO Kardex (kard_pkey, kard_fiou_fkey, kard_docu_numb) VALUES (71, 'NF1',"
          " '000123');"
          "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_sequ, tore_docu_numb)"
          " VALUES ('T3', 'NF1', '0003', 'x'), ('T1', 'NF1', '0001', 'x'), ('T2', 'NF1', '0002',"
          " 'x'), ('R2', NULL, '0001', 'x'), ('R1', NULL, '0000', 'x');"
          "INSERT INTO Account_ToReceive_Renegotiation (rere_old__tore_fkey, rere_new__tore_fkey)"
          " VALUES ('T2', 'R2'), ('T2', 'R1');"
          "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_docu_numb) VALUES ('B1', 'x');"
          "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_bamo_fkey)"
          " VALUES ('M1', 'R2', 'B1'), ('M2', 'R2', NULL);");
      return flow::InvoicingResult{true, "NF1"};
    };
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_factory_));
    EXPECT_EQ(listed, std::vector<std::string>{});
    SalesFlowOrdersTest::TearDown();
  }
  std::vector<std::string> runs, listed;
  PendingDialogFactory saved_factory_;
};

TEST_F(SalesFlowDirectInvoicingTest, ACIDocumentTakesTheOrdersNumberWithItsTitles) {
  install_run();
  frmFluxoVendas_New& form = chosen();
  ASSERT_TRUE(form.Faturar_Direto("O1"));
  EXPECT_EQ(runs, std::vector<std::string>{"O1"});
  EXPECT_EQ(text("SELECT fiou_docu_numb || '|' || fiou_stat || '|' || (fiou_out__date IS NULL)"
                 " FROM Fiscal_Document_Out WHERE fiou_pkey = 'NF1'"),
            "PV00012345|4|true");
  EXPECT_EQ(text("SELECT kard_docu_numb FROM Kardex WHERE kard_pkey = 71"), "PV00012345");
  EXPECT_EQ(text("SELECT string_agg(tore_pkey || '=' || tore_docu_numb, ' ' ORDER BY tore_pkey)"
                 " FROM Account_ToReceive"),
            "R1=PV00012345/2-R1 R2=PV00012345/2-R2 T1=PV00012345/1 T2=PV00012345/2 "
            "T3=PV00012345/3");
  EXPECT_EQ(text("SELECT bamo_docu_numb FROM Bank_Account_Moviment"), "PV00012345/2-R2");
}

// Another document of the series already numbered so keeps both numbers apart.
TEST_F(SalesFlowDirectInvoicingTest, ATakenNumberIsNotGivenTwice) {
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_docu_numb = 'PV00012345'");
  install_run();
  frmFluxoVendas_New& form = chosen();
  host.answer(ui::vbOK);
  EXPECT_TRUE(form.Faturar_Direto("O1"));
  EXPECT_NE(host.dialogs().back().text.find("já pertence a outra nota fiscal"), std::string::npos);
  EXPECT_EQ(text("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = 'NF1'"),
            "000123");
  EXPECT_EQ(text("SELECT tore_docu_numb FROM Account_ToReceive WHERE tore_pkey = 'T1'"), "x");
}

// A run that invoiced nothing is not told as a success.
TEST_F(SalesFlowDirectInvoicingTest, ARefusedRunIsNotASuccess) {
  install_run(false);
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = 4 WHERE seli_pkey = 'O1-1'");
  frmFluxoVendas_New& form = open_orders(3);
  select(form.ped.rptSint, flow::kOrdKey, "O1");
  host.answer("Confirma processo de Faturamento Direto deste pedido?", ui::vbYes);
  run(form, "Faturamento_Direto");  // no success message queued
  EXPECT_EQ(runs.size(), 1U);
}

TEST_F(SalesFlowOrdersTest, TheOrderTypeIsStoredAndPaintsTheRow) {
  conn().execute(
      "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc, sopo_color) VALUES"
      " ('T1', '01', 'Urgente', 255)");
  frmFluxoVendas_New& form = chosen();
  host.on_modal<frm_Sell_Order_Type>([](frm_Sell_Order_Type& d) {
    d.cboTipoPedido.SetListIndex(1);
    d.cmdOk_Click();
  });
  run(form, "Tipo_Pedido");
  EXPECT_EQ(text("SELECT vivi_sopo_fkey FROM Sell_Order WHERE vivi_pkey = 'O1'"), "T1");
  EXPECT_EQ(form.ped.rptSint.SelectedRows().Row(0).Record()->Item(0).BackColor(), 255);
  host.on_modal<frm_Sell_Order_Type>([](frm_Sell_Order_Type& d) {
    d.cboTipoPedido.SetListIndex(0);
    d.cmdOk_Click();
  });
  run(form, "Tipo_Pedido");
  EXPECT_EQ(text("SELECT COALESCE(vivi_sopo_fkey, 'NULL') FROM Sell_Order WHERE vivi_pkey ="
                 " 'O1'"),
            "NULL");
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// The order's service items come back as one item per service product of its matrix, its
// prices the amounts summed and cut to cents; only this order's zero amounts are purged.
TEST_F(SalesFlowOrdersTest, TheServiceMatrixRebuildsOnlyThisOrdersServiceItems) {
  item("O1-2", "O1", "P1", 1, 10);
  item("O1-S", "O1", "P2", 1, 99);
  conn().execute_script(
      "INSERT INTO RUVO_Servico_Vinculado (azsrvvinc_prod_fkey) VALUES ('P2');"
      "INSERT INTO RUVO_Servico_Vinculado_Sell_Order (azsrvselo_seli_fkey,"
      " azsrvselo_azsrvvinc_prod_fkey, azsrvselo_total) VALUES ('O1-1', 'P2', 10.567),"
      " ('O1-2', 'P2', 5), ('O1-2', 'P2', 0), ('O2-1', 'P2', 0);");
  {
    Marn_Generic::TransactionScope tx("test");
    EXPECT_EQ(flow::actions::rebuild_service_matrix(Session().Connection(), "O1"), 1);
    tx.commit();
  }
  EXPECT_EQ(text("SELECT string_agg(seli_prod_fkey || ' ' || seli_orde || ' ' ||"
                 " seli_unit_pric::numeric(19,2) || ' ' || seli_prod_desc, ', ' ORDER BY"
                 " seli_orde) FROM Sell_Order_Iten WHERE seli_vivi_fkey = 'O1'"),
            "P1 1 10.00 Parafuso, P1 2 10.00 Parafuso, P2 999 15.56 Porca");
  EXPECT_EQ(count("SELECT count(*) FROM RUVO_Servico_Vinculado_Sell_Order WHERE"
                  " azsrvselo_total = 0"),
            1);
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// The second budget model's template by currency, installation and branch country; the
// Ruvo group's items without a technical description take their description.
TEST_F(SalesFlowOrdersTest, TheSecondBudgetModelChoosesItsTemplate) {
  budget("B1", "0000000011", "S1");
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_prod_desc = 'Parafuso'");
  // An empty report folder: each print names the template it looked for.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("flow_budget_models_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(folder.string() + "/")});
  struct Case {
    const char* custom;
    const char* database;
    const char* currency;
    const char* country;
    const char* layout;
  };
  const Case cases[] = {
      {"", "VOQMARN", "", "BRASIL", "Seller_Sell_Order_Budget_Model2.rpt"},
      {"", "QUENDA_CAMBUI_SP", "", "BRASIL", "Seller_Sell_Order_Budget_Nome_S.rpt"},
      {"", "QUENDA_CAMBU", "", "BRASIL", "Seller_Sell_Order_Budget_Model2.rpt"},
      {"", "VOQMARN", "USD", "BRASIL", "Seller_Sell_Order_Budget_Model2_En.rpt"},
      {"ruvo_peru", "VOQMARN", "", "peru", "Seller_Sell_Order_Budget_Peru.rpt"},
      {"RUVO", "VOQMARN", "USD", "PERU", "Seller_Sell_Order_Budget_En.rpt"},
      {"RUVO", "VOQMARN", "", "ARGENTINA", "Seller_Sell_Order_Budget.rpt"},
  };
  frmFluxoVendas_New& form = open_orders();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    Session().CustomizationId = c.custom;
    Session().Database = c.database;
    conn().execute("UPDATE Sell_Order_Budget SET sebu_mone_fkey = NULLIF($1, '')",
                   {db::Value(c.currency)});
    conn().execute("UPDATE Site SET site_coun = $1 WHERE site_code = $2",
                   {db::Value(c.country), db::Value(Session().SiteCode)});
    host.answer(ui::vbOK);
    form.Print_Budget_Model_2("{B1}");
    ASSERT_FALSE(host.dialogs().empty());
    EXPECT_NE(host.dialogs().back().text.find(c.layout), std::string::npos)
        << host.dialogs().back().text;
  }
  EXPECT_EQ(text("SELECT sebi_prod_desc_tecn FROM Sell_Order_Budget_Iten"), "Parafuso");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// The quotation and the technical proposal, as PDF files of the program's folder, are handed to
// the mail client together with the recipients the user typed.
TEST_F(SalesFlowOrdersTest, TheBudgetMailCarriesBothPrintsAsPdfFiles) {
  Session().CustomizationId = "RUVO";
  budget("B1", "0000000011", "S1", "sebu_bupo_fkey = NULL");
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("sales/reports") + "/")});
  std::vector<std::string> argv;
  frmPreview_Crystal::set_launcher([&](const std::vector<std::string>& a) {
    argv = a;
    return true;
  });
  host.on_modal("frmCrystal_Email", [](ui::Form& f) {
    auto& mail = static_cast<frmCrystal_Email&>(f);
    mail.txtDestinatario.SetText(" ana@cliente.com.br; ");
    mail.cmdOk_Click();
  });
  frmFluxoVendas_New& form = open_orders();
  // This test program draws no PDF pages: the quotation says it could not write its file (the
  // proposal's export says nothing), and the mail is made all the same.
  host.answer(ui::vbOK);
  form.Enviar_Email_Orcamento("B1");
  frmPreview_Crystal::set_launcher(nullptr);
  const std::filesystem::path folder = mod_API::program_folder();
  const std::string quotation = (folder / "COTACAO_0000000011.PDF").string();
  const std::string proposal = (folder / "PROPOSTA_TECNICA_0000000011.PDF").string();
  EXPECT_EQ(argv, (std::vector<std::string>{"xdg-email", "--utf8", "--attach", quotation,
                                            "--attach", proposal, "ana@cliente.com.br"}));
}

}  // namespace
}  // namespace sales::test
