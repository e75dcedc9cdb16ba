/*
 * Drives the cost columns of the console's item grid from database rows to displayed text. A test
 * seeds purchases, orders and documents, writes grid rows whose cells 1, 41 and 70 hold the
 * matching keys, runs the column calculation or the subtotals, and reads the cells back. Dialogs
 * come up while the form method is still running, so their answers and handlers are set on the
 * host before the call.
 */
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "invoicing/tests/invoice_console_form_fixture.h"
#include "platform/ui/constants.h"

namespace invoicing::test {
namespace {

// Adds the records behind one sample item, small enough for its cost, markup and share to be
// worked out by hand.
class ConsoleCostsTest : public ConsoleFormTest {
 protected:
  void SetUp() override {
    // The base goes first: it signs in and creates branch 001 and the movement type COMPRA, which
    // the rows below refer to.
    ConsoleFormTest::SetUp();
    // A purchase of P1 at 12.3456 at branch 001 and an older one at 9; pre-expenses of 50 on an
    // order whose goods are worth 1,000, invoiced as item IT1 of a document worth 600.
    conn().execute_script(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_site, fiin_date, fiin_moty_fkey) VALUES"
        " ('IN1', '001', '2024-02-01', 'COMPRA'), ('IN0', '001', '2023-01-01', 'COMPRA');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_unit_cust) VALUES ('II1', 'IN1', 'P1', 12.3456), ('II0', 'IN0', 'P1', 9);"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_prod_valu, fiou_serv_valu)"
        " VALUES ('D1', '001', 600, 0);"
        "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_fiot_fkey, "
        "fise_vivi_fkey)"
        " VALUES ('D1', 'IT1', 'PV1');"
        "INSERT INTO Pre_Account_ToPay (prap_pkey, prap_vivi_fkey, prap_valor) VALUES ('PR1',"
        " 'PV1', 50);"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_qty, seli_unit_pric) VALUES"
        " ('SI1', 'PV1', 10, 100)");
  }
  ui::ReportRecord& sample(frmManutNF& form, double qty, double price) {
    return item_row(form, {{1, vb::Variant("D1")},
                           {20, vb::Variant(qty)},
                           {21, vb::Variant(price)},
                           {41, vb::Variant("P1")},
                           {70, vb::Variant("IT1")}});
  }
  // Call it before the calculation, which shows this message before it returns.
  void expect_success() { host.answer("Colunas calculadas com sucesso!", Voq_Proc::kTaskOk); }
};

// The newer purchase at 12.3456 wins over the older one at 9 and is cut, not rounded, to 12.34.
// Two units cost 24.68, and 18.51 / 12.34 - 1 gives exactly 50%; a cost rounded to 12.35 would
// miss it.
TEST_F(ConsoleCostsTest, LastPurchaseCostIsCutToCentsWithItsTotalAndMarkup) {
  frmManutNF& form = open();
  ui::ReportRecord& row = sample(form, 2, 18.51);
  expect_success();
  // Only the total is asked for, yet the unit cost and the markup of the same group are filled in
  // too.
  form.Calcular_Colunas_Custo({73});
  EXPECT_EQ(text(row, 72), "12,340");
  EXPECT_EQ(text(row, 73), "24,680");
  EXPECT_EQ(text(row, 74), "50,00%");
  // Ticking the total alone shows the total alone; the footer follows the computed cells.
  EXPECT_FALSE(form.rptNF_Anal.Columns().Find(72)->Visible());
  EXPECT_TRUE(form.rptNF_Anal.Columns().Find(73)->Visible());
  ASSERT_EQ(form.rptNF_Anal.FooterRecords().Count(), 1);
  // One row, so the footer's sum is that row's total, 2 x 12.34.
  EXPECT_EQ(form.rptNF_Anal.FooterRecords().Record(0).Item(73).Value().to_double(), 24.68);
}

