// Items of an issued invoice into the entry form: each referenced row becomes a line at the
// invoice's price with the product's list price beside it, taxed anew for this document; a
// cancel adds nothing but still recomputes; a failure adds nothing; without the invoicing area
// the command is not available. The invoice chooser is a stand-in for the reference dialog,
// except where the invoicing area's own dialog is installed and used as the user would.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/manual_dialogs/reference/frmManual_Document_Ref.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_row.h"
#include "sales/order_entry/invoice_item_import.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class OrderEntryInvoiceImportTest : public OrderEntryTest {
 protected:
  ui::ReportRecord& line(frmPedVenda& f, int i) { return f.rptItens.Records().Record(i); }
  // The chooser answers `lines` (nullopt: closed), checking that no transaction is open.
  void choose(std::optional<std::vector<InvoiceImportLine>> lines) {
    invoice_item_import().choose = [this, lines] {
      ++shown;
      EXPECT_EQ(Session().Connection().transaction_depth(), 0) << "no transaction spans it";
      return lines;
    };
  }
  // A sale computing ICMS and IPI; inside the state P2 bears its own 18 % ICMS on the whole.
  void taxed_sale() {
    conn().execute_script(
        "UPDATE Moviment_Type SET moty_calc_icms = 1, moty_calc_ipi = 1 WHERE moty_pkey = "
        "'01VEND';"
        "UPDATE Site SET site_site = '001' WHERE site_code = '001';"
        "UPDATE Product SET prod_defa_tax1 = 18, prod_defa_tax1_base = 100 WHERE prod_pkey = "
        "'P2';");
  }
  int shown = 0;
};

// Only rows with a quantity, in the dialog's order; code, description and unit price from the
// invoice, the list price from the product (list 1, no discount); ICMS computed for this
// customer (18 %, not the invoice's 12 %) and the IPI computed (10 %) in the total; the
// header's customer order, warehouse and delivery date; totals and memo texts recomputed.
TEST_F(OrderEntryInvoiceImportTest, ReferencedRowsBecomeLinesTaxedForThisDocument) {
  taxed_sale();
  auto f = open_form(2);
  fill_header(*f);
  f->txtPedidoCliente.SetText("PC-77");
  f->cboAlmoxarifado.SetListIndex(0);
  const vb::DateTime delivery = vb::DateTime::from_parts(2031, 2, 3, 0, 0, 0);
  f->dtpDeli_Date.SetValue(delivery);
  choose(std::vector<InvoiceImportLine>{
      {.code = "P2 ",
       .description = " Produto da nota",
       .icms = 12,
       .ipi = 10,
       .unit_price = 40,
       .quantity = 2,
       .product_key = "P2"},
      {.code = "P1",
       .description = "Sem quantidade",
       .icms = 12,
       .unit_price = 1,
       .quantity = 0,
       .product_key = "P1"},
      {.code = "P1",
       .description = "Produto 1",
       .icms = 12,
       .unit_price = 80,
       .quantity = 1.5,
       .product_key = "P1"},
  });
  f->mnuImportar_NF_Click();

  EXPECT_EQ(shown, 1);
  ASSERT_EQ(f->rptItens.Records().Count(), 2);
  ui::ReportRecord& a = line(*f, 0);
  EXPECT_EQ(text(a, item_col::Codigo), "P2");
  EXPECT_EQ(text(a, item_col::Produto), "Produto da nota");
  EXPECT_EQ(text(a, item_col::ProdKey), "P2");
  EXPECT_EQ(number(a, item_col::Qtde), 2);
  EXPECT_EQ(number(a, item_col::PrecoLista), 50);
  EXPECT_EQ(number(a, item_col::Unitario), 40);
  EXPECT_EQ(number(a, item_col::Desconto), 0);
  EXPECT_EQ(number(a, item_col::SubTotal), 80);
  EXPECT_EQ(number(a, item_col::ICMS), 18);
  EXPECT_EQ(number(a, item_col::BaseICMS), 100);
  EXPECT_EQ(number(a, item_col::IPI), 10);
  EXPECT_EQ(number(a, item_col::TotalComImpostos), 88);
  EXPECT_EQ(value(a, item_col::ListaPreco).to_long(), 1);
  EXPECT_EQ(text(a, item_col::PedCliente), "PC-77");
  EXPECT_EQ(text(a, item_col::ItemPC), "0");
  EXPECT_EQ(text(a, item_col::AlmxKey), f->cboAlmoxarifado.ItemKey(0));
  EXPECT_EQ(text(a, item_col::KitChave), "");
  EXPECT_EQ(value(a, item_col::Entrega).to_date(), delivery);
  ui::ReportRecord& b = line(*f, 1);
  EXPECT_EQ(text(b, item_col::Codigo), "P1");
  EXPECT_EQ(number(b, item_col::Qtde), 1.5);
  EXPECT_EQ(number(b, item_col::PrecoLista), 100);
  EXPECT_EQ(number(b, item_col::SubTotal), 120);
  EXPECT_EQ(number(b, item_col::IPI), 0);

  EXPECT_DOUBLE_EQ(f->Total_Geral().to_double(), 208);
  EXPECT_GT(f->rptDuplicatas.Records().Count(), 0);
  EXPECT_NE(f->txtMemo_IPI.Text().find("10"), std::string::npos) << f->txtMemo_IPI.Text();
  EXPECT_NE(f->txtMemo_ICMS.Text().find("18"), std::string::npos) << f->txtMemo_ICMS.Text();
}

