// Footer totals and group subtotals of report grids: what is summed (the listed data rows'
// values, read as the forms read amounts), exactly in decimal, the footer row's cells, and the
// dialog that chooses the group subtotals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/grids/tests/grid_support.h"
#include "core/screens/grids/frmCodeJock_SubTotal.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "platform/ui/constants.h"
#include "platform/vb/regional.h"

namespace voq::test {
namespace {

using ::testing::ElementsAre;

class SubtotalTest : public GridFixture, public ::testing::Test {
 protected:
  // Looks the record up again at each call and needs a footer row to exist, so a test calls it
  // after DoSubtotal.
  ui::ReportRecord& footer() { return *rpt.FooterRows().Row(0).Record(); }
  // While the dialog is shown: tick the rows of these candidates and apply.
  void apply_in_dialog(std::vector<int> rows) {
    // The handler runs later, when DoGroupSubtotal opens the dialog, and by then this method has
    // returned; that is why rows is captured by copy. Register it before the call that opens the
    // dialog.
    host.on_modal<frmCodeJock_SubTotal>([rows](frmCodeJock_SubTotal& d) {
      for (int r : rows) {
        d.rptColunas.user_check(d.rptColunas.Rows().Row(r), d.rptColunas.Columns().Column(0), true);
      }
      d.cmdAplicar.user_click();
    });
  }
};

// The value column mixes text with Brazilian marks, a number, an empty cell and a word. The last
// two add nothing: 1234.56 + 10 + 0.5 = 1245.06.
TEST_F(SubtotalTest, FooterSumsTheValuesOfTheListedDataRows) {
  add("ACME", "1.234,56", 2);
  add("ACME", "10", 1);
  add("Beta", 0.5, 3);
  add("Beta", vb::Variant(), 4);
  add("Gama", "abc", 5);
  Cls_CodeJock totals;
  totals.AddSubtotal(1, "CURRENCY");
  totals.AddSubtotal(1, "", "ignorado");  // a second definition of a column is never used
  // A text given as third argument takes the place of the sum: the footer shows "12 Dias" although
  // the quantities add up to 15.
  totals.AddSubtotal(2, "", "12 Dias");
  totals.AddSubtotal(9, "CURRENCY");  // beyond the columns: never used
  totals.DoSubtotal(rpt);

  EXPECT_TRUE(rpt.ShowFooterRows());
  ASSERT_EQ(rpt.FooterRows().Count(), 1);
  // The footer has one cell for each of the three grid columns; the definition for column 9 adds
  // none.
  ASSERT_EQ(footer().ItemCount(), 3);
  EXPECT_EQ(footer().Item(1).Value().as_currency(), vb::Currency::parse("1245.06"));
  EXPECT_EQ(footer().Item(1).Caption(), "R$ 1.245,06");
  EXPECT_EQ(footer().Item(2).Value().to_text(), "12 Dias");
  EXPECT_EQ(footer().Item(2).Caption(), "12 Dias");
  EXPECT_TRUE(footer().Item(0).Value().is_empty());
  EXPECT_FALSE(footer().Item(0).Bold());
  EXPECT_TRUE(footer().Item(1).Bold());
  EXPECT_TRUE(footer().Item(2).Bold());
  // DoSubtotal uses up the definitions, so they have to be added again before another total.
  EXPECT_TRUE(totals.footer_list().empty());

  // Grouped, with a record the grid does not list: neither it nor the group rows count.
  group_by(0);
  // Hides the record of 1.234,56, which leaves 10 + 0.5 = 10.5 for the second total.
  rpt.Records().Record(0).SetVisible(false);
  Cls_CodeJock again;
  again.AddSubtotal(1);
  again.DoSubtotal(rpt);
  // A second DoSubtotal must not leave two footer records behind.
  ASSERT_EQ(rpt.FooterRecords().Count(), 1);
  EXPECT_EQ(footer().Item(1).Value().as_currency(), vb::Currency::parse("10.5"));
  // Without a format the cell holds the sum as its value but shows an empty caption.
  EXPECT_EQ(footer().Item(1).Caption(), "");
}

// The tenths make 1.00, and 0.01 and -0.08 cancel the 0.07 of the large amount, so the total is
// 1234567891.00. The kind is checked as well, because a double could pass for the right sum while
// carrying a binary error.
TEST_F(SubtotalTest, FooterMoneyAddsUpExactly) {
  // Ten times 0.1 and amounts whose binary sum drifts: the total is exact to the cent.
  for (int i = 0; i < 10; ++i) add("ACME", 0.1);
  add("Beta", 1234567890.07);
  add("Beta", 0.01);
  add("Beta", -0.08);
  Cls_CodeJock totals;
  totals.AddSubtotal(1, "#,##0.00");
  totals.DoSubtotal(rpt);
  const vb::Variant& total = footer().Item(1).Value();
  ASSERT_EQ(total.kind(), vb::Variant::Kind::Currency);
  EXPECT_EQ(total.as_currency(), vb::Currency::parse("1234567891.00"));
  EXPECT_EQ(footer().Item(1).Caption(), "1.234.567.891,00");
}

TEST_F(SubtotalTest, ASumGivenByTheFillerIsWrittenAsTheRowsWouldSumIt) {
  add("ACME", "1.234,56", 2);
  add("Beta", 0.5, 3);
  // Summed from the rows, the columns would give 1235.06 and 5. The sums given here differ on
  // purpose, so that reading the rows again would fail the test.
  Cls_CodeJock totals;
  // The rows are not read again: the footer shows the sum given, formatted and bold.
  totals.AddSubtotalOf(1, vb::Currency::parse("99.99").value(), "#,##0.00");
  totals.AddSubtotalOf(2, vb::Currency::parse("7").value());
  // Had this definition replaced the one before it, the footer would show "5,00"; it keeps the
  // value 7 and the empty caption of a definition without format.
  totals.AddSubtotal(2, "#,##0.00");  // the first definition of a column stands
  totals.DoSubtotal(rpt);
  ASSERT_EQ(rpt.FooterRows().Count(), 1);
  EXPECT_EQ(footer().Item(1).Value().as_currency(), vb::Currency::parse("99.99"));
  EXPECT_EQ(footer().Item(1).Caption(), "99,99");
  EXPECT_EQ(footer().Item(2).Value().as_currency(), vb::Currency::parse("7"));
  EXPECT_EQ(footer().Item(2).Caption(), "");
  EXPECT_TRUE(footer().Item(1).Bold());
  EXPECT_TRUE(footer().Item(2).Bold());
  EXPECT_TRUE(totals.footer_list().empty());
}

// A number held as a number reads as its shown text reads, under either decimal mark.
TEST_F(SubtotalTest, ANumberReadsAsItsTextReads) {
  // The values include ties at the fifth decimal (0.00005, 0.00015), a sum with binary noise (0.1
  // + 0.2 is not exactly 0.3), a very small number, negatives, an integer and a Currency.
  const vb::Variant values[] = {0.00005,
                                0.00015,
                                2.675,
                                1234.56789,
                                -0.00005,
                                1e-7,
                                123456789.12345,
                                0.1 + 0.2,
                                -17.999,
                                42,
                                vb::Currency::parse("-3.14159").value_or(vb::Currency())};
  for (char mark : {',', '.'}) {
    vb::Regional r;
    r.decimal_separator = mark;
    r.thousands_separator = mark == ',' ? '.' : ',';
    // The text is written and read back while this scope lives, so both steps use the same decimal
    // mark.
    vb::RegionalScope scope(r);
    ui::ReportRecord& record = rpt.Records().Add();
    for (const vb::Variant& v : values) {
      // This reference is still used after the next AddItem, so a record has to keep its items in
      // place while it grows.
      ui::ReportRecordItem& as_number = record.AddItem(v);
      ui::ReportRecordItem& as_text = record.AddItem(v.to_text());
      EXPECT_EQ(Cls_CodeJock::cell_number(&as_number), Cls_CodeJock::cell_number(&as_text))
          << v.to_text() << " with " << mark;
    }
  }
}

// With no rows the sum is zero and still formatted, not blank. A helper without definitions must
// neither show the footer nor rebuild it, which the comparison of record addresses checks.
TEST_F(SubtotalTest, FooterOfAnEmptyGridIsZeroAndNoDefinitionLeavesTheFooterAlone) {
  Cls_CodeJock totals;
  totals.AddSubtotal(1, "CURRENCY");
  totals.DoSubtotal(rpt);
  EXPECT_EQ(footer().Item(1).Caption(), "R$ 0,00");

  rpt.SetShowFooterRows(false);
  ui::ReportRecord* before = &footer();
  Cls_CodeJock().DoSubtotal(rpt);
  EXPECT_FALSE(rpt.ShowFooterRows());
  ASSERT_EQ(rpt.FooterRecords().Count(), 1);
  EXPECT_EQ(&rpt.FooterRecords().Record(0), before);
}

TEST_F(SubtotalTest, GroupSubtotalsGoIntoTheCaptionsOfEveryLevel) {
  rpt.Columns().Add(3, "Mês", 40);
  // Only the first element names std::tuple; the others are converted to the type deduced from it.
  for (auto [cliente, valor, mes] : {std::tuple{"ACME", 10.0, "01"},
                                     {"ACME", 2.5, "02"},
                                     {"ACME", 1.0, "01"},
                                     {"Beta", 5.0, "01"}}) {
    // No item 2 is given, and the row still gets an empty cell there, seen as the "//" in the
    // expected texts.
    Cls_CodeJock_Report row;
    row.AddItem(0, cliente);
    row.AddItem(1, valor);
    row.AddItem(3, mes);
    row.UpdateItem(rpt, nullptr);
  }
  group_by(0);
  group_by(3);
  Cls_CodeJock().Set_ReportGroup_SubTotal(rpt, 1, "CURRENCY", "Valor");
  EXPECT_THAT(shown(),
              ElementsAre("Cliente: ACME | SOMA Valor: R$ 13,50", "Mês: 01 | SOMA Valor: R$ 11,00",
                          "ACME | SOMA Valor: R$ 13,50/10//01 | SOMA Valor: R$ 11,00",
                          "ACME | SOMA Valor: R$ 13,50/1//01 | SOMA Valor: R$ 11,00",
                          "Mês: 02 | SOMA Valor: R$ 2,50",
                          "ACME | SOMA Valor: R$ 13,50/2,5//02 | SOMA Valor: R$ 2,50",
                          "Cliente: Beta | SOMA Valor: R$ 5,00", "Mês: 01 | SOMA Valor: R$ 5,00",
                          "Beta | SOMA Valor: R$ 5,00/5//01 | SOMA Valor: R$ 5,00"));

  // A different helper object removes the subtotals, so clearing must work from what the grid
  // holds and not from the helper that wrote them.
  Cls_CodeJock().Clear_ReportGroup_SubTotal(rpt);
  EXPECT_EQ(rpt.Rows().Row(0).Caption(), "Cliente: ACME");
  EXPECT_EQ(rpt.Rows().Row(1).Caption(), "Mês: 01");
}

// Each addend is rounded before it is added. In the first case rounding the total instead would
// give 0.0001; in the second, 0.00015 goes to the even 0.0002 and 0.00005 to 0.
TEST_F(SubtotalTest, GroupAddendsAreRoundedToFourDecimalsHalfToEven) {
  struct Case {
    std::vector<double> values;
    const char* shown;
  } cases[] = {
      {{0.00005, 0.00005}, "Cliente: ACME | SOMA Valor: 0,0000"},  // each half goes to even 0
      {{0.00015, 0.00005}, "Cliente: ACME | SOMA Valor: 0,0002"},
      {{0.1, 0.2}, "Cliente: ACME | SOMA Valor: 0,3000"},
  };
  for (const Case& c : cases) {
    // Both the records and the grouping are emptied, since group_by adds column 0 to the grouping
    // order again for each case.
    rpt.Records().DeleteAll();
    rpt.GroupsOrder().DeleteAll();
    for (double v : c.values) add("ACME", v);
    group_by(0);
    Cls_CodeJock().Set_ReportGroup_SubTotal(rpt, 1, "#,##0.0000", "Valor");
    EXPECT_EQ(rpt.Rows().Row(0).Caption(), c.shown);
  }
}

TEST_F(SubtotalTest, AGridWithoutGroupsGetsTheNoticeAndNoDialog) {
  add("ACME", 1.0);
  Cls_CodeJock sub;
  sub.AddGroupSubTotal(rpt, 1, "CURRENCY", 1);
  // The answer is set up first because the notice comes up inside DoGroupSubtotal.
  host.answer("Não há grupos disponíveis para totalização", ui::vbOK);
  sub.DoGroupSubtotal(rpt);
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].instruction, "Totalizar Agrupamentos");
}

