// The settings pages of products, production, budgets, sales orders and counter sale: each
// loads its keys from the rows valid for all branches, shows a key that has no row in its
// field's empty state, and writes every key again on the editor's one save, with its type
// letter and description; lists keep a stored code that no row holds, numbers are cut to two
// decimals with a comma and no trailing zeros, and a value that is no number is refused by key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/settings_catalog.h"
#include "core/tests/session_test.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui_test/test_host.h"
#include "shell/frmControl_Panel_Settings.h"

namespace {

class RegistersSalesPagesTest : public voq::test::SessionTest {
 protected:
  // The row of the key valid for all branches holds the value.
  void row(const std::string& key, const std::string& value) {
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = $1 AND sett_site IS NULL",
                   {db::Value(key)});
    conn().execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)",
                   {db::Value(key), db::Value(value)});
  }
  // The value of the key's row valid for all branches; "<none>" without one.
  std::string stored(const std::string& key) {
    db::Recordset rs =
        conn().open("SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey = $1 AND sett_site IS NULL",
                    {db::Value(key)});
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  std::unique_ptr<frmControl_Panel_Settings> open() {
    auto form = std::make_unique<frmControl_Panel_Settings>();
    form->Load();
    form->Show();
    return form;
  }
  // Saves as the user does: a change leaves something pending, then "&Salvar".
  static void save(frmControl_Panel_Settings& f) {
    f.NoteChange();
    f.cmdSalvar.user_click();
  }
  // The user picks the tree node of that path below the root.
  static void pick(frmControl_Panel_Settings& f, const std::string& path) {
    for (int i = 1; i <= f.trvSettings.Count(); ++i) {
      if (f.trvSettings.Item(i).FullPath() == "VoqMarn 5.0\\" + path)
        return f.trvSettings.user_click(f.trvSettings.Item(i));
    }
    throw std::runtime_error("no node " + path);
  }
  template <class T>
  static T& ctl(frmControl_Panel_Settings& f, const std::string& name, int index = -1) {
    T* c = dynamic_cast<T*>(f.control(name, index));
    if (!c) throw std::runtime_error("no control " + name + "(" + std::to_string(index) + ")");
    return *c;
  }
  static std::vector<std::string> entries(const ui::ComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.ListCount(); ++i) out.push_back(combo.List(i));
    return out;
  }

  ui_test::TestHost host;
};

TEST_F(RegistersSalesPagesTest, AnEmptyTableLoadsEmptyFieldsAndOneSaveWritesEveryKey) {
  conn().execute("DELETE FROM VOQ_Setting");
  auto f = open();
  EXPECT_EQ(ctl<ui::ComboBox>(*f, "cboUnidade").ListIndex(), 0);
  EXPECT_EQ(ctl<ui::ComboBox>(*f, "cboCST", 1).Text(), "<ITEM NÃO SUJEITO AO IPI>");
  EXPECT_EQ(ctl<ui::TextBox>(*f, "txtAliquota_ICMS").Text(), "");
  EXPECT_EQ(ctl<ui::TextBox>(*f, "txtCAD_PROD_DEFA_MK_4").Text(), "0");
  EXPECT_EQ(ctl<ui::ComboBox>(*f, "cbo_PRODUCT_UPDATE_GAIN").Text(), "NÃO");
  EXPECT_EQ(ctl<ui::CheckBox>(*f, "chkLP_Inativar", 2).Value(), ui::vbUnchecked);
  EXPECT_EQ(f->control("chkLP_Inativar", 1), nullptr);  // list 1 cannot be made inactive
  EXPECT_TRUE(ctl<ui::OptionButton>(*f, "opt_PRODUCAO_BAIXA_TIPO_CUSTO", 0).Value());
  EXPECT_EQ(ctl<ui::TextBox>(*f, "txt_MRP_LEAD_TIME_ADM").Text(), "0");
  EXPECT_FALSE(f->pending());
  save(*f);
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_FALSE(f->pending());

  // What an untouched page writes is each key's declared default.
  for (const voq::SettingDeclaration& d : voq::registers_sales_settings()) {
    SCOPED_TRACE(std::string(d.key));
    db::Recordset rs = conn().open(
        "SELECT sett_type, sett_valu, sett_desc, sett_modu FROM VOQ_Setting"
        " WHERE sett_pkey = $1 AND sett_site IS NULL",
        {db::Value(std::string(d.key))});
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs.Fields(0).Value().text_or_empty(), d.type);
    EXPECT_EQ(rs.Fields(1).Value().text_or_empty(), d.default_value);
    EXPECT_EQ(rs.Fields(2).Value().text_or_empty(), d.description);
    EXPECT_EQ(rs.Fields(3).Value().text_or_empty(), "VoqMarn");
  }
  EXPECT_EQ(stored("PRICE_1_NAME"), "Lista de Preço 1");
  EXPECT_EQ(stored("PRICE_10_NAME"), "Lista de Preço 10");
  EXPECT_EQ(stored("LISTA_PRECO_02_INATIVO"), "0");
  EXPECT_EQ(stored("LISTA_PRECO_01_INATIVO"), "<none>");
}

