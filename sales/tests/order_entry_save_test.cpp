// Saving through the entry form: the checks and the installation's interception before the
// save, what follows it (release for invoicing, the number shown), budgets saved and loaded,
// line removal, and the menu commands that open the form.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/screens/order_entry/order_entry_commands.h"
#include "sales/tests/order_entry_fixture.h"
#include "shell/commands/command_registry.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class OrderEntrySaveTest : public OrderEntryTest {
 protected:
  // A saved order of one line of P1 (3 units at 100); its key.
  std::string saved_order(double qty = 3) {
    auto f = open_form(2);
    fill_header(*f);
    add_line(*f, "P1", qty, 100);
    f->cmdSave_Click();
    EXPECT_TRUE(f->Sucess());
    return f->CurrentKey();
  }
  long orders() { return std::stol(scalar("SELECT count(*) FROM Sell_Order")); }
  void procedure(const std::string& body) {
    conn().execute_script(
        "CREATE OR REPLACE FUNCTION intercepta_pedido(p_tag uuid) RETURNS void"
        " LANGUAGE plpgsql AS $$ BEGIN " +
        body + " END $$;");
    setting("ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER", "intercepta_pedido");
  }
};

// The procedure's events: a warning is shown, the others wait for release with the checks'
// own entries; a block cannot be released, so nothing is saved. The procedure saw the staged
// document under its run tag.
TEST_F(OrderEntrySaveTest, InterceptionEventsJoinThePendingList) {
  procedure(
      "INSERT INTO Interceptacao_Fluxo_Eventos (ifevt_tag, ifevt_tipo, ifevt_descricao,"
      " ifevt_diretiva, ifevt_data) SELECT p_tag::text, t.tipo, t.descr, 'LIBERA', TIMESTAMP "
      "'2026-03-10 10:00' FROM"
      " (VALUES ('0', 'Aviso do fluxo ' || (SELECT count(*) FROM "
      "Interceptacao_Fluxo_Sell_Order_Iten"
      " WHERE iflx_tag = p_tag::text::citext)), ('1', 'Precisa liberar'), (NULL, 'Bloqueado')) AS "
      "t(tipo,"
      " descr);");
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 1, 100);
  add_line(*f, "P2", 1, 50);
  host.answer("Aviso do fluxo 2", ui::vbOK);
  f->cmdSave_Click();
  EXPECT_TRUE(pending.shown);
  EXPECT_EQ(pending.texts, (std::vector<std::string>{"Precisa liberar", "Bloqueado"}));
  EXPECT_EQ(pending.kinds, (std::vector<int>{1, 2}));
  EXPECT_FALSE(f->Sucess());
  EXPECT_EQ(orders(), 0);
  EXPECT_EQ(scalar("SELECT iflx_vivi_cust_fkey FROM Interceptacao_Fluxo_Sell_Order"), "01000001");
}

// A procedure that cannot run stops the save: the installation's rules were not applied. A
// setting that is not a plain function name is never run as statement text.
TEST_F(OrderEntrySaveTest, InterceptionThatFailsStopsTheSave) {
  struct Case {
    const char* setting;
    bool create_failing;
  };
  for (const Case& c : {Case{"intercepta_pedido", true},
                        Case{"intercepta_pedido(NULL); DELETE FROM Customer; --", false}}) {
    if (c.create_failing) procedure("RAISE EXCEPTION 'cliente sem cadastro fiscal';");
    setting("ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER", c.setting);
    auto f = open_form(2);
    fill_header(*f);
    add_line(*f, "P1", 1, 100);
    host.clear_dialogs();
    host.answer(ui::vbOK);
    f->cmdSave_Click();
    ASSERT_EQ(host.dialogs().size(), 1u) << c.setting;
    EXPECT_EQ(host.dialogs()[0].text.rfind(
                  std::string("Não foi possível executar o procedimento de interceptação de "
                              "fluxo ") +
                      c.setting,
                  0),
              0u);
    EXPECT_EQ(host.dialogs()[0].icon, ui::vbCritical);
    EXPECT_FALSE(f->Sucess()) << c.setting;
    EXPECT_EQ(orders(), 0);
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), "1");
}

// The line about to be added goes to the installation's procedure first: a price it changes is

