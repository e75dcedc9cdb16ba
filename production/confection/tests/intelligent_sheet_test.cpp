// The attribute-driven technical sheet on the real database: the attribute grid and its code,
// the choice of values, the value restrictions and their switches, the generation of the
// component list, descriptions, code and fiscal defaults, and its opening from the
// intelligent-code structure as the program's start installs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "production/confection/intelligent_sheet_store.h"
#include "production/confection/tests/confection_fixture.h"
#include "production/screens/confection/frmProduct_Mount_Inteligent.h"
#include "products/screens/attributes/frmProduct_Inteligent_Code.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace {

namespace cf = production::confection;

// The attribute definition whose chosen value supplies the family, the fiscal class and the ICMS
// rate. The fixture gives this key to TIPO. The saved choices show it without its braces.
constexpr const char* kValveType = "{D3BBBE90-CD48-4612-B475-D938506B38D7}";

// Sets up a small attribute catalogue in which one definition belongs to two groups and one group
// is empty, together with the steps the tests share: choosing a value, generating the component
// list and reading the list of refusals.
class IntelligentSheetTest : public confection_test::ConfectionTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, because the clock pin below takes the addresses of the
    // connections it prepares.
    ConfectionTest::SetUp();
    // Pins the time to the first of August 2026 on the test's connection and on the session's. The
    // test on old costs depends on it, since it measures six months back from this day.
    pin_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 8, 1, 9, 0, 0),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    // The empty group comes first on purpose: it produces no row in the grid but still takes its
    // turn in the alternating colours.
    conn().execute(
        "INSERT INTO Product_Attribute_Group (patg_pkey, patg_nome, patg_order) VALUES"
        " ('G0', 'Vazio', 1), ('G1', 'Corpo', 2), ('G2', 'Acionamento', 3)");
    // The code sizes 2, 1 and 3 set the width of the composed code. The order columns differ on
    // purpose: the bar code takes the material before the type, the short description the type
    // before the material, and D3 has no place in either.
    conn().execute(
        "INSERT INTO Product_Attribute_Definition (patd_pkey, patd_atribute_name,"
        " patd_atribute_name_en, patd_code_size, patd_show_name, patd_prod_desc_order,"
        " patd_prod_desc_short_order, patd_prod_bar__code_order) VALUES ('D1', 'MATERIAL DO"
        " CORPO', 'BODY MATERIAL', 2, 1, 1, 2, 1), ($1, 'TIPO', 'TYPE', 1, 1, 2, 1, 2), ('D3',"
        " 'ATUADOR', NULL, 3, 0, 3, NULL, NULL)",
        {db::Value(kValveType)});
    // D1 belongs to both groups, so it appears in two rows of the grid that have to show the same
    // value and be saved as one choice.
    conn().execute(
        "INSERT INTO Product_Attribute_Group_Definition (pagd_patg_fkey, pagd_patd_fkey,"
        " pagd_order) VALUES ('G1', 'D1', 1), ('G1', $1, 2), ('G2', 'D3', 1), ('G2', 'D1', 2)",
        {db::Value(kValveType)});
    // V1X is inactive and must not be offered. V2 is the value with a family, a fiscal class and a
    // rate, from which the fiscal defaults are taken.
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
    // Saving the generated product is checked against the rights of the product form, not of the
    // sheet's own form.
    grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
  }
  void TearDown() override {
    // The pin refers to both connections, so it is released before the base fixture tears down.
    pin_.reset();
    ConfectionTest::TearDown();
  }
  // The value of `code` chosen on the attribute row.
  void choose(cf::frmProduct_Mount_Inteligent& f, int row, const std::string& code) {
    // The double-click acts on the current cell, so row and column are set first. Column 3 opens
    // the list of values, whose entries read code, hyphen, name. Matching the hyphen too keeps "B"
    // from choosing a longer code that starts with B.
    f.gridAtt.SetRow(row);
    f.gridAtt.SetCol(3);
    f.gridAtt_DblClick();
    for (int i = 0; i < f.cboValores.ListCount(); ++i)
      if (f.cboValores.List(i).rfind(code + "-", 0) == 0) f.cboValores.SetListIndex(i);
  }
  // Chosen, generated and given the fields the checks ask for.
  void generated(cf::frmProduct_Mount_Inteligent& f) {
    f.Load();
    choose(f, 1, "IN");
    choose(f, 2, "B");
    host.answer(ui::vbYes);
    f.cmdGerarGrade_Click();
    // Generating leaves these four tax fields open, and the save would list them as failures.
    // Their first entry is enough to pass.
    for (ui::ComboBox* c :
         {&f.cboSituacao_Trib_A, &f.cboSituacao_Trib_B, &f.cboCST_PIS, &f.cboCST_COFINS})
      c->SetListIndex(0);
  }
  // The items "&Salvar" lists, in order; none when it went on to ask.
  std::vector<std::string> refused(cf::frmProduct_Mount_Inteligent& f) {
    std::vector<std::string> seen;
    // The handler runs when the save opens its list of failures and copies the first column of
    // each record. When the checks pass, that list does not open and the result stays empty.
    host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        seen.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.Hide();
    });
    f.cmdSalvar_Click();
    return seen;
  }
  // Held by pointer so that it can be created after the connections exist and released before they
  // are torn down.
  std::unique_ptr<voq::test::ClockPin> pin_;
};

