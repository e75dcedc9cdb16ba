// The price hooks of the item entry (the installation's procedures that offer the price lists
// and form a product's price), the KRT installation's formed default price, and the list price
// the save takes from the product's list.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/vb/format.h"
#include "sales/order_entry/pricing/Cls_Formar_Preco_TOLVAFIRE_Item.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_KRT_Novo.h"
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_Tolva_Multiplo.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class OrderEntryPricesTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    Session().SessionId = "71";
  }
  void TearDown() override {
    Session().Database.clear();
    Session().CustomizationId.clear();
    OrderEntryTest::TearDown();
  }
  // A procedure of the installation, named by the setting.
  void procedure(const std::string& setting_key, const std::string& name, const std::string& body) {
    conn().execute_script("CREATE OR REPLACE FUNCTION " + name +
                          "(p_tag uuid) RETURNS void LANGUAGE plpgsql AS $$ BEGIN " + body +
                          " END $$;");
    setting(setting_key, name);
  }
  // A list-price procedure answering with the (number, name) rows given as SQL VALUES.
  void list_answer(const std::string& values) {
    procedure("ERP_SP_INTERCEPTACAO_FLUXO_PRECO_SELL_ORDER", "listas_pedido",
              "INSERT INTO Interceptacao_Fluxo_Vendas_Lista_Preco (ifvlp_tag, ifvlp_lista_numero,"
              " ifvlp_lista_nome) SELECT p_tag::text, n, nome FROM (VALUES " +
                  values + ") AS t(n, nome);");
  }
  static std::vector<std::string> entries(const frmPedVenda& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.cboPreco.ListCount(); ++i) out.push_back(f.cboPreco.List(i));
    return out;
  }
  static std::string entry(const std::string& text, int n) {
    return text + std::string(200, ' ') + std::to_string(n);
  }
  void choose_product(frmPedVenda& f, const std::string& code) {
    f.perProduto.SetCode(code);
    f.perProduto.RaiseLookup(ui::kLookupCode);
  }
  // Lines of one unit at 10 of each (product, price list), straight into the grid.
  void add_lines(frmPedVenda& f, const std::vector<std::pair<const char*, int>>& lines) {
    for (const auto& [product, list] : lines) {
      ItemLine l;
      l.product_key = l.code = product;
      l.description = "Produto";
      l.qty = 1;
      l.unit_price = l.list_price = l.total = l.total_taxes = 10;
      l.price_list = list;
      l.warehouse_key = kWarehouse;
      f.Add_Item_Row(l);
    }
    f.CalculaTotais(true);
  }
};

// The lists come in the procedure's order, named by the answer, the list's setting, the fixed
// name or the named list's own; a list the database lacks is left out and the contract price
// comes once, last. Only the rows of the call's own tag count.
TEST_F(OrderEntryPricesTest, PriceListProcedureFillsTheListSelector) {
  setting("PRICE_3_NAME", "Revenda");
  conn().execute_script(
      "INSERT INTO Produto_Lista_Preco (prolp_id, prolp_nome) VALUES (60, ' Atacado ');"
      "INSERT INTO Interceptacao_Fluxo_Vendas_Lista_Preco (ifvlp_tag, ifvlp_lista_numero)"
      " VALUES ('outra chamada', 9);");
  list_answer(
      "(0, NULL), (2, 'Varejo'), (3, NULL), (57, 'Inexistente'), (0, 'Contrato'), (4, ''),"
      " (60, NULL), (NULL::integer, NULL)");
  const std::vector<std::string> expected = {entry("2 - #Varejo", 2), entry("3 - #Revenda", 3),
                                             entry("4 - #Lista Fixa 04", 4),
                                             entry("60 - #Atacado", 60), "DE CONTRATO"};
  auto f = open_form(2);
  fill_header(*f);
  EXPECT_EQ(entries(*f), expected);  // the branch's lists are the procedure's
  f->cboPreco.Clear();
  ASSERT_TRUE(f->Interceptar_Fluxo_Lista_Preco());
  EXPECT_EQ(entries(*f), expected);
  EXPECT_EQ(f->cboPreco.ListIndex(), 0);
  EXPECT_EQ(f->price_list_number(), 2);
}

