// The projection run on the real database: the order of a day, the opening and running
// balances, the weekend rule and the position's days, the titles kept out by their position,
// pending transfers of the analysed accounts, purchase-order instalments, a period with nothing
// to project and a value that would break the view's text.
#include "finance/cash_flow/projection_store.h"

#include <gtest/gtest.h>

#include "finance/cash_flow/tests/cash_flow_fixture.h"

namespace finance::test {
namespace {

using cash_flow::ProjectionFilter;
using cash_flow::ProjectionStore;

class ProjectionStoreTest : public CashFlowTest {
 public:
  static ProjectionFilter march() {
    ProjectionFilter f;
    f.first_day = day(2024, 3, 1);
    f.last_day = day(2024, 3, 31);
    return f;
  }

  // "key date value before after order" of the workstation's rows, in the run's order.
  std::vector<std::string> rows() {
    db::Recordset rs = conn().open(
        "SELECT COALESCE(NULLIF(flac_tore_fkey, ''), NULLIF(flac_topa_fkey, ''), flac_buyo_fkey,"
        " flac_chec_fkey, '-') ||"
        " ' ' || to_char(flac_data_venc, 'DD/MM') || ' ' || round(flac_valor, 2) || ' ' ||"
        " round(flac_saldo_anterior, 2) || ' ' || round(flac_saldo_atual, 2) || ' ' || flac_order"
        " FROM Report_Flow_Account WHERE flac_comp_name = 'ESTACAO1' ORDER BY flac_pkey");
    std::vector<std::string> out;
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
};

TEST_F(ProjectionStoreTest, ADayRunsLargestOutflowFirstWithRunningBalances) {
  balance("S1", kBank, day(2024, 2, 1), "1000");
  conn().execute(
      "INSERT INTO Account_Position (acpo_pkey, acpo_dias_fluxo, acpo_ignorar_fluxo) VALUES"
      " ('POS1', 1, 0), ('FORA', 0, 1)");
  open_title(1, "P500", kRent, "500", day(2024, 3, 5));
  open_title(2, "R1000", kSales, "1000", day(2024, 3, 5));
  open_title(1, "P200", kRent, "200", day(2024, 3, 5));
  open_title(1, "PSAT", kRent, "10", day(2024, 3, 9));   // a payable due on Saturday stays there
  open_title(2, "RSAT", kSales, "20", day(2024, 3, 9));  // a receivable moves to Monday
  open_title(2, "RFRI", kSales, "30", day(2024, 3, 15), "POS1");  // Friday + 1 day: Monday
  open_title(2, "RFORA", kSales, "40", day(2024, 3, 20), "FORA");
  open_title(1, "PAPRIL", kRent, "50", day(2024, 4, 1));
  ProjectionFilter f = march();
  f.analysed_accounts = {kBank};
  std::string shown;
  ProjectionStore store(conn(), "ESTACAO1");
  ASSERT_TRUE(store.run(f, {nullptr, [&](const std::string& b) { shown = b; }, nullptr}));
  EXPECT_EQ(shown, "1.000,00");
  EXPECT_EQ(rows(),
            (std::vector<std::string>{
                "P500 05/03 -500.00 1000.00 500.00 1", "P200 05/03 -200.00 500.00 300.00 2",
                "R1000 05/03 1000.00 300.00 1300.00 3", "PSAT 09/03 -10.00 1300.00 1290.00 4",
                "RSAT 11/03 20.00 1290.00 1310.00 5", "RFRI 18/03 30.00 1310.00 1340.00 6",
                // RFORA (7) stays out; its number is used up.
            }));
  // Without analysed accounts the balances are 0; a period with nothing keeps the last run.
  f.analysed_accounts.clear();
  f.first_day = f.last_day = day(2020, 1, 1);
  EXPECT_FALSE(store.run(f));
  EXPECT_EQ(rows().size(), 6u);
}

TEST_F(ProjectionStoreTest, TransfersTypedBalancesAndPurchaseOrdersAreProjected) {
  conn().execute_script(
      "INSERT INTO Bank_Account_Transfer (batr_pkey, batr_debt_cafl_fkey, batr_debt_bacc_fkey,"
      " batr_cred_cafl_fkey, batr_cred_bacc_fkey, batr_value, batr_date, batr_hist_desc,"
      " batr_realizado) VALUES ('T1', '010010101', 'BANCO1', '010010201', 'BANCO2', 100,"
      " '2024-03-04', 'TRANSFERÊNCIA', 0), ('T2', '010010101', 'BANCO1', '010010201', 'BANCO2',"
      " 70, '2024-03-04', 'FEITA', 1);"
      "INSERT INTO installmenting (tall_pkey, tall_code) VALUES ('T306090', '306090');"
      "INSERT INTO installmenting_day (tald_pkey, tald_tall_fkey, tald_days, tald_perc) VALUES"
      " ('D1', 'T306090', 30, 40), ('D2', 'T306090', 60, 30), ('D3', 'T306090', 90, 30);"
      "INSERT INTO buy_order (buyo_pkey, buyo_code, buyo_tall_fkey, buyo_cafl_fkey) VALUES"
      " ('B1', '77', 'T306090', '010010101');"
      "INSERT INTO buy_order_iten (buoi_pkey, buoi_buyo_fkey, buoi_qty, buoi_deli_qty,"
      " buoi_canc_qty, buoi_unit_pric, buoi_tax2_valu, buoi_deli_date) VALUES ('I1', 'B1', 10,"
      " 2, 3, 100, 10, '2024-03-01')");
  ProjectionFilter f = march();
  f.last_day = day(2024, 6, 30);
  f.buy_orders = true;
  f.analysed_accounts = {"SALDO MANUAL", kBank};
  f.manual_balance = money("250");
  ProjectionStore store(conn(), "ESTACAO1");
  ASSERT_TRUE(store.run(f));
  // The typed balance opens the flow and no transfer is of its list; the open 5 items at
  // 100 + 10 % make 550, in 40/30/30 %.
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "B1 31/03 -220.00 250.00 30.00 1",
                        "B1 30/04 -165.00 30.00 -135.00 2",
                        "B1 30/05 -165.00 -135.00 -300.00 3",
                    }));
  // Without analysed accounts every pending transfer gives both its sides.
  f.analysed_accounts.clear();
  ASSERT_TRUE(store.run(f));
  EXPECT_EQ(rows().front(), "- 04/03 -100.00 0.00 0.00 1");
  EXPECT_EQ(rows()[1], "- 04/03 100.00 0.00 0.00 2");
}

TEST_F(ProjectionStoreTest, ValuesInTheViewAreLiteralsAndOtherWorkstationsKeepTheirRows) {
  open_title(1, "P1", kRent, "10", day(2024, 3, 5));
  ProjectionFilter f = march();
  f.branch = "001'; DROP TABLE Report_Flow_Account; --";
  ProjectionStore quoted(conn(), "EST'ACAO");
  EXPECT_FALSE(quoted.run(f));  // the branch matches nothing, and nothing else happened
  f.branch.clear();
  ASSERT_TRUE(quoted.run(f));
  ProjectionStore mine(conn(), "ESTACAO1");
  f.sell_orders = f.cheques = true;  // every source of the view, none with rows here
  ASSERT_TRUE(mine.run(f));
  EXPECT_EQ(count("SELECT count(*) FROM Report_Flow_Account WHERE flac_comp_name = 'EST''ACAO'"),
            1);
  EXPECT_EQ(count("SELECT count(*) FROM \"vw_report_flow_account_est'acao\""), 1);
}

}  // namespace
}  // namespace finance::test
