// The quotation request console from its menu: the filters on both pages (item conditions on
// one item, what orders of the request's branch bought net of cancellations), the commands the
// selection allows, deleting (refused for a request orders answer, raced by two workstations),
// printing, the orders that answer a request and the requests that answer a quotation.
#include <gtest/gtest.h>

#include <functional>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/unsaved_input.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "purchasing/buy_orders/Cls_Quot_Distributor.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/quotations/frmProduct_Quotation_Maint.h"
#include "purchasing/screens/quotations/frmQuotation_Report.h"
#include "purchasing/screens/quotations/frmSC_Maintenance.h"
#include "purchasing/screens/quotations/quotation_commands.h"
#include "purchasing/tests/buy_order_fixture.h"
#include "shell/commands/command_registry.h"

namespace purchasing::quotations {
namespace {

// Seeds four quotation requests, their items and the orders that answer them, then opens the
// console through its registered menu command and compares what the grids list with what those
// rows should give. One page has a row for a request and the other a row for an item, and both
// carry the request's document number in the first column. Tests select a row, run a command by
// its id and look at the form it opened or at the tables. Answers to message boxes and handlers
// for modal forms are set up before the command that needs them. The test day is 15 March 2024,
// which the default period and the new document numbers depend on.
class RequestBrowseTest : public purchasing::test::BuyOrderTest {
 protected:
  void SetUp() override {
    BuyOrderTest::SetUp();
    // The criticality set here is listed as ALTA for the first supplier; BETA is inserted without
    // one and is listed as INDEFINIDA.
    conn().execute(
        "UPDATE Distributor SET dist_criticidade = 1, dist_status = '2' WHERE dist_pkey ="
        " '01000001'; INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_status)"
        " VALUES ('01000002', '000002', 'BETA', '2')");
    // Items refer to a product by its key, P1, while the tests type its bar code, 1001, into the
    // product lookups. The product GONE of R4's item is left out of this insert on purpose.
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P1', '1001',"
        " 'ARRUELA'), ('P2', '1002', 'BUCHA')");
    // R1: P1 for stock and P2 for sale; R2 imported from BETA, P1 for sale answering quotation
    // 15 for a sales order; R3 without items; R4 of a product no longer registered.
    conn().execute(
        "INSERT INTO Quotation_Distributor (qudi_pkey, qudi_ente, qudi_site, qudi_code,"
        " qudi_docu_numb, qudi_dist_fkey, qudi_regi_date, qudi_tota_valu, qudi_impo) VALUES"
        " ('R1', '01', '001', '000001', 'SC1503241', '01000001', '2024-03-15 08:00', 150, false),"
        " ('R2', '01', '001', '000002', 'SC1503242', '01000002', '2024-03-15 09:00', 40, true),"
        " ('R3', '01', '001', '000003', 'SC1503243', '01000001', '2024-03-15 10:00', 0, false),"
        " ('R4', '01', '001', '000004', 'SC1403241', '01000001', '2024-03-14 10:00', 0, false)");
    // Each item serves a filter: R1 has P1 for stock and P2 for sale but no single item that is
    // both, and I3 alone carries a quotation number, a sales order and a later delivery date.
    conn().execute(
        "INSERT INTO Quotation_Distributor_Iten (qdit_pkey, qdit_qudi_fkey, qdit_sequ,"
        " qdit_prod_fkey, qdit_prod_desc, qdit_qty, qdit_unit_pric, qdit_type, qdit_deli_date,"
        " qdit_proq_id_atendido, qdit_sell_code, qdit_tax2_rate, qdit_tax1_redu) VALUES"
        " ('I1', 'R1', '001', 'P1', 'ARRUELA', 10, 10, 'E', '2024-03-20', NULL, '', 5, 0),"
        " ('I2', 'R1', '002', 'P2', 'BUCHA', 5, 10, 'V', '2024-03-20', NULL, '', 0, 20),"
        " ('I3', 'R2', '001', 'P1', 'ARRUELA', 4, 10, 'V', '2024-03-25', 15, 'PV-123', 0, 0),"
        " ('I4', 'R4', '001', 'GONE', 'SUMIDO', 1, 1, 'E', '2024-03-14', NULL, '', 0, 0)");
    // Orders of branch 001 bought all of R1's P1 and 4 of R2's P1, 2 of them cancelled since;
    // an order of branch 002 carrying R1's number (its own request of that number) counts not.
    conn().execute(
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_site) VALUES ('B1', '000001',"
        " '001'), ('B2', '000002', '002')");
    // An order item names the request it answers by document number and not by key. Two branches
    // can use the same number, so the branch of the order has to be compared as well.
    conn().execute(
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
        " buoi_canc_qty, buoi_sc_atendida) VALUES ('BI1', 'B1', 'P1', 10, 0, 'SC1503241'),"
        " ('BI2', 'B1', 'P1', 4, 2, 'SC1503242'), ('BI3', 'B2', 'P2', 5, 0, 'SC1503241')");
    grant_form_rights({.menu = "MNU_COMPRAS_SC_COTACOES", .form = "frmSC_Maintenance"});
  }
  void TearDown() override {
    frmPreview_Crystal::close_all();
    Forms().unload<frmSC_Maintenance>();
    Forms().unload<frmProduct_Request_Maintenance>();
    Forms().unload<frmProduct_Quotation_Maint>();
    Forms().unload<frmQuotation_Report>();
    BuyOrderTest::TearDown();
  }
  // Opens the console as the menu does. The command registry is local and gone on return, while
  // the form stays in Forms(), from where it is fetched; the command must have created it, as the
  // result of find is dereferenced without a check.
  static frmSC_Maintenance& open() {
    shell::CommandRegistry registry;
    add_supplier_quotation_commands(registry);
    (*registry.find("CALL_Compras_SC_Cotacoes"))();
    return *Forms().find<frmSC_Maintenance>();
  }
  // Joins the first column in grid order, so a comparison with its result checks the sorting too.
  // On the item page a request's number appears once for each of its items.
  static std::string listed(ui::ReportControl& grid) {
    std::string out;
    for (int r = 0; r < grid.Records().Count(); ++r)
      out += (r ? " " : "") + grid.Records().Record(r).Item(0).Value().text_or_empty();
    return out;
  }
  // A control that is not on the bar counts as disabled, so a false result does not prove that the
  // command exists.
  static bool enabled(frmSC_Maintenance& f, int id) {
    ui::CommandBarControl* c = f.bar_control(id);
    return c != nullptr && c->Enabled();
  }
  static void select(ui::ReportControl& grid, int row) { grid.user_select(grid.Rows().Row(row)); }
  ui::CommandBarControl& command(frmSC_Maintenance& f, int id) { return *f.bar_control(id); }
  // The text is placed straight after FROM, which lets callers append a WHERE clause to the table
  // name.
  long count(const char* table) {
    return value(std::string("SELECT count(*) FROM ") + table).to_long();
  }
};

TEST_F(RequestBrowseTest, TheFiltersHoldOnOneItemAndCountWhatTheBranchBought) {
  frmSC_Maintenance& f = open();
  EXPECT_EQ(f.Caption(), "Manutenção de Solicitações de Cotação");
  // With no row selected a new request can be made, but the command to show one has nothing to act
  // on.
  EXPECT_TRUE(enabled(f, 10));
  EXPECT_FALSE(enabled(f, 20));
  // One filter at a time: what names the case in a failure, set changes the cleared form, and
  // synthetic is the list of request numbers expected, in order.
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* synthetic;
  } cases[] = {
      {"o dia de hoje", [] {}, "SC1503241 SC1503242"},
      {"sem período", [&] { f.dtrPeriodo.SetStartDate(std::nullopt); },
       "SC1403241 SC1503241 SC1503242"},
      {"produto e venda no mesmo item",
       [&] {
         // Both conditions must hold on the same item. R1 has P1 in one item and a sale in
         // another, so testing them separately on the request would list it too; only I3 of R2
         // meets both.
         f.perProduto.SetCode("1001");
         f.perProduto.RaiseLookup(ui::kLookupCode);
         f.chkObs_Venda.SetValue(ui::vbChecked);
       },
       "SC1503242"},
      {"as três finalidades valem nenhuma",
       [&] {
         // With all three purposes checked the list equals that of the first case, where none is.
         for (ui::CheckBox* c : {&f.chkObs_Estoque, &f.chkObs_Venda, &f.chkObs_UsoInterno})
           c->SetValue(ui::vbChecked);
       },
       "SC1503241 SC1503242"},
      {"fornecedor", [&] { f.perFornecedor.AddEntry("01000002", "BETA"); }, "SC1503242"},
      {"número inteiro", [&] { f.txtNumeroPedido.SetText(" SC1503241 "); }, "SC1503241"},
      {"número em parte", [&] { f.txtNumeroPedido.SetText("SC150324"); }, ""},
      {"cotação atendida", [&] { f.txtID_Cotacao.SetValue(15); }, "SC1503242"},
      {"totalmente comprados", [&] { f.chkTotalEntregue.SetValue(ui::vbChecked); }, "SC1503241"},
      {"parcialmente, líquido do cancelado", [&] { f.chkParcial.SetValue(ui::vbChecked); },
       "SC1503242"},
      {"totalmente pendentes: a outra filial não compra",
       [&] { f.chkTotalPendente.SetValue(ui::vbChecked); }, "SC1503241"},
      {"importado", [&] { f.chkOrigen_Importado.SetValue(ui::vbChecked); }, "SC1503242"},
      {"documento atendido em parte", [&] { f.txtDoc_Requisitante.SetText("123"); }, "SC1503242"},
      {"entrega nos itens",
       [&] {
         // The period now applies to the delivery date of the items: I3 is due on 25 March and
         // R1's items on the 20th. Read against the issue dates, all in mid March, the same period
         // would list nothing.
         f.optEntrega.SetValue(true);
         f.dtrPeriodo.SetStartDate(vb::DateTime::from_parts(2024, 3, 25));
         f.dtrPeriodo.SetEndDate(vb::DateTime::from_parts(2024, 3, 25));
       },
       "SC1503242"},
  };
  // The purchase filters look at each item. Of R1, I1 has 10 of 10 bought and I2 has 0 of 5, so R1
  // is listed both as fully bought and as fully pending. Of R2, I3 has 4 - 2 = 2 of 4, which is
  // partial. R3 has no items and is in none of the lists, although it was issued on the same day.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing puts the period back to the current day and empties the other filters, so no case
    // depends on the one before. The issue date is chosen again because the delivery case switches
    // it.
    f.cmdLimpar_Click();
    f.optEmissao.SetValue(true);
    c.set();
    f.cmdRefreshGrid_Click();
    EXPECT_EQ(listed(f.rptSC_Sintetico), c.synthetic);
  }
  f.cmdLimpar_Click();
  f.dtrPeriodo.SetStartDate(std::nullopt);
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(f.stdStatus.Panel(2).Text(), "3 pedidos de compra localizados...");
  // Without a start date the older SC1403241 comes first, which puts R1 at position 1 and R2 at
  // position 2.
  ui::ReportRecord& r1 = f.rptSC_Sintetico.Records().Record(1);
  EXPECT_EQ(r1.Item(11).Value().text_or_empty(), "ALTA");
  EXPECT_EQ(f.rptSC_Sintetico.Records().Record(2).Item(11).Value().text_or_empty(), "INDEFINIDA");
  EXPECT_FALSE(f.rptSC_Sintetico.Columns().Find(4)->Visible());

  // Changing the page is enough to list the items under the same filters; there is no second click
  // on refresh.
  f.tabSC.SetTab(1);
  // R4's item names no product: left out here, while its request is listed above.
  EXPECT_EQ(listed(f.rptSC_Analitico), "SC1503241 SC1503241 SC1503242");
  EXPECT_EQ(f.stdStatus.Panel(2).Text(), "3 itens localizados...");
  // The second row is I2, 5 of P2 for R1. Nothing of it was bought in branch 001, so the pending
  // quantity in column 9 is the whole 5.
  ui::ReportRecord& bucha = f.rptSC_Analitico.Records().Record(1);
  EXPECT_EQ(bucha.Item(8).Value().to_double(), 0);  // branch 002's order is not R1's
  EXPECT_EQ(bucha.Item(9).Caption(), "5,000");
  // The reduction of 20 stored on the item appears as what it leaves, 100 - 20 = 80.
  EXPECT_EQ(bucha.Item(15).Caption(), "80,00");
  EXPECT_EQ(f.rptSC_Analitico.Records().Record(0).Item(12).Caption(), "5,00%");
  // The bought quantity is net of cancellations: 4 ordered less 2 cancelled.
  EXPECT_EQ(f.rptSC_Analitico.Records().Record(2).Item(8).Caption(), "2,000");
  EXPECT_EQ(f.rptSC_Analitico.Records().Record(0).Item(1).Caption(), "15/03/2024");
}

