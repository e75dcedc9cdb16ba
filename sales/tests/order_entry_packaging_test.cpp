// Lines by packaging: units spread over the packagings that hold a product (largest first, in
// grid order only), the checks of the distribution dialog, the kits chooser's kits and totals,
// and the structure explosion of a selected line.
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Embalagens.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Embalagens_Mod2.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class PackagingTest : public OrderEntryTest {
 protected:
  void TearDown() override {
    Session().CustomizationId.clear();
    OrderEntryTest::TearDown();
  }
  // A packaging product (type 2) whose packaging composition holds `units` of `child`.
  void packaging(const std::string& code, const std::string& child, double units,
                 bool explode_auto = false) {
    product(code, 1000);
    conn().execute_script(
        "UPDATE Product SET prod_type = '2', prod_prmo_fkey = 'M" + code + "' WHERE prod_pkey = '" +
        code +
        "';"
        "INSERT INTO Product_Mount (prmo_pkey, prmo_embalagem, prmo_embalagem_explodir_auto)"
        " VALUES ('M" +
        code + "', 1, " + (explode_auto ? "1" : "0") +
        ");"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_order) VALUES ('I" +
        code + "', 'M" + code + "', '" + child + "', " + std::to_string(units) + ", 1);");
  }
  // Picks the combo's entry of the product and kind.
  static void pick(frmPedVenda_Embalagens& d, const std::string& key, const std::string& kind) {
    d.cboProdutos.SetListIndex(-1);
    for (int i = 0; i < d.cboProdutos.ListCount(); ++i)
      if (d.cboProdutos.ItemKey(i).rfind(key + "|" + kind + "|", 0) == 0)
        d.cboProdutos.SetListIndex(i);
  }
  static std::vector<double> packages(frmPedVenda_Embalagens& d) {
    std::vector<double> out;
    for (int i = 0; i < d.rptItens.Records().Count(); ++i)
      out.push_back(number(d.rptItens.Records().Record(i), packaging_col::Quantidade));
    return out;
  }
};

// Each case's product with its packagings; the notice tells the units left over, and a
// distribution fills the rows in grid order only (60 over 50 and 30 leaves 10).
TEST_F(PackagingTest, UnitsAreSpreadLargestFirstInGridOrder) {
  for (const char* child : {"A", "B", "C"}) product(child, 10);
  packaging("EA100", "A", 100);
  packaging("EA50", "A", 50);
  packaging("EA12", "A", 12);
  packaging("EB12", "B", 12);
  packaging("EB100", "B", 100);
  packaging("EC30", "C", 30);
  packaging("EC50", "C", 50);
  struct Case {
    std::string child, qty;
    std::vector<double> packages;
    std::string left;
  } cases[] = {
      {"A", "250", {2, 1, 0}, ""},
      {"B", "130", {1, 2}, "6,00"},
      {"C", "60", {1, 0}, "10,00"},
      {"A", "5", {0, 0, 0}, "5,00"},
  };
  frmPedVenda_Embalagens d;
  d.Filial = "001";
  d.Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.child + " " + c.qty);
    pick(d, c.child, "FILHO");
    EXPECT_EQ(d.Baseado_Em(), "FILHO");
    d.txtQtde.SetText(c.qty);
    EXPECT_EQ(packages(d), c.packages);
    EXPECT_EQ(d.lblQtde_Sobrando.Visible(), !c.left.empty());
    if (!c.left.empty())
      EXPECT_EQ(d.lblQtde_Sobrando.Caption(),
                "ATENÇÃO: " + c.left + " unidades não puderam ser distribuídas.");
  }
}

