// The item lines of the entry form: the totals and their one grand total, the shares of the
// header amounts, the withheld ISS, the price lists, the maximum discount on every path that
// prices a line, the repeated item replacing the line being changed, and the last price.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui/constants.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class OrderEntryItemsTest : public OrderEntryTest {
 protected:
  ui::ReportRecord& line(frmPedVenda& f, int i) { return f.rptItens.Records().Record(i); }
  double panel(const ui::Panel& p) { return frmPedVenda::read_number(p.Caption()); }
  static constexpr const char* kDenied =
      "Autorização Não Concedida.\r\n\r\nO Acesso foi negado ou a autenticação foi cancelada "
      "pelo usuário! Não houve liberação do recurso. Verifique se o usuário utilizado para a "
      "liberação possui atributos de gerência e demais diretivas que permitam liberar esse "
      "recurso.";
};

// Prices with more than two decimals, IPI, freight and a discount: the panel, the installments'
// total, the grand total, the stored value and the invoice model's own total agree to the
// cent; the installments split exactly that total.
TEST_F(OrderEntryItemsTest, TotalsAreOneAmountEqualToTheInvoiceModel) {
  auto f = open_form(2);
  fill_header(*f);
  f->txtFrete.SetText("10,00");
  f->txtValor_Desconto.SetText("5,00");
  add_line(*f, "P1", 3, 33.335);
  add_line(*f, "P2", 7, 1.4449);
  host.answer("Adicionar Item", ui::vbNo);
  add_line(*f, "P1", 1, 0.005);

  fiscal::Cls_NotaFiscal model;
  model.Pais_Destino("BRASIL");
  model.Estado_Destino("SP");
  model.Moty_Pkey("01VEND");
  model.Frete_Valor(vb::Currency::from_double(10));
  model.Desconto_Nota_Valor(vb::Currency::from_double(5));
  for (int i = 0; i < f->rptItens.Records().Count(); ++i) {
    auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(model.Item_Document());
    item->Prod_Pkey(text(line(*f, i), item_col::ProdKey));
    item->Quantidade(vb::Currency::from_double(number(line(*f, i), item_col::Qtde)));
    item->Unitario(number(line(*f, i), item_col::Unitario));
    item->IPI_Aliquota(vb::Currency::from_double(number(line(*f, i), item_col::IPI)));
    item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_double(100));
    model.Add_Item(item);
  }
  model.CalculateBuffer(true, false, "01000001", {}, true, "001");

  const double total = f->Total_Geral().to_double();
  EXPECT_DOUBLE_EQ(total, model.Total_Nota().to_double());
  EXPECT_EQ(f->panTotal_Pedido.Caption(), f->panDuplicatas_Total_Pedido.Caption());
  EXPECT_DOUBLE_EQ(panel(f->panTotal_Pedido), total);
  double split = 0;
  for (int i = 0; i < f->rptDuplicatas.Records().Count(); ++i)
    split += number(f->rptDuplicatas.Records().Record(i), dup_col::Valor);
  EXPECT_NEAR(split, total, 1e-9);
  EXPECT_EQ(panel(f->panDuplicatas_Saldo), 0);
  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess());
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(scalar("SELECT vivi_valu FROM Sell_Order")), total);
}

// The header amounts are shared by the lines' values, the last line taking the rest; one line
// takes all; a grid worth nothing shares them by line, so they still add up.
TEST_F(OrderEntryItemsTest, HeaderAmountsAreSharedOverTheLines) {
  auto f = open_form(2);
  fill_header(*f);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) host.answer("Adicionar Item", ui::vbNo);
    add_line(*f, "P1", 1, 10);
  }
  f->txtFrete.SetText("100");
  f->txtValor_Seguro.SetText("0");
  f->CalculaTotais(false);
  EXPECT_NEAR(number(line(*f, 0), item_col::FreteRat), 33.33, 1e-9);
  EXPECT_NEAR(number(line(*f, 1), item_col::FreteRat), 33.33, 1e-9);
  EXPECT_NEAR(number(line(*f, 2), item_col::FreteRat), 33.34, 1e-9);
  EXPECT_EQ(number(line(*f, 2), item_col::SeguroRat), 0);
  EXPECT_EQ(panel(f->panQtde), 3);

  for (int i = 0; i < 3; ++i) set_cell(line(*f, i), item_col::Unitario, 0.0);
  f->txtFrete.SetText("60");
  f->CalculaTotais(false);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(number(line(*f, i), item_col::FreteRat), 20, 1e-9);
}