TEST_F(RequestBrowseTest, CommandsFollowThePageAndTheSelection) {
  frmSC_Maintenance& f = open();
  f.dtrPeriodo.SetStartDate(std::nullopt);
  f.cmdRefreshGrid_Click();
  select(f.rptSC_Sintetico, 0);
  // On the request page one selected row enables all of these commands.
  for (int id : {10, 20, 30, 40, 50, 60, 70}) EXPECT_TRUE(enabled(f, id)) << id;
  f.tabSC.SetTab(1);
  select(f.rptSC_Analitico, 2);
  // The selected row is an item, but the key is that of its request, so the commands work on R2
  // from either page.
  EXPECT_EQ(f.selected_key(), "R2");
  // Deleting takes away a whole request and is not offered on the page that lists single items.
  EXPECT_FALSE(enabled(f, 40));
  EXPECT_TRUE(enabled(f, 60));

  // "Pedidos Emitidos": the order browse on the request's number, with no period.
  f.CommandBars_Execute(command(f, 60));
  frmProduct_Request_Maintenance* orders = Forms().find<frmProduct_Request_Maintenance>();
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->txtSC_Atendido.Text(), "SC1503242");
  // The period is emptied so that orders are listed whatever their date.
  EXPECT_FALSE(orders->dtrPeriodo.StartDate().has_value());
  EXPECT_TRUE(orders->Visible());

  // "Imprimir": the request's template previewed, the supplier's address offered.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("purchasing/reports") + "/")});
  f.CommandBars_Execute(command(f, 70));
  const frmPreview_Crystal* preview = nullptr;
  // The preview is looked for by type among the open forms of the host and has to be visible; if
  // there were several, the last would be kept.
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->pages(), nullptr);
  // The text of the first page is searched line by line for a part of a line, so the test does not
  // depend on where the template places it.
  const std::vector<std::string> lines = reports::page_lines(*preview->pages(), 0);
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("Solicitação: SC1503242") != std::string::npos;
                         }),
            lines.end());
}

