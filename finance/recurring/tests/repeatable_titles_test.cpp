// Repeatable titles: the day rules and placeholders, a template saved whole through the
// headless Host with its checks, and the run that makes each template's title once per month,
// also when two workstations run the same month.
#include <gtest/gtest.h>

#include <thread>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/recurring/recurring_dates.h"
#include "finance/recurring/recurring_store.h"
#include "finance/screens/recurring/frmAccount_Repeatable.h"
#include "finance/screens/recurring/frmAccount_Repeatable_Run.h"
#include "finance/screens/recurring/recurring_openers.h"
#include "finance/tests/finance_test_fixture.h"
#include "finance/title_console/title_console_services.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace finance::test {
namespace {

using recurring::frmAccount_Repeatable;
using recurring::frmAccount_Repeatable_Run;

vb::DateTime d(int y, int m, int day) { return vb::DateTime::from_parts(y, m, day); }

// Table-driven checks of functions that need no fixture or database; the day, count or text of a
// failing row is printed so that it can be found.
TEST(RepeatableDates, DaysOfTheMonthWorkingDaysAndPlaceholders) {
  struct DayCase {
    vb::DateTime base;
    int day;
    bool weekend;
    vb::DateTime expected;
  };
  // Day 31 shrinks to 30 in April and to 28 or 29 in February. 15 November 2025 is a Saturday:
  // with the flag it moves to Monday the 17th, without it the day stays. In the last row both
  // rules act in turn: 31 becomes Sunday 30 November, then Monday 1 December.
  const DayCase days[] = {
      {d(2025, 4, 1), 31, false, d(2025, 4, 30)},   {d(2025, 2, 1), 31, false, d(2025, 2, 28)},
      {d(2024, 2, 1), 31, false, d(2024, 2, 29)},   {d(2025, 11, 1), 15, true, d(2025, 11, 17)},
      {d(2025, 11, 1), 15, false, d(2025, 11, 15)}, {d(2025, 11, 1), 31, true, d(2025, 12, 1)}};
  for (const DayCase& c : days)
    EXPECT_EQ(recurring::Calcular_Data_Dia(c.base, c.day, c.weekend), c.expected)
        << c.day << " " << c.base.month();
  struct WorkCase {
    vb::DateTime first;
    int n;
    vb::DateTime payable, receivable;
  };
  // 1 September 2025 is a Monday, so the two natures differ by one working day. 1 November 2025 is
  // a Saturday that neither counts, so both reach Monday the 3rd. February 2025 has 20 working
  // days and starts on a Saturday, so the 23rd falls on 5 March for both.
  const WorkCase work[] = {{d(2025, 9, 1), 5, d(2025, 9, 8), d(2025, 9, 5)},
                           {d(2025, 9, 1), 1, d(2025, 9, 2), d(2025, 9, 1)},
                           {d(2025, 11, 1), 1, d(2025, 11, 3), d(2025, 11, 3)},
                           {d(2025, 2, 1), 23, d(2025, 3, 5), d(2025, 3, 5)}};
  for (const WorkCase& c : work) {
    EXPECT_EQ(recurring::working_day_due(c.first, c.n, true), c.payable) << c.n;
    EXPECT_EQ(recurring::working_day_due(c.first, c.n, false), c.receivable) << c.n;
  }
  struct TextCase {
    vb::DateTime date;
    const char* text;
    const char* expected;
  };
  // The first two rows cover January, where last month also means last year. 15 January less 20
  // days is 26 December, and "@mm" shows that case is ignored. 31 March less one month stops at
  // the end of February, hence "02". "@DIA-15" and "@DIA-60" would go wrong if "@DIA-1" or
  // "@DIA-6" were replaced first.
  const TextCase texts[] = {{d(2025, 1, 15), "@MM-1/@ANO", "12/2024"},
                            {d(2025, 1, 15), "@MM-1@ANO", "122024"},
                            {d(2025, 1, 15), "@DIA/@MM/@ANO", "15/01/2025"},
                            {d(2025, 1, 15), "@DIA-20 @ANO-1 @mm", "26 2024 01"},
                            {d(2025, 3, 31), "@MM-1 @DIA-1", "02 30"},
                            {d(2025, 5, 20), "@DIA-15 @DIA-60", "05 21"},
                            {d(2025, 3, 5), "ALUGUEL @MMMM/@MMM", "ALUGUEL Março/Mar"}};
  for (const TextCase& c : texts)
    EXPECT_EQ(recurring::Substituir_Variaveis(c.text, c.date), c.expected) << c.text;
}

// Adds to the finance fixture the rows that templates point to, a helper that saves a template and
// one that drives the run form from opening to its closing message.
class RepeatableTest : public FinanceTest {
 public:
  void SetUp() override {
    // The base set-up goes first because the inserts below need its connection.
    FinanceTest::SetUp();
    app::install_program_services();
    // One cash-flow class of each nature, so a test can offer the wrong one, and two cost centres
    // of which only CC1 is the default.
    conn().execute_script(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000012', '000012',"
        " 'FORNECEDOR DOZE');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES ('01000001',"
        " '000001', 'CLIENTE UM', 'UM');"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES"
        " ('01001100', '100', 'ALUGUEL', 'D'), ('01001200', '200', 'SERVIÇOS', 'I');"
        "INSERT INTO Account (acco_pkey, acco_desc, acco_default) VALUES ('CC1', 'ADMINISTRAÇÃO',"
        " 1), ('CC2', 'VENDAS', 0)");
  }
  // A template as the register writes it; its key.
  std::string pattern(const char* tipo, int issue, int due, const char* due_type, bool weekend,
                      const char* doc = "ALUG @MM/@ANO") {
    // Saves through save_template, so the runs read back rows as the program writes them. The
    // first letter of the type picks the matching party and cash-flow class.
    recurring::Template t;
    t.tipo = tipo;
    t.party = *tipo == 'P' ? "01000012" : "01000001";
    t.description = "ALUGUEL @MMMM";
    t.document = doc;
    t.cash_flow = *tipo == 'P' ? "01001100" : "01001200";
    t.issue_day = issue;
    t.due_day = due;
    t.due_type = due_type;
    t.due_weekend = weekend;
    t.value = money("1500.50");
    t.site = "001";
    // A payable gets a 60/40 split, which the run test follows into the title. The descriptions
    // stay empty because saving stores only account and percentage.
    if (*tipo == 'P') t.shares = {{"CC1", "", money("60")}, {"CC2", "", money("40")}};
    return recurring::save_template(t);
  }
  void run(const std::vector<std::string>& keys, vb::DateTime month, int months,
           const char* end_text) {
    // The handler is set before run_templates opens the form, and the answers before the click
    // that raises the questions: first the confirmation, then the closing text, which differs per
    // test. `months` is the number of consecutive months, starting with that of `month`.
    host.on_modal<frmAccount_Repeatable_Run>([&](frmAccount_Repeatable_Run& f) {
      f.dtpMes.SetValue(month);
      f.txtMeses.SetValue(months);
      host.answer("Confirma a geração dos títulos conforme a especificação acima?", ui::vbYes);
      host.answer(end_text, ui::vbOK);
      f.cmdSalvar.user_click();
    });
    recurring::run_templates(keys);
  }
  ui_test::TestHost host;
};

// Takes one template through the form: a refused empty save, a refused day, a wrong cash-flow
// class, a valid save, then a reload and second save that must not add rows.
TEST_F(RepeatableTest, ATemplateIsCheckedAllAtOnceAndSavedWhole) {
  frmAccount_Repeatable& f = Forms().renew<frmAccount_Repeatable>();
  f.Load();
  f.Show();
  ASSERT_EQ(f.cboAccount.ListCount(), 1);  // the default cost centre, 100 %
  // Only the first 49 characters of the entry are compared: the name, a bar and the percentage.
  EXPECT_EQ(vb::Trim(vb::Left(f.cboAccount.List(0), 49)),
            "ADMINISTRAÇÃO                       |     100,00%");
  std::vector<std::string> seen;
  // Collects the first column of the list of problems and hides the window so that the modal call
  // returns. It is set up before the save that opens it.
  host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
    for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
      seen.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
    d.Hide();
  });
  // With a fixed issue day chosen and no day entered, the issue day joins the problems expected
  // below.
  f.optEmissao_Dia_Fixo.user_click();
  f.cmdSalvar_Click();
  // The whole list is compared, order included, so one save must report all seven problems and not
  // stop at the first.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "É obrigatório informar o Cedente", "É obrigatório especificar uma Descrição",
                      "É obrigatório especificar um número de Documento",
                      "É obrigatório informar a Conta Fluxo de Caixa",
                      "É obrigatório informar o Valor do Título",
                      "O dia corrido informado para a Data de Emissão é inválido",
                      "O dia corrido informado para a Data de Vencimento é inválido"}));
  // After a refusal the form stays open for correction and no row has been written.
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account"), 0);

  // A day above 31 is refused as its field is left.
  bool cancel = false;
  host.answer("O dia deve estar entre 1 e 31", ui::vbOK);
  f.txtVencimento_Dias.SetValue(32);
  f.txtVencimento_Dias.Validate(cancel);
  EXPECT_TRUE(cancel);

  // The short code 12 has to find the supplier stored as 000012.
  f.perSacado_Cedente.SetCode("12");
  f.perSacado_Cedente.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perSacado_Cedente.Description(), "FORNECEDOR DOZE");
  f.txtDesc.user_type("ALUGUEL @MMMM");
  f.txtDocu_Numb.user_type("ALUG @MM/@ANO");
  f.perFluxoCaixa.SetCode("200");  // a receivable class is no payable class
  f.perFluxoCaixa.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perFluxoCaixa.Description(), "");
  f.perFluxoCaixa.SetCode("100");
  f.perFluxoCaixa.RaiseLookup(ui::kLookupCode);
  f.txtValor.user_enter(1500.5);
  f.txtEmissao_Dias.SetValue(10);
  f.txtVencimento_Dias.SetValue(15);
  f.optVencimento_Uteis.user_click();
  f.cmdSalvar_Click();
  EXPECT_TRUE(f.Success());
  // concat_ws skips NULLs, so ten values from twelve columns show that the customer and the
  // position were stored as NULL and not as empty strings.
  EXPECT_EQ(text("SELECT concat_ws('|', prac_tipo, prac_dist_fkey, prac_cust_fkey, prac_desc,"
                 " prac_cafl_fkey, prac_acpo_fkey, prac_emissao_dias, prac_vencto_dias,"
                 " prac_vencto_dias_tipo, prac_vencto_util, prac_valor, prac_site) FROM"
                 " Pre_Account"),
            "P|01000012|ALUGUEL @MMMM|01001100|10|15|U|0|1500.5000|001");
  // The default cost centre offered at the start is saved as the only share, without the user
  // touching it.
  EXPECT_EQ(text("SELECT concat_ws('|', praa_acco_fkey, praa_percent) FROM Pre_Account_Account"),
            "CC1|100.0000");

  // Loaded again and saved, the template keeps its key and its shares are replaced.
  const std::string key = f.CurrentKey();
  // A renewed form, so that the values checked below come from the database and not from the first
  // form's fields.
  frmAccount_Repeatable& g = Forms().renew<frmAccount_Repeatable>();
  g.Load();
  g.VoqLoad(key);
  g.Show();
  EXPECT_EQ(g.perFluxoCaixa.Description(), "ALUGUEL");
  EXPECT_TRUE(g.optVencimento_Uteis.Value());
  // The weekend option is disabled for working days, whose count ends on a weekday by itself.
  EXPECT_FALSE(g.chkVencimento_Dia_Util.Enabled());
  g.cmdSalvar_Click();
  // Joining the keys of all rows and comparing with one key proves both that the key was kept and
  // that no second template appeared.
  EXPECT_EQ(text("SELECT string_agg(prac_pkey, ',') FROM Pre_Account"), key);
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account_Account"), 1);
}

