// Service orders closed into a counter sale through the test Host on the real database: the
// pending priced items of the chosen orders with the first one's customer, seller and notes,
// the orders without such items, and their stock reservations given back only by the save.
#include <optional>

#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Balcao_Add_OS.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Embalagens_Mod2.h"
#include "sales/tests/counter_sale_fixture.h"

namespace sales::test {
namespace {

using counter_sale::cell;
namespace col = counter_sale::col;

class CounterServiceOrdersTest : public CounterSaleTest {
 protected:
  void SetUp() override {
    CounterSaleTest::SetUp();
    saved_ = order_entry_services();
    product("P1", 100);
    product("P2", 0);
    conn().execute_script(
        "INSERT INTO Veiculos_Marca (vemrc_id, vemrc_nome) VALUES (1, 'VOLVO');"
        "INSERT INTO Veiculos_Terceiros (veitr_id, veitr_vemrc_id, veitr_placa, veitr_modelo,"
        " veitr_renavan) VALUES (1, 1, 'ABC1D23', 'FH 540', '123');"
        "INSERT INTO Employee (empl_pkey, empl_desc) VALUES ('01001001', 'Vendedor Um');"
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site, oser_cust_fkey, oser_empl_fkey,"
        " oser_veitr_id, oser_atend_contato, oser_solicitante, oser_memo) VALUES"
        " ('OS1', '0000000150', '001', '01000001', '01001001', 1, 'Zé', 'Ana', ' freios '),"
        " ('OS2', '0000000151', '001', '01000000', NULL, NULL, NULL, NULL, NULL),"
        " ('OS3', '0000000152', '001', '01000001', NULL, NULL, NULL, NULL, 'só isto');"
        "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
        " osit_unit_price, osit_sai_nota, osit_lote) VALUES"
        " ('I1', 'OS1', 'P1', 2, 80, 0, 'L9'),"
        " ('I2', 'OS1', 'P2', 1, 0, 0, NULL),"  // no price: left out
        " ('I3', 'OS2', 'P2', 3, 5, 1, NULL),"  // invoiced: left out
        " ('I4', 'OS2', 'P2', 1, 7, 0, NULL),"
        " ('I5', 'OS3', 'P1', 1, 50, 1, NULL);");
    order_entry_services().clear_service_order_reservations = [this](const std::string& key) {
      released.push_back(key);
    };
  }
  void TearDown() override {
    order_entry_services() = saved_;
    CounterSaleTest::TearDown();
  }
  // The numbers typed into the picker, each with Enter, then OK.
  void pick(const std::vector<std::string>& numbers) {
    host.on_modal<frmPedVenda_Balcao_Add_OS>([numbers](frmPedVenda_Balcao_Add_OS& d) {
      EXPECT_EQ(d.Filial, "001");
      for (const std::string& n : numbers) {
        d.txtOS.SetText(n);
        int key = 13;
        d.txtOS_KeyPress(key);
      }
      d.cmdOK_Click();
    });
  }
  std::vector<std::string> released;