// With the warning on, an order without beneficiary is saved only when the user confirms; a
// beneficiary is saved and shown again by the load; released pending items skip the question.
TEST_F(OrderEntrySaveTest, BeneficiaryWarningBeforeTheSave) {
  setting("VIVI_WARN_BENEF", "1");
  conn().execute(
      "INSERT INTO Pontuacao_Beneficiarios (pobe_pkey, pobe_code, pobe_nome)"
      " VALUES ('B0001', 'B0001', 'BENEFICIARIO UM')");
  const std::string question = "Você não especificou nenhum beneficiário. Confirma esta posição?";
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 1, 100);
  host.answer(question, ui::vbNo);
  f->cmdSave_Click();
  EXPECT_FALSE(f->Sucess());
  EXPECT_EQ(orders(), 0);
  f->perBeneficiario.SetCode("B0001");
  f->perBeneficiario.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perBeneficiario.Description(), "BENEFICIARIO UM");
  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess());
  auto g = open_form(2);
  g->SetUpdatable(false);
  g->VoqLoad(f->CurrentKey());
  EXPECT_EQ(g->perBeneficiario.Code(), "B0001");
  EXPECT_EQ(g->perBeneficiario.Description(), "BENEFICIARIO UM");

  // Pending items released by the user: no question.
  procedure(
      "INSERT INTO Interceptacao_Fluxo_Eventos (ifevt_tag, ifevt_tipo, ifevt_descricao,"
      " ifevt_diretiva, ifevt_data) VALUES (p_tag::text, '1', 'Precisa liberar', 'LIBERA',"
      " TIMESTAMP '2026-03-10 10:00');");
  pending.authorise = true;
  auto h = open_form(2);
  fill_header(*h);
  add_line(*h, "P1", 1, 100);
  h->cmdSave_Click();
  EXPECT_TRUE(pending.shown);
  EXPECT_TRUE(h->Sucess());
  EXPECT_EQ(orders(), 2);
}
// what the line carries; a block keeps the line out.
TEST_F(OrderEntrySaveTest, ItemInterceptionPricesOrRefusesTheLine) {
  conn().execute_script(
      "CREATE FUNCTION item_pedido(p_tag uuid) RETURNS void LANGUAGE plpgsql AS $$ BEGIN"
      " UPDATE Interceptacao_Fluxo_Sell_Order_Iten SET iflx_seli_unit_pric = 95.5"
      " WHERE iflx_tag = p_tag::text::citext AND iflx_seli_qty < 10;"
      " INSERT INTO Interceptacao_Fluxo_Eventos (ifevt_tag, ifevt_tipo, ifevt_descricao)"
      " SELECT p_tag::text, '2', 'Quantidade acima do permitido' FROM"
      " Interceptacao_Fluxo_Sell_Order_Iten WHERE iflx_tag = p_tag::text::citext AND"
      " iflx_seli_qty >= 10; END $$;");
  setting("ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_ITEN", "item_pedido");
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 2, 100);
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_EQ(number(f->rptItens.Records().Record(0), item_col::Unitario), 95.5);
  EXPECT_EQ(number(f->rptItens.Records().Record(0), item_col::SubTotal), 191);
  add_line(*f, "P2", 10, 50);
  EXPECT_EQ(pending.texts, (std::vector<std::string>{"Quantidade acima do permitido"}));
  EXPECT_EQ(f->rptItens.Records().Count(), 1);
}

TEST_F(OrderEntrySaveTest, MissingDataBlocksTheSave) {
  auto f = open_form(2);
  f->VoqNew();
  f->cboModalidade_Frete.SetListIndex(-1);
  f->txtDeli_Adrr.SetText("");
  host.answer(ui::vbYes);  // no installment: go on
  f->cmdSave_Click();
  ASSERT_TRUE(pending.shown);
  for (const char* text :
       {"Definição de Cliente é obrigatória", "Definição do Vendedor 1 é obrigatória",
        "Definição do Tipo de Frete é obrigatória",
        "A inclusão de um ou mais produtos é obrigatória",
        "O campo de Conta Fluxo de Caixa padrão para uso nas duplicatas não foi informada.",
        "Endereço de Entrega é obrigatório"}) {
    EXPECT_NE(std::find(pending.texts.begin(), pending.texts.end(), text), pending.texts.end())
        << text;
  }
  EXPECT_FALSE(f->Sucess());
  EXPECT_EQ(orders(), 0);
}

