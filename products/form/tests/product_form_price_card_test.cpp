// The price tab of the product card through the headless Host: formulas with their parameter
// grids and computed parameters, the sync boxes and list prices, the imported cost, the save of
// the parameters and imported-cost columns, and the list names.
#include <gtest/gtest.h>

#include "core/settings/marn_generic_settings.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/regional.h"
#include "products/form/product_form_price_handlers.h"
#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;

constexpr const char* kPad = "                                                  ";

class ProductFormPriceTest : public ProductFormTest {
 protected:
  void SetUp() override {
    ProductFormTest::SetUp();
    grant("VISUALIZAR COMPOSICAO MANUAL DE CUSTO");  // the cost composition is shown
    insert("Price_Parameters_Formula",
           {{"prpf_pkey", db::Value("CR1")},
            {"prpf_formula_name", db::Value("Custo com frete")},
            {"prpf_tipo_formula", db::Value("CR")},
            {"prpf_formula", db::Value("@preco_tabela * @FATOR + @FRETE")}});
    insert("Price_Parameters_Formula", {{"prpf_pkey", db::Value("PV1")},
                                        {"prpf_formula_name", db::Value("Margem")},
                                        {"prpf_tipo_formula", db::Value("PV")},
                                        {"prpf_formula", db::Value("@CUSTO_REPOSICAO * @MARGEM")}});
    parameter("K1", "CR1", "Fator", "@FATOR", 1, "");
    parameter("K2", "CR1", "Frete", "@FRETE", 2, "@FATOR * 10");
    parameter("K3", "PV1", "Margem", "@MARGEM", 1, "@NUNCA");
  }
  void parameter(const char* key, const char* formula, const char* name, const char* placeholder,
                 int order, const char* auto_calc) {
    insert("Price_Parameters", {{"prpr_pkey", db::Value(key)},
                                {"prpr_prpf_fkey", db::Value(formula)},
                                {"prpr_name", db::Value(name)},
                                {"prpr_formula_name", db::Value(placeholder)},
                                {"prpr_format", db::Value("0.00")},
                                {"prpr_order", db::Value(order)},
                                {"prpr_formula_auto_calc", db::Value(auto_calc)},
                                {"prpr_format_auto_calc", db::Value("0.00")}});
  }
  // The card in new-product mode with both formula combos listing the formulas.
  std::unique_ptr<frmProduct_New> card() {
    auto f = open();
    for (ui::ComboBox* combo : {&f->cboFormulaCR, &f->cboFormulaPV}) {
      combo->Clear();
      ui::add_keyed(*combo, std::string("<NÃO UTILIZAR>") + kPad, "");
    }
    ui::add_keyed(f->cboFormulaCR, std::string("Custo com frete") + kPad + "CR1", "CR1");
    ui::add_keyed(f->cboFormulaPV, std::string("Margem") + kPad + "PV1", "PV1");
    f->Carregar_Nomes_Listas();  // as the form's load does: names and the tab's events
    f->tabProduto.SetTab(frmProduct_New::kTabCustos);
    f->tabCusto.SetTab(0);
    f->SetEditMode(frmProduct_New::kModeNew);
    return f;
  }
  // Types `text` into column 1 of the grid's row through its cell editor and presses Enter.
  void edit_cell(frmProduct_New& f, bool cost, int row, const std::string& text) {
    ui::FlexGrid& grid = cost ? f.grd_Formacao_Custo : f.grd_Formacao_Preco;
    ui::TextBox& editor = cost ? f.TxtCell_FormacaoCusto : f.TxtCell_FormacaoPreco;
    grid.SetRow(row);
    grid.SetCol(1);
    cost ? f.grd_Formacao_Custo_DblClick() : f.grd_Formacao_Preco_DblClick();
    editor.SetText(text);
    int key = 13;
    cost ? f.TxtCell_FormacaoCusto_KeyPress(key) : f.TxtCell_FormacaoPreco_KeyPress(key);
  }

  vb::RegionalScope pt_br{vb::Regional{}};
};

