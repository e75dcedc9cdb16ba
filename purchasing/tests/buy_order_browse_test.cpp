// The purchase order console: its menu command, the filter clause, both grids, the commands'
// state by selection, ticks and locks, the cancellation of an order, the change of an order
// reopened from the console, the manual receipt and the delivery date change.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "core/screens/forms/form_instances.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "purchasing/buy_orders/browse/buy_order_browse_store.h"
#include "purchasing/buy_orders/browse/buy_order_followup_store.h"
#include "purchasing/screens/buy_orders/browse/buy_order_browse_commands.h"
#include "purchasing/screens/buy_orders/browse/frmPedCompra_DataEntrega.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Baixa_Manual.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Deli.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/inbound/audit/frmNacionalizacao_New.h"
#include "purchasing/tests/buy_order_fixture.h"
#include "shell/commands/command_registry.h"

namespace purchasing {
namespace {

namespace bb = buy_orders::browse;
namespace fu = buy_orders::followup;
using Console = frmProduct_Request_Maintenance;

class BuyOrderBrowseTest : public test::BuyOrderTest {
 protected:
  void SetUp() override {
    BuyOrderTest::SetUp();
    grant_form_rights({.menu = "MNU_COMPRAS_PEDIDOS", .form = "frmProduct_Request_Maintenance"});
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) VALUES"
        " ('P1', '1001', 'ARRUELA', 'UN'), ('P2', '1002', 'BUCHA D''AGUA', 'UN')");
    conn().execute(
        "UPDATE Distributor SET dist_criticidade = 2, dist_alia = 'AÇOS' WHERE dist_pkey ="
        " '01000001'");
  }
  void TearDown() override {
    Forms().unload<Console>();
    BuyOrderTest::TearDown();
  }
  // An order of the supplier, issued on `date`, in state `approval`.
  void order(const std::string& key, const std::string& number, int approval,
             const char* date = "2024-03-15 09:00") {
    conn().execute(
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_site, buyo_dist_fkey,"
        " buyo_regi_date, buyo_tota_valu, buyo_aprovacao) VALUES ($1, $2, '001', '01000001',"
        " $3::timestamp, 100, $4)",
        {db::Value(key), db::Value(number), db::Value(date), db::Value(approval)});
  }
  void item(const std::string& key, const std::string& order, const char* product, const char* qty,
            const char* delivered, const char* cancelled, int sequence = 1) {
    conn().execute(
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_prod_desc,"
        " buoi_qty, buoi_deli_qty, buoi_canc_qty, buoi_unit_pric_final, buoi_unit_pric,"
        " buoi_icms_valor_subst_trib, buoi_sequ, buoi_deli_date, buoi_type) VALUES ($1, $2, $3,"
        " (SELECT prod_desc FROM Product WHERE prod_pkey = $3), $4::numeric, $5::numeric,"
        " $6::numeric, 10, 10, 20, $7, '2024-03-20', 'E')",
        {db::Value(key), db::Value(order), db::Value(product), db::Value(qty), db::Value(delivered),
         db::Value(cancelled), db::Value(sequence)});
  }
  void lock(const char* function) {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $2 AND fuse_form_name"
        " = 'frmProduct_Request_Maintenance' AND fuse_menu = 'mnuBuyProductRequest'",
        {db::Value(Session().UserKey), db::Value(function)});
  }
  Console& open() {
    shell::CommandRegistry registry;
    add_buy_order_browse_commands(registry);
    (*registry.find("CALL_Compras_Pedidos"))();
    return Forms().get<Console>();
  }
  ui::ReportRow& row_of(ui::ReportControl& grid, int key_column, const std::string& key) {
    for (ui::ReportRow* row : grid.Rows())
      if (row->Record() && row->Record()->Item(key_column).Value().text_or_empty() == key)
        return *row;
    ADD_FAILURE() << "no row for " << key;
    return grid.Rows().Row(0);
  }
  std::string text(ui::ReportControl& grid, int key_column, const std::string& key, int item) {
    return row_of(grid, key_column, key).Record()->Item(item).display_text();
  }
  bool enabled(Console& f, int id) { return f.bar_control(id)->Enabled(); }
  void run(Console& f, int id) { f.CommandBars_Execute(*f.bar_control(id)); }
  std::string qty_of(const std::string& item, const char* column) {
    return value(
               std::string("SELECT ") + column + "::text FROM Buy_Order_Iten WHERE buoi_pkey = $1",
               {item})
        .text_or_empty();
  }
};