// The payable has no issue day and falls due on the 15th, moved off weekends; the receivable is
// issued on day 31 and due on the 5th working day.
TEST_F(RepeatableTest, TheRunMakesEachTitleOncePerMonthWithItsDatesAndTexts) {
  const std::string pay = pattern("P", 0, 15, "D", true);
  const std::string receive = pattern("R", 31, 5, "U", false);
  run({pay, receive}, d(2025, 11, 10), 2, "Os títulos foram gerados com sucesso.");
  // Both payables are issued on the 1st. 15 November is a Saturday and moves to the 17th, while 15
  // December is a Monday and stays. The last column is the same in both rows, as it does not
  // follow the month being run.
  EXPECT_EQ(text("SELECT string_agg(concat_ws('|', topa_docu_numb, topa_desc, topa_prin_date::date,"
                 " topa_due__date::date, topa_valu, topa_stat, topa_sequ, topa_regi_date::date),"
                 " ';' ORDER BY topa_due__date) FROM Account_ToPay"),
            "ALUG 11/2025|ALUGUEL Novembro|2025-11-01|2025-11-17|1500.5000|2|0001|2026-03-15;"
            "ALUG 12/2025|ALUGUEL Dezembro|2025-12-01|2025-12-15|1500.5000|2|0001|2026-03-15");
  // Day 31 becomes 30 in November. The 5th working day is 7 November, as that month starts on a
  // Saturday, and 5 December, as 1 December is a Monday and counts for a receivable.
  EXPECT_EQ(text("SELECT string_agg(concat_ws('|', tore_cust_fkey, tore_prin_date::date,"
                 " tore_due__date::date), ';' ORDER BY tore_due__date) FROM Account_ToReceive"),
            "01000001|2025-11-30|2025-11-07;01000001|2025-12-31|2025-12-05");
  // The payable's split.
  EXPECT_EQ(text("SELECT string_agg(concat_ws('|', toac_acco_fkey, toac_percent), ';' ORDER BY"
                 " toac_acco_fkey) FROM Account_ToPay_Account a JOIN Account_ToPay t ON"
                 " t.topa_pkey = a.toac_topa_fkey WHERE t.topa_due__date = '2025-11-17'"),
            "CC1|60.0000;CC2|40.0000");

  // The same period again, and one month more: only the new month is made.
  run({pay, receive}, d(2025, 11, 1), 3,
      "Títulos gerados: 2.\nJá gerados anteriormente para o mês (não repetidos): 4.\nNão "
      "gerados (modelo inexistente ou recusado): 0.");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay"), 3);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 3);
}