// Off, answered with nothing or failing, the hook leaves the selector as the branch filled it;
// a failure names the procedure. Answered only with lists the database lacks, it empties it.
TEST_F(OrderEntryPricesTest, PriceListProcedureFallsBackToTheBranchLists) {
  struct Case {
    const char* name;
    const char* procedure;  // nullptr: the setting names a procedure that does not exist
    bool result;
    bool message;
  };
  for (const Case& c : {Case{"off", "", false, false}, Case{"no rows", "NULL;", false, false},
                        Case{"unknown list",
                             "INSERT INTO Interceptacao_Fluxo_Vendas_Lista_Preco (ifvlp_tag,"
                             " ifvlp_lista_numero) VALUES (p_tag::text, 57);",
                             true, false},
                        Case{"missing", nullptr, false, true}}) {
    setting("ERP_SP_INTERCEPTACAO_FLUXO_PRECO_SELL_ORDER", "");
    auto f = open_form(2);
    fill_header(*f);
    const std::vector<std::string> before = entries(*f);
    ASSERT_FALSE(before.empty()) << c.name;
    if (c.procedure == nullptr)
      setting("ERP_SP_INTERCEPTACAO_FLUXO_PRECO_SELL_ORDER", "listas_inexistentes");
    else if (*c.procedure)
      procedure("ERP_SP_INTERCEPTACAO_FLUXO_PRECO_SELL_ORDER", "listas_pedido", c.procedure);
    const size_t shown = host.dialogs().size();
    if (c.message) host.answer(ui::vbOK);
    EXPECT_EQ(f->Interceptar_Fluxo_Lista_Preco(), c.result) << c.name;
    EXPECT_EQ(entries(*f), c.result ? std::vector<std::string>{} : before) << c.name;
    ASSERT_EQ(host.dialogs().size(), shown + (c.message ? 1 : 0)) << c.name;
    if (c.message) {
      const auto& d = host.dialogs().back();
      EXPECT_EQ(d.text.rfind("Não foi possível executar o procedimento de interceptação de fluxo"
                             " para carregar as listas de preço: listas_inexistentes\r\n\r\n",
                             0),
                0u);
      EXPECT_EQ(d.icon, ui::vbCritical);
    }
  }
}

// The procedure sees the document's header and the chosen product under its tag; the staging
// of this session is replaced at each call, another session's rows stay.
TEST_F(OrderEntryPricesTest, PriceListProcedureSeesTheStagedDocument) {
  conn().execute_script(
      "INSERT INTO Interceptacao_Fluxo_Sell_Order (iflx_tag, iflx_sessa_id) VALUES"
      " ('de outra estação', 99), ('anterior', 71);");
  list_answer(
      "(1, (SELECT iflx_vivi_cust_fkey || '/' || iflx_vivi_site || '/' ||"
      " coalesce(iflx_vivi_carr_paid, '-') FROM Interceptacao_Fluxo_Sell_Order WHERE iflx_tag ="
      " p_tag::text::citext)), (2, (SELECT coalesce(max(iflx_seli_prod_fkey), 'sem produto') FROM"
      " Interceptacao_Fluxo_Sell_Order_Iten WHERE iflx_tag = p_tag::text::citext))");
  auto f = open_form(2);
  fill_header(*f);
  choose_product(*f, "P2");
  const std::vector<std::string> got = entries(*f);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], entry("1 - #01000001/001/-", 1));
  EXPECT_EQ(got[1], entry("2 - #P2", 2));
  EXPECT_EQ(scalar("SELECT string_agg(iflx_tag::text, ',' ORDER BY iflx_tag) FROM"
                   " Interceptacao_Fluxo_Sell_Order WHERE iflx_tag IN ('de outra estação',"
                   " 'anterior')"),
            "de outra estação");
}

// The price-formation procedure answers in the staged line: untouched it gives the price handed
// in (six decimals kept), changed the new one, removed or never staged 0; off or failing, the
// price handed in with nothing staged or a message naming it.
TEST_F(OrderEntryPricesTest, PriceFormationProcedureAnswersInTheStagedLine) {
  struct Case {
    const char* name;
    const char* body;  // "": hook off; nullptr: the procedure does not exist
    std::string product;
    double answer;
    bool message;
  };
  const char* kTable = "Interceptacao_Fluxo_Sell_Order_Iten";
  for (const Case& c : {
           Case{"off", "", "P1", 12.345678, false},
           Case{"untouched", "NULL;", "P1", 12.345678, false},
           Case{"changed",
                "UPDATE Interceptacao_Fluxo_Sell_Order_Iten SET iflx_seli_prod_sell_price ="
                " iflx_seli_prod_sell_price * 2 + iflx_seli_pric_list::numeric WHERE iflx_tag ="
                " p_tag::text::citext AND iflx_seli_prod_fkey = 'P1';",
                "P1", 12.345678 * 2 + 3, false},
           Case{"removed",
                "DELETE FROM Interceptacao_Fluxo_Sell_Order_Iten WHERE iflx_tag = "
                "p_tag::text::citext;",
                "P1", 0, false},
           Case{"no product", "NULL;", "", 0, false},
           Case{"missing", nullptr, "P1", 12.345678, true},
       }) {
    if (c.body == nullptr)
      setting("ERP_SP_INTERCEPTACAO_FLUXO_FORMACAO_PRECO_SELL_ORDER", "forma_inexistente");
    else if (*c.body == '\0')
      setting("ERP_SP_INTERCEPTACAO_FLUXO_FORMACAO_PRECO_SELL_ORDER", "");
    else
      procedure("ERP_SP_INTERCEPTACAO_FLUXO_FORMACAO_PRECO_SELL_ORDER", "forma_preco", c.body);
    conn().execute(std::string("DELETE FROM ") + kTable);
    auto f = open_form(2);
    fill_header(*f);
    const size_t shown = host.dialogs().size();
    double price = 12.345678;
    if (c.message) host.answer(ui::vbOK);
    const double result = f->Interceptar_Fluxo_Formacao_Preco(3, price, c.product);
    EXPECT_NEAR(result, c.answer, 1e-9) << c.name;
    EXPECT_NEAR(price, c.answer, 1e-9) << c.name;
    EXPECT_EQ(host.dialogs().size(), shown + (c.message ? 1 : 0)) << c.name;
    if (c.message) {
      EXPECT_EQ(host.dialogs().back().text.rfind(
                    "Não foi possível executar o procedimento de interceptação de fluxo para "
                    "formar preço de venda: forma_inexistente\r\n\r\n",
                    0),
                0u);
    }
    if (c.body != nullptr && *c.body == '\0')
      EXPECT_EQ(scalar(std::string("SELECT count(*) FROM ") + kTable), "0");
  }
}

