#include <optional>
#include <string>
#include <vector>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "platform/ui/constants.h"
#include "sales/screens/order_entry/frmPedVenda_rooms.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using order_entry::cells::text;
using Dialog = frmPedVenda_Ambientes;

// One budget "B1" with four items in three rooms at positions 5, 7 and 9 (the items without a
// room at 7); another budget's rooms to show that the room choice offers every budget's.
class RoomsTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    item("I1", "B1", 1, "SALA", 5);
    item("I2", "B1", 2, std::nullopt, 7);
    item("I3", "B1", 3, "COZINHA D'ÁGUA", 9);
    item("I4", "B1", 4, "SALA", 3);
    item("X1", "B2", 1, "  VARANDA ", 0);
    item("X2", "B2", 2, "", 0);
    dialog.Load();
    dialog.VoqLoad("B1");
  }
  void item(const std::string& key, const std::string& budget, int orde,
            const std::optional<std::string>& room, int room_order) {
    conn().execute(
        "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_orde,"
        " sebi_prod_bar__code, sebi_prod_desc, sebi_qty, sebi_ambiente, sebi_ambiente_ordem)"
        " VALUES ($1, $2, $3, $6, $7, 1234.5, $4, $5)",
        {db::Value(key), db::Value(budget), db::Value(orde),
         room ? db::Value(*room) : db::Value::null(), db::Value(room_order), db::Value("P" + key),
         db::Value("PRODUTO " + key)});
  }
  std::vector<std::string> column(ui::ReportControl& grid, int col) {
    std::vector<std::string> values;
    for (int n = 0; n < grid.Records().Count(); ++n)
      values.push_back(text(grid.Records().Record(n), col));
    return values;
  }
  std::vector<std::string> rooms() { return column(dialog.rptOrdem, 0); }
  // Each item's room (NULL for none) and room position, in key order.
  std::vector<std::string> stored() {
    std::vector<std::string> rows;
    db::Recordset rs = conn().open(
        "SELECT sebi_pkey || '=' || COALESCE(sebi_ambiente, 'NULL') || '@' ||"
        " COALESCE(sebi_ambiente_ordem::text, 'NULL') FROM Sell_Order_Budget_Iten"
        " WHERE sebi_sebu_fkey = 'B1' ORDER BY sebi_pkey",
        {});
    for (; !rs.EOF_(); rs.MoveNext()) rows.push_back(rs.Fields(0).Value().to_text());
    return rows;
  }
  void select_room(int row) { dialog.rptOrdem.SetFocusedRow(&dialog.rptOrdem.Rows().Row(row)); }
  void mark(int row) {
    dialog.rptItens.Records().Record(row).Item(Dialog::kMarca).SetChecked(true);
  }

  Dialog dialog;
};

TEST_F(RoomsTest, ListsItemsByRoomPositionWithoutRoomLastAndRoomsByHighestPosition) {
  EXPECT_EQ(column(dialog.rptItens, Dialog::kSebiPkey),
            (std::vector<std::string>{"I4", "I1", "I2", "I3"}));
  const ui::ReportRecord& first = dialog.rptItens.Records().Record(0);
  EXPECT_TRUE(first.Item(Dialog::kMarca).HasCheckbox());
  EXPECT_FALSE(first.Item(Dialog::kMarca).Checked());
  EXPECT_EQ(first.Item(Dialog::kQtde).Caption(), "1.234,50");
  EXPECT_FALSE(dialog.rptItens.Columns().Column(Dialog::kSebiPkey).Visible());
  // SALA's position is its highest (5); the items without a room are a room of their own.
  EXPECT_EQ(rooms(), (std::vector<std::string>{"SALA", "<VAZIO>", "COZINHA D'ÁGUA"}));
}