// A customer who withholds ISS at a branch with a rate: 5% of the services is withheld and
// the installments cover the rest.
TEST_F(OrderEntryItemsTest, WithheldIssIsLeftOutOfTheInstallments) {
  conn().execute_script(
      "UPDATE Customer SET cust_retem_issqn = 1 WHERE cust_pkey = '01000001';"
      "UPDATE Site SET site_site = '001', site_aliquota_issqn = 5 WHERE site_code = '001';"
      "UPDATE Product SET prod_service = 1 WHERE prod_pkey = 'P1';");
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 10, 100);
  add_line(*f, "P2", 1, 50);
  EXPECT_EQ(panel(f->panTotal_Servicos), 1000);
  EXPECT_EQ(panel(f->panDuplicatas_Retido), 50);
  double split = 0;
  for (int i = 0; i < f->rptDuplicatas.Records().Count(); ++i)
    split += number(f->rptDuplicatas.Records().Record(i), dup_col::Valor);
  EXPECT_NEAR(split, f->Total_Geral().to_double() - 50, 1e-9);
  EXPECT_EQ(panel(f->panDuplicatas_Saldo), 0);
}

// The totals take each product's tax origin and service flag from the lines' shared product
// read, as the products' own columns give them: trimmed, NULL as none and not a service, keys
// without regard to case, nothing for a missing product; and the customer's facts beside.
TEST_F(OrderEntryItemsTest, TheTotalsTakeTheProductsFromTheLinesSharedRead) {
  conn().execute_script(
      "UPDATE Product SET prod_trib_situ_a = ' 2 ', prod_service = 1 WHERE prod_pkey = 'P1';"
      "UPDATE Product SET prod_trib_situ_a = NULL, prod_service = NULL WHERE prod_pkey = 'P2';"
      "UPDATE Customer SET cust_consumidor_final = 1, cust_retem_issqn = NULL;"
      "UPDATE Site SET site_site = '001', site_aliquota_issqn = 5 WHERE site_code = '001';");
  const std::vector<std::string> keys{"P1", "p1", "P2", "NONE"};
  const order_entry::TotalsFacts facts = order_entry::totals_facts(
      "01000001", "001", keys, *order_entry::product_facts("01VEND", keys));
  std::map<std::string, std::string> products;
  for (const auto& [key, p] : facts.products)
    products[key] = p.trib_a + "|" + (p.service ? "service" : "product");
  EXPECT_EQ(products,
            (std::map<std::string, std::string>{{"p1", "2|service"}, {"p2", "|product"}}));
  EXPECT_EQ(facts.coun + "|" + facts.stat, "BRASIL|SP");
  EXPECT_TRUE(facts.final_consumer);
  EXPECT_FALSE(facts.withholds_iss);
  EXPECT_EQ(facts.site_iss_rate, 5);
  // An unregistered customer has no facts; the products still have theirs.
  const order_entry::TotalsFacts none = order_entry::totals_facts("01999999", "001", keys);
  EXPECT_EQ(none.coun + none.stat, "");
  EXPECT_FALSE(none.final_consumer);
  EXPECT_EQ(none.products.size(), 2u);
}

