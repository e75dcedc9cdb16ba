// The supplier purchase analysis: the supplier set through CurrentKey and the activation check,
// the purchase-order and received-item lists with their filters, statuses and totals, the
// report statement and the inbound document viewer hook.
#include <gtest/gtest.h>

#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "purchasing/screens/supplier_rating/frmDistributor_Analise_ComprasFat.h"
#include "purchasing/tests/ipe_fixture.h"

namespace purchasing {
namespace {

namespace pa = purchase_analysis;

// Fills orders and inbound documents with a few items whose quantities put them in different
// delivery states, then works the form's filters and reads the lists back one column at a time.
// The item key shown in a column identifies which rows passed a filter, and the panels are checked
// against sums worked out from quantities and prices. The supplier key must be set before the form
// is shown, because activation fails without one. The last test also checks the report statement
// built from the same filter controls, and the replaceable viewer that receives a document key.
class PurchaseAnalysisTest : public test::IpeTest {
 protected:
  void SetUp() override {
    IpeTest::SetUp();
    supplier("01000001", "ACME");
    supplier("01000002", "OUTRO");
    conn().execute("UPDATE Distributor SET dist_alia = 'ACME LTDA' WHERE dist_pkey = '01000001'");
    conn().execute(
        "INSERT INTO Employee (empl_pkey, empl_code, empl_desc, empl_alia) VALUES"
        " ('E1', '1', 'JOÃO', 'JOÃO')");
    product("PA", "ARRUELA 10");
    // The apostrophe in this name is needed by the text filter tests: a filter that put the text
    // into the SQL unquoted would fail on it.
    product("PB", "BUCHA D'AGUA");
    product("PC", "CANO");
  }
  // An order item with its ordered and delivered quantity and unit price; the order (created
  // once) registered `when` (a timestamp text).
  void order_item(const std::string& key, const std::string& order_key, const std::string& prod,
                  const char* qty, const char* delivered, const char* price,
                  const char* when = "2026-01-10 00:00", const char* buyer = "E1",
                  const char* supplier_key = "01000001") {
    // The first item of an order creates it; for later items the insert does nothing, so their
    // date, buyer and supplier arguments have no effect. A null buyer is stored as SQL NULL.
    conn().execute(
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey, buyo_buye_empl_fkey,"
        " buyo_regi_date) VALUES ($1, $1, $2, $3, $4::timestamp) ON CONFLICT DO NOTHING",
        {db::Value(order_key), db::Value(supplier_key), buyer ? db::Value(buyer) : db::Value(),
         db::Value(when)});
    conn().execute(
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
        " buoi_deli_qty, buoi_unit_pric, buoi_deli_date) VALUES ($1, $2, $3, $4::numeric,"
        " $5::numeric, $6::numeric, '2026-01-20')",
        {db::Value(key), db::Value(order_key), db::Value(prod), db::Value(qty),
         db::Value(delivered), db::Value(price)});
  }
  void inbound_item(const std::string& key, const std::string& doc, const std::string& prod,
                    const char* qty, const char* pending, const char* price,
                    const char* when = "2026-01-10 15:00") {
    // As with orders, the document keeps the date given with its first item. The supplier is
    // fixed, so these rows belong to 01000001.
    conn().execute(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_date)"
        " VALUES ($1, $1, '01000001', $2::timestamp) ON CONFLICT DO NOTHING",
        {db::Value(doc), db::Value(when)});
    // Here the pending quantity is stored, whereas an order item stores the delivered one. An item
    // with nothing pending is complete, and one with its full quantity pending is untouched.
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,"
        " fiit_qtde_pend, fiit_unit_pric) VALUES ($1, $2, $3, $4::numeric, $5::numeric,"
        " $6::numeric)",
        {db::Value(key), db::Value(doc), db::Value(prod), db::Value(qty), db::Value(pending),
         db::Value(price)});
  }
  // Joins one column of the list with commas, from top to bottom. List items count from 1, and
  // column 0 is the item's own text, not a subitem. Values with decimal commas run together, so
  // "10,000,4,000" is two quantities.
  static std::string column(const ui::ListView& list, int sub) {
    std::string out;
    for (int i = 1; i <= list.ItemCount(); ++i) {
      ui::ListItem& item = const_cast<ui::ListView&>(list).Item(i);
      out += (i > 1 ? "," : "") + (sub == 0 ? item.Text() : item.SubItems(sub));
    }
    return out;
  }
  void open(frmDistributor_Analise_ComprasFat& f) {
    f.SetCurrentKey("01000001");
    f.Show();
  }

  ui_test::TestHost host;
};

