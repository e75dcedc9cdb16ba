// The inbound documents browse: its menu command, the filter clause and the documents each
// filter keeps, both views (receipt states, icons, references, payables, delivery days, the
// customer's documents without a supplier record), the commands' state by tab and selection,
// and the commands that open the fiscal audit, the purchase orders and the entry form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/inbound/browse/inbound_browse_store.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/screens/inbound/audit/frm_Fiscal_Document_In_SPED.h"
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint.h"
#include "purchasing/screens/inbound/browse/inbound_browse_commands.h"
#include "shell/commands/command_registry.h"

namespace purchasing::inbound {
namespace {

namespace bs = browse;
using Browse = frm_Fiscal_Document_In_Maint;

// All tests share the three documents seeded in SetUp, whose dates, amounts and links are chosen
// so that each filter and column gives a different answer. Tests reach the form through its menu
// command, or skip it and run the browse statements on the same connection.
class InboundBrowseTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    // The same branch as the fiin_site of the seeded documents.
    Session().BranchCode = "001";
    // Both rights are needed by the tests: one names the menu command and the other the form it
    // opens. They are granted after sign_in(), to the user then signed in.
    grant_form_rights({"MNU_ESTOQUE_MANUTENCAO_FIIN", "frm_Fiscal_Document_In_Maint"});
    // D1: a supplier's document, one item received and one not; D2: a customer's return,
    // nothing received, issued late on 10 March; D3: a
    // carrier's CT-e audited and received, with lots, two payables, referencing D1, on 11 March.
    // No item has a manufacturer record.
    conn().execute_script(R"(
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_docu_01)
  VALUES ('01000001', '000001', ' AÇOS DO PORTO ', 'AÇOS', '12.345.678/0001-95'),
  ('01000002', '000002', 'TRANSPORTES SUL', 'TSUL', '98.765.432/0001-10');
INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_docu_01)
  VALUES ('01000009', '000009', 'CLIENTE DEVOLUÇÃO', 'CLI', '123.456.789-09');
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fal3_fkey,
  prod_fisc_clas) VALUES ('P1', '1001', 'PARAFUSO', 'UN', '01999999', '7318.15.00'),
  ('P2', '1002', 'PORCA', 'UN', '01000001', '7318.16.00');
INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_stat, moty_gera_nota, moty_tipo)
  VALUES ('01M1', 'M1', 'COMPRA', 0, 1, 'E');
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_type, fiin_site, fiin_dist_fkey,
  fiin_cust_fkey, fiin_moty_fkey, fiin_date, fiin_in___date, fiin_valu, fiin_fiscal_validado,
  fiin_doc_arquivo) VALUES
  ('D1', '0000000045', '1', '001', '01000001', NULL, '01M1', '2024-03-05 08:00',
   '2024-03-06 09:00', 100, 0, 'A1 '),
  ('D2', '0000000046', '1', '001', '01000001', '01000009', '01M1', '2024-03-10 23:30',
   '2024-03-10 23:30', 30, NULL, NULL),
  ('D3', '0000000047', '2', '001', '01000002', NULL, '01M1', '2024-03-11 00:00',
   '2024-03-11 00:00', 45.5, 1, NULL);
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_moty_fkey,
  fiit_prod_bar__code, fiit_prod_desc, fiit_qty, fiit_qtde_pend, fiit_unit_pric,
  fiit_icms_credito_valor) VALUES
  ('I1', 'D1', 'P1', '01M1', ' 1001 ', 'PARAFUSO', 10, 5, 6, 1),
  ('I2', 'D1', 'P2', '01M1', '1002', 'PORCA', 4, 0, 10, 2),
  ('I3', 'D2', 'P2', '01M1', '1002', 'PORCA', 2, 2, 15, 0),
  ('I4', 'D3', 'P2', '01M1', '1002', 'PORCA', 1, 0, 45.5, 0);
INSERT INTO Kardex_Lote (klot_fiin_fkey, klot_fiit_fkey, klot_lote_numero_fkey, klot_tipo,
  klot_qtde) VALUES ('D3', 'I4', 'L-2024-07', 'E', 1);
INSERT INTO Fiscal_Document_In_CTe_Dependency (fdicd_pkey, fdicd_fiin_fkey,
  fdicd_referenciada_fiin_fkey) VALUES ('C1', 'D3', 'D1');
