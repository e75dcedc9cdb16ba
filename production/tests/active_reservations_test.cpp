// The active reservations window: every reservation of a product with the document holding
// it, oldest first, its total, a key of no product, and a row with no document to open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "production/screens/reservation/frmEmpenhos.h"
#include "production/tests/production_fixture.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "stock/reservation/reservation.h"

namespace production::test {
namespace {

// Sets up a product P made of two A, and a sales order V1 of customer CLI with one item S1 for A,
// so that reservations of A can come from a sale or from production.
class ActiveReservationsTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    product("P");
    product("A");
    sheet("P", {{"A", 2}});
    // The customer's alias is stored with blanks around it on purpose: the rows are expected to
    // show it trimmed.
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_alia) VALUES ('CLI', ' Padaria Sol ');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey) VALUES ('V1', '777',"
        " 'CLI');"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_deli_date)"
        " VALUES ('S1', 'V1', 'A', '2024-04-10')");
  }
  // Joins the compared columns with "|". A cell's caption wins over its value, since that is the
  // text on show; columns 3 and 5 are left out of the comparison.
  static std::string row(frmEmpenhos& f, int r) {
    std::string out;
    ui::ReportRecord& record = f.rptEmpenhos.Records().Record(r);
    for (int c : {0, 1, 2, 4, 6, 7}) {
      const ui::ReportRecordItem& item = record.Item(c);
      out +=
          (c ? "|" : "") + (item.Caption().empty() ? item.Value().text_or_empty() : item.Caption());
    }
    return out;
  }
  ui_test::TestHost host;
};

// Three reservations of A are made: for the sales order item, for a production order, and one
// naming no document.
TEST_F(ActiveReservationsTest, ListsEveryReservationWithItsDocumentOldestFirst) {
  std::string serial;
  ASSERT_TRUE(stock::Stock_Reservations().Add_Lock("A", 3, serial, "", "", "S1", "", kMP, ""));
  // The statement has no WHERE, so it has to run while this is the sole reservation. The
  // back-dating makes it the oldest and so the first row.
  conn().execute("UPDATE Stock_Lock SET stol_regi_date = '2024-03-01'");
  OrderRequest r = request("P", 10);
  // Linking the production order to V1 and S1 is what lets its row show the customer. Ten P at two
  // A each reserve the 20 expected below.
  r.sDEP_Vivi_Fkey = "V1";
  r.sDEP_Seli_Fkey = "S1";
  add(r);
  // Add_Lock takes `serial` by reference, so it is emptied before it is used for another
  // reservation.
  serial.clear();
  ASSERT_TRUE(stock::Stock_Reservations().Add_Lock("A", 1.5, serial, "CARD", "", "", "", kPA, ""));

  vb::Regional comma;
  // Regional settings with a decimal comma hold for the rest of the test, which is why 3 is
  // expected as 3,0000.
  vb::RegionalScope scope(comma);
  frmEmpenhos f;
  f.Load();
  f.Prod_Pkey("A");
  EXPECT_EQ(f.panProduto.Caption(), "C-A - Produto A");
  ASSERT_EQ(f.rptEmpenhos.Records().Count(), 3);
  EXPECT_EQ(row(f, 0), "Pedido de Venda|777|3,0000|Matéria-prima|Padaria Sol|ESTACAO-01");
  EXPECT_EQ(row(f, 1), "Ordem de Produção|0000000001|20,0000|Matéria-prima|Padaria Sol|ESTACAO-01");
  EXPECT_EQ(row(f, 2), "?? ERRO ??|?? ERRO ??|1,5000|Acabados||ESTACAO-01");
  // The footer adds up the three rows: 3 + 20 + 1.5 = 24.5.
  EXPECT_EQ(f.rptEmpenhos.FooterRecords().Record(0).Item(2).Caption(), "24,5000");

  // A row without a document to open.
  f.rptEmpenhos.SetFocusedRow(&f.rptEmpenhos.Rows().Row(2));
  // The answer is queued before the click, because the dialog opens and has to be answered within
  // it.
  host.answer(1);
  f.cmdDetalhes.Click();
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].instruction, "Detalhe Indisponível");

  // A key of no product keeps the list under the error text.
  f.Prod_Pkey("NADA");
  EXPECT_EQ(f.panProduto.Caption(),
            "ERRO! PRODUTO NÃO ENCONTRADO! A LISTAGEM ABAIXO NÃO FOI ATUALIZADA!");
  EXPECT_EQ(f.rptEmpenhos.Records().Count(), 3);
}

TEST_F(ActiveReservationsTest, TheSalesOrderOfARowOpensReadOnly) {
  Session().BranchCode = "001";
  // V1 gets a site, a fiscal series and a movement type, so that the sales order form has a
  // complete order to open.
  conn().execute_script(
      "INSERT INTO Site (site_pkey, site_code, site_alia) VALUES ('001', '001', 'MATRIZ');"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default)"
      " VALUES ('1', 'SERIE UM', 0, 1);"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda, moty_pv)"
      " VALUES ('01VEND', 'VEND', 'VENDA', 'S', 1, 1);"
      "UPDATE Sell_Order SET vivi_site = '001', vivi_seri = '1', vivi_moty_fkey = '01VEND'");
  std::string serial;
  ASSERT_TRUE(stock::Stock_Reservations().Add_Lock("A", 3, serial, "", "", "S1", "", kMP, ""));
  frmEmpenhos f;
  f.Load();
  f.Prod_Pkey("A");
  f.rptEmpenhos.SetFocusedRow(&f.rptEmpenhos.Rows().Row(0));
  bool shown = false;
  // The handler runs inside the click. Its checks would be skipped without notice if the form did
  // not open, so `shown` records that it did.
  host.on_modal<sales::frmPedVenda>([&](sales::frmPedVenda& order) {
    shown = true;
    EXPECT_EQ(order.CurrentKey(), "V1");
    EXPECT_EQ(order.TipoDocumento(), 2);
    EXPECT_FALSE(order.Updatable());
    EXPECT_FALSE(order.cmdSave.Visible());
    // Ends the modal form and lets the click return.
    order.Unload();
  });
  f.cmdDetalhes.Click();
  EXPECT_TRUE(shown);
  // The streamed text is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(host.dialogs().empty()) << host.dialog_texts().front();
}

}  // namespace
}  // namespace production::test
