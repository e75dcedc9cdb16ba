// The viewer's export rate, import expenses and detail shortcuts through the headless Host.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/session/session_context.h"
#include "fiscal/saved_document/nota_fiscal_recalc.h"
#include "invoicing/tests/viewer_items_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "products/screens/form/frmProduct_New.h"

namespace invoicing::viewer::test {
namespace {

using Form = frm_ConsultaNotaFiscal;

// Fixture for the rate, import expenses and product shortcut tests: document D1 with two items, of
// which only A carries a price in foreign currency.
class ViewerForeignTradeTest : public ViewerItemsTest {
 protected:
  void SetUp() override {
    ViewerItemsTest::SetUp();
    recalculable_document("100");
    // A has a foreign price of 100 to multiply by the rate. B has none, so a recalculation by rate
    // brings its 7 down to 0.
    saved_item("D1", "A", "P1", "1", "100", "1", {{"fiot_preco_moeda_estrangeira", "100"}});
    saved_item("D1", "B", "P1", "1", "7", "2");
  }
  static constexpr const char* kConfirm = "Confirma recálculo com base na cotação informada?";
};

TEST_F(ViewerForeignTradeTest, TheRateRepricesEveryItemInsideTheRecalculation) {
  Form& f = open("D1");
  ASSERT_TRUE(f.grpExportacao_Cotacao.Visible());
  f.txtCotacao_Atual.SetValue(5.4321);
  // The answers are registered before the click because the handler puts its questions while
  // Click() is still running.
  host.answer(kConfirm, ui::vbYes);
  host.answer(fiscal::nf::kMemoQuestion, ui::vbNo);
  host.answer("Recálculo efetuado.", ui::vbOK);
  f.cmdCotacao_Recalcular.Click();
  // The rate counts with two decimals: 5.4321 becomes 5.43 and A costs 100 × 5.43 = 543.0000. The
  // full rate would have given 543.21.
  EXPECT_EQ(column("SELECT fiot_pkey || ' ' || fiot_cotacao_moeda::numeric(19,2) || ' ' ||"
                   " fiot_unit_pric FROM Fiscal_Document_Out_Item ORDER BY fiot_pkey"),
            (std::vector<std::string>{"A 5.43 543.0000", "B 5.43 0.0000"}));
  EXPECT_EQ(header_column("D1", "fiou_valu::numeric(19,2)"), "543.00");

  // Receivables that may not follow: neither the rate nor the prices stay.
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_mofi_fkey, tore_valu,"
      " tore_valu_liqu) VALUES ('T1', 'D1', 'BOTH', 543, 543)");
  // Both movements hang on T1, the title of D1. With them in place the recalculation ends in
  // kMovedTitlesMessage instead of the success text.
  for (int i = 0; i < 2; ++i)
    conn().execute(
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_valu) VALUES"
        " (NEWID(), 'T1', 1)");
  f.txtCotacao_Atual.SetValue(6);
  host.answer(kConfirm, ui::vbYes);
  host.answer(fiscal::nf::kMemoQuestion, ui::vbNo);
  host.answer(fiscal::nf::kMovedTitlesMessage, ui::vbOK);
  f.cmdCotacao_Recalcular.Click();
  // At the refused rate of 6, A would cost 600.0000. Price and rate are checked together because
  // one without the other would leave the item inconsistent.
  EXPECT_EQ(item_column("A", "fiot_unit_pric"), "543.0000");
  EXPECT_EQ(item_column("A", "fiot_cotacao_moeda::numeric(19,2)"), "5.43");
}

TEST_F(ViewerForeignTradeTest, ImportExpensesAreAskedForOnlyOnAReadOnlyDocument) {
  Form& f = open("D1");
  f.txtDespesas_Importacao.SetValue(12.3456);
  f.txtDespesas_Importacao_LostFocus();  // edit mode: the save writes it
  EXPECT_EQ(value("SELECT COALESCE(fiex_valor_despesas_importacao::text, '-') FROM"
                  " Fiscal_Document_Out_Ex"),
            "-");
  // Status 6 loads with editing off. The mode is set while a document loads, so D1 has to be
  // opened again for the change to count.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '6'");
  Form& g = open("D1");
  g.txtDespesas_Importacao.SetValue(12.3456);
  // With no later save to rely on, leaving the field asks and then writes the value at once.
  host.answer("Deseja alterar o Total das Despesas com Importação?", ui::vbYes);
  g.txtDespesas_Importacao_LostFocus();
  // The value is cut to three decimals, not rounded: 12.3456 is stored as 12.3450, where rounding
  // would give 12.3460.
  EXPECT_EQ(value("SELECT fiex_valor_despesas_importacao::text FROM Fiscal_Document_Out_Ex"),
            "12.3450");
}

TEST_F(ViewerForeignTradeTest, TheProductShortcutTakesTheRightOfTheUserOrOfHisGroups) {
  const char* refusal =
      "Você não possui acesso ao cadastro de produtos. Para habilitar essa opção, primeiro "
      "conceda direitos para acesso ao cadastro.";
  Form& f = open("D1");
  host.answer(refusal, ui::vbOK);
  f.cmdDetalheProduto.Click();
  // The user gets the right only through group G1: one row makes user 0000000001 a member, another
  // gives G1 the menu entry. The form is already open, so the later clicks pass only if the right
  // is looked up at each click.
  conn().execute(
      "INSERT INTO VOQ_Menu_Schema (msch_pkey) VALUES ('72F66AA4-472D-4B8D-8AB0-1C146E442F4C');"
      "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('G1', 'Compras');"
      "INSERT INTO VOQ_Users_Groups (cusg_cuse_fkey, cusg_cgrp_fkey) VALUES ('0000000001', 'G1');"
      "INSERT INTO VOQ_Rights (voqr_cgrp_fkey, voqr_msch_fkey, voqr_tag) VALUES ('G1',"
      " '72F66AA4-472D-4B8D-8AB0-1C146E442F4C', 'H')");
  f.cmdDetalheProduto.Click();  // no item selected: nothing opens
  std::string shown;
  // Hiding the dialog ends its modal loop. Without that the click below would not return.
  host.on_modal<products::frmProduct_New>([&](products::frmProduct_New& p) {
    shown = p.Name();
    p.Hide();
  });
  f.rptItens.user_select(row_of(f, "A"));
  f.cmdDetalheProduto.Click();
  EXPECT_EQ(shown, "frmProduct_New");
}

}  // namespace
}  // namespace invoicing::viewer::test