// Choosing a list offers its price to the procedure and shows the answer; the contract price
// is never offered.
TEST_F(OrderEntryPricesTest, ChosenListIsPricedThroughTheProcedure) {
  procedure("ERP_SP_INTERCEPTACAO_FLUXO_FORMACAO_PRECO_SELL_ORDER", "forma_preco",
            "UPDATE Interceptacao_Fluxo_Sell_Order_Iten SET iflx_seli_prod_sell_price ="
            " iflx_seli_prod_sell_price + 0.5 WHERE iflx_tag = p_tag::text::citext;");
  conn().execute(
      "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric) VALUES"
      " ('C1', '01000001', 'P1', 77.5)");
  auto f = open_form(2);
  fill_header(*f);
  choose_product(*f, "P1");
  f->Select_Price_List(1);
  f->cboPreco_Click();
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->txtProd_SellPrice.Text()), 100.5);
  f->Select_Price_List(0);
  ASSERT_EQ(f->cboPreco.Text(), "DE CONTRATO");
  f->cboPreco_Click();
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->txtProd_SellPrice.Text()), 77.5);
}

// On the ZUN installation the entry's spare values 1 and 2 carry the chosen increment factor
// and its multiplier to the procedure (0 and 0 while none is chosen).
TEST_F(OrderEntryPricesTest, IncrementFactorIsStagedForTheZunInstallation) {
  Session().CustomizationId = "zun";
  conn().execute("INSERT INTO Fator_Incremento (ftinc_id, ftinc_fator) VALUES (7, 1.25)");
  procedure("ERP_SP_INTERCEPTACAO_FLUXO_FORMACAO_PRECO_SELL_ORDER", "forma_preco",
            "UPDATE Interceptacao_Fluxo_Sell_Order_Iten SET iflx_seli_prod_sell_price ="
            " iflx_seli_prod_sell_price * iflx_seli_joke_numeric_02 + iflx_seli_joke_numeric_01"
            " WHERE iflx_tag = p_tag::text::citext;");
  struct Case {
    int factor;
    double price;
  };
  for (const Case& c : {Case{0, 0}, Case{7, 100 * 1.25 + 7}}) {
    auto f = open_form(2);
    fill_header(*f);
    f->Set_Fator_Incremento(c.factor);
    double price = 100;
    EXPECT_DOUBLE_EQ(f->Interceptar_Fluxo_Formacao_Preco(1, price, "P1"), c.price) << c.factor;
    EXPECT_EQ(f->Entry_Spare(1), c.factor);
    EXPECT_EQ(f->Entry_Spare(2), c.factor ? 1.25 : 0);
  }
}

class KrtPriceTest : public OrderEntryPricesTest {
 protected:
  void SetUp() override {
    OrderEntryPricesTest::SetUp();
    Session().Database = "krt";
    conn().execute_script(
        "UPDATE Site SET site_site = '001' WHERE site_code = '001';"
        "INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_ncm,"
        " alqit_aliquota) VALUES ('SP', 'SP', '', 18), ('MG', 'MG', '', 18), ('SP', 'MG', '', 12);"
        "INSERT INTO Product_Quotation (proq_prod_fkey, proq_data_cotacao, proq_unit_pric,"
        " proq_ipi) VALUES ('P1', '2026-03-01 08:00', 90, 5), ('P1', '2026-03-02 17:00', 120,"
        " 1), ('P1', '2026-03-02 09:00', 100, 10), ('P1', '2026-03-05', 0, 0);");
    // With list 1's margin of 10 and the state's ICMS of 18 the rates sum to 45.
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"ERP_KRT_FP_PADRAO_IRPJ", "5"},
                                                          {"ERP_KRT_FP_PADRAO_CSLL", "3"},
                                                          {"ERP_KRT_FP_PADRAO_PIS", "1"},
                                                          {"ERP_KRT_FP_PADRAO_COFINS", "3"},
                                                          {"ERP_KRT_FP_PADRAO_CPP", "2"},
                                                          {"ERP_KRT_FP_PADRAO_COMISSOES", "3"}})
      setting(key, value);
  }
  void branch_icms(const std::string& value) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_site, sett_valu) VALUES"
        " ('ERP_KRT_FP_PADRAO_ICMS', '001', $1)",
        {db::Value(value)});
  }
};