TEST_F(RegistersSalesPagesTest, CodeListsSelectTheStoredCodeAndKeepOneNoRowHolds) {
  conn().execute(
      "INSERT INTO Unit_Measure VALUES ('UN', 'UNIDADE  '), ('KG', 'QUILOGRAMA'), ('M', 'METRO')");
  conn().execute("INSERT INTO Situacao_Tributaria VALUES ('00', 'TRIBUTADA'), ('40', 'ISENTA')");
  conn().execute("INSERT INTO Situacao_Tributaria_IPI VALUES ('50', 'SAIDA TRIBUTADA')");
  conn().execute("INSERT INTO Situacao_Tributaria_A VALUES ('0', 'NACIONAL'), ('1', 'IMPORTADA')");
  conn().execute("INSERT INTO SPED_Tipo_Item VALUES ('00', 'REVENDA'), ('04', 'ACABADO')");
  row("CAD_PROD_DEFA_UN", "un");  // units match without case
  row("CAD_PROD_DEFA_SPED", "04");
  row("CAD_PROD_DEFA_CST_ICMS_B", "90");  // no longer in its table
  row("CAD_PROD_DEFA_CST_IPI", "");       // not subject to IPI
  row("CAD_PROD_DEFA_CST_ICMS_A", "1");
  auto f = open();
  auto& unit = ctl<ui::ComboBox>(*f, "cboUnidade");
  EXPECT_EQ(entries(unit), (std::vector<std::string>{"", "M - METRO", "KG - QUILOGRAMA",
                                                     "UN - UNIDADE"}));  // by description
  EXPECT_EQ(unit.Text(), "UN - UNIDADE");
  EXPECT_EQ(ctl<ui::ComboBox>(*f, "cboCST", 0).Text(), "90 - (não cadastrado)");
  EXPECT_EQ(ctl<ui::ComboBox>(*f, "cboCST", 1).ListIndex(), 0);
  EXPECT_EQ(ctl<ui::ComboBox>(*f, "cboSPED_Tipo").Text(), "04 - ACABADO");

  pick(*f, "Cadastros\\Produtos e Serviços");
  ctl<ui::ComboBox>(*f, "cboSituacao_Trib_A").user_select(0);  // the empty entry clears
  EXPECT_TRUE(f->pending());
  ctl<ui::ComboBox>(*f, "cboCST", 1).user_select("50 - SAIDA TRIBUTADA");
  f->cmdSalvar.user_click();
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {{"CAD_PROD_DEFA_UN", "UN"},         {"CAD_PROD_DEFA_SPED", "04"},
               {"CAD_PROD_DEFA_CST_ICMS_B", "90"}, {"CAD_PROD_DEFA_CST_IPI", "50"},
               {"CAD_PROD_DEFA_CST_ICMS_A", ""},   {"CAD_PROD_DEFA_CST_PIS", ""}};
  for (const Case& c : cases) EXPECT_EQ(stored(c.key), c.value) << c.key;

  // Choosing the first entry of the IPI list stores "not subject to IPI" again.
  ctl<ui::ComboBox>(*f, "cboCST", 1).user_select(0);
  f->cmdSalvar.user_click();
  EXPECT_EQ(stored("CAD_PROD_DEFA_CST_IPI"), "");
}