INSERT INTO Account_ToPay (topa_pkey, topa_fiin_fkey, topa_valu) VALUES
  ('T1', 'D3', 20), ('T2', 'D3', 25.5);
INSERT INTO Fiscal_Document_Out_Dependency (fddp_pkey, fddp_origem_fiit_fkey, fddp_qtde)
  VALUES ('R1', 'I1', 3);
INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_site, buyo_dist_fkey, buyo_regi_date)
  VALUES ('B1', '700', '001', '01000001', '2024-03-01 15:00');
INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey) VALUES ('BI1', 'B1', 'P1');
INSERT INTO Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiin_fkey, fioi_fiit_fkey,
  fioi_buyo_fkey, fioi_buoi_fkey) VALUES ('D1', 'I1', 'B1', 'BI1');
)");
  }
  void TearDown() override {
    // The forms are unloaded before the base class ends the session, and the purchase order
    // console is included because one of the commands opens it.
    Forms().unload<Browse>();
    Forms().unload<frmProduct_Request_Maintenance>();
    SessionTest::TearDown();
  }
  // Opens the browse through the registered menu command rather than by building the form. The
  // start date is then cleared, which switches the period off, so that the documents of March 2024
  // are listed whatever the current date.
  Browse& open() {
    shell::CommandRegistry registry;
    add_inbound_browse_commands(registry);
    (*registry.find("CALL_Estoque_Manutencao_Fiin"))();
    Browse& f = Forms().get<Browse>();
    f.dtrPeriodo.SetStartDate(std::nullopt);
    return f;
  }
  // The keys the view lists, in its order.
  static std::vector<std::string> keys(ui::ReportControl& grid, int column) {
    std::vector<std::string> out;
    for (int n = 0; n < grid.Records().Count(); ++n)
      out.push_back(grid.Records().Record(n).Item(column).Value().text_or_empty());
    return out;
  }
  static ui::ReportRecord& record(ui::ReportControl& grid, int column, const std::string& key) {
    for (int n = 0; n < grid.Records().Count(); ++n)
      if (grid.Records().Record(n).Item(column).Value().text_or_empty() == key)
        return grid.Records().Record(n);
    ADD_FAILURE() << "no line for " << key;
    return grid.Records().Record(0);
  }
  // Goes through the rows and not the records, because a selection is made on a row; rows that
  // carry no record are skipped. user_select() acts as the user's click does, so the state of the
  // commands follows it.
  static void select(ui::ReportControl& grid, int column, const std::string& key) {
    for (ui::ReportRow* row : grid.Rows())
      if (row->Record() && row->Record()->Item(column).Value().text_or_empty() == key) {
        grid.user_select(*row);
        return;
      }
    ADD_FAILURE() << "no row for " << key;
  }
  static bool enabled(Browse& f, int id) { return f.bar_control(id)->Enabled(); }
  // Runs the synthetic statement without the form, to test the filter alone. kSynKey is the
  // position of the key both in the recordset and in the grid.
  std::vector<std::string> listed(const bs::BrowseFilter& filter) {
    const bs::Statement st = bs::synthetic_statement(filter);
    std::vector<std::string> out;
    for (db::Recordset rs = conn().open(st.sql, st.params); !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(bs::kSynKey).Value().text_or_empty());
    return out;
  }
  ui_test::TestHost host;
};

TEST_F(InboundBrowseTest, TheMenuOpensTheBrowseEmptyWithTheCreationStates) {
  Browse& f = open();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.Caption(), "Manutenção de Notas de Entrada (Formulário de Terceiros)");
  // Opening the form runs no query; the lines appear only after a refresh.
  EXPECT_EQ(f.rptNF_Sintetico.Records().Count(), 0);
  EXPECT_EQ(f.cboTipoMovimento.List(0), "<TODOS>");
  EXPECT_EQ(f.cboTipoMovimento.List(1), "M1 - COMPRA");
  // The entries are one ahead of the series they name: position 10 is series 9, and position 2 is
  // series 1.
  EXPECT_EQ(f.cboSerie.List(10), "Série 9");
  // These are the states before any refresh. They differ from those of a refreshed view without a
  // selection, where 43 becomes enabled and 46 disabled.
  for (int id : {10, 41, 42, 46, 90}) EXPECT_TRUE(enabled(f, id)) << id;
  for (int id : {20, 30, 40, 43, 45, 50, 60, 70, 75, 80, 85}) EXPECT_FALSE(enabled(f, id)) << id;
}

