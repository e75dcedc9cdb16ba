// The split of a total into instalment titles: equal parts with the rest on the last row, the
// rows of a payment term, cell edits, the checks of the generation, and a run written whole or
// not at all.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/titles/dialogs/frmTitulo_Desdobrado.h"
#include "finance/tests/title_dialogs_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"

namespace finance::test {
namespace {

using D = frmTitulo_Desdobrado;
// The question asked once the checks have passed. Both generation tests queue vbYes for it.
constexpr const char* kConfirm =
    "Confirmação geração dos títulos? ATENÇÃO: Após gerados, só será possível excluir ou "
    "alterá-los separadamente, um a um.";
// Covers two cases in these tests: a total of 0, even with no rows to compare it with, and a
// positive total for which no rows exist.
constexpr const char* kNotSplit =
    "O valor total do título não foi desdobrado completamente ou o valor informado é inválido.";

// Works on the split form through its fields, its buttons and the cells of rptParcelas. A test
// enters a total, lets the division, a payment term or cell edits make the rows, compares them as
// one string through rows(), and in the generation tests saves and reads the titles back from the
// database. Questions and typed answers are queued on host before the click that asks for them.
class SplitTest : public TitleDialogsTest {
 public:
  void SetUp() override {
    TitleDialogsTest::SetUp();
    // Term 306 has three day rows and term 000 has none, so looking up the second one must leave
    // an empty grid.
    conn().execute_script(
        "INSERT INTO installmenting (tall_pkey, tall_code, tall_desc) VALUES"
        " ('01306', '306', '30/60/90'), ('01000', '000', 'SEM DIAS');"
        "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days) VALUES"
        " ('A', '01306', '1', 30), ('B', '01306', '2', 60), ('C', '01306', '3', 90)");
  }
  // Replaces the form of an earlier call, so that a loop can start each case with clean fields. A
  // reference from that earlier call must not be used afterwards.
  D& open() {
    D& d = Forms().renew<D>();
    d.Show();
    return d;
  }
  // Joins the captions as displayed, in the shape "days|due date|value;" for each row. One
  // comparison thus covers the number of rows, their order and their formatting; an empty grid
  // gives "".
  static std::string rows(D& d) {
    std::string out;
    for (int i = 0; i < d.rptParcelas.Records().Count(); ++i) {
      ui::ReportRecord& r = d.rptParcelas.Records().Record(i);
      out += r.Item(D::kDays).Caption() + "|" + r.Item(D::kDue).Caption() + "|" +
             r.Item(D::kValue).Caption() + ";";
    }
    return out;
  }
  // Hands over the cell's content as text, as typed, so that reading and refusing it is left to
  // the form.
  static void edit(D& d, int row, int column, const char* typed) {
    d.rptParcelas.user_edit(d.rptParcelas.Rows().Row(row), d.rptParcelas.Columns().Column(column),
                            vb::Variant(typed));
  }
};

// The parts are rounded to cents and the last row takes what is left. 1000 in 3 gives 333.33 twice
// and 333.34; 100 in 6 gives 16.67 five times, 83.35 together, and 16.65. So the last part can be
// larger or smaller than the others. For 0.05 in 2 the half cent of 0.025 goes up to 0.03, which
// leaves 0.02.
TEST_F(SplitTest, AnEqualSplitRoundsEachPartAndLeavesTheRestToTheLastRow) {
  struct Case {
    double total;
    const char* parts;
    const char* rows;
  };
  const Case cases[] = {
      {1000, "3", "0|15/03/2026|R$ 333,33;0|15/03/2026|R$ 333,33;0|15/03/2026|R$ 333,34;"},
      {100, "6",
       "0|15/03/2026|R$ 16,67;0|15/03/2026|R$ 16,67;0|15/03/2026|R$ 16,67;0|15/03/2026|R$ 16,67;"
       "0|15/03/2026|R$ 16,67;0|15/03/2026|R$ 16,65;"},
      {0.05, "2", "0|15/03/2026|R$ 0,03;0|15/03/2026|R$ 0,02;"},
  };
  for (const Case& c : cases) {
    D& d = open();
    d.txtValor.user_enter(c.total);
    host.answer_input(std::string(c.parts));
    d.cmdDividir.user_click();
    EXPECT_EQ(rows(d), c.rows) << c.total;
    // Nothing may stay pending after a division, otherwise the generation would refuse the rows.
    EXPECT_EQ(d.panTotal_Pendente.Caption(), "0,00");
  }
}

// Separates three outcomes: without a total the form complains before it asks for the number of
// parts; text and a cancelled input are dropped without a message; numbers that are not whole or
// lie below 1 get the message with the range.
TEST_F(SplitTest, AnAnswerThatIsNoWholeNumberOfPartsLeavesTheRows) {
  D& d = open();
  host.answer("Preencha o valor total primeiro.", ui::vbOK);
  d.cmdDividir.user_click();
  d.txtValor.user_enter(100);
  host.answer_input(std::string("2"));
  d.cmdDividir.user_click();
  // Two rows are made first, because with an empty grid the final comparison could not tell rows
  // left alone from rows cleared.
  const std::string two_rows = rows(d);
  host.answer_input(std::string("abc"));
  d.cmdDividir.user_click();
  host.answer_input(std::nullopt);
  d.cmdDividir.user_click();
  for (const char* answer : {"0", "-2", "2,5"}) {
    host.answer_input(std::string(answer));
    host.answer("Informe um número inteiro de parcelas, de 1 a 999.", ui::vbOK);
    d.cmdDividir.user_click();
  }
  EXPECT_EQ(rows(d), two_rows);
}

// Counts from 15 March 2026, the day the other tests show for 0 days: 30 days give 14 April, 60
// give 14 May and 90 give 13 June. The issue date of 1 January is set to show that it plays no
// part.
TEST_F(SplitTest, APaymentTermGivesItsDaysFromTheServersDate) {
  D& d = open();
  d.txtValor.user_enter(1000);
  d.dtpEmissao.SetValue(vb::DateTime::from_parts(2026, 1, 1));  // does not move the due dates
  d.perInstallmenting.user_replace("306");
  d.perInstallmenting.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(rows(d), "30|14/04/2026|R$ 333,33;60|14/05/2026|R$ 333,33;90|13/06/2026|R$ 333,34;");
  d.perInstallmenting.user_replace("000");
  d.perInstallmenting.RaiseLookup(ui::kLookupCode);
  // A term without day rows removes the rows of the term before it. The total of 1000 is then not
  // split at all, which is why the save below is refused.
  EXPECT_EQ(rows(d), "");
  d.perSacado_Cedente.user_replace("9");
  host.answer(kNotSplit, ui::vbOK);
  d.cmdSalvar.user_click();
}

// Days and due date are two views of one value, counted from 15 March: -5 days gives 10 March, and
// typing 10 March gives -5. Neither edit touches the totals.
TEST_F(SplitTest, EditedCellsMoveTheDueDateOrTheDaysAndOnlyValuesChangeTheTotals) {
  D& d = open();
  d.txtValor.user_enter(2000);
  d.cmdAdd.user_click();
  d.cmdAdd.user_click();
  edit(d, 0, D::kDays, "-5");
  edit(d, 1, D::kDue, "10/03/2026");
  EXPECT_EQ(rows(d), "-5|10/03/2026|R$ 0,00;-5|10/03/2026|R$ 0,00;");
  EXPECT_EQ(d.panTotal_Lancado.Caption(), "0,00");
  // The typed value may carry the currency sign and the thousands point. The pending total becomes
  // 2000.00 - 1234.56 = 765.44.
  edit(d, 0, D::kValue, "R$ 1.234,56");
  EXPECT_EQ(d.panTotal_Lancado.Caption(), "1.234,56");
  EXPECT_EQ(d.panTotal_Pendente.Caption(), "765,44");
  struct Refused {
    int column;
    const char* typed;
    const char* message;
  };
  // The three refusals hit row 0, whose cells already hold good values, so the comparison after
  // the loop proves that a refused edit keeps the former content. 31/02/2026 has the right shape
  // but is no date of the calendar.
  for (const Refused& r : {Refused{D::kDays, "x", "Número de dias inválido!"},
                           Refused{D::kDue, "31/02/2026", "Data de vencimento inválida!"},
                           Refused{D::kValue, "doze", "Valor inválido!"}}) {
    host.answer(r.message, ui::vbOK);
    edit(d, 0, r.column, r.typed);
  }
  EXPECT_EQ(rows(d), "-5|10/03/2026|R$ 1.234,56;-5|10/03/2026|R$ 0,00;");
}

// Each save stops at the first check that fails, and the loop then repairs just that field so that
// the next save reaches the next check. The split is checked first, followed by supplier,
// description, document and cash-flow class.
TEST_F(SplitTest, TheGenerationChecksInOrderThenWritesEveryInstalment) {
  D& d = open();
  host.answer(kNotSplit, ui::vbOK);  // a total of 0 even with no rows
  d.cmdSalvar.user_click();
  d.txtValor.user_enter(90);
  host.answer_input(std::string("3"));
  d.cmdDividir.user_click();
  const char* steps[] = {"Preencha corretamente o Cedente do Título.",
                         "Preencha corretamente a Descrição do Título.",
                         "Preencha corretamente o Documento do Título.",
                         "Preencha corretamente a Conta Fluxo de Caixa do Título."};
  // A code the look-up does not find is treated like a missing supplier, so the first refusal
  // still comes.
  d.perSacado_Cedente.user_replace("999");
  d.perSacado_Cedente.RaiseLookup(ui::kLookupCode);
  for (const char* message : steps) {
    host.answer(message, ui::vbOK);
    d.cmdSalvar.user_click();
    // This compares addresses and not texts, which works because message is copied from the same
    // array. Texts written out again here would need a string comparison.
    if (message == steps[0]) {
      d.perSacado_Cedente.user_replace("9");
      d.perSacado_Cedente.RaiseLookup(ui::kLookupCode);
    }
    if (message == steps[1]) d.txtDesc.user_replace("SERVIÇOS");
    if (message == steps[2]) d.txtDocu_Numb.user_replace("NF10");
  }
  d.perFluxoCaixa.user_replace("2");  // a receivable class is not found for payables
  d.perFluxoCaixa.RaiseLookup(ui::kLookupCode);
  EXPECT_TRUE(d.perFluxoCaixa.Description().empty());
  d.perFluxoCaixa.user_replace("1");
  d.perFluxoCaixa.RaiseLookup(ui::kLookupCode);
  // With this box set, the document numbers expected below carry the row number: NF10 becomes
  // NF10/1, NF10/2 and NF10/3.
  d.chkParcelas.SetValue(1);
  host.answer(kConfirm, ui::vbYes);
  host.answer("Títulos gerados com sucesso.", ui::vbOK);
  d.cmdSalvar.user_click();
  // Puts document, sequence, value and supplier of the titles into one string ordered by sequence.
  // 90 in 3 parts gives 30.00 each, and the cast to two decimals keeps the text independent of how
  // the column stores its value.
  EXPECT_EQ(text("SELECT string_agg(topa_docu_numb || '#' || topa_sequ || '=' ||"
                 " topa_valu::numeric(9,2) || '@' || topa_dist_fkey, ',' ORDER BY topa_sequ)"
                 " FROM Account_ToPay"),
            "NF10/1#0001=30.00@01000009,NF10/2#0002=30.00@01000009,NF10/3#0003=30.00@01000009");
  // One row for each of the three titles, with the whole value on a single cost centre.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Account WHERE toac_acco_fkey = '0100A'"
                  " AND toac_percent = 100"),
            3);
}