// Sets a good key, then one that belongs to no supplier. The code panel shows the key without its
// first two characters, and the description panel shows the name followed by the alias in
// brackets.
TEST_F(PurchaseAnalysisTest, TheKeyShowsTheSupplierAndAKeyOfNoSupplierFailsActivation) {
  frmDistributor_Analise_ComprasFat f;
  f.SetCurrentKey("01000001");
  EXPECT_EQ(f.panCust_Code.Caption(), "000001");
  EXPECT_EQ(f.panCust_Desc.Caption(), "ACME (ACME LTDA)");
  EXPECT_EQ(f.cboPosicao_0.Text(), "<TODOS>");
  EXPECT_EQ(f.cboOrderNota.Text(), "Emissao");
  EXPECT_EQ(f.dtpEmissaoInicio.Value(), vb::Date());
  EXPECT_EQ(f.lvwPedidos.ItemCount(), 0);

  f.SetCurrentKey("01999999");
  // An unknown key is not kept: CurrentKey and the code panel become empty, while the description
  // panel still shows the previous supplier.
  EXPECT_EQ(f.CurrentKey(), "");
  EXPECT_EQ(f.panCust_Code.Caption(), "");
  EXPECT_EQ(f.panCust_Desc.Caption(), "ACME (ACME LTDA)");
  // The error leaves through Show, which runs the activation check, so a caller has to expect it
  // there and not when the key is set.
  try {
    f.Show();
    FAIL() << "no error";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), -1);
    EXPECT_EQ(e.description(), "Propriedade \"CurrentKey\" não ajustada.");
    EXPECT_EQ(e.source(), "frmDistributor_Analise_ComprasFat.Form_Activate()");
  }
}