// The latest day's cheapest quotation is the cost, raised by its IPI; the rates and the list's
// margin gross it up: 110 / (1 - 45 %) = 200. A second list changes only the margin, even when
// the quotations changed meanwhile.
TEST_F(KrtPriceTest, DefaultPriceGrossesUpTheLatestQuotation) {
  auto f = open_form(2);
  fill_header(*f);
  choose_product(*f, "P1");
  EXPECT_DOUBLE_EQ(f->Get_KRT_List_Price(1, "P1", "01000001"), 200);
  const std::vector<double> inputs = {10, 100, 10, 0, 5, 3, 1, 3, 18, 2, 0, 3, 0, 0, 0, 0};
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(f->Entry_Spare(n), inputs[n - 1]) << n;
  conn().execute("DELETE FROM Product_Quotation");
  EXPECT_DOUBLE_EQ(f->Get_KRT_List_Price(2, "P1", "01000001"), 220);  // 110 / 0.50
  EXPECT_EQ(f->Entry_Spare(1), 15);
  EXPECT_DOUBLE_EQ(f->Get_KRT_List_Price(6, "P1", "01000001"), 733.33);  // 110 / 0.15
}

// A customer of another state: the branch's own ICMS row, DIFAL as the difference of the
// internal and interstate rates, and the DIFAL grossed up only for a final consumer.
TEST_F(KrtPriceTest, AnotherStateTakesTheBranchIcmsAndTheDifal) {
  conn().execute("UPDATE Customer SET cust_stat = 'MG' WHERE cust_pkey = '01000001'");
  setting("ERP_KRT_FP_PADRAO_ICMS", "4");  // the row without branch does not count
  branch_icms("12");
  struct Case {
    int final_consumer;
    double price;
  };
  const double without = 110 / (1 - 0.39);
  for (const Case& c : {Case{0, without}, Case{1, without / 0.94}}) {
    conn().execute("UPDATE Customer SET cust_consumidor_final = $1 WHERE cust_pkey = '01000001'",
                   {db::Value(c.final_consumer)});
    auto f = open_form(2);
    if (c.final_consumer == 1)  // the customer pick tells of the DIFAL
      host.answer(
          "ATENÇÃO! O Cliente é NÃO CONTRIBUINTE Fora do Estado, podendo haver destaque de "
          "DIFAL conforme legislação vigente.",
          ui::vbOK);
    fill_header(*f);
    choose_product(*f, "P1");
    EXPECT_DOUBLE_EQ(f->Get_KRT_List_Price(1, "P1", "01000001"), std::round(c.price * 100) / 100)
        << c.final_consumer;
    EXPECT_EQ(f->Entry_Spare(9), 12);
    EXPECT_EQ(f->Entry_Spare(16), 6);
  }
}

// Without a positive quotation the cost is 0 and so is the price; the next list looks again.
// The purchase IPI falls back to the product's extension row.
TEST_F(KrtPriceTest, NoQuotationGivesZeroUntilOneIsFound) {
  conn().execute_script(
      "DELETE FROM Product_Quotation;"
      "INSERT INTO Product_Extensao (prext_prod_fkey, prext_numeric_01) VALUES ('P1', 10);");
  auto f = open_form(2);
  fill_header(*f);
  choose_product(*f, "P1");
  EXPECT_EQ(f->Get_KRT_List_Price(1, "P1", "01000001"), 0);
  conn().execute(
      "INSERT INTO Product_Quotation (proq_prod_fkey, proq_data_cotacao, proq_unit_pric)"
      " VALUES ('P1', '2026-03-02', 100)");
  EXPECT_DOUBLE_EQ(f->Get_KRT_List_Price(1, "P1", "01000001"), 200);
  EXPECT_EQ(f->Entry_Spare(3), 10);
}

// Choosing a list on the KRT database shows the formed price in the price format and never
// runs the price-formation procedure; the added line keeps the formation inputs.
TEST_F(KrtPriceTest, ChosenListShowsTheFormedPrice) {
  procedure("ERP_SP_INTERCEPTACAO_FLUXO_FORMACAO_PRECO_SELL_ORDER", "forma_preco",
            "UPDATE Interceptacao_Fluxo_Sell_Order_Iten SET iflx_seli_prod_sell_price = 1;");
  conn().execute("UPDATE Product_Quotation SET proq_unit_pric = proq_unit_pric * 10");
  auto f = open_form(2);
  fill_header(*f);
  choose_product(*f, "P1");
  f->Select_Price_List(1);
  f->cboPreco_Click();
  EXPECT_EQ(f->panProd_Price.Caption(), "2.000,00");
  f->txtQty.SetText("1");
  f->cmdAdicionar_Click();
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  const ui::ReportRecord& r = f->rptItens.Records().Record(0);
  EXPECT_EQ(number(r, item_col::Unitario), 2000);
  EXPECT_EQ(number(r, item_col::Joke01 + 1), 1000);  // the cost
  EXPECT_EQ(number(r, item_col::Joke01 + 8), 18);    // the ICMS rate
}

