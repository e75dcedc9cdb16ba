// A new entry form's start-up (register defaults of the lists, the installation's switches),
// its tab and key handling, and the mark that puts a saved order into the copy between the
// company's databases without touching the order's invoicing batch tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using StartupTest = OrderEntryTest;

// Two rows of each register carry the default flag, and the form ends up on the later one: of
// BALCAO and INTERNET, both flagged, channel 002 is selected.
TEST_F(StartupTest, ListsSelectTheLastDefaultOfTheirRegister) {
  conn().execute_script(
      "INSERT INTO Canais (cana_pkey, cana_desc, cana_default) VALUES ('001', 'BALCAO', 1),"
      " ('002', 'INTERNET', 1), ('003', 'LOJA', 0);"
      "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc, sopo_default) VALUES"
      " ('P1', '01', 'NORMAL', 1), ('P2', '02', 'URGENTE', 1), ('P3', '03', 'AMOSTRA', 0);");
  auto f = open_form(2);
  EXPECT_EQ(f->cboCanal.List(0), "<SEM CANAL DEFINIDO>");
  EXPECT_EQ(f->cboCanal.Text(), "002 - INTERNET");
  // The first 12 characters are exactly "02 - URGENTE", so whatever the list appends after the
  // description does not matter here.
  EXPECT_EQ(f->cboTipoPedido.Text().substr(0, 12), "02 - URGENTE");
  // With no default left, a newly opened form falls back to entry 0, the placeholder text. The
  // form has to be opened again because the selection is made at start-up.
  conn().execute_script("UPDATE Canais SET cana_default = 0;");
  auto g = open_form(2);
  EXPECT_EQ(g->cboCanal.Text(), "<SEM CANAL DEFINIDO>");
}

TEST_F(StartupTest, InstallationSwitches) {
  // Each case sets the database name, the switch and the site's country, then gives the expected
  // state of the custom plan option and the number of entries in the carrier's state list.
  struct Case {
    const char* database;
    const char* no_custom_plan;
    const char* country;
    bool custom_locked, fixed_condition;
    int states;
  };
  // A stored foreign state gives the Argentina case at least one row to list.
  conn().execute(
      "INSERT INTO State_Province (stap_ibge_code, stap_alia, stap_desc, stap_coun_fkey) VALUES"
      " ('9901', 'BA-AR', 'Buenos Aires', '02001')");
  // IS DISTINCT FROM also counts rows whose country is null, which a plain <> would drop. The
  // Argentina case expects one entry more than this count.
  const int foreign = std::stoi(
      scalar("SELECT count(*) FROM State_Province WHERE stap_coun_fkey IS DISTINCT FROM '01001'"));
  // "1" and "01" both lock the custom plan while "SIM" and an empty value leave it free, and
  // "brasil" gives the same 28 states as "BRASIL". Only the last case, with its own database name,
  // starts with the option already chosen.
  for (const Case& c :
       {Case{"VOQ", "1", "brasil", true, false, 28}, Case{"VOQ", "01", "BRASIL", true, false, 28},
        Case{"VOQ", "SIM", "Argentina", false, false, foreign + 1},
        Case{"VOQ", "", "BRASIL", false, false, 28},
        Case{"QUENDA_VARNEL_FILIAL", "", "BRASIL", false, true, 28}}) {
    // Database, switch and country are all set before open_form, since the checks look at the form
    // as it stands right after opening.
    Session().Database = c.database;
    setting("SELLER_NO_CUSTOM_TALL", c.no_custom_plan);
    conn().execute("UPDATE Site SET site_coun = $1 WHERE site_code = '001'",
                   {db::Value(c.country)});
    auto f = open_form(2);
    EXPECT_EQ(f->optDET_Cond_Customizada.Enabled(), !c.custom_locked) << c.no_custom_plan;
    EXPECT_EQ(f->optDET_Cond_Customizada.Value(), c.fixed_condition) << c.database;
    if (c.fixed_condition)
      EXPECT_EQ(f->cboDET_Condicao_Personalizada.Text(),
                "Em até 10 pagamentos sem juros ou à vista com 10% de desconto, exceto para "
                "tecidos.");
    EXPECT_EQ(f->cboCarr_UF.ListCount(), c.states) << c.country;
    EXPECT_EQ(f->cboStat.List(f->cboStat.ListCount() - 1), "EX");
    EXPECT_EQ(f->tabPedido_Orcamento.Tab(), 0);
  }
  setting("VIVI_SEBU_BLOCK_EMISSAO", "1");
  EXPECT_FALSE(open_form(2)->dtpEmissao.Enabled());
}

