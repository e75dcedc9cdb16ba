// The cash desk on the real database: workstation ESTACAO1 bound to the cash account CAIXA,
// the signed-in user's employee registered as a cashier, a destination bank 341 with one
// account, and both clocks held mid-morning of an ordinary day.
#pragma once

#include <memory>
#include <string>

#include "core/tests/session_test.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui_test/test_host.h"

namespace sales::cash_desk::test {

// The same key is written out in SetUp's SQL, as employee, as cashier and on the user, so change
// them together.
inline constexpr const char* kEmployee = "010010000032";

// Gives its tests a signed-in cashier at a registered workstation, a fixed time and a host for
// dialogs. Tests arrange balances and shifts with post() and open_shift_row(), and read results
// with balance() and scalar().
class CashDeskFixture : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    // Clears what an earlier test left in the session, such as another database name, before the
    // base class fills it.
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    Session().BranchCode = "001";
    // Pins the test's connection and the session's alike, so times written by either one agree
    // with the program's clock.
    clock = std::make_unique<voq::test::ClockPin>(
        kPinnedMorning, std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    // The counter 20250041 belongs to the year before the pinned date, so the first opening of a
    // test also crosses a year.
    conn().execute_script(
        "INSERT INTO Employee (empl_pkey, empl_desc, empl_code, empl_ente) VALUES"
        " ('010010000032', 'Carla Souza', '0000032', '01');"
        "UPDATE VOQ_User SET cuse_empl_fkey = '010010000032' WHERE cuse_pkey = '0000000001';"
        "INSERT INTO Cashier (cash_pkey, cash_alia, cash_stat, cash_oper_code) VALUES"
        " ('010010000032', 'CARLA', 1, '20250041');"
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01341', '341', 'Itaú'),"
        " ('01999', '999', 'Caixa Interno');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_code) VALUES"
        " ('CAIXA', '01999', 'CX-01'), ('DESTINO', '01341', '12345-6');"
        "INSERT INTO CashDesk_Account_Specific (csac_comp_name, csac_desc, csac_bacc_fkey)"
        " VALUES ('ESTACAO1', 'Caixa da loja', 'CAIXA');");
  }
  void TearDown() override {
    // The pin was given pointers to both connections, so it goes before the base class tears down
    // what they point to.
    clock.reset();
    SessionTest::TearDown();
  }

  // A reconciled movement on an account (nature 1 in, 2 out).
  void post(const std::string& account, double value, int nature, const std::string& history) {
    // The value is given without a sign; the nature decides the direction.
    finance::BankMovement b;
    b.bConciliado = true;
    b.sDataBase = kPinnedMorning;
    b.sBacc_Fkey = account;
    b.cValor = vb::Currency::from_double(value);
    b.Natureza = nature;
    b.sHistorico = history;
    std::string key;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(finance::Cls_FinanceMoviment().Add_Bank_Moviment(b, key));
  }
  std::string balance(const std::string& account) {
    return finance::Cls_FinanceMoviment().GetSaldo(account, 1).to_fixed(2);
  }
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? std::string("<none>") : rs.Fields(0).Value().text_or_empty();
  }
  // Writes the row directly, so no counter is raised and no opening movement posted. An empty end
  // is turned into NULL, which means the shift is still open.
  void open_shift_row(const std::string& key, const std::string& start,
                      const std::string& end = {}) {
    conn().execute(
        "INSERT INTO Cash_Desk (cade_pkey, cade_cash_fkey, cade_star_time, cade_end__time,"
        " cade_comp_name, cade_bacc_fkey, cade_init_chan) VALUES ($1, $2, $3::timestamp,"
        " NULLIF($4, '')::timestamp, 'ESTACAO1', 'CAIXA', 0)",
        {db::Value(key), db::Value(kEmployee), db::Value(start), db::Value(end)});
  }

  ui_test::TestHost host;
  // Held by pointer so that it can start after sign-in and end before the base TearDown.
  std::unique_ptr<voq::test::ClockPin> clock;
  // Where both clocks are held: mid-morning of an ordinary day.
  const vb::DateTime kPinnedMorning = vb::DateTime::from_parts(2026, 3, 10, 10, 0, 0);
};

}  // namespace sales::cash_desk::test
