// A custom installment plan typed against the pending balance: amounts above the balance, not
// positive or with days out of range are refused and change nothing; the amount proposed next
// follows the count; days and due date follow each other only while the user edits them; each
// installment's payment type is chosen from the types of its use that the customer may use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

// Every test works on a shown form whose balance comes from one 100,00 line, so each expected
// amount below is that balance less what was entered. Dialog answers are queued on the host before
// the action that opens the dialog.
class InstallmentPlanTest : public OrderEntryTest {
 protected:
  // A new order of 100,00 (one line) in custom mode, shown.
  std::unique_ptr<frmPedVenda> custom_order() {
    // The item line goes in before the mode is switched, which gives the plan its 100,00 to split.
    // The form is shown with tab 2 selected because several tests then follow the focus through
    // ActiveControl.
    auto f = open_form(2);
    fill_header(*f, "");
    add_line(*f, "P1", 1, 100);
    f->optDET_Cond_Customizada.SetValue(true);
    f->optDET_Cond_Customizada_Click();
    f->Show();
    f->tabPedido_Orcamento.SetTab(2);
    return f;
  }
  // Writes the two texts and clicks add without pressing keys, and checks nothing itself: callers
  // read the grid and the balance to learn whether the entry was taken.
  void type_installment(frmPedVenda& f, const std::string& days, const std::string& amount) {
    f.txtDuplicatas_Dias.SetText(days);
    f.txtDuplicatas_Valor.SetText(amount);
    f.cmdDuplicatas_ADD_Click();
  }
  // Reads what the grid shows, in record order, so expectations carry the display format ("12
  // Dias", "30,0000%") and not the stored values.
  static std::vector<std::string> captions(frmPedVenda& f, int column) {
    std::vector<std::string> out;
    for (int i = 0; i < f.rptDuplicatas.Records().Count(); ++i)
      out.push_back(f.rptDuplicatas.Records().Record(i).Item(column).Caption());
    return out;
  }
};

TEST_F(InstallmentPlanTest, BadInstallmentsAreRefusedAndChangeNothing) {
  struct Case {
    const char* days;
    const char* amount;
    const char* instruction;
  };
  auto f = custom_order();
  ASSERT_EQ(f->panDuplicatas_Saldo.Caption(), "100,00");
  // 100,01 is one cent over the balance, zero and -5 are both not positive, 32001 is past the
  // accepted days and "trinta" is no number. Out-of-range and unreadable days share one message.
  for (const Case& c :
       {Case{"30", "100,01", "Valor superior ao saldo pendente!"},
        Case{"30", "0", "Valor Inválido"}, Case{"30", "-5", "Valor Inválido"},
        Case{"32001", "10", "Conteúdo Inválido"}, Case{"trinta", "10", "Conteúdo Inválido"}}) {
    host.answer(c.instruction, Voq_Proc::kTaskOk);
    type_installment(*f, c.days, c.amount);
    EXPECT_EQ(f->rptDuplicatas.Records().Count(), 0) << c.amount;
    // All cases use the same form, so an entry wrongly accepted would also upset the balance the
    // next case starts from.
    EXPECT_EQ(f->panDuplicatas_Saldo.Caption(), "100,00");
  }
  // The answers were matched on the short instruction; the longer text, which quotes the balance,
  // is checked here on the first dialog, that of the 100,01 case.
  EXPECT_EQ(host.dialogs()[0].text,
            "O valor informado para a parcela é superior ao saldo pendente de lançamento, que é "
            "de R$ 100,00");
}