class KrtFormationTest : public KrtPriceTest {
 protected:
  void SetUp() override {
    KrtPriceTest::SetUp();
    conn().execute_script(
        "INSERT INTO Product_Quotation (proq_prod_fkey, proq_data_cotacao, proq_unit_pric,"
        " proq_ipi) VALUES ('P2', '2026-03-02', 50, 0);"
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('G1', 'PRECOS');"
        "INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ('G1',"
        " '0000000001');");
    setting("KRT_GRUPO_ACESSO_TELA_PRECO", "G1");
  }
  // An order of two lines priced on the KRT lists: P1 (2 units, list 1) and P2 (3, list 2).
  std::unique_ptr<frmPedVenda> two_lines() {
    auto f = open_form(2);
    fill_header(*f);
    for (const auto& [code, list, qty] : {std::tuple{"P1", 1, "2"}, std::tuple{"P2", 2, "3"}}) {
      choose_product(*f, code);
      f->Select_Price_List(list);
      f->cboPreco_Click();
      f->txtQty.SetText(qty);
      f->cmdAdicionar_Click();
    }
    EXPECT_EQ(f->rptItens.Records().Count(), 2);
    return f;
  }
  const ui::ReportRecord& line(frmPedVenda& f, int i) { return f.rptItens.Records().Record(i); }
};

// The dialog shows every line with its inputs and the first line's rates; what the user
// changes there (a list, a rate) reaches every line, each priced, discounted 0 and taxed again,
// and the totals follow. The lines keep their keys.
TEST_F(KrtFormationTest, ConfirmedFormationRewritesEveryLine) {
  auto f = two_lines();
  host.on_modal<frmFormar_Preco_Venda_KRT_Novo>([&](frmFormar_Preco_Venda_KRT_Novo& d) {
    ASSERT_EQ(d.rptItens.Records().Count(), 2);
    const ui::ReportRecord& p1 = d.rptItens.Records().Record(0);
    EXPECT_EQ(text(p1, krt_col::UN), "UN");
    EXPECT_EQ(number(p1, krt_col::Tabela), 1);
    EXPECT_EQ(number(p1, krt_col::Margem), 10);
    EXPECT_EQ(number(p1, krt_col::Custo), 220);  // (100 + 10 % IPI) × 2
    EXPECT_DOUBLE_EQ(value(p1, krt_col::UnitarioSemDIFAL).to_double(), 200);
    EXPECT_EQ(d.Entrada_Aliquota_ICMS(), 18);
    EXPECT_EQ(d.panICMS_Interna.Caption(), "18,00");
    host.answer("As opções válidas são: 1, 2, 3, 4, 5 ou 6", ui::vbOK);
    ui::ReportRow& row = d.rptItens.Rows().Row(1);
    EXPECT_FALSE(d.rptItens.user_edit(row, *d.rptItens.Columns().Find(krt_col::Tabela), 7));
    EXPECT_TRUE(d.rptItens.user_edit(row, *d.rptItens.Columns().Find(krt_col::Tabela), 3));
    EXPECT_EQ(number(d.rptItens.Records().Record(1), krt_col::Margem), 20);
    d.txtCOFINS.SetText("8");  // the rates sum to 50 with list 1's margin
    d.txtCOFINS.LostFocus();
    EXPECT_DOUBLE_EQ(value(p1, krt_col::UnitarioSemDIFAL).to_double(), 220);
    host.answer("Confirma substituição dos preços e parâmetros?", ui::vbYes);
    d.cmdOK_Click();
  });
  EXPECT_TRUE(f->Price_Items_KRT());
  struct Expected {
    double price, margin, list;
  };
  const Expected expected[] = {{220, 10, 1}, {50 / (1 - 0.60), 20, 3}};  // P2: 50 / 0.40
  double total = 0;
  for (int i = 0; i < 2; ++i) {
    const ui::ReportRecord& r = line(*f, i);
    EXPECT_DOUBLE_EQ(number(r, item_col::Unitario), expected[i].price) << i;
    EXPECT_DOUBLE_EQ(number(r, item_col::PrecoLista), expected[i].price) << i;
    EXPECT_EQ(number(r, item_col::Desconto), 0) << i;
    EXPECT_EQ(number(r, item_col::Joke01), expected[i].margin) << i;
    EXPECT_EQ(number(r, item_col::ListaPreco), expected[i].list) << i;
    EXPECT_EQ(number(r, item_col::Joke01 + 7), 8) << i;  // COFINS
    EXPECT_EQ(r.Item(item_col::Joke01 + 7).Caption(), "8,00") << i;
    total += number(r, item_col::SubTotal);
  }
  EXPECT_DOUBLE_EQ(total, 220 * 2 + 125 * 3);
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->panTotal_Pedido.Caption()), total);
}

