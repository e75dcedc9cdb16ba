// The cost classes of the technical sheet and of the older confection model, and the frozen
// copy of a sheet kept for a sales-order item, on the real database.
#include <gtest/gtest.h>

#include <string>

#include "core/data/marn_generic_transaction.h"
#include "production/confection/Cls_Product_Mount.h"
#include "production/confection/tests/confection_fixture.h"

namespace {

namespace cf = production::confection;

// An empty subclass gives these tests a suite name of their own on the shared confection fixture.
class CostClassesTest : public confection_test::ConfectionTest {};

TEST_F(CostClassesTest, ASheetCostsItsLinesAtTheirSizesPlusItsAddedCost) {
  // S1 covers the odd lines: a size of -1 or NULL counts as 1, so such a line costs quantity times
  // unit cost, and the line of the product GONE, which is not in the register, adds nothing. S2
  // has no lines, which leaves its added cost.
  conn().execute_script(
      "INSERT INTO Product_Mount (prmo_pkey, prmo_add__cust) VALUES ('S1', 2.5), ('S2', 4);"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey) VALUES"
      " ('A1', 'A1', 'Montado', 'S1'), ('A2', 'A2', 'Sem itens', 'S2'), ('A3', 'A3', 'Sem ficha',"
      " NULL);"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_size) VALUES ('L1', 'S1', 'P-TUBO', 2, 2.5), ('L2', 'S1', 'P-TUBO', 3, -1),"
      " ('L3', 'S1', 'P-TUBO', 1, NULL), ('L4', 'S1', 'GONE', 9, 0);");
  cf::Cls_Product_Mount mount;
  // 2 × 2,5 × 5 + 3 × 5 + 1 × 5 + 2,50.
  EXPECT_EQ(mount.GetCust("A1").to_string(), "47.5");
  EXPECT_EQ(mount.GetCust("A2").to_string(), "4");
  // A product without a sheet costs zero and raises no error.
  EXPECT_EQ(mount.GetCust("A3").to_string(), "0");
}

TEST_F(CostClassesTest, AnOlderConfectionCostsItsBaseByItsDimensions) {
  struct Case {
    double width, length, qty;
    const char* cost;
  };
  cf::Cls_Product_Confection confection;
  int n = 0;
  // The base costs width × length × quantity × 10. A dimension of zero counts as 1, so 0.5 × 1 × 3
  // × 10 = 15 and 1 × 1 × 3 × 10 = 30. A negative width would give -30, and the result is held at
  // 0.
  for (const Case& c :
       {Case{0.5, 2, 3, "30"}, Case{0.5, 0, 3, "15"}, Case{0, 0, 3, "30"}, Case{-0.5, 2, 3, "0"}}) {
    // One key serves as composition, product and bar code, so each case has its own pair of rows
    // and the cost can be asked for by that key.
    const std::string key = "OLD" + std::to_string(++n);
    conn().execute(
        "INSERT INTO Product_Composition (prco_pkey, prco_prod_fkey, prco_base_qty,"
        " prco_base_comp, prco_base_larg) VALUES ($1, 'P-TELA', $2, $3, $4)",
        {db::Value(key), db::Value(c.qty), db::Value(c.length), db::Value(c.width)});
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prco_fkey) VALUES ($1,"
        " $1, 'Confeccionado', $1)",
        {db::Value(key)});
    EXPECT_EQ(confection.GetCust(key).to_string(), c.cost)
        << c.width << " x " << c.length << " x " << c.qty;
  }
  // OLD1 costs 30 from the first case. The line adds 2 × 1.5 × 5 = 15 and the added cost 1,
  // together 46.
  conn().execute(
      "INSERT INTO Product_Composition_Iten (prit_prco_fkey, prit_prod_fkey, prit_qty, prit_size)"
      " VALUES ('OLD1', 'P-TUBO', 2, 1.5)");
  conn().execute("UPDATE Product_Composition SET prco_add__cust = 1 WHERE prco_pkey = 'OLD1'");
  EXPECT_EQ(confection.GetCust("OLD1").to_string(), "46");
  // P-TUBO exists but has no older composition, so this class gives zero and does not fall back to
  // its purchase price.
  EXPECT_EQ(confection.GetCust("P-TUBO").to_string(), "0");
}

TEST_F(CostClassesTest, RegisteringAnOrderItemTwiceKeepsOneCopyWithTheConfectionLines) {
  // The base line has a width and no orientation, the other line the reverse. A copy that dropped
  // one of these columns, or the order, would show up in the text compared at the end.
  conn().execute_script(
      "INSERT INTO Product_Mount (prmo_pkey) VALUES ('S1');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey) VALUES"
      " ('C1', 'C1', 'Confeccionado', 'S1');"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_composicao_base, prmi_composicao_base_largr, prmi_order) VALUES"
      " ('B', 'S1', 'P-TELA', 3, 1, 1.2, 0);"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_composicao_orientacao, prmi_order) VALUES ('I', 'S1', 'P-TUBO', 2, 'C', 1);");
  cf::Cls_Product_Mount mount;
  for (int i = 0; i < 2; ++i) {
    // Each registration runs in its own committed transaction, so the second one meets the stored
    // copy of the first and has to replace it.
    Marn_Generic::TransactionScope tx(conn(), "test");
    mount.Registrar_Historico_Ficha_Tecnica("C1", "ITEM1");
    tx.commit();
  }
  // The outer count shows a single copy for ITEM1, and the aggregate shows its two lines without
  // duplicates, in their order.
  EXPECT_EQ(text("SELECT count(*) || ' ' || (SELECT string_agg(i.prmi_composicao_base || ' ' ||"
                 " COALESCE(i.prmi_composicao_orientacao, '-') || ' ' ||"
                 " COALESCE(i.prmi_composicao_base_largr::numeric(9,1)::text, '-'), ', ' ORDER BY"
                 " i.prmi_order) FROM Product_Mount_Iten i JOIN Product_Mount m ON m.prmo_pkey ="
                 " i.prmi_prmo_fkey WHERE m.prmo_seli_fkey = 'ITEM1') FROM Product_Mount WHERE"
                 " prmo_seli_fkey = 'ITEM1'"),
            "1 1 - 1.2, 0 C -");
}

}  // namespace
