// Creating production orders: numbers, classification, dependency, the explosion of the
// technical sheet into component lines and child orders, and what a bad sheet or bad
// arguments leave behind (nothing).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>

#include "core/data/marn_generic_transaction.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/testing/support.h"
#include "production/tests/production_fixture.h"

namespace production::test {
namespace {

using voq::test::error_of;

class OrderCreationTest : public ProductionTest {};

// Expected numbers rely on a table holding no orders at the start: the first Add yields 1, padded
// to ten digits. The classification of an order without a parent is that number with the zeros
// stripped, so "0000000001" gives "1" at position 0.
TEST_F(OrderCreationTest, NumbersAndClassificationsOfNewOrders) {
  product("P");
  Cls_OP op;
  OrderRequest first = request("P", 5);
  ASSERT_TRUE(op.Add(first));
  EXPECT_EQ(op.Documento(), "0000000001");
  EXPECT_EQ(scalar("SELECT pror_docu_numb_auto || '|' || pror_classificacao || '|' ||"
                   " pror_classificacao_ordem FROM Production_Order WHERE pror_pkey = $1",
                   {db::Value(op.Pror_Pkey())}),
            "1|1|0");

  OrderRequest given = request("P", 5);
  // A typed number is trimmed and padded like a generated one, so " 123 " is stored as
  // "0000000123". The auto flag becomes 0, which tells it apart from numbers of the sequence.
  given.sCustom_Docu_Numb = " 123 ";
  ASSERT_TRUE(op.Add(given));
  EXPECT_EQ(op.Documento(), "0000000123");
  EXPECT_EQ(scalar("SELECT pror_docu_numb_auto || '|' || pror_classificacao FROM Production_Order"
                   " WHERE pror_pkey = $1",
                   {db::Value(op.Pror_Pkey())}),
            "0|123");

  // A given number neither uses nor advances the sequence; blanks count as no number.
  OrderRequest blank = request("P", 5);
  blank.sCustom_Docu_Numb = "   ";
  ASSERT_TRUE(op.Add(blank));
  // The highest stored number is 123 by now, so a sequence that took the plain maximum would
  // answer 124. Getting 2 shows that only the automatic order counted.
  EXPECT_EQ(op.Documento(), "0000000002");
  EXPECT_EQ(op.Quantidade_Produzida(), 0);
  EXPECT_EQ(op.Data_Previsao().micros(), 0);  // no due date given
}

TEST_F(OrderCreationTest, ChildClassificationCountsOnlyDirectChildrenOfThatVeryParent) {
  // The rows are picked to catch miscounting under "12". A and B are direct children at positions
  // 0 and 1; C is a grandchild at position 7 and would push the next position to 8 if it were
  // counted; D matches only if "_" is treated as a wildcard.
  conn().execute(
      "INSERT INTO Production_Order (pror_pkey, pror_classificacao, pror_classificacao_ordem)"
      " VALUES ('A', '12.1', 0), ('B', '12.2', 1), ('C', '12.2.1', 7), ('D', '1x2.9', 9)");
  struct Case {
    const char* parent;
    const char* expected;
    int position;  // -1: left as passed
  } cases[] = {
      {"12", "12.3", 2},
      {"13", "13.1", -1},
      // "_" in a parent is no wildcard: 1x2.9 is no child of 1_2.
      {"1_2", "1_2.1", -1},
  };
  for (const Case& c : cases) {
    int position = -1;
    // The position comes back through the reference only when the parent already has children:
    // under "12" the last is 1, so 2 returns with the suffix 3. For a first child it keeps what
    // the caller passed, so a caller must initialise it.
    EXPECT_EQ(Cls_OP().GetNewClassification("0000000050", c.parent, position), c.expected);
    EXPECT_EQ(position, c.position) << c.parent;
  }
  int unused = 0;
  // With no parent the number itself becomes the classification: leading zeros go when it is
  // numeric, while "A-7" passes unchanged.
  EXPECT_EQ(Cls_OP().GetNewClassification("0000000124", "", unused), "124");
  EXPECT_EQ(Cls_OP().GetNewClassification("A-7", "", unused), "A-7");
}

TEST_F(OrderCreationTest, TenWorkstationsNumberAndClassifyOrdersWithoutRepeating) {
  // The parent order is flagged automatic with number 12, so it feeds the sequence as well as the
  // classification: ten stations must then receive 13 to 22 and the children 12.1 to 12.10.
  conn().execute(
      "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_docu_numb_auto,"
      " pror_classificacao, pror_classificacao_ordem) VALUES ('TOP', '0000000012', 1, '12', 0)");
  std::mutex m;
  std::vector<std::string> numbers, classes;
  voq::test::run_on_workstations(params(), 10, [&](int station, db::Connection& c) {
    // Number, lock, classification and insert share one transaction, so a station's row is
    // committed together with the number and class it was given. Splitting them would let another
    // station read the table before this row is in it.
    c.begin_transaction();
    const std::string number = next_order_number(c);
    // The lock has to come before the children are read. Two stations reading the same last child
    // would both derive the same suffix.
    lock_classification(c);
    // Zero is the position the first child is to have, as a parent without children supplies none.
    int position = 0;
    const std::string cls = new_classification(c, number, "12", position);
    c.execute(
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_docu_numb_auto,"
        " pror_classificacao, pror_classificacao_ordem) VALUES ($1, $2, 1, $3, $4)",
        {db::Value("W" + std::to_string(station)), db::Value(number), db::Value(cls),
         db::Value(position)});
    c.commit();
    // The mutex guards just the two result vectors and is taken after the commit, so it doesn't
    // serialise the database work under test.
    std::lock_guard lock(m);
    numbers.push_back(number);
    classes.push_back(cls);
  });
  std::sort(numbers.begin(), numbers.end());
  std::sort(classes.begin(), classes.end());
  std::vector<std::string> expected_numbers, expected_classes;
  // Eight zeros plus two digits make the ten-character number, which holds because the range 13 to
  // 22 stays within two digits.
  for (int i = 13; i <= 22; ++i) expected_numbers.push_back("00000000" + std::to_string(i));
  for (int i = 1; i <= 10; ++i) expected_classes.push_back("12." + std::to_string(i));
  // Text order puts "12.10" before "12.2", so the expected list needs the same sort as the
  // collected one.
  std::sort(expected_classes.begin(), expected_classes.end());
  EXPECT_EQ(numbers, expected_numbers);
  EXPECT_EQ(classes, expected_classes);
}

TEST_F(OrderCreationTest, RowValuesMemoStatusAndPickingWarehouse) {
  product("P");
  conn().execute(
      "UPDATE Product SET prod_memo_producao = ' Lavar antes ', prod_desc_tecn = ' Aço 3mm '"
      " WHERE prod_pkey = 'P';"
      "INSERT INTO Product_Mount (prmo_pkey, prmo_post_fkey) VALUES ('FT-P', '07');"
      "UPDATE Product SET prod_prmo_fkey = 'FT-P' WHERE prod_pkey = 'P';"
      "UPDATE Almoxarifados SET almx_wip_picking = true WHERE almx_pkey = 'ALMX-WIP'");
  // The picking setting and the warehouse's own almx_wip_picking flag are both switched on here;
  // with them the order goes to the picking warehouse instead of the "OUTRO" named in the request.
  Marn_Generic::SaveSetting("ERP_WIP_PICKING", "S", "1", "", "");
  OrderRequest r = request("P", 4);
  r.sWIP_Almx_Fkey = "OUTRO";
  r.sMemo = "Urgente";
  r.eValorizacao = 0;
  Cls_OP op;
  ASSERT_TRUE(op.Add(r));
  const std::string key = op.Pror_Pkey();
  // Add writes into the request it is given: the product's trimmed memo is appended after a line
  // break, and warehouse and workstation are replaced. A request passed to Add a second time would
  // therefore not be the one first built.
  EXPECT_EQ(r.sMemo, "Urgente\r\nLavar antes");
  EXPECT_EQ(r.sWIP_Almx_Fkey, kWIP);
  EXPECT_EQ(r.sPost_Pkey, "07");
  // COALESCE wraps the columns expected to be null, because one null operand of || would turn the
  // whole joined string into null.
  EXPECT_EQ(scalar("SELECT pror_desc_tecn || '|' || pror_wip_almx_fkey || '|' || pror_wip_picking"
                   " || '|' || COALESCE(pror_custo_sugerido, 'NULL') || '|' || pror_post_fkey ||"
                   " '|' || COALESCE(pror_prev_date::text, 'NULL') FROM Production_Order"
                   " WHERE pror_pkey = $1",
                   {db::Value(key)}),
            "Aço 3mm|ALMX-WIP|1|NULL|07|NULL");
}

TEST_F(OrderCreationTest, BadDependencyLeavesNoOrderBehind) {
  product("A");
  product("P");
  sheet("P", {{"A", 2}});
  // The two refused shapes are a sales order with neither item nor parent order, and one with
  // both.
  for (auto [item, parent] : {std::pair{"", ""}, std::pair{"ITEM", "PARENT"}}) {
    OrderRequest r = request("P", 1);
    r.sDEP_Vivi_Fkey = "PEDIDO";
    r.sDEP_Seli_Fkey = item;
    r.sDEP_Pror_Fkey = parent;
    const voq::test::Raised raised = error_of([&] { Cls_OP().Add(r); });
    EXPECT_EQ(raised.description(), "Parâmetros de dependente incorreto");
  }
  // P has a sheet, so a refusal that came too late would show up as component lines as well as an
  // order row.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment_Itens"), "0");
}

// P: 2 A, 1 B and the phantom F (0.125), whose sheet holds 4 A and 1 C.
class ExplosionTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    for (const char* p : {"P", "A", "B", "C", "F"}) product(p);
    sheet("F", {{"A", 4}, {"C", 1}}, true);
    // The third decimal of 0.125 is deliberate: it makes the two regional settings produce
    // different quantities.
    sheet("P", {{"A", 2}, {"B", 1}, {"F", 0.125}});
  }
};

