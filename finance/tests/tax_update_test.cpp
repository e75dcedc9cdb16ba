// The automatic interest run through the headless Host: which titles are listed, the corrected
// values, the checks, and a run that posts every marked title or none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "core/screens/forms/form_instances.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/screens/dialogs/frmAccount_Tax_Update.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {
namespace {

using Col = frmAccount_Tax_Update::Col;

// Seeds four receivables of 1000 for one customer, with due dates relative to the database's
// current date so that the day counts hold whenever the tests run. D40 and D1 qualify for
// interest, while D0 and DJ must stay off the list. The form is fetched from the shared registry,
// so each test has to unload it at the end or the next one would meet its old state.
class TaxUpdateTest : public FinanceTest {
 public:
  void SetUp() override {
    FinanceTest::SetUp();
    // The name is padded with spaces on purpose: the grid is expected to show it trimmed.
    conn().execute("INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000001', ' ACME ')");
    // Overdue 40 days with interest 10 days ago; overdue 1 day; due today; interest today.
    for (const auto& [doc, due, interest] :
         {std::tuple{"D40", 40, 10}, {"D1", 1, -1}, {"D0", 0, -1}, {"DJ", 5, 0}}) {
      const std::string key = title(2, "1000");
      conn().execute(
          "UPDATE Account_ToReceive SET tore_docu_numb = $2, tore_cust_fkey ="
          " '01000001', tore_due__date = GETDATE()::date - $3::int WHERE tore_pkey = $1",
          {db::Value(key), db::Value(doc), db::Value(due)});
      // A value of -1 means the title has no interest movement, while 0 means one dated today. The
      // extra hour gives the movement a time of day that day counting must ignore.
      if (interest >= 0)
        conn().execute(
            "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey,"
            " remo_sequ, remo_mofi_fkey, remo_valu, remo_movi_date) VALUES ($1 || 'J',"
            " $1, '009', '010004', 0, GETDATE()::date - $2::int + interval '1 hour')",
            {db::Value(key), db::Value(interest)});
      keys_[doc] = key;
    }
  }
  frmAccount_Tax_Update& form() {
    frmAccount_Tax_Update& f = Forms().get<frmAccount_Tax_Update>();
    f.Show();
    return f;
  }
  void TearDown() override {
    Forms().unload<frmAccount_Tax_Update>();
    FinanceTest::TearDown();
  }
  ui_test::TestHost host;
  std::map<std::string, std::string> keys_;
};

TEST_F(TaxUpdateTest, ListsOpenOverdueTitlesWithoutInterestTodayAndCorrectsThem) {
  // Saved before the form is opened, which then starts with this rate of 3.
  Marn_Generic::SaveSetting("FINANCE_JURO_DEFAUL", "N", "3", "", "");
  frmAccount_Tax_Update& f = form();
  EXPECT_DOUBLE_EQ(f.txtTaxa.Value(), 3);
  f.cboOrdem.user_select(1);  // interest days, most first
  f.cmdRefreshGrid.user_click();
  // Row 0 is the header, so three rows mean two titles: D40 and D1.
  ASSERT_EQ(f.voqGrid.Rows(), 3);
  // Interest runs from the last charge, not from the due date: 1000 x 3% / 30 x 10 days = 10,
  // hence 1.010,00 despite 40 days overdue. The due date is copied from the grid itself because it
  // moves with the calendar.
  const std::vector<std::string> d40 = {
      "X",         "D40",      f.voqGrid.TextMatrix(1, Col::kVencimento),
      "ACME",      "1.000,00", "40 Dias",
      "10 Dias",   "3 %",      "1.010,00",
      keys_["D40"]};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(f.voqGrid.TextMatrix(1, c), d40[c]) << c;
  EXPECT_EQ(f.voqGrid.TextMatrix(2, Col::kDocumento), "D1");
  EXPECT_EQ(f.voqGrid.TextMatrix(2, Col::kCorrigido), "1.001,00");
  // Simple interest on a 30-day month: 2% of 1000 is 20, and 45 days make it 30.
  EXPECT_DOUBLE_EQ(frmAccount_Tax_Update::Calcular_Valor_Corrigido(2, 1000, 45), 1030);
}

TEST_F(TaxUpdateTest, ARunPostsEveryMarkedTitleOrNone) {
  frmAccount_Tax_Update& f = form();
  f.cmdRefreshGrid.user_click();
  // A refused posting undoes the whole run.
  conn().execute(
      "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.remo_memo LIKE"
      " '%1 DIAS%' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER refuse BEFORE INSERT ON Account_ToReceive_Moviment FOR EACH ROW EXECUTE"
      " FUNCTION refuse()");
  // The trigger refuses only D1's movement, whose memo says "A 1 DIAS"; D40's memo does not match,
  // so an entry for it must be rolled back too.
  host.answer("Confirma aplicação de juros? ATENÇÃO: Processo irreversível.", ui::vbYes);
  host.answer("Falha no reajuste de pelo menos 1 título. Processo de reajuste cancelado.",
              ui::vbOK);
  f.tbrTitulos.user_click("Processar");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_memo LIKE"
                  " '%REAJUSTE%'"),
            0);
  EXPECT_TRUE(f.voqGrid.Visible());
  conn().execute("DROP TRIGGER refuse ON Account_ToReceive_Moviment");
  host.answer(ui::vbYes);
  host.answer("Processamento concluído com sucesso!", ui::vbOK);
  f.tbrTitulos.user_click("Processar");
  // At 1%, D1 owes 1000 x 1% / 30 = 0.33 for one day and D40 owes 3.33 for ten. The memo still
  // quotes the 40 days overdue, not the ten charged.
  EXPECT_EQ(text("SELECT string_agg(remo_valu::numeric(9,2) || ' ' || remo_memo, '|' ORDER BY"
                 " remo_valu) FROM Account_ToReceive_Moviment WHERE remo_memo LIKE '%REAJUSTE%'"),
            "0.33 1% APLICADO A 1 DIAS. REAJUSTE AUTOMÁTICO DE JUROS|"
            "3.33 1% APLICADO A 40 DIAS. REAJUSTE AUTOMÁTICO DE JUROS");
  EXPECT_EQ(f.voqGrid.Rows(), 1);  // charged today: no longer listed
}

TEST_F(TaxUpdateTest, TheChecksBeforeARun) {
  frmAccount_Tax_Update& f = form();
  f.cmdRefreshGrid.user_click();
  // Clears the marks that the refresh sets on the listed titles.
  f.cmdMarcarDesmarcar_Click(1);
  host.answer("Marque ao menos um título para processamento.", ui::vbOK);
  f.tbrTitulos.user_click("Processar");
  // Nothing is marked at this point either, so getting the rate message shows that the rate is
  // checked before the marks.
  f.txtTaxa.SetValue(0);
  host.answer("Especifique uma taxa válida para o reajuste.", ui::vbOK);
  f.tbrTitulos.user_click("Processar");
}

}  // namespace
}  // namespace finance::test
