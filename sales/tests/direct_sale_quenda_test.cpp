// The custom-made product form of the guide installation through the headless Host on the real
// database: the dimension text built from the measures, the supplier's product guide filling
// the lists and composing the descriptions, the cost the movement type asks for, a new product
// saved with its guide columns, extension row and quotation at its cost, the family check of a
// loaded product, and the request that opens this form on that installation's database.
#include <gtest/gtest.h>

#include <string>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/settings/marn_generic_settings.h"
#include "sales/screens/direct_sale/Cls_Product_DirectSell.h"
#include "sales/screens/direct_sale/frm_DirectSell_QUENDA.h"
#include "sales/tests/sales_flow_fixture.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace sales::test {
namespace {

using direct_sale::frm_DirectSell_QUENDA;

class QuendaFormTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    security::register_pending_dialog();
    conn().execute_script(
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('010007', '0007',"
        " 'Fábrica Sete');"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000042', '000042',"
        " 'Marcenaria 42'), ('01000043', '000043', 'Serralheria 43');"
        "INSERT INTO Unit_Measure (unme_pkey, unme_desc) VALUES ('UN', 'UNIDADE') ON CONFLICT DO"
        " NOTHING;"
        "INSERT INTO Product_Type (tipr_code, tipr_desc) VALUES ('T1', 'Mesa'), ('T2',"
        " 'Cadeira');"
        "INSERT INTO Linha_Produto (lnprd_id, lnprd_nome) VALUES (7, 'Linha Sol'), (8, 'Linha"
        " Mar');"
        "INSERT INTO QUENDA_Produtos_Guia (quenda_progu_dist_fkey, quenda_progu_tipr_fkey,"
        " quenda_progu_nome, quenda_progu_prolp_id, quenda_progu_designer) VALUES ('01000042',"
        " 'T1', 'Jantar Redonda', 7, 'Ana Lima');"
        "INSERT INTO Product_Code_Schema (paco_pkey, paco_mask, paco_init_posi, paco_posi_leng,"
        " paco_use_descartavel) VALUES ('PQ', 'EN?????', 3, 5, 1);");
    Marn_Generic::SaveSetting("FACTORY_DEFAULT", "S", "010007", "", "VoqMarn");
    Marn_Generic::SaveSetting("CAD_PROD_DEFA_UN", "S", "UN", "", "VoqMarn");
    Marn_Generic::SaveSetting("PROD_DESCARTAVEL_FAL3", "S", "01999999", "", "VoqMarn");
  }
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  void supplier(frm_DirectSell_QUENDA& f, const std::string& code) {
    f.perFornecedor.SetCode(code);
    f.perFornecedor.RaiseLookup(ui::kLookupCode);
  }
  void measures(frm_DirectSell_QUENDA& f, double w, double d, double h) {
    const double values[3] = {w, d, h};
    for (int i = 0; i < 3; ++i) {
      f.txtCubagem[i].SetValue(values[i]);
      f.txtCubagem_Change(i);
    }
  }
  // A form of a new product from supplier 42's guide, filled as a user fills it.
  void fill(frm_DirectSell_QUENDA& f) {
    f.Load();
    supplier(f, "42");
    for (ui::ComboBox* c :
         {&f.cboSituacao_Trib_A, &f.cboSituacao_Trib_B, &f.cboCST_PIS, &f.cboCST_COFINS})
      c->SetListIndex(0);
    Voq_Proc::SetMaskText(f.mskClass_Fiscal, "94036000");
    f.txtReferencia_Fornecedor.SetText("REF-7");
    f.txtSell_Pric.SetValue(900);
  }
};

TEST_F(QuendaFormTest, TheDimensionTextFollowsTheMeasures) {
  struct Case {
    double w, d, h;
    const char* text;
  };
  const Case cases[] = {{100, 50, 75, "100 x 50 x 75 H"},
                        {0, 120, 75, "Ø 120 x 75 H"},
                        {100, 0, 75, "100 x 75 H"},
                        {0, 0, 75, "75 H"},
                        {100, 0, 0, "100"},
                        {0, 120, 0, "120"}};
  for (const Case& c : cases) {
    frm_DirectSell_QUENDA f;
    f.Load();
    measures(f, c.w, c.d, c.h);
    EXPECT_EQ(f.txtDimensoes.Text(), c.text) << c.w << " " << c.d << " " << c.h;
  }
  frm_DirectSell_QUENDA f;
  f.Load();
  measures(f, 100, 0, 0);
  f.txtCubagem[0].SetValue(0);
  f.txtCubagem_Change(0);
  EXPECT_EQ(f.txtDimensoes.Text(), "");
}