// Closed without confirming, or refused to a user outside the group, nothing changes.
TEST_F(KrtFormationTest, UnconfirmedFormationChangesNothing) {
  for (bool member : {true, false}) {
    auto f = two_lines();
    if (member) {
      host.on_modal<frmFormar_Preco_Venda_KRT_Novo>([&](frmFormar_Preco_Venda_KRT_Novo& d) {
        d.txtCOFINS.SetText("8");
        d.txtCOFINS.LostFocus();
        d.cmdFechar_Click();
      });
    } else {
      // Turned away as the dialog opens: it closes itself.
      conn().execute("DELETE FROM VOQ_Users_Groups");
      host.answer("Acesso negado. Solicite acesso ao administrador responsável.", ui::vbOK);
    }
    EXPECT_FALSE(f->Price_Items_KRT()) << member;
    EXPECT_EQ(number(line(*f, 0), item_col::Unitario), 200) << member;
    EXPECT_EQ(number(line(*f, 0), item_col::Joke01 + 7), 3) << member;
  }
}

// The formation opens from a line's double click, only while the document may change.
TEST_F(KrtFormationTest, LineDoubleClickOpensTheFormation) {
  auto f = two_lines();
  bool shown = false;
  host.on_modal<frmFormar_Preco_Venda_KRT_Novo>([&](frmFormar_Preco_Venda_KRT_Novo& d) {
    shown = true;
    d.cmdFechar_Click();
  });
  f->rptItens.RowDblClick(f->rptItens.Rows().Row(0), nullptr);
  EXPECT_TRUE(shown);
  shown = false;
  f->SetUpdatable(false);
  f->rptItens.RowDblClick(f->rptItens.Rows().Row(0), nullptr);
  EXPECT_FALSE(shown);
}

// What the user may change follows his mode: free (anything), restricted (around the bases),
// fixed (the bases and a margin of 5).
TEST(TolvaItemTest, LimitsFollowThePricingMode) {
  struct Case {
    bool free, restricted;
    double markup_min, markup_max, quotation_min, quotation_max, margin_min, margin_max;
  };
  for (const Case& c :
       {Case{true, true, 0, 999999, 0, 999999, 0, 999999},
        Case{false, true, 25, 35, 4.75, 5.25, 0, 5}, Case{false, false, 30, 30, 5, 5, 5, 5}}) {
    Cls_Formar_Preco_TOLVAFIRE_Item i;
    i.Entrada_Autorizado_Livre = c.free;
    i.Entrada_Autorizado_Restrito = c.restricted;
    i.Entrada_Markup_Base = 30;
    i.Entrada_Cotacao_Base = 5;
    i.Atualizar_Limites_Alteracao();
    EXPECT_DOUBLE_EQ(i.mvarMarkup_Minimo, c.markup_min);
    EXPECT_DOUBLE_EQ(i.mvarMarkup_Maximo, c.markup_max);
    EXPECT_DOUBLE_EQ(i.mvarCotacao_Minimo, c.quotation_min);
    EXPECT_DOUBLE_EQ(i.mvarCotacao_Maximo, c.quotation_max);
    EXPECT_DOUBLE_EQ(i.mvarMargem_Neg_Minimo, c.margin_min);
    EXPECT_DOUBLE_EQ(i.mvarMargem_Neg_Maximo, c.margin_max);
  }
  Cls_Formar_Preco_TOLVAFIRE_Item ex;
  ex.Entrada_Custo_Net_Fabricante = 100;
  ex.Entrada_Markup = 20;
  ex.Entrada_Margem_Negociacao = 5;
  ex.Entrada_Perc_Comissao_V2 = 3;
  ex.Calcular_Valores_EX();
  EXPECT_DOUBLE_EQ(ex.Saida_Preco_Venda_EX, 130.43);  // 120 / 0.92
}

class TolvaFormationTest : public OrderEntryPricesTest {
 protected:
  void SetUp() override {
    OrderEntryPricesTest::SetUp();
    Session().Database = "TolvaFire";
    conn().execute_script(
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('LIVRE', 'Livre'),"
        " ('RESTR', 'Restrito');"
        "INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ('LIVRE',"
        " '0000000001');");
    setting("TOLVAFIRE_FORM_PRECO_LIVRE", "LIVRE");
    setting("TOLVAFIRE_FORM_PRECO_RESTRITO", "RESTR");
  }
  // Two lines at their list price of 100 and 50, ICMS 18 %, with the formation inputs: net
  // cost 100, import factor 10, markup 0, quotation 5, margin 5.
  std::unique_ptr<frmPedVenda> two_lines() {
    auto f = open_form(2);
    fill_header(*f);
    add_line(*f, "P1", 2, 100);
    add_line(*f, "P2", 1, 50);
    for (int i = 0; i < 2; ++i) {
      ui::ReportRecord& r = f->rptItens.Records().Record(i);
      set_cell(r, item_col::ICMS, 18.0);
      set_cell(r, item_col::ItemKey, "LINHA" + std::to_string(i));
      const double inputs[] = {100, 10, 0, 5, 5};
      for (int n = 0; n < 5; ++n) set_cell(r, item_col::Joke01 + n, inputs[n]);
    }
    return f;
  }
};