// Each filter alone, and the documents it keeps.
TEST_F(InboundBrowseTest, EachFilterKeepsTheDocumentsItNames) {
  // set changes a filter that starts with its defaults, so a case touches only the fields it
  // names.
  struct Case {
    const char* name;
    std::function<void(bs::BrowseFilter&)> set;
    std::vector<std::string> expected;
  };
  const auto day = [](int d) { return vb::DateTime::from_parts(2024, 3, d); };
  // A start date without an end keeps nothing, while no dates at all keep everything. D2 has a
  // null audit flag and appears under neither audited nor not audited. The file name is matched
  // with its trailing space, and the % in the run acts as a wildcard.
  const std::vector<Case> cases = {
      {"none", [](bs::BrowseFilter&) {}, {"D1", "D2", "D3"}},
      // The last day counts to its end; the next day's midnight does not.
      {"period",
       [&](bs::BrowseFilter& f) {
         // D2, issued on 10 March at 23:30, is inside the period although the end is given as
         // midnight of that day; D3, at 00:00 on the 11th, is outside.
         f.from = day(5);
         f.to = day(10);
       },
       {"D1", "D2"}},
      {"period without end", [&](bs::BrowseFilter& f) { f.from = day(5); }, {}},
      {"entry date",
       [&](bs::BrowseFilter& f) {
         // D1 was issued on 5 March and entered on the 6th, so a period of the 6th alone finds it
         // only if the entry date is the one compared.
         f.by_entry = true;
         f.from = day(6);
         f.to = day(6);
       },
       {"D1"}},
      {"supplier", [](bs::BrowseFilter& f) { f.emitters = {"01000002"}; }, {"D3"}},
      {"customer",
       [](bs::BrowseFilter& f) {
         // With customers set, the keys in emitters are those of customers. D2 is the only
         // document that has one.
         f.customers = true;
         f.emitters = {"01000009"};
       },
       {"D2"}},
      {"series", [](bs::BrowseFilter& f) { f.series = "2"; }, {"D3"}},
      {"number", [](bs::BrowseFilter& f) { f.number = "0000000045"; }, {"D1"}},
      {"file as typed", [](bs::BrowseFilter& f) { f.file = "A1 "; }, {"D1"}},
      {"product", [](bs::BrowseFilter& f) { f.products = {"P1"}; }, {"D1"}},
      {"order", [](bs::BrowseFilter& f) { f.buy_order = "700"; }, {"D1"}},
      {"order with a quote", [](bs::BrowseFilter& f) { f.buy_order = "7'0"; }, {}},
      {"run wildcard", [](bs::BrowseFilter& f) { f.run = "L-2024%"; }, {"D3"}},
      {"audited", [](bs::BrowseFilter& f) { f.audited = 1; }, {"D3"}},
      {"not audited", [](bs::BrowseFilter& f) { f.audited = 0; }, {"D1"}},
      {"disposable", [](bs::BrowseFilter& f) { f.disposable = true; }, {"D1"}},
      {"movement type", [](bs::BrowseFilter& f) { f.movement_type = "01M1"; }, {"D1", "D2", "D3"}},
      {"branch", [](bs::BrowseFilter& f) { f.site = "002"; }, {}},
  };
  for (const Case& c : cases) {
    // A new filter for each case, so nothing set by the one before narrows the next.
    bs::BrowseFilter filter;
    c.set(filter);
    EXPECT_EQ(listed(filter), c.expected) << c.name;
  }
  // The typed values are parameters, never part of the statement.
  bs::BrowseFilter quoted;
  // The quote would end a literal if the number were pasted into the SQL. The table above also
  // runs this value against the database, where it finds nothing and raises no error.
  quoted.buy_order = "7'0";
  std::vector<db::Value> params;
  EXPECT_EQ(bs::filter_clause(quoted, params).find("7'0"), std::string::npos);
  // One typed value gives one parameter.
  EXPECT_EQ(params.size(), 1u);
}

