// The lot release screen on the real database: the lots production orders made beside the
// order item they serve, the lots in stock of a warehouse beside the item tied to their origin,
// the check of a typed quantity, the release onto the orders and the workbench it opens, and
// two workstations releasing the same order at once.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "stock/lot_release/lot_release_store.h"
#include "stock/screens/lot_release/frmLiberaFat_Lote.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using namespace stock::lot_release;

class LotReleaseTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    // The release hands its orders to the invoicing workbench through the start's opener.
    app::install_stock_screen_openers();
    add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
    grant_form_rights({.menu = "MNU_FAT_PRINT_NF", .form = "frmFaturamento", .user = "0000000007"});
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_alia, cust_stat) VALUES ('C1', ' Loja Um ', 'SP');"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'Vera');"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name) VALUES ('1', '1');");
    for (const char* p : {"P1", "P2"}) product(p);
    // Two orders: V1 of series 1 and type VENDA with items I1, I2; V2 of series 2 with I3.
    order("V1", "1", "VENDA");
    order("V2", "2", "VENDA");
    item("I1", "V1", "P1", 10);
    item("I2", "V1", "P2", 5);
    item("I3", "V2", "P1", 8);
  }
  void TearDown() override {
    Forms().unload<frmLiberaFat_Lote>();
    Forms().unload<invoicing::frmFaturamento>();
    StockAreaTest::TearDown();
  }

  void order(const std::string& key, const std::string& series, const std::string& type) {
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_seri, vivi_moty_fkey,"
        " vivi_cust_fkey, vivi_sell_fkey, vivi_regi_date, vivi_site) VALUES ($1, $4,"
        " $2, $3, 'C1', 'S1', '2026-03-01', '001')",
        {db::Value(key), db::Value(series), db::Value(type), db::Value("N" + key)});
  }
  void item(const std::string& key, const std::string& order, const std::string& product,
            double qty) {
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
        " seli_qty_faturado, seli_qty_cancelado, seli_qty_faturar, seli_qty_conferido,"
        " seli_cust_invo) VALUES ($1, $2, $3, $4::numeric, 1, 0, 0, 0, $5)",
        {db::Value(key), db::Value(order), db::Value(product), db::Value(qty),
         db::Value("PC-" + key)});
  }
  // A production order of `type` serving the order items given.
  void production_order(const std::string& key, std::vector<std::string> items,
                        const std::string& type = "002") {
    conn().execute(
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_regi_date, pror_poty_fkey)"
        " VALUES ($1, $3, '2026-02-20', $2)",
        {db::Value(key), db::Value(type), db::Value("OP" + key)});
    conn().execute(
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey) VALUES"
        " ($2, $1)",
        {db::Value(key), db::Value("M" + key)});
    for (const std::string& i : items)
      conn().execute(
          "INSERT INTO Production_Order_Dependency (podp_pror_fkey, podp_seli_fkey) VALUES ($1, "
          "$2)",
          {db::Value(key), db::Value(i)});
  }
  void lot(const std::string& product, const std::string& number, double balance) {
    conn().execute(
        "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_saldo) VALUES ($1, $2, $3::numeric)",
        {db::Value(product), db::Value(number), db::Value(balance)});
  }
  // A lot movement posted to the kardex: "E" by a production order, "S" or an inbound item.
  void movement(const std::string& product, const std::string& number, const std::string& kind,
                double qty, const std::string& production = "", const std::string& inbound = "",
                const std::string& day = "2026-02-21") {
    conn().execute(
        "INSERT INTO Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_tipo, klot_qtde,"
        " klot_prom_fkey, klot_fiit_fkey, klot_kard_fkey, klot_data) VALUES ($1, $2, $3,"
        " $4::numeric, NULLIF($5, ''), NULLIF($6, ''), 1, $7::timestamp)",
        {db::Value(product), db::Value(number), db::Value(kind), db::Value(qty),
         db::Value(production.empty() ? "" : "M" + production), db::Value(inbound),
         db::Value(day)});
  }
  void in_warehouse(const std::string& product, const std::string& number,
                    const std::string& warehouse, double balance) {
    conn().execute(
        "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero, loax_saldo)"
        " VALUES ($1, $2, $3, $4::numeric)",
        {db::Value(warehouse), db::Value(product), db::Value(number), db::Value(balance)});
  }

  frmLiberaFat_Lote& open() {
    invoicing::workbench_dialogs().lot_release = {};
    install_lot_release_screen();
    invoicing::workbench_dialogs().lot_release();
    return Forms().get<frmLiberaFat_Lote>();
  }
  // The production-order tab, loaded.
  static void refresh(frmLiberaFat_Lote& f) {
    f.tabLiberacao.SetTab(0);
    f.cmdRefreshGrid_OP.user_click();
  }
  static std::string cell(ui::ReportControl& grid, int row, int column) {
    return grid.Records().Record(row).Item(column).display_text();
  }
  // Types `value` in "Faturar" of the row; true when the grid took it.
  static bool type(ui::ReportControl& grid, int row, int column, const std::string& value) {
    ui::ReportRow* r = grid.row_of(grid.Records().Record(row));
    return grid.user_edit(*r, grid.Columns().Column(column), vb::Variant(value));
  }
  std::string released() {
    return scalar(
        "SELECT string_agg(seli_pkey || '=' || trim_scale(seli_qty_faturar) || '/' ||"
        " trim_scale(seli_qty_conferido), ' ' ORDER BY seli_pkey) FROM Sell_Order_Iten");
  }
  std::string lot_rows(const std::string& tag_of_order) {
    return scalar(
        "SELECT string_agg(sift_seli_fkey || ':' || sift_lote_numero_fkey || '=' ||"
        " trim_scale(sift_qtde), ' ' ORDER BY sift_seli_fkey, sift_lote_numero_fkey) FROM"
        " Sell_Order_Iten_Fat_Series WHERE sift_selected_tag = (SELECT vivi_selected_tag FROM"
        " Sell_Order WHERE vivi_pkey = $1)",
        {db::Value(tag_of_order)});
  }

  ui_test::TestHost host;
};