TEST_F(RegistersSalesPagesTest, RatesMarkupsNamesAndSwitchesOfProducts) {
  row("CAD_PROD_DEFA_ALIQ_ICMS", "18.5");  // shown as stored
  row("CAD_PROD_DEFA_MK_1", "35.5");       // shown as a number
  row("CAD_PROD_DEFA_MK_2", "35,5");
  row("CAD_PROD_DEFA_MK_3", "abc");
  row("PRICE_2_NAME", "Atacado");
  row("PRODUCT_UPDATE_GAIN", "1");
  row("PROD_IGNORAR_PV_SYNC", "S");  // only "1" ticks a box
  row("LISTA_PRECO_05_INATIVO", "1");
  row("PROD_DESC_NF_MAX_LEN", " 120 ");
  auto f = open();
  EXPECT_EQ(ctl<ui::TextBox>(*f, "txtAliquota_ICMS").Text(), "18.5");
  EXPECT_EQ(ctl<ui::TextBox>(*f, "txtCAD_PROD_DEFA_MK_1").Text(), "35,5");
  EXPECT_EQ(ctl<ui::TextBox>(*f, "txtCAD_PROD_DEFA_MK_2").Text(), "35,5");
  EXPECT_EQ(ctl<ui::TextBox>(*f, "txtCAD_PROD_DEFA_MK_3").Text(), "0");
  EXPECT_EQ(ctl<ui::TextBox>(*f, "txt_PRICE_2_NAME").Text(), "Atacado");
  EXPECT_EQ(ctl<ui::ComboBox>(*f, "cbo_PRODUCT_UPDATE_GAIN").Text(), "SIM");
  EXPECT_EQ(ctl<ui::CheckBox>(*f, "chk_PROD_IGNORAR_PV_SYNC").Value(), ui::vbUnchecked);
  EXPECT_EQ(ctl<ui::CheckBox>(*f, "chkLP_Inativar", 5).Value(), ui::vbChecked);
  EXPECT_EQ(ctl<ui::TextBox>(*f, "txtPROD_DESC_NF_MAX_LEN").Text(), "120");

  struct Typed {
    const char* field;
    const char* text;
    const char* key;
    const char* written;
  } typed[] = {
      {"txtAliquota_IPI", "12,349", "CAD_PROD_DEFA_ALIQ_IPI", "12,34"},
      {"txtAliquota_PIS", "18,00", "CAD_PROD_DEFA_ALIQ_PIS", "18"},
      {"txtAliquota_COFINS", "7.125", "CAD_PROD_DEFA_ALIQ_COFINS", "7,12"},
      {"txtBase_ICMS", "0,00", "CAD_PROD_DEFA_ALIQ_BASE_ICMS", "0"},
      {"txtAliquota_ICMS", "", "CAD_PROD_DEFA_ALIQ_ICMS", "0"},
      {"txtCAD_PROD_DEFA_MK_10", "1.234,5", "CAD_PROD_DEFA_MK_10", "1234,5"},
      {"txt_PRICE_3_NAME", "   ", "PRICE_3_NAME", "Lista de Preço 3"},
      {"txt_PRICE_4_NAME", " Varejo ", "PRICE_4_NAME", "Varejo"},
      {"txtBILL_ADRR_MAX_LEN", " 60 ", "BILL_ADRR_MAX_LEN", "60"},
  };
  pick(*f, "Cadastros");
  for (const Typed& t : typed) {
    if (std::string(t.field) == "txtBILL_ADRR_MAX_LEN") pick(*f, "Cadastros\\Clientes");
    auto& field = ctl<ui::TextBox>(*f, t.field);
    *t.text ? field.user_replace(t.text) : field.SetText("");  // typing nothing types nothing
  }
  pick(*f, "Cadastros\\Produtos e Serviços");
  ctl<ui::ComboBox>(*f, "cbo_PRODUCT_LOCALIZACAO_NOT_REPEAT").user_select("SIM");
  f->cmdSalvar.user_click();
  for (const Typed& t : typed) EXPECT_EQ(stored(t.key), t.written) << t.key;
  EXPECT_EQ(stored("CAD_PROD_DEFA_MK_1"), "35,5");
  EXPECT_EQ(stored("PRODUCT_UPDATE_GAIN"), "1");
  EXPECT_EQ(stored("PRODUCT_LOCALIZACAO_NOT_REPEAT"), "1");
  EXPECT_EQ(stored("PROD_IGNORAR_PV_SYNC"), "0");
  EXPECT_EQ(stored("LISTA_PRECO_05_INATIVO"), "1");
}

