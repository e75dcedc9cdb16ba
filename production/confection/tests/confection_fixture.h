// The fixture of the composition wizards' tests: a signed-in session with the rights on both
// wizards, a code schema, the manufacturer setting, a base product sold by area ("TELA"), an item
// product ("TUBO"), a splice type and a customer; and the walks the tests share.
#pragma once

#include <string>

#include "app/program_services.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "production/screens/confection/frmProduct_Compose.h"

namespace confection_test {

namespace cf = production::confection;

class ConfectionTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    conn().execute_script(
        "INSERT INTO Product_Code_Schema (paco_pkey, paco_code, paco_desc, paco_mask,"
        " paco_init_posi, paco_posi_leng) VALUES ('01CNF', 'CNF', 'Confeccionados', 'CNF????',"
        " 4, 4);"
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('010001', '0001',"
        " 'Fábrica Própria'), ('F02', 'F02', 'Tecelagem'), ('F0', 'F0', 'Outra');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc) VALUES ('01010101', 'Telas');"
        "INSERT INTO Classificacao_Fiscal (clfi_clas, clfi_desc) VALUES ('73144100', 'Telas');"
        "INSERT INTO Unit_Measure (unme_pkey, unme_desc) VALUES ('PC', 'PEÇA'), ('m2', 'METRO"
        " QUADRADO'), ('MT', 'METRO') ON CONFLICT DO NOTHING;"
        "INSERT INTO Confeccao_Tipo_Emenda (cfcte_id, cfcte_grupo, cfcte_nome, cfcte_sigla,"
        " cfcte_descricao, cfcte_adicao_comprimento) VALUES (7, 'Solda', 'Simples', 'SD',"
        " 'Emenda soldada', 0.1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_buy__pric,"
        " prod_fal3_fkey, prod_fisc_clas, prod_fact_fkey, prod_type) VALUES"
        " ('P-TELA', 'TELA', 'Tela base', 'm2', 10, '01010101', '73144100', 'F02', '2'),"
        " ('P-TUBO', 'TUBO', 'Tubo guia', 'MT', 5, '01010101', '73144100', '010001', '2');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_alia) VALUES ('01000001', '000001',"
        " 'LOJA A');");
    Marn_Generic::SaveSetting("PRODUCT_MOUNT_FACTORY", "S", "010001", "", "VoqMarn");
    grant_form_rights({.menu = "MNU_ESTOQUE_CONFECCAO", .form = "frmProduct_Compose"});
    grant_form_rights({.menu = "MNU_ESTOQUE_MONTAGEM", .form = "frmProduct_Mount"});
    app::install_program_services();
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  // Through the start page to the base page of a new product, the base product found.
  void start_new(cf::frmProduct_Compose& f) {
    f.optNovo.SetValue(true);
    f.cmdForw_Click();
    ASSERT_EQ(f.CurrentPage(), 1);
    f.txtProd_Code_Base.SetText("TELA");
    ASSERT_TRUE(f.look_up(&f.txtProd_Code_Base, false));
  }
  // The start page's search by code for altering, on a loaded wizard.
  void search_to_alter(cf::frmProduct_Compose& f, const std::string& code) {
    f.Load();
    f.SetModo(1);
    f.optAlterar.SetValue(true);
    f.optCodigo.SetValue(true);
    f.txtDescricao.SetText(code);
    f.cmdLocalizar_Click();
  }
  // From the base page of a new product with its splice chosen to the notes page.
  void to_notes_page(cf::frmProduct_Compose& f) {
    f.cboTipo_Emenda.SetListIndex(0);
    f.cmdForw_Click();
    f.cmdForw_Click();
    f.txtAlia.SetText("A");
    f.cboPadrao.SetListIndex(0);
    f.cmdForw_Click();
    f.cmdForw_Click();
    f.cmdForw_Click();
  }
  // On the customers page: a contract price and a reference of customer 000001.
  void add_customer(cf::frmProduct_Compose& f, const std::string& price) {
    f.txtCupr_Code.SetText("1");
    f.look_up(&f.txtCupr_Code, false);
    f.txtCupr_Price.SetText(price);
    f.cmdAddPrc_Click();
    f.txtCusp_Code.SetText("000001");
    f.look_up(&f.txtCusp_Code, false);
    f.txtDesc_Referencia.SetText(" Tela da loja ");
    f.cmdAddInf_Click();
  }
  void add_item(cf::frmProduct_Compose& f, ui::OptionButton& orientation, const std::string& size,
                const std::string& qty) {
    f.txtProd_Code.SetText("TUBO");
    f.look_up(&f.txtProd_Code, false);
    orientation.SetValue(true);
    if (f.txtTamanho.Visible()) {
      f.txtTamanho.SetText(size);
      f.item_box_LostFocus(f.txtTamanho);
    }
    f.txtQtde.SetText(qty);
    f.item_box_LostFocus(f.txtQtde);
    f.cmdAdd_Click();
  }

  ui_test::TestHost host;
};

}  // namespace confection_test
