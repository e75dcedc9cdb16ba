// The requirement breakdown: the reservations behind each need with their requesters, lead
// times and limit dates, the balances handed out by limit date, the stock row of what is left,
// the scaled copies for components of assembled products, and the sales hook that drops an
// item's rows.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "purchasing/replenishment/Cls_Necessidade_Compra.h"
#include "purchasing/replenishment/tests/replenishment_fixture.h"
#include "sales/sell_orders/sell_order_services.h"

namespace purchasing::replenishment {
namespace {

using store::NeedKind;
using testing::kWarehouse;

class MrpBreakdownTest : public testing::ReplenishmentTest {
 protected:
  void SetUp() override {
    ReplenishmentTest::SetUp();
    conn().execute(
        "UPDATE VOQ_Setting SET sett_valu = '2,7' WHERE sett_pkey = 'MRP_LEAD_TIME_ADM'");
  }
  void lead_times(const char* product, double repl, double prod) {
    conn().execute(
        "UPDATE Product SET prod_lead_time = $2, prod_lead_time_parcial = $3 WHERE prod_pkey = $1",
        {db::Value(product), db::Value(repl), db::Value(prod)});
  }

  void breakdown(NeedOptions o) {
    o.warehouse = kWarehouse;
    Cls_Necessidade_Compra need;
    need.Gera_Necessidade(o);
    need.Processar_MRP_1();
  }
  // "product required physical/quarantine/order/production/need limit" per row, as walked.
  std::string rows(const char* product) {
    return text(
        "SELECT string_agg(mrp1_saldo_empenhado::float8 || ' ' || mrp1_consumo_saldo_fisico::float8"
        " || '/' || mrp1_consumo_saldo_em_quarentena::float8 || '/' ||"
        " mrp1_consumo_saldo_encomendado::float8 || '/' || mrp1_consumo_saldo_em_producao::float8"
        " || '/' || mrp1_consumo_saldo_necessidade::float8 || ' ' ||"
        " to_char(mrp1_data_limite, 'DD/MM') || CASE WHEN mrp1_indireto_id IS NULL THEN '' ELSE"
        " ' ind' END, '; ' ORDER BY mrp1_data_limite, mrp1_id) FROM MRP_1 WHERE mrp1_prod_fkey"
        " = '" +
        std::string(product) + "'");
  }
};

TEST_F(MrpBreakdownTest, ReservationsTakeTheBalancesByLimitDateAndTheRestGoesToStock) {
  product({.key = "A", .min = 8});
  stock("A", 4);
  lead_times("A", 10, 0);
  sale("I1", "2026-03-20");
  reserve("A", 6, "I1");
  breakdown({.kind = NeedKind::Minimum});
  EXPECT_EQ(rows("A"), "6 4/0/0/0/2 08/03; 0 0/0/0/0/8 01/01");
  EXPECT_EQ(text("SELECT mrp1_lead_time_reposicao::float8 || ' ' ||"
                 " mrp1_lead_time_produtivo::float8 FROM MRP_1 WHERE mrp1_saldo_empenhado > 0"),
            "12 0");

  // Two reservations of 5 against 6 physical: the earlier one first; then quarantine, on
  // order and production before the need; a reservation of 3.456 walks as 3.45.
  conn().execute("DELETE FROM Stock_Lock");
  conn().execute("UPDATE Stock SET stoc_actu_qty = 6, stoc_lock_qty = 0");
  conn().execute("UPDATE Product SET prod_min__qty = 30");
  stock("A", 1, 0, testing::kQuarantine);
  on_order("A", 2);
  in_production("A", 3);
  sale("I2", "2026-03-22");
  sale("I3", "2026-03-15");
  sale("I4", "2026-03-30");
  reserve("A", 5, "I2");
  reserve("A", 5, "I3");
  reserve("A", 3.456, "I4");
  breakdown({.kind = NeedKind::Minimum});
  EXPECT_EQ(rows("A"),
            "5 5/0/0/0/0 03/03; 5 1/1/2/1/0 10/03; 3.456 0/0/0/2/1.45 18/03; 0 0/0/0/0/30 01/01");
}

TEST_F(MrpBreakdownTest, ProductionReservationsReachTheirFinalRequester) {
  product({.key = "C", .min = 10});
  stock("C", 0);
  lead_times("C", 10, 5);
  sale("I1", "2026-03-20");
  conn().execute(
      "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prev_date) VALUES"
      " ('OP1', 'OP1', '2026-04-30'), ('OP2', 'OP2', '2026-04-30')");
  conn().execute(
      "INSERT INTO Production_Order_Dependency (podp_pkey, podp_pror_fkey, podp_seli_fkey,"
      " podp_vivi_fkey) VALUES ('D1', 'OP1', 'I1', 'VI1')");
  conn().execute(
      "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey) VALUES ('L1',"
      " 'OP1'), ('L2', 'OP2')");
  reserve("C", 1, nullptr, "L1");
  reserve("C", 2, nullptr, "L2");
  breakdown({.kind = NeedKind::Minimum});
  EXPECT_EQ(text("SELECT string_agg(COALESCE(mrp1_requisitante_final_seli_fkey, '-') || ' ' ||"
                 " COALESCE(mrp1_requisitante_final_pror_fkey, '-') || ' ' ||"
                 " mrp1_lead_time_reposicao::float8 || ' ' || to_char(mrp1_data_limite,"
                 " 'DD/MM'), '; ' ORDER BY mrp1_saldo_empenhado) FROM MRP_1 WHERE"
                 " mrp1_saldo_empenhado > 0"),
            "I1 - 17 03/03; - OP2 15 15/04");
}

TEST_F(MrpBreakdownTest, ComponentsCopyTheAssembledProductsRowsScaled) {
  product({.key = "A", .min = 4, .sheet = "SA"});
  stock("A", 0);
  product({.key = "B", .min = 1, .sheet = "SB"});
  stock("B", 0);
  product({.key = "K", .min = 0});
  stock("K", 3);
  sheet_item("SA", "K", 2);
  sheet_item("SB", "K", 0.5);
  sale("I1", "2026-03-20");
  reserve("A", 1, "I1");
  breakdown({.kind = NeedKind::Minimum, .indirect = true});
  // A: its reservation of 1 and its stock row of 4; B: a stock row of 1. K (3 physical) gets
  // A's rows twice over and B's by half; the copies of stock rows require nothing, and K's
  // need (10.5 reserved indirectly out of 3) is left to stock.
  EXPECT_EQ(rows("A"), "1 0/0/0/0/1 18/03; 0 0/0/0/0/4 01/01");
  EXPECT_EQ(rows("K"),
            "2 2/0/0/0/0 18/03 ind; 0 0/0/0/0/0 01/01 ind; 0 0/0/0/0/0 01/01 ind; "
            "0 0/0/0/0/7.5 01/01");
}

TEST_F(MrpBreakdownTest, ASalesItemSavedAgainDropsItsRowsThroughTheStartsHook) {
  app::install_program_services();
  product({.key = "A", .min = 8});
  stock("A", 0);
  sale("I1", "2026-03-20");
  reserve("A", 6, "I1");
  breakdown({.kind = NeedKind::Minimum});
  ASSERT_EQ(text("SELECT count(*) FROM MRP_1"), "2");
  sales::sell_order_services().delete_replenishment_rows(conn(), "I1");
  EXPECT_EQ(text("SELECT count(*) FROM MRP_1"), "1");
}

}  // namespace
}  // namespace purchasing::replenishment