TEST_F(RegistersSalesPagesTest, ANumberFieldHoldingNoNumberIsRefusedNamingItsKey) {
  row("CAD_PROD_DEFA_ALIQ_IPI", "5");
  row("PROD_NO_DUPL_CUSTO", "0");
  auto f = open();
  pick(*f, "Cadastros\\Produtos e Serviços");
  ctl<ui::CheckBox>(*f, "chk_PROD_NO_DUPL_CUSTO").user_click();
  ctl<ui::TextBox>(*f, "txtAliquota_IPI").user_replace("cinco");
  host.answer(ui::vbOK);
  f->cmdSalvar.user_click();
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_NE(host.dialogs().back().text.find("CAD_PROD_DEFA_ALIQ_IPI"), std::string::npos)
      << host.dialogs().back().text;
  EXPECT_TRUE(f->pending());
  EXPECT_EQ(stored("CAD_PROD_DEFA_ALIQ_IPI"), "5");
  EXPECT_EQ(stored("PROD_NO_DUPL_CUSTO"), "0");  // nothing of the save was written
}

TEST_F(RegistersSalesPagesTest, ProductionCostTypeIsOneStoredLetter) {
  struct Case {
    const char* stored;
    int option;
  } cases[] = {{"M", 1}, {"R", 2}, {"D", 3}, {"L", 0}, {"m", 0}, {"X", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    row("PRODUCAO_BAIXA_TIPO_CUSTO", c.stored);
    auto f = open();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(ctl<ui::OptionButton>(*f, "opt_PRODUCAO_BAIXA_TIPO_CUSTO", i).Value(),
                i == c.option);
    }
    save(*f);
    EXPECT_EQ(stored("PRODUCAO_BAIXA_TIPO_CUSTO"), std::string(1, "LMRD"[c.option]));
  }
  auto f = open();
  pick(*f, "Produção");
  ctl<ui::OptionButton>(*f, "opt_PRODUCAO_BAIXA_TIPO_CUSTO", 3).user_click();
  EXPECT_TRUE(f->pending());
  f->cmdSalvar.user_click();
  EXPECT_EQ(stored("PRODUCAO_BAIXA_TIPO_CUSTO"), "D");
}

TEST_F(RegistersSalesPagesTest, ProductionNumbersAndSwitches) {
  row("MRP_LEAD_TIME_ADM", "7,125");
  row("OP_DESVIO_MP", "");
  row("PRODUCAO_CUSTO_MANUAL", "1");
  auto f = open();
  EXPECT_EQ(ctl<ui::TextBox>(*f, "txt_MRP_LEAD_TIME_ADM").Text(), "7,12");
  EXPECT_EQ(ctl<ui::TextBox>(*f, "txt_OP_DESVIO_MP").Text(), "0");
  EXPECT_EQ(ctl<ui::CheckBox>(*f, "chk_PRODUCAO_CUSTO_MANUAL").Value(), ui::vbChecked);
  pick(*f, "Produção");
  ctl<ui::TextBox>(*f, "txt_OP_DESVIO_MP").user_replace("2,5");
  ctl<ui::CheckBox>(*f, "chk_PRODUCAO_DATA_RETR_BLOCK").user_click();
  f->cmdSalvar.user_click();
  EXPECT_EQ(stored("MRP_LEAD_TIME_ADM"), "7,12");
  EXPECT_EQ(stored("OP_DESVIO_MP"), "2,5");
  EXPECT_EQ(stored("PRODUCAO_CUSTO_MANUAL"), "1");
  EXPECT_EQ(stored("PRODUCAO_DATA_RETR_BLOCK"), "1");
}

}  // namespace
