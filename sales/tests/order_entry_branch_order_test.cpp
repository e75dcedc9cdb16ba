// A sales order filled from another branch's purchase order, read through a second connection
// whose tables stand for the buying branch's database (a schema of its own, first on that
// connection's search path).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class OrderEntryBranchOrderTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    std::string script = "CREATE SCHEMA compradora;";
    for (const char* table : {"Site", "Buy_Order", "Buy_Order_Iten", "Sell_Order",
                              "Sell_Order_Iten", "Customer", "Product"})
      script += std::string("CREATE TABLE compradora.") + table + " (LIKE public." + table +
                " INCLUDING DEFAULTS INCLUDING IDENTITY);";
    conn().execute_script(
        script +
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
        " moty_pv, moty_orc_pv, moty_movi_esto) VALUES ('010036', '0036', 'VENDA FILIAL', 'S',"
        " 1, 1, 1, 0);"
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_status, cust_stat, cust_coun,"
        " cust_docu_01) VALUES ('01000002', 'Filial Campinas', '2', 'SP', 'BRASIL',"
        " '12345678000190');"
        "UPDATE Product SET prod_sell_pric4 = 80 WHERE prod_pkey = 'P1';"
        "UPDATE Product SET prod_sell_pric4 = 0, prod_buy__pric = 30 WHERE prod_pkey = 'P2';"
        "INSERT INTO compradora.Site (site_pkey, site_site, site_docu_01) VALUES ('S1', '001',"
        " '12.345.678/0001-90');"
        "INSERT INTO compradora.Customer (cust_pkey, cust_code, cust_alia) VALUES ('C9', '000900',"
        " 'Cliente Final');"
        "INSERT INTO compradora.Sell_Order (vivi_pkey, vivi_cust_fkey, vivi_docu_numb) VALUES"
        " ('V1', 'C9', '0000000555');"
        "INSERT INTO compradora.Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_deli_date,"
        " seli_cust_invo) VALUES ('SI1', 'V1', '2026-04-10', 'PC-77');"
        "INSERT INTO compradora.Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
        " ('X1', 'p1', 'Produto Um da filial'), ('X2', 'P2', 'Produto Dois'), ('X3', 'SO-LA',"
        " 'Só na filial');"
        "INSERT INTO compradora.Buy_Order (buyo_pkey) VALUES ('B1');"
        "INSERT INTO compradora.Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey,"
        " buoi_qty, buoi_deli_qty, buoi_canc_qty, buoi_seli_fkey, buoi_sequ) VALUES"
        " ('I1', 'B1', 'X3', 5, 0, 0, 'SI1', '1'),"    // not sold here: left out
        " ('I2', 'B1', 'X2', 10, 4, 1, 'SI1', '10'),"  // 5 still to deliver
        " ('I3', 'B1', 'X1', 3, 0, 0, 'SI1', '2'),"    //
        " ('I4', 'B1', 'X1', 10, 4, 6, 'SI1', '3'),"   // nothing left
        " ('I5', 'B1', 'X1', 2, 0, 0, NULL, '4');");   // serves no sale
    buying_ = std::make_unique<db::Connection>(params());
    buying_->execute("SET search_path TO compradora, public");
  }
  std::unique_ptr<db::Connection> buying_;
};

// The buying branch is the customer; the open items linked to its sales come in sequence
// order, priced from this database, with the sale's number and remark; the reference names
// the first item read even when its product is not sold here.
TEST_F(OrderEntryBranchOrderTest, OpenItemsBecomeTheOrdersLines) {
  auto f = open_form(2);
  fill_header(*f);
  f->VoqLoad_From_Buy_Order(*buying_, "zazuriz", "B1");
  EXPECT_EQ(f->movement_key(), "010036");
  EXPECT_EQ(f->perCustomer.Code(), "000002");
  EXPECT_EQ(f->txtOrcamento_Referente.Text(), "PEDIDO: PC-77 | CLIENTE: 000900 - Cliente Final");
  ASSERT_EQ(f->rptItens.Records().Count(), 2);
  struct Expected {
    const char *code, *pc;
    double qty, price;
  };
  const Expected expected[] = {{"P1", "2", 3, 80}, {"P2", "10", 5, 30}};
  for (int i = 0; i < 2; ++i) {
    const ui::ReportRecord& r = f->rptItens.Records().Record(i);
    EXPECT_EQ(text(r, item_col::Codigo), expected[i].code);
    EXPECT_EQ(text(r, item_col::ItemPC), expected[i].pc);
    EXPECT_EQ(number(r, item_col::Qtde), expected[i].qty);
    EXPECT_EQ(number(r, item_col::Unitario), expected[i].price);
    EXPECT_EQ(number(r, item_col::PrecoLista), expected[i].price);
    EXPECT_EQ(text(r, item_col::PedCliente), "0000000555");
    EXPECT_EQ(text(r, item_col::Memo), "PV: 0000000555 | 000900 - Cliente Final");
    EXPECT_EQ(text(r, item_col::ListaPreco), "1");
  }
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->panTotal_Pedido.Caption()), 3 * 80 + 5 * 30);
}

// Only the three installations that sell to their branches change the movement type; a
// branch without a customer here leaves the customer empty and the lines come all the same.
TEST_F(OrderEntryBranchOrderTest, OtherInstallationsKeepTheMovementType) {
  conn().execute("UPDATE Customer SET cust_docu_01 = '99' WHERE cust_pkey = '01000002'");
  auto f = open_form(2);
  fill_header(*f);
  const std::string before = f->movement_key();
  f->VoqLoad_From_Buy_Order(*buying_, "Outra", "B1");
  EXPECT_EQ(f->movement_key(), before);
  EXPECT_EQ(f->perCustomer.Code(), "");
  EXPECT_EQ(f->rptItens.Records().Count(), 2);
}

}  // namespace
}  // namespace sales::test