// The request commands open the entry form fresh each time: read-only for "Detalhar", open to
// change for "Alterar", in the order mode for "Gerar Pedido", a new request for "Nova".
TEST_F(RequestBrowseTest, TheRequestCommandsOpenTheEntryFormInTheirModes) {
  frmSC_Maintenance& f = open();
  f.dtrPeriodo.SetStartDate(std::nullopt);
  f.cmdRefreshGrid_Click();
  select(f.rptSC_Sintetico, 1);  // R1
  // Holds what the entry form showed. The values are copied out while the form is open, because
  // the checks run after it has closed.
  struct Seen {
    std::string caption, number;
    bool can_save = false;
    int items = 0;
  };
  // Sets the handler for the next opening of the entry form, so it is called before each command.
  // It keeps a reference to seen, which must live until the command has returned.
  const auto watch = [&](Seen& seen) {
    host.on_modal<frmProduct_Request>([&seen](frmProduct_Request& e) {
      seen = {e.Caption(), e.txtDocu_Numb.Text(), e.cmdSave.Visible(),
              e.rptItens.Records().Count()};
      // The form is modal: the command under test goes on only after this close.
      e.cmdClose_Click();
    });
  };
  Seen details, change, order, fresh;
  watch(details);
  f.CommandBars_Execute(command(f, 20));
  EXPECT_EQ(details.caption, "Solicitação de Cotação");
  EXPECT_EQ(details.number, "SC1503241");
  EXPECT_FALSE(details.can_save);
  EXPECT_EQ(details.items, 2);
  watch(change);
  f.CommandBars_Execute(command(f, 30));
  EXPECT_EQ(change.number, "SC1503241");
  EXPECT_TRUE(change.can_save);
  watch(order);
  // Order mode fills the form with an order that has not been saved, so closing it raises the
  // discard question. The other modes close without one.
  host.answer(core::kDiscardQuestion, ui::vbYes);  // the order made from the request is dropped
  f.CommandBars_Execute(command(f, 50));
  // The same form class serves requests and orders; the caption tells the mode apart, and the
  // request's two items are carried into the order.
  EXPECT_EQ(order.caption, "Pedido de Compra");
  EXPECT_EQ(order.items, 2);
  // The grid is emptied by hand, so the three rows counted at the end can only come from the
  // command listing them again. It also shows that a new request needs no selected row.
  f.rptSC_Sintetico.Records().DeleteAll();
  f.rptSC_Sintetico.Populate();
  watch(fresh);
  f.CommandBars_Execute(command(f, 10));
  EXPECT_EQ(fresh.caption, "Solicitação de Cotação");
  // Numbers run within a day: SC1503243 is the last one of 15/03/24, so the next ends in 4.
  // SC1403241 belongs to the day before and does not count.
  EXPECT_EQ(fresh.number, "SC1503244");
  EXPECT_EQ(f.rptSC_Sintetico.Records().Count(), 3);  // listed again after the form closed
}

