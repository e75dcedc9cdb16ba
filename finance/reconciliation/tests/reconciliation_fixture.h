// The statement tests' fixture: the bank fixture (two open current accounts of bank 001, the
// clocks at 15/03/2026 10:00), the screen's rights for the user, movements posted through the
// engine, and the screen opened on an account for a period.
#pragma once

#include <string>

#include "core/screens/forms/form_instances.h"
#include "finance/banks/tests/banks_fixture.h"
#include "finance/screens/reconciliation/frmBank_Conciliation.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"

namespace finance::test {

using Screen = reconciliation::frmBank_Conciliation;
using col = reconciliation::col;

class ReconciliationTest : public BanksTest {
 public:
  static constexpr const char* kSlowNotice =
      "ATENÇÃO! Se você especificar uma data inicial muito antiga o extrato poderá demorar para "
      "ser exibido.";

  void SetUp() override {
    BanksTest::SetUp();
    grant_form_rights({.menu = "MNU_FINANC_EXTRATO", .form = "frmBank_Conciliation"});
  }

  // Posts a movement of the signed value on the day (compensated or not); its key.
  std::string movement(const std::string& account, vb::DateTime day, const char* value,
                       bool compensated = false) {
    BankMovement b;
    b.bConciliado = compensated;
    b.sDataBase = day;
    b.sBacc_Fkey = account;
    vb::Currency v = money(value);
    b.Natureza = v < vb::Currency() ? 2 : 1;
    b.cValor = v < vb::Currency() ? -v : v;
    b.sHistorico = "MOVIMENTO";
    std::string key;
    EXPECT_TRUE(engine().Add_Bank_Moviment(b, key));
    return key;
  }

  static vb::DateTime day(int d, int m = 3, int hour = 0, int minute = 0) {
    return vb::DateTime::from_parts(2026, m, d, hour, minute, 0);
  }

  // The screen, opened, showing the account (index in its list) for the period and nature.
  Screen& open(int account_index, vb::DateTime from, std::optional<vb::DateTime> to,
               int nature = 3) {
    Screen& f = Forms().get<Screen>();
    f.Show();
    f.dtpInicio.SetValue(from);
    if (!to) host.answer(kSlowNotice, ui::vbOK);
    f.dtpFinal.SetValue(to);
    (nature == 1 ? f.optConciliado : nature == 2 ? f.optNaoConciliado : f.optAmbos).SetValue(true);
    f.cboBank_Account.SetListIndex(account_index);
    return f;
  }
  // The index of the account's entry in the screen's list.
  static int entry_of(Screen& f, const std::string& account) {
    for (int i = 1; i < f.cboBank_Account.ListCount(); ++i)
      if (vb::Trim(vb::Right(f.cboBank_Account.List(i), 15)) == account) return i;
    return -1;
  }

  static ui::ReportRecord& row(Screen& f, int i) { return f.rptBank.Records().Record(i); }
  static std::string cell(Screen& f, int i, int item) { return row(f, i).Item(item).Caption(); }
  // Ticks the row's box as the user does.
  static void mark(Screen& f, int i) {
    ui::ReportRow* r = f.rptBank.row_of(row(f, i));
    f.rptBank.user_check(*r, *f.rptBank.Columns().Find(col::kMark), true);
  }
  static void select(Screen& f, int i) { f.rptBank.user_select(*f.rptBank.row_of(row(f, i))); }
  static void run(Screen& f, int id) { f.CommandBars.user_execute(id); }
};

}  // namespace finance::test