TEST_F(OrderEntrySaveTest, NumberTakenAtTheBranchIsRefused) {
  saved_order();
  const std::string taken = scalar("SELECT vivi_docu_numb FROM Sell_Order");
  auto f = open_form(2);
  fill_header(*f);
  f->txtCodigo.SetText(taken);
  add_line(*f, "P1", 1, 100);
  f->cmdSave_Click();
  EXPECT_EQ(
      pending.texts,
      (std::vector<std::string>{"Este Código de Pedido já foi utilizado em outro documento."}));
  EXPECT_EQ(orders(), 1);
}

// The number field never overrides the number the save took under the branch's lock.
TEST_F(OrderEntrySaveTest, EditedNumberIsNotWrittenOverTheStoredOne) {
  const std::string first = saved_order();
  const std::string second = saved_order();
  const std::string first_number =
      scalar("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(first)});
  const std::string second_number =
      scalar("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(second)});
  ASSERT_NE(first_number, second_number);
  auto f = open_form(2);
  f->VoqLoad(second);
  f->txtCodigo.SetText(first_number);
  host.answer("Documento salvo com sucesso.", ui::vbOK);
  f->cmdSave_Manter_Click();
  EXPECT_EQ(
      scalar("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(second)}),
      second_number);
  EXPECT_EQ(f->txtCodigo.Text(), second_number);
}

// The release for invoicing after a save frees only what is still open of each line, and not
// at all where the company blocks the plain release.
TEST_F(OrderEntrySaveTest, AutoReleaseNeverGoesBeyondTheOpenQuantity) {
  setting("SELLER_AUTO_LIB_FAT", "1");
  const std::string key = saved_order(3);
  EXPECT_EQ(scalar("SELECT trim_scale(seli_qty_faturar)::text FROM Sell_Order_Iten"), "3");
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturado = 1, seli_qty_faturar = 0");
  auto f = open_form(2);
  f->VoqLoad(key);
  host.answer("Documento salvo com sucesso.", ui::vbOK);
  f->cmdSave_Manter_Click();
  EXPECT_EQ(scalar("SELECT trim_scale(seli_qty_faturar)::text FROM Sell_Order_Iten"), "2");

  setting("ERP_FAT_BLOCK_LIB_STD", "1");
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = 0");
  host.answer("Documento salvo com sucesso.", ui::vbOK);
  f->cmdSave_Manter_Click();
  EXPECT_EQ(scalar("SELECT trim_scale(seli_qty_faturar)::text FROM Sell_Order_Iten"), "0");
}

TEST_F(OrderEntrySaveTest, LoadShowsTheSavedOrder) {
  const std::string key = saved_order(2);
  auto f = open_form(2);
  f->VoqLoad(key);
  EXPECT_FALSE(f->Loading());
  EXPECT_EQ(f->perCustomer.Description(), "Cliente Um");
  EXPECT_EQ(f->perSeller_1.Description(), "VENDEDOR UM");
  EXPECT_EQ(f->perInstallmenting.Description(), "30/60/90");
  EXPECT_EQ(f->txtDeli_City.Text(), "Campinas");
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_EQ(text(f->rptItens.Records().Record(0), item_col::Codigo), "P1");
  EXPECT_EQ(f->rptItens.Records().Record(0).Item(item_col::SubTotal).Caption(), "200,00");
  EXPECT_EQ(f->rptDuplicatas.Records().Count(), 3);
  EXPECT_EQ(f->panTotal_Pedido.Caption(), "200,00");
  EXPECT_EQ(f->txtOrcamento_Origem.Text(), "N/A");
  EXPECT_TRUE(f->cmdDuplicar.Enabled());
}

// Reopened and saved again, a budget and an order keep their channel and order type, and an
// order its quality certificate and scheduled invoicing date, which no control shows.
TEST_F(OrderEntrySaveTest, ASecondSaveKeepsWhatTheFirstStored) {
  conn().execute_script(
      "INSERT INTO Canais (cana_pkey, cana_desc, cana_default) VALUES ('002', 'VAREJO', 0);"
      "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc, sopo_default) VALUES"
      " ('SP1', '01', 'URGENTE', 0)");
  for (const int type : {1, 2}) {
    SCOPED_TRACE(type);
    const char* h = type == 1 ? "sebu" : "vivi";
    const std::string table = type == 1 ? "Sell_Order_Budget" : "Sell_Order";
    auto f = open_form(type);
    fill_header(*f);
    add_line(*f, "P1", 1, 100);
    f->cboCanal.SetListIndex(1);
    f->cboTipoPedido.SetListIndex(1);
    f->cmdSave_Click();
    ASSERT_TRUE(f->Sucess());
    const std::string key = f->CurrentKey();
    if (type == 2)
      conn().execute(
          "UPDATE Sell_Order SET vivi_certificado = 'CQ-7', vivi_data_fat_programado ="
          " TIMESTAMP '2026-04-20 00:00' WHERE vivi_pkey = $1",
          {db::Value(key)});
    auto g = open_form(type);
    g->VoqLoad(key);
    EXPECT_EQ(g->cboCanal.ListIndex(), 1);
    EXPECT_EQ(g->cboTipoPedido.ListIndex(), 1);
    host.answer("Documento salvo com sucesso.", ui::vbOK);
    g->cmdSave_Manter_Click();
    EXPECT_EQ(scalar("SELECT " + std::string(h) + "_cana_fkey || '|' || " + h + "_sopo_fkey FROM " +
                         table + " WHERE " + h + "_pkey = $1",
                     {db::Value(key)}),
              "002|SP1");
    if (type == 2)
      EXPECT_EQ(scalar("SELECT vivi_certificado || '|' || vivi_data_fat_programado::date FROM"
                       " Sell_Order WHERE vivi_pkey = $1",
                       {db::Value(key)}),
                "CQ-7|2026-04-20");
  }
}

// A line saved from the form records its product's alias, unit and tax situation as
// registered, and its first seller's commission on the whole line value; a budget's line as
// an order's.
TEST_F(OrderEntrySaveTest, SavedLinesRecordTheirProductsTaxSituationAndCommissionBase) {
  conn().execute(
      "UPDATE Product SET prod_alia = 'PARAFUSO', prod_trib_situ_a = '1', prod_trib_situ = '60'"
      " WHERE prod_pkey = 'P1'");
  for (const int type : {1, 2}) {
    SCOPED_TRACE(type);
    const std::string i = type == 1 ? "sebi" : "seli";
    auto f = open_form(type);
    fill_header(*f);
    add_line(*f, "P1", 1, 100);
    f->cmdSave_Click();
    ASSERT_TRUE(f->Sucess());
    EXPECT_EQ(scalar("SELECT " + i + "_prod_alia || '|' || " + i + "_prod_unit || '|' || " + i +
                     "_prod_trib_situ_a || " + i + "_prod_trib_situ || '|' || trim_scale(" + i +
                     "_comi_base_perc)::text FROM " +
                     (type == 1 ? "Sell_Order_Budget_Iten" : "Sell_Order_Iten")),
              "PARAFUSO|UN|160|100");
  }
}

TEST_F(OrderEntrySaveTest, ConvertedLineCannotBeRemoved) {
  auto f = open_form(1);
  fill_header(*f);
  add_line(*f, "P1", 2, 100);
  set_cell(f->rptItens.Records().Record(0), item_col::Convertido, 2.0);
  host.answer(
      "Não é possível remover este produto.\r\nEste produto possui quantidades já "
      "transformadas em pedido ou faturada.",
      ui::vbOK);
  EXPECT_FALSE(f->RemoveProduto(0, true));
  EXPECT_EQ(f->rptItens.Records().Count(), 1);
}

// The provisional composition of a removed line stays until the budget is saved.
TEST_F(OrderEntrySaveTest, CompositionOfARemovedLineGoesOnlyWithTheSave) {
  conn().execute_script(
      "INSERT INTO Product_Composition_Budget_Product (prbc_pkey, prbc_prco_fkey) VALUES"
      " ('PRBC1', 'PRCO1');"
      "INSERT INTO Product_Composition (prco_pkey) VALUES ('PRCO1');");
  auto f = open_form(1);
  fill_header(*f);
  add_line(*f, "P1", 1, 100);
  add_line(*f, "P2", 1, 50);
  set_cell(f->rptItens.Records().Record(1), item_col::Composicao, std::string("PRBC1"));
  f->rptItens.SetFocusedRow(&f->rptItens.Rows().Row(1));
  f->cmdRemover_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Composition_Budget_Product"), "1");
  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess());
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Composition_Budget_Product"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Composition"), "0");
}