 private:
  OrderEntryServices saved_;
};

TEST_F(CounterServiceOrdersTest, ThePendingPricedItemsOfTheServiceOrdersBecomeTheSale) {
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  add_item(f, "P1", "5");  // typed before: replaced
  pick({"150", "151"});
  f.cmdFechar_OS_Novo_Click();
  ASSERT_EQ(f.lvwProdutos.ItemCount(), 2);
  EXPECT_EQ(f.panObservacoes.Caption(), "Pedido vinculado à OS N° 0000000150 | 0000000151");
  EXPECT_EQ(f.perDET_Customer.Code(), "000001");
  EXPECT_FALSE(f.perDET_Customer.Enabled());
  EXPECT_EQ(f.seller_key(), "01001001");
  ui::ListItem& one = f.lvwProdutos.Item(1);
  EXPECT_EQ(cell(one, col::Lote), "L9");
  EXPECT_EQ(cell(one, col::Unitario), "80,00");
  EXPECT_EQ(cell(one, col::DesctoPerc), "20,0000");
  EXPECT_EQ(cell(one, col::DesctoConcedido), "40,00");
  EXPECT_EQ(cell(one, col::PrecoExcetoOver), "100,00");
  EXPECT_EQ(cell(one, col::OserPkey), "OS1");
  // The first price list, as a typed item shows it: its number once, then its name.
  EXPECT_EQ(cell(one, col::ListaPreco), "1 - Não Nomeada");
  ui::ListItem& two = f.lvwProdutos.Item(2);
  EXPECT_EQ(cell(two, col::DesctoPerc), "0,0000");  // no list price
  EXPECT_EQ(cell(two, col::PrecoExcetoOver), "7,00");
  EXPECT_EQ(f.panDET_Subtotal_Geral.Caption(), "R$ 167,00");
  EXPECT_EQ(f.txtMemo.Text(),
            "[Veic: VOLVO FH 540 - ABC1D23 - Ren: 123 - Mot: Zé][Tac:  -  - ][Autor. Por: Ana"
            " Vend: Vendedor Um][Obs:freios]");
  EXPECT_FALSE(f.chkEncomenda.Enabled());
  // Nothing is given back while the sale is only on screen; the save gives it back.
  EXPECT_TRUE(released.empty());
  f.cboDET_Condicao_Pagamento.SetListIndex(1);
  // 3 × 33,3333 % of 167,00 rounds to 55,67 each: the last one takes the cent back.
  ASSERT_EQ(f.Parcelas().size(), 3u);
  EXPECT_EQ(f.Parcelas()[2].amount, vb::Currency::from_double(55.66));
  close_with_save();
  host.answer(ui::vbYes);
  f.Salvar_Documento();
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten"), "2");
  EXPECT_EQ(released, (std::vector<std::string>{"OS1", "OS2"}));
  // Opened again with its service orders tied to it: the saved items, or (where the company
  // asks for it) the service orders' pending items of the moment.
  const std::string order = scalar("SELECT vivi_pkey FROM Sell_Order");
  conn().execute("UPDATE OS SET oser_vivi_fkey = $1 WHERE oser_pkey IN ('OS1', 'OS2')",
                 {db::Value(order)});
  conn().execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
      " osit_unit_price, osit_sai_nota) VALUES ('I6', 'OS1', 'P1', 1, 90, 0)");
  for (const char* reload : {"0", "1"}) {
    SCOPED_TRACE(reload);
    setting("ERP_FL_OS_RELOAD", reload);
    f.tabBalcao.SetTab(Form::kManutencao);
    f.chkExibir_Nao_Faturados.SetValue(0);
    f.cmdMAN_Atualizar.Click();
    ASSERT_EQ(list_count(f), 1);
    select_row(f, 0);
    run_command(f, Form::kBarDetalhes);
    EXPECT_EQ(f.lvwProdutos.ItemCount(), std::string(reload) == "1" ? 3 : 2);
  }
}

TEST_F(CounterServiceOrdersTest, AServiceOrderWithNothingToSellSendsTheCounterBackToFree) {
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  f.txtMemo.SetText("antes");
  const std::string number = f.mvarBalcao_Numero;
  pick({"152"});
  host.answer("Esta OS não possui itens a serem finalizados em pedido.", ui::vbOK);
  f.cmdFechar_OS_Novo_Click();
  EXPECT_EQ(f.lvwProdutos.ItemCount(), 0);
  EXPECT_TRUE(f.mvarBalcao_OS.empty());
  EXPECT_EQ(f.panObservacoes.Caption(), "");
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kLivre);
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_CodeAllocation WHERE coda_code LIKE '%' || $1",
                   {db::Value(number)}),
            "0");
  // Without a vehicle only the remark is appended to what the notes held.
  f.cmdLIVRE_Novo_Pedido_Click();
  f.txtMemo.SetText("antes");
  conn().execute("UPDATE OS SET oser_memo = 'urgente' WHERE oser_pkey = 'OS2'");
  ASSERT_TRUE(f.Carregar_Itens_OS({"OS2"}));
  EXPECT_EQ(f.txtMemo.Text(), "antes[Obs:urgente]");
  EXPECT_EQ(f.lvwProdutos.ItemCount(), 1);
}