// Select refuses units left over, no quantity (the packages of the last distribution stay),
// and a product already in the document; the price-list entry gives the list's number.
TEST_F(PackagingTest, SelectRefusesWhatCannotBeAdded) {
  product("A", 10);
  packaging("EA12", "A", 12);
  frmPedVenda_Embalagens d;
  d.Filial = "001";
  d.Load();
  d.objCol_Itens_Existentes_Pai = {"EA12"};
  d.objCol_Itens_Existentes_Item = {"P1"};
  pick(d, "A", "FILHO");
  d.txtQtde.SetText("30");
  host.answer("Existem unidades que não puderam ser distribuídas entre as embalagens.", ui::vbOK);
  d.cmdSalvar_Click();
  d.txtQtde.SetText("24");
  d.txtQtde.SetText("");
  EXPECT_FALSE(d.lblQtde_Sobrando.Visible());
  EXPECT_EQ(packages(d), std::vector<double>{2});
  host.answer("Nenhuma quantidade foi informada.", ui::vbOK);
  d.cmdSalvar_Click();
  EXPECT_FALSE(d.Success());

  d.objCol_Itens_Existentes_Item = {"A"};
  host.answer("Este produto já foi relacionado e não pode ser inserido novamente.", ui::vbOK);
  pick(d, "A", "FILHO");
  EXPECT_EQ(d.cboProdutos.ListIndex(), -1);

  for (const auto& [entry, list] : std::vector<std::pair<std::string, int>>{
           {"DE CONTRATO", 0}, {"2 - #Lista", 2}, {"10 - #Lista Fixa 10", 10}}) {
    d.cboPreco.Clear();
    d.cboPreco.AddItem(entry);
    d.cboPreco.SetListIndex(0);
    EXPECT_EQ(d.price_list(), list) << entry;
  }
}

// Confirmed in the form: a product's packagings become its component lines; a packaging picked
// by itself without automatic explosion is one line of the packaging product.
TEST_F(PackagingTest, DistributedPackagesBecomeLines) {
  product("A", 10);
  packaging("EA100", "A", 100);
  packaging("EA12", "A", 12);
  packaging("KIT", "P1", 1);
  conn().execute(
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey,"
      " prmi_qty, prmi_order) VALUES ('IKIT2', 'MKIT', 'P2', 3, 2)");
  auto f = open_form(2);
  fill_header(*f);
  host.on_modal<frmPedVenda_Embalagens>([&](frmPedVenda_Embalagens& d) {
    pick(d, "A", "FILHO");
    d.txtQtde.SetText("224");
    d.cmdSalvar_Click();
  });
  host.answer("Explosão de Estrutura!", ui::vbOK);
  host.answer("Explosão de Estrutura!", ui::vbOK);
  f->cmdEmbalagens_Click();
  ASSERT_EQ(f->rptItens.Records().Count(), 2);
  EXPECT_EQ(text(f->rptItens.Records().Record(0), item_col::ProdKey), "A");
  EXPECT_DOUBLE_EQ(number(f->rptItens.Records().Record(0), item_col::Qtde), 200);
  EXPECT_DOUBLE_EQ(number(f->rptItens.Records().Record(1), item_col::Qtde), 24);

  host.on_modal<frmPedVenda_Embalagens>([&](frmPedVenda_Embalagens& d) {
    pick(d, "KIT", "PAI");
    EXPECT_EQ(d.Baseado_Em(), "PAI");
    d.txtQtde.SetText("3");
    d.cmdSalvar_Click();
  });
  f->cmdEmbalagens_Click();
  ASSERT_EQ(f->rptItens.Records().Count(), 3);
  EXPECT_EQ(text(f->rptItens.Records().Record(2), item_col::ProdKey), "KIT");
  EXPECT_DOUBLE_EQ(number(f->rptItens.Records().Record(2), item_col::Qtde), 3);

  host.on_modal<frmPedVenda_Embalagens>([&](frmPedVenda_Embalagens& d) {
    d.txtQtde.SetText("100");
    d.cmdCancelar_Click();
  });
  f->cmdEmbalagens_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 3);
}