// A saved budget and order loaded: the lines' own read gives their products' columns to the
// totals, which read only the fiscal histories. Recalculating afterwards, every product read
// anew, changes no cell and no total: products with taxes, a history for the movement type,
// NULL columns and a service.
TEST_F(OrderEntryItemsTest, TheLoadGivesTheTaxesARecalculationGives) {
  conn().execute_script(
      "UPDATE Moviment_Type SET moty_calc_icms = 1, moty_calc_subst_trib = 1, moty_calc_ipi = 1,"
      " moty_calc_pis = 1, moty_calc_cofins = 1 WHERE moty_pkey = '01VEND';"
      "UPDATE Product SET prod_perc_iva = 40, prod_fisc_clas = '8471.30.12', prod_fabricado = 1,"
      " prod_trib_situ_a = '1' WHERE prod_pkey = 'P1';"
      "UPDATE Product SET prod_fisc_clas = NULL, prod_perc_iva = NULL, prod_defa_tax1 = NULL"
      " WHERE prod_pkey = 'P2';"
      "INSERT INTO Historicos_Fiscais (hifs_nome, hifs_desc) VALUES ('ST', 'ST');"
      "INSERT INTO Product_Historicos_Fiscais (prhi_prod_fkey, prhi_hifs_id, prhi_uso,"
      " prhi_moty_fkey) SELECT 'P1', hifs_id, 'D', '01VEND' FROM Historicos_Fiscais;");
  product("S1", 30);
  conn().execute("UPDATE Product SET prod_service = 1 WHERE prod_pkey = 'S1'");
  const auto cells = [](frmPedVenda& f) {
    std::string out;
    for (int i = 0; i < f.rptItens.Records().Count(); ++i) {
      const ui::ReportRecord& r = f.rptItens.Records().Record(i);
      for (int c = 0; c < r.ItemCount(); ++c) out += r.Item(c).Caption() + "|";
      out += "\n";
    }
    for (const ui::Panel* p : {&f.panTotal_Produtos, &f.panTotal_Servicos, &f.panTotal_ICMS,
                               &f.panTotal_IPI, &f.panTotal_ICMS_ST, &f.panTotal_Pedido})
      out += p->Caption() + "|";
    return out;
  };
  for (long type : {1L, 2L}) {
    auto f = open_form(type);
    fill_header(*f);
    add_line(*f, "P1", 2, 100);
    add_line(*f, "P2", 3, 50);
    add_line(*f, "S1", 1, 30);
    f->cmdSave_Click();
    ASSERT_TRUE(f->Sucess()) << type;
    auto g = open_form(type);
    g->VoqLoad(f->CurrentKey());
    ASSERT_EQ(g->rptItens.Records().Count(), 3) << type;
    const std::string loaded = cells(*g);
    EXPECT_EQ(number(g->rptItens.Records().Record(0), item_col::IVA), 40)
        << type << " the product's IVA was not read";
    g->CalculaTotais(false);
    EXPECT_EQ(cells(*g), loaded) << type;
  }
}

// Each list prices the product: a numbered list by the form's price format, a named list, a
// named list chosen through its alias number, the contract price (0 on an export sale).
TEST_F(OrderEntryItemsTest, PriceListsPriceTheProduct) {
  setting("SELLER_PRICE_STANDARD", "1");
  conn().execute_script(
      "UPDATE Product SET prod_sell_pric2 = 12.3456 WHERE prod_pkey = 'P1';"
      "INSERT INTO Produto_Lista_Preco (prolp_id, prolp_nome, prolp_joke_01) VALUES"
      " (20, 'ATACADO', '77');"
      "INSERT INTO Produto_Lista_Preco_Item VALUES (20, 'P1', 88.125);"
      "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric) VALUES"
      " ('C1', '01000001', 'P1', 77.5);"
      "INSERT INTO Monetary (mone_pkey, mone_code, mone_desc) VALUES ('USD', 'USD', 'DOLAR');");
  struct Case {
    int list;
    bool exporting;
    const char* entry_starts;
    double price;
  };
  for (const Case& c : {Case{2, false, "2 - #", 12.35}, Case{20, false, "20 - ATACADO", 88.13},
                        Case{77, false, "20 - ATACADO", 88.13}, Case{0, false, "DE CONTRATO", 77.5},
                        Case{0, true, "DE CONTRATO", 0}}) {
    auto f = open_form(2);
    fill_header(*f);
    if (c.exporting) f->chkExportacao.SetValue(1);
    f->perProduto.SetCode("P1");
    f->perProduto.RaiseLookup(ui::kLookupCode);
    f->Select_Price_List(c.list);
    ASSERT_GE(f->cboPreco.ListIndex(), 0) << c.list;
    EXPECT_EQ(f->cboPreco.Text().rfind(c.entry_starts, 0), 0u) << c.list;
    f->cboPreco_Click();
    EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->panProd_Price.Caption()), c.price) << c.list;
    EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->txtProd_SellPrice.Text()), c.price) << c.list;
  }
  auto f = open_form(2);
  EXPECT_DOUBLE_EQ(f->Get_List_Price("P1", 20), 88.125);  // a named list comes unrounded
  f->Select_Price_List(55);
  EXPECT_EQ(f->cboPreco.ListIndex(), -1);
}

