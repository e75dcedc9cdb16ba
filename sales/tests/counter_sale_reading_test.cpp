// The counter's item reading and its positions through the test Host on the real database: the
// three reading modes with the settings that choose and lock them, a lot or serial number of the
// branch's warehouse, the serial number given to a line, the function keys, a saved budget
// copied into a new order and the switch of the user at the counter.
#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "core/screens/forms/form_instances.h"
#include "forms/screens/search/frmSearch_Product.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/tests/counter_sale_fixture.h"
#include "security/screens/login/frmValidateUser.h"
#include "security/users/user_password.h"
#include "stock/posting/stock_store.h"

namespace sales::test {
namespace {

using counter_sale::cell;
namespace col = counter_sale::col;

class CounterReadingTest : public CounterSaleTest {
 protected:
  void lot(const std::string& product, const std::string& number, double balance,
           const std::string& warehouse = kWarehouse) {
    conn().execute(
        "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero, loax_saldo)"
        " VALUES ($1, $2, $3, $4)",
        {db::Value(warehouse), db::Value(product), db::Value(number), db::Value(balance)});
  }
  // Types the code into the product field and confirms it.
  void read(Form& f, const std::string& code) {
    f.perDET_Produto.SetCode(code);
    f.perDET_Produto.RaiseLookup(ui::kLookupCode);
  }
};

TEST_F(CounterReadingTest, EachReadingModeFindsTheProductByItsOwnCode) {
  product("P1", 10);
  product("P2", 20);
  conn().execute_script(
      "UPDATE Product SET prod_codigo_gtin = '7891000000011', prod_codigo_resumido = '7'"
      " WHERE prod_pkey = 'P1';"
      "UPDATE Product SET prod_codigo_resumido = '0' WHERE prod_pkey = 'P2';");
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  struct Case {
    int mode;
    const char* typed;
    const char* key;  // empty: not found
  } cases[] = {
      {0, "7891000000011", "P1"},  // GTIN
      {0, "P2", "P2"},             // bar code
      {0, "7", ""},                // a short code is no standard code
      {1, "007", "P1"},            // short code 7
      {1, "abc", "P2"},            // no number: read as 0
      {1, "P1", "P2"},             // a bar code is read as a number too
      {1, "9", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed));
    f.Definir_Modo_Leitura(c.mode);
    f.perDET_Produto.ClearField();
    read(f, c.typed);
    EXPECT_EQ(f.perDET_Produto.Key(), c.key);
    EXPECT_EQ(f.perDET_Produto.Description().empty(), std::string(c.key).empty());
  }
  EXPECT_TRUE(host.dialogs().empty());  // an unknown code shows no message
}

TEST_F(CounterReadingTest, ASerialNumberOfTheBranchWarehouseBringsItsProductAndBalance) {
  product("P1", 10);
  conn().execute("INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('OUTRO', 'Outro')");
  lot("P1", "S-1", 5);
  lot("P1", "S'0", 0.004);  // no balance at two decimals; the quote is harmless
  lot("P1", "S-9", 3, "OUTRO");
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  f.Definir_Modo_Leitura(2);
  EXPECT_TRUE(f.txtDET_Qtde.Locked());
  EXPECT_GT(f.lvwProdutos.Column(col::Lote).Width(), 0);
  read(f, "S-1");
  EXPECT_EQ(f.perDET_Produto.Key(), "P1");
  EXPECT_EQ(f.txtDET_Qtde.Text(), "5,00");
  EXPECT_EQ(f.panLote.Caption(), "S-1");
  f.cmdDET_Adicionar_Click();
  ASSERT_EQ(f.lvwProdutos.ItemCount(), 1);
  EXPECT_EQ(cell(f.lvwProdutos.Item(1), col::Lote), "S-1");
  for (const char* refused : {"S'0", "S-9", "NADA"}) {
    SCOPED_TRACE(refused);
    host.clear_dialogs();
    f.perDET_Produto.ClearField();
    host.answer("Lote ou Número de Série não encontrado ou sem saldo neste almoxarifado.",
                ui::vbOK);
    read(f, refused);
    EXPECT_TRUE(f.perDET_Produto.Key().empty());
    EXPECT_TRUE(f.perDET_Produto.Code().empty());
    EXPECT_EQ(host.dialogs().size(), 1u);
  }
  // With "Modo Encomenda" ticked the text is a bar code again.
  f.mvarBalcao_Carregando = true;  // the box's own click would empty the list
  f.chkEncomenda.SetValue(1);
  f.mvarBalcao_Carregando = false;
  read(f, "P1");
  EXPECT_EQ(f.perDET_Produto.Key(), "P1");
  // Back to the standard mode: the lot column hides and the quantity may be typed again.
  f.Definir_Modo_Leitura(0);
  EXPECT_FALSE(f.txtDET_Qtde.Locked());
  EXPECT_EQ(f.lvwProdutos.Column(col::Lote).Width(), 0);
}

// In serial-number mode a reopened order whose lines have no serial number is an order for
// later delivery, unless those lines are all services.
TEST_F(CounterReadingTest, AReopenedOrderWaitsForGoodsOnlyForLinesThatAreNotServices) {
  Session().SerialNumberStockMode = true;
  product("S1", 10, 0, 0, true);
  product("S2", 20, 0, 0, true);
  product("P1", 30);
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date,"
      " vivi_cust_fkey, vivi_sell_fkey) VALUES ('V1', '01', '001', 'PVB0000001',"
      " '2026-03-10 09:00', '01000000', '01001001')");
  Form& f = open();
  f.optMAN_Pedido.SetValue(true);
  struct Case {
    const char* product;  // added to the order before it is opened
    int waits;
  };
  int n = 0;
  for (const Case& c : {Case{"S1", 0}, Case{"s2", 0}, Case{"P1", 1}}) {
    SCOPED_TRACE(c.product);
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
        " seli_unit_pric, seli_orde) VALUES ($1, 'V1', $2, 1, 10, $3)",
        {db::Value("I" + std::to_string(++n)), db::Value(c.product), db::Value(n)});
    f.Detalhar_Documento("V1");
    ASSERT_EQ(f.lvwProdutos.ItemCount(), n);
    EXPECT_EQ(f.chkEncomenda.Value(), c.waits);
  }
  // Read by serial number, the goods line brings back the number it is invoiced with, and the
  // order no longer waits; in the standard reading the number is not shown.
  conn().execute(
      "INSERT INTO Sell_Order_Iten_Fat_Series (sift_seli_fkey, sift_lote_numero_fkey, sift_qtde)"
      " VALUES ('I3', 'N-3 ', 1)");
  for (const bool serial : {true, false}) {
    SCOPED_TRACE(serial);
    f.Definir_Modo_Leitura(serial ? 2 : 0);
    f.Detalhar_Documento("V1");
    ASSERT_EQ(f.lvwProdutos.ItemCount(), 3);
    EXPECT_EQ(cell(f.lvwProdutos.Item(3), col::Lote), serial ? "N-3" : "");
    EXPECT_EQ(cell(f.lvwProdutos.Item(1), col::Lote), "");
    EXPECT_EQ(f.chkEncomenda.Value(), serial ? 0 : 1);
  }
}