// A free user's changed markup reprices only that line at the national price, with its taxes
// and discount against the list price; the untouched line keeps everything; both keep their
// keys.
TEST_F(TolvaFormationTest, AcceptedFormationRewritesTheChangedLines) {
  auto f = two_lines();
  double effective = 0;
  host.on_modal<frmFormar_Preco_Venda_Tolva_Multiplo>([&](frmFormar_Preco_Venda_Tolva_Multiplo& d) {
    ASSERT_EQ(d.rptItens.Records().Count(), 2);
    ui::ReportRow& row = d.rptItens.Rows().Row(0);
    host.answer("O valor digitado é inválido.", ui::vbOK);
    EXPECT_FALSE(d.rptItens.user_edit(row, *d.rptItens.Columns().Find(tolva_col::Markup), "x"));
    EXPECT_TRUE(d.rptItens.user_edit(row, *d.rptItens.Columns().Find(tolva_col::Markup), 20.0));
    const ui::ReportRecord& r = d.rptItens.Records().Record(0);
    effective = value(r, tolva_col::ICMSEfetiva).to_double();
    EXPECT_DOUBLE_EQ(effective, std::round(value(r, tolva_col::ICMSBase).to_double() * 18) / 100);
    EXPECT_DOUBLE_EQ(value(r, tolva_col::PVL).to_double(), 694.74);
    d.cmdOK_Click();
  });
  f->Price_Items_Tolva();
  // PVL = 1.1 × 100 × 5 × 1.2 / 0.95 = 694.74, over 1 − effective ICMS − 9.25 %, one decimal.
  const double price =
      std::round(std::round(694.74 / (1 - effective / 100 - 0.0925) * 100) / 10) / 10;
  const ui::ReportRecord& changed = f->rptItens.Records().Record(0);
  EXPECT_DOUBLE_EQ(number(changed, item_col::Unitario), price);
  EXPECT_DOUBLE_EQ(number(changed, item_col::Desconto),
                   frmPedVenda::read_number(vb::Format(100 - price, "Standard")));
  EXPECT_DOUBLE_EQ(number(changed, item_col::SubTotal), 2 * price);
  EXPECT_EQ(number(changed, item_col::Joke01 + 2), 20);
  EXPECT_EQ(text(changed, item_col::ItemKey), "LINHA0");
  const ui::ReportRecord& kept = f->rptItens.Records().Record(1);
  EXPECT_EQ(number(kept, item_col::Unitario), 50);
  EXPECT_EQ(number(kept, item_col::Joke01 + 2), 0);
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->panTotal_Pedido.Caption()), 2 * price + 50);
}

// A user in neither group keeps the base markup; closing the dialog changes no line.
TEST_F(TolvaFormationTest, FixedModeAndCancelLeaveTheLines) {
  conn().execute("DELETE FROM VOQ_Users_Groups");
  auto f = two_lines();
  host.on_modal<frmFormar_Preco_Venda_Tolva_Multiplo>([&](frmFormar_Preco_Venda_Tolva_Multiplo& d) {
    ui::ReportRow& row = d.rptItens.Rows().Row(0);
    host.answer("O valor excede os limites mínimos e máximos (0,00 - 0,00)", ui::vbOK);
    EXPECT_FALSE(d.rptItens.user_edit(row, *d.rptItens.Columns().Find(tolva_col::Markup), 20.0));
    EXPECT_TRUE(d.rptItens.user_edit(row, *d.rptItens.Columns().Find(tolva_col::ComissaoV1), 2.0));
    d.cmdFechar_Click();
  });
  f->Price_Items_Tolva();
  EXPECT_EQ(number(f->rptItens.Records().Record(0), item_col::Unitario), 100);
  EXPECT_EQ(number(f->rptItens.Records().Record(0), item_col::Joke01 + 5), 0);
}

// The save stores the product's price on the line's list as it stands, beside the line's own
// list price.
TEST_F(OrderEntryPricesTest, SaveTakesTheProductsListPrice) {
  auto f = open_form(2);
  fill_header(*f);
  choose_product(*f, "P1");
  f->Select_Price_List(1);
  f->cboPreco_Click();
  f->txtQty.SetText("2");
  f->cmdAdicionar_Click();
  conn().execute("UPDATE Product SET prod_sell_price = 120 WHERE prod_pkey = 'P1'");
  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess());
  EXPECT_EQ(scalar("SELECT seli_prod_sell_price::numeric(10,2) || '/' ||"
                   " seli_orig_pric::numeric(10,2) FROM Sell_Order_Iten"),
            "120.00/100.00");
}