// The menu's budget command: a new budget saved, then opened again by its number, changed
// and saved; its line is the same line. The window stays beside the menu until it is closed.
TEST_F(OrderEntrySaveTest, BudgetFromTheMenuIsCreatedReloadedAndChanged) {
  shell::CommandRegistry registry;
  add_order_entry_commands(registry);
  host.answer_input("");
  (*registry.find("CALL_Vendas_Orcamentos"))();
  {
    frmPedVenda& f = entry_window();
    EXPECT_FALSE(f.modal());
    EXPECT_EQ(f.TipoDocumento(), 1);
    fill_header(f);
    add_line(f, "P1", 2, 100);
    f.txtCarr_Placa.SetText("ABC1D23");
    f.cboCarr_UF.SetText("SP");
    f.txtCarr_Qtde.SetText("3");
    host.answer("Orçamento 0000000001 salvo com sucesso.", ui::vbOK);  // once the window closes
    f.cmdSave_Click();
    EXPECT_FALSE(f.loaded());
  }
  const std::string number = scalar("SELECT sebu_docu_numb FROM Sell_Order_Budget");
  ASSERT_NE(number, "<none>");
  const std::string line = scalar("SELECT sebi_pkey FROM Sell_Order_Budget_Iten");
  EXPECT_EQ(scalar("SELECT sebu_stat FROM Sell_Order_Budget"), "1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Budget_ToReceive"), "3");

  host.answer_input(number);
  (*registry.find("CALL_Vendas_Orcamentos"))();
  {
    frmPedVenda& f = entry_window();
    EXPECT_EQ(f.txtCodigo.Text(), number);
    EXPECT_EQ(f.perCustomer.Description(), "Cliente Um");
    EXPECT_EQ(f.txtCarr_Placa.Text(), "ABC1D23");
    EXPECT_EQ(f.cboCarr_UF.Text(), "SP");
    EXPECT_EQ(f.txtCarr_Qtde.Text(), "3");
    ASSERT_EQ(f.rptItens.Records().Count(), 1);
    set_cell(f.rptItens.Records().Record(0), item_col::Qtde, 5.0);
    f.txtMemo.SetText("Entregar pela manhã");
    host.answer("Orçamento " + number + " salvo com sucesso.", ui::vbOK);
    f.cmdSave_Click();
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Budget"), "1");
  EXPECT_EQ(scalar("SELECT sebi_pkey FROM Sell_Order_Budget_Iten"), line);
  EXPECT_EQ(scalar("SELECT trim_scale(sebi_qty)::text FROM Sell_Order_Budget_Iten"), "5");
  EXPECT_EQ(scalar("SELECT sebu_memo FROM Sell_Order_Budget"), "Entregar pela manhã");
}

