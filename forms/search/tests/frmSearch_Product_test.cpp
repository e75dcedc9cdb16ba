// The product search dialog through the headless Host: how it opens (modes, limit, filters,
// columns and what the user and the settings remembered), a search from the search class to
// the chosen key with its alert memo, the ways of giving up, the lot reservation refused when
// someone else holds the lot, and the look-ups that reach the search from other forms.
#include "forms/screens/search/frmSearch_Product.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/dialogs/frmGeneric_Persistencia_Combo_Produto.h"
#include "core/settings/user_settings.h"
#include "forms/masterdata/record_searches.h"
#include "forms/screens/form_commands.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "forms/search/tests/product_search_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "shell/commands/command_registry.h"

namespace {

using Keys = std::vector<std::string>;

class ProductDialogTest : public voq::test::ProductSearchTest {
 protected:
  // This is an UPDATE only: a key that has no row in the table stays unset and raises no error.
  // Call it before the form is shown, as the form takes its settings while opening.
  void setting(const std::string& key, const std::string& value) {
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1",
                   {db::Value(key), db::Value(value)});
  }

  // The key is found by its column constant and not by a fixed position. The rows come in grid
  // order, so comparisons also check the sorting.
  static Keys grid_keys(frmSearch_Product& f) {
    Keys keys;
    for (ui::ReportRow* row : f.rptProdutos.Rows()) {
      keys.push_back(
          row->Record()->Item(forms::search::product::kColumnKey).Value().text_or_empty());
    }
    return keys;
  }

  static void search(frmSearch_Product& f, const std::string& text) {
    // The focus matters because Enter depends on the active control: in the box it searches, in
    // the grid it chooses the row.
    f.txtBusca.user_focus();
    f.txtBusca.user_replace(text);
    f.user_key(ui::vbKeyReturn);
  }

  ui_test::TestHost host;
};

TEST_F(ProductDialogTest, OpensWithTheDefaultChoices) {
  conn().execute(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_venda) VALUES ('W1', 'LOJA', true),"
      " ('W2', 'DEPOSITO', false), ('W3', 'OUTRO', true);"
      "INSERT INTO Almoxarifados_Usuario VALUES ('W3', 'U2')");
  // Set before the form exists, since the warehouse box opens on the branch's own warehouse. W2 is
  // listed too although its almx_venda is false.
  Session().BranchWarehouseKey = "W1";
  frmSearch_Product f;
  f.Show();
  EXPECT_EQ(f.Caption(), " Localização de Produtos e Serviços");
  EXPECT_EQ(f.cboBusca.Text(), "BUSCA POR: Descrição");
  EXPECT_EQ(f.cboTop.Text(), "Limitar Busca: 100 Registros");
  EXPECT_TRUE(f.optNatureza_Ambos.Value());
  EXPECT_TRUE(f.optSituacao_Ativos.Value());
  EXPECT_EQ(f.cboTipo_Produto.Text(), "<TODOS>");
  EXPECT_EQ(f.cboUnidade.Text(), "<TODAS>");
  EXPECT_EQ(f.cboAlmoxarifados.Text(), "LOJA");
  EXPECT_EQ(f.cboAlmoxarifados.ListCount(), 3);  // <TODOS>, DEPOSITO, LOJA; OUTRO is U2's
  EXPECT_EQ(f.BuildFilterCondition(), "prod_fal3_fkey <> '01999999' AND prod_type = '2'");
  EXPECT_EQ(f.lblQtde.Caption(), "0 produtos encontrados...");
  EXPECT_EQ(f.rptProdutos.Rows().Count(), 0);
  EXPECT_FALSE(f.perCliente.Visible());

  search(f, "PARA");
  // The text must stand at the start of the description: P02, "ANEL PARA VEDAÇÃO", has it only in
  // the middle and is not found.
  EXPECT_EQ(grid_keys(f), (Keys{"P09", "P01"}));
  EXPECT_EQ(f.lblQtde.Caption(), "2 produtos encontrados...");
  std::vector<std::string> shown;
  // Hidden columns stay in the collection, so they are filtered out here to get the default set in
  // display order.
  for (int i = 0; i < f.rptProdutos.Columns().Count(); ++i) {
    const ui::ReportColumn& column = f.rptProdutos.Columns().Column(i);
    if (column.Visible()) shown.push_back(column.Caption());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Código", "Descrição", "UN", "Fabricante",
                                             "Disponível", "Preço 1"}));
  f.Unload();
}