TEST_F(RequestBrowseTest, DeletingAsksChecksTheRightAndKeepsARequestOrdersAnswer) {
  frmSC_Maintenance& f = open();
  f.dtrPeriodo.SetStartDate(std::nullopt);
  f.cmdRefreshGrid_Click();
  // The rows are selected by position from here on, so the test stops if the order is not this
  // one.
  ASSERT_EQ(listed(f.rptSC_Sintetico), "SC1403241 SC1503241 SC1503242");
  select(f.rptSC_Sintetico, 1);  // R1, which branch 001's order answers
  host.answer("Confirma exclusão do Pedido ?", ui::vbNo);
  f.CommandBars_Execute(command(f, 40));
  host.answer("Confirma exclusão do Pedido ?", ui::vbYes);
  // Whether orders answer the request is checked after the confirmation, so a refused deletion
  // shows two messages, while answering No shows only the first.
  host.answer(quotation_requests::kAnsweredRequestText, ui::vbOK);
  f.CommandBars_Execute(command(f, 40));
  EXPECT_EQ(count("Quotation_Distributor_Iten WHERE qdit_qudi_fkey = 'R1'"), 2);

  // No order answers R4, so it can go, together with its item; that the item's product is not
  // registered does not stop it.
  select(f.rptSC_Sintetico, 0);  // R4
  host.answer("Confirma exclusão do Pedido ?", ui::vbYes);
  f.CommandBars_Execute(command(f, 40));
  EXPECT_EQ(count("Quotation_Distributor WHERE qudi_pkey = 'R4'"), 0);
  EXPECT_EQ(count("Quotation_Distributor_Iten WHERE qdit_qudi_fkey = 'R4'"), 0);
  // The list is up to date after the deletion without a click on refresh.
  EXPECT_EQ(listed(f.rptSC_Sintetico), "SC1503241 SC1503242");

  // The function checks the right itself, not just the form's button. R3 has no order that answers
  // it, so the missing right is the one thing that can stop this deletion.
  conn().execute("DELETE FROM VOQ_Rights");
  EXPECT_EQ(quotation_requests::delete_request("R3"), quotation_requests::Deletion::NoRight);
  EXPECT_EQ(count("Quotation_Distributor WHERE qudi_pkey = 'R3'"), 1);
}

