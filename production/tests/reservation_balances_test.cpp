// The re-reservation of an order's components, the hook the stock audits call, and the
// balances of production (in production, required by schedules, pending and produced).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/testing/support.h"
#include "production/tests/production_fixture.h"
#include "stock/reservation/reservation.h"
#include "stock/reservation/reservation_audit.h"

namespace production::test {
namespace {

using voq::test::error_of;

class ReservationTest : public ProductionTest {
 protected:
  // Adds up what is reserved for order item L1 in one warehouse, reached through the stock row of
  // each lock. With no lock, or with locks of zero, the answer is "0", so a test that must tell
  // these apart has to count rows.
  std::string held(const std::string& warehouse) {
    return number(
        "SELECT COALESCE(SUM(l.stol_qty), 0) FROM Stock_Lock l JOIN Stock s ON s.stoc_pkey ="
        " l.stol_stoc_fkey WHERE l.stol_poit_fkey = 'L1' AND s.stoc_almx_fkey = $1",
        {db::Value(warehouse)});
  }
};

// Runs the re-reservation for three sets of pending quantities and reads back what each warehouse
// holds for L1.
TEST_F(ReservationTest, PickingUseComesOffTheRawMaterialReservationOnly) {
  product("P");
  product("A");
  // With 10 for raw material and 12 used, the reservation stops at 0 instead of -2, and the excess
  // does not reach the 3 in work in process. With 4 used, 10 - 4 leaves 6. The third case cuts
  // 2.999 to 2.99, where rounding would give 3.00.
  struct Case {
    const char *mp, *wip, *used, *in_mp, *in_wip;
  } cases[] = {
      {"10", "3", "12", "0", "3"},
      {"10", "3", "4", "6", "3"},
      {"2.999", "0", "0", "2.99", "0"},  // taken with two decimals under "."
  };
  for (const Case& c : cases) {
    // Each case starts with no locks and no order. Locks and items are deleted before the order
    // they belong to.
    conn().execute_script(
        "DELETE FROM Stock_Lock; DELETE FROM Production_Order_Moviment_Itens;"
        " DELETE FROM Production_Order");
    Cls_OP().Ajustar_Empenho(order_with_pending(c.mp, c.wip, c.used), "");
    EXPECT_EQ(held(kMP), c.in_mp) << c.mp << " " << c.used;
    EXPECT_EQ(held(kWIP), c.in_wip) << c.mp << " " << c.used;
  }
}

// Covers an order type that moves no stock, with a reservation left over in a warehouse that is
// not one of its sources.
TEST_F(ReservationTest, OtherWarehousesAreZeroedNotDeletedAndNonStockTypesReserveNothing) {
  product("P");
  product("A");
  const std::string order = order_with_pending("5", "0", "0", "NOSAI");
  std::string serial;
  // A lock of 7 is placed in the finished goods warehouse beforehand, so that there is something
  // for the re-reservation to clear.
  ASSERT_TRUE(stock::Stock_Reservations().Add_Lock("A", 7, serial, "", "", "", "L1", kPA, ""));
  Cls_OP().Ajustar_Empenho(order, "L1");
  // The count of 1 shows that the old lock row is still there, and the sum of 0 shows that it was
  // emptied. The 5 pending for raw material added no row of its own.
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || trim_scale(SUM(stol_qty)) FROM Stock_Lock WHERE"
                   " stol_poit_fkey = 'L1'"),
            "1/0");
}