// Each line stores its product's price on the line's list as the register holds it at the
// save: lists 1 to 10 the product's own columns in the price format, another number a named
// list's item, 0 where there is none.
TEST_F(OrderEntryPricesTest, EachLineStoresItsProductsPriceOnItsList) {
  conn().execute_script(
      "UPDATE Product SET prod_sell_pric3 = 33.33333 WHERE prod_pkey = 'P2';"
      "INSERT INTO Produto_Lista_Preco (prolp_id, prolp_nome) VALUES (60, 'Atacado');"
      "INSERT INTO Produto_Lista_Preco_Item (plpit_prolp_id, plpit_prod_fkey, plpit_preco)"
      " VALUES (60, 'P1', 87.654321);");
  auto f = open_form(2);
  fill_header(*f);
  add_lines(*f, {{"P1", 1}, {"P2", 3}, {"P1", 60}, {"P2", 60}, {"P1", 5}});
  conn().execute("UPDATE Product SET prod_sell_price = 120 WHERE prod_pkey = 'P1'");
  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess()) << (pending.texts.empty() ? "" : pending.texts[0]);
  EXPECT_EQ(scalar("SELECT string_agg(seli_prod_fkey || ' ' || seli_pric_list || ' ' ||"
                   " seli_prod_sell_price::float8, ', ' ORDER BY seli_orde) FROM Sell_Order_Iten"),
            "P1 1 120, P2 3 33.3333, P1 60 87.6543, P2 60 0, P1 5 0");
}

// A customer whose type imposes list 2: the save is blocked for each line on another list,
// except a product of a contract price of the customer's, which is priced on its own.
TEST_F(OrderEntryPricesTest, TheCustomersTypeListIsImposedOnEveryLineButContractPrices) {
  product("P3", 30);
  conn().execute_script(
      "INSERT INTO Customer_Type (cuty_pkey, cuty_desc, cuty_lista_padrao, cuty_pedido) VALUES"
      " ('T2', 'REVENDA', 2, 1);"
      "UPDATE Customer SET cust_cuty_fkey = 'T2';"
      "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric) VALUES"
      " ('CP1', '01000001', 'P2', 9.5), ('CP2', '01000001', 'P3', 0.001);");
  auto f = open_form(2);
  fill_header(*f);
  add_lines(*f, {{"P1", 1}, {"P1", 2}, {"P2", 1}, {"P3", 1}});
  f->cmdSave_Click();
  EXPECT_TRUE(f->CurrentKey().empty());
  std::vector<std::string> refused;
  for (const std::string& t : pending.texts)
    if (t.find("lista de preço adotada") != std::string::npos) refused.push_back(t);
  EXPECT_EQ(refused,
            (std::vector<std::string>{
                "A lista de preço adotada é inválidada para o item P1, conforme os dados do "
                "cliente utilizado.",
                "A lista de preço adotada é inválidada para o item P3, conforme os dados do "
                "cliente utilizado."}));
}

// The customer's last price of a product on an order: the newest sale order holding the
// product (undated orders last, the greater key first on the same date), its first line of the
// product by key; orders of other customers or of movement types that are no sale do not count.
TEST_F(OrderEntryPricesTest, LastOrderPriceIsTheNewestSaleOrderOfTheCustomerWithTheProduct) {
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda) VALUES"
      " ('01TRAN', 'TRAN', 'TRANSFERENCIA', 0);"
      "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000002', 'Cliente Dois');"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_moty_fkey,"
      " vivi_regi_date) VALUES"
      " ('K0', '0000000010', '01000001', '01VEND', '2024-01-10'),"
      " ('K1', '0000000011', '01000001', '01VEND', '2024-01-10'),"
      " ('K2', '0000000012', '01000001', '01VEND', '2024-02-01'),"
      " ('K3', '0000000013', '01000001', '01TRAN', '2024-03-01'),"
      " ('K4', '0000000014', '01000002', '01VEND', '2024-04-01'),"
      " ('K5', '0000000015', '01000001', '01VEND', NULL);"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_unit_pric)"
      " VALUES ('L0', 'K0', 'P1', 44), ('L1b', 'K1', 'P1', 11), ('L1a', 'K1', 'P1', 12),"
      " ('L2', 'K2', 'P2', 22), ('L3', 'K3', 'P1', 99), ('L4', 'K4', 'P1', 77),"
      " ('L5', 'K5', 'P1', 55), ('L5b', 'K5', 'P3', 33);");
  const struct {
    const char* product;
    const char* expected;
  } cases[] = {
      {"P1", "12 0000000011"}, {"P2", "22 0000000012"}, {"P3", "33 0000000015"}, {"P4", "none"}};
  for (const auto& c : cases) {
    const auto last = order_entry::last_price(order_entry::kOrder, "01000001", c.product);
    EXPECT_EQ(last ? vb::Format(last->price, "0") + " " + last->number : "none", c.expected)
        << c.product;
  }
}

}  // namespace
}  // namespace sales::test