TEST_F(ProductDialogTest, TheRowLimitFollowsItsSetting) {
  // An empty value and 7 both fall back to position 1, 0 and 3 select their own positions, and -1
  // leaves the combo with nothing selected.
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 1}, {"0", 0}, {"3", 3}, {"7", 1}, {"-1", -1}};
  for (const auto& [value, position] : cases) {
    SCOPED_TRACE(value);
    setting("SEARCH_PRODUCT_TOP", value);
    frmSearch_Product f;
    f.Show();
    EXPECT_EQ(f.cboTop.ListIndex(), position);
    EXPECT_TRUE(host.dialogs().empty());  // set-up never warns
    f.Unload();
  }
  // No limit selected: every match.
  frmSearch_Product f;
  // The setting still holds -1 from the last case, which is why that case has to stay at the end
  // of the list: this form opens with no limit selected.
  f.Show();
  search(f, "PARA");
  EXPECT_EQ(grid_keys(f).size(), 2u);
  f.Unload();
}

TEST_F(ProductDialogTest, RemembersModeUnitAndColumnsButNotAPriceListOutOfUse) {
  setting("LISTA_PRECO_03_INATIVO", "1");
  // The three saved choices each test something else: price 3 is saved as shown but its list is
  // out of use, NCM is turned on and Codigo, visible by default, is turned off.
  core::SaveUserSetting(core::kUserSettingsApp, "frmSearch_Product", "chkColuna_Preco_3", "1");
  core::SaveUserSetting(core::kUserSettingsApp, "frmSearch_Product", "chkColuna_NCM", "1");
  core::SaveUserSetting(core::kUserSettingsApp, "frmSearch_Product", "chkColuna_Codigo", "0");
  {
    frmSearch_Product f;
    f.Show();
    // The setting wins over the remembered choice: the box is disabled and unchecked although "1"
    // was saved.
    EXPECT_FALSE(f.chkColuna_Preco_3.Enabled());
    EXPECT_EQ(f.chkColuna_Preco_3.Value(), ui::vbUnchecked);
    EXPECT_EQ(f.chkColuna_NCM.Value(), ui::vbChecked);
    EXPECT_EQ(f.chkColuna_Codigo.Value(), ui::vbUnchecked);
    // This mode takes no search text, so choosing it empties and locks the box. The box is
    // unlocked again below, once a mode that needs a text is chosen.
    f.cboBusca.user_select("ÚLTIMOS PRODUTOS CRIADOS");
    EXPECT_TRUE(f.txtBusca.Locked());
    EXPECT_EQ(f.txtBusca.Text(), "");
    f.Unload();
  }
  // The form has stored its own state over the "1" saved at the start, so the price column does
  // not come back by itself if the list is put in use again.
  EXPECT_EQ(core::GetUserSetting(core::kUserSettingsApp, "frmSearch_Product", "chkColuna_Preco_3"),
            "0");
  frmSearch_Product f;
  f.Show();
  EXPECT_EQ(f.cboBusca.Text(), "ÚLTIMOS PRODUTOS CRIADOS");
  f.cboBusca.user_select("BUSCA POR: Referência do Cliente");
  // The party field belongs to the reference modes: it appears with the customer's reference and
  // goes away with the search by code.
  EXPECT_TRUE(f.perCliente.Visible());
  f.cboBusca.user_select("BUSCA POR: Código");
  EXPECT_FALSE(f.perCliente.Visible());
  EXPECT_FALSE(f.txtBusca.Locked());
  // The form is closed before the mode 40 is saved, so nothing it stores can replace that value.
  f.Unload();

  // A remembered mode beyond the list falls back to the first mode.
  core::SaveUserSetting(core::kUserSettingsApp, "frmSearch_Product", "cboBusca", "40");
  frmSearch_Product off;
  off.Show();
  EXPECT_EQ(off.cboBusca.ListIndex(), 0);
  off.Unload();
}