TEST_F(InboundBrowseTest, TheSyntheticViewShowsEachDocumentWithItsStatesAndTotals) {
  Browse& f = open();
  f.RefreshGrid();
  ui::ReportControl& g = f.rptNF_Sintetico;
  EXPECT_EQ(keys(g, bs::kSynKey), (std::vector<std::string>{"D1", "D2", "D3"}));
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "3 notas encontradas...");
  // D1 has 5 of 10 screws still pending and no nuts, so it is partial. D2 has all 2 of its 2
  // pending and is total, and D3 with 0 pending is complete.
  EXPECT_EQ(record(g, bs::kSynKey, "D1").Item(bs::kSynReceipt).Value().text_or_empty(),
            "PENDENTE PARCIAL");
  EXPECT_EQ(record(g, bs::kSynKey, "D2").Item(bs::kSynReceipt).Value().text_or_empty(),
            "PENDENTE TOTAL");
  // D2 has a supplier key as well as a customer key; the customer prevails in both the kind and
  // the name shown.
  EXPECT_EQ(record(g, bs::kSynKey, "D2").Item(bs::kSynKind).Value().text_or_empty(), "CLIENTE");
  EXPECT_EQ(record(g, bs::kSynKey, "D2").Item(bs::kSynEmitter).Value().text_or_empty(),
            "CLIENTE DEVOLUÇÃO");
  ui::ReportRecord& cte = record(g, bs::kSynKey, "D3");
  EXPECT_EQ(cte.Item(bs::kSynReceipt).Value().text_or_empty(), "COMPLETO");
  // IndexOf() counts from 1 and Icon() from 0, hence the subtraction.
  const auto icon = [&f](const char* key) { return f.imgColumn.IndexOf(key) - 1; };
  EXPECT_EQ(cte.Item(bs::kSynSped).Icon(), icon("OK_SIM"));
  EXPECT_EQ(cte.Item(bs::kSynLots).Icon(), icon("VERDE"));
  // D2 was never audited and its flag is null, which shows the same icon as a flag of 0 would be
  // expected to give only in its own test; here just the null is checked.
  EXPECT_EQ(record(g, bs::kSynKey, "D2").Item(bs::kSynSped).Icon(), icon("OK_NAO"));
  // The lots icon depends on the Kardex_Lote rows, and only D3 has one.
  EXPECT_EQ(record(g, bs::kSynKey, "D1").Item(bs::kSynLots).Icon(), icon("VERMELHO"));
  // The three reference columns come from one reference; the payables are counted and summed.
  EXPECT_EQ(cte.Item(61).Value().text_or_empty(), "0000000045");
  // D3 refers to D1, so the alias and the 100 below are those of D1 and its supplier, not of the
  // carrier.
  EXPECT_EQ(cte.Item(62).Value().text_or_empty(), "AÇOS");
  EXPECT_DOUBLE_EQ(cte.Item(63).Value().to_double(), 100);
  EXPECT_EQ(record(g, bs::kSynKey, "D1").Item(61).Value().text_or_empty(), "N/A");
  // The payables of D3 are 20 and 25.5: two of them, 45.5 together.
  EXPECT_EQ(cte.Item(65).Value().to_long(), 2);
  EXPECT_DOUBLE_EQ(cte.Item(66).Value().to_double(), 45.5);
  ASSERT_GT(g.FooterRecords().Count(), 0);
  // The footer adds the values of the three documents: 100 + 30 + 45.5 = 175.50.
  EXPECT_NE(g.FooterRecords().Record(0).Item(bs::kSynTotal).display_text().find("175,50"),
            std::string::npos);
  // A product filter picks the document, whose receipt and credits still cover every item.
  f.perProdutos.AddEntry("P2", "PORCA");
  // Entry 2 is series 1. All three documents contain P2, so it is the series that leaves D3 out.
  f.cboSerie.SetListIndex(2);
  f.RefreshGrid();
  EXPECT_EQ(keys(g, bs::kSynKey), (std::vector<std::string>{"D1", "D2"}));
  // If the receipt looked at P2 alone, D1 would be complete, since its nuts have nothing pending.
  // The screws that the filter did not ask for still count.
  EXPECT_EQ(record(g, bs::kSynKey, "D1").Item(bs::kSynReceipt).Value().text_or_empty(),
            "PENDENTE PARCIAL");
  // The ICMS credits of both items, 1 + 2; with P2 alone it would be 2.
  EXPECT_DOUBLE_EQ(record(g, bs::kSynKey, "D1").Item(57).Value().to_double(), 3);
}