// An order of a service order and a typed item, for a customer with a purchase history, with
// three instalments of its condition and freight, opens again with its stored instalments
// against its total, its condition (not the customer's), the customer's history, which now
// holds the order as well, and its service order named; where the company asks for it, the
// service order's pending item replaces the saved ones.
TEST_F(CounterServiceOrdersTest, AReopenedOrderShowsItsItemsTotalsAndStoredInstalments) {
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date,"
      " vivi_cust_fkey, vivi_sell_fkey, vivi_moty_fkey, vivi_valu) VALUES ('V1', '01', '001',"
      " 'PVB0000090', '2026-02-10 09:00', '01000001', '01001001', '01VEND', 30);"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_prod_desc,"
      " seli_qty, seli_qty_total, seli_unit_pric, seli_orde) VALUES ('H1', 'V1', 'P1', 'Antes',"
      " 3, 3, 10, 1);"
      "INSERT INTO Installmenting (tall_pkey, tall_desc, tall_util_day) VALUES ('01045', '45',"
      " 1);"
      "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
      " tald_perc) VALUES ('D4', '01045', '1', 45, 100);");
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  pick({"150"});
  f.cmdFechar_OS_Novo_Click();
  add_item(f, "P2", "1", "99,99");
  f.optHistorico_Vendas.SetValue(true);
  ASSERT_EQ(f.rptHistorico.ItemCount(), 1);
  f.cboDET_Condicao_Pagamento.SetListIndex(1);
  f.txtDET_Frete.SetText("12,35");
  f.Calcular_Totais();
  close_with_save();
  host.answer(ui::vbYes);
  f.Salvar_Documento();
  const std::string order = scalar("SELECT vivi_pkey FROM Sell_Order WHERE vivi_pkey <> 'V1'");
  conn().execute("UPDATE OS SET oser_vivi_fkey = $1 WHERE oser_pkey = 'OS1'", {db::Value(order)});
  struct Case {
    const char* reload;
    const char* customer_condition;
    int items;
    const char* total;
    const char* instalment;
  };
  for (const Case& c :
       {Case{"0", "", 2, "R$ 272,34", "R$ 90,78"}, Case{"0", "01045", 2, "R$ 272,34", "R$ 90,78"},
        Case{"1", "", 1, "R$ 172,35", "R$ 57,45"}}) {
    SCOPED_TRACE(std::string(c.reload) + " " + c.customer_condition);
    setting("ERP_FL_OS_RELOAD", c.reload);
    conn().execute(
        "UPDATE Customer SET cust_tall_fkey = NULLIF($1, '') WHERE cust_pkey ="
        " '01000001'",
        {db::Value(c.customer_condition)});
    host.clear_dialogs();
    f.optMAN_Pedido.SetValue(true);
    f.Detalhar_Documento(order);
    ASSERT_EQ(f.lvwProdutos.ItemCount(), c.items);
    EXPECT_EQ(cell(f.lvwProdutos.Item(1), col::SubTotal), "160,00");
    EXPECT_EQ(f.panDET_Total_Geral.Caption(), c.total);
    EXPECT_EQ(f.panDET_Acrescimos_Geral.Caption(), "R$ 12,35");
    EXPECT_EQ(f.panQtde_Itens.Caption(), std::to_string(c.items));
    EXPECT_EQ(f.cboDET_Condicao_Pagamento.Text(), "30/60/90");
    EXPECT_EQ(f.txtCondicao_Pagamento_Code.Text(), "030");
    ASSERT_EQ(f.rptDuplicatas.ItemCount(), 3);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(f.rptDuplicatas.Item(i).Text(), std::to_string(30 * i) + " Dias");
      EXPECT_EQ(f.rptDuplicatas.Item(i).SubItems(2), c.instalment);
    }
    EXPECT_EQ(f.panDuplicatas_Saldo.Caption(), "0,00");
    EXPECT_EQ(f.perDET_Customer.Description(), "Cliente Um");
    EXPECT_EQ(f.rptHistorico.ItemCount(), 3);
    EXPECT_EQ(f.panObservacoes.Caption(), "Pedido vinculado à OS N° 0000000150");
    EXPECT_EQ(f.cboDET_Vendedor.Text(), "VENDEDOR UM");
    EXPECT_TRUE(host.dialogs().empty());
  }
}