TEST_F(ProductDialogTest, ChoosingShowsTheAlertMemoOnceAndReturnsTheTrimmedKey) {
  conn().execute(
      "UPDATE Product SET prod_memo_alerta = 'Frágil', prod_memo = 'nota'"
      " WHERE prod_pkey = 'P01';"
      "UPDATE Product SET prod_memo_alerta = '   ' WHERE prod_pkey = 'P09'");
  // The ways of choosing must all end alike: one alert, a closed dialog and the key of the
  // selected product.
  struct Case {
    const char* name;
    std::function<void(frmSearch_Product&)> choose;
  };
  const std::vector<Case> cases = {{"OK", [](frmSearch_Product& f) { f.cmdOk.user_click(); }},
                                   {"Enter in the grid",
                                    [](frmSearch_Product& f) {
                                      f.rptProdutos.user_focus();
                                      f.user_key(ui::vbKeyReturn);
                                    }},
                                   {"double-click", [](frmSearch_Product& f) {
                                      f.rptProdutos.user_double_click(f.rptProdutos.Rows().Row(1));
                                    }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One answer is queued for each round, since the alert comes up once each time. The alert text
    // is prod_memo_alerta; the ordinary prod_memo appears only in the form's memo box.
    host.answer("ATENÇÃO! O item possui uma mensagem informativa:\n\nFrágil", ui::vbOK);
    // Registered before ShowSearch, which does not return until this scripted user has closed the
    // dialog.
    host.on_modal<frmSearch_Product>([&](frmSearch_Product& f) {
      // The initial text only fills the box; the grid stays empty until Enter is pressed.
      EXPECT_EQ(f.txtBusca.Text(), "para");
      EXPECT_EQ(f.rptProdutos.Rows().Count(), 0);  // nothing searched before the user asks
      search(f, "para");
      // Row 1 is P01, because P09 sorts before it. Selecting the row is enough to fill the memo
      // box.
      f.rptProdutos.user_select(f.rptProdutos.Rows().Row(1));
      EXPECT_EQ(f.txtMemo.Text(), "nota");
      c.choose(f);
    });
    Cls_Search_Product search;
    search.InitialText = "para";
    EXPECT_TRUE(search.ShowSearch(true, false, true, true));
    EXPECT_EQ(search.ProductKey(), "P01");
    ASSERT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(host.dialogs()[0].title, "Mensagem de Alerta");
    // Without this the next round would count two dialogs, and the check after the loop that no
    // dialog was shown would fail.
    host.clear_dialogs();
  }

  // A memo of blanks shows nothing; the grade switch leaves the child out.
  host.on_modal<frmSearch_Product>([&](frmSearch_Product& f) {
    search(f, "PARAFUSO GRADE");
    EXPECT_EQ(f.rptProdutos.Rows().Count(), 0);
    // OK with an empty grid closes the dialog all the same, and ShowSearch answers false.
    f.cmdOk.user_click();
  });
  Cls_Search_Product without_children;
  EXPECT_FALSE(without_children.ShowSearch(false, false, true, false));
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(ProductDialogTest, GivingUpReturnsNothing) {
  // The last way needs Esc twice: from the grid it only moves the focus back to the search box,
  // and from the box it closes the dialog.
  const std::vector<std::pair<const char*, std::function<void(frmSearch_Product&)>>> ways = {
      {"Esc in the search box",
       [](frmSearch_Product& f) {
         f.txtBusca.user_focus();
         f.user_key(ui::vbKeyEscape);
       }},
      {"Fechar", [](frmSearch_Product& f) { f.cmdClose.user_click(); }},
      {"Esc in the grid, then in the box", [](frmSearch_Product& f) {
         f.rptProdutos.user_focus();
         f.user_key(ui::vbKeyEscape);
         EXPECT_EQ(f.ActiveControl(), &f.txtBusca);
         EXPECT_TRUE(f.Visible());
         f.user_key(ui::vbKeyEscape);
       }}};
  for (const auto& [name, give_up] : ways) {
    SCOPED_TRACE(name);
    host.on_modal<frmSearch_Product>([&](frmSearch_Product& f) {
      search(f, "PARA");
      // A row is selected before giving up, so the empty key shows that the selection is
      // discarded. The generic search differs here: its close box returns the selected row.
      f.rptProdutos.user_select(f.rptProdutos.Rows().Row(0));
      give_up(f);
    });
    Cls_Search_Product search;
    EXPECT_FALSE(search.ShowSearch(false, false, true, true));
    EXPECT_EQ(search.ProductKey(), "");
  }
}

TEST_F(ProductDialogTest, AReservationTakenMeanwhileIsRefusedWithItsHolder) {
  // Both lots are free and have a balance in W1, so the lot list starts with two rows that can be
  // reserved.
  conn().execute(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_venda) VALUES ('W1', 'LOJA', true);"
      "INSERT INTO Stock VALUES ('P01', 'W1', 5, 0);"
      "INSERT INTO Lote (lote_prod_fkey, lote_numero) VALUES ('P01', 'L1'), ('P01', 'L2');"
      "INSERT INTO Lote_Almoxarifado VALUES ('W1', 'P01', 'L1', 5), ('W1', 'P01', 'L2', 1)");
  frmSearch_Product f;
  f.Show();
  search(f, "PARAFUSO S");
  f.rptProdutos.user_select(f.rptProdutos.Rows().Row(0));
  // The lists depend on each other: the selected product feeds the stock pane on this tab, and the
  // selected balance row feeds the lot list. Skipping a step leaves the next list without its
  // source.
  f.tabProduct.user_select_tab(10);
  ASSERT_EQ(f.rptSaldos.Rows().Count(), 1);
  f.rptSaldos.user_select(f.rptSaldos.Rows().Row(0));
  ASSERT_EQ(f.rptLotes.Rows().Count(), 2);
  // Another user takes L1 after the pane was read.
  conn().execute("UPDATE Lote SET lote_reserva_cuse_fkey = 'U2' WHERE lote_numero = 'L1'");
  f.rptLotes.user_select(f.rptLotes.Rows().Row(0));
  // The order of the two messages follows from the stale pane: the question is asked because the
  // lot looks free, and the refusal comes once the reservation meets U2's hold.
  host.answer("Deseja reservar o lote pelo tempo parametrizado?", ui::vbYes);
  host.answer("Este lote já está reservado para o usuário [BETO].", ui::vbOK);
  f.cmdReservar.user_click();
  // The pane now shows the holder first; reserving L2 works and the pane refreshes.
  ASSERT_EQ(f.rptLotes.Rows().Count(), 2);
  // The refused attempt has refreshed the pane, which now names the holder. The cell has the name
  // as "beto", while the message puts it in capitals.
  EXPECT_EQ(f.rptLotes.Rows().Row(0).Record()->Item(0).Value().text_or_empty(), "beto");
  f.rptLotes.user_select(f.rptLotes.Rows().Row(0));
  // Now that the pane shows the holder, the refusal comes at once and the question about reserving
  // is not asked.
  host.answer("Este lote já está reservado para o usuário [BETO].", ui::vbOK);
  f.cmdReservar.user_click();
  f.rptLotes.user_select(f.rptLotes.Rows().Row(1));
  host.answer("Deseja reservar o lote pelo tempo parametrizado?", ui::vbYes);
  f.cmdReservar.user_click();
  // The table is read directly, because the pane shows only a name: the lot must hold the key of
  // the session's user, U1, who appears in the pane as "ana".
  db::Recordset rs =
      conn().open("SELECT lote_reserva_cuse_fkey FROM Lote WHERE lote_numero = 'L2'");
  EXPECT_EQ(rs.Fields(0).Value().text_or_empty(), "U1");
  // L1 stays ahead of L2 although "beto" comes after "ana", so held lots are not put in the order
  // of their holders' names.
  EXPECT_EQ(f.rptLotes.Rows().Row(0).Record()->Item(0).Value().text_or_empty(), "beto");
  EXPECT_EQ(f.rptLotes.Rows().Row(1).Record()->Item(0).Value().text_or_empty(), "ana");
  f.Unload();
}

TEST_F(ProductDialogTest, QuotationAndPurchasePanesOfTheSelectedProduct) {
  // The seed holds rows that must not appear: a quotation of P02, and the order item I2, which has
  // been delivered in full. Alfa is the preferred supplier but its quotations are older than
  // Beta's, so ordering by date alone would give another list.
  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_desc, dist_alia) VALUES"
      " ('01000001', 'BETA LTDA', 'Beta'), ('01000002', 'ALFA SA', 'Alfa');"
      "INSERT INTO Product_Quotation (proq_prod_fkey, proq_dist_fkey, proq_data_cotacao,"
      " proq_unit_pric, proq_ipi, proq_entrega, proq_preferencial) VALUES"
      " ('P01', '01000001', '2026-03-01', 1234.5, 5, 2.5, false),"
      " ('P01', '01000002', '2026-01-10', 10, 0, 7, true),"
      " ('P01', '01000002', '2026-02-10', 11, 0, 7, true),"
      " ('P02', '01000001', '2026-02-10', 99, 0, 1, false);"
      "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_regi_date, buyo_dist_fkey) VALUES"
      " ('B1', ' 77 ', '2026-04-01', '01000001');"
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
      " buoi_deli_qty, buoi_canc_qty, buoi_deli_date) VALUES"
      " ('I1', 'B1', 'P01', 10, 2, 1.5, '2026-05-02'), ('I2', 'B1', 'P01', 5, 5, 0, NULL),"
      " ('I3', 'B1', 'P01', 3, 0, 0, '2026-05-01')");
  frmSearch_Product f;
  f.Show();
  // Without a selected product no pane opens.
  f.tabProduct.user_select_tab(5);
  EXPECT_EQ(f.tabProduct.Tab(), 0);

  search(f, "PARAFUSO S");
  f.rptProdutos.user_select(f.rptProdutos.Rows().Row(0));
  f.tabProduct.user_select_tab(5);
  EXPECT_EQ(f.tabProduct.Tab(), 5);
  // Each quotation becomes one line of text, so order, formats and colour are checked together;
  // the star marks the background given to a preferred supplier.
  std::vector<std::string> rows;
  for (ui::ReportRow* row : f.rptCotacoes.Rows()) {
    const ui::ReportRecord& r = *row->Record();
    rows.push_back(r.Item(0).Caption() + " " + r.Item(1).Value().text_or_empty() + " " +
                   r.Item(2).Caption() + " " + r.Item(4).Caption() + " " + r.Item(6).Caption() +
                   (r.Item(0).BackColor() == ui::RGB(255, 192, 192) ? " *" : ""));
  }
  // Preferred quotations come first, then the newest: Alfa's of February and January stand before
  // Beta's of March. The delivery time drops decimals it does not need, giving 7 and 2,5.
  EXPECT_EQ(rows, (std::vector<std::string>{"10/02/2026 Alfa R$ 11,00 0,00% 7 Dia(s) *",
                                            "10/01/2026 Alfa R$ 10,00 0,00% 7 Dia(s) *",
                                            "01/03/2026 Beta R$ 1.234,50 5,00% 2,5 Dia(s)"}));

  f.tabProduct.user_select_tab(8);
  std::vector<std::string> pending;
  for (ui::ReportRow* row : f.rptEncomendas.Rows()) {
    const ui::ReportRecord& r = *row->Record();
    pending.push_back(r.Item(0).Value().text_or_empty() + " " + r.Item(3).Caption() + " " +
                      r.Item(4).Caption());
  }
  // What is pending is the quantity less what was delivered and cancelled: I1 gives 10 - 2 - 1.5 =
  // 6.5, I3 gives 3, and I2 gives 5 - 5 - 0 = 0 and is left out. The earlier delivery date comes
  // first.
  EXPECT_EQ(pending, (std::vector<std::string>{"77 3,000 01/05/2026", "77 6,500 02/05/2026"}));
  f.Unload();
}