TEST_F(InboundBrowseTest, TheAnalyticViewListsEveryItemWithReferencesAndDeliveryDays) {
  Browse& f = open();
  f.tabNF.SetTab(1);  // choosing the tab refreshes its view
  ui::ReportControl& g = f.rptNF_Analitico;
  // One line for each item, so D1 gives two and the status bar speaks of items, not documents.
  EXPECT_EQ(keys(g, bs::kAnaItem), (std::vector<std::string>{"I1", "I2", "I3", "I4"}));
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "4 itens encontrados...");
  ui::ReportRecord& first = record(g, bs::kAnaItem, "I1");
  // The item was stored as " 1001 ", with blanks that the view trims.
  EXPECT_EQ(first.Item(bs::kAnaCode).Value().text_or_empty(), "1001");
  EXPECT_DOUBLE_EQ(first.Item(bs::kAnaRefQty).Value().to_double(), 3);
  // Quantity 10 less the 3 already referenced by an outgoing document. The 5 still to be received
  // play no part in it.
  EXPECT_DOUBLE_EQ(first.Item(bs::kAnaRefPending).Value().to_double(), 7);
  // The order is found through the link rows of the item. From 1 March at 15:00 to 6 March at
  // 09:00 is less than five times 24 hours, yet the next check expects 5: the days are counted
  // between dates, without the time.
  EXPECT_EQ(first.Item(44).Value().text_or_empty(), "700");
  // From the order's registration on 1 March to the entry on 6 March.
  EXPECT_EQ(first.Item(bs::kAnaDays).display_text(), "5 Dias");
  // The product's 7318.15.00 is shown without its dots.
  EXPECT_EQ(first.Item(bs::kAnaNcm).display_text(), "73181500");
  ui::ReportRecord& customer = record(g, bs::kAnaItem, "I3");
  // For a customer's document these columns, otherwise the supplier's, carry the customer's code
  // and the digits of the customer's document number.
  EXPECT_EQ(customer.Item(6).Value().text_or_empty(), "000009");
  EXPECT_EQ(customer.Item(7).Value().text_or_empty(), "12345678909");
  EXPECT_EQ(customer.Item(44).Value().text_or_empty(), "");
  // An average over all four items: 5 / 4 = 1.25. The three items without an order count as zero
  // instead of being left out.
  EXPECT_EQ(g.FooterRecords().Record(0).Item(bs::kAnaDays).display_text(), "1,25 Dias");
}

TEST_F(InboundBrowseTest, TheCommandsFollowTheTabTheSelectionAndTheReceipt) {
  Browse& f = open();
  f.RefreshGrid();
  // Empties the selection a refresh may leave, then has the states worked out again, so the lists
  // below describe a filled view with nothing selected.
  f.rptNF_Sintetico.SelectedRows().DeleteAll();
  f.Atualizar_Comandos();
  for (int id : {10, 41, 42, 43, 90}) EXPECT_TRUE(enabled(f, id)) << id;
  for (int id : {20, 30, 40, 45, 46, 50, 60, 70, 75, 80, 85}) EXPECT_FALSE(enabled(f, id)) << id;
  select(f.rptNF_Sintetico, bs::kSynKey, "D1");
  // D1 meets every condition at once: it comes from a supplier and still has goods to receive.
  for (int id : {20, 30, 40, 45, 46, 50, 60, 70, 75, 80, 85}) EXPECT_TRUE(enabled(f, id)) << id;
  select(f.rptNF_Sintetico, bs::kSynKey, "D3");
  EXPECT_FALSE(enabled(f, 40));  // nothing left to receive
  select(f.rptNF_Sintetico, bs::kSynKey, "D2");
  EXPECT_TRUE(enabled(f, 40));
  EXPECT_FALSE(enabled(f, 50));  // a customer's document has no purchase orders
  f.tabNF.SetTab(1);
  select(f.rptNF_Analitico, bs::kAnaItem, "I1");
  // In the analytic view 40 stays disabled even though I1 has 5 units pending, because the tab
  // decides before the receipt does.
  for (int id : {10, 20, 30, 41, 42, 43, 50, 60, 90}) EXPECT_TRUE(enabled(f, id)) << id;
  for (int id : {40, 45, 46, 70, 75, 80, 85}) EXPECT_FALSE(enabled(f, id)) << id;
}

