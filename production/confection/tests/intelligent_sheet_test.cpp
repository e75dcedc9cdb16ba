// The attribute-driven technical sheet on the real database: the attribute grid and its code,
// the choice of values, the value restrictions and their switches, the generation of the
// component list, descriptions, code and fiscal defaults, and its opening from the
// intelligent-code structure as the program's start installs it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/forms/voq_proc_forms.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "production/confection/frmProduct_Mount_Inteligent.h"
#include "production/confection/tests/confection_fixture.h"
#include "products/attributes/frmProduct_Inteligent_Code.h"

namespace {

namespace cf = production::confection;

constexpr const char* kValveType = "{D3BBBE90-CD48-4612-B475-D938506B38D7}";

class IntelligentSheetTest : public confection_test::ConfectionTest {
 protected:
  void SetUp() override {
    ConfectionTest::SetUp();
    pin_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 8, 1, 9, 0, 0),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    conn().execute(
        "INSERT INTO Product_Attribute_Group (patg_pkey, patg_nome, patg_order) VALUES"
        " ('G0', 'Vazio', 1), ('G1', 'Corpo', 2), ('G2', 'Acionamento', 3)");
    conn().execute(
        "INSERT INTO Product_Attribute_Definition (patd_pkey, patd_atribute_name,"
        " patd_atribute_name_en, patd_code_size, patd_show_name, patd_prod_desc_order,"
        " patd_prod_desc_short_order, patd_prod_bar__code_order) VALUES ('D1', 'MATERIAL DO"
        " CORPO', 'BODY MATERIAL', 2, 1, 1, 2, 1), ($1, 'TIPO', 'TYPE', 1, 1, 2, 1, 2), ('D3',"
        " 'ATUADOR', NULL, 3, 0, 3, NULL, NULL)",
        {db::Value(kValveType)});
    conn().execute(
        "INSERT INTO Product_Attribute_Group_Definition (pagd_patg_fkey, pagd_patd_fkey,"
        " pagd_order) VALUES ('G1', 'D1', 1), ('G1', $1, 2), ('G2', 'D3', 1), ('G2', 'D1', 2)",
        {db::Value(kValveType)});
    conn().execute(
        "INSERT INTO Product_Attribute_Definition_Values (padv_pkey, padv_patd_fkey, padv_code,"
        " padv_value_name, padv_prod_desc, padv_prod_desc_en, padv_prod_desc_short,"
        " padv_inativo, padv_fal3_fkey, padv_class_fiscal, padv_icms) VALUES ('V1', 'D1', 'IN',"
        " 'Inox', 'Aço inox', 'Stainless steel', 'INOX', 0, NULL, NULL, NULL), ('V1X', 'D1', 'ZZ',"
        " 'Antigo', '', '', '', 1, NULL, NULL, NULL), ('V2', $1, 'B', 'Esfera', 'Esfera',"
        " 'Ball', 'ESFERA', 0, '01010101', '73144100', 12), ('V3', 'D3', 'MAN', 'Manual', '',"
        " '', '', 0, NULL, NULL, NULL)",
        {db::Value(kValveType)});
    // TUBO carries the values of group Corpo; nothing carries Acionamento's.
    conn().execute(
        "INSERT INTO Product_Attributes (prat_prod_fkey, prat_patd_fkey, prat_padv_fkey) VALUES"
        " ('P-TUBO', 'D1', 'V1'), ('P-TUBO', $1, 'V2'), ('P-TELA', 'D1', 'V1')",
        {db::Value(kValveType)});
    conn().execute("UPDATE Product SET prod_sell_price = 8 WHERE prod_pkey = 'P-TUBO'");
  }
  void TearDown() override {
    pin_.reset();
    ConfectionTest::TearDown();
  }
  // The value of `code` chosen on the attribute row.
  void choose(cf::frmProduct_Mount_Inteligent& f, int row, const std::string& code) {
    f.gridAtt.SetRow(row);
    f.gridAtt.SetCol(3);
    f.gridAtt_DblClick();
    for (int i = 0; i < f.cboValores.ListCount(); ++i)
      if (f.cboValores.List(i).rfind(code + "-", 0) == 0) f.cboValores.SetListIndex(i);
  }
  std::unique_ptr<voq::test::ClockPin> pin_;
};

