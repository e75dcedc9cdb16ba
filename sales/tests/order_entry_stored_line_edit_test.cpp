// A stored line edited in the grid keeps its key through every edit: the save updates it in
// place with the texts typed, so what hangs on it (reservation, production order, labels,
// billing, a budget line's converted quantity) stays, also while another workstation bills it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/session/session_context.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "sales/budgets/budget_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

enum class Through { Cell, Notes, Packaging };

struct Edit {
  int column;
  Through through;
  const char* typed;
  const char* stored_column;  // the line's column in the document's line table
  const char* stored;
};

class StoredLineEditTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    for (const char* key : {"VIVI_EDIT_PROD_DESC", "SEBU_EDIT_PROD_DESC",
                            "ERP_VIVI_GRID_EDITAR_UNITARIO", "ERP_SEBU_GRID_EDITAR_UNITARIO"})
      setting(key, "1");
  }
  // A document of the type with one line of 2 × P1 at 100, saved; its key.
  std::string saved(long type) {
    auto f = open_form(type);
    fill_header(*f);
    f->Show();
    f->tabPedido_Orcamento.SetTab(1);
    add_line(*f, "P1", 2, 100);
    f->cmdSave_Click();
    EXPECT_FALSE(f->CurrentKey().empty()) << (pending.texts.empty() ? "" : pending.texts[0]);
    return f->CurrentKey();
  }
  std::unique_ptr<frmPedVenda> reopened(long type, const std::string& key) {
    auto f = open_form(type);
    f->VoqLoad(key);
    f->Show();
    f->tabPedido_Orcamento.SetTab(1);
    return f;
  }
  void apply(frmPedVenda& f, const Edit& e) {
    ui::ReportRow& row = f.rptItens.Rows().Row(0);
    ui::ReportColumn& column = *f.rptItens.Columns().Find(e.column);
    const std::string typed = e.typed;
    if (e.through == Through::Notes) {
      host.on_modal<frmMemo>([typed](frmMemo& memo) {
        memo.txtMemo.SetText(typed);
        memo.cmdSave.user_click();
      });
    } else if (e.through == Through::Packaging) {
      host.on_modal<frmGeneric_Combo>([typed](frmGeneric_Combo& dialog) {
        dialog.cboGeneric.SetText(typed);
        dialog.cmdOk_Click();
      });
    }
    const bool in_cell = f.rptItens.user_edit(
        row, column, vb::Variant(e.through == Through::Cell ? typed : std::string()));
    EXPECT_EQ(in_cell, e.through == Through::Cell) << e.stored_column;
  }
  // Every edit applied, then the document saved: the one stored line keeps its key and holds
  // what was typed.
  void edit_and_save(long type, const std::string& document, const std::string& line_key,
                     const std::vector<Edit>& edits, const char* table, const char* key_column) {
    auto f = reopened(type, document);
    for (const Edit& e : edits) apply(*f, e);
    EXPECT_EQ(text(f->rptItens.Records().Record(0), item_col::ItemKey), line_key);
    f->cmdSave_Click();
    EXPECT_TRUE(f->Sucess()) << (pending.texts.empty() ? "" : pending.texts[0]);
    EXPECT_EQ(
        scalar(std::string("SELECT count(*) || ' ' || min(") + key_column + ") FROM " + table),
        "1 " + line_key);
    for (const Edit& e : edits)
      EXPECT_EQ(scalar(std::string("SELECT ") + e.stored_column + " FROM " + table), e.stored)
          << e.stored_column;
  }
};