TEST_F(ExplosionTest, PhantomsExplodeInPlaceAndRepeatedComponentsMerge) {
  // The phantom's quantity is taken with two decimals where the separator is ".": 0.12.
  const std::string key = add(request("P", 10));
  // Each entry reads product, total, quantity per unit. A merges its direct 2 with 0.12 x 4 = 0.48
  // from the phantom, so 2.48 per unit and 24.8 for ten; C gets 0.12 x 1 x 10 = 1.2. F has no line
  // of its own.
  EXPECT_EQ(lines(key), "A:24.8:2.48 B:10:1 C:1.2:0.12");

  vb::Regional comma;
  vb::RegionalScope scope(comma);
  const std::string other = add(request("P", 10));
  // Here the phantom keeps its full 0.125: A is 2 + 0.125 x 4 = 2.5 per unit and C is 0.125,
  // giving 25 and 1.25 for ten.
  EXPECT_EQ(lines(other), "A:25:2.5 B:10:1 C:1.25:0.125");
}

TEST_F(ExplosionTest, NewLineOfAnOrderWithOpenSchedulesAllocatesToEach) {
  const std::string key = add(request("P", 10));
  schedule(key, 5);
  schedule(key, 7);
  product("D");
  Cls_OP().Add_Itens_New(key, "", "D", 2, 20, kWIP, 2, kMP);
  // Each open schedule gets its own share at 2 per unit: 5 x 2 = 10 and 7 x 2 = 14. They add up to
  // 24, more than the 20 of the line, because the schedules together cover 12 units of an order
  // for 10.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(prhy_saldo_alocado)::text, ',' ORDER BY"
                   " prhy_saldo_alocado) FROM Production_Order_Moviment_History WHERE"
                   " prhy_prod_fkey = 'D'"),
            "10,14");
}