// A saved order opened again names its service orders; where the company asks for it and the
// order is not invoiced, their pending items replace the saved ones, without writing the
// remark into the notes a second time; service orders with nothing pending leave the saved
// items, as does an invoiced order.
TEST_F(CounterServiceOrdersTest, AReopenedOrderOfServiceOrdersShowsTheirPendingOrItsSavedItems) {
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date,"
      " vivi_cust_fkey, vivi_sell_fkey, vivi_valu, vivi_memo) VALUES ('V9', '01', '001',"
      " 'PVB0000009', '2026-03-10 09:00', '01000000', '01001001', 100, 'antes[Obs:urgente]');"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
      " seli_unit_pric, seli_orde) VALUES ('S1', 'V9', 'P1', 1, 100, 1);"
      "UPDATE OS SET oser_vivi_fkey = 'V9', oser_memo = 'urgente' WHERE oser_pkey = 'OS2';");
  struct Case {
    const char* reload;
    const char* change;  // made before opening
    const char* product;
    const char* panel;
    bool warned;
  };
  const char* linked = "Pedido vinculado à OS N° 0000000151";
  for (const Case& c :
       {Case{"0", "", "P1", linked, false}, Case{"1", "", "P2", linked, false},
        Case{"1", "UPDATE Sell_Order_Iten SET seli_qty_faturado = 1", "P1", linked, false},
        Case{"1",
             "UPDATE Sell_Order_Iten SET seli_qty_faturado = 0;"
             "UPDATE OS_Itens SET osit_sai_nota = 1 WHERE osit_oser_fkey = 'OS2'",
             "P1", "", true}}) {
    SCOPED_TRACE(std::string(c.reload) + " " + c.change);
    setting("ERP_FL_OS_RELOAD", c.reload);
    if (*c.change) conn().execute_script(c.change);
    Form& f = open();
    f.optMAN_Pedido.SetValue(true);
    host.clear_dialogs();
    if (c.warned) host.answer("Esta OS não possui itens a serem finalizados em pedido.", ui::vbOK);
    f.Detalhar_Documento("V9");
    ASSERT_EQ(f.lvwProdutos.ItemCount(), 1);
    EXPECT_EQ(cell(f.lvwProdutos.Item(1), col::ProdPkey), c.product);
    EXPECT_EQ(f.panObservacoes.Caption(), c.panel);
    EXPECT_EQ(f.txtMemo.Text(), "antes[Obs:urgente]");
    EXPECT_EQ(host.dialogs().size(), c.warned ? 1u : 0u);
    EXPECT_TRUE(released.empty());
  }
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Packaging kits at the counter: each kit given a number becomes its components' lines, priced
// from list 1 or the contract and sharing one kit key; a kit without components is refused.
class CounterKitsTest : public CounterSaleTest {
 protected:
  void TearDown() override {
    Session().CustomizationId.clear();
    CounterSaleTest::TearDown();
  }
  void kit(const std::string& code, double multiple, const std::string& child, double units) {
    product(code, 1000);
    conn().execute_script(
        "UPDATE Product SET prod_type = '2', prod_prmo_fkey = 'M" + code + "' WHERE prod_pkey = '" +
        code +
        "';"
        "INSERT INTO Product_Mount (prmo_pkey, prmo_embalagem, prmo_embalagem_multiplo) VALUES"
        " ('M" +
        code + "', 1, " + std::to_string(multiple) + ");" +
        (child.empty() ? std::string()
                       : "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey,"
                         " prmi_prod_fkey, prmi_qty, prmi_order) VALUES ('I" +
                             code + "', 'M" + code + "', '" + child + "', " +
                             std::to_string(units) + ", 1);"));
  }
  // The kits chooser given `kits` of each row, in its order.
  void choose(std::vector<std::string> kits) {
    host.on_modal<frmPedVenda_Embalagens_Mod2>([kits](frmPedVenda_Embalagens_Mod2& d) {
      for (int i = 0; i < d.rptItens.Rows().Count() && i < static_cast<int>(kits.size()); ++i)
        d.rptItens.user_edit(d.rptItens.Rows().Row(i),
                             *d.rptItens.Columns().Find(kit_col::Quantidade),
                             vb::Variant(kits[static_cast<size_t>(i)]));
      d.cmdSalvar_Click();
    });
  }
};

