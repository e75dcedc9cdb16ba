// Production posted on a schedule and undone: components out at their cost, the product in,
// the schedule's totals, the recomputed cost, and the deletion of schedules and orders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/tests/session_test.h"
#include "platform/ui_test/test_host.h"
#include "production/tests/production_fixture.h"
#include "sales/sell_orders/sell_order_services.h"

namespace production::test {
namespace {

// P is assembled from 2 A and 3 B; the raw-material warehouse holds 100 of each, bought at 5
// and 7, and is also the work-in-process warehouse the components are consumed from.
class PostingTest : public ProductionTest {
 protected:
  // Orders 10 of P, so 20 of A and 30 of B are reserved, and schedules all 10. The buy prices 4
  // and 6 differ from the stocked costs 5 and 7, so a cost seen in a test tells which one was
  // used. The sheet must exist before add(), and the order before schedule(), which copies its
  // consumption rows from the order's lines.
  void SetUp() override {
    ProductionTest::SetUp();
    product("P", 40);
    product("A", 4);
    product("B", 6);
    sheet("P", {{"A", 2}, {"B", 3}});
    stock_in("A", kMP, 100, 5);
    stock_in("B", kMP, 100, 7);
    OrderRequest r = request("P", 10);
    // request() fills in ALMX-WIP, where nothing is stocked here.
    r.sWIP_Almx_Fkey = kMP;
    order = add(r);
    prom = schedule(order, 10);
  }
  // The default cost 31 is what 10 good units cost at the stocked prices: (20 × 5 + 30 × 7) / 10.
  bool post(double qty, double loss, double cost = 31, long mode = 1) {
    std::string pa = kPA;
    return Cls_OP().Produzir(day(6), prom, qty, loss, day(6), cost, mode, kMP, pa, 0);
  }
  // Gives produced|lost|end date|deviation|Kardex key. The end date and the key are NULL on an
  // open schedule and are coalesced, because in SQL one NULL operand turns the whole concatenation
  // into NULL.
  std::string schedule_state() {
    return scalar(
        "SELECT trim_scale(prom_qty_produzido) || '|' || trim_scale(prom_qty_perdido) || '|' ||"
        " COALESCE(prom_end__date::date::text, 'aberta') || '|' || trim_scale(prom_qty_desvio) ||"
        " '|' || COALESCE(prom_kard_fkey::text, '-') FROM Production_Order_Moviment WHERE"
        " prom_pkey = $1",
        {db::Value(prom)});
  }
  std::string order, prom;
  ui_test::TestHost host;
};

TEST_F(PostingTest, AnOrderForAnAssembledProductReservesPostsAndReverses) {
  EXPECT_EQ(balance("A", kMP), "80/20");
  EXPECT_EQ(balance("B", kMP), "70/30");
  ASSERT_TRUE(post(10, 0));
  // The reservations are consumed with the components; the product enters at its cost.
  EXPECT_EQ(balance("A", kMP), "80/0");
  EXPECT_EQ(balance("B", kMP), "70/0");
  EXPECT_EQ(balance("P", kPA), "10/0");
  // The memo carries the schedule's registration date, 5 March, and its sequence 3, both set by
  // schedule(), not the posting date of 6 March.
  EXPECT_EQ(scalar("SELECT kard_memo || '|' || trim_scale(kard_custo) FROM Kardex WHERE"
                   " kard_prod_fkey = 'P'"),
            "Programação: 05/03/2024 Seqüencia:3|31");
  // Each consumption row points at the Kardex row of its own issue. The costs are those of the
  // purchases, not the buy prices.
  EXPECT_EQ(
      scalar("SELECT string_agg(trim_scale(k.kard_custo)::text, ',' ORDER BY h.prhy_prod_fkey)"
             " FROM Production_Order_Moviment_History h JOIN Kardex k ON k.kard_pkey ="
             " h.prhy_baixa_kard_fkey"),
      "5,7");
  EXPECT_THAT(schedule_state(), ::testing::StartsWith("10|0|2024-03-06|0|"));

  // The rolled-up cost: (20 × 5 + 30 × 7) / 10 good units.
  conn().execute("UPDATE Kardex SET kard_custo = 1 WHERE kard_prod_fkey = 'P'");
  // The stored cost was just overwritten with 1, so 31 can come only from the recomputation.
  EXPECT_TRUE(Cls_OP().Update_Cust_Prom(prom, true));
  EXPECT_EQ(number("SELECT kard_custo FROM Kardex WHERE kard_prod_fkey = 'P'"), "31");

  // The reversal gives the components back to the order as reservations, 80/20 and not 100/0. The
  // stock row of P stays, at 0/0.
  EXPECT_TRUE(Cls_OP().Estornar_Movimento(day(7), prom));
  EXPECT_EQ(balance("A", kMP), "80/20");
  EXPECT_EQ(balance("P", kPA), "0/0");
  EXPECT_EQ(schedule_state(), "0|0|aberta|0|-");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment_History WHERE"
                   " prhy_baixa_kard_fkey IS NOT NULL OR prhy_saldo_utilizado <> 0"),
            "0");
  EXPECT_FALSE(Cls_OP().Update_Cust_Prom(prom, true));  // produced nothing now
}