// The maximum discount is released by a manager on every path that prices a line: Add and
// the grid's discount and unit price. Refused, nothing changes; the maximum itself passes.
TEST_F(OrderEntryItemsTest, MaximumDiscountIsAskedOnEveryPath) {
  setting("VIVI_MAX_DESCONTO", "10");
  setting("ERP_VIVI_GRID_EDITAR_DESCONTO", "1");
  setting("ERP_VIVI_GRID_EDITAR_UNITARIO", "1");
  const std::string excess = "O desconto concedido excede o máximo permitido (10,00%).";
  auto f = open_form(2);
  fill_header(*f);
  f->Show();
  f->tabPedido_Orcamento.SetTab(1);

  host.answer(kDenied, ui::vbOK);
  add_line(*f, "P1", 1, 85);  // 15% off list 100
  EXPECT_EQ(pending.texts, (std::vector<std::string>{excess}));
  EXPECT_EQ(f->rptItens.Records().Count(), 0);

  pending = PendingLog{};
  add_line(*f, "P1", 1, 90);  // exactly the maximum
  EXPECT_FALSE(pending.shown);
  ASSERT_EQ(f->rptItens.Records().Count(), 1);

  struct Edit {
    int column;
    double value;
  };
  for (const Edit& e : {Edit{item_col::Desconto, 12}, Edit{item_col::Unitario, 80}}) {
    pending = PendingLog{};
    host.answer(kDenied, ui::vbOK);
    ui::ReportRow& row = f->rptItens.Rows().Row(0);
    EXPECT_FALSE(f->rptItens.user_edit(row, *f->rptItens.Columns().Find(e.column), e.value));
    EXPECT_EQ(pending.texts, (std::vector<std::string>{excess})) << e.column;
    EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::Unitario), 90) << e.column;
  }
  pending = PendingLog{};
  pending.authorise = true;
  ui::ReportRow& row = f->rptItens.Rows().Row(0);
  EXPECT_TRUE(f->rptItens.user_edit(row, *f->rptItens.Columns().Find(item_col::Desconto), 20.0));
  EXPECT_TRUE(pending.shown);
  EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::Unitario), 80);
  EXPECT_DOUBLE_EQ(panel(f->panTotal_Produtos), 80);
}

// Changing the second of two lines of one product and adding it again with Yes replaces that
// line, not the first one.
TEST_F(OrderEntryItemsTest, RepeatedItemReplacesTheLineBeingChanged) {
  auto f = open_form(2);
  fill_header(*f);
  f->Show();
  f->tabPedido_Orcamento.SetTab(1);
  add_line(*f, "P1", 1, 100);
  host.answer("Adicionar Item", ui::vbNo);
  add_line(*f, "P1", 2, 100);
  ASSERT_EQ(f->rptItens.Records().Count(), 2);

  f->rptItens.user_select(f->rptItens.Rows().Row(1));
  f->cmdAlterar_Click();
  EXPECT_EQ(f->txtQty.Text(), "2");
  f->txtQty.SetText("5");
  host.answer("Adicionar Item", ui::vbYes);
  host.answer("Confirma remoção do item selecionado?", ui::vbYes);
  f->cmdAdicionar_Click();
  ASSERT_EQ(f->rptItens.Records().Count(), 2);
  EXPECT_EQ(number(line(*f, 0), item_col::Qtde), 1);
  EXPECT_EQ(number(line(*f, 1), item_col::Qtde), 5);

  host.answer("Adicionar Item", ui::vbCancel);
  add_line(*f, "P1", 9, 100);
  EXPECT_EQ(f->rptItens.Records().Count(), 2);
}

// A stored line changed and added again keeps its stored key, so the save updates that line
// instead of dropping it and inserting another; an order line whose quantity changed is stored
// anew, since an order's save never changes a stored line's quantity.
TEST_F(OrderEntryItemsTest, ReplacedStoredLineKeepsItsKey) {
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 1, 100);
  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess());
  const std::string stored = scalar("SELECT seli_pkey FROM Sell_Order_Iten");
  struct Case {
    const char* qty;
    double price;
    bool kept;
  };
  for (const Case& c : {Case{"1", 95, true}, Case{"4", 90, false}}) {
    auto g = open_form(2);
    g->VoqLoad(f->CurrentKey());
    g->Show();
    g->tabPedido_Orcamento.SetTab(1);
    g->rptItens.user_select(g->rptItens.Rows().Row(0));
    g->cmdAlterar_Click();
    g->txtQty.SetText(c.qty);
    g->txtProd_SellPrice.SetText(std::to_string(c.price));
    host.answer("Adicionar Item", ui::vbYes);
    host.answer("Confirma remoção do item selecionado?", ui::vbYes);
    g->cmdAdicionar_Click();
    ASSERT_EQ(g->rptItens.Records().Count(), 1);
    g->cmdSave_Click();
    ASSERT_TRUE(g->Sucess());
    EXPECT_EQ(scalar("SELECT seli_pkey FROM Sell_Order_Iten") == stored, c.kept) << c.qty;
    EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten"), "1");
    EXPECT_EQ(frmPedVenda::read_number(scalar("SELECT seli_qty FROM Sell_Order_Iten")),
              frmPedVenda::read_number(c.qty));
    EXPECT_EQ(frmPedVenda::read_number(scalar("SELECT seli_unit_pric FROM Sell_Order_Iten")),
              c.price);
  }
}