TEST_F(ProductDialogTest, CompositionPaneBuildsTheCostFromWhatItShows) {
  // P02 is the base material at a price of 10, with quantity 3, length 2 and width 1.5; the last
  // figure, 47.3, goes into the final cost. The two items differ on purpose: I1 has an orientation
  // but no centre or size, I2 has a centre and a size but an orientation that has no text.
  conn().execute(
      "UPDATE Factory SET fact_alia = 'Acme' WHERE fact_pkey = 'F1';"
      "INSERT INTO Factory (fact_pkey, fact_desc, fact_alia) VALUES ('01X9', 'XIS', 'Xis');"
      "UPDATE Product SET prod_prco_fkey = 'C1', prod_desc_tecn = ' aço 8.8 '"
      " WHERE prod_pkey = 'P01';"
      "UPDATE Product SET prod_buy__pric = 10, prod_fact_fkey = '01X9', prod_unit = 'M'"
      " WHERE prod_pkey = 'P02';"
      "INSERT INTO Product_Composition VALUES ('C1', 'P02', 'corte', 3, 2, 1.5, 47.3);"
      "INSERT INTO Product_Composition_Iten (prit_pkey, prit_prco_fkey, prit_prod_fkey,"
      " prit_orient, prit_centro, prit_qty, prit_size, prit_unit_cust) VALUES"
      " ('I1', 'C1', 'P03', 'C', NULL, 5, 0, 2), ('I2', 'C1', 'P04', 'X', '7', 2.5, 2, 1)");
  frmSearch_Product f;
  f.Show();
  search(f, "PARA");
  f.rptProdutos.user_select(f.rptProdutos.Rows().Row(0));  // P09: no composition
  // The tab follows the selected product: hidden for P09, which has no composition, and shown
  // again for P01.
  EXPECT_FALSE(f.tabProduct.TabVisible(7));
  f.rptProdutos.user_select(f.rptProdutos.Rows().Row(1));
  ASSERT_TRUE(f.tabProduct.TabVisible(7));
  f.tabProduct.user_select_tab(3);
  EXPECT_EQ(f.txtDescricao_Tecnica.Text(), "aço 8.8");
  f.tabProduct.user_select_tab(7);
  EXPECT_EQ(f.panProd_Code_Base.Caption(), "A200");
  // The factory key is 01X9, and the pane shows it without its first two characters.
  EXPECT_EQ(f.panFact_Code.Caption(), "X9");
  EXPECT_EQ(f.panFact_Desc.Caption(), "Xis");
  EXPECT_EQ(f.panQtdeBase.Caption(), "3,000");
  EXPECT_EQ(f.panLarguraBase.Caption(), "1,500");
  EXPECT_EQ(f.panCustoBase.Caption(), "90,00");  // 10 x 3 x 1,5 x 2
  ASSERT_EQ(f.lvwConfecItens.ItemCount(), 2);
  std::vector<std::string> first, second;
  // These columns run from the orientation through centre, quantity, size and unit cost to the
  // item's cost.
  for (int c = 2; c <= 7; ++c) {
    first.push_back(f.lvwConfecItens.Item(1).SubItems(c));
    second.push_back(f.lvwConfecItens.Item(2).SubItems(c));
  }
  // The zero size shows as dashes and does not count as a factor: the cost is 5 x 2 = 10,00 and
  // not zero.
  EXPECT_EQ(first,
            (std::vector<std::string>{"Comprimento", "-----", "5", "-----", "2,00", "10,00"}));
  // The quantity 2.5 is shown rounded as 3, but the cost uses the stored value: 2.5 x 2 x 1 =
  // 5,00, where the shown 3 would give 6,00.
  EXPECT_EQ(second, (std::vector<std::string>{"", "7", "3", "2,00", "1,00", "5,00"}));
  EXPECT_EQ(f.panCustoItensConfec.Caption(), "15,00");
  // The final cost adds the three parts: 90 for the base, 15 for the items and 47.3 from the
  // composition itself. It is shown without padding, as "152,3".
  EXPECT_EQ(f.panCustoFinalConfec.Caption(), "152,3");

  // A composition key naming no composition leaves the pane empty.
  conn().execute("UPDATE Product SET prod_prco_fkey = 'GONE' WHERE prod_pkey = 'P01'");
  // Leaving the tab and coming back makes the pane read the product again; the grid selection has
  // not changed, so the tab is still there to choose. The figures of the former composition must
  // be gone.
  f.tabProduct.user_select_tab(0);
  f.tabProduct.user_select_tab(7);
  EXPECT_EQ(f.lvwConfecItens.ItemCount(), 0);
  EXPECT_EQ(f.panProd_Code_Base.Caption(), "");
  EXPECT_EQ(f.panCustoFinalConfec.Caption(), "0");
  f.Unload();
}

