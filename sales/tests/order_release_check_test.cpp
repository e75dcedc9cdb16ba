// The order checking screen: finding an order by number and branch, the checked quantity and
// location typed in the grid with their checks and row colours, the remarks dialogs, the
// release and its withdrawal from the toolbar, and the rights that enable the toolbar.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/order_release/frmSell_Order_Conf.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/tests/sell_order_fixture.h"
#include "shell/commands/command_registry.h"

namespace sales::test {
namespace {

using F = frmSell_Order_Conf;
// A row is white while its checked quantity equals the released one and light red when the two
// differ.
constexpr ui::Color kWhite = ui::RGB(255, 255, 255);
constexpr ui::Color kLightRed = ui::RGB(255, 192, 192);

// One saved order with two lines, reached through the screen's menu command. Tests act on the grid
// and then read the stored line back with item(), so a value that merely looks right on screen
// does not pass.
class OrderReleaseCheckTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    // P2 gets a unit that takes whole numbers only, which the fraction check needs; P1 keeps its
    // own unit and accepts decimals.
    conn().execute("INSERT INTO Unit_Measure (unme_pkey, unme_only_int) VALUES ('PCW', 1)");
    product("P1");
    product("P2");
    conn().execute("UPDATE Product SET prod_unit = 'PCW' WHERE prod_pkey = 'P2'");
    auto o = order("C1", "SERV");
    // Orde fixes the place of each line: P1 is grid row 1 and P2 is row 2, and item() finds the
    // stored line by the same number.
    for (auto [p, n] : {std::pair{"P1", 1}, std::pair{"P2", 2}}) {
      auto l = line(p, 5);
      l->Orde = n;
      o->AddItem(l);
    }
    ASSERT_TRUE(o->Save());
    key_ = o->Pkey;
    // Number and branch are set directly so that the search has known values to match, whatever
    // Save() gave the order.
    conn().execute(
        "UPDATE Sell_Order SET vivi_docu_numb = '0000000123', vivi_site = '001' WHERE"
        " vivi_pkey = $1;",
        {db::Value(key_)});
    // Released and checked quantity start equal, so both rows open white. The date is filled in so
    // that a test can tell a write that clears it from one that leaves it alone.
    conn().execute(
        "UPDATE Sell_Order_Iten SET seli_qty_faturar = 2.5, seli_qty_conferido = 2.5,"
        " seli_expo_date = '2024-01-01' WHERE seli_vivi_fkey = $1",
        {db::Value(key_)});
  }
  // The right is looked up by name and copied by INSERT ... SELECT, so a misspelt name inserts
  // nothing and raises no error. Tests grant before they open the screen, or unload it and open it
  // again.
  void grant(const std::string& right) {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $2 AND"
        " fuse_form_name = 'frmSell_Order_Conf'",
        {db::Value(Session().UserKey), db::Value(right)});
  }
  // The screen from its menu command, with order 123 of the session's branch shown.
  F& open(bool search = true) {
    shell::CommandRegistry registry;
    order_release::add_order_release_commands(registry);
    (*registry.find("CALL_Vendas_Conferencia"))();
    F& f = Forms().get<F>();
    if (search) {
      // The short number is typed on purpose: Return has to pad it to ten digits before the search
      // can match '0000000123'.
      f.txtPedido.user_replace("123");
      f.user_key(ui::vbKeyReturn);
    }
    return f;
  }
  // The column name is joined into the SQL, so pass a literal column only. The cast keeps the
  // column's scale, as in "2.5000", and a NULL comes back as "<null>", distinct from an empty
  // string.
  std::string item(int orde, const std::string& column) {
    return scalar("SELECT " + column +
                      "::text FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND"
                      " seli_orde = $2",
                  {db::Value(key_), db::Value(orde)});
  }
  // The quantity cell stands for its whole row.
  static ui::Color colour(F& f, int row) { return f.Grid.cell(row, F::kQtde).back_color; }
  // Opens the editor over a cell, types, and presses the key.
  static void edit(F& f, int row, int col, const std::string& text, int key = ui::vbKeyReturn) {
    f.Grid.user_double_click_cell(row, col);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(f.TxtCell.Visible());
    f.TxtCell.user_replace(text);
    f.user_key(key);
  }
  void TearDown() override {
    // Tests end with the screen still open, so it is closed before the base fixture takes its own
    // set-up down.
    if (Forms().find<F>()) Forms().get<F>().Unload();
    SellOrderTest::TearDown();
  }
  std::string key_;
};