TEST(IntelligentSheetWords, NamesAreCapitalisedButTheLinkingWords) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A linking word stays in lower case even when it stands alone, as "DO" does, while the single
  // letter "a" is capitalised. Blank input gives an empty text.
  for (const Case& c : {Case{"PORTA DE MADEIRA", "Porta de Madeira"}, Case{"DO", "do"},
                        Case{"a", "A"}, Case{"   ", ""}})
    EXPECT_EQ(cf::frmProduct_Mount_Inteligent::Capitalizar_Palavras(c.in), c.out) << c.in;
}

TEST_F(IntelligentSheetTest, ChoosingValuesComposesTheCodeInEveryRowOfTheDefinition) {
  cf::frmProduct_Mount_Inteligent f;
  f.Load();
  ASSERT_EQ(f.gridAtt.Rows(), 5);  // Corpo: D1, TIPO; Acionamento: D3, D1
  // With nothing chosen each position is filled with zeros to the size of its attribute: 2 + 1 + 3
  // + 2 = 8.
  EXPECT_EQ(f.panCode.Caption(), "00000000");
  // Colours are read from the current cell, so row and column have to be set before each check.
  f.gridAtt.SetRow(1);
  f.gridAtt.SetCol(0);
  EXPECT_EQ(f.gridAtt.CellBackColor(), ui::RGB(200, 205, 251));  // the empty group took its turn
  choose(f, 1, "IN");
  EXPECT_EQ(f.cboValores.ListCount(), 2);  // the inactive value is not offered
  // Choosing in row 1 also fills row 4, because both show D1. The code then reads IN, 0, 000, IN.
  EXPECT_EQ(f.gridAtt.TextMatrix(4, 3), "IN-Inox");
  EXPECT_EQ(f.panCode.Caption(), "IN0000IN");
  f.gridAtt.SetRow(1);
  f.gridAtt.SetCol(3);
  f.gridAtt_DblClick();
  // The key handler takes its argument by reference, so the constant needs a variable. Escape
  // clears the value in both rows of the definition and hides the list.
  int escape = ui::vbKeyEscape;
  f.cboValores_KeyDown(escape);
  EXPECT_EQ(f.panCode.Caption(), "00000000");
  EXPECT_FALSE(f.cboValores.Visible());
  // A code part typed in "Cod" chooses the value of that code; an unknown one is refused.
  f.gridAtt.SetRow(2);
  // In column 2 the double-click asks for a code instead of opening the list. The lower-case "b"
  // finds the value B, so the comparison ignores case.
  f.gridAtt.SetCol(2);
  host.answer_input("b");
  f.gridAtt_DblClick();
  EXPECT_EQ(f.gridAtt.TextMatrix(2, 3), "B-Esfera");
  EXPECT_EQ(f.panCode.Caption(), "00B00000");
  // An unknown code brings a message and leaves the earlier choice, and with it the composed code,
  // as it was.
  host.answer_input("Q");
  host.answer("Nenhum valor ativo deste atributo tem o código \"Q\".", ui::vbOK);
  f.gridAtt_DblClick();
  EXPECT_EQ(f.panCode.Caption(), "00B00000");
}

TEST_F(IntelligentSheetTest, GeneratingFindsTheComponentsAndComposesTheProduct) {
  cf::frmProduct_Mount_Inteligent f;
  f.Load();
  choose(f, 1, "IN");
  choose(f, 2, "B");
  // Generating asks for confirmation first. Each group is then searched for products that carry
  // its chosen values.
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
  // The first column shows how a group fared. Both values of Corpo are chosen and it found a
  // product, so it is green; Acionamento lacks a value for D3 and is red.
  f.gridAtt.SetRow(1);
  f.gridAtt.SetCol(0);
  EXPECT_EQ(f.gridAtt.CellForeColor(), ui::RGB(0, 128, 0));
  f.gridAtt.SetRow(3);
  EXPECT_EQ(f.gridAtt.CellForeColor(), ui::RGB(221, 6, 33));
  EXPECT_EQ(f.panCustoTotal.Caption(), "5,00");
  EXPECT_EQ(f.panVendaTotal.Caption(), "8,00");
  // The prefix joins IN and B in bar code order. The question marks hold the place of the number,
  // which is given when the product is saved.
  EXPECT_EQ(f.panProd_Bar__Code.Caption(), "INB-?????");
  // The short texts follow their own order, the type before the material.
  EXPECT_EQ(f.txtNF_Desc.Text(), "ESFERA INOX");
  // Attribute names are capitalised with their linking words left in lower case, and padded to the
  // longest name so that the colons line up. The unchosen D3 does not appear.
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
  // The form is shown on the tab of the component grid before cells are edited, as it would be for
  // a user typing there.
  f.Show();
  f.tabPrincipal.SetTab(1);
  // Zero is refused and the cell's edit fails. The quantity 2 is accepted and gives 2 × 8 = 16 in
  // the sale total and 2 × 5 = 10 in the cost.
  EXPECT_FALSE(f.gridProd.user_edit(1, 2, "0"));
  EXPECT_TRUE(f.gridProd.user_edit(1, 2, "2"));
  EXPECT_EQ(f.gridProd.TextMatrix(1, 5), "16,00");
  EXPECT_EQ(f.panCustoTotal.Caption(), "10,00");
  host.answer(ui::vbYes);
  // Clearing leaves the heading row, so a count of 1 means an empty grid, and the totals go back
  // to zero.
  f.cmdLimparGrade_Click();
  EXPECT_EQ(f.gridProd.Rows(), 1);
  EXPECT_EQ(f.panVendaTotal.Caption(), "0,00");
}