// Neither template gets as far as claiming the month: generate finds no issuing code for the first
// and no template for the second. Both count as not made, hence the 2.
TEST_F(RepeatableTest, ARefusedTitleLeavesNothingAndIsNotReportedAsMade) {
  const std::string pay = pattern("P", 0, 10, "D", false);
  // No financial code issues titles: the builder refuses them.
  conn().execute("UPDATE Moviment_Finance_Type SET mofi_emissao = 0");
  run({pay, "NAO-EXISTE"}, d(2025, 6, 1), 1,
      "Títulos gerados: 0.\nJá gerados anteriormente para o mês (não repetidos): 0.\nNão "
      "gerados (modelo inexistente ou recusado): 2.");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay"), 0);
  // A leftover run row would make the next attempt answer AlreadyMade, so its absence matters as
  // much as that of the title.
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account_Run"), 0);
  // Once the code is back the month is made.
  conn().execute("UPDATE Moviment_Finance_Type SET mofi_emissao = 1 WHERE mofi_pkey = $1",
                 {db::Value(kIssue)});
  EXPECT_EQ(recurring::generate(pay, d(2025, 6, 1)), recurring::RunOutcome::Created);

  // No month to make: said, nothing asked.
  host.on_modal<frmAccount_Repeatable_Run>([&](frmAccount_Repeatable_Run& f) {
    // The form stays open after the message, so it has to be closed with the cancel button for
    // run_templates to return.
    f.txtMeses.SetValue(0);
    host.answer("Informe ao menos um mês a ser gerado.", ui::vbOK);
    f.cmdSalvar.user_click();
    f.cmdCancelar.user_click();
  });
  recurring::run_templates({pay});
}