TEST_F(BuyOrderBrowseTest, TheMenuOpensTheConsoleEmptyWithOnlyNewAndCloseAvailable) {
  order("A", "100", 1);
  item("A1", "A", "P1", "5", "0", "0");
  Console& f = open();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.Caption(), "Manutenção de Pedidos de Compra");
  EXPECT_EQ(f.rptPedido.Records().Count(), 0);
  EXPECT_EQ(f.cboTipoPedido.List(0), "<TODOS>");
  EXPECT_EQ(f.cboTipoPedido.List(1), "<SEM TIPO DEFINIDO>");
  EXPECT_TRUE(enabled(f, 10));
  EXPECT_TRUE(enabled(f, 150));
  for (int id : {20, 30, 40, 50, 60, 70, 80, 85, 90, 95, 100, 110, 120})
    EXPECT_FALSE(enabled(f, id)) << id;
}

// Each filter, alone, and the orders it keeps.
TEST_F(BuyOrderBrowseTest, EachFilterKeepsTheOrdersItNames) {
  order("A", "100", 1);
  order("B", "200", 2);
  order("C", "300", 0, "2024-03-01 10:00");
  item("A1", "A", "P1", "10", "4", "1");  // partly delivered
  item("B1", "B", "P2", "5", "0", "0");   // totally pending
  item("C1", "C", "P1", "3", "2", "1");   // totally delivered (received and cancelled)
  conn().execute("UPDATE Buy_Order SET buyo_confirmado_data = '2024-03-14' WHERE buyo_pkey = 'A'");
  conn().execute("UPDATE Buy_Order SET buyo_impo = 1 WHERE buyo_pkey = 'B'");
  auto keys = [this](const bb::BrowseFilter& filter) {
    bb::Statement st = bb::synthetic_statement(filter, {});
    std::string out;
    for (db::Recordset rs = conn().open(st.sql, st.params); !rs.EOF_(); rs.MoveNext())
      out += rs.Fields("buyo_pkey").Value().text_or_empty();
    return out;
  };
  const vb::DateTime today = vb::DateTime::from_parts(2024, 3, 15);
  struct Case {
    const char* name;
    std::function<void(bb::BrowseFilter&)> set;
    const char* expected;
  } cases[] = {
      {"nothing", [](bb::BrowseFilter&) {}, "CAB"},
      {"issued today", [&](bb::BrowseFilter& f) { f.from = f.to = today; }, "AB"},
      {"number part", [](bb::BrowseFilter& f) { f.number = " 0 "; }, "CAB"},
      {"quote in number", [](bb::BrowseFilter& f) { f.number = "x' OR '1'='1"; }, ""},
      {"product", [](bb::BrowseFilter& f) { f.product = "P2"; }, "B"},
      {"description start", [](bb::BrowseFilter& f) { f.description = "BUCHA D'"; }, "B"},
      {"partial", [](bb::BrowseFilter& f) { f.partial = true; }, "A"},
      {"pending or partial", [](bb::BrowseFilter& f) { f.partial = f.pending = true; }, "AB"},
      {"delivered", [](bb::BrowseFilter& f) { f.delivered = true; }, "C"},
      {"all three states", [](bb::BrowseFilter& f) { f.partial = f.pending = f.delivered = true; },
       "CAB"},
      {"imported", [](bb::BrowseFilter& f) { f.imported = true; }, "B"},
      {"national", [](bb::BrowseFilter& f) { f.national = true; }, "CA"},
      {"confirmed", [](bb::BrowseFilter& f) { f.confirmed = 1; }, "A"},
      {"unconfirmed", [](bb::BrowseFilter& f) { f.confirmed = 0; }, "CB"},
      {"awaiting", [](bb::BrowseFilter& f) { f.awaiting = true; }, "B"},
      {"rejected or approved", [](bb::BrowseFilter& f) { f.rejected = f.approved = true; }, "CA"},
      {"no type", [](bb::BrowseFilter& f) { f.order_type = 0; }, "CAB"},
      {"other supplier", [](bb::BrowseFilter& f) { f.suppliers = {"01000009"}; }, ""},
      {"branch", [](bb::BrowseFilter& f) { f.site = "002"; }, ""},
  };
  for (const Case& c : cases) {
    bb::BrowseFilter filter;
    c.set(filter);
    EXPECT_EQ(keys(filter), c.expected) << c.name;
  }
}