// The delivery of each line: a budget's is 0 days; an order whose header date is empty takes
// the server's date.
TEST_F(OrderEntryInvoiceImportTest, DeliveryIsZeroDaysOrTheServerDateWhenTheHeaderHasNone) {
  const vb::DateTime now = vb::DateTime::from_parts(2030, 7, 9, 10, 0, 0);
  voq::test::ClockPin pin(now, {&Session().Connection()});
  const std::vector<InvoiceImportLine> rows = {{.code = "P1",
                                                .description = "Produto 1",
                                                .unit_price = 9,
                                                .quantity = 1,
                                                .product_key = "P1"}};
  choose(rows);
  auto budget = open_form(1);
  fill_header(*budget);
  budget->mnuImportar_NF_Click();
  ASSERT_EQ(budget->rptItens.Records().Count(), 1);
  EXPECT_EQ(value(line(*budget, 0), item_col::Entrega).to_long(), 0);

  auto order = open_form(2);
  fill_header(*order);
  order->dtpDeli_Date.SetCheckBox(true);
  order->dtpDeli_Date.SetValue(std::nullopt);
  order->mnuImportar_NF_Click();
  ASSERT_EQ(order->rptItens.Records().Count(), 1);
  EXPECT_EQ(value(line(*order, 0), item_col::Entrega).to_date().date_part(), now.date_part());
}

// Closing the dialog adds nothing, yet the totals, the installments and the memo texts are
// worked out again; importing the same invoice twice adds its lines twice.
TEST_F(OrderEntryInvoiceImportTest, CancelAddsNothingButRecomputesAndASecondImportAddsAgain) {
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 2, 100);
  f->rptDuplicatas.Records().DeleteAll();
  f->txtMemo_IPI.SetText("x");
  f->panTotal_Pedido.SetCaption("0");
  choose(std::nullopt);
  f->mnuImportar_NF_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_GT(f->rptDuplicatas.Records().Count(), 0);
  EXPECT_NE(f->txtMemo_IPI.Text(), "x");
  EXPECT_EQ(frmPedVenda::read_number(f->panTotal_Pedido.Caption()), 200);

  choose(std::vector<InvoiceImportLine>{{.code = "P2",
                                         .description = "Produto 2",
                                         .unit_price = 5,
                                         .quantity = 1,
                                         .product_key = "P2"}});
  f->mnuImportar_NF_Click();
  f->mnuImportar_NF_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 3);
}