TEST(IntelligentSheetWords, NamesAreCapitalisedButTheLinkingWords) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"PORTA DE MADEIRA", "Porta de Madeira"}, Case{"DO", "do"},
                        Case{"a", "A"}, Case{"   ", ""}})
    EXPECT_EQ(cf::frmProduct_Mount_Inteligent::Capitalizar_Palavras(c.in), c.out) << c.in;
}

TEST_F(IntelligentSheetTest, ChoosingValuesComposesTheCodeInEveryRowOfTheDefinition) {
  cf::frmProduct_Mount_Inteligent f;
  f.Load();
  ASSERT_EQ(f.gridAtt.Rows(), 5);  // Corpo: D1, TIPO; Acionamento: D3, D1
  EXPECT_EQ(f.panCode.Caption(), "00000000");
  f.gridAtt.SetRow(1);
  f.gridAtt.SetCol(0);
  EXPECT_EQ(f.gridAtt.CellBackColor(), ui::RGB(200, 205, 251));  // the empty group took its turn
  choose(f, 1, "IN");
  EXPECT_EQ(f.cboValores.ListCount(), 2);  // the inactive value is not offered
  EXPECT_EQ(f.gridAtt.TextMatrix(4, 3), "IN-Inox");
  EXPECT_EQ(f.panCode.Caption(), "IN0000IN");
  f.gridAtt.SetRow(1);
  f.gridAtt.SetCol(3);
  f.gridAtt_DblClick();
  int escape = ui::vbKeyEscape;
  f.cboValores_KeyDown(escape);
  EXPECT_EQ(f.panCode.Caption(), "00000000");
  EXPECT_FALSE(f.cboValores.Visible());
}

TEST_F(IntelligentSheetTest, GeneratingFindsTheComponentsAndComposesTheProduct) {
  cf::frmProduct_Mount_Inteligent f;
  f.Load();
  choose(f, 1, "IN");
  choose(f, 2, "B");
  host.answer(ui::vbYes);
  f.cmdGerarGrade_Click();
  // Corpo finds TUBO; Acionamento lacks a value and finds nothing.
  ASSERT_EQ(f.gridProd.Rows(), 2);
  EXPECT_EQ(f.gridProd.TextMatrix(1, 0), "TUBO");
  EXPECT_EQ(f.gridProd.TextMatrix(1, 3), "5,00");
  EXPECT_EQ(f.gridProd.TextMatrix(1, 5), "8,00");
  f.gridProd.SetRow(1);
  f.gridProd.SetCol(3);
  EXPECT_EQ(f.gridProd.CellBackColor(), ui::vbRed);  // no cost log: stale
  f.gridAtt.SetRow(1);
  f.gridAtt.SetCol(0);
  EXPECT_EQ(f.gridAtt.CellForeColor(), ui::RGB(0, 128, 0));
  f.gridAtt.SetRow(3);
  EXPECT_EQ(f.gridAtt.CellForeColor(), ui::RGB(221, 6, 33));
  EXPECT_EQ(f.panCustoTotal.Caption(), "5,00");
  EXPECT_EQ(f.panVendaTotal.Caption(), "8,00");
  EXPECT_EQ(f.panProd_Bar__Code.Caption(), "INB-?????");
  EXPECT_EQ(f.txtNF_Desc.Text(), "ESFERA INOX");
  EXPECT_EQ(f.txtDesc_Tecn_Pt.Text(),
            "Material do Corpo : Aço inox\r\nTipo              : Esfera\r\nTipo              :  "
            "ESFERA  ");
  EXPECT_EQ(f.txtDesc_Tecn_En.Text(),
            "Body Material : Stainless steel\r\nType          : Ball\r\n"
            "Type          :  ESFERA  ");
  // The valve type's value gives the fiscal defaults.
  EXPECT_EQ(f.perFamilia.Code(), "010101");
  EXPECT_EQ(f.perFamilia.Description(), "Telas");
  EXPECT_EQ(f.txtICMS.Text(), "12");
  EXPECT_EQ(f.cboCST_IPI.ListIndex(), 0);
  // An edited quantity recomputes its line and the totals; a bad one is refused.
  host.answer("Valor deve ser superior a zero.", ui::vbOK);
  f.Show();
  f.tabPrincipal.SetTab(1);
  EXPECT_FALSE(f.gridProd.user_edit(1, 2, "0"));
  EXPECT_TRUE(f.gridProd.user_edit(1, 2, "2"));
  EXPECT_EQ(f.gridProd.TextMatrix(1, 5), "16,00");
  EXPECT_EQ(f.panCustoTotal.Caption(), "10,00");
  host.answer(ui::vbYes);
  f.cmdLimparGrade_Click();
  EXPECT_EQ(f.gridProd.Rows(), 1);
  EXPECT_EQ(f.panVendaTotal.Caption(), "0,00");
}

