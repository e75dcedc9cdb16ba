// The fixture of the budget tests: the sales order fixture (customers, products with stock,
// movement types), the four budget positions (open with 5 days of next action, closed,
// partial, revised), a stand-in pending-authorisation dialog that answers as told, and a
// builder for a budget of lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/tests/order_entry_fixture.h"
#include "sales/tests/sell_order_fixture.h"
#include "security/pending/PendingDialog.h"

namespace sales::test {

// One line of a test budget: its product, quantity and the dimensions of one piece.
struct BudgetTestLine {
  std::string product;
  double qty = 1;
  double length = 0, width = 0;
};

class BudgetTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    saved_factory_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<StandInPendingDialog>(pending); });
    conn().execute(
        "INSERT INTO Budget_Position (bupo_pkey, bupo_desc, bupo_sebu_aberto, bupo_sebu_fechado,"
        " bupo_sebu_parcial, bupo_sebu_revisado, bupo_proxima_acao_dias) VALUES"
        " ('01001', 'ABERTO', 1, 0, 0, 0, 5), ('01002', 'FECHADO', 0, 1, 0, 0, 0),"
        " ('01003', 'PARCIAL', 0, 0, 1, 0, 0), ('01004', 'REVISADO', 0, 0, 0, 1, 0)");
    conn().execute(
        "UPDATE Customer SET cust_code = '000001', cust_alia = 'UM' WHERE cust_pkey = 'C1'");
    // What the entry form needs to show an order made from a budget.
    conn().execute_script(
        "INSERT INTO Site (site_pkey, site_code, site_alia, site_stat) VALUES ('001', '001',"
        " 'MATRIZ', 'SP');"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default) VALUES"
        " ('1', 'SERIE UM', 0, 1);"
        "UPDATE Moviment_Type SET moty_code = moty_pkey, moty_venda = 1, moty_pv = 1,"
        " moty_orc_pv = 1;");
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_factory_));
    SellOrderTest::TearDown();
  }

  using Line = BudgetTestLine;
  static Cls_Sell_Order_Budget_Item item(const Line& l) {
    Cls_Sell_Order_Budget_Item i;
    i.Prod_Fkey = l.product;
    i.Prod_Bar__Code = l.product;
    i.Prod_Desc = "Produto " + l.product;
    i.Qty = l.qty;
    i.Comprimento = l.length;
    i.Largura = l.width;
    i.Unit_Pric = 10;
    i.Almx_Pkey = kWarehouse;
    return i;
  }
  static Cls_Sell_Order_Budget budget(const std::vector<Line>& lines,
                                      const std::string& customer = "C1") {
    Cls_Sell_Order_Budget b;
    b.Cust_Fkey = customer;
    b.Moty_Fkey = "VENDA";
    b.Seri = "1";
    b.Regi_Date = vb::DateTime::from_parts(2024, 3, 5, 10, 0, 0);
    b.Valu = 1000;
    for (size_t n = 0; n < lines.size(); ++n) {
      Cls_Sell_Order_Budget_Item i = item(lines[n]);
      i.Orde = static_cast<int>(n + 1);
      b.AddItem(i);
    }
    return b;
  }
  // A stored budget of the lines, approved.
  std::string saved(const std::vector<Line>& lines) {
    Cls_Sell_Order_Budget b = budget(lines);
    EXPECT_TRUE(b.Save());
    return b.Pkey;
  }
  std::vector<std::string> item_keys(const std::string& budget_key) {
    std::vector<std::string> out;
    db::Recordset rs = conn().open(
        "SELECT sebi_pkey FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 ORDER BY"
        " sebi_orde",
        {db::Value(budget_key)});
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }

  PendingLog pending;

 private:
  PendingDialogFactory saved_factory_;
};

}  // namespace sales::test
