// The sales flow screen's command tests: the screen opened on its orders folder with three
// orders listed, a row chosen as the user chooses it, bar entries found by their command, and
// the granting of the screen's blocking rights.
#pragma once

#include <string>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {

class SalesFlowActionsTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    order("O1", "0000012345", "C1", "S1", 2);
    item("O1-1", "O1", "P1", 4, 10);
    order("O2", "0000000002", "C2", "S2", 3);
    item("O2-1", "O2", "P1", 1, 10);
  }
  void TearDown() override {
    Forms().unload<frmFluxoVendas_New>();
    SalesFlowTest::TearDown();
  }

  // The screen on its orders folder, the synthetic orders listed.
  frmFluxoVendas_New& open_orders(int position = 0) {
    Forms().unload<frmFluxoVendas_New>();
    frmFluxoVendas_New& form = Forms().get<frmFluxoVendas_New>();
    form.Show();
    form.cboMovimentType.SetListIndex(0);
    form.tabFluxo.SetTab(frmFluxoVendas_New::kTabPedido);
    form.tabPosicaoPedidos.SetTab(position);
    form.cmdRefreshGrid_Click(1);
    return form;
  }
  // Selects the row of the order in the grid (the item's order key at `key_item`).
  static void select(ui::ReportControl& grid, int key_item, const std::string& key) {
    for (int i = 0; i < grid.Rows().Count(); ++i) {
      ui::ReportRecord* r = grid.Rows().Row(i).Record();
      if (r != nullptr && r->Item(key_item).Value().text_or_empty() == key) {
        ASSERT_TRUE(grid.user_select(grid.Rows().Row(i)));
        return;
      }
    }
    FAIL() << "no row of " << key;
  }
  // The first entry of the bar with that command, in pop-ups too.
  static ui::CommandBarControl* entry(ui::CommandBars& bars, const std::string& command) {
    for (int b = 1; b <= bars.Count(); ++b)
      if (ui::CommandBarControl* c = find(bars.Item(b).Controls(), command)) return c;
    return nullptr;
  }
  static ui::CommandBarControl* find(ui::CommandBarControls& list, const std::string& command) {
    for (int i = 1; i <= list.Count(); ++i) {
      ui::CommandBarControl& c = list.Item(i);
      if (c.Parameter() == command && c.Type() != ui::xtpControlButtonPopup) return &c;
      if (c.Type() != ui::xtpControlButton)
        if (ui::CommandBarControl* inner = find(c.Controls(), command)) return inner;
    }
    return nullptr;
  }
  // Runs the order bar's command as the dispatcher gets it from the bar.
  static void run(frmFluxoVendas_New& form, const std::string& command) {
    ui::CommandBarControl* c = entry(form.ped.CommandBars, command);
    ASSERT_NE(c, nullptr) << command;
    form.CommandBars_Ped_Execute(*c);
  }
  void grant(const std::string& right) {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $2 AND fuse_form_name"
        " = 'frmFluxoVendas_New'",
        {db::Value(Session().UserKey), db::Value(right)});
  }
  long count(const std::string& sql) { return conn().open(sql).Fields(0).Value().to_long(); }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
};

}  // namespace sales::test