TEST_F(IntelligentSheetTest, ARestrictedCombinationStopsTheGenerationUnlessSwitchedOff) {
  // The row allows the value OTHER of the second attribute together with V1. A value that is
  // chosen but not allowed, such as V2, is what breaks the restriction.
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
  // The message names both sides of the conflict with group, attribute and value. It comes after
  // the confirmation, and the generation then stops before a component is added.
  host.answer(
      "Uma restrição de uso foi detectada. A combinação de atributos abaixo consta como não "
      "aceita:\r\n\r\nGRUPO: Corpo\r\nATRIBUTO: MATERIAL DO CORPO\r\nVALOR: IN-Inox\r\n\r\nEm "
      "uso com:\r\n\r\nGRUPO: Corpo\r\nATRIBUTO: TIPO\r\nVALOR: B-Esfera",
      ui::vbOK);
  f.cmdGerarGrade_Click();
  EXPECT_EQ(f.gridProd.Rows(), 1);
  // A switch row turns the restriction of V1 off while another value, here V3 in group G2, is
  // chosen. The combination refused above passes once MAN is picked.
  conn().execute(
      "INSERT INTO Product_Attribute_Definition_Values_Restriction_Ex (pdvrx_patg_fkey,"
      " pdvrx_patd_fkey, pdvrx_padv_fkey, pdvrx_desliga_patg_fkey, pdvrx_desliga_patd_fkey,"
      " pdvrx_desliga_padv_fkey) VALUES ('G1', 'D1', 'V1', 'G2', 'D3', 'V3')");
  choose(f, 3, "MAN");
  EXPECT_TRUE(f.Verificar_Restricoes());
}

TEST_F(IntelligentSheetTest, SavingCreatesTheProductWithItsSheetCodeAndChoice) {
  // The existing codes test the numbering: inb-00012 counts although it is in lower case, and
  // INBX-00099 does not, since its prefix merely begins alike. The highest number is 12, so the
  // new code ends in 00013.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type) VALUES"
      " ('P-7', 'INB-00007', 'Sete', '2'), ('P-12', 'inb-00012', 'Doze', '2'),"
      " ('P-X', 'INBX-00099', 'Outro prefixo', '2'), ('P-REP', 'REP-1', 'Reparo', '2');"
      "UPDATE Product SET prod_lead_time_parcial = 5, prod_lead_time_parcial_tipo = 'Soma' WHERE"
      " prod_pkey = 'P-TUBO';"
      "INSERT INTO Product_Historicos_Fiscais (prhi_prod_fkey) VALUES ('##00000000000001');");
  cf::frmProduct_Mount_Inteligent f;
  generated(f);
  f.txtISS.SetText("0");
  f.perProduto_Terceiro.SetCode("REP-1");
  // Setting the code alone does not search. The look-up event does, and it fills in the
  // description that shows the product was found.
  f.perProduto_Terceiro.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perProduto_Terceiro.Description(), "Reparo");
  host.answer("Confirma criação do produto baseado no código inteligente?", ui::vbYes);
  // The form is shown first so that finding it hidden after the save proves that the save closed
  // it.
  f.Show();
  f.cmdSalvar_Click();
  EXPECT_TRUE(f.Sucess());
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(f.BarCode(), "INB-00013");
  // After a creation the key is empty and the caller gets the new code instead. A loaded sheet
  // returns its own key, as the next test shows.
  EXPECT_EQ(f.CurrentKey(), "");
  // The prices are the totals of the component list, 5 and 8, the rate 12 comes from the chosen
  // type, and the lead time 5 from the component marked "Soma". The family is stored with its
  // prefix, as 01010101.
  EXPECT_EQ(text("SELECT prod_pkey || '|' || prod_bar__code || '|' || prod_desc || '|' ||"
                 " prod_alia || '|' || prod_fal3_fkey || '|' || prod_fact_fkey || '|' ||"
                 " prod_code || '|' || prod_fabricado || prod_comprado || prod_ignorar_reposicao"
                 " || '|' || prod_type || '|' || trim_scale(prod_buy__pric) || '|' ||"
                 " trim_scale(prod_sell_price) || '|' || trim_scale(prod_defa_tax1) || '|' ||"
                 " trim_scale(prod_lead_time) || '|' || COALESCE(prod_csti_fkey, '-') || '|' ||"
                 " (prod_codigo_resumido IS NOT NULL) FROM Product WHERE prod_pkey LIKE '##%'"),
            "##00000000000001|INB-00013|ESFERA INOX|ESFERA INOX|01010101|010001|0000|101|2|5|8|"
            "12|5|-|true");
  EXPECT_EQ(text("SELECT string_agg(i.prmi_prod_fkey || ' ' || trim_scale(i.prmi_qty) || ' ' ||"
                 " i.prmi_order, ',') FROM Product_Mount_Iten i JOIN Product p ON"
                 " p.prod_prmo_fkey = i.prmi_prmo_fkey WHERE p.prod_pkey LIKE '##%'"),
            "P-TUBO 1 1");
  // The definition shown in two groups is kept once; the links made on the card stay.
  EXPECT_EQ(text("SELECT string_agg(pmat_patd_fkey || '=' || pmat_padv_fkey, ',' ORDER BY"
                 " pmat_padv_fkey) FROM Product_Mount_Attributes_Used"),
            "D1=V1,D3BBBE90-CD48-4612-B475-D938506B38D7=V2");
  // The third-party product becomes one similar-product row with quantity 1.
  EXPECT_EQ(text("SELECT prsi_prod_simi_fkey || ' ' || prsi_almx_fkey || ' ' ||"
                 " trim_scale(prsi_quantidade) FROM Product_Similar"),
            "P-REP 66666666-6666-6666-6666-666666666666 1");
  // The script placed this row under the key that the new product was going to receive, and
  // creating the product leaves it alone.
  EXPECT_EQ(text("SELECT count(*) FROM Product_Historicos_Fiscais"), "1");
  EXPECT_EQ(text("SELECT (SELECT count(*) FROM Produto_Custo_Log) || ' ' || (SELECT count(*)"
                 " FROM Produto_Preco_Log)"),
            "1 1");
}