// An order line reserved, made by a production order, labelled and partly invoiced: each kind
// of editable cell changed, and the save updates the line. Before, the edited line was dropped
// and stored anew: the invoiced line refused the save, and what hung on it went.
TEST_F(StoredLineEditTest, EditsOfAStoredOrderLineUpdateItInPlace) {
  const std::string order = saved(2);
  const std::string key = scalar("SELECT seli_pkey FROM Sell_Order_Iten");
  conn().execute_script(
      "INSERT INTO Stock (stoc_pkey, stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty) VALUES"
      " ('S1', 'P1', '" +
      std::string(kWarehouse) +
      "', 10);"
      "INSERT INTO Stock_Lock (stol_stoc_fkey, stol_seli_fkey, stol_qty) VALUES ('S1', '" +
      key +
      "', 1);"
      "INSERT INTO Production_Order_Dependency (podp_pror_fkey, podp_seli_fkey, podp_vivi_fkey)"
      " VALUES ('OP1', '" +
      key + "', '" + order +
      "');"
      "INSERT INTO Sell_Order_Label (solb_seli_fkey) VALUES ('" +
      key +
      "');"
      "UPDATE Sell_Order_Iten SET seli_qty_faturado = 1;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_docu_numb) VALUES"
      " ('NF1', '4', '000123');"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey, fise_seli_fkey)"
      " VALUES ('NF1', '" +
      order + "', '" + key + "')");
  edit_and_save(
      2, order, key,
      {{item_col::Memo, Through::Notes, "entregar pela manhã", "seli_memo", "entregar pela manhã"},
       {item_col::DescTecnica, Through::Notes, "aço inox 304", "seli_prod_desc_tecn",
        "aço inox 304"},
       {item_col::MemoEmbalagem, Through::Packaging, "caixa de madeira", "seli_embalagem",
        "caixa de madeira"},
       {item_col::PedCliente, Through::Cell, "PC-77", "seli_cust_invo", "PC-77"},
       {item_col::ItemPC, Through::Cell, "12", "seli_num_item_pc", "12"},
       {item_col::Entrega, Through::Cell, "15/03/2027", "to_char(seli_deli_date, 'DD/MM/YYYY')",
        "15/03/2027"},
       {item_col::Produto, Through::Cell, "Produto P1 sob medida", "seli_prod_desc",
        "Produto P1 sob medida"},
       {item_col::Unitario, Through::Cell, "90", "seli_unit_pric::float8", "90"}},
      "Sell_Order_Iten", "seli_pkey");
  EXPECT_EQ(scalar("SELECT seli_qty_faturado::float8 FROM Sell_Order_Iten"), "1");
  for (const char* linked :
       {"SELECT count(*) FROM Stock_Lock l JOIN Sell_Order_Iten i ON i.seli_pkey ="
        " l.stol_seli_fkey WHERE l.stol_qty = 1",
        "SELECT count(*) FROM Production_Order_Dependency d JOIN Sell_Order_Iten i ON"
        " i.seli_pkey = d.podp_seli_fkey",
        "SELECT count(*) FROM Sell_Order_Label b JOIN Sell_Order_Iten i ON i.seli_pkey ="
        " b.solb_seli_fkey",
        "SELECT count(*) FROM Fiscal_Document_Out_Sell_Order s JOIN Sell_Order_Iten i ON"
        " i.seli_pkey = s.fise_seli_fkey"})
    EXPECT_EQ(scalar(linked), "1") << linked;
}

// A budget line partly turned into an order keeps its converted quantity through every edit,
// its quantity too, which the budget's save rewrites in place.
TEST_F(StoredLineEditTest, EditsOfAStoredBudgetLineKeepItsConvertedQuantity) {
  const std::string budget = saved(1);
  const std::string key = scalar("SELECT sebi_pkey FROM Sell_Order_Budget_Iten");
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_qty_converted = 1");
  edit_and_save(
      1, budget, key,
      {{item_col::Memo, Through::Notes, "cor azul", "sebi_memo", "cor azul"},
       {item_col::DescTecnica, Through::Notes, "aço 1020", "sebi_prod_desc_tecn", "aço 1020"},
       {item_col::MemoEmbalagem, Through::Packaging, "palete", "sebi_embalagem", "palete"},
       {item_col::PedCliente, Through::Cell, "PC-9", "sebi_cust_invo", "PC-9"},
       {item_col::ItemPC, Through::Cell, "4", "sebi_num_item_pc", "4"},
       {item_col::Entrega, Through::Cell, "20", "sebi_deli_days", "20"},
       {item_col::Produto, Through::Cell, "Produto P1 especial", "sebi_prod_desc",
        "Produto P1 especial"},
       {item_col::Qtde, Through::Cell, "3", "sebi_qty::float8", "3"}},
      "Sell_Order_Budget_Iten", "sebi_pkey");
  EXPECT_EQ(scalar("SELECT sebi_qty_converted::float8 FROM Sell_Order_Budget_Iten"), "1");
}

// One workstation edits a line's notes and saves while another bills part of the line and
// labels it: whichever commits first, the line keeps its key, its billed quantity and label.
TEST_F(StoredLineEditTest, TwoWorkstationsEditingAndBillingALineKeepBoth) {
  const std::string order = saved(2);
  const std::string key = scalar("SELECT seli_pkey FROM Sell_Order_Iten");
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const std::function<void()>& together) {
        become_workstation();
        if (i == 1) {
          together();
          Session().Connection().execute(
              "UPDATE Sell_Order_Iten SET seli_qty_faturado = 1 WHERE seli_pkey = $1",
              {db::Value(key)});
          Session().Connection().execute(
              "INSERT INTO Sell_Order_Label (solb_seli_fkey) VALUES ($1)", {db::Value(key)});
          return 0;
        }
        auto f = reopened(2, order);
        apply(*f, {item_col::Memo, Through::Notes, "embalar em caixa", "", ""});
        together();
        f->cmdSave_Click();
        return f->Sucess() ? 0 : 1;
      });
  EXPECT_EQ(outcomes, std::vector<int>(2, 0));
  EXPECT_EQ(scalar("SELECT count(*) || ' ' || min(seli_pkey) || ' ' || min(seli_memo) || ' ' ||"
                   " min(seli_qty_faturado)::float8 FROM Sell_Order_Iten"),
            "1 " + key + " embalar em caixa 1");
  EXPECT_EQ(
      scalar("SELECT count(*) FROM Sell_Order_Label WHERE solb_seli_fkey = $1", {db::Value(key)}),
      "1");
}