TEST_F(StartupTest, ItemsTabNeedsTheCustomerAndTheMovementType) {
  // A null document marks the case where the tab opens. Otherwise it holds the words that differ
  // in the refusal: type 1 is called "orçamento", type 2 "pedido".
  struct Case {
    long type;
    bool customer, movement;
    const char* document;
  };
  for (const Case& c : {Case{1, false, true, "deste orçamento"},
                        Case{2, true, false, "deste pedido"}, Case{2, true, true, nullptr}}) {
    auto f = open_form(c.type);
    f->VoqNew();
    if (c.customer) {
      f->perCustomer.SetCode("000001");
      f->perCustomer.RaiseLookup(ui::kLookupCode);
    }
    // Index -1 leaves the movement type unselected, and 0 takes the first one in the list.
    f->cboTipoMovimento.SetListIndex(c.movement ? 0 : -1);
    f->Show();
    // The answer is queued before the tab is selected, because the message comes up during that
    // call.
    if (c.document)
      host.answer(std::string("Antes de definir os itens ") + c.document +
                      " informe corretamente o cliente e o tipo de movimento adotado, pois alguns "
                      "cálculos de imposto sobre os preços líquidos dependem destas informações.",
                  ui::vbOK);
    f->tabPedido_Orcamento.user_select_tab(1);
    if (c.document) {
      // A refusal returns to page 0 and focuses the customer, even in the second case, where the
      // customer is filled in and only the movement type is missing.
      EXPECT_EQ(f->tabPedido_Orcamento.Tab(), 0);
      EXPECT_EQ(f->ActiveControl(), &f->perCustomer);
    } else {
      EXPECT_EQ(f->ActiveControl(), &f->perProduto);
    }
  }
}

TEST_F(StartupTest, InstallmentsTabFocusesTheEntryOfItsMode) {
  auto f = open_form(2);
  fill_header(*f);
  f->Show();
  f->tabPedido_Orcamento.user_select_tab(2);
  EXPECT_EQ(f->ActiveControl(), &f->perInstallmenting);
  f->optDET_Cond_Customizada.SetValue(true);
  f->optDET_Cond_Customizada_Click();
  // Focus is set when the page is entered, so the test leaves the installments page and comes back
  // to see the effect of the new mode.
  f->tabPedido_Orcamento.user_select_tab(0);
  f->tabPedido_Orcamento.user_select_tab(2);
  EXPECT_EQ(f->ActiveControl(), &f->txtDuplicatas_Dias);
}

TEST_F(StartupTest, EnterInTheIssueDateGoesToTheSeries) {
  auto f = open_form(2);
  f->VoqNew();
  f->Show();
  f->dtpEmissao.SetFocus();
  f->user_key(ui::vbKeyReturn);
  EXPECT_EQ(f->ActiveControl(), &f->cboSerie);
}

// A whole order entered with the keyboard: Enter walks the fields, Tab reaches the buttons and
// Space presses them; the tabs are chosen as the user does with their shortcuts.
TEST_F(StartupTest, AWholeOrderIsEnteredWithTheKeyboardAlone) {
  auto f = open_form(2);
  f->VoqNew();
  f->Show();
  // Presses nothing if the target already has the focus, and gives up after 80 keys so that an
  // unreachable control fails the test instead of looping forever. The result lets callers stop
  // with ASSERT_TRUE, as ASSERT macros cannot be used in a lambda that returns a value.
  const auto press_until = [&](int key, const ui::Control& target) {
    for (int i = 0; i < 80 && f->ActiveControl() != &target; ++i) f->user_key(key);
    EXPECT_EQ(f->ActiveControl(), &target) << target.Name();
    return f->ActiveControl() == &target;
  };
  // Types only once the target has the focus, so text never lands in another field; the closing
  // Enter confirms the entry and moves on.
  const auto type_in = [&](const ui::Control& target, const std::string& text) {
    if (!press_until(ui::vbKeyReturn, target)) return false;
    f->user_type(text);
    f->user_key(ui::vbKeyReturn);
    return true;
  };
  ASSERT_TRUE(press_until(ui::vbKeyReturn, f->cboTipoMovimento));
  f->user_key(ui::vbKeyDown);
  ASSERT_EQ(f->cboTipoMovimento.ListIndex(), 0);
  ASSERT_TRUE(type_in(f->perCustomer, "000001"));
  ASSERT_EQ(f->perCustomer.Description(), "Cliente Um");
  ASSERT_TRUE(type_in(f->perSeller_1, "001"));
  f->tabPedido_Orcamento.user_select_tab(1);
  ASSERT_EQ(f->ActiveControl(), &f->perProduto);
  f->user_type("P1");
  f->user_key(ui::vbKeyReturn);
  ASSERT_EQ(f->perProduto.Description(), "Produto P1");
  ASSERT_TRUE(press_until(ui::vbKeyReturn, f->txtQty));
  f->user_type("2");
  ASSERT_TRUE(press_until(ui::vbKeyTab, f->cmdAdicionar));
  f->user_type(" ");
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  f->tabPedido_Orcamento.user_select_tab(2);
  ASSERT_EQ(f->ActiveControl(), &f->perInstallmenting);
  // Plan code 030 produces three installments, and the count is checked again after the freight
  // mode changes, which must leave them as they are.
  f->user_type("030");
  f->user_key(ui::vbKeyReturn);
  ASSERT_EQ(f->rptDuplicatas.Records().Count(), 3);
  ASSERT_TRUE(type_in(f->perFluxoCaixa, "100"));
  ASSERT_EQ(f->perFluxoCaixa.Description(), "RECEITAS");
  f->tabPedido_Orcamento.user_select_tab(3);
  ASSERT_TRUE(press_until(ui::vbKeyTab, f->cboModalidade_Frete));
  f->user_key(ui::vbKeyDown);
  ASSERT_EQ(f->rptDuplicatas.Records().Count(), 3);
  ASSERT_TRUE(press_until(ui::vbKeyTab, f->cmdSave_Manter));
  host.answer("Documento salvo com sucesso.", ui::vbOK);
  f->user_type(" ");
  EXPECT_EQ(pending.texts, std::vector<std::string>{});
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten"), "1");
}