TEST_F(IntelligentSheetTest, ALoadedSheetKeepsItsCodeUntilItsPrefixChanges) {
  cf::frmProduct_Mount_Inteligent first;
  generated(first);
  first.txtISS.SetText("0");
  host.answer(ui::vbYes);
  first.cmdSalvar_Click();
  ASSERT_TRUE(first.Sucess());
  // The sheet's key is needed to load it again. It is read from the product, because the form
  // returns no key after a creation.
  const std::string sheet =
      text("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = '##00000000000001'");
  // Values are changed behind the form so that the later saves show what they keep: the family and
  // manufacturer on the product, the added cost and notes on the sheet, and the size on its line.
  conn().execute_script(
      "UPDATE Product SET prod_fal3_fkey = '01FIXED', prod_fact_fkey = 'F02' WHERE prod_pkey ="
      " '##00000000000001';"
      "UPDATE Product_Mount SET prmo_add__cust = 9, prmo_memo = 'nota';"
      "UPDATE Product_Mount_Iten SET prmi_size = 2.5;");
  // Loads the sheet, changes the description and saves, then returns the code. A non-empty
  // argument replaces the displayed code, as generating with other values would.
  const auto save_loaded = [&](const std::string& shown) {
    cf::frmProduct_Mount_Inteligent f;
    f.Load();
    f.VoqLoad(sheet, "##00000000000001", false, "ITEM-1");
    // A prefix test, because on the second run the description already ends in the 2 that the
    // first run saved.
    EXPECT_EQ(f.txtNF_Desc.Text().rfind("ESFERA INOX", 0), 0u);
    EXPECT_EQ(f.perFamilia.Code(), "FIXED");
    EXPECT_EQ(f.gridAtt.TextMatrix(1, 3), "IN-Inox");
    EXPECT_EQ(f.cboSituacao_Trib_A.ListIndex(), 0);
    if (!shown.empty()) f.panProd_Bar__Code.SetCaption(shown);
    // The family FIXED was written straight into the product, so its description is supplied by
    // hand before the save.
    f.perFamilia.SetDescription("Família");
    f.txtNF_Desc.SetText("ESFERA INOX 2");
    host.answer("Confirma alteração do produto baseado no código inteligente?", ui::vbYes);
    f.cmdSalvar_Click();
    EXPECT_TRUE(f.Sucess());
    EXPECT_EQ(f.CurrentKey(), sheet);
    return f.BarCode();
  };
  // The same prefix keeps the code with its number. A new prefix starts its own numbering, so INX
  // begins at 00001 and does not take over the number of INB by counting on from it.
  EXPECT_EQ(save_loaded(""), "INB-00001");
  EXPECT_EQ(save_loaded("INX-?????"), "INX-00001");
  // A save that fails keeps the sheet shown: the next one rewrites it, never a second product.
  {
    cf::frmProduct_Mount_Inteligent f;
    f.Load();
    f.VoqLoad(sheet, "##00000000000001", false, "");
    f.perFamilia.SetDescription("Família");
    // A text without the hyphen and the places for a number offers no prefix, so the save is
    // refused after the confirmation.
    f.panProd_Bar__Code.SetCaption("SEM PREFIXO");
    host.answer(ui::vbYes);
    host.answer("O código do produto não foi gerado. Utilize \"Gerar Grade\" antes de salvar.",
                ui::vbOK);
    f.cmdSalvar_Click();
    EXPECT_FALSE(f.Sucess());
    // The key survives the failed save. Without it the next attempt would be taken for a creation
    // and add a second product.
    EXPECT_EQ(f.CurrentKey(), sheet);
  }
  // What only a creation writes stays, and so do the sheet's added cost, notes and sizes.
  EXPECT_EQ(text("SELECT prod_bar__code || '|' || prod_desc || '|' || prod_fal3_fkey || '|' ||"
                 " prod_fact_fkey || '|' || (SELECT count(*) FROM Product WHERE prod_pkey LIKE"
                 " '##%') FROM Product WHERE prod_pkey = '##00000000000001'"),
            "INX-00001|ESFERA INOX 2|01FIXED|F02|1");
  // The lines are written anew by each save, yet the size set by the script has to survive, as do
  // the added cost and the notes, which this form does not edit.
  EXPECT_EQ(text("SELECT trim_scale(m.prmo_add__cust) || '|' || m.prmo_memo || '|' ||"
                 " trim_scale(i.prmi_size) FROM Product_Mount m JOIN Product_Mount_Iten i ON"
                 " i.prmi_prmo_fkey = m.prmo_pkey WHERE m.prmo_pkey = '" +
                 sheet + "'"),
            "9|nota|2.5");
  // Every save logs both totals; the order item's copy follows the sheet.
  EXPECT_EQ(text("SELECT (SELECT count(*) FROM Produto_Custo_Log) || ' ' || (SELECT count(*)"
                 " FROM Produto_Preco_Log)"),
            "3 3");
  // Two saves were made for ITEM-1, and one copy with one line remains.
  EXPECT_EQ(text("SELECT count(*) FROM Product_Mount m JOIN Product_Mount_Iten i ON"
                 " i.prmi_prmo_fkey = m.prmo_pkey WHERE m.prmo_seli_fkey = 'ITEM-1'"),
            "1");
}

