// The customer card's summary tab on the card: a history bound to the grid with its captions,
// widths, alignments and formats, the count and the sales-only box re-running the document
// history chosen, footer totals, and the grid emptied when another customer is loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/session_context.h"
#include "registers/tests/customer_card_fixture.h"

namespace {

using customer_card_test::CustomerCardTest;

// Drives the customer card's history options through the form's own controls and reads the results
// back from the grid. SetUp gives the first customer two invoices and two receivables and leaves
// the second with none, so loading the second must show an emptied grid. Each test loads a
// customer, picks an option, then compares the cells through the helpers, which return texts in
// row order and so check format and sorting together. The second test also sends the same grid to
// the print preview and to a CSV file.
class CustomerHistoryCardTest : public CustomerCardTest {
 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    add_customer("000001", "Ana");
    add_customer("000002", "Beto");
    // NF1 is a January sale and NF2 a March document whose type is not a sale, so newest-first
    // order and the sales filter give different results. T2 has no position and must still be
    // listed among the open titles.
    conn().execute_script(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', ' JOAO ');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_venda) VALUES ('V', 1), ('R', 0);"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_date, fiou_docu_numb,"
        " fiou_cust_fkey, fiou_sell_fkey, fiou_moty_fkey) VALUES"
        " ('NF1', '4', '2026-01-10', '100', '01000001', 'S1', 'V'),"
        " ('NF2', '4', '2026-03-01', '101', '01000001', 'S1', 'R');"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_desc,"
        " fiot_qty, fiot_unit_pric) VALUES ('I1', 'NF1', 'PARAFUSO', 1234.5, 1000.25),"
        " ('I2', 'NF2', 'PORCA', 3, 2);"
        "INSERT INTO Account_Position (acpo_pkey, acpo_desc) VALUES ('CART', 'CARTEIRA');"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb,"
        " tore_due__date, tore_valu, tore_valu_liqu, tore_acpo_fkey) VALUES"
        " ('T1', '01000001', 'D1', '2026-02-01', 100, 60.5, 'CART'),"
        " ('T2', '01000001', 'D2', '2026-03-01', 50, 40.25, NULL);");
  }

  static std::vector<std::string> captions(ui::ReportControl& grid) {
    std::vector<std::string> out;
    for (int i = 0; i < grid.Columns().Count(); ++i)
      out.push_back(grid.Columns().Column(i).Caption());
    return out;
  }
  // Takes the formatted text and not the stored value, so an expectation such as "3,000" covers
  // the column's number format too.
  static std::vector<std::string> shown(ui::ReportControl& grid, int column) {
    std::vector<std::string> out;
    for (ui::ReportRow* row : grid.Rows())
      out.push_back(row->Record()->Item(column).display_text());
    return out;
  }
};

TEST_F(CustomerHistoryCardTest, SalesInvoicesFillTheGridAndFollowTheCountAndTheSalesBox) {
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("01000001"));
  // Set before the option is chosen, so the option's first query already runs without a limit.
  f->cboTop.SetText("TODOS");
  f->optHistorico_NF_Venda.SetValue(true);
  ui::ReportControl& grid = f->rptHistorico;
  EXPECT_EQ(f->lblHistorico.Caption(),
            "Últimos                      lançamentos de: Notas Fiscais de Venda");
  EXPECT_TRUE(f->chkMoty_Venda.Visible());
  EXPECT_EQ(captions(grid),
            (std::vector<std::string>{"Emissão", "Nota", "Produto ou Serviço", "Qtde", "Unitário",
                                      "Total Produto", "Vendedor"}));
  EXPECT_EQ(grid.Columns().Column(0).Width(), 90);
  EXPECT_EQ(grid.Columns().Column(0).Alignment(), ui::vbCenter);
  EXPECT_EQ(grid.Columns().Column(3).Alignment(), ui::vbRightJustify);
  // The March document comes before the January one; the column checks below rely on this same row
  // order.
  EXPECT_EQ(shown(grid, 0), (std::vector<std::string>{"01/03/2026", "10/01/2026"}));
  EXPECT_EQ(shown(grid, 3), (std::vector<std::string>{"3,000", "1.234,500"}));
  // The total is quantity times unit price: 1234.5 x 1000.25 = 1234808.625, shown rounded to R$
  // 1.234.808,63, and 3 x 2 = 6.
  EXPECT_EQ(shown(grid, 5), (std::vector<std::string>{"R$ 6,00", "R$ 1.234.808,63"}));
  // The alias is stored as ' JOAO ' with blanks around it and must arrive trimmed.
  EXPECT_EQ(shown(grid, 6), (std::vector<std::string>{"JOAO", "JOAO"}));

  // Ticking the box is enough to run the query again, with no need to pick the option a second
  // time. NF2 drops out because its movement type has moty_venda 0.
  f->chkMoty_Venda.SetValue(ui::vbChecked);
  EXPECT_EQ(shown(grid, 1), std::vector<std::string>{"100"});
  f->chkMoty_Venda.SetValue(ui::vbUnchecked);
  // A count above the number of lines must leave both rows in place.
  f->cboTop.SetText("20");
  EXPECT_EQ(grid.Rows().Count(), 2);

  // Another customer empties the grid and the document option.
  ASSERT_TRUE(f->VoqLoad("01000002"));
  // The columns go as well as the rows, because a document option is cleared on loading and no
  // history is left to describe.
  EXPECT_EQ(grid.Columns().Count(), 0);
  EXPECT_EQ(grid.Rows().Count(), 0);
  EXPECT_FALSE(f->optHistorico_NF_Venda.Value());
}