TEST_F(BuyOrderBrowseTest, TheSyntheticGridShowsMarkersTotalsAndCriticalRows) {
  order("A", "100", 1);
  order("B", "200", 2);
  item("A1", "A", "P1", "10", "4", "1");
  item("A2", "A", "P2", "1", "0", "0", 2);
  item("B1", "B", "P2", "5", "0", "0");
  conn().execute("INSERT INTO Sell_Order_Iten (seli_pkey, seli_criticidade) VALUES ('S1', 1)");
  conn().execute("UPDATE Buy_Order_Iten SET buoi_seli_fkey = 'S1' WHERE buoi_pkey = 'B1'");
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = 'MÉDIA D''ÁGUA' WHERE sett_pkey = 'DIST_CRITICIDADE_2'");
  Console& f = open();
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(f.rptPedido.Records().Count(), 2);
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "2 pedidos de compra localizados...");
  ui::ReportRecord& a = *row_of(f.rptPedido, Console::kKey, "A").Record();
  EXPECT_EQ(a.Item(Console::kApproval).Icon(), f.imgColumn.IndexOf("Aprovacao_Sim") - 1);
  EXPECT_EQ(a.Item(Console::kConfirmation).Icon(), f.imgColumn.IndexOf("Nao_Confirmado") - 1);
  EXPECT_EQ(a.Item(15).display_text(), "MÉDIA D'ÁGUA");
  EXPECT_EQ(a.Item(24).display_text(), "<SEM TIPO DEFINIDO>");
  EXPECT_NE(a.Item(Console::kNumber).BackColor(), 0x0000FFu);
  ui::ReportRecord& b = *row_of(f.rptPedido, Console::kKey, "B").Record();
  EXPECT_EQ(b.Item(Console::kApproval).Icon(), f.imgColumn.IndexOf("Aprovacao_Aguardando") - 1);
  EXPECT_EQ(b.Item(Console::kNumber).BackColor(), 0x0000FFu);  // a critical sales order item
  ASSERT_GT(f.rptPedido.FooterRecords().Count(), 0);
  EXPECT_EQ(f.rptPedido.FooterRecords().Record(0).Item(Console::kTotal).display_text(),
            "R$ 200,00");
  // The further filters cover the grids; a refresh shows them again.
  f.cmdMaisFiltros_Click();
  EXPECT_FALSE(f.tabPedido.Visible());
  f.cmdRefreshGrid_Click();
  EXPECT_TRUE(f.tabPedido.Visible());
  EXPECT_EQ(f.cmdMaisFiltros.Caption(), "&Mais Filtros >>");
}