// The production lots: each lot movement counted once however many items the order serves,
// the pending quantity net of every exit of the lot, the order columns from one item; a lot
// without balance and an order of another type stay out; an order serving no item shows none.
TEST_F(LotReleaseTest, ProductionLotsCountEachMovementOnceAndTakeOneOrderItem) {
  production_order("A", {"I1", "I2"});
  production_order("B", {});
  production_order("X", {"I1"}, "001");
  lot("P1", "L1", 7);
  lot("P1", "L2", 4);
  lot("P2", "L0", 0);
  movement("P1", "L1", "E", 10, "A");
  movement("P1", "L1", "S", 3);
  movement("P1", "L2", "E", 4, "B");
  movement("P1", "L2", "E", 4, "X");
  movement("P2", "L0", "E", 2, "A");

  frmLiberaFat_Lote& f = open();
  EXPECT_EQ(f.tabLiberacao.Tab(), 1);
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "0 itens localizados...");
  refresh(f);
  ui::ReportControl& g = f.rptOP;
  ASSERT_EQ(g.Records().Count(), 2);
  const auto row = [&](int r) {
    std::string out;
    for (int c : {1, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 16, 19}) out += cell(g, r, c) + "|";
    return out;
  };
  EXPECT_EQ(row(0), "P1|L1|7,00|OPA|20/02/2026|10,00|7,00|NV1|PC-I2|5,00|4,00|Loja Um|I2|V1|");
  EXPECT_EQ(row(1), "P1|L2|4,00|OPB|20/02/2026|4,00|4,00||||||||");
}

// The check of a typed quantity, on both grids: letters and a row without an order item are
// refused after their dialog; a number is held cut to two decimals and shown as typed, with no
// bound (negative and zero pass).
TEST_F(LotReleaseTest, ATypedQuantityIsCheckedAndCut) {
  production_order("A", {"I1"});
  production_order("B", {});
  lot("P1", "L1", 7);
  lot("P1", "L2", 4);
  movement("P1", "L1", "E", 10, "A");
  movement("P1", "L2", "E", 4, "B");
  frmLiberaFat_Lote& f = open();
  refresh(f);
  struct Case {
    int row;
    const char* typed;
    const char* instruction;  // the refusal, or null
    const char* shown;
    double held;
  };
  for (const Case& c :
       {Case{0, "abc", "Conteúdo Inválido", "0,00", 0}, Case{1, "2", "Não há Pedido", "0,00", 0},
        Case{0, "1,2345", nullptr, "1,2345", 1.23}, Case{0, "-5", nullptr, "-5,00", -5}}) {
    SCOPED_TRACE(c.typed);
    if (c.instruction != nullptr) host.answer(c.instruction, 1);
    EXPECT_EQ(type(f.rptOP, c.row, frmLiberaFat_Lote::kOpFaturar, c.typed),
              c.instruction == nullptr);
    ui::ReportRecordItem& cellitem = f.rptOP.Records().Record(c.row).Item(9);
    EXPECT_EQ(cellitem.display_text(), c.shown);
    EXPECT_DOUBLE_EQ(cellitem.Value().to_double(), c.held);
  }
  EXPECT_EQ(released(), "I1=0/0 I2=0/0 I3=0/0");
}