TEST_F(InstallmentPlanTest, TheProposedAmountFollowsTheCount) {
  // Without a count every addition proposes the whole remaining balance.
  auto f = custom_order();
  // The fraction of the days is cut, not rounded: 12,7 becomes 12. The amount leaves 100 - 30 = 70
  // to propose.
  type_installment(*f, "12,7", "30");
  EXPECT_EQ(f->txtDuplicatas_Valor.Text(), "70,00");
  // Negative days are valid, and an amount equal to the balance is accepted; only one above it is
  // refused.
  type_installment(*f, "-3", "70");
  EXPECT_EQ(captions(*f, dup_col::Dias), (std::vector<std::string>{"12 Dias", "-3 Dias"}));
  EXPECT_EQ(captions(*f, dup_col::Perc), (std::vector<std::string>{"30,0000%", "70,0000%"}));
  // The balance is split: the entry starts over.
  EXPECT_EQ(f->panDuplicatas_Saldo.Caption(), "0,00");
  EXPECT_EQ(f->txtDuplicatas_Dias.Text(), "0");
  EXPECT_EQ(f->txtDuplicatas_Valor.Text(), "0");

  // With a count the typed amount stays, lowered to the balance only when above it.
  auto g = custom_order();
  g->txtDuplicatas_Parcelas.SetText("3");
  type_installment(*g, "30", "40");
  // After the first 40 the balance is 60, so the typed "40" is left exactly as typed. After the
  // second it is 20, below 40, and the form writes "20,00" itself.
  EXPECT_EQ(g->txtDuplicatas_Valor.Text(), "40");
  type_installment(*g, "60", "40");
  EXPECT_EQ(g->txtDuplicatas_Valor.Text(), "20,00");
  EXPECT_EQ(g->ActiveControl(), &g->txtDuplicatas_Dias);
}

TEST_F(InstallmentPlanTest, TheKeyboardAloneEntersAPlan) {
  auto f = custom_order();
  f->txtDuplicatas_Parcelas.SetFocus();
  f->txtDuplicatas_Parcelas.SetText("4");
  f->user_key(ui::vbKeyReturn);
  // Return on the count proposes an equal share, 100 / 4 = 25,00, then locks the count and moves
  // to the days.
  EXPECT_EQ(f->txtDuplicatas_Valor.Text(), "25,00");
  EXPECT_FALSE(f->txtDuplicatas_Parcelas.Enabled());
  ASSERT_EQ(f->ActiveControl(), &f->txtDuplicatas_Dias);
  f->txtDuplicatas_Dias.SetText("30");
  f->user_key(ui::vbKeyReturn);
  ASSERT_EQ(f->ActiveControl(), &f->dtpDuplicatas_Vencimento);
  // Escape steps back one control, from due date to days, so two Returns are needed to reach the
  // amount. The Return on the amount is what adds the installment, leaving 100 - 25 = 75.
  f->user_key(ui::vbKeyEscape);
  ASSERT_EQ(f->ActiveControl(), &f->txtDuplicatas_Dias);
  f->user_key(ui::vbKeyReturn);
  f->user_key(ui::vbKeyReturn);
  ASSERT_EQ(f->ActiveControl(), &f->txtDuplicatas_Valor);
  f->user_key(ui::vbKeyReturn);
  EXPECT_EQ(f->rptDuplicatas.Records().Count(), 1);
  EXPECT_EQ(f->panDuplicatas_Saldo.Caption(), "75,00");
}

TEST_F(InstallmentPlanTest, DaysAndDueDateFollowEachOtherOnlyWhileEdited) {
  // Days are counted from today, so the clock is pinned; otherwise the dates expected below would
  // hold on one day only.
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 3, 10, 9, 0, 0),
                            {&Session().Connection()});
  auto f = custom_order();
  f->txtDuplicatas_Dias.SetFocus();
  f->txtDuplicatas_Dias.SetText("30");
  f->user_key(ui::vbKeyReturn);  // the days give the due date, the focus goes to it
  ASSERT_EQ(f->ActiveControl(), &f->dtpDuplicatas_Vencimento);
  // From 10 March, 21 days reach the 31st and the other 9 give 9 April.
  EXPECT_EQ(f->dtpDuplicatas_Vencimento.Value()->date_part(), vb::DateTime::from_parts(2024, 4, 9));
  // The due date has the focus here, so setting it counts as an edit: 5 March is five days before
  // the pinned day.
  f->dtpDuplicatas_Vencimento.SetValue(vb::DateTime::from_parts(2024, 3, 5));
  EXPECT_EQ(f->txtDuplicatas_Dias.Text(), "-5");
  // Set by the program while another control is active: the days stay.
  f->txtDuplicatas_Valor.SetFocus();
  f->dtpDuplicatas_Vencimento.SetValue(vb::DateTime::from_parts(2024, 5, 1));
  // 1 May is 52 days after 10 March, so an unchanged -5 shows that nothing was recalculated.
  EXPECT_EQ(f->txtDuplicatas_Dias.Text(), "-5");
}