// These helpers work on texts alone, so the test needs neither the database nor a form.
TEST(ProductCompositionFigures, ShownTextsReadBackCutToTwoDecimals) {
  namespace ps = forms::search::product;
  const std::vector<std::pair<std::string, std::string>> figures = {
      {"1,255", "1.25"}, {"1.234,56", "1234.56"}, {"N/A", "0"}, {"", "0"}, {"152,3", "152.3"}};
  // The point groups thousands and the comma marks decimals. A third decimal is cut, so 1,255
  // gives 1.25 and not 1.26, and a text that is no number counts as zero.
  for (const auto& [text, value] : figures) {
    EXPECT_EQ(ps::shown_figure(text).to_string(), value) << text;
  }
  struct Case {
    const char* quantity;
    const char* width;
    const char* length;
    const char* base;
  };
  // A measure shown as N/A is left out of the product and not taken as zero: 3 x 1.5 x 2 = 9, but
  // without a width 3 x 2 = 6, and without both just 3.
  for (const Case& c : {Case{"3,000", "1,500", "2,000", "9"}, Case{"3,000", "N/A", "2,000", "6"},
                        Case{"3,000", "N/A", "N/A", "3"}, Case{"1,255", "N/A", "N/A", "1.25"}}) {
    EXPECT_EQ(ps::base_quantity(c.quantity, c.width, c.length).to_string(), c.base)
        << c.quantity << " " << c.width << " " << c.length;
  }
}