// One run over five rows, four of them with a single input changed from the first. The cut cost
// gives 100 / 12.34 - 1 = 710.37%, where the uncut 12.3456 would give 710.00%. The share is the
// item's part of the order's pre-expenses: 3 x 100 = 300 of 1,000, times 50, is 15.
TEST_F(ConsoleCostsTest, MarkupsAndSharesTakeZeroWhereACostOrAValueIsMissing) {
  struct Case {
    const char* name;
    double price;
    bool purchase;       // P<n> was bought at 12.3456
    bool pre_expense;    // the order of IT<n> carries 50 of pre-expenses
    double document;     // the value of D<n>
    const char* markup;  // column 74
    const char* share;   // column 79
  } cases[] = {
      {"priced over cost", 100, true, true, 600, "710,37%", "R$ 15,00"},
      {"free item", 0, true, true, 600, "-100,00%", "R$ 0,00"},
      {"no purchase", 100, false, true, 600, "0,00%", "R$ 15,00"},
      {"no pre-expense", 100, true, false, 600, "710,37%", "R$ 0,00"},
      {"document without value", 100, true, true, 0, "710,37%", "R$ 0,00"},
  };
  frmManutNF& form = open();
  // Pointers into the grid's records, read after later rows were added, so the test counts on
  // records staying in place.
  std::vector<ui::ReportRecord*> rows;
  int n = 0;
  for (const Case& c : cases) {
    const std::string i = std::to_string(++n);
    // Keys start with DC to keep clear of D1 from SetUp; the value differs by case, and 0 must end
    // in a zero share.
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_prod_valu) VALUES ($1, '001',"
        " $2)",
        {db::Value("DC" + i), db::Value(c.document)});
    // Case 1 reuses P1, which SetUp already bought on the same document at the same price, so
    // either purchase gives the same cost.
    if (c.purchase)
      conn().execute(
          "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
          " fiit_unit_cust) VALUES ($1, 'IN1', $2, 12.3456)",
          {db::Value("II-" + i), db::Value("P" + i)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_fiot_fkey,"
        " fise_vivi_fkey) VALUES ($1, $2, $3)",
        {db::Value("DC" + i), db::Value("CI" + i), db::Value(c.pre_expense ? "PV1" : "PV0")});
    rows.push_back(&item_row(form, {{1, vb::Variant("DC" + i)},
                                    {20, vb::Variant(3.0)},
                                    {21, vb::Variant(c.price)},
                                    {41, vb::Variant("P" + i)},
                                    {70, vb::Variant("CI" + i)}}));
  }
  // PV0 has the same 1,000 of goods as PV1 but no pre-expenses, which leaves the missing expense
  // as the only difference in that case.
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_qty, seli_unit_pric) VALUES"
      " ('SI0', 'PV0', 10, 100)");
  expect_success();
  // Column 74 is checked below without being asked for; it comes along with 72.
  form.Calcular_Colunas_Custo({72, 79});
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(cases[k].name);
    EXPECT_EQ(text(*rows[k], 74), cases[k].markup);
    EXPECT_EQ(text(*rows[k], 79), cases[k].share);
  }
}

// The granted function is a restriction: holding it takes the cost columns away and leaves column
// 79.
TEST_F(ConsoleCostsTest, AUserWhoMayNotSeeCostsGetsOnlyThePreExpenseShare) {
  grant("OCULTAR COLUNAS DE CUSTO");
  frmManutNF& form = open();
  ui::ReportRecord& row = sample(form, 3, 100);
  host.on_modal("frmCodeJock_ColCalc", [](ui::Form& f) {
    auto& dialog = static_cast<frmCodeJock_ColCalc&>(f);
    // A failed ASSERT leaves only this handler, not the test, and the dialog is then not closed by
    // the next lines.
    ASSERT_EQ(dialog.offered().size(), 1u);
    EXPECT_EQ(dialog.offered()[0].ColumnIndex, 79);
    dialog.cmdSair_Click();
  });
  form.cmdField_Calc_Anal_Click();
  // Asked directly for the cost columns, the console still computes none of them.
  expect_success();
  // No reference date is queued although 42 is in the list, because the withheld average cost must
  // not ask for one. The share is again 300 / 1,000 x 50 = 15.
  form.Calcular_Colunas_Custo({42, 72, 79});
  EXPECT_EQ(text(row, 42), "??");
  EXPECT_EQ(text(row, 72), "??");
  EXPECT_EQ(text(row, 79), "R$ 15,00");
  EXPECT_FALSE(form.rptNF_Anal.Columns().Find(72)->Visible());
}

// Opening the console gives the item grid no columns; item_row would add them, so no row is
// written here.
TEST_F(ConsoleCostsTest, WithoutAnyItemQueryThereIsNoColumnToOffer) {
  frmManutNF& form = open();
  host.answer("Não há colunas disponíveis para cálculo e preenchimento", Voq_Proc::kTaskOk);
  form.cmdField_Calc_Anal_Click();
}