TEST_F(IntelligentSheetTest, SavingIsRefusedWithEveryFailedCheck) {
  const std::string empty_list =
      "É obrigatório definir ao menos 1 componente da montagem antes de concluir a operação.";
  {
    cf::frmProduct_Mount_Inteligent f;
    f.Load();
    // Any rate above zero makes the service list obligatory. This adds the last of the ten
    // failures, which are collected together instead of stopping at the first.
    f.txtISS.SetText("0,01");
    const std::vector<std::string> seen = refused(f);
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.front(), empty_list);
    EXPECT_EQ(seen[2],
              "ATENÇÃO! Você não especificou nenhuma DESCRIÇÃO TÉCNICA para o produto acabado.");
    EXPECT_EQ(seen.back(),
              "É obrigatório especificar a LISTA DE SERVIÇO quando houver incidência de iSSQN "
              "sobre o serviço.");
  }
  // P-OFF is inactive by its type 4, and P-KIT is active but has P-OFF in its own sheet. The added
  // attributes make both of them, and P-TUBO a second time, match the group Acionamento.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_prmo_fkey)"
      " VALUES ('P-OFF', 'OFF', 'Desligado', '4', NULL), ('P-KIT', 'KIT', 'Conjunto', '2',"
      " 'M-KIT');"
      "INSERT INTO Product_Mount (prmo_pkey) VALUES ('M-KIT');"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty)"
      " VALUES ('MI1', 'M-KIT', 'P-OFF', 1);"
      "INSERT INTO Product_Attributes (prat_prod_fkey, prat_patd_fkey, prat_padv_fkey) VALUES"
      " ('P-TUBO', 'D3', 'V3'), ('P-KIT', 'D3', 'V3'), ('P-KIT', 'D1', 'V1'), ('P-OFF', 'D3',"
      " 'V3'), ('P-OFF', 'D1', 'V1');");
  cf::frmProduct_Mount_Inteligent f;
  generated(f);
  // With a value for D3 the second group is complete as well, so generating again finds components
  // in both groups.
  choose(f, 3, "MAN");
  f.txtISS.SetText("0");
  host.answer(ui::vbYes);
  f.cmdGerarGrade_Click();  // TUBO, then KIT, OFF and TUBO again
  // One heading row and four components.
  ASSERT_EQ(f.gridProd.Rows(), 5);
  for (ui::ComboBox* c :
       {&f.cboSituacao_Trib_A, &f.cboSituacao_Trib_B, &f.cboCST_PIS, &f.cboCST_COFINS})
    c->SetListIndex(0);
  std::string listed;
  // The inactive parts inside KIT are shown in a report of their own while the checks run, so this
  // window has to be handled besides the list of failures.
  host.on_modal("frmGeneric_Report", [&](ui::Form& list) {
    listed = list.Caption();
    list.Hide();
  });
  std::vector<std::string> seen = refused(f);
  EXPECT_EQ(listed, "Produtos Inativos Detectados na Ficha Técnica do Item: KIT-Conjunto");
  // Sorted so that the comparison does not depend on the order of the checks. The message for TUBO
  // stands twice because each of its two rows is reported.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "O item [OFF]-[Desligado] encontra-se inativo, não podendo ser utilizado.",
                      "O item [TUBO]-[Tubo guia] encontra-se repetido na ficha técnica.",
                      "O item [TUBO]-[Tubo guia] encontra-se repetido na ficha técnica.",
                      "Um ou mais componentes abaixo do item [KIT]-[Conjunto] encontra-se "
                      "inativo, não podendo ser utilizado."}));
  // Answered No, nothing is written.
  for (int row = f.gridProd.Rows() - 1; row >= 2; --row) f.gridProd.RemoveItem(row);
  // The rows after the first TUBO are gone, so no check fails and the save reaches its question.
  // The answer No has to leave the database untouched.
  host.answer(ui::vbNo);
  f.cmdSalvar_Click();
  EXPECT_FALSE(f.Sucess());
  EXPECT_EQ(text("SELECT count(*) FROM Product WHERE prod_pkey LIKE '##%'"), "0");
}