// A failure while the lines are worked out (here an amount out of range on the second row) is
// reported and adds none of them.
TEST_F(OrderEntryInvoiceImportTest, AFailureAddsNoneOfTheLines) {
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 1, 100);
  choose(std::vector<InvoiceImportLine>{{.code = "P1",
                                         .description = "Produto 1",
                                         .unit_price = 5,
                                         .quantity = 1,
                                         .product_key = "P1"},
                                        {.code = "P2",
                                         .description = "Produto 2",
                                         .unit_price = 5,
                                         .quantity = 1e15,
                                         .product_key = "P2"}});
  host.answer(ui::vbNo);  // no retry
  f->mnuImportar_NF_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_EQ(frmPedVenda::read_number(f->panTotal_Pedido.Caption()), 100);
}

// Without the invoicing area the command says so and changes nothing.
TEST_F(OrderEntryInvoiceImportTest, WithoutTheChooserTheCommandIsNotAvailable) {
  auto f = open_form(2);
  fill_header(*f);
  host.answer("A importação de itens de uma nota fiscal não está disponível.", ui::vbOK);
  f->mnuImportar_NF.Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 0);
}

// The installed reference dialog, prepared for a sales order, finds the issued invoice; the row
// given a quantity becomes the line: code, description, unit price, quantity and product of the
// dialog's row, the ICMS (18 %, not the invoice's 12 %) and IPI computed for this document.
TEST_F(OrderEntryInvoiceImportTest, TheInstalledDialogHandsOverTheReferencedRows) {
  using Ref = invoicing::frmManual_Document_Ref;
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_seri, fiou_docu_numb,"
      " fiou_date, fiou_moty_fkey, fiou_valu, fiou_cust_desc, fiou_deli_stat) VALUES ('N1',"
      " '4', '1', '0000000123', '2030-03-05 09:00', '01VEND', 260, 'Cliente Um', 'SP');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_bar__code, fiot_prod_desc, fiot_qty, fiot_unit_pric, fiot_tax1_rate,"
      " fiot_tax2_rate) VALUES ('O1', 'N1', 'P1', 'P1', 'Produto P1 da nota', 2, 30, 12, 0),"
      " ('O2', 'N1', 'P2', 'P2', 'Produto P2 da nota', 5, 40, 12, 10);");
  taxed_sale();
  invoicing::reference::install_reference_dialog();
  auto f = open_form(2);
  fill_header(*f);
  host.on_modal<Ref>([](Ref& d) {
    EXPECT_FALSE(d.tabNF.TabEnabled(Ref::kIncoming));
    EXPECT_FALSE(d.cmdReceber_Total.Enabled());
    EXPECT_EQ(Session().Connection().transaction_depth(), 0);
    d.cboSerie.user_select(0);
    d.txtSaida_Docu_Numb.SetText("123");
    d.cmdBuscar_Nossa.user_click();
    ASSERT_EQ(d.rptProdutos.Rows().Count(), 2);
    ui::ReportRow& p2 = d.rptProdutos.Rows().Row(1);
    EXPECT_TRUE(
        d.rptProdutos.user_edit(p2, *d.rptProdutos.Columns().Find(Ref::kReferenciada), "3"));
    d.cmdSave.user_click();
  });
  f->mnuImportar_NF_Click();
  EXPECT_EQ(Forms().find<Ref>(), nullptr);
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  ui::ReportRecord& l = line(*f, 0);
  EXPECT_EQ(text(l, item_col::Codigo), "P2");
  EXPECT_EQ(text(l, item_col::Produto), "Produto P2 da nota");
  EXPECT_EQ(text(l, item_col::ProdKey), "P2");
  EXPECT_EQ(number(l, item_col::Qtde), 3);
  EXPECT_EQ(number(l, item_col::Unitario), 40);
  EXPECT_EQ(number(l, item_col::ICMS), 18);
  EXPECT_EQ(number(l, item_col::IPI), 10);
  EXPECT_EQ(number(l, item_col::TotalComImpostos), 132);
}

}  // namespace
}  // namespace sales::test
