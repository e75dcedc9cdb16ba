// The sales information centre: the seller scope of the user, the rights of its tabs and
// buttons, the customer and product lists with their filters, the product inactivation and
// the opening of the analysis windows from the lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "analytics/sales/sales_centre_store.h"
#include "analytics/screens/sales/frmCustomer_Analise_VendasFat.h"
#include "analytics/screens/sales/frmEstatistica_Fat.h"
#include "analytics/screens/sales/frmProduct_Analise_VendasFat.h"
#include "analytics/tests/sales_centre_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace analytics::sales_centre {
namespace {

// Drives the information centre's window and the two sales analysis windows against a small seeded
// database. SetUp signs the user in and seeds the rows, but gives no right and no seller, so each
// test grants rights and sets the employee key before it calls open(), then acts through the
// window's controls and reads back the lists, the captions or the database. The host holds the
// answers to dialogs and the handlers for modal windows, and both have to be in place before the
// click that brings them up. The seed is picked for its edges: quotes, blanks around a name, null
// trade names and codes that sort differently as text and as numbers.
class SalesCentreTest : public test::SalesCentreFixture {
 protected:
  void SetUp() override {
    SalesCentreFixture::SetUp();
    conn().execute_script(
        "INSERT INTO Employee (empl_pkey, empl_code, empl_desc) VALUES ('010010000001', '1',"
        " 'JOÃO');"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000001', ' JOAO '),"
        " ('010010000002', 'MARIA');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_phon) VALUES"
        " ('01000001', '000001', 'ALFA COMERCIO LTDA', 'COPO D''ÁGUA', '1133334444'),"
        " ('01000002', '000002', 'BETA INDUSTRIA SA', 'BETA', NULL),"
        " ('01000003', '000003', 'GAMA SERVICOS', NULL, NULL);"
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('010012', '0012', 'ACME'),"
        " ('010020', '0020', 'ZETA');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey, prod_type,"
        " prod_sc_produto, prod_sell_price, prod_defa_tax2, prod_buy__pric) VALUES"
        " ('P100', '100', 'PARAFUSO', '010012', '2', 0, 1234.5, 5, 10),"
        " ('P1000', '1000', 'PORCA', '010012', '2', 0, 2, 0, 1),"
        " ('P15', '15', 'ARRUELA D''ÁGUA', '010020', '2', 0, 3, 0, 1),"
        " ('P3', '3', 'BUCHA', '010020', '2', 0, 4, 0, 1),"
        " ('PTINT', '150', 'TINTA BASE', '010012', '2', 1, 5, 0, 1);"
        "INSERT INTO Customer_Product (cusp_pkey, cusp_cust_fkey, cusp_prod_fkey, cusp_refe)"
        " VALUES ('R1', '01000001', 'P100', 'REF-A1'), ('R2', '01000002', 'P100', 'REF-A2'),"
        " ('R3', '01000002', 'P3', 'OUTRA');");
  }
  // The window is unloaded before the base tears down, while session and connection are still
  // there, so that no instance held by Forms() passes into the next test.
  void TearDown() override {
    Forms().unload<frmEstatistica_Fat>();
    SalesCentreFixture::TearDown();
  }
  // Names five rights one by one instead of calling grant() with no argument, which would give
  // every right of the menu. The cost right and the right to change products stay out: the product
  // list test relies on an empty cost, and the inactivation tests add the change right themselves.
  void grant_all_tabs() {
    for (const char* r :
         {"MOSTRAR TODOS VENDEDORES", "MOSTRAR PASTA PRODUTO", "MOSTRAR PASTA CLIENTE",
          "MOSTRAR PASTA ORÇAMENTOS", "MOSTRAR PASTA FATURAMENTO"})
      grant(r);
  }
  // Unloading first gives a fresh window that meets the rights and employee key as they are now. A
  // test that loops over cases needs this, since an instance kept from the round before would
  // still show the earlier scope.
  frmEstatistica_Fat& open() {
    Forms().unload<frmEstatistica_Fat>();
    frmEstatistica_Fat& f = Forms().get<frmEstatistica_Fat>();
    f.Show();
    return f;
  }
  static std::vector<std::string> entries(const ui::ComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.ListCount(); ++i) out.push_back(combo.List(i));
    return out;
  }
  // Joins one column with commas so that order, count and duplicates are all checked by a single
  // comparison. Items count from 1; sub 0 is the item's own text and higher numbers are its
  // sub-items. An empty list gives an empty string.
  static std::string column(ui::ListView& list, int sub) {
    std::string out;
    for (int i = 1; i <= list.ItemCount(); ++i)
      out += (i > 1 ? "," : "") + (sub == 0 ? list.Item(i).Text() : list.Item(i).SubItems(sub));
    return out;
  }
  // Reads the type from the table and not from the list, so a test can tell a stored change from
  // one that only reached the screen.
  std::string product_type(const char* key) {
    return conn()
        .open("SELECT prod_type FROM Product WHERE prod_pkey = $1", {db::Value(key)})
        .Fields(0)
        .Value()
        .text_or_empty();
  }
};