TEST_F(CounterReadingTest, ALineGetsItsSerialNumberOnceAndOnlyOfAProductWithBalance) {
  Session().SerialNumberStockMode = true;
  product("P1", 10);
  product("P2", 25);
  lot("P1", "A1", 1);
  lot("P1", "A2", 1);
  lot("P2", "B1", 1);
  lot("P1", "Z0", 0);
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  f.mvarBalcao_Carregando = true;
  f.chkEncomenda.SetValue(1);  // an order for later delivery: products without serial number
  f.mvarBalcao_Carregando = false;
  add_item(f, "P1", "1");
  host.answer("Produto já inserido. Confirma inclusão de outro item igual?", ui::vbYes);
  add_item(f, "P1", "2");
  ASSERT_EQ(f.lvwProdutos.ItemCount(), 2);
  const auto give = [&](int line, const std::string& number) {
    f.lvwProdutos.Item(line).SetSelected(true);
    host.on_modal<frmGeneric_Textbox>([number](frmGeneric_Textbox& d) {
      EXPECT_EQ(d.Caption(), "Informar Número de Série");
      d.txtInformacao.SetText(number);
      d.cmdOk_Click();
    });
    f.lvwProdutos_Activate();
  };
  host.answer("Lote ou Número de Série não encontrado ou sem saldo neste almoxarifado.", ui::vbOK);
  give(1, "Z0");
  EXPECT_EQ(cell(f.lvwProdutos.Item(1), col::Lote), "");
  give(1, "A1");
  EXPECT_EQ(cell(f.lvwProdutos.Item(1), col::Lote), "A1");
  EXPECT_EQ(f.chkEncomenda.Value(), 1);  // line 2 still has none
  host.answer("Este número de série já existe no pedido.", ui::vbOK);
  give(2, "A1");
  EXPECT_EQ(cell(f.lvwProdutos.Item(2), col::Lote), "");
  // Another product's serial number: No leaves the line, Yes gives it that product.
  host.answer(ui::vbNo);
  give(2, "B1");
  EXPECT_EQ(cell(f.lvwProdutos.Item(2), col::ProdPkey), "P1");
  host.answer(ui::vbYes);
  give(2, "B1");
  ui::ListItem& two = f.lvwProdutos.Item(2);
  EXPECT_EQ(cell(two, col::ProdPkey), "P2");
  EXPECT_EQ(cell(two, col::Lote), "B1");
  EXPECT_EQ(cell(two, col::Qtde), "2,00");
  EXPECT_EQ(cell(two, col::SubTotal), "50,00");
  EXPECT_EQ(f.panDET_Subtotal_Geral.Caption(), "R$ 60,00");
  EXPECT_EQ(f.chkEncomenda.Value(), 0);  // every line has its serial number now
  EXPECT_EQ(f.lvwProdutos.ItemCount(), 2);
  // A line with its serial number is left alone.
  host.clear_dialogs();
  f.lvwProdutos.Item(1).SetSelected(true);
  f.lvwProdutos_Activate();
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(CounterReadingTest, TheSettingsChooseAndLockTheReadingMode) {
  struct Case {
    const char* mode;
    bool standard, shortcode, serial;
  } cases[] = {{"1,7", false, true, false}, {"2", false, false, true}, {"5", false, false, false}};
  setting("SELLPOINT_BUSCA_PRODUTO_LOCK", "1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    setting("SELLPOINT_BUSCA_PRODUTO", c.mode);
    Form& f = open();
    EXPECT_EQ(f.optLeitura_CodigoPadrao.Value(), c.standard);
    EXPECT_EQ(f.optLeitura_CodigoResumido.Value(), c.shortcode);
    EXPECT_EQ(f.optLeitura_NumeroSerie.Value(), c.serial);
    const bool none = !c.standard && !c.shortcode && !c.serial;
    // The lock leaves only the chosen mode; with no mode chosen it disables none.
    EXPECT_EQ(f.optLeitura_CodigoPadrao.Enabled(), none || c.standard);
    EXPECT_EQ(f.optLeitura_CodigoResumido.Enabled(), none || c.shortcode);
    EXPECT_EQ(f.optLeitura_NumeroSerie.Enabled(), none || c.serial);
    f.Unload();
  }
}

TEST_F(CounterReadingTest, ThePriceListsOfferedFollowTheirSettingsAndTheInstallation) {
  setting("PRICE_3_NAME", "   ");
  setting("PRICE_2_NAME", "Atacado");
  setting("LISTA_PRECO_04_INATIVO", "1");
  const auto offered = [](Form& f) {
    std::string list;
    for (int i = 0; i < f.cboDET_Lista_Preco.ListCount(); ++i)
      list += "[" + f.cboDET_Lista_Preco.List(i) + "]";
    return list;
  };
  Form& f = open();
  EXPECT_EQ(offered(f),
            "[1 - Não Nomeada][2 - Atacado][3 - Não Nomeada][5 - Não Nomeada][6 - Não Nomeada]"
            "[7 - Não Nomeada][8 - Não Nomeada][9 - Não Nomeada][10 - Não Nomeada][DE CONTRATO]");
  f.Unload();
  // One installation offers each branch its own lists, whatever is inactive.
  Session().CustomizationId = "ONDRESA_JUNDIAI";
  Form& branch = open();
  Session().CustomizationId.clear();
  EXPECT_EQ(offered(branch), "[1 - Não Nomeada][2 - Atacado][DE CONTRATO]");
}

TEST_F(CounterReadingTest, ThePickedProductNeedsASerialNumberInSerialReadingMode) {
  stock::install_stock_services();  // the product dialog lists the user's warehouses
  product("P1", 10);
  setting("ERP_FL_SRC_PROD_DEFAULT", "1");
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  const auto pick = [&] {
    host.on_modal<frmSearch_Product>([](frmSearch_Product& d) {
      d.Prod_Pkey = "P1";
      d.Hide();
    });
    f.perDET_Produto.RaiseLookup(ui::kLookupSearch);
  };
  f.Definir_Modo_Leitura(2);
  host.answer("Só é possível adicionar produtos ao pedido mediante informação do número de série.",
              ui::vbOK);
  pick();
  EXPECT_TRUE(f.perDET_Produto.Key().empty());
  f.Definir_Modo_Leitura(0);
  pick();
  EXPECT_EQ(f.perDET_Produto.Key(), "P1");
  EXPECT_EQ(f.perDET_Produto.Code(), "P1");
  // Without the company's product dialog the search opens the price list for the field.
  setting("ERP_FL_SRC_PROD_DEFAULT", "0");
  f.perDET_Produto.RaiseLookup(ui::kLookupSearch);
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kListaPreco);
  EXPECT_TRUE(f.mvarBalcao_Controle_Busca);
}

