// The technical reserve of the payables report: payables tied to sales orders by document
// number, the reserve account's receivables that follow them, the period and the shares of an
// order number's total, this workstation's rows only.
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "finance/reports/technical_reserve_store.h"
#include "finance/tests/finance_test_fixture.h"

namespace finance::test {
namespace {

class TechnicalReserveTest : public FinanceTest {
 public:
  void SetUp() override {
    FinanceTest::SetUp();
    conn().execute_script(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_regi_date, vivi_valu) VALUES"
        " ('O1', '12345.1', '2026-03-02', 600), ('O2', '12345.1', '2026-03-05', 400),"
        " ('O3', '777', '2026-03-03', 90), ('O4', '888', '2025-01-01', 50);"
        "INSERT INTO Report_RT_Quenda (rrtqu_comp_name, rrtqu_topa_fkey) VALUES ('OUTRA', 'X')");
  }
  void payable(const char* key, const char* number, const char* value) {
    conn().execute(
        "INSERT INTO Account_ToPay (topa_pkey, topa_docu_numb, topa_valu, topa_dist_fkey) VALUES"
        " ($1, $2, $3, '01000009')",
        {db::Value(key), db::Value(number), db::Value(money(value))});
  }
  void receivable(const char* key, const char* number, const char* value) {
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_docu_numb, tore_valu, tore_cafl_fkey,"
        " tore_prin_date) VALUES ($1, $2, $3, '010010120', '2026-03-01')",
        {db::Value(key), db::Value(number), db::Value(money(value))});
  }
};

TEST_F(TechnicalReserveTest, PayablesAreTiedByNumberAndTheOrdersShareTheirTotal) {
  payable("P1", "12345.1/2", "100");
  payable("P2", "12345.10", "200");  // no order of that exact number
  payable("P3", "777", "50");
  payable("P4", "777D", "60");  // a number with D is left out
  payable("P5", "888", "70");   // its order lies before the period
  receivable("R1", "12345.1/2-A", "30");
  receivable("R2", "12345.1/2-B", "20");
  reports::Gerar_Reserva_Tecnica({}, vb::DateTime::from_parts(2026, 3, 1),
                                 vb::DateTime::from_parts(2026, 3, 31));
  EXPECT_EQ(text("SELECT string_agg(concat_ws('|', COALESCE(rrtqu_topa_fkey, rrtqu_tore_fkey),"
                 " rrtqu_vivi_fkey, rrtqu_valor), ';' ORDER BY COALESCE(rrtqu_topa_fkey,"
                 " rrtqu_tore_fkey)) FROM Report_RT_Quenda WHERE rrtqu_comp_name = 'ESTACAO1'"),
            "P1|O1|100.0000;P3|O3|50.0000;R1|-30.0000;R2|-20.0000");
  EXPECT_EQ(text("SELECT rrtqu_total_pedido_consolidado::numeric(12, 2)::text FROM"
                 " Report_RT_Quenda WHERE rrtqu_topa_fkey = 'P1'"),
            "1000.00");  // the one row of order number 12345.1 takes its whole total
  EXPECT_EQ(count("SELECT count(*) FROM Report_RT_Quenda WHERE rrtqu_comp_name = 'OUTRA'"), 1);

  // Only the chosen suppliers' payables.
  reports::Gerar_Reserva_Tecnica({"01000001"}, std::nullopt, vb::DateTime::from_parts(2026, 3, 31));
  EXPECT_EQ(count("SELECT count(*) FROM Report_RT_Quenda WHERE rrtqu_comp_name = 'ESTACAO1'"), 0);
}

}  // namespace
}  // namespace finance::test