TEST_F(SalesCentreTest, TheSellerScopeDecidesTheSellersListedAndWhatTodosRestrictsTo) {
  struct Case {
    const char* name;
    bool all;
    const char* employee;
    std::vector<std::string> sellers;
    std::string todos_filter;
  };
  const Case cases[] = {
      {"all sellers", true, nullptr, {"<TODOS>", "0000001 - JOAO", "0000002 - MARIA"}, ""},
      {"own seller", false, "010010000001", {"<TODOS>", "0000001 - JOAO"}, "010010000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Grants add up, so the rights of the round before are removed first; otherwise the second
    // case would still see all sellers.
    conn().execute("DELETE FROM VOQ_Function_Security_User");
    grant("MOSTRAR PASTA FATURAMENTO");
    if (c.all) grant("MOSTRAR TODOS VENDEDORES");
    // A null employee clears the key, so in the first case the list of sellers comes from the
    // right alone.
    employee_of_user(c.employee);
    frmEstatistica_Fat& f = open();
    EXPECT_EQ(entries(f.cboFat_Vendedor), c.sellers);
    EXPECT_EQ(entries(f.cboBudget_Vendedor), c.sellers);
    EXPECT_EQ(f.BillingSeller(), c.todos_filter);
    f.cboFat_Vendedor.SetListIndex(1);
    EXPECT_EQ(f.BillingSeller(), "010010000001");
    EXPECT_TRUE(f.tabAnalise.Visible());
  }
}

TEST_F(SalesCentreTest, AUserWithoutScopeIsToldOnceAndSeesOnlyTheBanner) {
  grant_all_tabs();
  conn().execute("DELETE FROM VOQ_Function_Security_User");
  // This key belongs to no seeded seller, so with the rights gone the user has neither all sellers
  // nor one of his own.
  employee_of_user("SEM-VENDEDOR");
  // Queued before open() because the message comes up while the window is being shown.
  host.answer(kNoScopeMessage, ui::vbOK);
  frmEstatistica_Fat& f = open();
  EXPECT_FALSE(f.tabAnalise.Visible());
  EXPECT_EQ(f.Label6.Caption(), "Você não possui nenhum acesso aos recursos desta Tela");
  // Exactly one dialog: the two seller lists, billing and budget, must not each raise the message.
  EXPECT_EQ(host.dialogs().size(), 1u);
}

TEST_F(SalesCentreTest, RightsShowTabsAndButtonsAndSettingsNameThePriceColumns) {
  grant("MOSTRAR TODOS VENDEDORES");
  grant("MOSTRAR PASTA CLIENTE");
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('PRICE_1_NAME', ' Varejo ')"
      " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
      " DO UPDATE SET sett_valu = excluded.sett_valu");
  frmEstatistica_Fat& f = open();
  EXPECT_FALSE(f.tabAnalise.TabVisible(frmEstatistica_Fat::kTabProduto));
  EXPECT_TRUE(f.tabAnalise.TabVisible(frmEstatistica_Fat::kTabCliente));
  EXPECT_FALSE(f.tabAnalise.TabVisible(frmEstatistica_Fat::kTabFaturamento));
  // No right was granted for this tab, yet it shows: unlike the product and billing tabs, it does
  // not depend on one of the rights left out here.
  EXPECT_TRUE(f.tabAnalise.TabVisible(frmEstatistica_Fat::kTabEquipamentos));
  // The stored name ' Varejo ' is shown without its blanks, while the second price, given no name
  // here, falls back to "Preço 2". Column() counts from 1 and includes the item text, so Column(5)
  // heads what SubItems(4) holds.
  EXPECT_EQ(f.lvwProduct.Column(5).Text(), "Varejo");
  EXPECT_EQ(f.lvwProduct.Column(6).Text(), "Preço 2");
  // Missing rights act in two ways: "Inativar" stays visible but disabled, while "Custo" is hidden
  // and its list column shrinks to width 0. The column itself remains, so the sub-item numbers
  // after it do not shift.
  EXPECT_FALSE(f.tbrProduct.Button("Inativar")->Enabled());
  EXPECT_FALSE(f.tbrProduct.Button("Custo")->Visible());
  EXPECT_EQ(f.lvwProduct.Column(9).Width(), 0);
  EXPECT_FALSE(f.tbrCustomer.Button("Alterar")->Enabled());
  EXPECT_TRUE(f.tbrCustomer.Button("Vendas")->Enabled());
}

