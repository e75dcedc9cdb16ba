// The dialogs of the technical sheet through the headless Host: the new assembled product (its
// checks, its numbered key and code, the change of an existing one), the operating mode and
// the component replacement the product browser runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/program_services.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/frmSearch_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/browser/product_browser_hooks.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Modo.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Novo.h"
#include "products/screens/technical_sheet/frmProduct_Ficha_Tecnica_Substituir.h"
#include "products/technical_sheet/tests/sheet_fixture.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace {

namespace ts = products::technical_sheet;

class SheetDialogsTest : public sheet_test::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    conn().execute_script(
        "INSERT INTO Product_Code_Schema (paco_pkey, paco_code, paco_desc, paco_mask,"
        " paco_init_posi, paco_posi_leng) VALUES ('01MNT', 'MNT', 'Montados', 'MNT????', 4, 4);"
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('010001', '0001',"
        " 'Fábrica Própria');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc) VALUES ('01010101', 'Móveis');"
        "INSERT INTO Classificacao_Fiscal (clfi_clas, clfi_desc) VALUES ('94033000', 'Móveis');"
        "INSERT INTO Unit_Measure (unme_pkey, unme_desc) VALUES ('PC', 'PEÇA') ON CONFLICT DO"
        " NOTHING;"
        "INSERT INTO Product_Type (tipr_code, tipr_desc) VALUES ('00001', 'Acabado');");
    Marn_Generic::SaveSetting("PRODUCT_MOUNT_FACTORY", "S", "010001", "", "VoqMarn");
    app::install_program_services();
  }
  ui_test::TestHost host;
};

TEST_F(SheetDialogsTest, ANewAssembledProductIsCheckedThenSavedWithItsEmptySheet) {
  ts::frmProduct_FichaTecnica_Novo d;
  d.Load();
  EXPECT_EQ(d.perFactory.Description(), "Fábrica Própria");
  EXPECT_EQ(d.perUnidadeMedida.Description(), "PEÇA");
  std::vector<std::string> seen;
  host.on_modal<frmSecurity_Pendencias>([&seen](frmSecurity_Pendencias& p) {
    for (int i = 0; i < p.rptPendencias.Records().Count(); ++i)
      seen.push_back(p.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
    p.Hide();
  });
  d.cmdSave_Click();
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"O campo Classificação Fiscal não está preenchido.",
                                            "O campo Descrição para NF não está preenchido.",
                                            "O campo Família não está preenchido.",
                                            "O campo Padrão de Código não está preenchido."}));
  d.cboPadrao.SetListIndex(0);
  EXPECT_EQ(d.panProd_Bar__Code.Caption(), "MNT0001");
  d.cboTipoProduto.SetListIndex(1);
  d.txtDesc.SetText("  Mesa de Jantar  ");
  d.perFamilia.SetCode("010101");
  d.perFamilia.RaiseLookup(ui::kLookupCode);
  d.perClassFiscal.SetCode("94033000");
  d.perClassFiscal.RaiseLookup(ui::kLookupCode);
  d.chkUseChild.SetValue(ui::vbChecked);
  host.answer(ui::vbYes);
  d.cmdSave_Click();
  ASSERT_TRUE(d.Sucess());
  EXPECT_EQ(d.Prod_Bar__Code(), "MNT0001");
  EXPECT_EQ(text("SELECT prod_pkey || ' ' || prod_type || ' ' || prod_code || ' ' ||"
                 " prod_desc || ' ' || prod_fal3_fkey || ' ' || prod_tipr_fkey FROM Product"
                 " WHERE prod_bar__code = 'MNT0001'"),
            "##00000000000001 2 0000 Mesa de Jantar 01010101 00001");
  EXPECT_EQ(text("SELECT m.prmo_use_child || ' ' || m.prmo_paco_fkey FROM Product p JOIN"
                 " Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey WHERE p.prod_pkey ="
                 " '##00000000000001'"),
            "1 01MNT");
  // Changed again: the phantom flag and the type are written, the code stays.
  ts::frmProduct_FichaTecnica_Novo change;
  change.Load();
  change.VoqLoad("##00000000000001");
  EXPECT_EQ(change.panLabel_BarCode.Caption(), "Código");
  EXPECT_FALSE(change.perFamilia.Enabled());
  change.chkUseChild.SetValue(ui::vbUnchecked);
  change.cboTipoProduto.SetListIndex(0);
  host.answer("Confirma alteração do produto atual?", ui::vbYes);
  change.cmdSave_Click();
  EXPECT_EQ(text("SELECT m.prmo_use_child || ' ' || COALESCE(p.prod_tipr_fkey, '-') FROM"
                 " Product p JOIN Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey"),
            "0 -");
}