TEST_F(BuyOrderBrowseTest, TheAnalyticGridShowsPendingFiguresAndSurvivesAnItemOrderedZero) {
  order("A", "100", 1);
  item("A1", "A", "P1", "10", "4", "1");
  item("A2", "A", "P2", "0", "0", "0", 2);
  Console& f = open();
  f.tabPedido.SetTab(1);
  ASSERT_EQ(f.rptPedido_Anal.Records().Count(), 2);
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "2 itens localizados...");
  EXPECT_EQ(text(f.rptPedido_Anal, Console::kItemKey, "A", Console::kItemPending), "5,000");
  ui::ReportRecord& first = f.rptPedido_Anal.Records().Record(0);
  EXPECT_EQ(first.Item(40).display_text(), "R$ 10,00");  // half of the item's ICMS-ST
  EXPECT_EQ(first.Item(41).display_text(), "R$ 50,00");
  EXPECT_EQ(first.Item(17).display_text(), "100,00");
  EXPECT_EQ(f.rptPedido_Anal.Records().Record(1).Item(40).display_text(), "R$ 0,00");
  EXPECT_EQ(f.rptPedido_Anal.Columns().Find(Console::kItemProfit), nullptr);
}

TEST_F(BuyOrderBrowseTest, TheCommandsFollowTheSelectionTheTicksAndTheLocks) {
  order("A", "100", 1);
  item("A1", "A", "P1", "10", "0", "0");
  lock("BLOQUEAR BOTÃO ALTERAR");
  Console& f = open();
  f.cmdRefreshGrid_Click();
  f.rptPedido.user_select(row_of(f.rptPedido, Console::kKey, "A"));
  for (int id : {20, 40, 50, 70, 80, 85, 95, 100, 110}) EXPECT_TRUE(enabled(f, id)) << id;
  for (int id : {30, 120, 60, 90}) EXPECT_FALSE(enabled(f, id)) << id;
  ui::ReportRow& row = row_of(f.rptPedido, Console::kKey, "A");
  f.rptPedido.user_check(row, *f.rptPedido.Columns().Find(Console::kTick), true);
  for (int id : {60, 80, 90, 95, 110}) EXPECT_TRUE(enabled(f, id)) << id;
  for (int id : {20, 40, 50, 70, 85, 100}) EXPECT_FALSE(enabled(f, id)) << id;
  std::vector<std::string> ticked;
  EXPECT_EQ(f.Pedidos_Selecionados(ticked), 1);
  EXPECT_EQ(ticked, std::vector<std::string>{"A"});
  f.tabPedido.SetTab(1);
  f.rptPedido_Anal.user_select(f.rptPedido_Anal.Rows().Row(0));
  for (int id : {20, 70, 80, 50, 110}) EXPECT_TRUE(enabled(f, id)) << id;
  for (int id : {30, 40, 85, 95, 100}) EXPECT_FALSE(enabled(f, id)) << id;
}

TEST_F(BuyOrderBrowseTest, CancellingLeavesNoNegativeBalanceAndNeedsTheRight) {
  order("A", "100", 2);
  item("A1", "A", "P1", "10", "4", "0");
  item("A2", "A", "P2", "5", "7", "0", 2);  // over-delivered
  Console& f = open();
  f.cmdRefreshGrid_Click();
  f.rptPedido.user_select(row_of(f.rptPedido, Console::kKey, "A"));
  host.answer("Confirma cancelamento do pedido?\nATENÇÃO! Operação irreversível.", ui::vbYes);
  host.answer("Pedido cancelado com sucesso.", ui::vbOK);
  run(f, 50);
  EXPECT_EQ(qty_of("A1", "buoi_canc_qty"), "6.0000");
  EXPECT_EQ(qty_of("A2", "buoi_canc_qty"), "0.0000");

  lock("BLOQUEAR BOTÃO CANCELAR");
  conn().execute("UPDATE Buy_Order_Iten SET buoi_canc_qty = 0");
  host.clear_dialogs();
  run(f, 50);  // the lock holds even when the command is reached another way
  EXPECT_TRUE(host.dialog_texts().empty());
  EXPECT_EQ(qty_of("A1", "buoi_canc_qty"), "0.0000");
}

