// The financial movement summary through the headless Host: the movements of a nature under
// its filters, the totals of all, settlement and reversal movements, and the marked total.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/reports/movement_summary_store.h"
#include "finance/screens/reports/frmAccount_Moviment_Resume.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {
namespace {

using reports::frmAccount_Moviment_Resume;

class MovementSummaryTest : public FinanceTest {
 public:
  // The supplier, customer and position added here are the keys that payable() and the test attach
  // to their titles.
  void SetUp() override {
    FinanceTest::SetUp();
    app::install_program_services();
    conn().execute_script(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000009', '000009',"
        " 'FORNECEDOR');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000001', '000001',"
        " 'CLIENTE');"
        "INSERT INTO Account_Position (acpo_pkey, acpo_code, acpo_desc) VALUES ('P1', '1',"
        " 'CARTEIRA')");
  }
  // The summary joins the party with an inner join, so the title needs an existing supplier before
  // its movements can be listed.
  std::string payable(const char* value, const char* number) {
    const std::string key = title(1, value);
    conn().execute(
        "UPDATE Account_ToPay SET topa_dist_fkey = '01000009', topa_docu_numb = $2 WHERE"
        " topa_pkey = $1",
        {db::Value(key), db::Value(number)});
    return key;
  }
  ui_test::TestHost host;
};

TEST_F(MovementSummaryTest, TheMovementsOfANatureAreListedUnderTheFiltersWithTheirTotals) {
  // The two numbers are chosen for the wild card case: as a pattern, _1 would match both A12B and
  // A_1, but taken literally it matches only A_1.
  const std::string a = payable("100.129", "A12B");
  const std::string b = payable("50", "A_1");
  post(1, a, kSettle, "60.555");
  post(1, a, kReverse, "10");
  // With both flags set on the reversal type, the test shows that its 10 counts among the
  // reversals and not in the settlement total.
  conn().execute("UPDATE Moviment_Finance_Type SET mofi_quit = true WHERE mofi_pkey = $1",
                 {db::Value(kReverse)});
  // Only the second payable gets a position, which leaves the three movements of the first for the
  // case without one.
  conn().execute("UPDATE Account_ToPay SET topa_acpo_fkey = 'P1' WHERE topa_pkey = $1",
                 {db::Value(b)});
  // A receivable with its own issue movement: it must stay out of the payables list and be the
  // single row once the nature changes.
  const std::string r = title(2, "999");
  conn().execute("UPDATE Account_ToReceive SET tore_cust_fkey = '01000001' WHERE tore_pkey = $1",
                 {db::Value(r)});

  frmAccount_Moviment_Resume& f = Forms().renew<frmAccount_Moviment_Resume>();
  f.Show();
  // An absent start date means that movements() applies no date limits.
  f.dtpInicio.SetValue(std::nullopt);
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(f.flgAccount.Rows(), 5);  // two issues, a settlement and a reversal
  EXPECT_EQ(f.flgAccount.TextMatrix(0, 3), "Cedente");
  // 100.12 + 50.00 + 60.55 + 10.00 = 220.67; rounding the values instead would give 220.69.
  EXPECT_EQ(f.panTotal.Caption(), "220,67");  // each value cut to two decimals
  EXPECT_EQ(f.panTotalQuitacao.Caption(), "60,55");
  EXPECT_EQ(f.panTotalEstorno.Caption(), "10,00");
  // Row 1 stays marked, while the two clicks on row 2 mark and unmark it, so the marked total
  // equals the value of row 1.
  f.flgAccount_Click(1, 0);
  f.flgAccount_Click(2, 0);
  f.flgAccount_Click(2, 0);
  f.flgAccount_Click(2, 3);  // another column marks nothing
  EXPECT_EQ(f.panMarcado.Caption(), f.flgAccount.TextMatrix(1, 7));

  struct Case {
    const char* what;
    std::function<void(reports::MovementFilter&)> change;
    size_t rows;
  };
  reports::MovementFilter base = f.Montar_Filtro();
  // A12B carries an issue, a settlement and a reversal, and A_1 only its issue, which gives the
  // counts 4, 3 and 1. None of these movements has a bank entry, hence 0 for the account.
  const Case cases[] = {
      {"every movement", [](auto&) {}, 4},
      {"value 10 ± 0", [](auto& p) { p.low = p.high = money("10"); }, 1},
      {"document holds 12", [](auto& p) { p.document = "12"; }, 3},
      {"a typed wild card is literal", [](auto& p) { p.document = "_1"; }, 1},
      {"without a position", [](auto& p) { p.position = ""; }, 3},
      {"settlement codes", [](auto& p) { p.codes = {kSettle}; }, 1},
      {"receivables", [](auto& p) { p.payables = false; }, 1},
      {"a bank account drops movements without one", [](auto& p) { p.bank_account = kBank; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes its own copy, so no filter carries over into the next.
    reports::MovementFilter g = base;
    c.change(g);
    EXPECT_EQ(reports::movements(g).size(), c.rows);
  }

  // Changing the nature leaves just the heading row, with the party column renamed, and the test
  // asks for no refresh.
  f.optReceber.user_click();
  EXPECT_EQ(f.flgAccount.Rows(), 1);
  EXPECT_EQ(f.flgAccount.TextMatrix(0, 3), "Sacado");
}

}  // namespace
}  // namespace finance::test