TEST_F(CustomerHistoryCardTest, OpenReceivablesHideTheCountAndTotalTheirNetValue) {
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("01000001"));
  f->optHistorico_Duplicatas.SetValue(true);
  EXPECT_FALSE(f->lblHistorico.Visible());
  EXPECT_FALSE(f->cboTop.Visible());
  EXPECT_FALSE(f->chkMoty_Venda.Visible());
  ui::ReportControl& grid = f->rptHistorico;
  // Open titles run by due date, oldest first: D1 is due in February and D2 in March.
  EXPECT_EQ(shown(grid, 1), (std::vector<std::string>{"D1", "D2"}));
  ASSERT_EQ(grid.FooterRows().Count(), 1);
  // The footer adds the net values, 60.5 + 40.25 = 100.75, and not the face values, which would
  // give 150.
  EXPECT_EQ(grid.FooterRows().Row(0).Record()->Item(3).display_text(), "R$ 100,75");

  // Printed and exported as every report grid: the listing carries the titles and the total.
  ASSERT_TRUE(f->cmdHistorico_Imprimir.Enabled());
  f->tabCustomer.user_select_tab(6);
  // The printer is registered for the whole process, not for this form, so the test sets it back
  // to null once the preview has been checked.
  grid_print::register_listing_printer();
  f->cmdHistorico_Imprimir.user_click();
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* form : host.forms()) {
    // Hidden previews are passed over; the printed one must be visible.
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
  }
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption().rfind("Duplicatas Em Aberto", 0), 0u) << preview->Caption();
  std::string printed;
  for (const std::string& line : reports::page_lines(*preview->pages(), 0)) printed += line + "\n";
  EXPECT_NE(printed.find("D1"), std::string::npos) << printed;
  EXPECT_NE(printed.find("R$ 100,75"), std::string::npos) << printed;
  frmPreview_Crystal::close_all();
  Marn_Generic::register_grid_printer(nullptr);

  conn().execute("UPDATE VOQ_User SET cuse_exportacao_grid = 1 WHERE cuse_pkey = $1",
                 {db::Value(Session().UserKey)});
  // The database name in the file name keeps runs on different databases from writing to the same
  // file.
  const std::filesystem::path csv =
      std::filesystem::temp_directory_path() / ("voq_historico_" + database_name() + ".csv");
  // Both answers are queued before the click, since the export asks for the file name and reports
  // success within that one call.
  host.answer_file(csv.string());
  host.answer("O arquivo CSV foi gerado com sucesso!", ui::vbOK);
  f->cmdHistorico_Exportar.user_click();
  std::ifstream in(csv, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"D2\""), std::string::npos) << text;
  std::filesystem::remove(csv);

  // The financial history shows the count but not the sales box.
  f->optHistorico_Financeiro.SetValue(true);
  EXPECT_EQ(f->lblHistorico.Caption(), "Últimos                      títulos.");
  EXPECT_TRUE(f->cboTop.Visible());
  EXPECT_FALSE(f->chkMoty_Venda.Visible());
  // The financial history runs the other way from the open titles: the latest due date comes
  // first.
  EXPECT_EQ(shown(grid, 1), (std::vector<std::string>{"D2", "D1"}));

  // Loading keeps a title history's option selected over the emptied grid.
  ASSERT_TRUE(f->VoqLoad("01000002"));
  // Unlike the invoice option in the test above, which loading clears, this one stays chosen.
  EXPECT_TRUE(f->optHistorico_Financeiro.Value());
  EXPECT_EQ(grid.Rows().Count(), 0);
}

}  // namespace