TEST_F(RequestBrowseTest, TwoWorkstationsDeletingOneRequestDeleteItOnce) {
  // R3 gets an item so that the deletion has rows to remove in both tables.
  conn().execute(
      "INSERT INTO Quotation_Distributor_Iten (qdit_pkey, qdit_qudi_fkey, qdit_prod_fkey) VALUES"
      " ('I5', 'R3', 'P1')");
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    together();
    return static_cast<int>(quotation_requests::delete_request("R3"));
  });
  std::vector<int> sorted = outcomes;
  // Either process may win, so the outcomes are sorted before the comparison. The expected list
  // has to follow the numeric order of the enumeration, with Deleted before NotFound.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{static_cast<int>(quotation_requests::Deletion::Deleted),
                                      static_cast<int>(quotation_requests::Deletion::NotFound)}));
  EXPECT_EQ(count("Quotation_Distributor_Iten WHERE qdit_qudi_fkey = 'R3'"), 0);
}

// The supplier quotation browse's "Cotações Solicitadas" lists the requests answering the
// quotation, whatever period this console had.
TEST_F(RequestBrowseTest, TheQuotationBrowseOpensTheRequestsOfAQuotation) {
  // The number 15, not the key Q15, is what ties the quotation to R2: item I3 carries it as the
  // quotation it answers.
  conn().execute(
      "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_prod_fkey, proq_dist_fkey,"
      " proq_unit_pric, proq_regi_date, proq_data_cotacao, proq_qty) VALUES ('Q15', 15, 'P1',"
      " '01000002', 0, '2024-03-15 09:00', '2024-03-15', 1)");
  shell::CommandRegistry registry;
  add_supplier_quotation_commands(registry);
  (*registry.find("CALL_Compras_Cotacoes"))();
  frmProduct_Quotation_Maint& q = *Forms().find<frmProduct_Quotation_Maint>();
  q.optSC_Todas.SetValue(true);
  q.cmdRefreshGrid_Click();
  ASSERT_EQ(q.rptCotacao.Records().Count(), 1);
  q.rptCotacao.user_select(q.rptCotacao.Rows().Row(0));
  q.CommandBars_Execute(*q.bar_control(50));
  frmSC_Maintenance* f = Forms().find<frmSC_Maintenance>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(listed(f->rptSC_Sintetico), "SC1503242");
}