TEST_F(SheetDialogsTest, TheSheetFormChoosesTheProductTheDialogCreated) {
  ts::show_technical_sheet();
  ts::frmProduct_FichaTecnica& f = *Forms().find<ts::frmProduct_FichaTecnica>();
  host.on_modal<ts::frmProduct_FichaTecnica_Novo>([&](ts::frmProduct_FichaTecnica_Novo& d) {
    d.cboPadrao.SetListIndex(0);
    d.txtDesc.SetText("Cadeira");
    d.perFamilia.SetCode("010101");
    d.perFamilia.RaiseLookup(ui::kLookupCode);
    d.perClassFiscal.SetCode("94033000");
    host.answer(ui::vbYes);
    d.cmdSave_Click();
  });
  f.cmdNovo_Click();
  EXPECT_EQ(f.perProduto.Code(), "MNT0001");
  EXPECT_EQ(f.sProd_Pkey, "##00000000000001");
  EXPECT_FALSE(f.sPrmo_Pkey.empty());
  Forms().unload<ts::frmProduct_FichaTecnica>();
}

TEST_F(SheetDialogsTest, ThePhantomOptionIsOnlyOnLineAndAskedFirst) {
  ts::frmProduct_FichaTecnica_Modo m;
  m.Load();
  host.answer(ui::vbNo);
  m.chkFantasma.SetValue(ui::vbChecked);
  EXPECT_EQ(m.chkFantasma.Value(), ui::vbUnchecked);
  host.answer(ui::vbYes);
  m.chkFantasma.SetValue(ui::vbChecked);
  m.optOffline.SetValue(true);
  EXPECT_EQ(m.chkFantasma.Value(), ui::vbUnchecked);
  EXPECT_FALSE(m.chkFantasma.Enabled());
  m.optOnline.SetValue(true);
  EXPECT_TRUE(m.chkFantasma.Enabled());
}

TEST_F(SheetDialogsTest, TheBrowserReplacesAComponentOnTheMarkedOnLineLines) {
  for (const char* p : {"P1", "P2", "VELHO", "NOVO", "CONTEM"})
    add_product(p, std::string("Produto ") + p);
  sheet("P1", {{"VELHO", 2}});
  sheet("P2", {{"VELHO", 3}});
  sheet("NOVO", {{"P2", 1}});  // NOVO holds P2: putting it into P2 would loop
  item_rows("S-PRIVADA", {{"VELHO", 7}});
  const auto& replace = products::browser::product_browser_services().component_replacement;
  ASSERT_TRUE(replace);
  host.on_modal<ts::frmProduct_Ficha_Tecnica_Substituir>(
      [&](ts::frmProduct_Ficha_Tecnica_Substituir& d) {
        EXPECT_EQ(d.panProduto_Antigo.Caption(), "[VELHO] - [Produto VELHO]");
        EXPECT_EQ(d.lblTotal.Caption(), "2 Produtos encontrados...");
        host.answer("O componente substituto não pode ser o próprio substituído.", ui::vbOK);
        d.perProduto.SetCode("VELHO");
        d.perProduto.RaiseLookup(ui::kLookupCode);
        host.answer("Selecione o novo componente primeiro.", ui::vbOK);
        d.cmdOk_Click();
        d.perProduto.SetCode("NOVO");
        d.perProduto.RaiseLookup(ui::kLookupCode);
        host.answer("Marque um ou mais produtos para substituição.", ui::vbOK);
        d.cmdOk_Click();
        ui::ReportColumn& qty = *d.rptFicha.Columns().Find(3);
        host.answer("Valor informado inválido.", ui::vbOK);
        d.rptFicha.user_edit(d.rptFicha.Rows().Row(0), qty, db::Value("abc"));
        d.rptFicha.user_edit(d.rptFicha.Rows().Row(0), qty, db::Value("2,125"));
        for (int i = 0; i < 2; ++i) d.rptFicha.Records().Record(i).Item(0).SetChecked(true);
        // What the browser asks once the dialog closes.
        host.answer(
            "Confirma substituição? ATENÇÃO: Essa função não afeta ocorrências existentes em "
            "fichas OFF-LINE, somente nas fichas ON-LINE.",
            ui::vbYes);
        host.answer(ui::vbOK);  // P2 is refused: NOVO holds it
        host.answer("Substituição efetuada com sucesso.", ui::vbOK);
        d.cmdOk_Click();
      });
  replace({"VELHO", "VELHO", "Produto VELHO"});
  EXPECT_EQ(components_of("S-P1"), std::vector<std::string>{"NOVO x 2125"});
  EXPECT_EQ(components_of("S-P2"), std::vector<std::string>{"VELHO x 3000"});
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product_Mount_Iten WHERE prmi_prmo_fkey = 'S-PRIVADA'"
                  " AND prmi_prod_fkey = 'VELHO'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Security_Events WHERE seev_docu_numb = 'VELHO' AND"
                  " seev_memo LIKE 'O item [VELHO] - [Produto VELHO] (prod_pkey = VELHO) foi"
                  " substituido em algumas fichas tecnicas onlines por [NOVO - Produto NOVO]%'"),
            1);
}