TEST_F(ProductDialogTest, ReferenceModesResolveTheTypedPartyPaddedWithZeros) {
  // The customer and the supplier share the same key and code, so only the description tells which
  // table was read. The second reference belongs to customer 01000008, who has no row in Customer.
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000007', '000007',"
      " 'CLIENTE SETE');"
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000007', '000007',"
      " 'FORNECEDOR SETE');"
      "INSERT INTO Customer_Product VALUES ('C1', 'P01', '01000007', 'XYZ-1', 'A'),"
      " ('C2', 'P02', '01000008', 'XYZ-2', 'B')");
  frmSearch_Product f;
  f.Show();
  f.cboBusca.user_select("BUSCA POR: Referência do Cliente");
  ASSERT_TRUE(f.perCliente.Visible());
  // The code is typed short and resolved on Enter, which pads it to the six digits stored in the
  // table.
  f.perCliente.user_type("7");
  f.user_key(ui::vbKeyReturn);
  EXPECT_EQ(f.perCliente.Code(), "000007");
  EXPECT_EQ(f.perCliente.Description(), "CLIENTE SETE");
  // The lower-case text would match both references; the resolved customer narrows the result to
  // P01.
  search(f, "xyz");
  EXPECT_EQ(grid_keys(f), Keys{"P01"});
  // A code naming nobody: the references of every customer.
  f.perCliente.user_focus();
  f.perCliente.user_replace("99");
  f.user_key(ui::vbKeyReturn);
  EXPECT_EQ(f.perCliente.Description(), "");
  search(f, "xyz");
  // P02 is listed even though its reference belongs to a customer with no record.
  EXPECT_EQ(grid_keys(f), (Keys{"P02", "P01"}));
  // The same code names a supplier in a supplier mode; the change of mode cleared it.
  f.cboBusca.user_select("BUSCA POR: Referência do Fornecedor");
  EXPECT_EQ(f.perCliente.Code(), "");
  f.perCliente.user_type("7");
  f.user_key(ui::vbKeyReturn);
  EXPECT_EQ(f.perCliente.Description(), "FORNECEDOR SETE");

  host.answer(
      "Resultado do grid copiado para memória (Atenção: Alguns zuzadevu possuem restrições que "
      "impedem ou bloqueiam a cópia dos dados).",
      ui::vbOK);
  // The copy ends in a message, so its answer is queued before the click.
  f.cmdCopy.user_click();
  f.Unload();
}