TEST_F(InstallmentPlanTest, PaymentTypesOfTheInstallmentsUseAndTheCustomersList) {
  // One type for each value of acpa_tipo_uso from 1 to 3, plus A04, which shares A01's use but is
  // inactive and so must not be offered.
  conn().execute_script(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_inativo, acpa_tipo_uso)"
      " VALUES ('A01', 'DINHEIRO', 0, 1), ('A02', 'BOLETO', 0, 2), ('A03', 'PIX', 0, 3),"
      " ('A04', 'CHEQUE', 1, 1);");
  auto f = custom_order();
  type_installment(*f, "0", "40");
  type_installment(*f, "30", "60");
  // The choices belong to the column, not to the row, so BeforeEdit has to run for the row in
  // question before they are read, and it must replace those of the row edited before.
  const auto choices = [&](int row) {
    ui::ReportColumn& column = f->rptDuplicatas.Columns().Column(dup_col::TipoPagamento);
    f->rptDuplicatas_BeforeEdit(f->rptDuplicatas.Rows().Row(row), column);
    std::vector<std::string> out;
    for (const ui::ReportConstraint& c : column.Constraints()) out.push_back(c.caption);
    return out;
  };
  // The row of 0 days gets uses 1 and 3, the row of 30 days uses 1 and 2.
  EXPECT_EQ(choices(0), (std::vector<std::string>{"", "A01 - DINHEIRO", "A03 - PIX"}));
  EXPECT_EQ(choices(1), (std::vector<std::string>{"", "A01 - DINHEIRO", "A02 - BOLETO"}));
  conn().execute(
      "INSERT INTO Customer_Account_Payment_Type (cupt_pkey, cupt_cust_fkey, cupt_acpa_fkey)"
      " VALUES ('C1', '01000001', 'A02')");
  // A single entry in the customer's list narrows the choices to it, so A01 disappears. The open
  // form picks this up at the next edit.
  EXPECT_EQ(choices(1), (std::vector<std::string>{"", "A02 - BOLETO"}));

  ui::ReportRow& row = f->rptDuplicatas.Rows().Row(1);
  ui::ReportColumn& column = f->rptDuplicatas.Columns().Column(dup_col::TipoPagamento);
  // The edit passes the caption of the choice; the cell keeps the key A02 as its value and shows
  // only the name.
  ASSERT_TRUE(f->rptDuplicatas.user_edit(row, column, std::string("A02 - BOLETO")));
  ui::ReportRecordItem& cell = f->rptDuplicatas.Records().Record(1).Item(dup_col::TipoPagamento);
  EXPECT_EQ(cell.Value().text_or_empty(), "A02");
  EXPECT_EQ(cell.Caption(), "BOLETO");
  ASSERT_TRUE(f->rptDuplicatas.user_edit(f->rptDuplicatas.Rows().Row(1), column, std::string()));
  EXPECT_EQ(f->rptDuplicatas.Records().Record(1).Item(dup_col::TipoPagamento).Caption(), "");
}

TEST_F(InstallmentPlanTest, ModesOpenAndLockTheEntry) {
  auto f = custom_order();
  EXPECT_TRUE(f->txtDuplicatas_Dias.Enabled());
  EXPECT_FALSE(f->perInstallmenting.Enabled());
  // Leaves a half-entered plan, so that the switch to the predefined mode has something to remove.
  type_installment(*f, "30", "50");
  f->optDET_Cond_Predefinida.SetValue(true);
  f->optDET_Cond_Predefinida_Click();
  EXPECT_EQ(f->rptDuplicatas.Records().Count(), 0);
  EXPECT_FALSE(f->txtDuplicatas_Dias.Enabled());
  EXPECT_FALSE(f->cmdDuplicatas_ADD.Enabled());
  EXPECT_EQ(f->txtDuplicatas_Dias.BackColor(), ui::RGB(191, 219, 255));

  // A read-only document switched to custom mode keeps its entry locked.
  auto g = open_form(2);
  g->SetUpdatable(false);
  // The same handler opens the entry in custom_order; here SetUpdatable(false) came first and has
  // to win.
  g->optDET_Cond_Customizada_Click();
  EXPECT_FALSE(g->txtDuplicatas_Dias.Enabled());
  EXPECT_FALSE(g->cmdDuplicatas_ADD.Enabled());
}