namespace invoicing::viewer::test {
namespace {

// Fixture for importing referenced items into D1, which starts without items. The reference dialog
// is replaced by a fixed list, so only the movement type dialog is driven through the host.
class ViewerImportTest : public ViewerItemsTest {
 protected:
  void SetUp() override {
    ViewerItemsTest::SetUp();
    product("P1");
    product("P2");
    // Four types, of which two may be offered: 03OFF drops out by its moty_stat of 1 and 04IN by
    // being an entry ('E') and not an exit ('S').
    conn().execute(
        "UPDATE Moviment_Type SET moty_tipo = 'S', moty_gera_nota = 1, moty_stat = 0,"
        " moty_code = '510', moty_desc = 'Venda' WHERE moty_pkey = '01VEND';"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_gera_nota,"
        " moty_stat) VALUES ('02OUT', '520', 'Outra saída', 'S', 1, 0),"
        " ('03OFF', '530', 'Inativo', 'S', 1, 1), ('04IN', '110', 'Entrada', 'E', 1, 0)");
    // A discount of 1 and a total of 0 let the test see that the header is summed again after the
    // import.
    saved_document("D1", {{"fiou_disc_valu", "1"}, {"fiou_valu", "0"}});
    saved_document("D0");
    // This item belongs to another document and holds the highest key so far, ending in 41. The
    // imported items must go on from there with 42 and 43.
    saved_item("D0", std::string("##") + std::string(30, '0') + "41", "P1", "1", "1", "1");
    viewer_dialogs().reference_items = [] {
      // The last two amounts of each line are price and quantity. They have more decimals than are
      // kept: 10.019 is cut to 10.01 and 1.239 to 1.23. The P2 line with quantity 0 yields no
      // item.
      const auto money = [](double v) { return vb::Currency::from_double(v); };
      return std::optional<std::vector<ReferencedItem>>(
          {{"P1", money(18), money(0), money(10.019), money(2)},
           {"P2", money(18), money(0), money(5), money(0)},
           {"P2", money(18), money(0), money(5), money(1.239)}});
    };
  }
};

TEST_F(ViewerImportTest, ImportsTheReferencedItemsWithKeysFromTheNumberingAndSumsTheHeader) {
  Form& f = open("D1");
  std::vector<std::string> offered;
  host.on_modal<frmGeneric_Combo>([&](frmGeneric_Combo& d) {
    EXPECT_EQ(d.Caption(), "Tipo de Movimento");
    for (int i = 0; i < d.cboGeneric.ListCount(); ++i)
      offered.push_back(ui::key_of(d.cboGeneric, i));
    // The list counts from 0, so index 1 is 02OUT, the type both imported items must carry.
    d.cboGeneric.SetListIndex(1);
    d.cmdOk.Click();
  });
  f.cmdReferenciar.Click();
  EXPECT_EQ(offered, (std::vector<std::string>{"01VEND", "02OUT"}));
  const std::string zeros(30, '0');
  // The '-' at the end stands for an empty Kardex key: importing an item does not post it to
  // stock.
  EXPECT_EQ(column("SELECT fiot_pkey || ' ' || fiot_prod_fkey || ' ' || fiot_qty || ' ' ||"
                   " fiot_unit_pric || ' ' || fiot_sequ || ' ' || fiot_spcei_id || ' ' ||"
                   " fiot_entra_total_nf || ' ' || fiot_moty_fkey || ' ' ||"
                   " COALESCE(fiot_kard_fkey, '-') FROM Fiscal_Document_Out_Item"
                   " WHERE fiot_fiou_fkey = 'D1' ORDER BY fiot_pkey"),
            (std::vector<std::string>{"##" + zeros + "42 P1 2.0000 10.0100 001 999 1 02OUT -",
                                      "##" + zeros + "43 P2 1.2300 5.0000 001 999 1 02OUT -"}));
  // 20.02 + 6.15 − discount 1.
  EXPECT_EQ(header_column("D1", "fiou_prod_valu::numeric(19,2)"), "26.17");
  // The discount comes off the document total but not off the product total: 2 × 10.01 + 1.23 × 5
  // = 26.17, less 1 is 25.17.
  EXPECT_EQ(header_column("D1", "fiou_valu::numeric(19,2)"), "25.17");
  // The grid shows the new items without the document being opened again.
  EXPECT_EQ(f.rptItens.Records().Count(), 2);
}

TEST_F(ViewerImportTest, LeavingEitherDialogImportsNothing) {
  Form& f = open("D1");
  host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& d) { d.cmdFechar.Click(); });
  f.cmdReferenciar.Click();
  // An optional without a value means the reference dialog was left without a choice.
  viewer_dialogs().reference_items = [] { return std::optional<std::vector<ReferencedItem>>(); };
  f.cmdReferenciar.Click();
  // The count is limited to D1 because D0 has an item from the fixture.
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey ="
                  " 'D1'"),
            "0");
}

}  // namespace
}  // namespace invoicing::viewer::test