TEST_F(SalesCentreTest, TheCustomerListFollowsTheChosenFilter) {
  grant_all_tabs();
  frmEstatistica_Fat& f = open();
  f.tabAnalise.SetTab(frmEstatistica_Fat::kTabCliente);
  ASSERT_TRUE(f.optCust_Cliente.Value());
  f.cmdCust_Refresh_Click();  // no customer kept: every customer
  EXPECT_EQ(column(f.lvwCustomer, 0), "000001,000002,000003");
  EXPECT_EQ(f.lblCust_Qtde.Caption(), "3 Clientes encontrados...");
  EXPECT_EQ(f.lvwCustomer.Item(1).SubItems(2), "COPO D'ÁGUA");

  // Added in reverse order on purpose: the list must come back as 01000001, 01000003, in its own
  // order and not in the order of picking.
  f.perCustomer.AddEntry("01000003", "GAMA");
  f.perCustomer.AddEntry("01000001", "ALFA");
  f.txtCust_Nome.SetText("BETA");  // typing selects "Razão S."
  EXPECT_TRUE(f.optCust_Nome.Value());
  // The text "BETA" stays in its box while the option goes back to the picked customers. BETA is
  // missing from the result, which shows that only the filter of the chosen option applies.
  f.optCust_Cliente.SetValue(true);
  f.cmdCust_Refresh_Click();
  EXPECT_EQ(column(f.lvwCustomer, 4), "01000001,01000003");

  // Lower-case "o d'á" finds "COPO D'ÁGUA", so the match ignores letter case, accented letters
  // included, works inside the name, and takes the quote as plain text.
  f.txtCust_Fantasia.SetText("o d'á");  // quote and case as typed
  f.cmdCust_Refresh_Click();
  EXPECT_EQ(column(f.lvwCustomer, 4), "01000001");
  f.txtCust_Fantasia.SetText("");  // an empty trade name: every customer that has one
  f.cmdCust_Refresh_Click();
  EXPECT_EQ(column(f.lvwCustomer, 4), "01000001,01000002");

  // Clearing empties the result and returns to the customer option, but the two customers picked
  // earlier stay in the pick list.
  f.cmdLimpar_Click(0);
  EXPECT_EQ(f.lvwCustomer.ItemCount(), 0);
  EXPECT_TRUE(f.optCust_Cliente.Value());
  EXPECT_EQ(f.perCustomer.ListCount(), 2);
}