TEST_F(InstallmentPlanTest, OnlyActiveSalesConditionsGenerateAPlan) {
  // Each condition fails one test only: 040 is inactive though available to sales, 050 is active
  // but not available. Both have a full 100% day line, so an empty grid cannot come from missing
  // days.
  conn().execute_script(
      "INSERT INTO Installmenting (tall_pkey, tall_code, tall_desc, tall_inativo,"
      " tall_disponivel_vendas) VALUES ('01040', '040', 'INATIVA', 1, 1),"
      " ('01050', '050', 'SO COMPRAS', 0, 0);"
      "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
      " tald_perc) VALUES ('E1', '01040', '1', 30, 100), ('E2', '01050', '1', 30, 100);");
  auto f = open_form(2);
  fill_header(*f, "");
  add_line(*f, "P1", 1, 100);
  for (const char* code : {"040", "050"}) {
    f->perInstallmenting.SetCode(code);
    f->perInstallmenting.RaiseLookup(ui::kLookupCode);
    EXPECT_FALSE(f->perInstallmenting.Found()) << code;
    EXPECT_EQ(f->rptDuplicatas.Records().Count(), 0) << code;
  }
  // The control case: a condition that is accepted fills the same grid, so the zeros above come
  // from the refusals.
  f->perInstallmenting.SetCode("030");
  f->perInstallmenting.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->rptDuplicatas.Records().Count(), 3);
}

// The condition's payment type ("Selecionar o Tipo de Pagamento abaixo nas parcelas") covers
// every instalment; a day line's own type counts only when the condition names none.
TEST_F(InstallmentPlanTest, TheConditionsPaymentTypeCoversItsInstalments) {
  // F1 names type 002 under a condition that names 001, to set the two against each other; G1
  // names the same type under a condition with none.
  conn().execute_script(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome) VALUES ('001', 'CARTEIRA'),"
      " ('002', 'BOLETO');"
      "INSERT INTO Installmenting (tall_pkey, tall_code, tall_desc, tall_inativo,"
      " tall_disponivel_vendas, tall_acpa_fkey) VALUES ('01060', '060', 'CARTEIRA', 0, 1, '001'),"
      " ('01070', '070', 'POR PARCELA', 0, 1, NULL);"
      "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
      " tald_perc, tald_acpa_fkey) VALUES ('F1', '01060', '1', 30, 50, '002'),"
      " ('F2', '01060', '2', 60, 50, NULL), ('G1', '01070', '1', 30, 50, '002'),"
      " ('G2', '01070', '2', 60, 50, NULL);");
  auto f = open_form(2);
  fill_header(*f, "");
  add_line(*f, "P1", 1, 100);
  // For 060 the condition's CARTEIRA overrides F1's BOLETO and also fills F2. For 070 G1 keeps its
  // own BOLETO and G2, with no type on either level, stays blank.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"060", {"CARTEIRA", "CARTEIRA"}}, {"070", {"BOLETO", ""}}};
  for (const auto& [code, types] : cases) {
    f->perInstallmenting.SetCode(code);
    f->perInstallmenting.RaiseLookup(ui::kLookupCode);
    ASSERT_TRUE(f->perInstallmenting.Found()) << code;
    // Comparing the whole column also checks that the second condition replaces the first one's
    // installments: two captions are expected, not four.
    EXPECT_EQ(captions(*f, dup_col::TipoPagamento), types) << code;
  }
}

}  // namespace
}  // namespace sales::test