// Weights and volumes from the products; an exploded kit counts once as its kit product; the
// cubage tag is added below the memo's text and replaced by the next calculation.
TEST_F(OrderEntryItemsTest, WeightsVolumesAndCubageFromTheProducts) {
  conn().execute_script(
      "UPDATE Product SET prod_peso_bruto = 1.5, prod_peso_liquido = 1.2 WHERE prod_pkey = 'P1';"
      "UPDATE Product SET prod_peso_bruto = 100, prod_cubagem_altura = 50,"
      " prod_cubagem_largura = 40, prod_cubagem_comprimento = 30 WHERE prod_pkey = 'P2';");
  const std::string question =
      "Confirma cálculo dos pesos baseado no peso unitário informado no cadastro dos produtos?";
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 2, 100);
  host.answer("Adicionar Item", ui::vbNo);
  add_line(*f, "P1", 2, 100);
  f->txtMemo.SetText("Entregar pela manhã");
  host.answer(question, ui::vbYes);
  f->cmdCalc_Peso_Click();
  EXPECT_EQ(f->txtCarr_PesoBruto.Text(), "6");
  EXPECT_EQ(f->txtCarr_PesoLiquido.Text(), "4,8");
  EXPECT_EQ(f->txtCarr_Qtde.Text(), "4");
  EXPECT_EQ(f->txtMemo.Text(), "Entregar pela manhã");  // no cubage: the memo stays

  // Two component lines of one kit of 10 units of P2.
  for (int i = 0; i < 2; ++i) {
    ui::ReportRecord& r = line(*f, i);
    set_cell(r, item_col::KitPai, std::string("P2"));
    set_cell(r, item_col::KitChave, std::string("K1"));
    set_cell(r, item_col::KitPaiQtde, 10.0);
  }
  host.answer(question, ui::vbYes);
  f->cmdCalc_Peso_Click();
  EXPECT_EQ(f->txtCarr_PesoBruto.Text(), "1000");
  EXPECT_EQ(f->txtCarr_Qtde.Text(), "10");
  EXPECT_EQ(f->txtMemo.Text(), "Entregar pela manhã\r\n[CUBAGEM TOTAL: .6 m3]");
  set_cell(line(*f, 0), item_col::KitPaiQtde, 20.0);
  f->txtMemo.SetText(f->txtMemo.Text() + " fim");
  host.answer(question, ui::vbYes);
  f->cmdCalc_Peso_Click();
  EXPECT_EQ(f->txtMemo.Text(), "Entregar pela manhã\r\n[CUBAGEM TOTAL: 1.2 m3] fim");
  host.answer(question, ui::vbNo);
  f->txtCarr_Qtde.SetText("7");
  f->cmdCalc_Peso_Click();
  EXPECT_EQ(f->txtCarr_Qtde.Text(), "7");
}

