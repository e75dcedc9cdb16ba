// The cashier register on the real database: an employee found by his code under the login's
// company whatever the site part of the key, made a cashier with the year's fresh counter,
// the fields that keep a cashier from being saved, and the keys that do nothing without one.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "sales/counter_sale/cash_desk/tests/cash_desk_fixture.h"
#include "sales/screens/counter_sale/cash_desk/frmCashier.h"

namespace sales::cash_desk::test {
namespace {

// The tests take the cashier form through search, edit, validation, save and delete, calling its
// methods directly and comparing the fields with the Cashier table. Two people matter: Carla
// Souza, code 0000032, who already is a cashier, and Bruno Lima, code 0000007, who starts as an
// employee without a cashier row. A search has to find the employee before editing can start, and
// the save then writes the cashier under that employee's key.
class CashierRegisterTest : public CashDeskFixture {
 protected:
  void SetUp() override {
    CashDeskFixture::SetUp();
    conn().execute(
        "INSERT INTO Employee (empl_pkey, empl_desc, empl_code, empl_ente) VALUES"
        " ('010010000007', 'Bruno Lima', '0000007', '01')");
  }
  frmCashier& open() {
    Forms().unload<frmCashier>();
    frmCashier& f = Forms().get<frmCashier>();
    f.Show();
    // The focus decides which control receives the keys sent with user_key, so the code field has
    // it from the start.
    Voq_Proc::SafeSetFocus(&f.txtCode);
    return f;
  }
};

TEST_F(CashierRegisterTest, ACashierIsFoundByHisCodeWhateverTheSiteOfHisKey) {
  // Cashier and Employee share one key, so both rows are moved to site 002 together; changing one
  // alone would break the link between them.
  conn().execute_script(
      "UPDATE Cashier SET cash_pkey = '010020000032', cash_max__disc_rate = 12.5;"
      "UPDATE Employee SET empl_pkey = '010020000032' WHERE empl_code = '0000032'");
  frmCashier& f = open();
  // The typed code is zero-filled to seven digits before it is matched, so "32" finds 0000032.
  ASSERT_TRUE(f.Search("32"));
  EXPECT_EQ(f.txtCode.Text(), "0000032");
  EXPECT_EQ(f.panDesc.Caption(), "Carla Souza");
  EXPECT_EQ(f.txtAlia.Text(), "CARLA");
  EXPECT_EQ(f.txtRate.Text(), "12,5");
  EXPECT_EQ(f.txtOper_Code.Text(), "0041");
  EXPECT_EQ(f.chkStat.Value(), 1);
  EXPECT_EQ(f.sCurrentKey, "010020000032");
}

TEST_F(CashierRegisterTest, AnEmployeeBecomesACashierWithTheYearsFreshCounter) {
  frmCashier& f = open();
  ASSERT_TRUE(f.Search("7"));
  EXPECT_EQ(f.panDesc.Caption(), "Bruno Lima");
  EXPECT_EQ(f.txtAlia.Text(), "");
  ASSERT_TRUE(f.VoqBeforeAction("BEdit"));
  f.VoqAfterAction("BEdit");
  // The zero is a placeholder shown while editing; the real operator code is assigned by the save.
  EXPECT_EQ(f.txtOper_Code.Text(), "0");
  EXPECT_EQ(f.chkStat.Value(), 1);
  // The code selected the employee whose key will be saved, so it is locked during the edit.
  EXPECT_FALSE(f.txtCode.Enabled());
  f.txtAlia.SetText("  BRUNO ");
  // This is the highest discount accepted; the validation test refuses 100,01.
  f.txtRate.SetText("100");
  ASSERT_EQ(f.ValuesValidation(), "");
  ASSERT_TRUE(f.VoqSave());
  // The new operator code is the year followed by a four-digit counter at zero, 2026 and 0000. The
  // alias is stored without the blanks typed around it.
  EXPECT_EQ(scalar("SELECT cash_oper_code || '|' || cash_alia || '|' || cash_stat || '|' ||"
                   " trim_scale(cash_max__disc_rate) || '|' || cash_regi_date FROM Cashier WHERE"
                   " cash_pkey = '010010000007'"),
            "20260000|BRUNO|1|100|2026-03-10 10:00:00");
  // Saved again: the key and the counter stay.
  conn().execute("UPDATE Cashier SET cash_oper_code = '20260005' WHERE cash_pkey = '010010000007'");
  f.txtAlia.SetText("BRUNO L");
  // The counter was moved to 20260005 directly in the table. A save that built the code again
  // would put 20260000 back.
  ASSERT_TRUE(f.VoqSave());
  EXPECT_EQ(scalar("SELECT cash_oper_code || '|' || cash_alia FROM Cashier WHERE cash_pkey ="
                   " '010010000007'"),
            "20260005|BRUNO L");
  ASSERT_TRUE(f.VoqDelete());
  EXPECT_EQ(scalar("SELECT count(*) FROM Cashier WHERE cash_pkey = '010010000007'"), "0");
}

TEST_F(CashierRegisterTest, TheFieldsThatKeepACashierFromBeingSavedAreNamedTogether) {
  // The rates sit on both sides of the limits: 0 is valid, while 100,01, -1, plain text and an
  // empty field are not. With three faults the message turns plural and lists the fields in one
  // line, and a blank alias counts as missing.
  struct Case {
    const char* code;
    const char* rate;
    const char* alias;
    const char* message;
  } cases[] = {
      {"7", "0", "B", ""},
      {"7", "100,01", "B", "Informação inválida no campo\rDesconto\r1 erro  foi detectado!"},
      {"7", "-1", "B", "Informação inválida no campo\rDesconto\r1 erro  foi detectado!"},
      {"7", "abc", "B", "Informação inválida no campo\rDesconto\r1 erro  foi detectado!"},
      {"", "", " ",
       "Informações inválidas nos campos\rCódigo, Desconto, Apelido\r3 erros  foram detectados!"},
  };
  // One form serves the whole table, so each case sets all three fields and inherits nothing from
  // the case before.
  frmCashier& f = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    f.txtCode.SetText(c.code);
    f.txtRate.SetText(c.rate);
    f.txtAlia.SetText(c.alias);
    EXPECT_EQ(f.ValuesValidation(), c.message);
  }
}

TEST_F(CashierRegisterTest, WithoutAnEmployeeEditingDoesNotStartAndTheKeysDoNothing) {
  frmCashier& f = open();
  // A cashier is made from an employee: there is no new record.
  EXPECT_FALSE(mod_Cadastro::GetToolbarButton(f, "BNew")->Visible());
  EXPECT_FALSE(f.VoqBeforeAction("BEdit"));
  EXPECT_FALSE(f.Search("999"));
  // With the code blank neither F3 nor Enter may raise a dialog. The final check also covers the
  // failed search for 999, which has to stay silent too.
  f.txtCode.SetText("");
  f.user_key(ui::vbKeyF3);
  f.user_key(ui::vbKeyReturn);
  EXPECT_TRUE(host.dialogs().empty());
}

}  // namespace
}  // namespace sales::cash_desk::test