TEST_F(CounterReadingTest, TheFunctionKeysMoveBetweenPositionsAndGiveUpOnlyWhenConfirmed) {
  product("P1", 10);
  Form& f = open();
  f.user_key(ui::vbKeyF3);
  ASSERT_EQ(f.tabBalcao.Tab(), Form::kDetalhado);
  ASSERT_EQ(f.mvarBalcao_Modo_Operacao, 0);
  const std::string number = f.mvarBalcao_Numero;
  f.user_key(ui::vbKeyF2);
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kDadosAdicionais);
  f.user_key(ui::vbKeyF2);
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kDetalhado);
  add_item(f, "P1", "1");
  // F11 asks; No keeps the budget on the detailed position.
  host.answer(
      "Se você colocar seu ponto de venda em posição \"Manutenção\", perderá o orçamento que "
      "está lancando. Confirma essa posição?",
      ui::vbNo);
  f.user_key(ui::vbKeyF11);
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kDetalhado);
  EXPECT_EQ(f.lvwProdutos.ItemCount(), 1);
  ASSERT_EQ(host.dialogs().back().title, "Desistência de Orçamento!");
  // F12 answered Yes: the budget is given up and its number released.
  host.answer(ui::vbYes);
  f.user_key(ui::vbKeyF12);
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kLivre);
  EXPECT_FALSE(f.tabBalcao.TabVisible(Form::kDetalhado));
  EXPECT_TRUE(f.tabBalcao.TabVisible(Form::kManutencao));
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_CodeAllocation WHERE coda_code LIKE '%' || $1",
                   {db::Value(number)}),
            "0");
  // F4 from the free position opens the price list for no field.
  f.user_key(ui::vbKeyF4);
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kListaPreco);
  EXPECT_FALSE(f.mvarBalcao_Controle_Busca);
}