// Issue 94: the order opens from the console, in the entry form, for a change.
TEST_F(BuyOrderBrowseTest, ChangeOpensTheStoredOrderInTheEntryForm) {
  const std::string key = save_new("63.00");
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) VALUES ('P3',"
      " '1003', 'PORCA', 'UN')");
  Console& f = open();
  f.cmdRefreshGrid_Click();
  f.rptPedido.user_select(row_of(f.rptPedido, Console::kKey, key));
  conn().execute("UPDATE Distributor SET dist_status = '2'");
  int rows = -1;
  bool editable = false;
  auto look = [&](ui::Form& form) {
    auto& entry = static_cast<frmProduct_Request&>(form);
    rows = entry.rptItens.Records().Count();
    editable = entry.cmdSave.Visible();
    entry.Hide();
  };
  host.on_modal("frmProduct_Request", look);
  run(f, 30);
  EXPECT_EQ(rows, 3);
  EXPECT_TRUE(editable);
  host.on_modal("frmProduct_Request", look);
  run(f, 20);
  EXPECT_EQ(rows, 3);
  EXPECT_FALSE(editable);
}

TEST_F(BuyOrderBrowseTest, ManualReceiptCutsToCentsRefusesTooMuchAndWritesOneTransaction) {
  order("A", "100", 1);
  item("A1", "A", "P1", "3.457", "0", "0");
  item("A2", "A", "P2", "3", "0", "0", 2);
  frmProduct_Request_Baixa_Manual f;
  f.VoqLoad({"A"});
  f.Show();
  ASSERT_EQ(f.rptMateriais.Records().Count(), 2);
  ui::ReportColumn& receive = *f.rptMateriais.Columns().Find(f.kReceive);
  host.answer("Nenhum recebimento informado.", ui::vbOK);
  f.cmdSalvar_Click();
  host.answer("Valor inválido.", ui::vbOK);
  EXPECT_FALSE(f.rptMateriais.user_edit(f.rptMateriais.Rows().Row(0), receive, "abc"));
  host.answer("A quantidade informada é superior à quantidade pendente.", ui::vbOK);
  EXPECT_FALSE(f.rptMateriais.user_edit(f.rptMateriais.Rows().Row(1), receive, "3,01"));
  EXPECT_TRUE(f.rptMateriais.user_edit(f.rptMateriais.Rows().Row(0), receive, "3,456"));
  EXPECT_EQ(f.rptMateriais.Records().Record(0).Item(f.kReceive).display_text(), "3,456");
  EXPECT_TRUE(f.rptMateriais.user_edit(f.rptMateriais.Rows().Row(1), receive, "2,5"));
  // Another workstation receives 1 of the second item meanwhile: nothing is written.
  fu::receive(conn(), {{"A2", vb::Currency::from_units(1)}}, "");
  host.answer("Confirma recebimento manual?", ui::vbYes);
  host.answer(ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_EQ(qty_of("A1", "buoi_deli_qty"), "0.0000");
  EXPECT_EQ(value("SELECT count(*) FROM Buy_Order_Iten_Deli_Manual").to_long(), 1);
  conn().execute("UPDATE Buy_Order_Iten SET buoi_deli_qty = 0");
  host.answer("Confirma recebimento manual?", ui::vbYes);
  f.cmdSalvar_Click();
  EXPECT_EQ(qty_of("A1", "buoi_deli_qty"), "3.4500");
  EXPECT_EQ(qty_of("A2", "buoi_deli_qty"), "2.5000");
  EXPECT_EQ(value("SELECT sum(boidm_qtde)::text FROM Buy_Order_Iten_Deli_Manual WHERE"
                  " boidm_buoi_fkey = 'A1'")
                .text_or_empty(),
            "3.4500");
  EXPECT_TRUE(f.Saved());
}

TEST_F(BuyOrderBrowseTest, TwoWorkstationsNeverReceiveMoreThanIsPending) {
  order("A", "100", 1);
  item("A1", "A", "P1", "5", "0", "0");
  std::vector<fu::ReceiptOutcome> outcomes(2);
  std::vector<std::thread> stations;
  db::Connection* connections[2] = {&conn(), &Session().Connection()};
  for (int i = 0; i < 2; ++i)
    stations.emplace_back([&, i] {
      outcomes[i] = fu::receive(*connections[i], {{"A1", vb::Currency::from_units(3)}}, "").outcome;
    });
  for (std::thread& t : stations) t.join();
  EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), fu::ReceiptOutcome::Received), 1);
  EXPECT_EQ(qty_of("A1", "buoi_deli_qty"), "3.0000");
}