TEST_F(InboundBrowseTest, FiscalBookOpensTheAuditOfTheSelectedItemsDocument) {
  Browse& f = open();
  f.tabNF.SetTab(1);
  // I4 belongs to D3, the document selected again below in the synthetic view.
  select(f.rptNF_Analitico, bs::kAnaItem, "I4");
  std::string loaded;
  // The key is copied while the audit form is loaded, and the form is then unloaded so that the
  // modal call can return.
  host.on_modal<audit::frm_Fiscal_Document_In_SPED>([&](audit::frm_Fiscal_Document_In_SPED& a) {
    loaded = a.Fiin_Pkey();
    a.Unload();
  });
  // Command 75 is disabled in the analytic view, so the test goes back to the first tab before
  // using it.
  f.tabNF.SetTab(0);
  select(f.rptNF_Sintetico, bs::kSynKey, "D3");
  f.CommandBars_Execute(*f.bar_control(75));
  EXPECT_EQ(loaded, "D3");
}

TEST_F(InboundBrowseTest, AReferencedDocumentNeedsItemsMarkedInTheAnalyticView) {
  Browse& f = open();
  f.RefreshGrid();
  // A document is marked, so the refusal comes from the view itself and not from the lack of a
  // mark.
  record(f.rptNF_Sintetico, bs::kSynKey, "D1").Item(bs::kSynTick).SetChecked(true);
  host.answer(
      "Opção ainda não disponível na visão Sintética. Para utilizar, opte pela seleção através "
      "da visão Analítica.",
      ui::vbOK);
  f.CommandBars_Execute(*f.bar_control(43));
  f.tabNF.SetTab(1);
  // The mark made in the synthetic view does not carry over: in the analytic view no item is
  // marked, and the command says so.
  host.answer("Nenhum item foi marcado.", ui::vbOK);
  f.CommandBars_Execute(*f.bar_control(43));
}

TEST_F(InboundBrowseTest, PurchaseOrdersOfOriginOpenTheConsoleOnThatNumber) {
  Browse& f = open();
  f.RefreshGrid();
  // D3 has no rows linking it to an order, so the command must stop at the message without
  // creating the console.
  select(f.rptNF_Sintetico, bs::kSynKey, "D3");
  host.answer(
      "Nenhum pedido de compra originou esta nota de entrada. Ou ela foi lançada manualmente ou o "
      "pedido de origem foi excluído.",
      ui::vbOK);
  f.CommandBars_Execute(*f.bar_control(50));
  EXPECT_EQ(Forms().find<frmProduct_Request_Maintenance>(), nullptr);
  select(f.rptNF_Sintetico, bs::kSynKey, "D1");
  f.CommandBars_Execute(*f.bar_control(50));
  // D1 is linked to order 700, so this time the console opens, already filtered by the document's
  // number and its supplier.
  auto* orders = Forms().find<frmProduct_Request_Maintenance>();
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->txtNota_Entrada.Text(), "0000000045");
  EXPECT_FALSE(orders->cmdRefreshGrid.Enabled());
  EXPECT_EQ(orders->perFornecedor.GetPkey(0), "01000001");
}

TEST_F(InboundBrowseTest, DeletingAsksFirstAndNoLeavesTheDocument) {
  Browse& f = open();
  f.RefreshGrid();
  select(f.rptNF_Sintetico, bs::kSynKey, "D1");
  // No text is given, so the test depends on a question being asked and not on its wording.
  host.answer(ui::vbNo);
  f.CommandBars_Execute(*f.bar_control(30));
  // Asks the database and not the grid, which could still show a line that had been deleted.
  EXPECT_FALSE(conn().open("SELECT 1 FROM Fiscal_Document_In WHERE fiin_pkey = 'D1'").EOF_());
}

TEST_F(InboundBrowseTest, SavingXmlFilesNeedsAnXmlOnEveryMarkedDocument) {
  // Only D1 gets an XML and a file name; D2 stays without one and is what makes the first attempt
  // fail.
  conn().execute(
      "UPDATE Fiscal_Document_In SET fiin_nfe_xml_filename = 'nfe45.xml', fiin_nfe_xml ="
      " '<?xml version=\"1.0\"?><nfeProc>45</nfeProc>' WHERE fiin_pkey = 'D1'");
  Browse& f = open();
  f.RefreshGrid();
  record(f.rptNF_Sintetico, bs::kSynKey, "D1").Item(bs::kSynTick).SetChecked(true);
  record(f.rptNF_Sintetico, bs::kSynKey, "D2").Item(bs::kSynTick).SetChecked(true);
  // D2 has no XML: nothing is asked further and nothing written.
  host.answer("NF-e Inválida", ui::vbOK);
  // A single document without XML stops the whole command, including D1 which has one.
  f.CommandBars_Execute(*f.bar_control(71));
  record(f.rptNF_Sintetico, bs::kSynKey, "D2").Item(bs::kSynTick).SetChecked(false);
  // The process id keeps test runs going on at the same time from writing to the same folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("voq-xml-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  host.answer("Deseja salvar em disco os arquivos XML digitais das Notas Eletrônicas selecionadas?",
              ui::vbYes);
  // The folder chosen comes after the question and before the closing message, so the three
  // answers are set in that order.
  host.answer_file(folder.string());
  host.answer("As notas eletrônicas foram recuperadas com sucesso.", ui::vbOK);
  f.CommandBars_Execute(*f.bar_control(71));
  // The file takes the name stored with the document.
  EXPECT_TRUE(std::filesystem::exists(folder / "nfe45.xml"));
  std::filesystem::remove_all(folder);
}