// Of A, B and C with B kept: A and C become inactive and every on-line line of theirs points to
// B, with one audit event each; off-line copies keep theirs, and a line that would make B part
// of itself is refused. A failing audit leaves nothing changed.
TEST_F(SheetDialogsTest, TheBrowserConsolidatesMarkedProductsIntoTheOneKept) {
  for (const char* p : {"A", "B", "C", "P1", "P2"}) add_product(p, std::string("Produto ") + p);
  sheet("P1", {{"A", 2}, {"B", 1}});
  sheet("P2", {{"C", 3}});
  sheet("B", {{"C", 5}});  // B's own line of C would make B part of itself
  item_rows("S-COPIA", {{"A", 7}}, "S-COPIA");
  const auto& consolidate = products::browser::product_browser_services().sheet_consolidation;
  ASSERT_TRUE(consolidate);
  const auto choose_b = [&](frmGeneric_Combo& d) {
    EXPECT_EQ(d.Caption(), "Inativar e Substituir Matérias-Prima");
    ASSERT_EQ(d.cboGeneric.ListCount(), 3);
    EXPECT_EQ(d.cboGeneric.List(1), "B - Produto B");
    d.cboGeneric.SetListIndex(1);
    d.cmdOk.user_click();
  };
  // Answered No: nothing written.
  host.on_modal<frmGeneric_Combo>(choose_b);
  host.answer(
      "Confirma substituição nas fichas técnicas e inativação dos demais produtos por este "
      "selecionado?",
      ui::vbNo);
  consolidate({"A", "B", "C"});
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product WHERE prod_type = '4'"), 0);

  // A failing audit event: everything rolled back, the error shown afterwards.
  conn().execute_script(
      "CREATE FUNCTION refuse_c() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF"
      " NEW.seev_docu_numb = 'C' THEN RAISE EXCEPTION 'auditoria recusada'; END IF; RETURN NEW;"
      " END $$; CREATE TRIGGER refuse_c BEFORE INSERT ON Security_Events FOR EACH ROW EXECUTE"
      " FUNCTION refuse_c();");
  host.on_modal<frmGeneric_Combo>(choose_b);
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  consolidate({"A", "B", "C"});
  EXPECT_NE(host.dialog_texts().back().find("auditoria recusada"), std::string::npos);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product WHERE prod_type = '4'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Security_Events"), 0);
  EXPECT_EQ(components_of("S-P1"), (std::vector<std::string>{"A x 2000", "B x 1000"}));
  conn().execute("DROP TRIGGER refuse_c ON Security_Events");

  host.on_modal<frmGeneric_Combo>(choose_b);
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);  // B's own line is refused
  host.answer("Substituição efetuada com sucesso.", ui::vbOK);
  consolidate({"A", "B", "C"});
  EXPECT_EQ(text("SELECT string_agg(prod_pkey || '=' || prod_type, ',' ORDER BY prod_pkey) FROM"
                 " Product WHERE prod_pkey IN ('A', 'B', 'C')"),
            "A=4,B=2,C=4");
  // Two lines of B now in P1: quantities are not merged.
  EXPECT_EQ(components_of("S-P1"), (std::vector<std::string>{"B x 2000", "B x 1000"}));
  EXPECT_EQ(components_of("S-P2"), std::vector<std::string>{"B x 3000"});
  EXPECT_EQ(components_of("S-B"), std::vector<std::string>{"C x 5000"});
  EXPECT_EQ(text("SELECT prmi_prod_fkey FROM Product_Mount_Iten WHERE prmi_prmo_fkey ="
                 " 'S-COPIA'"),
            "A");
  EXPECT_EQ(text("SELECT string_agg(seev_docu_numb || ': ' || seev_memo, E'\n' ORDER BY"
                 " seev_docu_numb) FROM Security_Events"),
            "A: O item [A] (prod_pkey = A) foi inativado e substituido nas fichas tecnicas por [B]"
            " (prod_pkey = B)\n"
            "C: O item [C] (prod_pkey = C) foi inativado e substituido nas fichas tecnicas por [B]"
            " (prod_pkey = B)");
}

}  // namespace