TEST_F(IntelligentSheetTest, ASaveWithoutAGeneratedCodeOrTheRightWritesNothing) {
  cf::frmProduct_Mount_Inteligent f;
  generated(f);
  f.txtISS.SetText("0");
  // The tag loses its I, the right to include. The form is already filled in, so the right has to
  // be looked up when saving and not just when opening.
  conn().execute(
      "UPDATE VOQ_Rights SET voqr_tag = 'HE' WHERE voqr_form_name_cadastro ="
      " 'frmProduct_New'");
  host.answer(ui::vbYes);
  host.answer("Você não tem permissão para incluir produtos.", ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_FALSE(f.Sucess());
  conn().execute(
      "UPDATE VOQ_Rights SET voqr_tag = 'HIEDP' WHERE voqr_form_name_cadastro ="
      " 'frmProduct_New'");
  // With the right restored, the missing code is now the one reason for the refusal.
  f.panProd_Bar__Code.SetCaption("");
  host.answer(ui::vbYes);
  host.answer("O código do produto não foi gerado. Utilize \"Gerar Grade\" antes de salvar.",
              ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_FALSE(f.Sucess());
  // Neither a sheet nor a product may be left behind, so a refusal late in the save must not keep
  // parts that were written before it.
  EXPECT_EQ(text("SELECT (SELECT count(*) FROM Product_Mount) || ' ' || (SELECT count(*) FROM"
                 " Product WHERE prod_pkey LIKE '##%')"),
            "0 0");
}

TEST_F(IntelligentSheetTest, TwoWorkstationsSavingOnePrefixGetTheirOwnKeysAndCodes) {
  const std::vector<int> saved = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    // The save is called without the form, with one component of quantity 1, cost 5 and price 8.
    // Both processes show the same open code and therefore ask for the first number of the same
    // prefix.
    cf::intelligent::SheetSave s;
    s.shown_code = "INB-?????";
    s.lines = {{"P-TUBO", vb::Currency::from_units(1), vb::Currency::from_units(5),
                vb::Currency::from_units(8), ""}};
    s.product.description = "ESFERA INOX";
    s.product.family = "010101";
    s.product.unit = "PC";
    together();
    return cf::intelligent::save_sheet(Session().Connection(), s).outcome ==
                   cf::intelligent::SheetOutcome::Saved
               ? 1
               : 0;
  });
  EXPECT_EQ(saved, (std::vector<int>{1, 1}));
  // The numbers are consecutive and the keys differ, so the second save waited for the first one's
  // number or took the next.
  EXPECT_EQ(text("SELECT string_agg(prod_pkey || ' ' || prod_bar__code, ', ' ORDER BY"
                 " prod_bar__code) FROM Product WHERE prod_pkey LIKE '##%'"),
            "##00000000000001 INB-00001, ##00000000000002 INB-00002");
}

TEST_F(IntelligentSheetTest, ComponentsMoveRefreshTheirAmountsAndWarnOfTheirCost) {
  // The stored costs and prices differ on purpose from those of the products, so that the refresh
  // buttons have something to change. The spaces around the alert memo test its trimming.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_buy__pric,"
      " prod_sell_price) VALUES ('P-X', 'X', 'Xis', '2', 1, 2);"
      "INSERT INTO Product_Mount (prmo_pkey) VALUES ('M1');"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_unit_cust, prmi_sell_price, prmi_order) VALUES ('I1', 'M1', 'P-TUBO', 1, 4, 6, 1),"
      " ('I2', 'M1', 'P-TELA', 2, 9, 0, 2), ('I3', 'M1', 'P-X', 3, 1, 2, 3);"
      "UPDATE Product SET prod_memo_alerta = ' Frágil ' WHERE prod_pkey = 'P-TELA';"
      "INSERT INTO Produto_Custo_Log (prclg_prod_fkey, prclg_data) VALUES ('P-TUBO',"
      " '2026-05-01 08:00'), ('P-X', '2026-01-31 08:00');");
  cf::frmProduct_Mount_Inteligent f;
  f.Load();
  f.VoqLoad("M1", "", false, "");
  const auto codes = [&] {
    std::string out;
    for (int row = 1; row < f.gridProd.Rows(); ++row) out += f.gridProd.TextMatrix(row, 0) + " ";
    return out;
  };
  // The first row cannot move up nor the last one down; both calls leave the order as it is.
  f.Subir_Item(1);
  f.Descer_Item(3);
  EXPECT_EQ(codes(), "TUBO TELA X ");
  f.Subir_Item(3);
  EXPECT_EQ(codes(), "TUBO X TELA ");
  // The selection follows the moved component, so repeated moves act on the same one.
  EXPECT_EQ(f.gridProd.Row(), 2);
  // The red mark of the alert memo moved with its component.
  f.gridProd.SetRow(3);
  f.gridProd.SetCol(0);
  EXPECT_EQ(f.gridProd.CellBackColor(), ui::vbRed);

  // The unit amounts are taken again from the products, and the quantities stay. TUBO goes from 4
  // and 6 to 5 and 8.
  host.answer("Confirma atualização da coluna \"Custo\" pelo valor atual?", ui::vbYes);
  f.cmdAtualizar_Custo_Click();
  host.answer("Confirma atualização da coluna \"Preço de Venda\" pelo valor atual?", ui::vbYes);
  f.cmdAtualizar_Preco_Click();
  EXPECT_EQ(f.gridProd.TextMatrix(1, 3) + " " + f.gridProd.TextMatrix(1, 4) + " " +
                f.gridProd.TextMatrix(1, 5),
            "5,00 8,00 8,00");
  EXPECT_EQ(f.panCustoTotal.Caption(), "28,00");  // 1 × 5 + 3 × 1 + 2 × 10
  // The sale total is 1 × 8 + 3 × 2 + 2 × 0 = 14, since TELA has no sale price.
  EXPECT_EQ(f.panVendaTotal.Caption(), "14,00");

  // The warning line: the alert memo, a cost never logged, a cost older than six months.
  struct Case {
    int row;
    const char* warning;
  };
  // Seen from the pinned day, the first of May is recent enough, while 31 January lies just beyond
  // six months. TELA has no logged cost and shows 1900 as its date. The bar stands between memo
  // and date even when there is no memo.
  for (const Case& c : {Case{1, ""}, Case{2, "| ULTIMA ALTERAÇÃO DE CUSTO: 31/01/2026 08:00"},
                        Case{3, "Frágil | ULTIMA ALTERAÇÃO DE CUSTO: 01/01/1900"}}) {
    f.gridProd.SetRow(c.row);
    f.gridProd_RowColChange();
    EXPECT_EQ(f.lblAviso.Caption(), c.warning) << c.row;
  }
}