// A duplicate is a new document of the branch: no key, the next number, its lines without
// stored keys and with nothing invoiced; saving it leaves the source as it was.
TEST_F(OrderEntryItemsTest, DuplicateMakesANewDocument) {
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 3, 100);
  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess());
  const std::string source = f->CurrentKey();
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturado = 1");

  auto g = open_form(2);
  g->VoqLoad(source);
  const std::string source_number = g->txtCodigo.Text();
  host.answer("Duplicar Documento", ui::vbNo);
  g->cmdDuplicar_Click();
  EXPECT_EQ(g->CurrentKey(), source);
  host.answer("Duplicar Documento", ui::vbYes);
  g->cmdDuplicar_Click();
  EXPECT_TRUE(g->HeaderChange());
  EXPECT_EQ(g->CurrentKey(), "");
  EXPECT_NE(g->txtCodigo.Text(), source_number);
  ASSERT_EQ(g->rptItens.Records().Count(), 1);
  EXPECT_EQ(text(line(*g, 0), item_col::ItemKey), "");
  EXPECT_EQ(line(*g, 0).Item(item_col::Convertido).Caption(), "0,000");
  EXPECT_EQ(number(line(*g, 0), item_col::Qtde), 3);
  EXPECT_FALSE(g->cmdDuplicar.Enabled());
  g->cboModalidade_Frete.SetListIndex(0);  // a new document's default: none for this customer
  g->cmdSave_Click();
  ASSERT_TRUE(g->Sucess());
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order"), "2");
  EXPECT_EQ(
      scalar("SELECT count(*) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1", {db::Value(source)}),
      "1");
  EXPECT_EQ(frmPedVenda::read_number(
                scalar("SELECT seli_qty_faturado FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                       {db::Value(source)})),
            1);
}

// A participant needs a payment condition, except in the QUENDA_CAMBUI databases, which ask
// for a professional's supplier type instead; the percent and the value follow each other.
TEST_F(OrderEntryItemsTest, ParticipantsOfTheSale) {
  conn().execute_script(
      "INSERT INTO Distributor_Type (dity_pkey, dity_desc) VALUES ('00002', 'PROFISSIONAL');"
      "INSERT INTO Distributor (dist_pkey, dist_alia, dist_dity_fkey, dist_status) VALUES"
      " ('01000010', 'ARQUITETA', '00002', '2'), ('01000011', 'FORNECEDOR', NULL, '2');");
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 2, 100);
  const auto choose = [&](const char* code) {
    f->perProfissional.SetCode(code);
    f->perProfissional.RaiseLookup(ui::kLookupCode);
  };
  choose("000010");
  host.answer("Informe a Condição de Pagamento primeiro.", ui::vbOK);
  f->cmdAdd_Profissional_Click();
  EXPECT_EQ(f->rptProfissionais.Records().Count(), 0);
  f->perPartic_CondPagto.SetCode("030");
  f->perPartic_CondPagto.RaiseLookup(ui::kLookupCode);
  f->Show();
  f->tabPedido_Orcamento.SetTab(4);
  f->txtProfissional_Comissao.SetFocus();
  f->txtProfissional_Comissao.SetText("10");
  EXPECT_EQ(frmPedVenda::read_number(f->txtProfissional_Valor.Text()), 20);
  f->cmdAdd_Profissional_Click();
  ASSERT_EQ(f->rptProfissionais.Records().Count(), 1);
  const ui::ReportRecord& r = f->rptProfissionais.Records().Record(0);
  EXPECT_EQ(r.Item(2).Caption(), "10,00%");
  EXPECT_EQ(text(r, 4), "01000010");
  EXPECT_EQ(text(r, 5), "01030");
  EXPECT_EQ(f->perProfissional.Code(), "");

  Session().Database = "QUENDA_CAMBUI_TESTE";
  f->perPartic_CondPagto.ClearField();
  choose("000011");
  host.answer(
      "As configurações atuais exigem que o Profissional esteja classificado em seu cadastro "
      "como sendo [Tipo de Fornecedor = Profissional]. O profissional selecionado atualmente "
      "não satisfaz essa condição.",
      ui::vbOK);
  f->cmdAdd_Profissional_Click();
  choose("000010");
  f->cmdAdd_Profissional_Click();
  ASSERT_EQ(f->rptProfissionais.Records().Count(), 2);
  EXPECT_EQ(text(f->rptProfissionais.Records().Record(1), 5), "01");
  Session().Database = "";  // that installation's own order checks are not these
  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess());
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Participantes"), "2");
}

// A composed line becomes its components, priced on the line's list and sharing one kit key;
// they are saved with the kit cells and removed together. A product without a sheet stays.
TEST_F(OrderEntryItemsTest, KitLineIsExplodedIntoItsComponents) {
  product("K1", 500);
  conn().execute_script(
      "UPDATE Product SET prod_prmo_fkey = 'MK1' WHERE prod_pkey = 'K1';"
      "INSERT INTO Product_Mount (prmo_pkey, prmo_embalagem_multiplo) VALUES ('MK1', 0);"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_order) VALUES ('MK1-1', 'MK1', 'P1', 2, 1), ('MK1-2', 'MK1', 'P2', 1, 2);");
  setting("ERP_PV_KIT_DEL_ALL", "1");
  auto f = open_form(2);
  fill_header(*f);
  f->Show();
  f->tabPedido_Orcamento.SetTab(1);
  add_line(*f, "P2", 1, 50);
  add_line(*f, "K1", 3, 500);
  f->rptItens.user_select(f->rptItens.Rows().Row(1));
  host.answer("Confirma explosão da estrutura?", ui::vbYes);
  host.answer("Explosão de Estrutura!", ui::vbOK);
  f->cmdExplodir_Click();
  ASSERT_EQ(f->rptItens.Records().Count(), 3);
  const ui::ReportRecord& a = line(*f, 1);
  const ui::ReportRecord& b = line(*f, 2);
  EXPECT_EQ(text(a, item_col::ProdKey), "P1");
  EXPECT_EQ(number(a, item_col::Qtde), 6);
  EXPECT_EQ(number(a, item_col::Unitario), 100);
  EXPECT_EQ(text(b, item_col::ProdKey), "P2");
  EXPECT_EQ(number(b, item_col::Qtde), 3);
  EXPECT_EQ(text(a, item_col::KitPai), "K1");
  EXPECT_EQ(number(a, item_col::KitPaiQtde), 3);
  EXPECT_FALSE(text(a, item_col::KitChave).empty());
  EXPECT_EQ(text(a, item_col::KitChave), text(b, item_col::KitChave));
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->panTotal_Produtos.Caption()), 50 + 600 + 150);

  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess());
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten WHERE seli_explosao_pai_prod_fkey ="
                   " 'K1'"),
            "2");

  f->Show();  // the save hid it
  f->tabPedido_Orcamento.SetTab(1);
  f->rptItens.user_select(f->rptItens.Rows().Row(0));
  host.answer("O item selecionado não possui ficha técnica para explosão.", ui::vbOK);
  f->cmdExplodir_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 3);
  host.answer(ui::vbYes);  // the whole kit goes
  EXPECT_TRUE(f->RemoveProduto(2, false));
  EXPECT_EQ(f->rptItens.Records().Count(), 1);
}