TEST_F(SalesCentreTest, ATypedCustomerCodeIsResolvedInThePickList) {
  grant_all_tabs();
  frmEstatistica_Fat& f = open();
  f.tabAnalise.SetTab(frmEstatistica_Fat::kTabCliente);
  // Setting the code alone is not enough; the lookup event is what turns 000002 into the key
  // 01000002 and adds the entry.
  f.perCustomer.SetCode("000002");
  f.perCustomer.RaiseLookup(ui::kLookupCode);
  ASSERT_EQ(f.perCustomer.ListCount(), 1);
  EXPECT_EQ(f.perCustomer.GetPkey(0), "01000002");
  f.perCustomer.SetCode("000099");
  f.perCustomer.RaiseLookup(ui::kLookupCode);
  // A code without a customer adds nothing and leaves the earlier entry in place, so the count is
  // still 1.
  EXPECT_EQ(f.perCustomer.ListCount(), 1);
}

TEST_F(SalesCentreTest, TheProductListFollowsTheChosenFilterAndNeverListsTintingProducts) {
  grant_all_tabs();
  frmEstatistica_Fat& f = open();
  ASSERT_TRUE(f.optProd_Descricao.Value());
  struct Case {
    const char* name;
    // Runs on the one open window, so what a case typed is still there in the next; each case must
    // therefore select its own option, by typing or by setting it.
    std::function<void()> choose;
    std::string keys;
  };
  const Case cases[] = {
      {"empty description: all but tinting", [&] { f.txtProd_Descricao.SetText(""); },
       "P100,P1000,P15,P3"},
      {"description with a quote", [&] { f.txtProd_Descricao.SetText("d'água"); }, "P15"},
      {"codes compare as texts",
       [&] {
         // As texts, "1000" and "15" both lie between "100" and "200" and "3" does not; as
         // numbers, 1000 and 15 would drop out. The tinting product's code 150 is in range too,
         // but it is left out for its kind.
         f.txtProd_Code_Inicial.SetText("100");
         f.txtProd_Code_Final.SetText("200");
       },
       "P100,P1000,P15"},
      {"customer reference, once per matching reference",
       [&] { f.txtRef_Cliente.SetText("REF-A"); }, "P100,P100"},
      {"two manufacturers picked",
       [&] {
         // The option is set before the entry is added, because switching the kind empties the
         // pick list and would take the entry with it.
         f.optProd_Fabricante.SetValue(true);
         ui::add_keyed(f.cboProd, "ZETA", "010020");
       },
       "P15,P3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.choose();
    f.cmdProduct_Refresh_Click();
    // Sub-item 9 is the product key. In the reference case P100 has two references starting with
    // REF-A, so it appears twice; a distinct list would fail here.
    EXPECT_EQ(column(f.lvwProduct, 9), c.keys);
  }
  // Amounts rounded half away from zero, a negative one, a missing one, and the IPI rate.
  conn().execute(
      "UPDATE Product SET prod_sell_price = 1234567.895, prod_sell_pric2 = -0.005,"
      " prod_sell_pric3 = NULL, prod_defa_tax2 = 12.5 WHERE prod_pkey = 'P1000'");
  f.cboOrdemProduct.SetListIndex(1);  // by description
  f.optProd_Produto.SetValue(true);
  EXPECT_EQ(f.cboProd.ListCount(), 0);  // switching the kind empties the pick list
  // With the product option on and nothing picked, the list is not restricted, so all four
  // products that are not tinting ones come back.
  f.cmdProduct_Refresh_Click();
  EXPECT_EQ(column(f.lvwProduct, 1), "ARRUELA D'ÁGUA,BUCHA,PARAFUSO,PORCA");
  EXPECT_EQ(f.lvwProduct.Item(3).SubItems(4), "1.234,50");
  EXPECT_EQ(f.lvwProduct.Item(3).SubItems(7), "5 %");
  EXPECT_EQ(f.lvwProduct.Item(3).SubItems(8), "");  // no cost right: no cost shown
  // PORCA is fourth by description. Its prices show each rule: 1234567.895 becomes 1.234.567,90,
  // -0.005 becomes -0,01, the null stays blank instead of 0,00, and the rate 12.5 keeps its
  // decimal where 5 was shown as "5 %".
  const ui::ListItem& porca = f.lvwProduct.Item(4);
  EXPECT_EQ(porca.SubItems(4) + "|" + porca.SubItems(5) + "|" + porca.SubItems(6) + "|" +
                porca.SubItems(7),
            "1.234.567,90|-0,01||12,5 %");
}

TEST_F(SalesCentreTest, EnterAddsAManufacturerByItsZeroFilledCodeOnce) {
  grant_all_tabs();
  frmEstatistica_Fat& f = open();
  f.optProd_Fabricante.SetValue(true);
  // The second round repeats the same entry; the single entry counted after the loop proves that a
  // duplicate is dropped while the boxes still clear as usual.
  for (int round = 0; round < 2; ++round) {
    f.txtProd_Code.SetFocus();
    f.txtProd_Code.SetText("12");
    // The first Enter only resolves: "12" is filled to "0012", the name appears and the focus
    // moves on. The keys go to the active control, so the next Enter lands in the description and
    // adds the entry.
    f.user_key(13);
    EXPECT_EQ(f.txtProd_Code.Text(), "0012");
    EXPECT_EQ(f.txtProd_Desc.Text(), "ACME");
    EXPECT_EQ(f.ActiveControl(), &f.txtProd_Desc);
    f.user_key(13);
    EXPECT_EQ(f.txtProd_Code.Text(), "");
    EXPECT_EQ(f.ActiveControl(), &f.txtProd_Code);
  }
  ASSERT_EQ(f.cboProd.ListCount(), 1);
  EXPECT_EQ(ui::key_of(f.cboProd, 0), "010012");
  f.cmdProd_Remove_Click();
  EXPECT_EQ(f.cboProd.ListCount(), 0);
}

TEST_F(SalesCentreTest, InactivationAsksConfirmsAndTheProductIsNoLongerListed) {
  grant_all_tabs();
  grant("PERMITIR ALTERAR PRODUTO");
  frmEstatistica_Fat& f = open();
  f.txtProd_Descricao.SetText("PARAFUSO");
  f.cmdProduct_Refresh_Click();
  // The toolbar acts on the selected item, and a refresh rebuilds the list, so the selection is
  // made after it.
  f.lvwProduct.SetSelectedItem(&f.lvwProduct.Item(1));
  // Answering no must leave type '2' in the table. The selection survives the refusal, so the
  // second click needs no new one.
  host.answer("O produto não estará mais disponível para venda. Confirma inatividade?", ui::vbNo);
  f.tbrProduct.user_click("Inativar");
  EXPECT_EQ(product_type("P100"), "2");
  host.answer("O produto não estará mais disponível para venda. Confirma inatividade?", ui::vbYes);
  // One answer per dialog, queued in the order they appear: first the question, then the notice
  // that it is done.
  host.answer("Produto inativado.", ui::vbOK);
  f.tbrProduct.user_click("Inativar");
  EXPECT_EQ(product_type("P100"), "4");
  EXPECT_EQ(f.lvwProduct.ItemCount(), 0);
  // The row had already left the list; reading again shows that the stored type '4' keeps it out,
  // not just the removal from the screen.
  f.cmdProduct_Refresh_Click();
  EXPECT_EQ(f.lvwProduct.ItemCount(), 0);
}

TEST_F(SalesCentreTest, TheRightIsAskedAgainWhenInactivating) {
  grant_all_tabs();
  grant("PERMITIR ALTERAR PRODUTO");
  frmEstatistica_Fat& f = open();
  f.txtProd_Descricao.SetText("PARAFUSO");
  f.cmdProduct_Refresh_Click();
  f.lvwProduct.SetSelectedItem(&f.lvwProduct.Item(1));
  // The right goes away after the window opened, so the button's state still reflects the old
  // rights.
  conn().execute(
      "DELETE FROM VOQ_Function_Security_User WHERE fscu_fuse_fkey IN (SELECT"
      " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name ="
      " 'PERMITIR ALTERAR PRODUTO')");
  // Calls the handler directly, so that its own check is tested and not the state of the button.
  f.tbrProduct_ButtonClick("Inativar");
  EXPECT_EQ(product_type("P100"), "2");
  // The check comes before the question: without the right, not even the confirmation is shown.
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(SalesCentreTest, TwoWorkstationsInactivatingTheSameProductWriteItOnce) {
  // Sized beforehand so that each workstation writes only its own element and the vector never
  // grows while they run.
  std::vector<Inactivation> results(2);
  voq::test::run_on_workstations(
      params(), 2, [&](int i, db::Connection& c) { results[i] = inactivate_product(c, "P3"); });
  // Which workstation wins is left open, so the results are counted and not compared by position:
  // one writes, the other finds the product already inactive.
  EXPECT_EQ(std::count(results.begin(), results.end(), Inactivation::Done), 1);
  EXPECT_EQ(std::count(results.begin(), results.end(), Inactivation::AlreadyInactive), 1);
  EXPECT_EQ(product_type("P3"), "4");
  EXPECT_EQ(inactivate_product(conn(), "NONE"), Inactivation::Missing);
}

TEST_F(SalesCentreTest, VendasOpensTheAnalysisWindowOfTheChosenRecord) {
  grant_all_tabs();
  frmEstatistica_Fat& f = open();
  f.txtProd_Descricao.SetText("BUCHA");
  f.cmdProduct_Refresh_Click();
  f.lvwProduct.SetSelectedItem(&f.lvwProduct.Item(1));
  std::string shown;
  // Registered before the click, because the modal window opens and closes inside it. The handler
  // copies the captions out, as the window is gone afterwards, and unloads it so that the click
  // can return.
  host.on_modal<frmProduct_Analise_VendasFat>([&](frmProduct_Analise_VendasFat& w) {
    shown = w.panProd_Code.Caption() + " " + w.panProd_Desc.Caption();
    w.Unload();
  });
  f.tbrProduct.user_click("Vendas");
  EXPECT_EQ(shown, "3 BUCHA");

  f.tabAnalise.SetTab(frmEstatistica_Fat::kTabCliente);
  f.cmdCust_Refresh_Click();
  f.lvwCustomer.SetSelectedItem(&f.lvwCustomer.Item(1));
  host.on_modal<frmCustomer_Analise_VendasFat>([&](frmCustomer_Analise_VendasFat& w) {
    shown = w.panCust_Code.Caption() + " " + w.panCust_Desc.Caption();
    w.Unload();
  });
  f.tbrCustomer.user_click("Vendas");
  // The customer caption adds the trade name in brackets after the name.
  EXPECT_EQ(shown, "000001 ALFA COMERCIO LTDA (COPO D'ÁGUA)");
}

}  // namespace
}  // namespace analytics::sales_centre