TEST_F(IntelligentSheetTest, TheStockTreeShowsEachComponentWithItsOwnSheetBelowIt) {
  // The rows for X include closed ones that must not count: purchase line BI3 is fully delivered
  // and order O2 fully produced. The sheet of TUBO contains TUBO itself, which would recurse
  // without end if it were expanded.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_unit) VALUES"
      " ('P-X', 'X', 'Xis', '2', 'PC');"
      "UPDATE Product SET prod_prmo_fkey = 'M-TUBO' WHERE prod_pkey = 'P-TUBO';"
      "INSERT INTO Product_Mount (prmo_pkey) VALUES ('M1'), ('M-TUBO');"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_order) VALUES ('I1', 'M1', 'P-TUBO', 2, 1), ('I2', 'M1', 'P-X', 1, 2), ('I3',"
      " 'M-TUBO', 'P-TELA', 0.5, 1), ('I4', 'M-TUBO', 'P-TUBO', 1, 2);"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) VALUES"
      " ('P-X', '11111111-1111-1111-1111-111111111111', -2, 1.25);"
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000009', '000009',"
      " 'Fornecedor');"
      "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey) VALUES ('B1', '77',"
      " '01000009');"
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
      " buoi_deli_qty, buoi_canc_qty, buoi_deli_date) VALUES ('BI1', 'B1', 'P-X', 10, 4, 0,"
      " '2026-03-10'), ('BI2', 'B1', 'P-X', 3, 0, 1, '2026-03-05'), ('BI3', 'B1', 'P-X', 5, 5,"
      " 0, '2026-02-01');"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
      " ('ENTX', 'Entrada de produção', 'E', 1);"
      "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty,"
      " pror_prev_date, pror_entrada_moty_fkey) VALUES ('O1', '501', 'P-X', 6, '2026-09-01',"
      " 'ENTX'), ('O2', '502', 'P-X', 2, '2026-09-02', 'ENTX');"
      "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty_produzido)"
      " VALUES ('PM1', 'O2', 2);");
  cf::frmProduct_Mount_Inteligent f;
  f.Load();
  f.VoqLoad("M1", "", false, "");
  f.Show();
  f.tabPrincipal.SetTab(3);
  // Joins the displayed texts of a record with bars, so that a whole row can be compared at once.
  const auto line = [](const ui::ReportRecord& r) {
    std::string out;
    for (int c = 0; c < r.ItemCount(); ++c) out += (c ? "|" : "") + r.Item(c).display_text();
    return out;
  };
  ASSERT_EQ(f.rptTree.Records().Count(), 2);
  const ui::ReportRecord& tubo = f.rptTree.Records().Record(0);
  EXPECT_EQ(line(tubo), "TUBO|Tubo guia|2,000|MT|0,000|0,000|0,000|0,000|0,000|0,000|0,000|N/A");
  EXPECT_EQ(tubo.Item(4).ForeColor(), ui::RGB(255, 0, 0));
  EXPECT_EQ(tubo.Item(0).BackColor(), ui::RGB(245, 245, 245));
  // The sheet of TUBO holds TELA and, wrongly, TUBO itself: the loop is shown once, unexpanded.
  ASSERT_EQ(tubo.Childs().Count(), 2);
  // The quantity is the one in TUBO's own sheet; it is not multiplied by the 2 pieces of TUBO
  // above it.
  EXPECT_EQ(tubo.Childs().Record(0).Item(2).display_text(), "0,500");
  EXPECT_EQ(tubo.Childs().Record(0).Item(0).BackColor(), ui::RGB(225, 225, 225));
  EXPECT_EQ(tubo.Childs().Record(1).Childs().Count(), 0);
  const ui::ReportRecord& x = f.rptTree.Records().Record(1);
  // The figure -0.750 is the locked 1.250 plus the stock of -2. Production still owes 6, and
  // purchases owe (10 - 4) + (3 - 0 - 1) = 8. The date is the earliest delivery still open, so the
  // finished line of 1 February is passed over.
  EXPECT_EQ(line(x), "X|Xis|1,000|PC|-0,750|1,250|-2,000|6,000|8,000|0,000|0,000|05/03/2026");
  EXPECT_EQ(x.Item(5).ForeColor(), ui::RGB(0, 0, 255));

  // The look-ups act on the selected record; without one they say so.
  host.answer("Selecione um produto primeiro para visualizar suas encomendas", ui::vbOK);
  f.cmdCompras_Click();
  // X is the last component and has no sheet, so the last row of the tree is its row.
  f.rptTree.SetFocusedRow(&f.rptTree.Rows().Row(f.rptTree.Rows().Count() - 1));
  std::vector<std::string> listed;
  const auto capture = [&](ui::Form& form) {
    // The window is handled by name and arrives as a plain form. The cast relies on that name
    // belonging to the generic report.
    auto& list = static_cast<frmGeneric_Report&>(form);
    listed.push_back(list.Caption());
    for (int r = 0; r < list.rptGeneric.Records().Count(); ++r)
      listed.push_back(line(list.rptGeneric.Records().Record(r)));
    list.Hide();
  };
  host.on_modal("frmGeneric_Report", capture);
  f.cmdCompras_Click();
  // Registered again because the second button opens a window of its own.
  host.on_modal("frmGeneric_Report", capture);
  f.cmdProducao_Click();
  // Purchases come in order of delivery date, with the quantity ordered and the part still open.
  // The completed purchase line and the completed production order are missing from both lists.
  EXPECT_EQ(listed,
            (std::vector<std::string>{" Encomendas de: Xis", "77|Fornecedor|3,000|2,000|05/03/2026",
                                      "77|Fornecedor|10,000|6,000|10/03/2026", " OP's para: Xis",
                                      "501||<OP PARA ESTOQUE>|01/09/2026|6,000|0,000|6,000"}));
}