// A batch writes what the same orders created one by one write: the order rows (memo, sheet
// status, valuation, classification, due date from the lead time), the merged component lines
// with their costs and classes, the reservations and the security events; numbers follow one
// another in the requests' order.
TEST_F(OrderCreationTest, ABatchCreatesWhatCreatingTheOrdersOneByOneCreates) {
  product("P", 0, 3);
  product("Q", 0, 1);
  product("A", 10, 0);
  product("B", 2.5, 0);
  conn().execute(
      "UPDATE Product SET prod_lead_time_parcial_tipo = '+', prod_lead_time_parcial = 2,"
      " prod_memo_producao = ' Montar com cuidado ' WHERE prod_pkey = 'A'");
  // A appears twice so that both ways of creating must merge it, into 2 + 0.5 = 2.5 per unit.
  sheet("P", {{"A", 2}, {"B", 1}, {"A", 0.5}});
  sheet("Q", {{"B", 3}});
  stock_in("A", kMP, 100, 10);
  stock_in("B", kMP, 100, 2);
  // Requests are built afresh for each round because creation changes them. P comes twice to test
  // two orders of one product in a batch, and B has no sheet, so its order has no lines.
  const auto requests = [&] {
    std::vector<OrderRequest> out{request("P", 4), request("Q", 2.5), request("P", 1),
                                  request("B", 1)};
    for (OrderRequest& r : out) {
      r.sMemo = "LOTE";
      r.bPrev_Date_Baseado_Lead_Time = true;
      r.sLOG_Mensagem = "OP " + r.sProdPkey;
    }
    return out;
  };
  std::vector<std::string> single;
  for (OrderRequest r : requests()) {
    Cls_OP op;
    ASSERT_TRUE(op.Add(r));
    single.push_back(op.Documento());
  }
  std::vector<OrderRequest> batch = requests();
  std::vector<std::string> numbers;
  ASSERT_TRUE(Cls_OP().Add_Batch(batch, numbers));
  // The four single orders took 1 to 4, so the batch continues at 5 in the order of its requests.
  EXPECT_EQ(numbers,
            (std::vector<std::string>{"0000000005", "0000000006", "0000000007", "0000000008"}));
  // One string per order keeps the comparison complete. What must differ is made relative: $2
  // takes the offset off the classification, and the due date is read as days after registration.
  // The subqueries add the lines with their reservations and the count of security events.
  const std::string order =
      "SELECT concat_ws('|', pror_prod_fkey, trim_scale(pror_qty), pror_memo, pror_post_fkey,"
      " pror_custo_sugerido, pror_classificacao::numeric - $2::numeric, pror_classificacao_ordem,"
      " pror_prev_date::date - pror_regi_date::date, pror_desc_tecn, pror_wip_picking,"
      " pror_docu_numb_auto, (SELECT string_agg(concat_ws(':', poit_prod_fkey,"
      " trim_scale(poit_qty_requisitado), trim_scale(poit_qty_estrutura),"
      " trim_scale(poit_custo_unitario), poit_curva_abc, poit_almx_fkey, (SELECT"
      " string_agg(trim_scale(stol_qty)::text, ',') FROM Stock_Lock WHERE stol_poit_fkey ="
      " poit_pkey)), ' ' ORDER BY poit_prod_fkey) FROM Production_Order_Moviment_Itens WHERE"
      " poit_pror_fkey = pror_pkey), (SELECT count(*) FROM Security_Events WHERE seev_docu_numb ="
      " pror_docu_numb)) FROM Production_Order WHERE pror_docu_numb = $1";
  for (std::size_t i = 0; i < single.size(); ++i) {
    SCOPED_TRACE(i);
    // Each batch order lies four numbers after its single twin, hence the offset 4 against 0.
    EXPECT_EQ(scalar(order, {db::Value(numbers[i]), db::Value(4)}),
              scalar(order, {db::Value(single[i]), db::Value(0)}));
  }
  // Each round makes 4 + 1 units of P at 2.5 A, or 12.5; both rounds together hold 25. This
  // catches a batch that writes its locks but leaves the stock total behind.
  EXPECT_EQ(scalar("SELECT trim_scale(stoc_lock_qty)::text FROM Stock WHERE stoc_prod_fkey = 'A'"
                   " AND stoc_almx_fkey = $1",
                   {db::Value(kMP)}),
            "25");
}

