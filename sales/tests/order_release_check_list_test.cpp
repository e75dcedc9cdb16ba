// An order's check list: each answer type shown and stored in its form, and the save of every
// listed item with the order's memo and receipt date in one transaction, with answer keys
// following the table's highest.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/constants.h"
#include "sales/screens/order_checks/frmPedVenda_Check.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

using K = frmPedVenda_Check;

TEST(OrderCheckAnswersTest, EachTypeShowsAndStoresItsForm) {
  using order_checks::shown_answer;
  using order_checks::stored_answer;
  // Each row checks both directions on their own; the typed text is not derived from the shown
  // one. Whole numbers go down, not toward zero: "7,9" shows 7 and "-2,5" is stored as -3.
  // Decimals lose the thousands dot and keep the comma, and a yes/no value such as "x" reads as
  // NÃO.
  const struct {
    const char* type;
    const char* stored;
    const char* shown;
    const char* typed;
    // An unknown type such as ZZ gives no value at all, while an emptied date gives an empty
    // string, so the two results must stay apart.
    std::optional<std::string> written;
  } cases[] = {
      {"DC", "", "0", "1.234,56", "1234,56"},
      {"IT", "7,9", "7", "-2,5", "-3"},
      {"BO", "x", "NÃO", "NÃO", "0"},
      {"BO", "1", "SIM", "SIM", "1"},
      {"DT", "2024-05-31", "31/05/2024", "01/06/2024", "2024-06-01"},
      {"DT", "", "", "", ""},
      {"TX", "  nota  ", "nota", " nova ", "nova"},
      {"ZZ", " livre ", " livre ", "outra", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.stored);
    EXPECT_EQ(shown_answer(c.type, c.stored), c.shown);
    EXPECT_EQ(stored_answer(c.type, c.typed, false), c.written);
  }
  // An OK item is answered by its tick: the typed text is empty in both calls and the flag alone
  // decides.
  EXPECT_EQ(stored_answer("OK", "", true), "1");
  EXPECT_EQ(stored_answer("OK", "", false), "0");
}

class OrderCheckListTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    // Key 7, the table's highest, belongs to O2, so new answers of O1 have to start at 8 although
    // its own highest is 3. K4 is inactive and stays out of the list.
    conn().execute_script(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_data_recebimento) VALUES"
        " ('O1', '0000000001', NULL), ('O2', '0000000002', NULL);"
        "INSERT INTO Check_List (chkl_pkey, chkl_nome, chkl_grupo, chkl_tipo, chkl_inativo,"
        " chkl_ordem) VALUES ('K1', 'Prazo confirmado', 'COMERCIAL', 'OK', 0, 1),"
        " ('K2', 'Desconto aprovado', 'COMERCIAL', 'BO', 0, 2),"
        " ('K3', 'Peso máximo (kg)', 'TÉCNICO', 'DC', 0, 3),"
        " ('K4', 'Inativo', 'TÉCNICO', 'TX', 1, 4);"
        "INSERT INTO Sell_Order_Check_List (socl_pkey, socl_vivi_fkey, socl_chkl_fkey,"
        " socl_valor) VALUES (7, 'O2', 'K1', '1'), (3, 'O1', 'K2', '1');");
  }
  // A '-' marks a NULL; without COALESCE a NULL remark would drop its whole row from the joined
  // text.
  std::string answers() {
    return scalar(
        "SELECT string_agg(socl_pkey || ':' || socl_chkl_fkey || '=' || COALESCE(socl_valor,"
        " '-') || '/' || COALESCE(socl_observacoes, '-'), ',' ORDER BY socl_pkey) FROM"
        " Sell_Order_Check_List WHERE socl_vivi_fkey = 'O1'");
  }
};

TEST_F(OrderCheckListTest, SavesEveryListedItemWithTheMemoAndDate) {
  host.on_modal<K>([&](K& k) {
    ASSERT_EQ(k.rptCheck.Records().Count(), 3);
    // Records follow chkl_ordem, so K1, K2 and K3 are records 0, 1 and 2; the stored '1' of K2
    // reads as SIM.
    EXPECT_EQ(k.rptCheck.Records().Record(1).Item(K::kVerificacao).display_text(), "SIM");
    EXPECT_FALSE(k.dtpData.Value().has_value());
    ui::ReportRow& tick = *k.rptCheck.row_of(k.rptCheck.Records().Record(0));
    k.rptCheck.user_check(tick, *k.rptCheck.Columns().Find(K::kVerificacao), true);
    ui::ReportRow& weight = *k.rptCheck.row_of(k.rptCheck.Records().Record(2));
    // The reply is queued before the edit, because the message is told while user_edit runs.
    host.answer("Valor inválido.", ui::vbOK);
    EXPECT_FALSE(k.rptCheck.user_edit(weight, *k.rptCheck.Columns().Find(K::kVerificacao),
                                      vb::Variant("muito")));
    EXPECT_TRUE(k.rptCheck.user_edit(weight, *k.rptCheck.Columns().Find(K::kVerificacao),
                                     vb::Variant("12,5")));
    EXPECT_TRUE(k.rptCheck.user_edit(weight, *k.rptCheck.Columns().Find(K::kObservacoes),
                                     vb::Variant("balança aferida")));
    k.txtMemo.SetText("  revisado  ");
    host.answer("Ficha salva com sucesso.", ui::vbOK);
    k.cmdSave.user_click();
    // Reloaded: the new rows carry their keys, a second save updates them.
    host.answer("Ficha salva com sucesso.", ui::vbOK);
    k.cmdSave.user_click();
    k.cmdClose.user_click();
  });
  order_release::open_check_list("O1");
  // K2 keeps its key 3, while K1 and K3 take 7 + 1 = 8 and then 9. Keys from 10 up would mean that
  // the second save had inserted the answers again.
  EXPECT_EQ(answers(), "3:K2=1/-,8:K1=1/-,9:K3=12,5/balança aferida");
  // The memo is stored trimmed, and a date nobody picked stays NULL through both saves.
  EXPECT_EQ(scalar("SELECT vivi_memo_chkl || '|' || COALESCE(vivi_data_recebimento::text, '-')"
                   " FROM Sell_Order WHERE vivi_pkey = 'O1'"),
            "revisado|-");
}

}  // namespace
}  // namespace sales::test