TEST_F(ProductFormPriceTest, CostFormulaWithAComputedParameterFeedsTheSyncedLists) {
  auto f = card();
  f->txtMark_Up_1.SetText("10");
  f->txtMark_Up_2.SetText("10");
  f->txtPreco_Venda_2.SetText("50");
  f->chkSinc_Lista_1.SetValue(1);
  f->txtPreco_Tabela.SetText("100");

  f->cboFormulaCR.user_select(1);
  ASSERT_EQ(f->grd_Formacao_Custo.Rows(), 3);
  EXPECT_EQ(f->grd_Formacao_Custo.TextMatrix(1, 0), "Fator");
  EXPECT_EQ(f->grd_Formacao_Custo.TextMatrix(2, 5), "@FRETE");
  EXPECT_EQ(f->panPre_Custo_Reposicao.Caption(), "0,0000");

  // A value typed as shown to the user (R$ and % never reach the editor).
  f->grd_Formacao_Custo.SetTextMatrix(1, 1, "R$ 0,00");
  f->grd_Formacao_Custo.SetRow(1);
  f->grd_Formacao_Custo.SetCol(1);
  f->grd_Formacao_Custo_DblClick();
  EXPECT_EQ(f->TxtCell_FormacaoCusto.Text(), "0,00");
  edit_cell(*f, true, 1, "1,5");
  EXPECT_EQ(f->grd_Formacao_Custo.TextMatrix(2, 1), "15,00");  // computed: @FATOR * 10
  EXPECT_EQ(f->panPre_Custo_Reposicao.Caption(), "165,0000");
  EXPECT_EQ(f->txtCusto_Reposicao.Text(), "");  // the cost box is clear

  f->chkFormacao_Sincronizar_Custo.user_click();
  EXPECT_EQ(f->txtCusto_Reposicao.Text(), "165,0000");
  EXPECT_EQ(f->panPre_Preco_Venda.Caption(), "165,0000");  // no sale-price formula
  EXPECT_EQ(f->txtPreco_Venda_1.Text(), "181,5000");
  EXPECT_EQ(f->txtPreco_Venda_2.Text(), "50");  // not synchronised

  f->Atualizar_Amarracao();
  EXPECT_EQ(f->chkFormacao_Sincronizar_Custo.Value(), 1);
  EXPECT_EQ(f->chkSinc_Lista_1.Value(), 1);
  EXPECT_EQ(f->chkSinc_Lista_2.Value(), 0);
  // Ticking list 2 prices it from the chain; its markup of 0 elsewhere gives the base itself.
  f->chkSinc_Lista_2.user_click();
  EXPECT_EQ(f->txtPreco_Venda_2.Text(), "181,5000");
  f->txtMark_Up_3.SetText("");
  f->chkSinc_Lista_3.user_click();
  EXPECT_EQ(f->txtPreco_Venda_3.Text(), "165,0000");

  // The sale-price formula: its parameters are never computed.
  f->cboFormulaPV.user_select(1);
  edit_cell(*f, false, 1, "2");
  EXPECT_EQ(f->panPre_Preco_Venda.Caption(), "330,0000");
  EXPECT_EQ(f->txtPreco_Venda_1.Text(), "363,0000");
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(ProductFormPriceTest, BadInputAndBrokenFormulasChangeNothing) {
  auto f = card();
  f->txtPreco_Tabela.SetText("100");
  f->cboFormulaCR.user_select(1);
  edit_cell(*f, true, 1, "2");
  ASSERT_EQ(f->panPre_Custo_Reposicao.Caption(), "220,0000");

  host.answer("Percentual Inválido!", ui::vbOK);
  edit_cell(*f, true, 1, "abc");
  EXPECT_TRUE(f->TxtCell_FormacaoCusto.Visible());
  EXPECT_EQ(f->grd_Formacao_Custo.TextMatrix(1, 4), "2");

  // Keys other than digits, marks and backspace are dropped.
  for (int key : {'-', 'a', ' '}) {
    int k = key;
    f->TxtCell_FormacaoCusto_KeyPress(k);
    EXPECT_EQ(k, 0);
  }
  int digit = '7';
  f->TxtCell_FormacaoCusto_KeyPress(digit);
  EXPECT_EQ(digit, '7');

  conn().execute(
      "UPDATE Price_Parameters_Formula SET prpf_formula = '@PRECO_TABELA * @NADA' WHERE "
      "prpf_pkey = 'CR1'");
  host.answer(
      "ATENÇÃO! Parte da fórmula não pôde ser resolvida e com isso NENHUM CÁLCULO FOI EFETUADO. "
      "Envie a fórmula abaixo para o suporte técnico:\r\n\r\n@PRECO_TABELA * @NADA",
      ui::vbOK);
  f->txtPreco_Tabela.SetText("300");
  f->txtPreco_Tabela_LostFocus();
  EXPECT_EQ(f->panPre_Custo_Reposicao.Caption(), "220,0000");

  // Statement text stored as a formula is refused, never run.
  conn().execute(
      "UPDATE Price_Parameters_Formula SET prpf_formula = '1; DELETE FROM Price_Parameters' "
      "WHERE prpf_pkey = 'CR1'");
  host.answer(ui::vbOK);
  f->txtPreco_Tabela_LostFocus();
  EXPECT_EQ(f->panPre_Custo_Reposicao.Caption(), "220,0000");
  EXPECT_EQ(scalar("SELECT count(*) FROM Price_Parameters"), "3");
  EXPECT_EQ(host.dialogs().back().icon, ui::vbCritical);
}

TEST_F(ProductFormPriceTest, TypedPricesAndTheSyncSettings) {
  auto f = card();
  f->bUpdateGain = true;
  f->txtCusto_Reposicao.SetText("80");
  f->txtCusto_Reposicao_LostFocus();
  ASSERT_EQ(f->panPre_Preco_Venda.Caption(), "80,0000");

  f->txtPreco_Venda_2.SetText("100");
  f->txtPreco_Venda_2_LostFocus();
  EXPECT_EQ(f->txtMark_Up_2.Text(), "25,00");
  EXPECT_EQ(f->chkSinc_Lista_2.Value(), 1);
  EXPECT_EQ(f->txtPreco_Venda_2.Text(), "100,0000");

  // Without the markup rule a typed price off the chain clears its box.
  f->bUpdateGain = false;
  f->txtPreco_Venda_2.SetText("101");
  f->txtPreco_Venda_2_LostFocus();
  EXPECT_EQ(f->chkSinc_Lista_2.Value(), 0);
  // ... and while loading nothing moves, not even the boxes.
  f->txtPreco_Venda_2.SetText("100");
  f->iFormMode = frmProduct_New::kModeLoading;
  f->txtPreco_Venda_2_LostFocus();
  EXPECT_EQ(f->chkSinc_Lista_2.Value(), 0);
  f->iFormMode = frmProduct_New::kModeNew;

  // A base of 0: the typed price gets the markup 0 and follows the base.
  f->bUpdateGain = true;
  f->txtCusto_Reposicao.SetText("0");
  f->txtCusto_Reposicao_LostFocus();
  f->txtPreco_Venda_4.SetText("30");
  f->txtPreco_Venda_4_LostFocus();
  EXPECT_EQ(f->txtMark_Up_4.Text(), "0,00");
  EXPECT_EQ(f->txtPreco_Venda_4.Text(), "0,0000");

  // "PROD_IGNORAR_PV_SYNC": the base moves, no list price does.
  Marn_Generic::SaveSetting(conn(), "PROD_IGNORAR_PV_SYNC", "S", "1", "x", "MARN");
  f->txtCusto_Reposicao.SetText("50");
  f->txtCusto_Reposicao_LostFocus();
  EXPECT_EQ(f->panPre_Preco_Venda.Caption(), "50,0000");
  EXPECT_EQ(f->txtPreco_Venda_4.Text(), "0,0000");
}

TEST_F(ProductFormPriceTest, ImportedCostAndTheSaveOfBothPages) {
  insert("Monetary", {{"mone_pkey", db::Value("USD")},
                      {"mone_desc", db::Value("Dólar")},
                      {"mone_symb", db::Value(" US$ ")}});
  insert("Monetary_Quotation", {{"moqu_mone_fkey", db::Value("USD")},
                                {"moqu_dia", db::Value("2020-03-04")},
                                {"moqu_valu", db::Value("5.123")}});
  add_product("P1", "A-1", "Produto importado");
  conn().execute("INSERT INTO Product_Price_Parameters VALUES ('P1', 'OLD', 1)");
  auto f = card();
  f->sCurrentKey = "P1";
  host.answer(ui::vbOK);  // the warning of the method switch
  f->tabCusto.user_select_tab(1);
  f->cboMoeda.Clear();
  f->cboMoeda.AddItem("USD - Dólar");
  f->cboMoeda.user_select(0);
  EXPECT_EQ(f->panCotacao_Valor.Caption(), "5,123");
  EXPECT_EQ(f->panCotacao_Data.Caption(), "04/03/2020");
  EXPECT_EQ(f->panCusto_Moeda_Estrangeira.Caption(), "Custo em Dólar [US$]");
  // The calculated cost follows at the next evaluation, not at the choice.
  EXPECT_EQ(f->panPre_Custo_Reposicao.Caption(), "0,0000");
  f->txtCusto_Moeda_Estrangeira.SetText("100");
  f->txtNacionalizacao.SetText("10");
  f->txtNacionalizacao_LostFocus();
  EXPECT_EQ(f->panPre_Custo_Reposicao.Caption(), "563,5300");

  f->cboFormulaPV.user_select(1);
  edit_cell(*f, false, 1, "3");
  f->Salvar_Formacao_Custo("P1");
  EXPECT_EQ(scalar("SELECT prod_mone_fkey || ' ' || to_char(prod_moqu_dia_fkey, 'DD/MM/YYYY') ||"
                   " ' ' || prod_nacionalizacao::text || ' ' || prod_cust_exte::text FROM Product"
                   " WHERE prod_pkey = 'P1'"),
            "USD 04/03/2020 10.0000 100.0000");
  // The sale-price parameters are kept with an imported cost.
  EXPECT_EQ(scalar("SELECT string_agg(pppr_prpr_fkey || '=' || pppr_valor::text, ',') FROM"
                   " Product_Price_Parameters WHERE pppr_prod_fkey = 'P1'"),
            "K3=3.0000");

  host.answer(ui::vbOK);
  f->tabCusto.user_select_tab(0);
  f->cboFormulaCR.user_select(1);
  edit_cell(*f, true, 1, "1,25");
  f->Salvar_Formacao_Custo("P1");
  EXPECT_EQ(scalar("SELECT coalesce(prod_mone_fkey, 'NULL') || ' ' || prod_cust_exte::text FROM"
                   " Product WHERE prod_pkey = 'P1'"),
            "NULL 0.0000");
  EXPECT_EQ(scalar("SELECT string_agg(pppr_prpr_fkey || '=' || pppr_valor::text, ',' ORDER BY"
                   " pppr_prpr_fkey) FROM Product_Price_Parameters WHERE pppr_prod_fkey = 'P1'"),
            "K1=1.2500,K2=12.5000,K3=3.0000");
}

TEST_F(ProductFormPriceTest, LoadingShowsTheStoredValuesAndDerivesTheBoxes) {
  add_product("P1", "A-1", "Produto",
              {{"prod_cr_prpf_fkey", db::Value("CR1")},
               {"prod_list_pric", db::Value(100)},
               {"prod_buy__pric", db::Value(165)},
               {"prod_gain_perc", db::Value(10)},
               {"prod_sell_price", db::Value(181.5)},
               {"prod_gain_per2", db::Value(10)},
               {"prod_sell_pric2", db::Value(50)}});
  conn().execute("INSERT INTO Product_Price_Parameters VALUES ('P1', 'K1', 1.5), ('P1', 'K2', 99)");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  ASSERT_EQ(f->grd_Formacao_Custo.Rows(), 3);
  EXPECT_EQ(f->grd_Formacao_Custo.TextMatrix(1, 1), "1,50");
  // The computed parameter is evaluated again; the stored prices are left as saved.
  EXPECT_EQ(f->grd_Formacao_Custo.TextMatrix(2, 1), "15,00");
  EXPECT_EQ(f->panPre_Custo_Reposicao.Caption(), "165,0000");
  EXPECT_EQ(f->panPre_Preco_Venda.Caption(), "165,0000");
  EXPECT_EQ(f->chkFormacao_Sincronizar_Custo.Value(), 1);
  EXPECT_EQ(f->chkSinc_Lista_1.Value(), 1);
  EXPECT_EQ(f->chkSinc_Lista_2.Value(), 0);
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(ProductFormPriceTest, ListNamesAndRenaming) {
  Marn_Generic::SaveSetting(conn(), "PRICE_1_NAME", "S", "Varejo", "x", "MARN");
  auto f = card();
  EXPECT_EQ(f->price_name(1).Caption(), "Varejo");
  EXPECT_EQ(f->price_name(10).Caption(), "NÃO NOMEADO-10");

  host.answer_input(std::string("Atacado"));
  f->panPrice_Name_DblClick(4);
  EXPECT_EQ(f->price_name(4).Caption(), "Atacado");
  EXPECT_EQ(scalar("SELECT sett_valu || '|' || coalesce(sett_site, 'NULL') FROM VOQ_Setting"
                   " WHERE sett_pkey = 'PRICE_4_NAME'"),
            "Atacado|NULL");
  host.answer_input(std::nullopt);  // Cancel keeps the stored name
  f->panPrice_Name_DblClick(4);
  EXPECT_EQ(f->price_name(4).Caption(), "Atacado");
  host.answer_input(std::string(""));
  f->panPrice_Name_DblClick(4);
  EXPECT_EQ(f->price_name(4).Caption(), "NÃO NOMEADO-4");
}

}  // namespace
}  // namespace product_form_test
