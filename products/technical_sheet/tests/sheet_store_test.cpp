// The technical-sheet store on the real database: the structure walk, the checks and writing of
// an added component, the deep off-line copy, removals, the copies of a whole structure, and
// two workstations changing sheets at the same moment.
#include "products/technical_sheet/sheet_store.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/testing/support.h"
#include "products/technical_sheet/tests/sheet_fixture.h"

namespace {

namespace ts = products::technical_sheet;
using sheet_test::SheetTest;

class SheetStoreTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // MESA (table) = TAMPO (top) + 4 x PE (leg); TAMPO = 2 x CHAPA; PE is raw.
    for (const char* p : {"MESA", "TAMPO", "PE", "CHAPA", "PARAFUSO", "ARMARIO"})
      add_product(p, std::string("Produto ") + p, 5);
    sheet("TAMPO", {{"CHAPA", 2}});
    sheet("MESA", {{"TAMPO", 1}, {"PE", 4}});
  }
  ts::AddResult add(const std::string& node, const std::string& node_sheet,
                    const std::string& component, const std::string& parent = {},
                    const std::string& parent_sheet = {}, bool offline = false) {
    ts::AddRequest r;
    r.node_product = node;
    r.node_sheet = node_sheet;
    r.parent_product = parent;
    r.parent_sheet = parent_sheet;
    r.component = component;
    r.offline = offline;
    return ts::add_component(conn(), r);
  }
};

TEST_F(SheetStoreTest, StructureIsWalkedDepthFirstInOrderAndAStoredCycleEnds) {
  std::vector<std::string> seen;
  for (const ts::StructureNode& n : ts::structure(conn(), "MESA"))
    seen.push_back(std::to_string(n.level) + n.item.code + "<" + std::to_string(n.parent));
  EXPECT_EQ(seen, (std::vector<std::string>{"1TAMPO<-1", "2CHAPA<0", "1PE<-1"}));
  // Bad data already stored (CHAPA made of MESA) ends instead of looping.
  sheet("CHAPA", {{"MESA", 1}});
  EXPECT_LT(ts::structure(conn(), "MESA").size(), 10u);
  EXPECT_TRUE(ts::contains(conn(), "CHAPA", "PE"));
}

TEST_F(SheetStoreTest, RefusedComponentsWriteNothing) {
  add_product("VELHO", "Inativo", 1, "4");
  struct Case {
    const char* what;
    std::string node, node_sheet, component, parent, parent_sheet;
    ts::AddOutcome outcome;
  };
  const Case cases[] = {
      {"inativo", "MESA", "S-MESA", "VELHO", "", "", ts::AddOutcome::Inactive},
      {"o próprio", "MESA", "S-MESA", " mesa ", "", "", ts::AddOutcome::Self},
      {"o pai", "TAMPO", "S-TAMPO", "MESA", "MESA", "S-MESA", ts::AddOutcome::Parent},
      // CHAPA's structure would contain MESA through TAMPO: MESA into CHAPA, a grandchild.
      {"ciclo profundo", "CHAPA", "", "MESA", "TAMPO", "S-TAMPO", ts::AddOutcome::Cycle},
      {"repetido", "MESA", "S-MESA", "pe ", "", "", ts::AddOutcome::Duplicate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(add(c.node, c.node_sheet, c.component, c.parent, c.parent_sheet).outcome, c.outcome);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product_Mount_Iten"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product_Mount"), 2);
  EXPECT_EQ(text("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = 'CHAPA'"), "<null>");
}

TEST_F(SheetStoreTest, AddingBelowALeafMakesItsSheetWithQuantityOneAndReplacementCost) {
  conn().execute("UPDATE Product SET prod_buy__pric = 2.3456 WHERE prod_pkey = 'PARAFUSO'");
  const ts::AddResult r = add("PE", "", "PARAFUSO", "MESA", "S-MESA");
  ASSERT_EQ(r.outcome, ts::AddOutcome::Added);
  EXPECT_EQ(text("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = 'PE'"), r.sheet);
  EXPECT_EQ(text("SELECT prmi_qty || ' ' || prmi_unit_cust || ' ' || prmi_order || ' ' ||"
                 " COALESCE(prmi_offline_prmo_fkey, 'on') FROM Product_Mount_Iten"
                 " WHERE prmi_pkey = $1",
                 {db::Value(r.item)}),
            "1.0000000000 2.3456 1 on");
  EXPECT_EQ(text("SELECT prmo_cuse_fkey || ' ' || prmo_use_child FROM Product_Mount"
                 " WHERE prmo_pkey = $1",
                 {db::Value(r.sheet)}),
            "0000000001 0");
  // A new item goes after the items already there.
  EXPECT_EQ(components_of("S-MESA").size(), 2u);
  ASSERT_EQ(add("MESA", "S-MESA", "ARMARIO").outcome, ts::AddOutcome::Added);
  EXPECT_EQ(components_of("S-MESA").back(), "ARMARIO x 1000");
}