TEST_F(BuyOrderBrowseTest, DeliveryDatesChangeByDateOrDaysAndOnlyEditedRowsAreWritten) {
  order("A", "100", 1);
  item("A1", "A", "P1", "5", "0", "0", 2);
  item("A2", "A", "P2", "5", "0", "0", 1);
  frmPedCompra_DataEntrega f;
  f.VoqLoad("A");
  f.Show();
  EXPECT_EQ(f.panPedido.Caption(), "100");
  EXPECT_EQ(f.panCliente.Caption(), "AÇOS");
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(f.kItemKey).Value().text_or_empty(), "A2");
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(f.kDays).display_text(), "5");
  ui::ReportColumn& date = *f.rptItens.Columns().Find(f.kDate);
  ui::ReportColumn& days = *f.rptItens.Columns().Find(f.kDays);
  host.answer("Data Inválida.", ui::vbOK);
  EXPECT_FALSE(f.rptItens.user_edit(f.rptItens.Rows().Row(0), date, "31/02/2024"));
  host.answer("Valor Inválido.", ui::vbOK);
  EXPECT_FALSE(f.rptItens.user_edit(f.rptItens.Rows().Row(0), days, "dez"));
  EXPECT_TRUE(f.rptItens.user_edit(f.rptItens.Rows().Row(0), days, "10,7"));
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(f.kDate).display_text(), "25/03/2024");
  // Another workstation moves the row left alone meanwhile: its date stays.
  conn().execute("UPDATE Buy_Order_Iten SET buoi_deli_date = '2024-04-01' WHERE buoi_pkey = 'A1'");
  host.answer("Confirma os prazos acima?", ui::vbYes);
  f.cmdAlterar_Click();
  EXPECT_EQ(value("SELECT buoi_deli_date::text FROM Buy_Order_Iten WHERE buoi_pkey = 'A2'")
                .text_or_empty(),
            "2024-03-25 10:00:00");
  EXPECT_EQ(value("SELECT buoi_deli_date::date::text FROM Buy_Order_Iten WHERE buoi_pkey = 'A1'")
                .text_or_empty(),
            "2024-04-01");
}