// Five order items, of which three may be listed: I4 has no buyer and I5 belongs to another
// supplier. The last item listed was registered at 17:45 on the end day, which must count in full.
TEST_F(PurchaseAnalysisTest, OrderItemsFollowTheFiltersAndTotalTheirValues) {
  order_item("I1", "P1", "PA", "10", "10", "2.5");                  // delivered
  order_item("I2", "P1", "PB", "5", "0", "3");                      // pending
  order_item("I3", "P2", "PC", "8", "3", "1", "2026-01-31 17:45");  // partial, late on the end day
  order_item("I4", "P3", "PA", "1", "0", "1", "2026-01-10", nullptr);  // no buyer: not listed
  order_item("I5", "P4", "PA", "1", "0", "1", "2026-01-10", "E1", "01000002");  // other supplier
  // The reference is stored with blanks around it and must be listed without them. Products with
  // no reference of this supplier stay in the list with an empty cell, hence "REF-A,,".
  conn().execute(
      "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey, disp_refe)"
      " VALUES ('D1', 'PA', '01000001', ' REF-A ')");
  frmDistributor_Analise_ComprasFat f;
  open(f);
  f.dtpEmissaoInicio.SetValue(vb::DateSerial(2026, 1, 1));
  f.dtpEmissaoFinal.SetValue(vb::DateSerial(2026, 1, 31));
  f.cboOrderPedido.SetListIndex(3);  // Descrição
  f.cmdRefreshGridPedido.user_click();
  EXPECT_EQ(column(f.lvwPedidos, 3), "ARRUELA 10,BUCHA D'AGUA,CANO");
  EXPECT_EQ(column(f.lvwPedidos, 2), "REF-A,,");
  EXPECT_EQ(column(f.lvwPedidos, 8), "JOÃO,JOÃO,JOÃO");
  EXPECT_EQ(column(f.lvwPedidos, 9), "I1,I2,I3");
  // 10 x 2.50 + 3 x 1 delivered; 5 x 3 + 5 x 1 pending.
  EXPECT_EQ(f.panPedido_TotalFaturado.Caption(), "28,00");
  EXPECT_EQ(f.panPedido_TotalPendente.Caption(), "20,00");
  EXPECT_EQ(f.panPedido_Total.Caption(), "48,00");
  // The quantity total adds what was ordered, 10 + 5 + 8 = 23, whether delivered or not.
  EXPECT_EQ(f.panPedido_QtdeTotal.Caption(), "23,00");

  // Status 0 is all, 1 delivered, 2 pending and 3 partly delivered. The flag chooses between the
  // product list and the text search, and the one not chosen is ignored: with PA listed but the
  // text search on, only I2 is found. An empty product list or a blank text filters nothing, and
  // the text matches regardless of case.
  struct Case {
    int status;
    bool partial;
    std::vector<std::string> products;
    std::string text;
    const char* items;
  } cases[] = {
      {1, false, {}, "", "I1"},
      {2, false, {}, "", "I2"},
      {3, false, {}, "", "I3"},
      {0, false, {"PA", "PC"}, "", "I1,I3"},
      {0, true, {"PA"}, "bucha d'", "I2"},
      {0, true, {}, "  ", "I1,I2,I3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    // The form is the same for all cases, so products left from the previous case would narrow the
    // next one.
    f.perProdutos_0.RemoveAll();
    for (const std::string& p : c.products) f.perProdutos_0.AddEntry(p, p);
    (c.partial ? f.optParcial_0 : f.optEspecifico_0).SetValue(true);
    f.txtProd_Parcial_0.SetText(c.text);
    f.cboPosicao_0.SetListIndex(c.status);
    f.cmdRefreshGridPedido.user_click();
    EXPECT_EQ(column(f.lvwPedidos, 9), c.items);
  }

  f.cmdLimparPedido.user_click();
  EXPECT_EQ(f.lvwPedidos.ItemCount(), 0);
  // Clearing sets the start date 15 days back, not to today as setting the supplier key does.
  EXPECT_EQ(f.dtpEmissaoInicio.Value(), vb::DateAdd("d", -15, vb::Date()));
  EXPECT_EQ(f.cboPosicao_0.ListIndex(), 0);
}

// The pending quantity decides the status: F1 has 0 of 10 pending and is complete, F2 has 4 of 4
// and is pending, F3 has 2 of 6 and is partial. F3 is also dated in the last minute of the end
// day.
TEST_F(PurchaseAnalysisTest, ReceivedItemsByStatusAndTheirDocumentInTheViewer) {
  inbound_item("F1", "N1", "PA", "10", "0", "1.5");
  inbound_item("F2", "N1", "PB", "4", "4", "2");
  inbound_item("F3", "N2", "PC", "6", "2", "1", "2026-01-31 23:59:30");
  frmDistributor_Analise_ComprasFat f;
  open(f);
  f.tabVendas.SetTab(1);
  f.dtpEmissaoInicio_Fiscal.SetValue(vb::DateSerial(2026, 1, 1));
  f.dtpEmissaoFinal_Fiscal.SetValue(vb::DateSerial(2026, 1, 31));
  // Indexed by status, with 0 for all items.
  const char* expected[] = {"F1,F2,F3", "F1", "F2", "F3"};
  for (int status = 0; status < 4; ++status) {
    f.cboPosicao_1.SetListIndex(status);
    f.cmdRefreshGridNota.user_click();
    EXPECT_EQ(column(f.lvwNotas, 7), expected[status]) << status;
  }
  f.cboPosicao_1.SetListIndex(0);
  f.cmdRefreshGridNota.user_click();
  // 10 x 1.50 + 4 x 2 + 6 x 1 = 29, over the full quantities and not just the part no longer
  // pending; the quantities add up to 20.
  EXPECT_EQ(f.panTotalFaturado.Caption(), "29,00");
  EXPECT_EQ(f.panNota_QtdeTotal.Caption(), "20,00");
  EXPECT_EQ(column(f.lvwNotas, 4), "10,000,4,000,6,000");

  f.tbrNotas.user_click("Detalhes");  // no row selected: nothing
  EXPECT_TRUE(host.dialog_texts().empty());
  f.lvwNotas.user_click(f.lvwNotas.Item(3));
  // The answer is queued before the click that brings up the message. With no viewer installed,
  // the button reports that the function is unavailable.
  host.answer("A função \"Consulta de Nota Fiscal de Entrada\" não está disponível nesta versão.",
              ui::vbOK);
  f.tbrNotas.user_click("Detalhes");
  std::string opened;
  pa::install_inbound_viewer([&](const std::string& key) { opened = key; });
  f.tbrNotas.user_click("Detalhes");
  // The viewer is held outside the form and captures a local variable by reference, so it is
  // removed before that variable goes out of scope.
  pa::install_inbound_viewer(nullptr);
  // The viewer gets the key of the document, N2, not that of the selected item, F3.
  EXPECT_EQ(opened, "N2");

  // Without a start date the report statement has no period; a quote stays inside its literal.
  f.dtpEmissaoInicio_Fiscal.SetValue(std::nullopt);
  f.optParcial_1.SetValue(true);
  f.txtProd_Parcial_1.SetText("BUCHA D'$1");
  const pa::Statement report = pa::inbound_report(f.Filter(1));
  EXPECT_EQ(report.sql.find("fiin_date >="), std::string::npos);
  // Inlining puts the parameter values into the SQL text. The value holds both a quote and a "$1":
  // the quote must be doubled, and the "$1" must stay as typed instead of being taken for a
  // parameter.
  const std::string sql = pa::inlined(report);
  EXPECT_NE(sql.find("LIKE 'BUCHA D''$1%'"), std::string::npos) << sql;
  // The inlined text is passed on with no parameters beside it, so it has to be a complete
  // statement. No product name starts with the search text, hence no rows.
  EXPECT_EQ(rows(sql), "");
}

}  // namespace
}  // namespace purchasing