TEST_F(ReservationTest, AReservationTheStockCannotHoldIsAnErrorAndNothingIsKept) {
  product("P");
  product("A");
  const std::string order = order_with_pending("5", "2", "0");
  // The order itself now names a warehouse that does not exist, to agree with what the replaced
  // procedure returns below.
  conn().execute("UPDATE Production_Order SET pror_wip_almx_fkey = 'NAO-EXISTE'");
  // The procedure is replaced so that it reports fixed figures: 5 to reserve in the raw material
  // warehouse and 2 in the one that does not exist.
  conn().execute_script(
      "CREATE OR REPLACE FUNCTION sp_clsOrdem_Producao_Item_Levantar_Pendencia(p_pror_pkey"
      " citext, p_poit_pkey citext) RETURNS TABLE (poit_pkey citext, poit_prod_fkey citext,"
      " pror_mp_almx_fkey citext, pror_wip_almx_fkey citext, Empenhar_Almx_MP numeric,"
      " Empenhar_Almx_WIP numeric, Utilizado_Romaneio numeric) LANGUAGE sql AS $$ SELECT"
      " 'L1'::citext, 'A'::citext, 'ALMX-MP'::citext, 'NAO-EXISTE'::citext, 5::numeric,"
      " 2::numeric, 0::numeric $$");
  const voq::test::Raised raised = error_of([&] { Cls_OP().Ajustar_Empenho(order, ""); });
  // The message names the 2 that could not be reserved. The raw material warehouse could have held
  // its 5, yet it ends at 0, so the operation is kept or dropped as a whole.
  EXPECT_THAT(raised.description(), ::testing::HasSubstr("Não foi possível empenhar 2"));
  EXPECT_EQ(held(kMP), "0");
}

TEST_F(ReservationTest, TheStockAuditsReReserveThroughTheInstalledHook) {
  product("P");
  product("A");
  const std::string order = order_with_pending("4", "0", "0");
  std::string serial;
  // The lock of 9 disagrees on purpose with the 4 pending on the order, so a run that changed
  // nothing would be noticed.
  ASSERT_TRUE(stock::Stock_Reservations().Add_Lock("A", 9, serial, "", "", "", "L1", kMP, ""));
  const std::string lock = scalar("SELECT stol_pkey FROM Stock_Lock WHERE stol_poit_fkey = 'L1'");
  // The stock side is given a lock key and no order. It has to find its way back to production's
  // re-reservation, which brings the 9 down to 4.
  EXPECT_TRUE(error_of([&] { stock::Clear_Lost_Lock(lock); }).nothing());
  EXPECT_EQ(held(kMP), "4");
  (void)order;
}

TEST_F(ReservationTest, PendingOfTheInstalledProcedureFollowsPostedConsumptionAndPicking) {
  product("P");
  product("A");
  // Each P takes 2 A, so an order for 10 P reserves 20 A as soon as it is added.
  sheet("P", {{"A", 2}});
  const std::string order = add(request("P", 10));
  EXPECT_EQ(balance("A", kMP), "-20/20");
  // 6 posted, 5 picked into the work-in-process warehouse of which 3 were consumed.
  const std::string prom = schedule(order, 3);
  // These figures are written straight to the history, which leaves the reservation at 20 until
  // Ajustar_Empenho is called.
  conn().execute(
      "UPDATE Production_Order_Moviment_History SET prhy_saldo_utilizado = 6,"
      " prhy_baixa_kard_fkey = 1;"
      "INSERT INTO Production_Order_Moviment_History_Picking (pomhp_prhy_id, pomhp_qtde)"
      " SELECT prhy_id, 5 FROM Production_Order_Moviment_History");
  Cls_OP().Ajustar_Empenho(order, "");
  // 20 required less the 6 posted leaves 14. The 5 picked do not lower it further, and nothing is
  // reserved in work in process.
  EXPECT_EQ(balance("A", kMP), "-14/14");
  EXPECT_EQ(number("SELECT COALESCE(SUM(stol_qty), 0) FROM Stock_Lock l JOIN Stock s ON"
                   " s.stoc_pkey = l.stol_stoc_fkey WHERE s.stoc_almx_fkey = 'ALMX-WIP'"),
            "0");
  // The picked total is read for the order's one item and is still the full 5, whatever was
  // consumed of it.
  EXPECT_EQ(
      Cls_OP().Get_Qtde_Picking(scalar("SELECT poit_pkey FROM Production_Order_Moviment_Itens")),
      5);
  (void)prom;
}