TEST_F(PostingTest, ALossOfTheWholeQuantityEntersNothingButFinishesTheSchedule) {
  // Good units are 10 − 10 = 0: the components are still consumed in full, but no stock row for P
  // is created, and the schedule closes without a Kardex key.
  ASSERT_TRUE(post(10, 10));
  EXPECT_EQ(balance("P", kPA), "<none>");
  EXPECT_EQ(balance("A", kMP), "80/0");
  EXPECT_EQ(schedule_state(), "10|10|2024-03-06|0|-");
}

TEST_F(PostingTest, NothingPostedStillFinishesAndAnUnknownModeCountsAsReplacementCost) {
  ASSERT_TRUE(post(0, 0, 0, 2));
  EXPECT_EQ(balance("A", kMP), "80/20");
  EXPECT_EQ(schedule_state(), "0|0|2024-03-06|0|-");
  // A schedule finished with nothing accepts a later posting. Mode 0 is stored as 0 in
  // prom_baseado_custo_medio.
  ASSERT_TRUE(post(10, 0, 31, 0));
  EXPECT_EQ(scalar("SELECT prom_baseado_custo_medio FROM Production_Order_Moviment"), "0");
}

TEST_F(PostingTest, APostingOfNothingOnANonStockOrderKeepsTheScheduleLines) {
  conn().execute("UPDATE Production_Order SET pror_entrada_moty_fkey = 'NOENT'");
  // EXTRA carries the schedule's key, unlike the order's own lines, whose poit_prom_fkey is NULL.
  conn().execute(
      "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prom_fkey,"
      " poit_prod_fkey) VALUES ('EXTRA', $1, $2, 'A')",
      {db::Value(order), db::Value(prom)});
  ASSERT_TRUE(post(0, 0));
  EXPECT_EQ(
      scalar("SELECT COUNT(*) FROM Production_Order_Moviment_Itens WHERE poit_pkey = 'EXTRA'"),
      "1");
  EXPECT_THAT(schedule_state(), ::testing::StartsWith("0|0|2024-03-06"));
  // A reversal does remove them; it takes back no more than was posted.
  ASSERT_TRUE(post(1, 0));
  std::string pa = kPA;
  Cls_OP op;
  // A negative quantity is a reversal. Only 1 has been posted, so taking back 2 is refused, while
  // −1 passes and removes EXTRA.
  EXPECT_FALSE(op.Produzir(day(7), prom, -2, 0, day(7), 0, 2, kMP, pa, 0));
  EXPECT_THAT(op.Refusal(), ::testing::HasSubstr("já foi estornada em outra estação"));
  ASSERT_TRUE(Cls_OP().Produzir(day(7), prom, -1, 0, day(7), 0, 2, kMP, pa, 0));
  EXPECT_EQ(
      scalar("SELECT COUNT(*) FROM Production_Order_Moviment_Itens WHERE poit_pkey = 'EXTRA'"),
      "0");
}