TEST_F(InboundBrowseTest, DecliningTheIntegrationLeavesNoTagBehind) {
  // An earlier tag on a document that will not be marked: it would vanish if the command cleared
  // tags before the user had agreed.
  conn().execute(
      "UPDATE Fiscal_Document_In SET fiin_selected_tag = 'EARLIER' WHERE fiin_pkey = 'D2'");
  Browse& f = open();
  f.RefreshGrid();
  host.answer("Nenhuma nota foi marcada para integração.", ui::vbOK);
  f.CommandBars_Execute(*f.bar_control(73));
  record(f.rptNF_Sintetico, bs::kSynKey, "D1").Item(bs::kSynTick).SetChecked(true);
  record(f.rptNF_Sintetico, bs::kSynKey, "D3").Item(bs::kSynTick).SetChecked(true);
  // This command identifies its question by "Integração via XML"; answering No must end it before
  // any tag is written.
  host.answer("Integração via XML", ui::vbNo);
  f.CommandBars_Execute(*f.bar_control(73));
  // Joins the keys of the tagged documents in key order, so "D1D3" means exactly those two.
  const auto tags = [this] {
    std::string out;
    for (db::Recordset rs = conn().open("SELECT fiin_pkey FROM Fiscal_Document_In WHERE"
                                        " fiin_selected_tag IS NOT NULL ORDER BY fiin_pkey");
         !rs.EOF_(); rs.MoveNext())
      out += rs.Fields(0).Value().text_or_empty();
    return out;
  };
  // D1 and D3 were marked but got no tag, and D2 kept the one it had.
  EXPECT_EQ(tags(), "D2");
  // The tagging itself: one tag on the marked documents, every earlier one cleared.
  const std::string tag = bs::tag_for_integration(conn(), {"D1", "D3"});
  // Called directly, the tagging marks D1 and D3 and also clears the earlier tag of D2, so two
  // requests cannot mix.
  EXPECT_EQ(tags(), "D1D3");
  // A second workstation cannot prepare a request while one is held.
  ASSERT_TRUE(bs::hold_integration(conn()));
  // A second connection to the same database plays the other workstation, as the hold belongs to
  // the connection that took it.
  db::Connection other(params());
  EXPECT_FALSE(bs::hold_integration(other));
  bs::release_integration(conn());
  // The refusal was due only to the hold: once the first connection releases it, the second
  // obtains it. It is released again so that nothing remains held after the test.
  EXPECT_TRUE(bs::hold_integration(other));
  bs::release_integration(other);
  EXPECT_FALSE(tag.empty());
}

TEST_F(InboundBrowseTest, ThePurchaseOrderConsoleAndTheSupplierBrowserOpenTheirDocuments) {
  // Opens the browse without the menu and lists at once, with no refresh by the caller. Only D1
  // has an item linked to order 700.
  open_inbound_documents_of_order("700");
  Browse& f = Forms().get<Browse>();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(keys(f.rptNF_Sintetico, bs::kSynKey), std::vector<std::string>{"D1"});
  // The supplier browser's opener: that supplier's documents, whatever their dates.
  open_inbound_documents_of_supplier("01000002", "TSUL");
  // The browse of the first call has not been unloaded. D3 has no order, so finding it shows that
  // the filter by order 700 does not remain in force.
  Browse& g = Forms().get<Browse>();
  EXPECT_TRUE(g.Visible());
  EXPECT_EQ(keys(g.rptNF_Sintetico, bs::kSynKey), std::vector<std::string>{"D3"});
}

}  // namespace
}  // namespace purchasing::inbound