// Two workstations open the same stored order and save it at once, each with its own notes on
// the stored line and a new line of its own: one save goes through whole, the other is refused
// with the message that the order was saved elsewhere and writes nothing, so neither station's
// work is overwritten unseen. Reopened, the refused station saves its change.
TEST_F(StoredLineEditTest, TwoWorkstationsSavingOneOrderLeaveOneWholeSave) {
  product("P3", 30);
  const std::string order = saved(2);
  const std::string key = scalar("SELECT seli_pkey FROM Sell_Order_Iten");
  const char* notes[] = {"estação um", "estação dois"};
  const char* added[] = {"P2", "P3"};
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const std::function<void()>& together) {
        become_workstation();
        auto f = reopened(2, order);
        apply(*f, {item_col::Memo, Through::Notes, notes[i], "", ""});
        add_line(*f, added[i], 1, i == 0 ? 40 : 60);
        together();
        host.answer(sales::kOrderChangedElsewhere, ui::vbOK);  // asked only of the later save
        f->cmdSave_Click();
        host.forget_answers();
        if (f->Sucess()) return 0;
        for (const auto& d : host.dialogs())
          if (d.text == sales::kOrderChangedElsewhere) return 1;
        return 2;
      });
  ASSERT_EQ(outcomes[0] + outcomes[1], 1) << outcomes[0] << " " << outcomes[1];
  const int winner = outcomes[0] == 0 ? 0 : 1;
  EXPECT_EQ(scalar("SELECT seli_memo FROM Sell_Order_Iten WHERE seli_pkey = $1", {db::Value(key)}),
            notes[winner]);
  EXPECT_EQ(scalar("SELECT string_agg(seli_prod_fkey || ' ' || seli_qty::float8, ', ' ORDER BY"
                   " seli_orde) FROM Sell_Order_Iten"),
            std::string("P1 2, ") + added[winner] + " 1");
  const char* totals[] = {"240", "260"};
  EXPECT_EQ(scalar("SELECT vivi_valu::float8 || ' ' || (SELECT count(*) || ' ' ||"
                   " sum(seto_valu)::float8 FROM Sell_Order_ToReceive) FROM Sell_Order"),
            std::string(totals[winner]) + " 3 " + totals[winner]);
  // The station that was refused opens the order again and saves, twice in a row with the
  // window kept open ("Salvar e Manter"): its own saves never refuse each other.
  auto f = reopened(2, order);
  for (const char* memo : {"reaberto", "de novo"}) {
    apply(*f, {item_col::Memo, Through::Notes, memo, "", ""});
    host.answer("Documento salvo com sucesso.", ui::vbOK);
    f->cmdSave_Manter_Click();
    ASSERT_TRUE(f->Sucess()) << memo;
  }
  EXPECT_EQ(scalar("SELECT seli_memo FROM Sell_Order_Iten WHERE seli_pkey = $1", {db::Value(key)}),
            "de novo");
}

// The same race on a stored budget: one save goes through whole, the other is refused with
// the budget's message and writes nothing.
TEST_F(StoredLineEditTest, TwoWorkstationsSavingOneBudgetLeaveOneWholeSave) {
  product("P3", 30);
  const std::string budget = saved(1);
  const char* notes[] = {"estação um", "estação dois"};
  const char* added[] = {"P2", "P3"};
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const std::function<void()>& together) {
        become_workstation();
        auto f = reopened(1, budget);
        apply(*f, {item_col::Memo, Through::Notes, notes[i], "", ""});
        add_line(*f, added[i], 1, 50);
        together();
        host.answer(sales::budgets::kBudgetChangedElsewhere, ui::vbOK);
        f->cmdSave_Click();
        host.forget_answers();
        if (f->Sucess()) return 0;
        for (const auto& d : host.dialogs())
          if (d.text == sales::budgets::kBudgetChangedElsewhere) return 1;
        return 2;
      });
  ASSERT_EQ(outcomes[0] + outcomes[1], 1) << outcomes[0] << " " << outcomes[1];
  const int winner = outcomes[0] == 0 ? 0 : 1;
  EXPECT_EQ(scalar("SELECT string_agg(sebi_prod_fkey || ' ' || COALESCE(sebi_memo, ''), ', '"
                   " ORDER BY sebi_orde) FROM Sell_Order_Budget_Iten"),
            std::string("P1 ") + notes[winner] + ", " + added[winner] + " ");
}

}  // namespace
}  // namespace sales::test