namespace analytics::sales_centre {
namespace {

// Adds nothing to the seed or the helpers; it only gives the analysis windows a suite name of
// their own.
class SalesAnalysisWindowTest : public SalesCentreTest {};

TEST_F(SalesAnalysisWindowTest, AKeyWithoutCodeFailsActivationAndTheOpenerSaysSo) {
  frmProduct_Analise_VendasFat w;
  w.Load();
  w.CurrentKey("NONE");
  // An unknown key is not refused when set: it leaves the key empty, and the error waits until
  // Show() activates the window.
  EXPECT_EQ(w.key(), "");
  try {
    w.Show();
    // Reached only when Show() returns normally, which would otherwise let the test pass without
    // checking anything.
    ADD_FAILURE() << "no error on activation";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), -1);
    EXPECT_EQ(e.description(), "Propriedade \"CurrentKey\" não ajustada.");
    EXPECT_EQ(e.source(), "frmProduct_Analise_VendasFat.Activate()");
  }
}

TEST_F(SalesAnalysisWindowTest, TheProductWindowAddsAZeroFilledCustomerOnceByEnter) {
  grant("MOSTRAR TODOS VENDEDORES");
  frmProduct_Analise_VendasFat w;
  w.CurrentKey("P3");
  w.Show();
  EXPECT_EQ(w.panProd_Desc.Caption(), "BUCHA");
  EXPECT_EQ(entries(w.cboMovimento_0).front(), "<TODOS>");
  for (int round = 0; round < 2; ++round) {
    w.txtCust_Code(0).SetFocus();
    // "1" is filled to six digits here, against four for a manufacturer, and the box shows the
    // trade name, not the full name.
    w.txtCust_Code(0).SetText("1");
    w.user_key(13);
    EXPECT_EQ(w.txtCust_Code(0).Text(), "000001");
    EXPECT_EQ(w.txtCust_Desc(0).Text(), "COPO D'ÁGUA");
    w.user_key(13);
    EXPECT_EQ(w.ActiveControl(), &w.txtCust_Code(0));
  }
  EXPECT_EQ(w.ChosenKeys(0), std::vector<std::string>{"01000001"});
  // Index 0 and index 1 are separate pick lists, so adding to the first leaves the second empty.
  EXPECT_TRUE(w.ChosenKeys(1).empty());
  host.answer("Recurso temporariamente desabilitado.", ui::vbOK);
  w.tabVendas.SetTab(SalesAnalysisForm::kTabOrcamentos);  // keys do nothing on the other tabs
  w.txtCust_Code(0).SetText("2");
  w.user_key(13);
  EXPECT_EQ(w.txtCust_Code(0).Text(), "2");
  w.cmdOrcCustRemove_Click(0);
  EXPECT_TRUE(w.ChosenKeys(0).empty());
}