// A loaded order lists its receivables in their sequence, a missing payment type empty.
TEST_F(OrderEntryItemsTest, LoadedOrderListsItsReceivables) {
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 1, 100);
  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess());
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_vivi_fkey, tore_sequ, tore_prin_date,"
      " tore_due__date, tore_docu_numb, tore_valu, tore_acpa_fkey) VALUES"
      " ('T10', $1, '10', '2026-03-01', '2026-05-01', '000001/10', 40, NULL),"
      " ('T2', $1, '2', '2026-03-01', '2026-04-01', '000001/2', 60, NULL)",
      {db::Value(f->CurrentKey())});
  auto g = open_form(2);
  g->VoqLoad(f->CurrentKey());
  ASSERT_EQ(g->rptTitulos.Records().Count(), 2);
  const ui::ReportRecord& first = g->rptTitulos.Records().Record(0);
  EXPECT_EQ(first.Item(1).Caption(), "01/04/2026");
  EXPECT_EQ(text(first, 2), "000001/2");
  EXPECT_EQ(text(first, 4), "");
  EXPECT_EQ(g->rptTitulos.Columns().Find(3)->Caption(), "Valor Emissão");
}

// A stored budget or order loads its lines in their stored order with its installments and
// professionals beside them, and shows the totals its entry showed.
TEST_F(OrderEntryItemsTest, LoadShowsTheLinesInOrderWithTheirListsAndTotals) {
  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_alia, dist_status) VALUES"
      " ('01000010', ' ARQUITETA ', '2')");
  struct Case {
    long type;
    const char* items;
    const char* participants;
    const char* prefix;  // of the lines' columns
  };
  for (const Case& c :
       {Case{1, "Sell_Order_Budget_Iten", "Sell_Order_Budget_Participantes", "sebi"},
        Case{2, "Sell_Order_Iten", "Sell_Order_Participantes", "seli"}}) {
    auto f = open_form(c.type);
    fill_header(*f);
    add_line(*f, "P1", 2, 100);
    add_line(*f, "P2", 1, 50);
    f->cmdSave_Click();
    ASSERT_TRUE(f->Sucess()) << c.type;
    const std::string key = f->CurrentKey();
    const std::string document = c.type == 1 ? "seba_sebu_fkey" : "sepa_vivi_fkey";
    const std::string p = c.type == 1 ? "seba" : "sepa";
    conn().execute("INSERT INTO " + std::string(c.participants) + " (" + p + "_pkey, " + document +
                       ", " + p + "_dist_fkey, " + p + "_tall_fkey, " + p + "_comissao, " + p +
                       "_valor) VALUES ('PA', $1, '01000010', '01030', 2.5,"
                       " 6.25)",
                   {db::Value(key)});
    // The second line stored first: the load follows the stored order, not the entry's.
    const std::string doc_column = c.type == 1 ? "sebi_sebu_fkey" : "seli_vivi_fkey";
    conn().execute("UPDATE " + std::string(c.items) + " SET " + c.prefix + "_orde = CASE WHEN " +
                       c.prefix + "_prod_fkey = 'P2' THEN 1 ELSE 2 END WHERE " + doc_column +
                       " = $1",
                   {db::Value(key)});
    auto g = open_form(c.type);
    g->SetUpdatable(false);
    g->VoqLoad(key);
    ASSERT_EQ(g->rptItens.Records().Count(), 2) << c.type;
    EXPECT_EQ(text(line(*g, 0), item_col::ProdKey), "P2") << c.type;
    EXPECT_EQ(text(line(*g, 1), item_col::ProdKey), "P1") << c.type;
    EXPECT_EQ(g->panTotal_Pedido.Caption(), f->panTotal_Pedido.Caption()) << c.type;
    EXPECT_EQ(g->panTotal_IPI.Caption(), f->panTotal_IPI.Caption()) << c.type;
    ASSERT_EQ(g->rptDuplicatas.Records().Count(), f->rptDuplicatas.Records().Count()) << c.type;
    // The days, amounts and payment types as entered (the dates follow the day of the load).
    for (int i = 0; i < g->rptDuplicatas.Records().Count(); ++i)
      for (int col : {dup_col::Dias, dup_col::Valor, dup_col::TipoPagamento})
        EXPECT_EQ(g->rptDuplicatas.Records().Record(i).Item(col).Caption(),
                  f->rptDuplicatas.Records().Record(i).Item(col).Caption())
            << c.type << " " << i << " " << col;
    ASSERT_EQ(g->rptProfissionais.Records().Count(), 1) << c.type;
    const ui::ReportRecord& professional = g->rptProfissionais.Records().Record(0);
    EXPECT_EQ(professional.Item(0).Caption(), "ARQUITETA") << c.type;
    EXPECT_EQ(professional.Item(1).Caption(), "30/60/90") << c.type;
    EXPECT_EQ(professional.Item(2).Caption(), "2,50%") << c.type;
    EXPECT_EQ(text(professional, 4), "01000010") << c.type;
  }
}