// The release: nothing typed and a "No" write nothing; two lots on one item add up under one
// tag, the order's other released item keeps its quantity and its lot row moves to the new tag,
// and the workbench lists exactly the released order, ticked, with its total row.
TEST_F(LotReleaseTest, TheReleaseWritesTheOrdersAndOpensTheWorkbenchOnThem) {
  production_order("A", {"I1"});
  lot("P1", "L1", 7);
  lot("P1", "L2", 5);
  movement("P1", "L1", "E", 7, "A");
  movement("P1", "L2", "E", 5, "A");
  // I2 was released before with its own lot under the order's tag; I3's order is untouched.
  conn().execute_script(
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = 2, seli_qty_conferido = 2 WHERE seli_pkey IN"
      " ('I2', 'I3');"
      "UPDATE Sell_Order SET vivi_selected_tag = 'OLD' WHERE vivi_pkey IN ('V1', 'V2');"
      "INSERT INTO Sell_Order_Iten_Fat_Series (sift_selected_tag, sift_seli_fkey,"
      " sift_lote_numero_fkey, sift_qtde) VALUES ('OLD', 'I2', 'Z9', 2);");
  frmLiberaFat_Lote& f = open();
  refresh(f);
  ASSERT_EQ(f.rptOP.Records().Count(), 2);

  host.answer(kNothingTyped, ui::vbOK);
  f.cmdLiberar.user_click();
  ASSERT_TRUE(type(f.rptOP, 0, frmLiberaFat_Lote::kOpFaturar, "3"));
  ASSERT_TRUE(type(f.rptOP, 1, frmLiberaFat_Lote::kOpFaturar, "2,519"));
  host.answer(kConfirm, ui::vbNo);
  f.cmdLiberar.user_click();
  EXPECT_EQ(released(), "I1=0/0 I2=2/2 I3=2/2");

  host.answer(kConfirm, ui::vbYes);
  f.cmdLiberar.user_click();
  EXPECT_EQ(released(), "I1=5.51/5.51 I2=2/2 I3=2/2");
  EXPECT_EQ(lot_rows("V1"), "I1:L1=3 I1:L2=2.51 I2:Z9=2");
  EXPECT_EQ(scalar("SELECT vivi_selected_tag FROM Sell_Order WHERE vivi_pkey = 'V2'"), "OLD");
  EXPECT_EQ(scalar("SELECT length(vivi_selected_tag) FROM Sell_Order WHERE vivi_pkey = 'V1'"),
            "36");

  invoicing::frmFaturamento& w = Forms().get<invoicing::frmFaturamento>();
  EXPECT_EQ(w.tabPedidos.Tab(), 1);
  ASSERT_EQ(w.rptFaturamento.Records().Count(), 1);
  ui::ReportRecord& r = w.rptFaturamento.Records().Record(0);
  EXPECT_EQ(r.Item(invoicing::kColPkey).Value().text_or_empty(), "V1");
  EXPECT_EQ(r.Item(invoicing::kColTipo).Value().text_or_empty(), "P");
  EXPECT_TRUE(r.Item(invoicing::kColMark).Checked());
  EXPECT_EQ(w.rptFaturamento.FooterRecords().Count(), 1);
}

// Rows of orders with different series or movement types ask first; "No" writes nothing.
TEST_F(LotReleaseTest, SeveralSeriesAskBeforeReleasing) {
  production_order("A", {"I1"});
  production_order("B", {"I3"});
  lot("P1", "L1", 7);
  lot("P1", "L2", 5);
  movement("P1", "L1", "E", 7, "A");
  movement("P1", "L2", "E", 5, "B");
  frmLiberaFat_Lote& f = open();
  refresh(f);
  ASSERT_TRUE(type(f.rptOP, 0, frmLiberaFat_Lote::kOpFaturar, "1"));
  ASSERT_TRUE(type(f.rptOP, 1, frmLiberaFat_Lote::kOpFaturar, "1"));
  host.answer(kTwoSeries, ui::vbNo);
  f.cmdLiberar.user_click();
  EXPECT_EQ(released(), "I1=0/0 I2=0/0 I3=0/0");
}