TEST_F(OrderReleaseCheckTest, FindsTheOrderByPaddedNumberAndBranchOnly) {
  F& f = open();
  EXPECT_EQ(f.txtPedido.Text(), "0000000123");
  // Rows() counts the heading: one heading and two lines make 3, and an empty grid has 1.
  ASSERT_EQ(f.Grid.Rows(), 3);
  EXPECT_EQ(f.Grid.TextMatrix(1, F::kCodigo), "P1");
  EXPECT_EQ(f.Grid.TextMatrix(2, F::kProduto), "Produto P2");
  EXPECT_EQ(f.Grid.TextMatrix(1, F::kLiberado), "2,500");
  EXPECT_EQ(colour(f, 1), kWhite);
  EXPECT_TRUE(f.tbrPedidos.Enabled());
  EXPECT_EQ(f.OrderKey(), key_);

  // The same number in another branch is not found, and the toolbar goes off.
  conn().execute("UPDATE Sell_Order SET vivi_site = '002' WHERE vivi_pkey = $1", {db::Value(key_)});
  host.answer("Pedido não encontrado.", ui::vbOK);
  f.cmdAtualizar.user_click();
  EXPECT_EQ(host.dialog_texts().back(), "Pedido não encontrado.");
  EXPECT_EQ(f.Grid.Rows(), 1);
  EXPECT_FALSE(f.tbrPedidos.Enabled());

  // Leaving the field pads it, even when empty: no digits become ten zeros. Focusing the grid is
  // what makes the field lose focus.
  f.txtPedido.user_replace("");
  f.Grid.user_focus();
  EXPECT_EQ(f.txtPedido.Text(), "0000000000");
}

TEST_F(OrderReleaseCheckTest, ChecksTheTypedQuantityBeforeWritingIt) {
  // With 3 released and 2.5 checked, both rows start light red and 3 is the highest quantity that
  // may be typed.
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = 3 WHERE seli_vivi_fkey = $1",
                 {db::Value(key_)});
  // Refused cases keep 2.5000. Accepted ones are cut to two decimals, not rounded: "2,349" is
  // stored as 2.3400. Zero is allowed, and a row turns white only at exactly 3, the released
  // quantity. "1,5" fails on row 2 for its whole-number unit, although it is below the limit.
  const struct Case {
    int row;
    const char* typed;
    const char* message;  // null: accepted
    const char* stored;
    ui::Color colour;
  } cases[] = {
      {1, "abc", "O saldo conferido deve ser um valor numérico!", "2.5000", kLightRed},
      {1, "-1", "O saldo conferido não pode ser negativo.", "2.5000", kLightRed},
      {1, "3,01", "O saldo conferido não pode ser superior a saldo liberado!", "2.5000", kLightRed},
      {2, "1,5",
       "A Unidade de Medida deste produto não aceita quantidades fracionadas, somente "
       "inteiros.",
       "2.5000", kLightRed},
      {1, "2,349", nullptr, "2.3400", kLightRed},
      {1, "3", nullptr, "3.0000", kWhite},
      {1, "0", nullptr, "0.0000", kLightRed},
      {2, "2", nullptr, "2.0000", kLightRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    F& f = open();
    // Past messages are dropped so that the comparison below sees this case's message alone.
    host.clear_dialogs();
    f.Grid.user_double_click_cell(c.row, F::kConferido);
    // What is pasted reaches the checks as it is; typing keeps digits and separators only.
    f.TxtCell.SetText(c.typed);
    if (c.message) host.answer(c.message, ui::vbOK);
    f.user_key(ui::vbKeyReturn);
    if (c.message) {
      EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{c.message});
      EXPECT_TRUE(f.TxtCell.Visible());
      // A refusal must leave the date as it was, while an accepted quantity clears it.
      EXPECT_EQ(item(c.row, "seli_expo_date"), "2024-01-01 00:00:00");
    } else {
      EXPECT_TRUE(host.dialog_texts().empty());
      EXPECT_FALSE(f.TxtCell.Visible());
      EXPECT_EQ(item(c.row, "seli_expo_date"), "<null>");
    }
    EXPECT_EQ(item(c.row, "seli_qty_conferido"), c.stored);
    EXPECT_EQ(colour(f, c.row), c.colour);
    f.Unload();
    // Puts back what an accepted case changed, or the next one would start from its quantity and a
    // cleared date. The released quantity stays at 3.
    conn().execute(
        "UPDATE Sell_Order_Iten SET seli_qty_conferido = 2.5, seli_expo_date = '2024-01-01'"
        " WHERE seli_vivi_fkey = $1",
        {db::Value(key_)});
  }
  F& f = open();
  f.Grid.user_double_click_cell(1, F::kConferido);
  // Typing, unlike SetText, passes through the key filter, which drops the letters: "1a,5x"
  // becomes "1,5".
  f.TxtCell.user_replace("1a,5x");
  EXPECT_EQ(f.TxtCell.Text(), "1,5");
  // Esc leaves the cell and the stored quantity alone.
  f.user_key(ui::vbKeyEscape);
  EXPECT_FALSE(f.TxtCell.Visible());
  EXPECT_EQ(f.Grid.TextMatrix(1, F::kConferido), "2,500");
  EXPECT_EQ(item(1, "seli_qty_conferido"), "2.5000");
}