TEST_F(SubtotalTest, TheDialogAppliesTheTickedColumnsOnceAndCollapsesTheGroups) {
  add("ACME", 10.0, 2);
  add("ACME", 2.5, 1);
  add("Beta", 5.0, 3);
  // A cell showing "|" of its own is given back its value's text.
  rpt.Records().Record(2).Item(0).SetCaption("Beta | matriz");
  group_by(0);

  // Uses a new helper for each run, so what one run offered or applied can reach the next through
  // the grid alone. The column names offered come from the grid's columns.
  auto run = [&] {
    Cls_CodeJock sub;
    sub.AddGroupSubTotal(rpt, 1, "CURRENCY", 1);
    sub.AddGroupSubTotal(rpt, 2, "#,##0", 1);
    sub.AddGroupSubTotal(rpt, 7, "CURRENCY", 1);  // no such column: not offered
    ASSERT_EQ(sub.group_list().size(), 2u);
    EXPECT_EQ(sub.group_list()[1].ColumnName, "Qtde");
    sub.DoGroupSubtotal(rpt);
  };

  // Applying with nothing ticked is refused and the dialog stays open.
  host.on_modal<frmCodeJock_SubTotal>([&](frmCodeJock_SubTotal& d) {
    ASSERT_EQ(d.rptColunas.Rows().Count(), 2);
    EXPECT_EQ(d.rptColunas.Rows().Row(0).Record()->Item(2).Caption(), "SOMA");
    EXPECT_FALSE(d.rptColunas.Rows().Row(0).Record()->Item(0).Checked());
    host.answer("Selecione ao menos uma operação de subtotal.", ui::vbOK);
    d.cmdAplicar.user_click();
    EXPECT_TRUE(d.Visible());
    EXPECT_FALSE(d.Sucess());
    d.rptColunas.user_check(d.rptColunas.Rows().Row(0), d.rptColunas.Columns().Column(0), true);
    d.rptColunas.user_check(d.rptColunas.Rows().Row(1), d.rptColunas.Columns().Column(0), true);
    d.cmdAplicar.user_click();
  });
  run();
  // The second run ticks just the quantity. Its result has to replace the first one, not add to
  // it, so no "SOMA Valor" may remain in the captions.
  apply_in_dialog({1});
  run();

  // Applying left the groups collapsed; they are opened so that the records' cells can be compared
  // too. ACME's quantities give 2 + 1 = 3, and Beta's cell has lost its "matriz".
  Cls_CodeJock().Report_ExpandGroups(rpt);
  EXPECT_THAT(shown(), ElementsAre("Cliente: ACME | SOMA Qtde: 3", "ACME | SOMA Qtde: 3/10/2",
                                   "ACME | SOMA Qtde: 3/2,5/1", "Cliente: Beta | SOMA Qtde: 3",
                                   "Beta | SOMA Qtde: 3/5/3"));

  // Closing the dialog by "Fechar Janela" changes nothing.
  rpt.Rows().Row(0).SetExpanded(false);
  host.on_modal<frmCodeJock_SubTotal>([](frmCodeJock_SubTotal& d) { d.cmdSair.user_click(); });
  run();
  // The three rows are ACME collapsed, Beta's group and Beta's record. Had the dialog applied
  // anything, Beta would be collapsed as well and two rows would be left.
  EXPECT_EQ(rpt.Rows().Count(), 3);
  EXPECT_EQ(rpt.Rows().Row(0).Caption(), "Cliente: ACME | SOMA Qtde: 3");
}

// Closing the outer groups alone would give the same first list, because inner rows are not listed
// under a collapsed one. Opening ACME again tells the difference: its month group appears without
// its record, so the inner level was closed too.
TEST_F(SubtotalTest, CollapseGroupsClosesEveryLevel) {
  rpt.Columns().Add(3, "Mês", 40);
  for (const char* cliente : {"ACME", "Beta"}) {
    Cls_CodeJock_Report row;
    row.AddItem(0, cliente);
    row.AddItem(3, "01");
    row.UpdateItem(rpt, nullptr);
  }
  group_by(0);
  group_by(3);
  Cls_CodeJock().Report_CollapseGroups(rpt.Rows());
  EXPECT_THAT(shown(), ElementsAre("Cliente: ACME", "Cliente: Beta"));
  rpt.Rows().Row(0).SetExpanded(true);
  EXPECT_THAT(shown(), ElementsAre("Cliente: ACME", "Mês: 01", "Cliente: Beta"));
}

}  // namespace
}  // namespace voq::test
