#include <gtest/gtest.h>

#include <vector>

#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"

namespace {

using vb::DateTime;

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
  return DateTime::from_parts(y, mo, d, h, mi, s, us);
}

class PeriodsTest : public voq::test::SessionTest {
 protected:
  void TearDown() override {
    Cls_Trevandolio::set_posting_period_dialog(nullptr);
    SessionTest::TearDown();
  }
  void set_finance_period(const char* from, const char* to) {
    conn().execute("DELETE FROM Periodos_Permitidos");
    conn().execute(
        "INSERT INTO Periodos_Permitidos VALUES ('Outro', '1990-01-01', '2090-01-01'), "
        "('financeiro', $1::timestamp, $2::timestamp)",
        {from, to});
  }
  Cls_Trevandolio session;
};

TEST_F(PeriodsTest, TheFinancePeriodIncludesBothBoundsToTheInstant) {
  set_finance_period("2024-02-01 00:00:00", "2024-03-31 23:59:59");
  session.Atualizar_Periodos();
  struct Case {
    int modulo;
    DateTime date;
    bool allowed;
  };
  const Case cases[] = {
      {0, at(2024, 1, 31, 23, 59, 59), false},
      {0, at(2024, 2, 1), true},
      {0, at(2024, 2, 15, 12), true},
      {0, at(2024, 3, 31, 23, 59, 59), true},
      {0, at(2024, 3, 31, 23, 59, 59, 1), false},
      {0, at(2024, 4, 1), false},
      {1, at(2024, 2, 15), false},
      {-1, at(2024, 2, 15), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(session.Eh_Periodo_Permitido(c.modulo, c.date), c.allowed)
        << c.modulo << " " << c.date.to_iso();
  }
  EXPECT_EQ(session.Financeiro_Periodo_Inicial(), at(2024, 2, 1));
  EXPECT_EQ(session.Financeiro_Periodo_Final(), at(2024, 3, 31, 23, 59, 59));
  EXPECT_EQ(session.Pegar_Texto_Periodo_Permitido(0), "Período Permitido: 01/02/2024 a 31/03/2024");
  EXPECT_EQ(session.Pegar_Texto_Periodo_Permitido(1), "");
}

TEST_F(PeriodsTest, PeriodsAreThoseReadLast) {
  // A new database allows today.
  session.Atualizar_Periodos();
  EXPECT_TRUE(session.Eh_Periodo_Permitido(0, Session().Connection().server_now()));

  // Changed on the server: the session keeps what it read until it reads again.
  set_finance_period("2024-02-01", "2024-02-29");
  EXPECT_TRUE(session.Eh_Periodo_Permitido(0, at(2030, 1, 1)));
  session.Atualizar_Periodos();
  EXPECT_FALSE(session.Eh_Periodo_Permitido(0, at(2030, 1, 1)));

  // Without the finance row no finance date is allowed.
  conn().execute("DELETE FROM Periodos_Permitidos WHERE perpr_id = 'FINANCEIRO'");
  session.Atualizar_Periodos();
  EXPECT_FALSE(session.Eh_Periodo_Permitido(0, at(2024, 2, 10)));
  EXPECT_EQ(session.Pegar_Texto_Periodo_Permitido(0), "Período Permitido: 30/12/1899 a 30/12/1899");
}

TEST_F(PeriodsTest, ABankAccountIsClosedToTheEndOfItsLockDay) {
  conn().execute(
      "INSERT INTO Bank_Account (bacc_pkey, bacc_data_conciliacao) VALUES "
      "('01001', '2024-03-10 00:00:00'), ('01002', '2024-03-10 15:30:00'), ('01003', NULL)");
  struct Case {
    const char* account;
    DateTime date;
    bool allowed;
  };
  const Case cases[] = {
      {"01001", at(2024, 3, 9, 12), false},
      {"01001", at(2024, 3, 10), false},
      {"01001", at(2024, 3, 10, 23, 59, 59), false},
      {"01001", at(2024, 3, 10, 23, 59, 59, 500000), false},
      {"01001", at(2024, 3, 11), true},
      {"01002", at(2024, 3, 10, 18), false},  // the lock's time of day does not matter
      {"01002", at(2024, 3, 11, 0, 0, 1), true},
      {"01003", at(1990, 1, 1), true},  // no lock day
      {"99999", at(1990, 1, 1), true},  // no such account
      {"x' OR '1'='1", at(1990, 1, 1), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(session.Eh_Periodo_Permitido_ContaCorrente(c.account, c.date), c.allowed)
        << c.account << " " << c.date.to_iso();
  }
}

// A dialog that records what it is asked and, while shown, moves the finance period.
class FakeDialog : public PostingPeriodDialog {
 public:
  FakeDialog(std::vector<std::string>& calls, db::Connection& c) : calls_(calls), conn_(c) {}
  void select_module(std::string_view caption) override {
    calls_.push_back("select " + std::string(caption));
  }
  void show_modal() override {
    calls_.push_back("show");
    conn_.execute(
        "UPDATE Periodos_Permitidos SET perpr_inicio = '2025-01-01', "
        "perpr_fim = '2025-06-30' WHERE perpr_id = 'FINANCEIRO'");
  }
  void unload() override { calls_.push_back("unload"); }

 private:
  std::vector<std::string>& calls_;
  db::Connection& conn_;
};

TEST_F(PeriodsTest, ChangingThePeriodShowsTheDialogAnewAndReadsThePeriodsAgain) {
  session.Alterar_Periodo_Permitido(0);  // no dialog registered: nothing happens

  std::vector<std::string> calls;
  int made = 0;
  Cls_Trevandolio::set_posting_period_dialog([&] {
    ++made;
    return std::make_unique<FakeDialog>(calls, conn());
  });
  session.Atualizar_Periodos();
  session.Alterar_Periodo_Permitido(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"select Financeiro", "show", "unload"}));
  EXPECT_EQ(session.Pegar_Texto_Periodo_Permitido(0), "Período Permitido: 01/01/2025 a 30/06/2025");

  calls.clear();
  session.Alterar_Periodo_Permitido(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "unload"}));
  EXPECT_EQ(made, 2);
}

}  // namespace