TEST_F(CounterReadingTest, ASavedBudgetIsCopiedIntoANewOrderAndStaysAsItWas) {
  product("P1", 10);
  Form& f = open();
  f.cmdLIVRE_Novo_Orcamento_Click();
  f.cboDET_Condicao_Pagamento.SetListIndex(1);
  add_item(f, "P1", "2");
  host.answer(ui::vbYes);
  f.Salvar_Documento();
  const std::string budget = scalar("SELECT sebu_pkey FROM Sell_Order_Budget");
  ASSERT_NE(budget, "<none>");
  f.tabBalcao.SetTab(Form::kManutencao);
  f.optMAN_Orcamento.SetValue(true);
  f.cmdMAN_Atualizar.Click();
  ASSERT_EQ(list_count(f), 1);
  select_row(f, 0);
  run_command(f, Form::kBarDetalhes);
  ASSERT_EQ(f.mvarBalcao_Pkey, budget);
  host.answer("Deseja copiar o conteúdo deste orçamento em um novo pedido?", ui::vbYes);
  f.cmdModo_Click();
  EXPECT_EQ(f.mvarBalcao_Modo_Operacao, 1);
  EXPECT_TRUE(f.mvarBalcao_Pkey.empty());
  EXPECT_EQ(f.mvarBalcao_Numero.substr(0, 3), "PVB");
  EXPECT_FALSE(f.cmdModo.Enabled());
  ASSERT_EQ(f.lvwProdutos.ItemCount(), 1);
  EXPECT_EQ(cell(f.lvwProdutos.Item(1), col::ItemPkey), "");
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Budget_Iten"), "1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order"), "0");
}