// Two rows but a single typed date, so a question per row would find no second answer.
TEST_F(ConsoleCostsTest, TheAverageCostAsksTheReferenceDateOnceARun) {
  frmManutNF& form = open();
  form.dtrPeriodo.SetEndDate(vb::DateTime::from_parts(2024, 3, 31));
  ui::ReportRecord& first = sample(form, 1, 10);
  sample(form, 1, 10);
  // The date is queued ahead of the success message, in the order the run asks for them.
  host.answer_input("31/03/2024");
  expect_success();
  form.Calcular_Colunas_Custo({42});
  // No kardex key: the item moved no stock, so its cost and markup are 0.
  EXPECT_EQ(text(first, 42), "0,000");
  EXPECT_EQ(text(first, 44), "0,00%");
  // The kind is asserted first, as the title is only worth comparing if the first dialog was the
  // input box.
  ASSERT_EQ(host.dialogs()[0].kind, ui_test::ShownDialog::Kind::InputBox);
  EXPECT_EQ(host.dialogs()[0].title, "Data de Referência - Custo Médio");
  EXPECT_TRUE(form.rptNF_Anal.Columns().Find(44)->Visible());
}

// The sales add up to 700 + 500 - 300 = 900 and the costs to 600 + 400 + 100 = 1,100, and 900 /
// 1,100 - 1 is -18.18%. Averaging the rows' own markups (16.67%, 25% and -400%) would give a quite
// different figure.
TEST_F(ConsoleCostsTest, TheFooterMarkupIsThatOfTheTotals) {
  frmManutNF& form = open();
  item_row(form, {{22, vb::Variant(700.0)}, {37, vb::Variant(600.0)}});
  item_row(form, {{22, vb::Variant(500.0)}, {37, vb::Variant(400.0)}});
  item_row(form, {{22, vb::Variant(-300.0)}, {37, vb::Variant(100.0)}});
  form.Definir_Subtotais_Analitico();
  ASSERT_EQ(form.rptNF_Anal.FooterRecords().Count(), 1);
  const ui::ReportRecord& footer = form.rptNF_Anal.FooterRecords().Record(0);
  EXPECT_EQ(text(footer, 22), "R$ 900,00");
  // 900 over a cost of 1,100; the "??" cost cells count 0 and give 0, never a division.
  EXPECT_EQ(text(footer, 64), "-18,18%");
  EXPECT_EQ(text(footer, 44), "0,00%");
  EXPECT_EQ(text(footer, 74), "0,00%");
}

TEST_F(ConsoleCostsTest, MarksAndGroupSubtotalsCountRecordRowsOnly) {
  frmManutNF& form = open();
  item_row(form, {{5, vb::Variant("A")}, {22, vb::Variant(1.5)}});
  item_row(form, {{5, vb::Variant("A")}, {22, vb::Variant(2.0)}});
  item_row(form, {{5, vb::Variant("B")}, {22, vb::Variant(3.0)}});
  item_row(form, {{5, vb::Variant("B")}, {22, vb::Variant("abc")}});
  form.rptNF_Anal.GroupsOrder().Add(*form.rptNF_Anal.Columns().Find(5));
  form.rptNF_Anal.Populate();
  // 1.5 + 2 + 3 = 6.5: the group rows add nothing of their own, and the text "abc" counts as 0.
  EXPECT_EQ(frmManutNF::Report_SubtotalizeGroups(form.rptNF_Anal.Rows(), 22).to_double(), 6.5);
  // Two of the four records get a checkbox, and the count below is still 4: marking does not
  // depend on having one.
  for (ui::ReportRecord* r :
       {&form.rptNF_Anal.Records().Record(0), &form.rptNF_Anal.Records().Record(1)})
    r->Item(0).SetHasCheckbox(true);
  form.mark_all(form.rptNF_Anal, true);
  EXPECT_EQ(frmManutNF::Contar_Marcados(form.rptNF_Anal, 0), 4);
  // Row 0 is the heading of group A, so collapsing it takes records 0 and 1 out of the rows that
  // mark_all reaches.
  form.rptNF_Anal.Rows().Row(0).SetExpanded(false);
  form.mark_all(form.rptNF_Anal, false);
  // Rows under a collapsed group keep their marks.
  EXPECT_TRUE(form.rptNF_Anal.Records().Record(0).Item(0).Checked());
  EXPECT_FALSE(form.rptNF_Anal.Records().Record(2).Item(0).Checked());
  EXPECT_EQ(frmManutNF::Contar_Marcados(form.rptNF, 0), 0);
}

}  // namespace
}  // namespace invoicing::test