TEST_F(PostingTest, DeletingTheScheduleUndoesItsProductionAndMarksItsKardexRows) {
  ASSERT_TRUE(post(10, 0));
  conn().execute("UPDATE Kardex SET kard_memo = NULL WHERE kard_prod_fkey = 'A'");
  EXPECT_TRUE(Cls_OP().Delete_Moviment(day(8), prom));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment_History"), "0");
  EXPECT_EQ(balance("P", kPA), "0/0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Kardex WHERE kard_prom_fkey IS NOT NULL"), "0");
  // The memos of A were set to NULL before the deletion, and exactly one row tied to the order is
  // still without one. The filter on kard_pror_fkey leaves out rows that belong to no order.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Kardex WHERE kard_prod_fkey = 'A' AND kard_memo IS NULL"
                   " AND kard_pror_fkey IS NOT NULL"),
            "1");
  EXPECT_THAT(scalar("SELECT kard_memo FROM Kardex WHERE kard_prod_fkey = 'P' ORDER BY kard_pkey"
                     " LIMIT 1"),
              ::testing::HasSubstr("[PROGRAMAÇÃO DA OP EXCLUÍDA EM: "));
  // The order still holds its whole requirement again.
  EXPECT_EQ(balance("A", kMP), "80/20");
}

TEST_F(PostingTest, AScheduleWithPickingInProgressIsNotDeleted) {
  conn().execute(
      "INSERT INTO Production_Order_Moviment_History_Picking (pomhp_prhy_id, pomhp_qtde)"
      " SELECT prhy_id, 4 FROM Production_Order_Moviment_History WHERE prhy_prod_fkey = 'A'");
  // The handler must be in place before Delete_Moviment, which opens this report modally and goes
  // on once it is hidden.
  host.on_modal("frmGeneric_Report", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), "Relação de Itens com Picking em Andamento");
    f.Hide();
  });
  EXPECT_FALSE(Cls_OP().Delete_Moviment(day(8), prom));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment"), "1");
}

TEST_F(PostingTest, TheSalesOrdersAutomaticProductionProgramsAndPostsAtAverageCost) {
  // Removes the schedule made by SetUp, consumption rows first, so the full 10 are open for
  // programming.
  conn().execute("DELETE FROM Production_Order_Moviment_History");
  conn().execute("DELETE FROM Production_Order_Moviment");
  const auto& program_and_post = sales::sell_order_services().program_and_post;
  ASSERT_TRUE(program_and_post(Session().Connection(), order, 10, kMP, kPA));
  EXPECT_EQ(balance("P", kPA), "10/0");
  EXPECT_EQ(balance("A", kMP), "80/0");
  // No cost is passed in: 31 comes from the average costs 5 and 7. The sequence is 1, since no
  // schedule was left.
  EXPECT_EQ(scalar("SELECT trim_scale(kard_custo) || '|' || prom_qty_sequencia FROM Kardex JOIN"
                   " Production_Order_Moviment ON prom_kard_fkey = kard_pkey"),
            "31|1");
}

TEST_F(PostingTest, AnOrderIsDeletedOnlyWithoutSchedules) {
  EXPECT_TRUE(Cls_OP().Was_Movimented(order));
  // Refused while a schedule exists. Once Delete_Moviment has removed it, Delete_OP goes through
  // and takes the lines and the dependency along.
  EXPECT_FALSE(Cls_OP().Delete_OP(order, "motivo"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order"), "1");
  ASSERT_TRUE(Cls_OP().Delete_Moviment(day(8), prom));
  conn().execute(
      "INSERT INTO Production_Order_Dependency (podp_pror_fkey, podp_seli_fkey) VALUES ($1, 'X')",
      {db::Value(order)});
  EXPECT_TRUE(Cls_OP().Delete_OP(order, "Pedido alterado"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment_Itens"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Dependency"), "0");
  // The reservations stay as rows of nothing; the event records the number and the reason.
  EXPECT_EQ(balance("A", kMP), "100/0");
  EXPECT_EQ(scalar("SELECT seev_docu_numb || '|' || seev_memo FROM Security_Events"),
            "0000000001|Pedido alterado");
}

}  // namespace
}  // namespace production::test