// The report form: nothing printed without a report type; the filters as the selection
// formula with every key quoted, the end day taken whole; the chosen template previewed.
TEST_F(RequestBrowseTest, TheReportFormBuildsItsSelectionAndPreviewsTheTemplate) {
  // The report templates are found through a setting, pointed here at the directory in the source
  // tree.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("purchasing/reports") + "/")});
  shell::CommandRegistry registry;
  add_supplier_quotation_commands(registry);
  (*registry.find("CALL_Rpt_Cotacoes_Fornecedor"))();
  frmQuotation_Report& f = *Forms().find<frmQuotation_Report>();
  ASSERT_TRUE(f.Visible());
  EXPECT_EQ(f.cboOrdem.List(0), "<ORDENAÇÃO PADRÃO>");
  host.answer("Selecione um tipo de relatório!", ui::vbOK);
  f.cmdPrinter_Click();
  // The upper limit is the next day with "<". The requests of the 15th carry times such as 10:00,
  // and a limit of "<= DATE(2024,03,15)" would leave them out.
  EXPECT_EQ(f.Build_Selection_Formula(),
            "{quotation_distributor.qudi_regi_date} >= DATE(2024,03,15) AND "
            "{quotation_distributor.qudi_regi_date} < DATE(2024,03,16) ");
  // The quote inside the key has to be doubled in the formula, giving '01''9'; left single, it
  // would end the text early. The entry is added directly, without a lookup, so it need not be
  // registered.
  f.perDistribuidor.AddEntry("01'9", "ASPAS");
  f.perDistribuidor.AddEntry("01000002", "BETA");
  f.perProduto.SetCode("1001");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  // Choosing delivery moves both date limits from the request's issue date to the item's delivery
  // date.
  f.optEntrega.SetValue(true);
  f.cboTipo.SetListIndex(2);
  EXPECT_EQ(f.Build_Selection_Formula(),
            " ({quotation_distributor.qudi_dist_fkey} = '01''9' OR "
            "{quotation_distributor.qudi_dist_fkey} = '01000002' ) AND "
            "{quotation_distributor_iten.qdit_prod_fkey} = 'P1' AND "
            "{quotation_distributor_iten.qdit_deli_date} >= DATE(2024,03,15) AND "
            "{quotation_distributor_iten.qdit_deli_date} < DATE(2024,03,16) AND "
            "{quotation_distributor_iten.qdit_type} = 'V' ");
  // The earlier filters must go before printing, or the sale and supplier conditions would still
  // narrow the report.
  f.cmdClear_Click();
  EXPECT_EQ(f.perDistribuidor.ListCount(), 0);
  EXPECT_TRUE(f.optEmissao.Value());
  // cboType chooses the report and cboTipo, used above, the purpose of the items. Leaving cboType
  // unset is what stopped the first click on print.
  f.cboType.SetListIndex(1);
  f.cmdPrinter_Click();
  const frmPreview_Crystal* preview = nullptr;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "Cotações por Fornecedor - PREVIEW");
  ASSERT_NE(preview->pages(), nullptr);
  const std::vector<std::string> lines = reports::page_lines(*preview->pages(), 0);
  const auto has = [&](const char* text) {
    return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
             return l.find(text) != std::string::npos;
           }) != lines.end();
  };
  EXPECT_TRUE(has("Período: 15/03/2024 a 15/03/2024"));
  // BUCHA is on R1, issued on the 15th, so the period reaches the printed report and not just the
  // formula.
  EXPECT_TRUE(has("BUCHA"));
  EXPECT_FALSE(has("SUMIDO"));  // issued the day before
}

}  // namespace
}  // namespace purchasing::quotations
