// The fixture of the sales return tests: an invoice of customer 01000001 (P1 10 × 10,00 and P2
// 5 × 20,00, number 0000000123, delivered in the branch's state), a return movement type that
// enters stock, a sale movement type and a seller for the exchange order, and the return
// screen loaded on the invoice.
#pragma once

#include <string>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/returns/frmDocument_Out_Return.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::test {

class ReturnsTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_deli_adrr,"
        " cust_deli_numb, cust_deli_city, cust_stat, cust_consumidor_final) VALUES ('01000001',"
        " '000001', 'Cliente Devolução', 'CLIENTE DEV', 'Rua A', '10', 'Campinas', 'SP', 1)");
    movement_type("01DEVO", /*moves_stock=*/true,
                  "moty_tipo = 'E', moty_devo = 1, moty_code = 'DEVO', moty_desc = 'DEVOLUCAO',"
                  " moty_cfop_code = '1202', moty_cfop_oust = '2202', moty_cfop_ouco = '3202',"
                  " moty_cfop_desc = 'DEVOLUCAO DE VENDA'");
    // The exchange order reserves nothing, so its save asks no stock question.
    movement_type("01VEND", /*moves_stock=*/false,
                  "moty_code = 'VEND', moty_desc = 'VENDA TROCA', moty_stat = 0, moty_venda = 1");
    conn().execute("INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000001', 'JOAO')");
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_default) VALUES"
        " ('2', 'Pedidos', '1', 0) ON CONFLICT DO NOTHING");
    conn().execute(
        "UPDATE Fiscal_Series SET seri_default = 1, seri_name = 'NFE' WHERE seri_pkey = '1'");
    setting("Report_Directory", voq::test::source_path("invoicing/reports"));
    const std::string order =
        released_order({{"P1", 10, 10}, {"P2", 5, 20}}, {{30, 100}}, "01000001");
    ASSERT_TRUE(invoice({order}, sale_)) << ::testing::PrintToString(host.dialog_texts());
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_docu_numb = '0000000123', fiou_stat = '4',"
        " fiou_deli_stat = 'SP', fiou_deli_coun = 'BRASIL' WHERE fiou_pkey = $1",
        {sale_});
    host.clear_dialogs();
  }
  void TearDown() override {
    Forms().unload<frmDocument_Out_Return>();
    InvoicingTest::TearDown();
  }

  // The screen opened and loaded on number 123 (typed short, as users do).
  frmDocument_Out_Return& screen() {
    Forms().unload<frmDocument_Out_Return>();
    frmDocument_Out_Return& f = Forms().get<frmDocument_Out_Return>();
    f.Show();
    f.txtDocu_Numb.user_focus();
    f.txtDocu_Numb.user_replace("123");
    f.user_key(ui::vbKeyReturn);
    return f;
  }
  // The grid row of a product.
  static int row_of(const frmDocument_Out_Return& f, const std::string& product) {
    for (int r = 1; r < f.Grid.Rows(); ++r)
      if (f.Grid.TextMatrix(r, frmDocument_Out_Return::kProd) == product) return r;
    return -1;
  }
  // Types a quantity into a row's cell editor and confirms it with Enter.
  static void type_quantity(frmDocument_Out_Return& f, int row, const std::string& typed) {
    f.tabDevo.user_select_tab(1);
    f.Grid.user_click_cell(row, frmDocument_Out_Return::kQtde);
    f.Grid.user_double_click_cell(row, frmDocument_Out_Return::kQtde);
    f.TxtCell.user_replace(typed);
    f.user_key(ui::vbKeyReturn);
  }
  // Marks or unmarks a product's row.
  static void toggle(frmDocument_Out_Return& f, const std::string& product) {
    f.tabDevo.user_select_tab(1);
    f.Grid.user_click_cell(row_of(f, product), frmDocument_Out_Return::kSel);
  }
  // "&Gerar" confirmed; the refusal shown after the transaction, when one is expected, and
  // the closing message of a success or of a failure.
  void generate(frmDocument_Out_Return& f, const std::string& refusal = {}) {
    host.answer("Confirma devolução ?", ui::vbYes);
    if (!refusal.empty()) host.answer(refusal, ui::vbOK);
    host.answer(refusal.empty() ? kReturnDone : kReturnFailed, ui::vbOK);
    f.cmdGerar.user_click();
  }
  // What a return writes: documents, items, kardex rows and the stock of both products.
  std::string written() {
    return scalar(
        "SELECT (SELECT count(*) FROM Fiscal_Document_Out) || '/' || (SELECT count(*) FROM"
        " Fiscal_Document_Out_Item) || '/' || (SELECT count(*) FROM Kardex) || '/' ||"
        " (SELECT string_agg(trim_scale(stoc_actu_qty)::text, ',' ORDER BY stoc_prod_fkey)"
        " FROM Stock) || '/' || (SELECT count(*) FROM Customer_Credit) || '/' ||"
        " (SELECT count(*) FROM Sell_Order)");
  }
  // The return documents of the sale.
  std::string returns() {
    return scalar(
        "SELECT COALESCE(string_agg(fiou_stat || ':' || fiou_seri, ',' ORDER BY fiou_pkey), '')"
        " FROM Fiscal_Document_Out WHERE fiou_devo_fiou_fkey = $1",
        {sale_});
  }

  ui_test::TestHost host;
  std::string sale_;
};

}  // namespace invoicing::test