TEST_F(CounterReadingTest, AnotherUserTakesTheCounterWithoutTheQuestionAndTheDocumentIsGone) {
  conn().execute_script(
      "INSERT INTO Seller (sell_pkey, sell_alia, sell_inativo) VALUES ('01001002', 'DOIS', 1);"
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_ente, cuse_site, cuse_leve,"
      " cuse_empl_fkey, cuse_filial_default) VALUES ('0000000077', 'BETO', 'Beto Souza', '01',"
      " '001', 10, '01001002', '001');");
  security::set_user_password(conn(), "0000000077", "senha");
  Form& f = open();
  EXPECT_TRUE(f.mvarBalcao_Free);
  f.cmdLIVRE_Novo_Pedido_Click();
  const std::string number = f.mvarBalcao_Numero;
  host.on_modal<frmValidateUser>([](frmValidateUser& d) {
    d.txtUser.user_type("BETO");
    d.txtPass.user_type("senha");
    d.cmdOk.user_click();
  });
  f.cmdTrocar_Usuario_Click();
  EXPECT_EQ(Session().UserKey, "0000000077");
  EXPECT_EQ(Session().EmployeeKey, "01001002");
  Form& again = Forms().get<Form>();
  ASSERT_NE(&again, &f);
  EXPECT_EQ(again.lblUsuario.Caption(), "BETO SOUZA");
  EXPECT_FALSE(again.mvarBalcao_Free);  // an inactive seller is restricted
  EXPECT_EQ(again.tabBalcao.Tab(), Form::kLivre);
  for (const auto& d : host.dialogs()) EXPECT_NE(d.title, "Fechar Ponto de Venda");
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_CodeAllocation WHERE coda_code LIKE '%' || $1",
                   {db::Value(number)}),
            "0");
}

}  // namespace
}  // namespace sales::test