TEST_F(OrderReleaseCheckTest, LocationOffersTheOneAboveAndAnEmptyOneClearsIt) {
  F& f = open();
  // The location is trimmed but keeps its case. Storing it clears the date as a quantity does, yet
  // the colour stays, since the quantities are still equal.
  edit(f, 1, F::kLocalizacao, "  a-01  ");
  EXPECT_EQ(item(1, "seli_localizacao"), "a-01");
  EXPECT_EQ(item(1, "seli_expo_date"), "<null>");
  EXPECT_EQ(colour(f, 1), kWhite);

  f.Grid.user_double_click_cell(2, F::kLocalizacao);
  // The empty cell of row 2 is offered the location of row 1 in capitals, so "a-01" comes up as
  // "A-01" and Return accepts it.
  EXPECT_EQ(f.TxtCell.Text(), "A-01");
  f.user_key(ui::vbKeyReturn);
  EXPECT_EQ(item(2, "seli_localizacao"), "A-01");

  edit(f, 1, F::kLocalizacao, "");
  // A cleared location is stored as an empty string; a NULL would read "<null>" here.
  EXPECT_EQ(item(1, "seli_localizacao"), "");
  EXPECT_EQ(f.Grid.TextMatrix(1, F::kLocalizacao), "");
}

TEST_F(OrderReleaseCheckTest, RemarksDialogsWriteOnlyWhenConfirmed) {
  F& f = open();
  for (bool confirm : {true, false}) {
    // The two handlers are queued in order: the first dialog is confirmed, the second cancelled.
    // The flag is captured by value because both run after the loop has ended.
    host.on_modal<frmMemo>([confirm](frmMemo& d) {
      d.txtMemo.SetText("  conferir lacre  ");
      (confirm ? d.cmdSave : d.cmdCancel).user_click();
    });
  }
  f.Grid.user_double_click_cell(2, F::kObservacoes);
  EXPECT_EQ(item(2, "seli_memo"), "conferir lacre");
  // A remark leaves the date alone, unlike a quantity or a location.
  EXPECT_EQ(item(2, "seli_expo_date"), "2024-01-01 00:00:00");
  f.Grid.user_double_click_cell(2, F::kAcompanhamento);
  EXPECT_EQ(item(2, "seli_acompanhamento"), "");

  // The screen is unloaded and opened again so that it starts with the new right.
  grant("OBS INTERNA PEDIDO");
  f.Unload();
  F& g = open();
  std::string caption;
  // The caption is copied out and compared after the dialog has run; if the dialog never opened,
  // it would still be empty and the test would fail.
  host.on_modal<frmMemo>([&](frmMemo& d) {
    caption = d.Caption();
    d.txtMemo.SetText("interna ");
    d.cmdSave.user_click();
  });
  g.tbrPedidos.user_click("Memo_Interna");
  EXPECT_EQ(caption, "Observação Internas do Pedido de Venda 0000000123");
  EXPECT_EQ(scalar("SELECT vivi_memo_interno FROM Sell_Order WHERE vivi_pkey = $1", {key_}),
            "interna");
}

TEST_F(OrderReleaseCheckTest, ReleaseAndWithdrawalReloadTheOrderUnderTheirRights) {
  {
    F& f = open();
    EXPECT_FALSE(f.tbrPedidos.Button("Liberar")->Enabled());
    EXPECT_TRUE(f.tbrPedidos.Button("Detalhes")->Enabled());
    f.Unload();
  }
  grant("LIBERAR PEDIDO");
  grant("CANCELAR LIBERACAO PEDIDO");
  // Both lines go to zero released and zero checked, so they start equal and anything above zero
  // comes from the release.
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = 0, seli_qty_conferido = 0");
  F& f = open();
  const std::string first = f.Grid.TextMatrix(1, F::kSeliPkey);
  sell_order_services().release_form = [first](const std::string&) {
    return std::optional<std::map<std::string, double>>({{first, 4}});
  };
  f.tbrPedidos.user_click("Liberar");
  EXPECT_EQ(f.Grid.TextMatrix(1, F::kLiberado), "4,000");
  EXPECT_EQ(colour(f, 1), kWhite);  // a type that is not checked later takes the release

  f.tbrPedidos.user_click("Liberacao_Cancelar");
  EXPECT_EQ(f.Grid.TextMatrix(1, F::kLiberado), "0,000");
  // Withdrawal takes the released quantity back to 0 but row 1 no longer matches its checked
  // quantity, so it turns light red. Row 2 was never released and stays white at 0 and 0.
  EXPECT_EQ(colour(f, 1), kLightRed);
  EXPECT_EQ(colour(f, 2), kWhite);
}

TEST_F(OrderReleaseCheckTest, DispatchGoesThroughTheInstalledDialog) {
  grant("ALTERAR DESPACHO");
  F& f = open();
  // This reply names no text, so the message itself is compared afterwards.
  host.answer(ui::vbOK);
  f.tbrPedidos.user_click("Despacho");
  EXPECT_EQ(host.dialog_texts().back(),
            "As informações de despacho não estão disponíveis nesta versão.");
  std::string opened;
  // With a handler installed, the same button passes it the order's key instead of telling the
  // notice.
  order_release::order_release_hooks().order_dispatch = [&](const std::string& k) { opened = k; };
  f.tbrPedidos.user_click("Despacho");
  EXPECT_EQ(opened, key_);
}

}  // namespace
}  // namespace sales::test