// Two documents open side by side from the menu; closing one unasked (nothing changed) says
// nothing and leaves the other open.
TEST_F(OrderEntrySaveTest, OrderFromTheMenuIsCreatedAndReloaded) {
  shell::CommandRegistry registry;
  add_order_entry_commands(registry);
  host.answer_input("");
  (*registry.find("CALL_Vendas_Pedidos"))();
  {
    frmPedVenda& f = entry_window();
    fill_header(f);
    add_line(f, "P2", 4, 50);
    f.txtCarr_PesoBruto.SetText("12,5");
    f.cboCarr_Placa_UF.SetText("RJ");
    host.answer("Pedido de Venda 0000000001 salvo com sucesso.", ui::vbOK);
    f.cmdSave_Click();
  }
  const std::string number = scalar("SELECT vivi_docu_numb FROM Sell_Order");
  ASSERT_NE(number, "<none>");
  host.answer_input(number);
  (*registry.find("CALL_Vendas_Pedidos"))();
  frmPedVenda& order = entry_window();
  ASSERT_EQ(order.rptItens.Records().Count(), 1);
  EXPECT_EQ(text(order.rptItens.Records().Record(0), item_col::Codigo), "P2");
  EXPECT_EQ(order.txtCarr_PesoBruto.Text(), "12,5");
  EXPECT_EQ(order.cboCarr_Placa_UF.Text(), "RJ");
  host.answer_input("");
  (*registry.find("CALL_Vendas_Orcamentos"))();  // a budget beside it
  EXPECT_EQ(Forms().open_window_count(), 2u);
  const size_t shown = host.dialogs().size();
  order.cmdCancelar_Click();
  EXPECT_FALSE(order.loaded());
  EXPECT_EQ(host.dialogs().size(), shown);
  EXPECT_EQ(Forms().open_window_count(), 1u);
  entry_window().cmdCancelar_Click();
  host.answer_input("9999999999");
  host.answer("Pedido de Venda não encontrado nesta filial.", ui::vbOK);
  (*registry.find("CALL_Vendas_Pedidos"))();
}

}  // namespace
}  // namespace sales::test