TEST_F(IntelligentSheetTest, TheOrderItemsCopyOfTheSheetIsShownWithoutEditing) {
  // COPY belongs to ITEM-1 and holds another component than M1, so the grid shows at once which of
  // the two is on display.
  conn().execute_script(
      "INSERT INTO Product_Mount (prmo_pkey, prmo_seli_fkey, prmo_regi_date) VALUES ('M1', NULL,"
      " NULL), ('COPY', 'ITEM-1', '2026-07-15 14:30');"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_order) VALUES ('I1', 'M1', 'P-TUBO', 1, 1), ('I2', 'COPY', 'P-TELA', 3, 1);");
  cf::frmProduct_Mount_Inteligent f;
  f.Load();
  EXPECT_FALSE(f.optPosicao_Retroativa.Visible());
  // The order item is what makes the second position available, and its caption takes the copy's
  // registration date.
  f.VoqLoad("M1", "", false, "ITEM-1");
  EXPECT_TRUE(f.optPosicao_Retroativa.Visible());
  EXPECT_EQ(f.optPosicao_Retroativa.Caption(), "Posição do Grid em: 15/07/2026 14:30");
  f.optPosicao_Retroativa_Click();
  EXPECT_EQ(f.gridProd.TextMatrix(1, 0), "TELA");
  // The copy is a record of an earlier state, so generating and saving are hidden while it is
  // shown. They have to return with the current position.
  EXPECT_FALSE(f.cmdGerarGrade.Visible());
  EXPECT_FALSE(f.cmdSalvar.Visible());
  f.optPosicao_Atual_Click();
  EXPECT_EQ(f.gridProd.TextMatrix(1, 0), "TUBO");
  EXPECT_TRUE(f.cmdSalvar.Visible());
}

TEST_F(IntelligentSheetTest, TheProductsCodeFieldsLookUpOrSearchTheirRegisters) {
  cf::frmProduct_Mount_Inteligent f;
  f.Load();
  f.Show();
  f.tabPrincipal.SetTab(2);
  // The unit is already filled in on a new form, with its description.
  EXPECT_EQ(f.perUnidadeMedida.Code() + " " + f.perUnidadeMedida.Description(), "PC PEÇA");
  f.perFamilia.SetCode("010101");
  f.perFamilia.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perFamilia.Description(), "Telas");
  // The apostrophe has to reach the query as data. No family matches, and the description of the
  // previous one is cleared so that it does not stand beside the wrong code.
  f.perFamilia.SetCode("01'01");
  f.perFamilia.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perFamilia.Description(), "");
  host.on_modal<frmSearch>([](frmSearch& s) {
    s.txtSearch.SetText("Telas");
    s.cmdLP_RefreshGrid.user_click();
    // Selects the row whose first column starts with the wanted fiscal class. The form takes over
    // the selection when the search window closes.
    for (int i = 0; i < s.rptSearch.Rows().Count(); ++i)
      if (s.rptSearch.Rows().Row(i).Record()->Item(0).Value().text_or_empty().rfind("73144100",
                                                                                    0) == 0)
        s.rptSearch.user_select(s.rptSearch.Rows().Row(i));
    s.cmdClose.user_click();
  });
  f.perClassFiscal.user_search();
  EXPECT_EQ(f.perClassFiscal.Code() + " " + f.perClassFiscal.Description(), "73144100 Telas");
  // Nothing chosen in the service list: the field stays empty.
  host.on_modal<frmSearch>([](frmSearch& s) { s.cmdClose.user_click(); });
  f.perLista_Servico.user_search();
  EXPECT_EQ(f.perLista_Servico.Description(), "");
}

TEST_F(IntelligentSheetTest, TheStructuresTrialOpensTheSheetWithSavingOff) {
  bool shown = false;
  // The handler stands in for the user while the sheet is open as a trial: saving is off, but
  // adding components stays possible. Cancelling asks for confirmation, so that answer is queued
  // before the click.
  host.on_modal<cf::frmProduct_Mount_Inteligent>([&](cf::frmProduct_Mount_Inteligent& f) {
    shown = true;
    EXPECT_FALSE(f.cmdSalvar.Enabled());
    EXPECT_TRUE(f.cmdAdicionarAvulso.Enabled());
    EXPECT_EQ(f.gridAtt.Rows(), 5);
    host.answer("Confirma cancelamento? Todas as alterações serão descartadas.", ui::vbYes);
    f.cmdCancelar.Click();
  });
  products::attributes::frmProduct_Inteligent_Code code;
  code.Load();
  code.cmdTestar_Codigo_Click();
  // Without this check the test would pass even if the sheet did not open, because the
  // expectations above run inside the handler.
  EXPECT_TRUE(shown);
}

}  // namespace