// Sets up three orders for P whose figures differ enough to show which rows each balance counts.
// O1 has two schedules with 3 and 57 produced, O2 has none, and O3 has produced 12 of 10. Of the
// quality reports, R1 counts as 10 rejected. R2 is marked as an occurrence and R3 is for product
// A, so neither lowers the balance of P.
class BalancesTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    product("P");
    product("A");
    conn().execute_script(
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty,"
        " pror_entrada_moty_fkey, pror_pa_almx_fkey, pror_wip_almx_fkey) VALUES"
        " ('O1', '1', 'P', 100, 'ENT', 'ALMX-PA', 'ALMX-WIP'),"
        " ('O2', '2', 'P', 50, 'NOENT', 'ALMX-PA', 'ALMX-WIP'),"
        " ('O3', '3', 'P', 10, 'ENT', 'ALMX-PA', 'ALMX-WIP');"
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty,"
        " prom_qty_produzido, prom_qty_desvio) VALUES ('M1', 'O1', 10, 3, 0),"
        " ('M2', 'O1', 5, 57, 5), ('M3', 'O3', 10, 12, 0);"
        "INSERT INTO RQD (rrqd_pkey, rrqd_qtde, rrqd_origem_prom_fkey, rrqd_prod_fkey,"
        " rrqd_registro_ocorrencia) VALUES ('R1', 10, 'M1', 'P', 0), ('R2', 7, 'M1', 'P', 1),"
        " ('R3', 3, 'M2', 'A', 0);"
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
        " poit_qty_estrutura) VALUES ('I1', 'O1', 'A', 2)");
  }
};

TEST_F(BalancesTest, InProductionCountsOpenOrdersOfStockMovingTypesOnly) {
  Cls_OP op;
  // O1: 100 - 60 produced - 10 rejected + 5 deviation; O2 moves no stock; O3 is over-produced.
  EXPECT_EQ(op.Get_Saldo_EmProducao("P"), 35);
  // 35 / 1.25 = 28, so the 25 works as a percentage already contained in the balance. Taking 25%
  // off would give 26.25.
  EXPECT_EQ(op.Get_Saldo_EmProducao("P", kPA, 25), 28);
  // Another warehouse has no order for P. Product A appears as a component but is not what an
  // order makes, so both answers are 0.
  EXPECT_EQ(op.Get_Saldo_EmProducao("P", "OUTRO"), 0);
  EXPECT_EQ(op.Get_Saldo_EmProducao("A"), 0);
  // The same figures for a list at once, in its order.
  EXPECT_EQ(op.Get_Saldos_EmProducao({"A", "P", "none"}), (std::vector<double>{0, 35, 0}));
  // The two pointers bring back the query's condition and its field expression. The quote in the
  // product key comes back doubled, which keeps the SQL literal whole, and a product nobody makes
  // gives 0.
  std::string text = "zzz", field;
  EXPECT_EQ(op.Get_Saldo_EmProducao("#O'K", "", 0, &text, &field), 0);
  EXPECT_THAT(text, ::testing::HasSubstr("pror_prod_fkey = '#O''K' "));
  EXPECT_THAT(field, ::testing::StartsWith("MAX(pror_qty)"));
}

TEST_F(BalancesTest, RequiredByProgrammedSchedulesPendingAndProduced) {
  Cls_OP op;
  // M1 still needs 10 - 3 = 7 and M2 needs 5 - 57 = -52. Over-production is not stopped at zero
  // for a schedule, so the sum is -45, and at 2 A per P the result is -90.
  EXPECT_EQ(op.Get_Requerido_Programado("A"), (7 + -52) * 2);
  // Naming O1 in the third argument leaves that order out. It is the one order with A among its
  // items, so nothing remains.
  EXPECT_EQ(op.Get_Requerido_Programado("A", "", "O1"), 0);
  EXPECT_EQ(op.Get_Requerido_Programado("A", "OUTRO"), 0);
  // Pending is 100 less the 3 + 57 produced. The rejected 10 and the deviation of 5 play no part
  // here, unlike in the balance in production.
  EXPECT_EQ(op.Get_Saldo_Pendente("O1"), 40);
  EXPECT_EQ(op.Get_Saldo_Produzido("O1"), 60);
  // O2 has no schedules, so its whole quantity is pending. An order that does not exist gives 0
  // and no error.
  EXPECT_EQ(op.Get_Saldo_Pendente("O2"), 50);
  EXPECT_EQ(op.Get_Saldo_Pendente("NADA"), 0);
}

}  // namespace
}  // namespace production::test