// A kit coded CX-24: 3 kits give 72 units; 50 units give 2 kits and 48; letters, or a kit whose
// code gives no units, are refused; neighbouring kits of one description share a colour.
TEST_F(PackagingTest, KitsAreGivenInKitsOrUnits) {
  for (const char* code : {"CX-24", "CX-12", "SEMUNIDADE"}) packaging(code, "P1", 1);
  conn().execute("UPDATE Product SET prod_desc = 'CAIXA' WHERE prod_pkey IN ('CX-24', 'CX-12')");
  frmPedVenda_Embalagens_Mod2 d;
  d.Show();
  ASSERT_EQ(d.rptItens.Rows().Count(), 3);
  // By description, then code: CAIXA CX-12, CAIXA CX-24, then the other.
  ui::ReportRow& cx24 = d.rptItens.Rows().Row(1);
  EXPECT_EQ(text(*cx24.Record(), kit_col::Codigo), "CX-24");
  EXPECT_EQ(text(*cx24.Record(), kit_col::Tipo), "<SEM TIPO DEFINIDO>");
  std::vector<ui::Color> colours;
  for (int i = 0; i < 3; ++i)
    colours.push_back(d.rptItens.Rows().Row(i).Record()->Item(kit_col::Codigo).BackColor());
  EXPECT_EQ(colours, (std::vector<ui::Color>{0xFFFFFF, 0xFFFFFF, 0xE0E0E0}));

  ui::ReportColumn& kits = *d.rptItens.Columns().Find(kit_col::Quantidade);
  ui::ReportColumn& total = *d.rptItens.Columns().Find(kit_col::Total);
  host.answer("Selecione ao menos um produto.", ui::vbOK);
  d.cmdSalvar_Click();
  ASSERT_TRUE(d.rptItens.user_edit(cx24, kits, vb::Variant("3")));
  EXPECT_DOUBLE_EQ(number(*cx24.Record(), kit_col::Total), 72);
  ASSERT_TRUE(d.rptItens.user_edit(cx24, total, vb::Variant("50")));
  EXPECT_DOUBLE_EQ(number(*cx24.Record(), kit_col::Quantidade), 2);
  EXPECT_DOUBLE_EQ(number(*cx24.Record(), kit_col::Total), 48);
  host.answer("Conteúdo Inválido", ui::vbOK);
  EXPECT_FALSE(d.rptItens.user_edit(cx24, kits, vb::Variant("abc")));
  EXPECT_DOUBLE_EQ(number(*cx24.Record(), kit_col::Quantidade), 2);
  host.answer("Conteúdo Inválido", ui::vbOK);
  EXPECT_FALSE(d.rptItens.user_edit(d.rptItens.Rows().Row(2), kits, vb::Variant("1")));
  d.cmdSalvar_Click();
  EXPECT_TRUE(d.Success());
}

// In the installation that sells by kit the button opens the kits chooser; each kit given a
// number becomes its components.
TEST_F(PackagingTest, KitsGivenANumberBecomeTheirComponents) {
  Session().CustomizationId = "FORNAVIUM";
  packaging("CX-24", "P1", 24);
  auto f = open_form(2);
  fill_header(*f);
  host.on_modal<frmPedVenda_Embalagens_Mod2>([&](frmPedVenda_Embalagens_Mod2& d) {
    d.rptItens.user_edit(d.rptItens.Rows().Row(0), *d.rptItens.Columns().Find(kit_col::Quantidade),
                         vb::Variant("2"));
    d.cmdSalvar_Click();
  });
  host.answer("Explosão de Estrutura!", ui::vbOK);
  f->cmdEmbalagens_Click();
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_EQ(text(f->rptItens.Records().Record(0), item_col::ProdKey), "P1");
  EXPECT_DOUBLE_EQ(number(f->rptItens.Records().Record(0), item_col::Qtde), 48);
  EXPECT_EQ(text(f->rptItens.Records().Record(0), item_col::KitPai), "CX-24");
}

// Exploding needs a selected line with a technical sheet and the user's yes.
TEST_F(PackagingTest, ExplodingASelectedLineAsksFirst) {
  packaging("KIT", "P2", 2);
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "KIT", 1, 1000);
  host.answer("Selecione um item primeiro.", ui::vbOK);
  f->cmdExplodir_Click();
  f->rptItens.SetFocusedRow(&f->rptItens.Rows().Row(0));
  host.answer("Confirma explosão da estrutura?", ui::vbNo);
  f->cmdExplodir_Click();
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_EQ(text(f->rptItens.Records().Record(0), item_col::ProdKey), "KIT");
}

}  // namespace
}  // namespace sales::test