TEST_F(IntelligentSheetTest, ARestrictedCombinationStopsTheGenerationUnlessSwitchedOff) {
  conn().execute(
      "INSERT INTO Product_Attribute_Definition_Values_Restriction (padvr_patg_fkey,"
      " padvr_patd_fkey, padvr_padv_fkey, padvr_permite_patg_fkey, padvr_permite_patd_fkey,"
      " padvr_permite_padv_fkey) VALUES ('G1', 'D1', 'V1', 'G1', $1, 'OTHER')",
      {db::Value(kValveType)});
  cf::frmProduct_Mount_Inteligent f;
  f.Load();
  choose(f, 1, "IN");
  EXPECT_TRUE(f.Verificar_Restricoes());  // the restricted attribute has no value yet
  choose(f, 2, "B");
  host.answer(ui::vbYes);
  host.answer(
      "Uma restrição de uso foi detectada. A combinação de atributos abaixo consta como não "
      "aceita:\r\n\r\nGRUPO: Corpo\r\nATRIBUTO: MATERIAL DO CORPO\r\nVALOR: IN-Inox\r\n\r\nEm "
      "uso com:\r\n\r\nGRUPO: Corpo\r\nATRIBUTO: TIPO\r\nVALOR: B-Esfera",
      ui::vbOK);
  f.cmdGerarGrade_Click();
  EXPECT_EQ(f.gridProd.Rows(), 1);
  conn().execute(
      "INSERT INTO Product_Attribute_Definition_Values_Restriction_Ex (pdvrx_patg_fkey,"
      " pdvrx_patd_fkey, pdvrx_padv_fkey, pdvrx_desliga_patg_fkey, pdvrx_desliga_patd_fkey,"
      " pdvrx_desliga_padv_fkey) VALUES ('G1', 'D1', 'V1', 'G2', 'D3', 'V3')");
  choose(f, 3, "MAN");
  EXPECT_TRUE(f.Verificar_Restricoes());
}

TEST_F(IntelligentSheetTest, TheStructuresTrialOpensTheSheetWithSavingOff) {
  bool shown = false;
  host.on_modal<cf::frmProduct_Mount_Inteligent>([&](cf::frmProduct_Mount_Inteligent& f) {
    shown = true;
    EXPECT_FALSE(f.cmdSalvar.Enabled());
    EXPECT_TRUE(f.cmdAdicionarAvulso.Enabled());
    EXPECT_EQ(f.gridAtt.Rows(), 5);
    f.cmdCancelar.Click();
  });
  products::attributes::frmProduct_Inteligent_Code code;
  code.Load();
  code.cmdTestar_Codigo_Click();
  EXPECT_TRUE(shown);
}

}  // namespace
