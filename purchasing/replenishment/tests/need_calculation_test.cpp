// The replenishment need run: what is listed, what is available, the three need rules, raw and
// intermediate materials, minimum lots, production and its depreciation, the indirect
// reservations of assembled products (cycles included), the preferred supplier, the stage texts,
// one transaction per run and two workstations running at once.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/testing/support.h"
#include "purchasing/replenishment/Cls_Necessidade_Compra.h"
#include "purchasing/replenishment/tests/replenishment_fixture.h"

namespace purchasing::replenishment {
namespace {

using store::NeedKind;
using testing::kOther;
using testing::kQuarantine;
using testing::kWarehouse;

// Sets up products, stock and orders through the fixture, runs the need calculation and compares
// the rows left in Report_Necessidade_Compra as one line of text. A need is the wanted level less
// free stock, goods on order, production and quarantine stock, and it stops at zero. Each run
// replaces the rows of the run before, so a test can change its data and run again, but must read
// the table before the next run. The list of restricted products is the one piece of state the
// class itself keeps between runs.
class NeedCalculationTest : public testing::ReplenishmentTest {
 protected:
  std::vector<std::string> run(NeedOptions o) {
    // Only a truly empty warehouse gets the default; a blank one such as "  " goes through
    // unchanged, which the bad option test relies on.
    if (o.warehouse.empty()) o.warehouse = kWarehouse;
    std::vector<std::string> stages;
    NeedProgress progress;
    // The stage texts are collected in the order they are reported, and the callback writes to a
    // local, so it must not be called after run() returns.
    progress.stage = [&](const std::string& t) { stages.push_back(t); };
    Cls_Necessidade_Compra need;
    // A new calculation object is made per run, so the products are added again each time; an
    // empty list means no restriction.
    for (const std::string& p : restricted) need.Add_Product(p);
    need.Gera_Necessidade(o, progress);
    return stages;
  }
  std::vector<std::string> restricted;
};

// A has 5 free + 3 on order + 2 in production + 1 in quarantine = 11, so it needs 20 - 11 = 9 by
// minimum and 40 - 11 = 29 by maximum. The 7 locked are not subtracted, because the free quantity
// is held apart from them. C is short by 8 with 5 on the way, so it needs 3 under every rule
// except None, even with no levels set.
TEST_F(NeedCalculationTest, TheNeedByMaximumMinimumAndDemandCountsWhatIsAvailable) {
  product({.key = "A", .min = 20, .max = 40});
  stock("A", 5, 7);
  on_order("A", 3);
  in_production("A", 2);
  stock("A", 1, 0, kQuarantine);
  product({.key = "B", .min = 20});
  stock("B", 30);
  product({.key = "C"});
  stock("C", -8);
  on_order("C", 5);
  struct Case {
    NeedKind kind;
    const char* needs;
  } cases[] = {{NeedKind::Minimum, "A 9; B 0; C 3"},
               {NeedKind::Maximum, "A 29; B 0; C 3"},
               {NeedKind::Demand, "A 0; B 0; C 3"},
               {NeedKind::None, "A 0; B 0; C 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.needs);
    run({.kind = c.kind});
    EXPECT_EQ(needs(), c.needs);
  }
  // The parts of the sum are stored beside the need, the locked quantity included, although it
  // takes no part in the need.
  EXPECT_EQ(text("SELECT stoc_actu_qty::float8 || ' ' || stoc_lock_qty::float8 || ' ' ||"
                 " Encomendado::float8 || ' ' || em_producao::float8 || ' ' ||"
                 " em_quarentena::float8 FROM Report_Necessidade_Compra WHERE prod_pkey = 'A'"),
            "5 7 3 2 1");
}

// What is to come is ordered less delivered less cancelled: 10 - 4 - 3 = 3. With 8 delivered and 5
// cancelled the result would be -3 and counts as 0. A movement type that does not move stock adds
// nothing, and another warehouse's order counts unless the run is restricted.
TEST_F(NeedCalculationTest, OnOrderCountsWhatIsStillToComeOfStockMovingOrders) {
  struct Case {
    double qty, delivered, cancelled;
    const char* movement;
    const char* warehouse;
    bool restrict_on_order;
    double expected;
  } cases[] = {{10, 4, 3, "ENT", kWarehouse, false, 3},     {10, 8, 5, "ENT", kWarehouse, false, 0},
               {10, 0, 0, "SIMPLES", kWarehouse, false, 0}, {10, 0, 0, "ENT", kOther, false, 10},
               {10, 0, 0, "ENT", kOther, true, 0},          {10, 2, 0, "ENT", kWarehouse, true, 8}};
  product({.key = "A"});
  stock("A", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Only the items go; the order headers stay behind, which does no harm because the fixture
    // gives every new order a fresh key.
    conn().execute("DELETE FROM Buy_Order_Iten");
    on_order("A", c.qty, c.delivered, c.cancelled, c.movement, c.warehouse);
    run({.kind = NeedKind::Minimum, .restrict_on_order = c.restrict_on_order});
    EXPECT_EQ(text("SELECT Encomendado::float8 FROM Report_Necessidade_Compra"),
              std::to_string(static_cast<int>(c.expected)));
  }
}

// Of the six products only A and SEMFAMILIA are listed: a missing family is accepted, while the
// service flag, type 4, family 01999999 and having no stock row in the chosen warehouse each keep
// a product out.
TEST_F(NeedCalculationTest, ListsTheWarehousesActiveStockedProductsOrTheRestrictedOnes) {
  product({.key = "A"});
  stock("A", 1);
  product({.key = "SEMFAMILIA", .family = nullptr});
  stock("SEMFAMILIA", 1);
  product({.key = "SERVICO", .service = 1});
  stock("SERVICO", 1);
  product({.key = "INATIVO", .type = "4"});
  stock("INATIVO", 1);
  product({.key = "VENDADIRETA", .family = "01999999"});
  stock("VENDADIRETA", 1);
  product({.key = "OUTRO", .min = 10});
  stock("OUTRO", 1, 0, kOther);
  stock("OUTRO", 5, 0, kQuarantine);
  run({.kind = NeedKind::Minimum});
  EXPECT_EQ(needs(), "A 0; SEMFAMILIA 0");
  // The key with an apostrophe matches no product; it is there to show that a quote in a key does
  // not break the run's SQL.
  restricted = {"SEMFAMILIA", "O'Brien"};
  run({.kind = NeedKind::Minimum});
  EXPECT_EQ(needs(), "SEMFAMILIA 0");
}

TEST_F(NeedCalculationTest, ProductionIsDepreciatedAndRestrictedToTheWarehouseWhenAsked) {
  product({.key = "A", .min = 500});
  stock("A", 0);
  in_production("A", 150);
  in_production("A", 40, kOther);
  struct Case {
    double depreciation;
    bool restrict_production;
    const char* produced;
  } cases[] = {{50, true, "100"}, {0, true, "150"}, {0, false, "190"}, {-50, true, "300"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.produced);
    run({.kind = NeedKind::Minimum,
         .restrict_production = c.restrict_production,
         .depreciation = c.depreciation});
    EXPECT_EQ(text("SELECT em_producao::float8 FROM Report_Necessidade_Compra"), c.produced);
  }
  // After four runs no working table may be left behind in the database.
  EXPECT_EQ(text("SELECT count(*) FROM pg_tables WHERE tablename ILIKE 'temp_table_%'"), "0");
}

// Separately, RAW needs 20 - 5 = 15 and INTER needs 99 - 2 - 1 = 96. Joined, INTER's 2 free and 1
// on order move to the product whose code is the same without the asterisk, so RAW needs 20 - 7 -
// 1 = 12. INTER's own minimum of 99 is dropped with its row, and ALONE keeps its row because no
// product has the code XYZ.
TEST_F(NeedCalculationTest, IntermediatesJoinTheirRawMaterialAndLotsRoundTheNeedUp) {
  product({.key = "RAW", .code = "ABC", .min = 20});
  stock("RAW", 5);
  product({.key = "INTER", .code = "*ABC", .min = 99});
  stock("INTER", 2);
  on_order("INTER", 1);
  product({.key = "ALONE", .code = "*XYZ", .min = 3});
  stock("ALONE", 0);
  run({.kind = NeedKind::Minimum});
  EXPECT_EQ(needs(), "ALONE 3; INTER 96; RAW 15");
  run({.kind = NeedKind::Minimum, .raw_intermediate = true});
  EXPECT_EQ(needs(), "ALONE 3; RAW 12");
  EXPECT_EQ(text("SELECT stoc_actu_qty::float8 || ' ' || Encomendado::float8 FROM"
                 " Report_Necessidade_Compra WHERE prod_pkey = 'RAW'"),
            "7 1");

  conn().execute("DELETE FROM Product");
  conn().execute("DELETE FROM Stock");
  conn().execute("DELETE FROM Buy_Order_Iten");
  // The need goes up to the next multiple of the lot: 7 becomes 10 and 3 becomes 5, while 10 is
  // already whole. A lot of 0 leaves the need as it is.
  struct Lot {
    const char* key;
    double min, lot;
  } lots[] = {{"L1", 7, 5}, {"L2", 10, 5}, {"L3", 3, 5}, {"L4", 7, 0}};
  for (const Lot& l : lots) {
    product({.key = l.key, .min = l.min, .lot = l.lot});
    stock(l.key, 0);
  }
  run({.kind = NeedKind::Minimum, .minimum_lot = true});
  EXPECT_EQ(needs(), "L1 10; L2 10; L3 5; L4 7");
}

// Needs are passed down to components that have no sheet of their own, multiplying the quantities
// on the way: A's 10 x 0.5 x 3 reserves 15 of D. E's 3 x 0.333 = 0.999 is cut to 0.99, not
// rounded. In the cycle, LOOP is not reserved for itself, but D below it still gets its 1.
TEST_F(NeedCalculationTest, AssembledProductsReserveTheirLeafComponents) {
  // A needs 10: 2 of B and 0.5 of the sub-assembly C, which holds 3 of D; E needs 3 with 0.333
  // of B; B is listed with 30 free; D is not listed; the sheet of LOOP leads back to itself.
  product({.key = "A", .min = 10, .sheet = "SA"});
  stock("A", 0);
  product({.key = "E", .min = 3, .sheet = "SE"});
  stock("E", 0);
  product({.key = "B", .min = 20});
  stock("B", 30);
  // Two orders together with two indirect reservations show that neither sum is multiplied by the
  // other: B must end with 2 on order and 20.99 reserved.
  on_order("B", 1);
  on_order("B", 1);
  product({.key = "C", .sheet = "SC"});
  product({.key = "D", .min = 4});
  stock("D", 0);
  in_production("D", 6);
  product({.key = "LOOP", .min = 1, .sheet = "SL"});
  stock("LOOP", 0);
  product({.key = "SUB", .sheet = "SS"});
  sheet_item("SA", "B", 2);
  sheet_item("SA", "C", 0.5);
  sheet_item("SC", "D", 3);
  sheet_item("SE", "B", 0.333);
  sheet_item("SL", "SUB", 1);
  sheet_item("SS", "LOOP", 2);
  sheet_item("SS", "D", 1);
  run({.kind = NeedKind::Minimum, .indirect = true});
  EXPECT_EQ(text("SELECT string_agg(Necessidade_prod_pkey_fkey || ' ' || prod_pkey || ' ' ||"
                 " Empenho_Indireto::float8 || ' x' || Multiplicador::float8, '; ' ORDER BY"
                 " Necessidade_prod_pkey_fkey, prod_pkey) FROM"
                 " Report_Necessidade_Compra_Empenho_Indireto"),
            "A B 20 x2; A D 15 x1.5; E B 0.99 x0.333; LOOP D 1 x1");
  // Indirect reservations come off the free quantity: B keeps 30 - 20.99 = 9.01 and D falls to
  // -16.
  EXPECT_EQ(text("SELECT string_agg(prod_pkey || ' ' || stoc_actu_qty::float8 || ' ' ||"
                 " Encomendado::float8 || ' ' || em_producao::float8 || ' ' ||"
                 " Empenho_Indireto::float8, '; ' ORDER BY prod_pkey) FROM"
                 " Report_Necessidade_Compra WHERE prod_pkey IN ('B', 'D')"),
            "B 9.01 2 0 20.99; D -16 0 6 16");
  // B needs 20 - 9.01 - 2 = 8.99, and D needs 4 + 16 - 6 = 14.
  EXPECT_EQ(needs(), "A 10; B 8.99; D 14; E 3; LOOP 1");
}

// The older quotation wins because it is marked as preferred, although the other one is more
// recent.
TEST_F(NeedCalculationTest, ThePreferredSupplierAndTheStagesShown) {
  product({.key = "A", .min = 1});
  stock("A", 0);
  conn().execute(
      "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_prod_fkey, proq_dist_fkey,"
      " proq_preferencial, proq_data_cotacao) VALUES ('Q1', 1, 'A', '01000001', true,"
      " '2026-01-01'), ('Q2', 2, 'A', '01000002', false, '2026-02-01')");
  const std::vector<std::string> stages = run({.kind = NeedKind::Minimum});
  EXPECT_EQ(text("SELECT dist_preferencial_fkey FROM Report_Necessidade_Compra"), "01000001");
  // Without indirect reservations the numbering jumps from 5 to 10. The closing empty text is
  // reported too, so this makes 8 calls, and the run with them makes 12.
  const std::vector<std::string> expected = {"Etapa 1 de 11: Preparando...",
                                             "Etapa 2 de 11: Apurando saldo em produção...",
                                             "Etapa 3 de 11: Consolidando materiais Brutos x "
                                             "Intermediários...",
                                             "Etapa 4 de 11: Calculando necessidade...",
                                             "Etapa 5 de 11: Calculando empenhos indiretos...",
                                             "Etapa 10 de 11: Calculando lote mínimo...",
                                             "Etapa 11 de 11: Finalizando...",
                                             ""};
  EXPECT_EQ(stages, expected);
  EXPECT_EQ(run({.kind = NeedKind::Minimum, .indirect = true}).size(), 12u);
}

// A depreciation of -100 would make the divisor zero, so it is refused like a blank warehouse.
TEST_F(NeedCalculationTest, ABadOptionOrAFailedRunLeavesThePreviousResult) {
  product({.key = "A", .min = 5});
  stock("A", 0);
  run({.kind = NeedKind::Minimum});
  EXPECT_THROW(run({.kind = NeedKind::Maximum, .depreciation = -100}), std::invalid_argument);
  EXPECT_THROW(run({.kind = NeedKind::Maximum, .warehouse = "  "}), std::invalid_argument);
  conn().execute(
      "CREATE FUNCTION voq_test_refuse() RETURNS trigger LANGUAGE plpgsql AS"
      " $$BEGIN RAISE EXCEPTION 'recusado'; END$$");
  // The trigger refuses the write of the preferred supplier, and the quotation below gives the run
  // a supplier to write, so it fails after work has begun.
  conn().execute(
      "CREATE TRIGGER refuse BEFORE UPDATE OF dist_preferencial_fkey ON Report_Necessidade_Compra"
      " FOR EACH ROW EXECUTE FUNCTION voq_test_refuse()");
  conn().execute(
      "INSERT INTO Product_Quotation (proq_pkey, proq_prod_fkey, proq_dist_fkey,"
      " proq_preferencial) VALUES ('Q1', 'A', '01000001', true)");
  // With the minimum now 50, rows kept from the failed run would show a need of 50 instead of the
  // earlier 5.
  conn().execute("UPDATE Product SET prod_min__qty = 50");
  EXPECT_THROW(run({.kind = NeedKind::Minimum}), std::exception);
  Marn_Generic::ResetTransactionState();
  EXPECT_EQ(needs(), "A 5");
}

// The two processes use different rules, so a mixture is visible: all needs are 10 - 1 = 9 by
// minimum and 0 by maximum. Either run may finish last, so both whole results are accepted.
TEST_F(NeedCalculationTest, TwoWorkstationsRunningAtOnceLeaveOneWholeResult) {
  for (const char* key : {"A", "B", "C"}) {
    product({.key = key, .min = 10});
    stock(key, 1);
  }
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int i,
                                                                       const auto& together) {
    become_workstation();
    Cls_Necessidade_Compra need;
    NeedOptions o{.kind = i == 0 ? NeedKind::Minimum : NeedKind::Maximum, .warehouse = kWarehouse};
    // Called after the setup and right before the calculation, so that the two runs overlap.
    together();
    need.Gera_Necessidade(o);
    return 0;
  });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
  const std::string result = needs();
  EXPECT_TRUE(result == "A 9; B 9; C 9" || result == "A 0; B 0; C 0") << result;
}

}  // namespace
}  // namespace purchasing::replenishment