// Two workstations releasing the same item at once queue on the order: the item ends with one
// release, not two added up.
TEST_F(LotReleaseTest, TwoWorkstationsReleasingOneOrderLeaveOneRelease) {
  run_on_workstations(2, [](int, db::Connection& c) { release_lots(c, {{"L1", 3, "I1", "V1"}}); });
  EXPECT_EQ(released(), "I1=3/3 I2=0/0 I3=0/0");
  EXPECT_EQ(lot_rows("V1"), "I1:L1=3");
}

// An item that left its order between the loading and the release stops it with a message and
// writes nothing.
TEST_F(LotReleaseTest, AnItemNoLongerOnItsOrderStopsTheRelease) {
  EXPECT_THROW(release_lots(conn(), {{"L1", 3, "I1", "V1"}, {"L2", 1, "I3", "V1"}}),
               std::runtime_error);
  EXPECT_EQ(released(), "I1=0/0 I2=0/0 I3=0/0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten_Fat_Series"), "0");
}

// The lots in stock of a warehouse: every lot with a balance there beside each stock row, one
// row without a lot otherwise; the origin options; the order item of a production origin and of
// an inbound one reached through its purchase order.
TEST_F(LotReleaseTest, LotsInStockShowTheOrderItemOfTheirOrigin) {
  warehouse(kOther, "Outro");
  stock_row("P1", kMain, "5");
  stock_row("P2", kMain, "3");
  stock_row("P2", kOther, "0");
  production_order("A", {"I1"});
  lot("P1", "L1", 5);
  lot("P1", "L2", 2);
  lot("P1", "L3", 4);
  movement("P1", "L1", "E", 5, "A");
  movement("P1", "L1", "E", 5, "", "FI1", "2026-01-01");
  movement("P1", "L2", "E", 2, "", "FI1");
  in_warehouse("P1", "L1", kMain, 5);
  in_warehouse("P1", "L2", kMain, 2);
  in_warehouse("P1", "L3", kOther, 4);
  conn().execute_script(
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code) VALUES ('F1', ' 000123 ');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey) VALUES ('FI1', 'F1');"
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_sell_code) VALUES ('B1', 'PC-I3');"
      "INSERT INTO Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiit_fkey, fioi_buoi_fkey,"
      " fioi_prod_fkey) VALUES ('FI1', 'B1', 'P1');");
  frmLiberaFat_Lote& f = open();
  f.cboAlmoxarifados.SetListIndex(ui::find_key(f.cboAlmoxarifados, kMain));
  const auto rows = [&] {
    f.cmdRefreshGrid_LT.user_click();
    std::string out;
    for (int r = 0; r < f.rptItens.Records().Count(); ++r) {
      for (int c : {0, 2, 3, 4, 5, 8, 12, 15}) out += cell(f.rptItens, r, c) + "|";
      out += "\n";
    }
    return out;
  };
  EXPECT_EQ(rows(),
            "P1|5|L1|OPA||NV1|9,00|I1|\n"
            "P1|5|L2||000123|NV2|7,00|I3|\n"
            "P2|3|||||0,00||\n");
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "3 itens localizados...");
  f.optLote_NF.SetValue(true);
  EXPECT_EQ(rows(),
            "P1|5|L1|OPA||NV1|9,00|I1|\n"
            "P1|5|L2||000123|NV2|7,00|I3|\n");
  f.optLote_OP.SetValue(true);
  EXPECT_EQ(rows(), "P1|5|L1|OPA||NV1|9,00|I1|\n");
  // A quantity typed on this tab is only checked.
  f.optLote_Todos.SetValue(true);
  rows();
  host.answer("Não há Pedido", 1);
  EXPECT_FALSE(type(f.rptItens, 2, frmLiberaFat_Lote::kLtFaturar, "1"));
  EXPECT_TRUE(type(f.rptItens, 0, frmLiberaFat_Lote::kLtFaturar, "1"));
  EXPECT_EQ(released(), "I1=0/0 I2=0/0 I3=0/0");
}

// The workbench's button opens the screen the start installs.
TEST_F(LotReleaseTest, TheWorkbenchButtonOpensTheScreen) {
  install_lot_release_screen();
  invoicing::frmFaturamento& w = Forms().get<invoicing::frmFaturamento>();
  w.Show();
  w.cmdLiberacaoLoteOP.user_click();
  EXPECT_TRUE(Forms().find<frmLiberaFat_Lote>() != nullptr);
}

}  // namespace
}  // namespace stock::test