// Runs the receivable side up to a failure inside the engine. Switching to receivables turns off
// the choice of cost centre, changes the party's label and makes the look-ups find a customer and
// class 2, which is not found for payables.
TEST_F(SplitTest, AReceivableRunTakesTheFixedCostCentreAndAFailedRowLeavesNoTitle) {
  D& d = open();
  d.optReceber.user_click();
  EXPECT_FALSE(d.cboAccount.Enabled());
  EXPECT_EQ(d.lblSacado_Cedente.Caption(), "Identificação do Sacado:");
  d.perSacado_Cedente.user_replace("1");
  d.perSacado_Cedente.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(d.perSacado_Cedente.Description(), "ACME");
  d.txtDesc.user_replace("VENDA");
  d.txtDocu_Numb.user_replace("PV7");
  d.perFluxoCaixa.user_replace("2");
  d.perFluxoCaixa.RaiseLookup(ui::kLookupCode);
  d.txtValor.user_enter(50);
  host.answer_input(std::string("2"));
  d.cmdDividir.user_click();
  // The issue code goes away after it was chosen: the engine refuses the first title.
  conn().execute("DELETE FROM Moviment_Finance_Type WHERE mofi_pkey = $1", {db::Value(kIssue)});
  host.answer(kConfirm, ui::vbYes);
  // Answered without naming the text, since only its beginning is fixed; the check below compares
  // that beginning.
  host.answer(ui::vbOK);
  d.cmdSalvar.user_click();
  // rfind with position 0 can match at the start and nowhere else, so a result of 0 means that the
  // message begins with this sentence, whatever follows it.
  EXPECT_EQ(host.dialogs().back().text.rfind(
                "Não foi possível gerar todos os títulos. Nenhum título foi gerado.", 0),
            0u);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 0);
  // A depth of 0 shows that the failed run closed its transaction; left open, it would take in
  // whatever the session writes next. The form stays visible with its data.
  EXPECT_EQ(Session().Connection().transaction_depth(), 0);
  EXPECT_TRUE(d.Visible());
}

}  // namespace
}  // namespace finance::test