// What the batch cannot take it leaves whole to single creation: nothing is written.
TEST_F(OrderCreationTest, ABatchLeavesToSingleCreationWhatItCannotTake) {
  for (const char* p : {"P", "A", "F", "R", "S"}) product(p);
  sheet("F", {{"A", 1}}, true);
  sheet("P", {{"A", 1}});
  sheet("R", {{"F", 1}});
  sheet("S", {{"A", 1}, {"S", 1}});
  const struct {
    const char* what;
    std::function<void(OrderRequest&)> change;
  } cases[] = {
      {"phantom", [](OrderRequest& r) { r.sProdPkey = "R"; }},
      {"contains itself", [](OrderRequest& r) { r.sProdPkey = "S"; }},
      {"given number", [](OrderRequest& r) { r.sCustom_Docu_Numb = "77"; }},
      {"cascade", [](OrderRequest& r) { r.sMoty_Saida = "SAIC"; }},
      {"average cost", [](OrderRequest& r) { r.eValorizacao = 1; }},
      {"child order", [](OrderRequest& r) { r.sClassificacao = "1"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<OrderRequest> batch{request("P", 1), request("P", 2)};
    // Only the second request is altered. The first is one the batch could take, so a count of
    // zero afterwards proves that it isn't written on its own.
    c.change(batch[1]);
    // Every request gets the same exit type, so the cascade case tests "SAIC" itself and not a
    // batch of mixed types. In the other cases this changes nothing.
    for (OrderRequest& r : batch) r.sMoty_Saida = batch[1].sMoty_Saida;
    std::vector<std::string> numbers;
    EXPECT_FALSE(Cls_OP().Add_Batch(batch, numbers));
    EXPECT_EQ(scalar("SELECT count(*) FROM Production_Order"), "0");
  }
}

// Two workstations opening batches at once take numbers of their own, one after another.
TEST_F(OrderCreationTest, TwoWorkstationsOpeningBatchesAtOnceNeverShareANumber) {
  product("P");
  product("A", 1);
  sheet("P", {{"A", 1}});
  stock_in("A", kMP, 100, 1);
  const std::vector<int> done = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    std::vector<OrderRequest> batch(5, request("P", 1));
    std::vector<std::string> numbers;
    // Called after all preparation and directly before Add_Batch, so that the two processes
    // compete for numbers instead of running one after the other.
    together();
    return Cls_OP().Add_Batch(batch, numbers) && numbers.size() == 5 ? 1 : 0;
  });
  EXPECT_EQ(done, (std::vector<int>{1, 1}));
  // Ten distinct numbers with 10 as the highest leave neither a repeat nor a gap.
  EXPECT_EQ(scalar("SELECT count(DISTINCT pror_docu_numb)::text || '/' || max(pror_docu_numb)"
                   " FROM Production_Order"),
            "10/0000000010");
  // Ten orders need one A each: of 100 in stock, 90 stay free and 10 are reserved. A lost update
  // between the processes would show here.
  EXPECT_EQ(balance("A", kMP), "90/10");
}