TEST_F(SheetStoreTest, OfflineAddingFreezesACopyAndChildrenOfAnOfflineLeafGoIntoItsOwnSheet) {
  add_product("BANCO", "Banco");
  sheet("BANCO", {{"PE", 3}});
  // TAMPO with its own sheet is copied; PE without one gets the zero key.
  ASSERT_EQ(add("BANCO", "S-BANCO", "TAMPO", "", "", true).outcome, ts::AddOutcome::Added);
  std::vector<ts::StructureNode> nodes = ts::structure(conn(), "BANCO");
  ASSERT_EQ(nodes.size(), 3u);
  const std::string copy = nodes[1].item.offline;
  EXPECT_FALSE(copy.empty());
  EXPECT_FALSE(ts::same_key(copy, "S-TAMPO"));
  EXPECT_EQ(components_of(copy), std::vector<std::string>{"CHAPA x 2000"});
  EXPECT_EQ(text("SELECT prmi_offline_prmo_fkey FROM Product_Mount_Iten WHERE"
                 " prmi_prmo_fkey = $1",
                 {db::Value(copy)}),
            ts::kZeroKey);
  // The frozen copy does not follow a later change of TAMPO's own sheet.
  ASSERT_EQ(add("TAMPO", "S-TAMPO", "PARAFUSO", "MESA", "S-MESA").outcome, ts::AddOutcome::Added);
  EXPECT_EQ(components_of(copy).size(), 1u);
  // Below the off-line leaf CHAPA (zero key) a private sheet is made and linked; CHAPA keeps
  // having no sheet of its own.
  ASSERT_EQ(add("CHAPA", ts::kZeroKey, "PARAFUSO", "TAMPO", copy, true).outcome,
            ts::AddOutcome::Added);
  EXPECT_EQ(text("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = 'CHAPA'"), "<null>");
  const std::string leaf =
      text("SELECT prmi_offline_prmo_fkey FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1",
           {db::Value(copy)});
  EXPECT_NE(leaf, ts::kZeroKey);
  EXPECT_EQ(components_of(leaf), std::vector<std::string>{"PARAFUSO x 1000"});
}

TEST_F(SheetStoreTest, RemovingTheLastItemDropsTheSheetAndItsPrivateCopies) {
  add_product("BANCO", "Banco");
  sheet("BANCO", {{"PE", 3}});
  ASSERT_EQ(add("BANCO", "S-BANCO", "TAMPO", "", "", true).outcome, ts::AddOutcome::Added);
  const long sheets = count("SELECT COUNT(*) FROM Product_Mount");
  EXPECT_TRUE(ts::remove_component(conn(), "S-BANCO", "tampo"));
  // TAMPO's frozen copy went with its item.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product_Mount"), sheets - 1);
  EXPECT_TRUE(ts::remove_component(conn(), "S-BANCO", "PE"));
  EXPECT_EQ(text("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = 'BANCO'"), "<null>");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product_Mount WHERE prmo_pkey = 'S-BANCO'"), 0);
  // The last item of a private sheet: the item pointing at it gets the zero key.
  item_rows("S-PRIV", {{"PARAFUSO", 1}});
  conn().execute("INSERT INTO Product_Mount (prmo_pkey) VALUES ('S-PRIV')");
  conn().execute(
      "UPDATE Product_Mount_Iten SET prmi_offline_prmo_fkey = 'S-PRIV'"
      " WHERE prmi_pkey = 'S-MESA/PE'");
  EXPECT_TRUE(ts::remove_component(conn(), "S-PRIV", "PARAFUSO"));
  EXPECT_EQ(text("SELECT prmi_offline_prmo_fkey FROM Product_Mount_Iten WHERE prmi_pkey ="
                 " 'S-MESA/PE'"),
            ts::kZeroKey);
  // A locked sheet keeps its items.
  ts::set_locked(conn(), "S-MESA", true);
  EXPECT_FALSE(ts::remove_component(conn(), "S-MESA", "PE"));
  EXPECT_EQ(components_of("S-MESA").size(), 2u);
}

TEST_F(SheetStoreTest, CopiesOfAWholeStructure) {
  add_product("NOVA", "Nova");
  // Off line: TAMPO gets a private copy of its sheet, PE the zero key; the new sheet is
  // NOVA's own.
  ts::CopyResult off = ts::copy_offline_from(conn(), "NOVA", "MESA");
  ASSERT_EQ(off.outcome, ts::CopyOutcome::Copied);
  EXPECT_EQ(text("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = 'NOVA'"), off.sheet);
  const std::vector<ts::Item> copied = ts::items(conn(), off.sheet);
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(components_of(copied[0].offline), std::vector<std::string>{"CHAPA x 2000"});
  EXPECT_EQ(copied[1].offline, ts::kZeroKey);
  EXPECT_DOUBLE_EQ(copied[0].unit_cost, 10);
  // On line onto the same sheet appends on-line items after the others.
  ASSERT_EQ(ts::copy_online(conn(), "NOVA", "TAMPO").outcome, ts::CopyOutcome::Copied);
  EXPECT_EQ(components_of(off.sheet),
            (std::vector<std::string>{"TAMPO x 1000", "PE x 4000", "CHAPA x 2000"}));
  // A copy that would put a product inside itself, a product copied onto itself and a source
  // without items change nothing.
  EXPECT_EQ(ts::copy_online(conn(), "TAMPO", "NOVA").outcome, ts::CopyOutcome::Cycle);
  EXPECT_EQ(ts::copy_offline_from(conn(), "MESA", "MESA").outcome, ts::CopyOutcome::Cycle);
  add_product("VAZIO", "Sem ficha");
  EXPECT_EQ(ts::copy_offline_from(conn(), "VAZIO", "PE").outcome, ts::CopyOutcome::NothingToCopy);
  EXPECT_EQ(text("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = 'VAZIO'"), "<null>");
  EXPECT_EQ(components_of("S-TAMPO"), std::vector<std::string>{"CHAPA x 2000"});
}