namespace production::test {
namespace {

// An order due on the 30th whose structure needs 10 of C, made from B in 5 days.
class CascadeTest : public ProductionTest {
 protected:
  // C has a sheet, so it can be manufactured. Its 5 days of lead time put a child's due date at 30
  // − 5 = 25 March.
  void SetUp() override {
    ProductionTest::SetUp();
    for (const char* p : {"P", "B", "C"}) product(p);
    sheet("C", {{"B", 3}});
    conn().execute("UPDATE Product SET prod_lead_time = 5 WHERE prod_pkey = 'C'");
    conn().execute(
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_docu_numb_auto,"
        " pror_prod_fkey, pror_qty, pror_prev_date, pror_entrada_moty_fkey, pror_saida_moty_fkey,"
        " pror_mp_almx_fkey, pror_wip_almx_fkey, pror_pa_almx_fkey, pror_classificacao) VALUES"
        " ('TOP', '0000000040', 1, 'P', 10, '2024-03-30', 'ENT', 'SAI', 'ALMX-MP', 'ALMX-WIP',"
        " 'ALMX-PA', '40')");
    // poit_prom_fkey stays NULL, which makes this a line of the order itself.
    conn().execute(
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
        " poit_qty_estrutura, poit_qty_requisitado) VALUES ('L-C', 'TOP', 'C', 1, 10)");
    // Reserved beyond what is there: -7 free in the work-in-process warehouse.
    conn().execute(
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) VALUES"
        " ('C', 'ALMX-WIP', -7, 7)");
  }
  // One entry per child as quantity@due date#classification, in document order. string_agg over no
  // rows is NULL, hence the COALESCE to an empty string.
  std::string children() {
    return scalar(
        "SELECT COALESCE(string_agg(trim_scale(pror_qty) || '@' || pror_prev_date::date || '#' ||"
        " pror_classificacao, ' ' ORDER BY pror_docu_numb), '') FROM Production_Order WHERE"
        " pror_prod_fkey = 'C'");
  }
};

TEST_F(CascadeTest, MissingBalanceCountsStockAndProductionInProgress) {
  // With false only the shortfall is ordered: 7 bring the free balance from −7 back to 0, although
  // the line requires 10. The child's classification is the parent's 40 plus a running number.
  EXPECT_TRUE(Cls_OP().Add_Cascata("TOP", false, ""));
  EXPECT_EQ(children(), "7@2024-03-25#40.1");
  // The child now counts as production in progress: nothing is missing any more.
  EXPECT_TRUE(Cls_OP().Add_Cascata("TOP", false, ""));
  EXPECT_EQ(children(), "7@2024-03-25#40.1");
  // The whole requirement, whatever stock and production hold.
  EXPECT_TRUE(Cls_OP().Add_Cascata("TOP", true, ""));
  EXPECT_EQ(children(), "7@2024-03-25#40.1 10@2024-03-25#40.2");
  EXPECT_TRUE(Cls_OP().Add_Cascata("NADA", true, ""));
}

TEST_F(CascadeTest, NoChildForLinesOfASchedulePlainComponentsOrNonStockTypes) {
  // Puts the line on a schedule; even a request for the whole requirement then makes no child.
  conn().execute("UPDATE Production_Order_Moviment_Itens SET poit_prom_fkey = 'M'");
  EXPECT_TRUE(Cls_OP().Add_Cascata("TOP", true, ""));
  // Back to a line of the order, but with an exit type that does not move stock. children() is
  // read once, after both calls.
  conn().execute_script(
      "UPDATE Production_Order_Moviment_Itens SET poit_prom_fkey = NULL;"
      "UPDATE Production_Order SET pror_saida_moty_fkey = 'NOSAI'");
  EXPECT_TRUE(Cls_OP().Add_Cascata("TOP", true, ""));
  EXPECT_EQ(children(), "");
}

}  // namespace
}  // namespace production::test