class SyncMarkTest : public OrderEntryTest {
 protected:
  // Saves through a form that is destroyed on return, so callers have only the key and must load
  // the order from the database.
  std::string saved_order() {
    auto f = open_form(2);
    fill_header(*f);
    add_line(*f, "P1", 1, 100);
    f->cmdSave_Click();
    EXPECT_TRUE(f->Sucess());
    return f->CurrentKey();
  }
  static constexpr const char* kAsk =
      "Confirma marcação do pedido para sincronismo entre banco de dados?\r\n\r\nATENÇÃO: O "
      "sincronismo só ira ocorrer caso esteja habilitado e configurado neste banco de dados.";
};

TEST_F(SyncMarkTest, AnUnsavedOrderCannotBeMarked) {
  auto f = open_form(2);
  f->VoqNew();
  host.answer(
      "Para habilitar o pedido para sincronismo é necessário que o mesmo esteja salvo primeiro.",
      ui::vbOK);
  // The handler is called directly because the button is hidden on an unsaved order; it must still
  // refuse by itself.
  f->cmdSync_Click();
  EXPECT_FALSE(f->cmdSync.Visible());
  EXPECT_FALSE(f->panExpo_Date.Visible());
}

TEST_F(SyncMarkTest, MarkingKeepsTheBatchTagAndShowsOnTheNextLoad) {
  const std::string key = saved_order();
  conn().execute(
      "UPDATE Sell_Order SET vivi_selected_tag = 'LOTE-1', vivi_expo_date = '2024-05-06 07:08'"
      " WHERE vivi_pkey = $1",
      {db::Value(key)});
  auto f = open_form(2);
  f->VoqLoad(key);
  EXPECT_EQ(f->panExpo_Date.Caption(), "06/05/2024 07:08");
  EXPECT_TRUE(f->cmdSync.Visible());
  // Answering No comes first and must leave the export date in place; the same form is then marked
  // with Yes.
  host.answer(kAsk, ui::vbNo);
  f->cmdSync_Click();
  EXPECT_EQ(scalar("SELECT vivi_expo_date IS NULL FROM Sell_Order"), "False");

  host.answer(kAsk, ui::vbYes);
  host.answer(
      "O pedido foi marcado para sincronismo. Execute o processo de sincronismo para que o "
      "mesmo seja copiado aos demais bancos de dados presentes.",
      ui::vbOK);
  f->cmdSync_Click();
  EXPECT_EQ(f->panExpo_Date.Caption(), "Marcado mas Não Sincronizado");
  EXPECT_FALSE(f->cmdSync.Visible());
  // Marking clears the date and leaves the tag. COALESCE is needed because joining text with a
  // null would make the whole result null.
  EXPECT_EQ(scalar("SELECT vivi_selected_tag || '/' || COALESCE(vivi_expo_date::text, 'null')"
                   " FROM Sell_Order"),
            "LOTE-1/null");
  // A second form shows that the marked state is read from the stored order and not kept by the
  // first window.
  auto g = open_form(2);
  g->VoqLoad(key);
  EXPECT_EQ(g->panExpo_Date.Caption(), "Marcado mas Não Sincronizado");
  EXPECT_FALSE(g->cmdSync.Visible());
}

}  // namespace
}  // namespace sales::test