TEST_F(OrderEntryItemsTest, BadEntriesAddNoLine) {
  auto f = open_form(2);
  fill_header(*f);
  f->cboPreco.SetListIndex(-1);
  host.answer("Lista de Preço inválida.", ui::vbOK);
  add_line(*f, "P1", 1, 100);
  f->cboPreco.SetListIndex(0);
  host.answer("Informação inválida no campo:\r\n\r\nQuantidade\r\n\r\n1 erro  foi detectado!",
              ui::vbOK);
  add_line(*f, "P1", 0, 100);
  conn().execute("UPDATE Product SET prod_bar__code = 'OUTRO' WHERE prod_pkey = 'P1'");
  f->perProduto.SetKey("P1");
  f->perProduto.SetDescription("Produto P1");
  f->perProduto.SetCode("P1");
  f->txtQty.SetText("1");
  host.answer(
      "Erro Interno! O produto acima não foi localizado no sistema! Tente incluí-lo novamente "
      "e, se o erro persistir, contacte o suporte técnico.",
      ui::vbOK);
  f->cmdAdicionar_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 0);
}

// The last price the customer paid: the newest sale that holds the product (a document without
// a date never wins, a movement type that is not a sale is passed over); an unregistered
// customer sees nothing.
TEST_F(OrderEntryItemsTest, LastPriceOfTheCustomer) {
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda) VALUES"
      " ('01REME', 'REME', 'REMESSA', 0);"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_moty_fkey,"
      " vivi_regi_date) VALUES ('O1', '0000000011', '01000001', '01VEND', '2026-01-10'),"
      " ('O2', '0000000012', '01000001', '01VEND', '2026-02-10'),"
      " ('O3', '0000000013', '01000001', '01REME', '2026-03-10'),"
      " ('O4', '0000000014', '01000001', '01VEND', NULL);"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_unit_pric)"
      " VALUES ('L1', 'O1', 'P1', 90), ('L2', 'O2', 'P1', 1234.5), ('L3', 'O3', 'P1', 10),"
      " ('L4', 'O4', 'P1', 20), ('L5', 'O2', 'P2', 5);");
  auto f = open_form(2);
  fill_header(*f);
  f->perProduto.SetCode("P1");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->panHist_Preco.Caption(), "1.234,5000");
  EXPECT_EQ(f->panHist_Documento.Caption(), "0000000012");
  EXPECT_EQ(f->panHist_Emissao.Caption(), "10/02/2026");
  f->cboConsulta_Item.SetListIndex(1);  // the budgets: none
  EXPECT_EQ(f->panHist_Preco.Caption(), "N/A");
  f->cboConsulta_Item.SetListIndex(0);
  f->perCustomer.SetCode("999999");
  f->cboConsulta_Item_Click();
  EXPECT_EQ(f->panHist_Documento.Caption(), "N/A");
}

}  // namespace
}  // namespace sales::test