TEST_F(BuyOrderBrowseTest, TheReceiptsSummaryListsDocumentsThenManualReceiptsAndReloads) {
  order("A", "100", 1);
  order("B", "200", 1);
  item("A1", "A", "P1", "5", "3", "0");
  item("B1", "B", "P2", "4", "0", "0");
  conn().execute(
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_date) VALUES ('F1',"
      " '0000000010', '2024-03-10'), ('F2', '', '2024-03-11')");
  conn().execute(
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey) VALUES ('I1', 'F1'), ('I2',"
      " 'F2')");
  conn().execute(
      "INSERT INTO Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiit_fkey, fioi_buoi_fkey,"
      " fioi_qty) VALUES ('I1', 'A1', 2), ('I2', 'A1', 1)");
  fu::receive(conn(), {{"A1", vb::Currency::from_units(1)}}, "");
  Console& console = open();
  console.cmdRefreshGrid_Click();
  for (const char* key : {"A", "B", "A"})  // ticking one twice lists it once
    console.rptPedido.user_check(row_of(console.rptPedido, Console::kKey, key),
                                 *console.rptPedido.Columns().Find(Console::kTick), true);
  bool checked = false;
  host.on_modal("frmProduct_Request_Deli", [&](ui::Form& form) {
    auto& f = static_cast<frmProduct_Request_Deli&>(form);
    checked = true;
    ASSERT_EQ(f.gridBuyo.Records().Count(), 3);
    auto cell = [&](int row, int column) {
      return f.gridBuyo.Records().Record(row).Item(column).display_text();
    };
    EXPECT_EQ(cell(0, f.kDocument), "0000000010");
    EXPECT_EQ(cell(1, f.kDocument), "-");
    EXPECT_EQ(cell(2, f.kDocument), "MANUAL");
    EXPECT_EQ(cell(2, 5), "1,000");
    // One order, one colour: the manual line keeps the colour of its order's documents.
    EXPECT_EQ(f.gridBuyo.Records().Record(2).Item(0).BackColor(),
              f.gridBuyo.Records().Record(0).Item(0).BackColor());
    host.on_modal("frmProduct_Request_Baixa_Manual", [&](ui::Form& receipt) {
      auto& r = static_cast<frmProduct_Request_Baixa_Manual&>(receipt);
      ASSERT_EQ(r.rptMateriais.Records().Count(), 2);
      r.rptMateriais.user_edit(r.rptMateriais.Rows().Row(1),
                               *r.rptMateriais.Columns().Find(r.kReceive), "4");
      host.answer("Confirma recebimento manual?", ui::vbYes);
      r.cmdSalvar_Click();
    });
    f.cmdBaixar_Click();
    EXPECT_EQ(f.gridBuyo.Records().Count(), 4);
    EXPECT_EQ(f.orders().size(), 2u);
    EXPECT_NE(f.gridBuyo.Records().Record(3).Item(0).BackColor(),
              f.gridBuyo.Records().Record(2).Item(0).BackColor());
    f.Hide();
  });
  run(console, 60);
  EXPECT_TRUE(checked);
  EXPECT_EQ(qty_of("B1", "buoi_deli_qty"), "4.0000");
}

// "Nacionalizar Pedido" on a ticked, approved import order opens the nationalisation screen on
// its open items; an order that is not an import order opens nothing.
TEST_F(BuyOrderBrowseTest, NationalisingATickedImportOrderOpensTheScreenOnItsOpenItems) {
  order("A", "100", 1);
  order("B", "200", 1);
  conn().execute(
      "UPDATE Buy_Order SET buyo_impo = 1, buyo_impo_mone_fkey = 'USD' WHERE buyo_pkey = 'A'");
  item("A1", "A", "P1", "10", "4", "0");
  item("A2", "A", "P2", "5", "5", "0");
  item("B1", "B", "P1", "10", "0", "0");
  Console& f = open();
  f.cmdRefreshGrid_Click();
  auto tick = [&f, this](const char* key, bool on) {
    f.rptPedido.user_check(row_of(f.rptPedido, Console::kKey, key),
                           *f.rptPedido.Columns().Find(Console::kTick), on);
  };
  tick("B", true);
  host.answer("O pedido '200' não é de importação e portanto não pode ser nacionalizado.",
              ui::vbOK);
  run(f, 90);
  tick("B", false);
  tick("A", true);
  bool shown = false;
  host.on_modal<nationalisation::frmNacionalizacao_New>(
      [&shown](nationalisation::frmNacionalizacao_New& screen) {
        shown = true;
        ASSERT_EQ(screen.rptNacion.Records().Count(), 1);
        EXPECT_EQ(
            screen.rptNacion.Records().Record(0).Item(nationalisation::kEncomendado).display_text(),
            "6,0000");
        EXPECT_EQ(screen.Fornecedor(), "01000001");
        screen.cmdSair.user_click();
      });
  run(f, 90);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace purchasing