// A supplier whose guide holds one type, name, line and designer has them all chosen by
// themselves and the descriptions composed; a supplier without a guide offers every type and
// line, and a name is typed freely.
TEST_F(QuendaFormTest, TheSuppliersGuideFillsTheListsAndComposesTheDescriptions) {
  frm_DirectSell_QUENDA f;
  f.Load();
  EXPECT_EQ(f.cboTipo_Produto.ListCount(), 0);
  supplier(f, "42");
  EXPECT_TRUE(f.guide_mode());
  ASSERT_EQ(f.cboTipo_Produto.ListCount(), 1);
  EXPECT_EQ(f.cboNome_Produto.Text(), "Jantar Redonda");
  EXPECT_EQ(f.cboLinhaProduto.ListIndex(), 0);
  EXPECT_EQ(f.cboDesigner.Text(), "Ana Lima");
  measures(f, 120, 0, 75);
  f.txtInfo_Adiconal.SetText("tampo de vidro");
  EXPECT_EQ(f.txtDesc_Prod.Text(), "Mesa Jantar Redonda 120 x 75 H");
  EXPECT_EQ(f.txtDescricaoTecnica.Text(), "Mesa Jantar Redonda 120 x 75 H tampo de vidro");
  int typed = 'x';
  f.cboNome_Produto.KeyPress(typed);
  EXPECT_EQ(typed, 0) << "the guide's names only";

  supplier(f, "43");
  EXPECT_FALSE(f.guide_mode());
  EXPECT_EQ(f.cboTipo_Produto.ListCount(), 2);
  f.cboTipo_Produto.SetListIndex(0);  // Cadeira
  EXPECT_EQ(f.cboLinhaProduto.ListCount(), 2);
  f.cboNome_Produto.SetText("Bistrô");
  EXPECT_EQ(f.txtDesc_Prod.Text(), "Cadeira Bistrô 120 x 75 H");
  EXPECT_EQ(f.txtDescricaoTecnica.Text(), "Cadeira Bistrô 120 x 75 H tampo de vidro");
}

// A new product keeps the guide's choices, the measures and the extension row, is quoted at
// the cost the movement type asks for (never at its sale price) and logs no cost; without a
// cost that type refuses the save.
TEST_F(QuendaFormTest, ANewProductIsSavedWithItsGuideColumnsAndQuotedAtItsCost) {
  frm_DirectSell_QUENDA f;
  fill(f);
  f.Sopo_Pkey("003");
  measures(f, 120, 80, 75);
  f.txtInfo_Adiconal.SetText("laca fosca");
  std::vector<std::string> seen;
  host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
    for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
      seen.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
    d.Hide();
  });
  EXPECT_FALSE(f.ValuesValidation());
  EXPECT_EQ(seen, std::vector<std::string>{
                      "O campo \"Custo do Produto\" é de preenchimento obrigatório"});
  f.txtCusto.SetValue(412.5);
  host.answer("Confirma a gravação dos dados?", ui::vbYes);
  f.cmdClose_Click();
  ASSERT_TRUE(f.Sucess()) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(f.CurrentKey(), "##00000000000001");
  EXPECT_EQ(
      scalar("SELECT prod_bar__code || '|' || prod_fal3_fkey || '|' || prod_fact_fkey || '|'"
             " || prod_tipr_fkey || '|' || prod_lnprd_id || '|' ||"
             " trim_scale(prod_cubagem_largura) || 'x' || trim_scale(prod_cubagem_comprimento)"
             " || 'x' || trim_scale(prod_cubagem_altura) || '|' || prod_dimensoes || '|' ||"
             " prod_spti_fkey || '|' || trim_scale(prod_buy__pric) || '|' || prod_desc FROM"
             " Product WHERE prod_pkey = $1",
             {db::Value(f.CurrentKey())}),
      "EN00001|01999999|010007|T1|7|120x80x75|120 x 80 x 75 H|01|412.5|Mesa Jantar Redonda"
      " 120 x 80 x 75 H");
  EXPECT_EQ(scalar("SELECT prext_varchar_01 || '|' || prext_varchar_02 FROM Product_Extensao"
                   " WHERE prext_prod_fkey = $1",
                   {db::Value(f.CurrentKey())}),
            "Jantar Redonda|laca fosca");
  EXPECT_EQ(scalar("SELECT trim_scale(proq_unit_pric) || '|' || proq_dist_fkey FROM"
                   " Product_Quotation WHERE proq_prod_fkey = $1",
                   {db::Value(f.CurrentKey())}),
            "412.5|01000042");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Produto_Custo_Log WHERE prclg_prod_fkey = $1",
                   {db::Value(f.CurrentKey())}),
            "0");
}

// The request opens this form on the guide installation's database; a product of another
// family is not changed there unless the caller only changes its description.
TEST_F(QuendaFormTest, TheRequestOpensThisFormAndRefusesAProductOfAnotherFamily) {
  Session().Database = "quenda_cambui";
  bool shown = false;
  host.answer(
      "Este item não é um item de encomenda e portanto não pode ser alterado por essa tela.",
      ui::vbOK);
  host.on_modal<frm_DirectSell_QUENDA>([&](frm_DirectSell_QUENDA& f) {
    shown = true;
    EXPECT_FALSE(f.cmdClose.Enabled());
    EXPECT_TRUE(f.txtCusto.Visible());
    EXPECT_FALSE(f.txtSell_Pric.Visible());
    EXPECT_FALSE(f.perFornecedor.Enabled());
    f.Unload();
  });
  direct_sale::Cls_Product_DirectSell request;
  std::string key = "P1";
  request.Create(true, key, "", "", "0072", "", false);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(request.Sucess());

  host.on_modal<frm_DirectSell_QUENDA>([&](frm_DirectSell_QUENDA& f) {
    EXPECT_TRUE(f.cmdClose.Enabled());
    f.Unload();
  });
  request.Create(true, key, "", "", "", "", true);
}

}  // namespace
}  // namespace sales::test