TEST_F(RoomsTest, GivingARoomNeedsAMarkedItemAndConfirmedChoice) {
  const auto before = stored();
  host.answer(ui::vbOK);
  dialog.cmdEditar_Click();
  EXPECT_EQ(host.dialog_texts(),
            (std::vector<std::string>{"Para definir o ambiente é necessário que ao menos um item "
                                      "esteja marcado."}));
  mark(0);
  std::vector<std::string> offered;
  host.on_modal("frmGeneric_Combo", [&](ui::Form& f) {
    auto& combo = static_cast<frmGeneric_Combo&>(f);
    for (int n = 0; n < combo.cboGeneric.ListCount(); ++n)
      offered.push_back(combo.cboGeneric.List(n));
    combo.cmdFechar_Click();
  });
  dialog.cmdEditar_Click();
  EXPECT_EQ(offered, (std::vector<std::string>{"", "COZINHA D'ÁGUA", "SALA", "VARANDA"}));
  EXPECT_EQ(stored(), before);
  EXPECT_TRUE(dialog.rptItens.Records().Record(0).Item(Dialog::kMarca).Checked());
}

TEST_F(RoomsTest, TheChosenTextIsStoredUntrimmedAndItemsKeepTheirPositions) {
  const struct {
    const char* typed;
    const char* expected_i2;
  } cases[] = {{" QUARTO D'OURO ", "I2= QUARTO D'OURO @7"}, {"", "I2=@7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialog.VoqLoad("B1");
    mark(0);  // I4
    mark(2);  // I2
    host.on_modal("frmGeneric_Combo", [&](ui::Form& f) {
      auto& combo = static_cast<frmGeneric_Combo&>(f);
      combo.cboGeneric.SetText(c.typed);
      combo.cmdOk_Click();
    });
    dialog.cmdEditar_Click();
    const auto rows = stored();
    EXPECT_EQ(rows[1], c.expected_i2);
    EXPECT_EQ(rows[3], std::string("I4=") + c.typed + "@3");
    for (int n = 0; n < dialog.rptItens.Records().Count(); ++n)
      EXPECT_FALSE(dialog.rptItens.Records().Record(n).Item(Dialog::kMarca).Checked());
  }
  // The empty room is a row of its own, apart from the items without a room.
  EXPECT_EQ(rooms(), (std::vector<std::string>{"SALA", "", "COZINHA D'ÁGUA"}));
}

TEST_F(RoomsTest, MovingARoomSwapsItWithItsNeighbourAndRenumbersEveryRoom) {
  const struct {
    const char* name;
    int select;  // -1: none
    bool up;
    std::vector<std::string> order;
    std::vector<std::string> items;  // I1..I4
  } cases[] = {
      {"up",
       2,
       true,
       {"SALA", "COZINHA D'ÁGUA", "<VAZIO>"},
       {"I1=SALA@0", "I2=NULL@2", "I3=COZINHA D'ÁGUA@1", "I4=SALA@0"}},
      {"down",
       0,
       false,
       {"<VAZIO>", "SALA", "COZINHA D'ÁGUA"},
       {"I1=SALA@1", "I2=NULL@0", "I3=COZINHA D'ÁGUA@2", "I4=SALA@1"}},
      {"none",
       -1,
       true,
       {"SALA", "<VAZIO>", "COZINHA D'ÁGUA"},
       {"I1=SALA@0", "I2=NULL@1", "I3=COZINHA D'ÁGUA@2", "I4=SALA@0"}},
      {"first up",
       0,
       true,
       {"SALA", "<VAZIO>", "COZINHA D'ÁGUA"},
       {"I1=SALA@5", "I2=NULL@7", "I3=COZINHA D'ÁGUA@9", "I4=SALA@3"}},
      {"last down",
       2,
       false,
       {"SALA", "<VAZIO>", "COZINHA D'ÁGUA"},
       {"I1=SALA@5", "I2=NULL@7", "I3=COZINHA D'ÁGUA@9", "I4=SALA@3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute(
        "UPDATE Sell_Order_Budget_Iten SET sebi_ambiente_ordem = CASE sebi_pkey WHEN 'I1' THEN 5"
        " WHEN 'I2' THEN 7 WHEN 'I3' THEN 9 WHEN 'I4' THEN 3 ELSE 0 END",
        {});
    dialog.VoqLoad("B1");
    if (c.select >= 0) select_room(c.select);
    if (c.up)
      dialog.cmdSubir_Click();
    else
      dialog.cmdDescer_Click();
    EXPECT_EQ(rooms(), c.order);
    EXPECT_EQ(stored(), c.items);
  }
}

}  // namespace
}  // namespace sales::test