TEST_F(CounterKitsTest, EachKitChosenBecomesItsComponentsUnderOneKitKey) {
  Session().CustomizationId = "FORNAVIUM";
  product("P1", 10);
  product("P2", 4);
  conn().execute(
      "INSERT INTO customer_price (cupr_pkey, cupr_prod_fkey, cupr_cust_fkey, cupr_pric) VALUES"
      " ('CP', 'P2', '01000000', 3.999)");
  kit("CX-12", 12, "P1", 0.5);
  kit("CX-24", 0, "P2", 1);
  kit("VAZIO-1", 1, "", 0);
  Form& f = open();
  EXPECT_TRUE(f.cmdEmbalagens.Visible());
  f.cmdLIVRE_Novo_Pedido_Click();
  choose({"2", "1"});
  host.answer("Explosão de Estrutura!", ui::vbOK);
  host.answer("Explosão de Estrutura!", ui::vbOK);
  f.cmdEmbalagens.Click();
  ASSERT_EQ(f.lvwProdutos.ItemCount(), 2);
  ui::ListItem& one = f.lvwProdutos.Item(1);
  EXPECT_EQ(cell(one, col::ProdPkey), "P1");
  EXPECT_EQ(cell(one, col::Qtde), "12,00");  // 2 kits × 12 × 0,5
  EXPECT_EQ(cell(one, col::Unitario), "10,00");
  EXPECT_EQ(cell(one, col::KitPai), "CX-12");
  EXPECT_EQ(cell(one, col::KitPaiQtde), "2");
  ui::ListItem& two = f.lvwProdutos.Item(2);
  EXPECT_EQ(cell(two, col::Qtde), "1,00");      // no multiple counts as 1
  EXPECT_EQ(cell(two, col::Unitario), "3,99");  // the contract, cut at the cent
  EXPECT_NE(cell(one, col::KitChave), cell(two, col::KitChave));
  EXPECT_FALSE(cell(one, col::KitChave).empty());
  EXPECT_EQ(f.panDET_Subtotal_Geral.Caption(), "R$ 123,99");
  // A kit whose sheet has no component adds nothing.
  host.answer("Falha na Explosão!", ui::vbOK);
  f.Explodir_Kit("VAZIO-1", 1);
  EXPECT_EQ(f.lvwProdutos.ItemCount(), 2);
  // Another installation sells no kits: the button stays hidden and opens nothing (the test
  // Host fails any chooser shown without a callback).
  Session().CustomizationId = "OUTRA";
  Form& other = open();
  EXPECT_FALSE(other.cmdEmbalagens.Visible());
  other.cmdLIVRE_Novo_Pedido_Click();
  other.cmdEmbalagens.Click();
  EXPECT_EQ(other.lvwProdutos.ItemCount(), 0);
}

}  // namespace
}  // namespace sales::test