TEST_F(SalesAnalysisWindowTest, TheCustomerWindowAddsProductsByCodeAndNeverAKeylessOne) {
  employee_of_user("010010000002");
  frmCustomer_Analise_VendasFat w;
  w.CurrentKey("01000002");
  w.Show();
  EXPECT_EQ(entries(w.cboVendedor_1), (std::vector<std::string>{"<TODOS>", "0000002 - MARIA"}));
  EXPECT_EQ(w.SellerFilter(1), "010010000002");
  EXPECT_EQ(entries(w.cboMovimento_1).size(), 3u);
  EXPECT_FALSE(w.cmdPrint_PedVenda.Enabled());
  // The tab is chosen first, because Enter acts only for the tab on display.
  w.tabVendas.SetTab(SalesAnalysisForm::kTabNotas);
  w.txtProd_Code(1).SetFocus();
  // Product codes are taken as typed: "15" is not filled with zeros and finds P15.
  w.txtProd_Code(1).SetText("15");
  w.user_key(13);
  EXPECT_EQ(w.txtProd_Desc(1).Text(), "ARRUELA D'ÁGUA");
  w.user_key(13);
  w.txtProd_Code(1).SetText("999");
  w.user_key(13);
  // An unknown code keeps the focus in the code box, so the next Enter cannot add anything.
  EXPECT_EQ(w.ActiveControl(), &w.txtProd_Code(1));
  w.txtProd_Desc(1).SetFocus();
  // A description typed by hand has no product key behind it. Enter must not add it, so P15
  // remains the only key.
  w.txtProd_Desc(1).SetText("TYPED");
  w.user_key(13);
  EXPECT_EQ(w.ChosenKeys(1), std::vector<std::string>{"P15"});
  w.optParcial_1.SetValue(true);
  w.txtProd_Parcial_1.SetText(" PAR ");
  EXPECT_EQ(w.PartialText(1), "PAR");
  EXPECT_FALSE(w.fraParty_1.Visible());
  // Going to the partial text and back only hides the pick list; the product chosen before is
  // still in it.
  w.optEspecifico_1.SetValue(true);
  EXPECT_EQ(w.ChosenKeys(1).size(), 1u);
}

}  // namespace
}  // namespace analytics::sales_centre