TEST_F(SheetStoreTest, TwoWorkstationsNeverDuplicateAComponentNorBuildACycle) {
  add_product("BANCO", "Banco");
  std::atomic<int> added{0};
  // The same component into a product without a sheet: one sheet, one item.
  voq::test::run_on_workstations(params(), 2, [&](int, db::Connection& c) {
    ts::AddRequest r;
    r.node_product = "BANCO";
    r.component = "PARAFUSO";
    if (ts::add_component(c, r).outcome == ts::AddOutcome::Added) ++added;
  });
  EXPECT_EQ(added.load(), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product_Mount_Iten WHERE prmi_prod_fkey = 'PARAFUSO'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product_Mount m JOIN Product p ON p.prod_prmo_fkey ="
                  " m.prmo_pkey WHERE p.prod_pkey = 'BANCO'"),
            1);
  // ARMARIO into BANCO and BANCO into ARMARIO at once: one of them is refused as a cycle.
  added = 0;
  voq::test::run_on_workstations(params(), 2, [&](int i, db::Connection& c) {
    ts::AddRequest r;
    r.node_product = i == 0 ? "BANCO" : "ARMARIO";
    r.node_sheet = i == 0 ? ts::product(c, "BANCO")->sheet : "";
    r.component = i == 0 ? "ARMARIO" : "BANCO";
    if (ts::add_component(c, r).outcome == ts::AddOutcome::Added) ++added;
  });
  EXPECT_EQ(added.load(), 1);
  EXPECT_FALSE(ts::contains(conn(), "BANCO", "BANCO"));
  EXPECT_FALSE(ts::contains(conn(), "ARMARIO", "ARMARIO"));
}

TEST_F(SheetStoreTest, OrderSortsAndValues) {
  ts::sort_sheet(conn(), "S-MESA", ts::SortColumn::Code, true);
  EXPECT_EQ(components_of("S-MESA"), (std::vector<std::string>{"PE x 4000", "TAMPO x 1000"}));
  ts::write_order(conn(), {"S-MESA/TAMPO", "S-MESA/PE"});
  EXPECT_EQ(components_of("S-MESA").front(), "TAMPO x 1000");
  EXPECT_TRUE(ts::set_item_value(conn(), "S-MESA/PE", ts::ItemValue::Qty, 0.123456));
  EXPECT_EQ(text("SELECT prmi_qty::text FROM Product_Mount_Iten WHERE prmi_pkey = 'S-MESA/PE'"),
            "0.1234560000");
  EXPECT_FALSE(ts::set_item_value(conn(), "gone", ts::ItemValue::Euro, 1));
}

}  // namespace

namespace {

TEST_F(SheetStoreTest, ASalesOrderItemKeepsACopyOfTheSheetItWasSoldWith) {
  conn().execute(
      "UPDATE Product_Mount_Iten SET prmi_offline_prmo_fkey = $1 WHERE prmi_pkey ="
      " 'S-MESA/PE'",
      {db::Value(ts::kZeroKey)});
  ts::record_order_item_sheet(conn(), "MESA", "SELI1");
  ts::record_order_item_sheet(conn(), "MESA", "SELI1");  // replaced, never doubled
  const std::string copy =
      text("SELECT prmo_pkey FROM Product_Mount WHERE prmo_seli_fkey = 'SELI1'");
  EXPECT_EQ(components_of(copy), (std::vector<std::string>{"TAMPO x 1000", "PE x 4000"}));
  EXPECT_EQ(ts::items(conn(), copy)[1].offline, ts::kZeroKey);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product_Mount WHERE prmo_seli_fkey = 'SELI1'"), 1);
  // A product without a sheet keeps nothing; deleting drops the copy.
  ts::record_order_item_sheet(conn(), "PE", "SELI2");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product_Mount WHERE prmo_seli_fkey = 'SELI2'"), 0);
  ts::delete_order_item_sheet(conn(), "SELI1");
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1", {db::Value(copy)}),
      0);
  EXPECT_EQ(components_of("S-MESA").size(), 2u);
}

}  // namespace