TEST_F(ProductDialogTest, ACustomersReferenceOpensTheSearchOnItsProductsCode) {
  // The reference contains a quote, doubled here for SQL, so the look-up below also shows that a
  // typed quote reaches the query as text.
  conn().execute("INSERT INTO Customer_Product VALUES ('C1', 'P02', '01000007', 'R''1', 'A')");
  host.on_modal<frmSearch_Product>([&](frmSearch_Product& f) {
    EXPECT_EQ(f.txtBusca.Text(), "A200");
    // The box was filled with a product code, while the dialog opens searching by description, so
    // the mode is changed before the search.
    f.cboBusca.user_select("BUSCA POR: Código");
    search(f, f.txtBusca.Text());
    f.rptProdutos.user_select(f.rptProdutos.Rows().Row(0));
    f.cmdOk.user_click();
  });
  Cls_Search_Product search;
  // The "#", found even after a leading blank, marks the rest as a customer's reference. The
  // method returns the product's code, and its key is read separately.
  EXPECT_EQ(search.GetProduct("prod_bar__code", " #R'1"), "A200");
  EXPECT_EQ(search.ProductKey(), "P02");
}

TEST_F(ProductDialogTest, OtherFormsReachTheSearch) {
  // The registration comes first because the other forms reach the dialog only through the hook it
  // installs.
  forms::search::register_product_search();
  host.on_modal<frmSearch_Product>([&](frmSearch_Product& f) {
    EXPECT_EQ(f.txtBusca.Text(), "PARA");
    search(f, "PARA");
    EXPECT_EQ(grid_keys(f), Keys{"P01"});  // the form's condition leaves P09 out
    f.rptProdutos.user_select(f.rptProdutos.Rows().Row(0));
    f.cmdOk.user_click();
  });
  EXPECT_EQ(forms::record_searches().product({"PARA", "prod_pkey <> 'P09'"}), "P01");

  // The several-product picker binds its field itself: a typed code is resolved, the search
  // button opens the dialog.
  frmGeneric_Persistencia_Combo_Produto picker;
  // A code is set and then looked up, one at a time, since each look-up works on the field's
  // present code. The lower-case a100 finds P01, while NOPE adds nothing and raises no message.
  picker.perProduto.SetCode("a100");
  picker.perProduto.RaiseLookup(ui::kLookupCode);
  picker.perProduto.SetCode("NOPE");
  picker.perProduto.RaiseLookup(ui::kLookupCode);
  host.on_modal<frmSearch_Product>([&](frmSearch_Product& f) {
    search(f, "ANEL");
    f.rptProdutos.user_select(f.rptProdutos.Rows().Row(0));
    f.cmdOk.user_click();
  });
  picker.perProduto.RaiseLookup(ui::kLookupSearch);
  // The products stand in the order they were added: P01 from the typed code, then P02 from the
  // dialog.
  EXPECT_EQ(picker.Produtos(), (Keys{"P01", "P02"}));
  EXPECT_EQ(picker.perProduto.Description(), "ANEL PARA VEDAÇÃO");
}

// The menu's "Consulta de Produtos" opens the search over grade parents and children; the
// product chosen leads nowhere.
TEST_F(ProductDialogTest, TheMenusProductLookUpOpensTheSearch) {
  shell::CommandRegistry registry;
  forms::add_commands(registry);
  ASSERT_TRUE(registry.contains("CALL_Consultar_Produtos"));
  // The flag proves that the dialog opened: the checks inside the callback would never run, and so
  // never fail, if the command did nothing.
  bool shown = false;
  host.on_modal<frmSearch_Product>([&](frmSearch_Product& f) {
    shown = true;
    EXPECT_TRUE(f.Produto_Grade_Pai);
    EXPECT_TRUE(f.Produto_Grade_Filho);
    search(f, "PARA");
    f.rptProdutos.user_select(f.rptProdutos.Rows().Row(0));
    f.cmdOk.user_click();
  });
  (*registry.find("CALL_Consultar_Produtos"))();
  EXPECT_TRUE(shown);
}

}  // namespace