TEST_F(OrderCreationTest, LinesWrittenAtOnceCarryCostTypeAndTheClassesTheClassingGives) {
  // Shares of the planned cost 50, 30, 12, 5 and 3 against A above 20 and B above 5.
  Marn_Generic::SaveSetting("PCP_CURVA_ABC_A", "N", "80", "", "");
  Marn_Generic::SaveSetting("PCP_CURVA_ABC_B", "N", "15", "", "");
  conn().execute(
      "INSERT INTO Product_Type (tipr_code, tipr_desc) VALUES ('MP', ' Matéria-prima ')");
  product("P");
  const std::pair<const char*, double> parts[] = {
      {"A", 12.5}, {"B", 7.5}, {"C", 3}, {"D", 1.25}, {"E", 0.75}};
  for (const auto& [key, price] : parts) product(key, price);
  conn().execute("UPDATE Product SET prod_tipr_fkey = 'MP' WHERE prod_pkey = 'A'");
  // Equal quantities leave the prices to set the shares: 25, 15, 6, 2.5 and 1.5 of 50 per unit.
  // The limits follow from the settings as 100 - 80 = 20 and 20 - 15 = 5.
  sheet("P", {{"A", 2}, {"B", 2}, {"C", 2}, {"D", 2}, {"E", 2}});
  const std::string key = add(request("P", 2));
  const auto written = [&] {
    return scalar(
        "SELECT string_agg(poit_prod_fkey || ':' || poit_curva_abc || ':' ||"
        " trim_scale(poit_custo_unitario) || ':' || poit_tipo_produto, ' ' ORDER BY"
        " poit_prod_fkey) FROM Production_Order_Moviment_Itens WHERE poit_pror_fkey = $1",
        {db::Value(key)});
  };
  // D sits exactly on 5% and falls to C, so a share has to exceed the limit. The type description
  // is stored trimmed, and is empty for products without a type.
  const std::string expected = "A:A:12.5:Matéria-prima B:A:7.5: C:B:3: D:C:1.25: E:C:0.75:";
  EXPECT_EQ(written(), expected);
  // Classing the stored lines again must change nothing; this ties the classes written at creation
  // to those of Calcula_ABC.
  Cls_OP().Calcula_ABC(key);
  EXPECT_EQ(written(), expected);
}

TEST_F(ExplosionTest, MergingIntoAnOrderOfNoQuantityKeepsThePerUnitFigure) {
  const std::string key = add(request("P", 0));
  // The order's quantity is zero, so a per-unit figure can't be had by dividing the merged total
  // by it. The existing B line requires 0, and adding 3 gives the 3 expected below.
  EXPECT_NO_THROW(Cls_OP().Add_Itens_New(key, "", "B", 9, 3, kWIP, 2, kMP));
  EXPECT_EQ(number("SELECT poit_qty_requisitado FROM Production_Order_Moviment_Itens WHERE"
                   " poit_pror_fkey = $1 AND poit_prod_fkey = 'B'",
                   {db::Value(key)}),
            "3");
}