// Two workstations running the same month: the second waits for the first's title and then
// finds the month made.
TEST_F(RepeatableTest, TwoWorkstationsRunningTheSameMonthMakeOneTitle) {
  const std::string receive = pattern("R", 0, 10, "D", false);
  // A second connection plays the other workstation. Its run row stays uncommitted, so the insert
  // in generate has to wait for it.
  db::Connection other(params());
  other.begin_transaction();
  other.execute(
      "INSERT INTO Pre_Account_Run (prar_prac_fkey, prar_month, prar_tipo) VALUES ($1,"
      " '2025-06-01', 'R')",
      {db::Value(receive)});
  // The commit has to come from another thread, because this one is blocked inside generate.
  // Should the commit happen first, the result is the same, so the delay does not decide the
  // outcome.
  std::thread late([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.commit();
  });
  // Called with 20 June while the other side claimed 1 June: the two collide because generate
  // reduces the date to the first of the month.
  EXPECT_EQ(recurring::generate(receive, d(2025, 6, 20)), recurring::RunOutcome::AlreadyMade);
  late.join();
  // The other connection wrote only the run row, so any title found here would come from the
  // second run.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 0);
}

// Calls the two services as the title console does; each must open its form, which the handler
// closes at once. Leaving the template form without saving has to return false.
TEST_F(RepeatableTest, TheTitleConsoleReachesTheTemplatesThroughTheProgramsStart) {
  const auto& services = title_console::title_console_services();
  host.on_modal<frmAccount_Repeatable>([](frmAccount_Repeatable& f) { f.cmdSair.user_click(); });
  EXPECT_FALSE(services.consecutive_template(""));
  host.on_modal<frmAccount_Repeatable_Run>(
      [](frmAccount_Repeatable_Run& f) { f.cmdCancelar.user_click(); });
  services.generate_consecutive({});
}

}  // namespace
}  // namespace finance::test