TEST_F(ExplosionTest, ASheetThatContainsItselfIsRefusedAndNothingIsSaved) {
  struct Case {
    const char* what;
    const char* exit;
  } cases[] = {{"phantom leading back", "SAI"}, {"manufactured component leading back", "SAIC"}};
  for (const Case& c : cases) {
    // The first case's row would otherwise remain in F's sheet and make the second case fail
    // through the phantom again, hiding the path it is meant to test.
    conn().execute("DELETE FROM Product_Mount_Iten WHERE prmi_pkey = 'LOOP'");
    if (std::string(c.exit) == "SAI") {
      conn().execute(
          "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
          " prmi_order) VALUES ('LOOP', 'FT-F', 'P', 1, 9)");
    } else {
      // C is manufactured from P and short in the work-in-process warehouse.
      sheet("C", {{"P", 1}});
      // At -5 the stock of C can't cover the 1.2 required, so the cascade has to make a child
      // order for C. Only on exploding that child does P turn up again.
      conn().execute(
          "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
          " VALUES ('C', 'ALMX-WIP', -5, 0)");
    }
    OrderRequest r = request("P", 10, c.exit);
    const voq::test::Raised raised = error_of([&] { Cls_OP().Add(r); });
    EXPECT_THAT(raised.description(), ::testing::HasSubstr("C-P contém o próprio produto"))
        << c.what;
    // In the cascade case the loop is found below the parent order, so the failure must undo the
    // parent too.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order"), "0") << c.what;
  }
}

TEST_F(ExplosionTest, CascadeMakesChildOrdersForWhatStockAndProductionDoNotCover) {
  // C is manufactured from B; 0.4 of it is free in the work-in-process warehouse.
  sheet("C", {{"B", 3}});
  stock_in("C", kWIP, 0.4, 1);
  OrderRequest r = request("P", 10, "SAIC");
  r.dtData_Prevista = day(30);
  conn().execute("UPDATE Product SET prod_lead_time = 5 WHERE prod_pkey = 'C'");
  const std::string parent = add(r);
  // Requirement 1.2; cover = 0.4 free + 1.2 + 0 in production > requirement: no child.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order"), "1");

  // Taken from stock meanwhile: cover -0.9 + 1.2 = 0.3, a child of the 0.9 missing.
  conn().execute("UPDATE Stock SET stoc_actu_qty = -0.9 WHERE stoc_prod_fkey = 'C'");
  const std::string second = add(r);
  // The child is 1.2 - 0.3 = 0.9, due five days before its parent because of C's lead time. Its
  // parent is the second order, classified "2", so the first child is "2.1" and the dependency row
  // points to that parent.
  EXPECT_EQ(scalar("SELECT trim_scale(c.pror_qty) || '|' || c.pror_prev_date::date || '|' ||"
                   " c.pror_classificacao || '|' || d.podp_dep_pror_fkey FROM Production_Order c"
                   " JOIN Production_Order_Dependency d ON d.podp_pror_fkey = c.pror_pkey"
                   " WHERE c.pror_prod_fkey = 'C'"),
            "0.9|2024-03-25|2.1|" + second);
  (void)parent;
}

TEST_F(ExplosionTest, AssembledProductReservesItsComponents) {
  const std::string key = add(request("P", 10));
  // Each line holds its whole requirement in the raw-material warehouse.
  EXPECT_EQ(balance("A", kMP), "-24.8/24.8");
  EXPECT_EQ(balance("C", kMP), "-1.2/1.2");
  // An exit type that moves no stock reserves nothing.
  const std::string other = add(request("P", 10, "NOSAI"));
  // Without reservations SUM yields null, which COALESCE turns into the 0 compared here.
  EXPECT_EQ(scalar("SELECT COALESCE(SUM(stol_qty), 0) FROM Stock_Lock l JOIN"
                   " Production_Order_Moviment_Itens i ON i.poit_pkey = l.stol_poit_fkey WHERE"
                   " i.poit_pror_fkey = $1",
                   {db::Value(other)}),
            "0");
  (void)key;
}

}  // namespace
}  // namespace production::test
