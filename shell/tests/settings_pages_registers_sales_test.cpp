// The settings pages of products, production, budgets, sales orders and counter sale: each
// loads its keys from the rows valid for all branches, shows a key that has no row in its
// field's empty state, and writes every key again on the editor's one save, with its type
// letter and description; lists keep a stored code that no row holds, numbers are cut to two
// decimals with a comma and no trailing zeros, and a value that is no number is refused by key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/settings/settings_catalog.h"
#include "core/tests/session_test.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui_test/test_host.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/screens/settings_pages/settings_page_orders.h"
#include "shell/tests/settings_services.h"

namespace {

// Fixture for tests that seed rows, open the editor, act on it as a user and read the rows back.
// Forms are locals of the test bodies, so they are destroyed before host, which is a member.
class RegistersSalesPagesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    shell_test::install_settings_lists();
  }
  // The row of the key valid for all branches holds the value.
  void row(const std::string& key, const std::string& value) {
    // Deleting first lets a test set the same key twice, as the shared settings test does, and
    // still leave one row. Rows that belong to a site are not touched.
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
  // Builds a new editor on each call, so it shows the rows as they stand at that moment. Rows must
  // therefore be seeded before the call.
  std::unique_ptr<frmControl_Panel_Settings> open() {
    auto form = std::make_unique<frmControl_Panel_Settings>();
    form->Load();
    form->Show();
    return form;
  }
  // Saves as the user does: a change leaves something pending, then "&Salvar".
  static void save(frmControl_Panel_Settings& f) {
    // A form that was just loaded has nothing pending, so the change is noted by hand. Tests that
    // have already edited through user_ calls click cmdSalvar themselves.
    f.NoteChange();
    f.cmdSalvar.user_click();
  }
  // The user picks the tree node of that path below the root.
  static void pick(frmControl_Panel_Settings& f, const std::string& path) {
    // Tree items count from 1, and the whole path must match, root included: "Produção" matches
    // only "VoqMarn 5.0\Produção". The throw makes a mistyped path fail the test instead of
    // leaving the previous page in front.
    for (int i = 1; i <= f.trvSettings.Count(); ++i) {
      if (f.trvSettings.Item(i).FullPath() == "VoqMarn 5.0\\" + path)
        return f.trvSettings.user_click(f.trvSettings.Item(i));
    }
    throw std::runtime_error("no node " + path);
  }
  // The user picks the part of a page split in two.
  static void part(frmControl_Panel_Settings& f, const std::string& tab, int index) {
    // Tab indexes count from 0, so part(f, tab, 0) goes back to the first half of the page.
    ctl<ui::TabControl>(f, tab).user_select_tab(index);
  }
  // Finds a control by name and type; index -1 stands for a control that is not part of an array.
  // A missing control and one of another type both give a null cast and the same exception, so a
  // test that expects absence calls control() directly.
  template <class T>
  static T& ctl(frmControl_Panel_Settings& f, const std::string& name, int index = -1) {
    T* c = dynamic_cast<T*>(f.control(name, index));
    if (!c) throw std::runtime_error("no control " + name + "(" + std::to_string(index) + ")");
    return *c;
  }
  // Returns the entries in list order, so comparing them checks the sorting and the leading empty
  // entry as well as the texts.
  static std::vector<std::string> entries(const ui::ComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.ListCount(); ++i) out.push_back(combo.List(i));
    return out;
  }

  // Answers are queued here before the click that raises the dialog. dialogs() adds up over the
  // whole test, so an unchanged size after a later save means that save raised none.
  ui_test::TestHost host;
};

// Checks both directions for missing rows: what the fields show when nothing is stored, and what a
// save of those untouched fields writes.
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
    // The loop runs over the declarations, not over the fields, so a key that is declared but
    // written by no page fails here under its own name.
    SCOPED_TRACE(std::string(d.key));
    db::Recordset rs = conn().open(
        "SELECT sett_type, sett_valu, sett_desc, sett_modu FROM VOQ_Setting"
        " WHERE sett_pkey = $1 AND sett_site IS NULL",
        {db::Value(std::string(d.key))});
    // An assertion rather than an expectation, because the lines below read fields of the current
    // record and there must be one.
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs.Fields(0).Value().text_or_empty(), d.type);
    EXPECT_EQ(rs.Fields(1).Value().text_or_empty(), d.default_value);
    EXPECT_EQ(rs.Fields(2).Value().text_or_empty(), d.description);
    EXPECT_EQ(rs.Fields(3).Value().text_or_empty(), "VoqMarn");
  }
  // The loop compares rows with the catalog only; these literals also pin what the catalog
  // declares, including that list 10 is numbered without padding while the inactive switches use
  // two digits.
  EXPECT_EQ(stored("PRICE_1_NAME"), "Lista de Preço 1");
  EXPECT_EQ(stored("PRICE_10_NAME"), "Lista de Preço 10");
  EXPECT_EQ(stored("LISTA_PRECO_02_INATIVO"), "0");
  EXPECT_EQ(stored("LISTA_PRECO_01_INATIVO"), "<none>");
}

// Follows codes through load, choice and save: one that matches in another case, one that no row
// holds, an empty one, and ones the user changes or clears.
TEST_F(RegistersSalesPagesTest, CodeListsSelectTheStoredCodeAndKeepOneNoRowHolds) {
  // The lists of this case only, in place of the reference codes a new database holds.
  for (const char* table : {"Unit_Measure", "Situacao_Tributaria", "Situacao_Tributaria_IPI",
                            "Situacao_Tributaria_A", "SPED_Tipo_Item"}) {
    conn().execute(std::string("DELETE FROM ") + table);
  }
  // The blanks after UNIDADE must be gone in the entry "UN - UNIDADE". The expected order METRO,
  // QUILOGRAMA, UNIDADE differs from the order by code, which would put KG before M.
  conn().execute(
      "INSERT INTO Unit_Measure VALUES ('UN', 'UNIDADE  '), ('KG', 'QUILOGRAMA'), ('M', 'METRO')");
  conn().execute("INSERT INTO Situacao_Tributaria VALUES ('00', 'TRIBUTADA'), ('40', 'ISENTA')");
  conn().execute("INSERT INTO Situacao_Tributaria_IPI VALUES ('50', 'SAIDA TRIBUTADA')");
  conn().execute("INSERT INTO Situacao_Tributaria_A VALUES ('0', 'NACIONAL'), ('1', 'IMPORTADA')");
  conn().execute("INSERT INTO SPED_Tipo_Item VALUES ('00', 'REVENDA'), ('04', 'ACABADO')");
  // The lower-case code selects the UN entry, and the save then writes the table's spelling, "UN",
  // although the user never touched the list.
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
  // In the cboCST array index 0 is the ICMS list and index 1 the IPI list. The unknown code 90
  // gets an entry of its own, so saving does not lose it.
  EXPECT_EQ(ctl<ui::ComboBox>(*f, "cboCST", 0).Text(), "90 - (não cadastrado)");
  EXPECT_EQ(ctl<ui::ComboBox>(*f, "cboCST", 1).ListIndex(), 0);
  EXPECT_EQ(ctl<ui::ComboBox>(*f, "cboSPED_Tipo").Text(), "04 - ACABADO");

  pick(*f, "Cadastros\\Produtos e Serviços");
  ctl<ui::ComboBox>(*f, "cboSituacao_Trib_A").user_select(0);  // the empty entry clears
  EXPECT_TRUE(f->pending());
  ctl<ui::ComboBox>(*f, "cboCST", 1).user_select("50 - SAIDA TRIBUTADA");
  // Clicked directly, without save(), because the choices above must by themselves have left
  // changes pending.
  f->cmdSalvar.user_click();
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {{"CAD_PROD_DEFA_UN", "UN"},         {"CAD_PROD_DEFA_SPED", "04"},
               {"CAD_PROD_DEFA_CST_ICMS_B", "90"}, {"CAD_PROD_DEFA_CST_IPI", "50"},
               {"CAD_PROD_DEFA_CST_ICMS_A", ""},   {"CAD_PROD_DEFA_CST_PIS", ""}};
  // The cases mix untouched codes (UN, 04, 90), a changed one (50), a cleared one (ICMS_A) and
  // CAD_PROD_DEFA_CST_PIS, which this test neither seeds nor edits and which is written empty.
  for (const Case& c : cases) EXPECT_EQ(stored(c.key), c.value) << c.key;

  // Choosing the first entry of the IPI list stores "not subject to IPI" again.
  ctl<ui::ComboBox>(*f, "cboCST", 1).user_select(0);
  f->cmdSalvar.user_click();
  EXPECT_EQ(stored("CAD_PROD_DEFA_CST_IPI"), "");
}

TEST_F(RegistersSalesPagesTest, RatesMarkupsNamesAndSwitchesOfProducts) {
  // The tax rate keeps its stored text, point included, while the markup below is parsed and
  // formatted again: "35.5" shows as "35,5" and "abc" as "0".
  row("CAD_PROD_DEFA_ALIQ_ICMS", "18.5");  // shown as stored
  row("CAD_PROD_DEFA_MK_1", "35.5");       // shown as a number
  row("CAD_PROD_DEFA_MK_2", "35,5");
  row("CAD_PROD_DEFA_MK_3", "abc");
  row("PRICE_2_NAME", "Atacado");
  row("PRODUCT_UPDATE_GAIN", "1");
  // The later save turns this "S" into "0", as the box is written back from its unticked state.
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

  // One row per typed text and the value the save writes. Decimals are cut, not rounded: "12,349"
  // gives "12,34". A lone point is a decimal mark ("7.125" gives "7,12"), but before a comma it
  // groups thousands ("1.234,5" gives "1234,5"). An empty rate becomes "0", and a blank price name
  // falls back to its default.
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
    // The address length is on the customers page, so the page changes just before it. It is the
    // last case; a product field added after it would need its own page picked again.
    if (std::string(t.field) == "txtBILL_ADRR_MAX_LEN") pick(*f, "Cadastros\\Clientes");
    auto& field = ctl<ui::TextBox>(*f, t.field);
    *t.text ? field.user_replace(t.text) : field.SetText("");  // typing nothing types nothing
  }
  pick(*f, "Cadastros\\Produtos e Serviços");
  part(*f, "tabPROD", 1);
  ctl<ui::ComboBox>(*f, "cbo_PRODUCT_LOCALIZACAO_NOT_REPEAT").user_select("SIM");
  f->cmdSalvar.user_click();
  for (const Typed& t : typed) EXPECT_EQ(stored(t.key), t.written) << t.key;
  // This markup was not edited, yet its row changes from "35.5" to "35,5", because the save writes
  // the formatted text of the field.
  EXPECT_EQ(stored("CAD_PROD_DEFA_MK_1"), "35,5");
  EXPECT_EQ(stored("PRODUCT_UPDATE_GAIN"), "1");
  EXPECT_EQ(stored("PRODUCT_LOCALIZACAO_NOT_REPEAT"), "1");
  EXPECT_EQ(stored("PROD_IGNORAR_PV_SYNC"), "0");
  EXPECT_EQ(stored("LISTA_PRECO_05_INATIVO"), "1");
}

// Shows that a refused save is all or nothing: a valid change made together with the invalid one
// must not reach the table either.
TEST_F(RegistersSalesPagesTest, ANumberFieldHoldingNoNumberIsRefusedNamingItsKey) {
  row("CAD_PROD_DEFA_ALIQ_IPI", "5");
  row("PROD_NO_DUPL_CUSTO", "0");
  auto f = open();
  pick(*f, "Cadastros\\Produtos e Serviços");
  part(*f, "tabPROD", 1);
  // A valid change on the other part of the page. If the save wrote keys before checking all the
  // numbers, this one could be stored as "1" and the last expectation would fail.
  ctl<ui::CheckBox>(*f, "chk_PROD_NO_DUPL_CUSTO").user_click();
  part(*f, "tabPROD", 0);
  ctl<ui::TextBox>(*f, "txtAliquota_IPI").user_replace("cinco");
  // Queued before the click, because the refusal dialog comes up while cmdSalvar is being handled.
  host.answer(ui::vbOK);
  f->cmdSalvar.user_click();
  ASSERT_EQ(host.dialogs().size(), 1u);
  // Looks for the key alone, so the rest of the message can be reworded without breaking the test.
  EXPECT_NE(host.dialogs().back().text.find("CAD_PROD_DEFA_ALIQ_IPI"), std::string::npos)
      << host.dialogs().back().text;
  // The changes stay pending, so the user can correct the number and save again.
  EXPECT_TRUE(f->pending());
  EXPECT_EQ(stored("CAD_PROD_DEFA_ALIQ_IPI"), "5");
  EXPECT_EQ(stored("PROD_NO_DUPL_CUSTO"), "0");  // nothing of the save was written
}

// Options 0 to 3 stand for L, M, R and D. Letters match by case, so "m" falls back to option 0
// just as "X" and the empty value do.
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
      // Testing all four buttons against c.option proves that exactly one is selected, not merely
      // that the expected one is.
      EXPECT_EQ(ctl<ui::OptionButton>(*f, "opt_PRODUCAO_BAIXA_TIPO_CUSTO", i).Value(),
                i == c.option);
    }
    save(*f);
    // The option index picks the letter: "R" selects option 2, and "LMRD"[2] is 'R' again. A
    // stored "X" selects option 0 and is therefore overwritten with "L".
    EXPECT_EQ(stored("PRODUCAO_BAIXA_TIPO_CUSTO"), std::string(1, "LMRD"[c.option]));
  }
  // The last case left "L" stored, so the form opens on option 0 and choosing option 3 is a real
  // change.
  auto f = open();
  pick(*f, "Produção");
  ctl<ui::OptionButton>(*f, "opt_PRODUCAO_BAIXA_TIPO_CUSTO", 3).user_click();
  EXPECT_TRUE(f->pending());
  f->cmdSalvar.user_click();
  EXPECT_EQ(stored("PRODUCAO_BAIXA_TIPO_CUSTO"), "D");
}

TEST_F(RegistersSalesPagesTest, ProductionNumbersAndSwitches) {
  // The third decimal is cut when the page loads, so the save writes "7,12" even though the user
  // does not touch this field.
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

// Two conventions live side by side: DELETE_BUDGET_ON_CONVERSION is stored as S or N, the other
// switches here as 1 or 0. A value of the wrong convention leaves the box unticked and is replaced
// on save, so "1" becomes "N" for the first key and "S" becomes "0" for the others. Blanks around
// the value are ignored.
TEST_F(RegistersSalesPagesTest, SwitchesTickOnlyForTheirStoredValue) {
  struct Case {
    const char* key;
    const char* box;
    const char* stored;
    bool ticked;
    const char* saved;
  } cases[] = {
      {"DELETE_BUDGET_ON_CONVERSION", "chk_DELETE_BUDGET_ON_CONVERSION", "S", true, "S"},
      {"DELETE_BUDGET_ON_CONVERSION", "chk_DELETE_BUDGET_ON_CONVERSION", "1", false, "N"},
      {"SEBU_GERAR_AUTOMATICO", "chk_SEBU_GERAR_AUTOMATICO", "S", false, "0"},
      {"SEBU_GERAR_AUTOMATICO", "chk_SEBU_GERAR_AUTOMATICO", "-1", false, "0"},
      {"SEBU_LOCK_DUPLICACAO", "chk_SEBU_LOCK_DUPLICACAO", " 1 ", true, "1"},
      {"VIVI_PEDI_CLIE_OBRIG", "chk_VIVI_PEDI_CLIE_OBRIG", "1", true, "1"},
      {"SELLPOINT_QTDE", "chk_SELLPOINT_QTDE", "S", false, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    row(c.key, c.stored);
    auto f = open();
    EXPECT_EQ(ctl<ui::CheckBox>(*f, c.box).Value() == ui::vbChecked, c.ticked);
    save(*f);
    EXPECT_EQ(stored(c.key), c.saved);
  }
}

// These keys have two controls each, on the budget and the sales order pages. The format buttons
// are two groups in one array, where button n and button n + 5 mean the same: "3,00" reads as 3
// and selects 3 and 8.
TEST_F(RegistersSalesPagesTest, SharedSettingsKeepBothCopiesEqual) {
  row("SELLER_SEL_CONTATO_FORMATO", "3,00");
  row("VIVI_CONTACT_NO_REFRESH", "1");
  auto f = open();
  EXPECT_TRUE(ctl<ui::OptionButton>(*f, "opt_SELLER_SEL_CONTATO_FORMATO", 3).Value());
  EXPECT_TRUE(ctl<ui::OptionButton>(*f, "opt_SELLER_SEL_CONTATO_FORMATO", 8).Value());
  EXPECT_EQ(ctl<ui::CheckBox>(*f, "chk_VIVI_CONTACT_NO_REFRESH", 0).Value(), ui::vbChecked);
  EXPECT_EQ(ctl<ui::CheckBox>(*f, "chk_VIVI_CONTACT_NO_REFRESH", 1).Value(), ui::vbChecked);
  // Bringing the two copies into line while loading must not count as a change by the user.
  EXPECT_FALSE(f->pending());

  pick(*f, "Vendas e Faturamento\\Pedidos de Venda");
  // The clicks go to copy 1 of one setting and copy 0 of another, so mirroring is checked in both
  // directions.
  ctl<ui::CheckBox>(*f, "chk_SELLER_PRICE_STANDARD", 1).user_click();
  ctl<ui::CheckBox>(*f, "chk_VIVI_CONTACT_NO_REFRESH", 0).user_click();
  part(*f, "tabVIVI", 1);
  // Button 7 belongs to the second group, so its twin is 7 - 5 = 2, and 2 is also the value
  // stored.
  ctl<ui::OptionButton>(*f, "opt_SELLER_SEL_CONTATO_FORMATO", 7).user_click();
  EXPECT_TRUE(ctl<ui::OptionButton>(*f, "opt_SELLER_SEL_CONTATO_FORMATO", 2).Value());
  EXPECT_EQ(ctl<ui::CheckBox>(*f, "chk_SELLER_PRICE_STANDARD", 0).Value(), ui::vbChecked);
  EXPECT_EQ(ctl<ui::CheckBox>(*f, "chk_VIVI_CONTACT_NO_REFRESH", 1).Value(), ui::vbUnchecked);
  pick(*f, "Vendas e Faturamento\\Orçamentos");
  ctl<ui::CheckBox>(*f, "chk_SELLER_BLOQ_SEM_DUPL", 0).user_click();
  EXPECT_EQ(ctl<ui::CheckBox>(*f, "chk_SELLER_BLOQ_SEM_DUPL", 1).Value(), ui::vbChecked);
  f->cmdSalvar.user_click();
  EXPECT_EQ(stored("SELLER_SEL_CONTATO_FORMATO"), "2");
  EXPECT_EQ(stored("SELLER_PRICE_STANDARD"), "1");
  EXPECT_EQ(stored("SELLER_BLOQ_SEM_DUPL"), "1");
  EXPECT_EQ(stored("VIVI_CONTACT_NO_REFRESH"), "0");

  // A format the editor never writes shows the first.
  row("SELLER_SEL_CONTATO_FORMATO", "9");
  f = open();
  EXPECT_TRUE(ctl<ui::OptionButton>(*f, "opt_SELLER_SEL_CONTATO_FORMATO", 0).Value());
  EXPECT_TRUE(ctl<ui::OptionButton>(*f, "opt_SELLER_SEL_CONTATO_FORMATO", 5).Value());
}

// Separates loading from clicking: with the switch on, loading disables the note but keeps its
// text, whereas a click on the switch empties it. If loading ran the same clearing, a plain save
// would erase the stored note.
TEST_F(RegistersSalesPagesTest, AStoredDeliveryNoteSurvivesTheAutomaticSwitch) {
  row("SEBU_MEMO_ENTREGA_AUTO", "1");
  row("SEBU_MEMO_ENTREGA", "Entrega em 10 dias");
  auto f = open();
  auto& note = ctl<ui::TextBox>(*f, "txt_SEBU_MEMO_ENTREGA");
  auto& automatic = ctl<ui::CheckBox>(*f, "chk_SEBU_MEMO_ENTREGA_AUTO");
  EXPECT_EQ(note.Text(), "Entrega em 10 dias");
  EXPECT_FALSE(note.Enabled());
  save(*f);
  EXPECT_EQ(stored("SEBU_MEMO_ENTREGA"), "Entrega em 10 dias");

  // The user's switching empties it, and it is typed only while the switch is off.
  pick(*f, "Vendas e Faturamento\\Orçamentos");
  part(*f, "tabSEBU", 1);
  // The switch was loaded ticked, so this click turns it off: the note becomes editable but starts
  // empty, not with the old text.
  automatic.user_click();
  EXPECT_TRUE(note.Enabled());
  EXPECT_EQ(note.Text(), "");
  note.user_type("  A combinar  ");
  // Turning the switch on again discards the text just typed. Only the text typed after the next
  // click is saved, with its outer blanks removed.
  automatic.user_click();
  EXPECT_FALSE(note.Enabled());
  EXPECT_EQ(note.Text(), "");
  automatic.user_click();
  note.user_type(" Imediata ");
  f->cmdSalvar.user_click();
  EXPECT_EQ(stored("SEBU_MEMO_ENTREGA"), "Imediata");
  EXPECT_EQ(stored("SEBU_MEMO_ENTREGA_AUTO"), "0");
  EXPECT_EQ(note.MaxLength(), 100);
}

// Runs the same rule on the budget and the sales order page: the lock box is cleared and disabled
// when the user unticks the seller box, but not when the form loads with it unticked.
TEST_F(RegistersSalesPagesTest, UncheckingTheAutomaticSellerUnlocksItsLock) {
  struct Page {
    const char* node;
    const char* seller;
    const char* lock;
    const char* key;
  } pages[] = {
      {"Vendas e Faturamento\\Orçamentos", "chk_SEBU_AUTO_VENDEDOR_1",
       "chk_SEBU_AUTO_VENDEDOR_1_Lock", "SEBU_AUTO_VENDEDOR_1_LOCK"},
      {"Vendas e Faturamento\\Pedidos de Venda", "chk_VIVI_AUTO_VENDEDOR_1",
       "chk_VIVI_AUTO_VENDEDOR_1_Lock", "VIVI_AUTO_VENDEDOR_1_LOCK"},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.seller);
    row(p.key, "1");  // loading keeps the lock whatever the seller box shows
    auto f = open();
    auto& seller = ctl<ui::CheckBox>(*f, p.seller);
    auto& lock = ctl<ui::CheckBox>(*f, p.lock);
    EXPECT_EQ(seller.Value(), ui::vbUnchecked);
    EXPECT_EQ(lock.Value(), ui::vbChecked);
    EXPECT_TRUE(lock.Enabled());
    pick(*f, p.node);
    // The first click ticks the seller box and the second unticks it, and it is the second that
    // clears the lock. The third click below enables the lock again without bringing its tick
    // back.
    seller.user_click();
    seller.user_click();
    EXPECT_EQ(lock.Value(), ui::vbUnchecked);
    EXPECT_FALSE(lock.Enabled());
    seller.user_click();
    EXPECT_EQ(lock.Value(), ui::vbUnchecked);
    EXPECT_TRUE(lock.Enabled());
  }
}

// Stored numbers may use a comma or a point, and are shown and saved with a comma: "12.5" gives
// "12,5", "7.50" gives "7,5", and an empty value gives "0".
TEST_F(RegistersSalesPagesTest, SalesNumbersReadEitherDecimalMark) {
  struct Case {
    const char* key;
    const char* field;
    const char* stored;
    const char* shown;
  } cases[] = {
      {"SEBU_MAX_DESCONTO", "txt_SEBU_MAX_DESCONTO", "12,5", "12,5"},
      {"SEBU_VALIDADE_ORCAMENTO", "txt_SEBU_VALIDADE_ORCAMENTO", "12.5", "12,5"},
      {"SEBU_DIAS_ENTREGA_PADRAO", "txt_SEBU_DIAS_ENTREGA_PADRAO", "", "0"},
      {"VIVI_MAX_DESCONTO", "txt_VIVI_MAX_DESCONTO", "12,349", "12,34"},
      {"SELLPOINT_MAX_DESCONTO", "txt_SELLPOINT_MAX_DESCONTO", "7.50", "7,5"},
  };
  for (const Case& c : cases) row(c.key, c.stored);
  auto f = open();
  for (const Case& c : cases) EXPECT_EQ(ctl<ui::TextBox>(*f, c.field).Text(), c.shown) << c.key;
  save(*f);
  // Compares with the shown text, not the stored one: an untouched save rewrites the rows in the
  // form the fields display.
  for (const Case& c : cases) EXPECT_EQ(stored(c.key), c.shown) << c.key;
}

// Adds the one employee that the reminder's look-up field must find; the base fixture is set up
// first.
class ReminderTest : public RegistersSalesPagesTest {
 protected:
  void SetUp() override {
    RegistersSalesPagesTest::SetUp();
    conn().execute(
        "INSERT INTO Employee (empl_pkey, empl_code, empl_desc)"
        " VALUES ('010010000012', '0000012', 'JOAO DA SILVA')");
  }
};

// Follows the reminder and its employee through a refused save, a completed one, a reload and
// switching off.
TEST_F(ReminderTest, TheReminderWithoutItsEmployeeWritesNothing) {
  row("VIVI_REMIND_NO_PROR", "0");
  // A text on the budget page, unrelated to the reminder. It must still read "antiga" after the
  // refusal, which shows that the check covers the whole editor and not just one page.
  row("SEBU_MEMO_GARANTIA", "antiga");
  auto f = open();
  auto& employee = ctl<ui::CodeDescription>(*f, "per_VIVI_REMIND_NO_PROR_EMPL");
  EXPECT_FALSE(employee.Enabled());
  pick(*f, "Vendas e Faturamento\\Orçamentos");
  part(*f, "tabSEBU", 1);
  ctl<ui::TextBox>(*f, "txt_SEBU_MEMO_GARANTIA").user_replace("nova");
  pick(*f, "Vendas e Faturamento\\Pedidos de Venda");
  part(*f, "tabVIVI", 1);
  ctl<ui::CheckBox>(*f, "chk_VIVI_REMIND_NO_PROR").user_click();
  EXPECT_TRUE(employee.Enabled());
  // Here the expected text is given along with the button, unlike in the number test, where only
  // the answer is queued.
  host.answer(shell::kReminderIncompleteText, ui::vbOK);
  f->cmdSalvar.user_click();
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs().back().instruction, shell::kReminderIncompleteInstruction);
  EXPECT_EQ(host.dialogs().back().title, "Voq Zuzadevu - VoqMarn® 5.0");
  EXPECT_TRUE(f->pending());
  EXPECT_EQ(stored("SEBU_MEMO_GARANTIA"), "antiga");
  EXPECT_EQ(stored("VIVI_REMIND_NO_PROR"), "0");

  // With the employee the save goes through, stored as the employee's key.
  employee.user_type("12");
  ctl<ui::CheckBox>(*f, "chk_VIVI_PRORROGACAO_LEMBRETE").user_click();  // the code is resolved
  EXPECT_EQ(employee.Description(), "JOAO DA SILVA");
  f->cmdSalvar.user_click();
  // Still the one dialog of the refused save, so the second save raised none.
  EXPECT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(stored("VIVI_REMIND_NO_PROR"), "1");
  EXPECT_EQ(stored("VIVI_REMIND_NO_PROR_EMPL"), "010010000012");
  EXPECT_EQ(stored("SEBU_MEMO_GARANTIA"), "nova");

  // The assignment destroys the previous form, and the employee reference with it, so the field
  // has to be fetched again from the new form.
  f = open();
  auto& reopened = ctl<ui::CodeDescription>(*f, "per_VIVI_REMIND_NO_PROR_EMPL");
  EXPECT_EQ(reopened.Code(), "0000012");
  EXPECT_EQ(reopened.Description(), "JOAO DA SILVA");
  EXPECT_TRUE(reopened.Enabled());
  EXPECT_FALSE(f->pending());

  // Switching the reminder off empties and disables the employee.
  pick(*f, "Vendas e Faturamento\\Pedidos de Venda");
  part(*f, "tabVIVI", 1);
  ctl<ui::CheckBox>(*f, "chk_VIVI_REMIND_NO_PROR").user_click();
  EXPECT_EQ(reopened.Code(), "");
  EXPECT_FALSE(reopened.Enabled());
  f->cmdSalvar.user_click();
  EXPECT_EQ(stored("VIVI_REMIND_NO_PROR"), "0");
  // The key is written empty rather than left with the former employee, so switching the reminder
  // on again starts without one.
  EXPECT_EQ(stored("VIVI_REMIND_NO_PROR_EMPL"), "");
}

// Covers the lists, whose unknown codes are kept, and the option groups, whose stored text is
// matched loosely and written back in one fixed spelling.
TEST_F(RegistersSalesPagesTest, CounterSaleListsFocusAndReading) {
  conn().execute(
      "INSERT INTO Customer_Type VALUES ('01', 'VAREJO'), ('02', ' ATACADO'),"
      " ('CUSTOMERTYPE12', 'ESPECIAL')");
  conn().execute("INSERT INTO installmenting VALUES ('01003', '003', ' TRINTA ')");
  row("SELLPOINT_DEFAULT_CUTY", "02");
  row("SELLPOINT_DEFAULT_TALL", "01999");  // no such payment term: kept
  // Matched without regard to case: it selects option 3, and the save writes "cboDET_Serie". In
  // the same way "1.00" selects option 1 and is saved as "1".
  row("SELLPOINT_FOCO", "CBODET_SERIE");
  row("SELLPOINT_BUSCA_PRODUTO", "1.00");
  auto f = open();
  auto& types = ctl<ui::ComboBox>(*f, "cbo_SELLPOINT_DEFAULT_CUTY");
  auto& terms = ctl<ui::ComboBox>(*f, "cbo_SELLPOINT_DEFAULT_TALL");
  // The customer type keeps its leading blank and sorts first with it, while the payment term '
  // TRINTA ' is shown trimmed.
  EXPECT_EQ(entries(types), (std::vector<std::string>{"", " ATACADO", "ESPECIAL", "VAREJO"}));
  EXPECT_EQ(types.Text(), " ATACADO");
  EXPECT_EQ(terms.Text(), "01999 - (não cadastrado)");
  // Entry 0 is the empty one, so the first payment term of the table is entry 1.
  EXPECT_EQ(terms.List(1), "TRINTA");
  EXPECT_TRUE(ctl<ui::OptionButton>(*f, "optSELLPOINT_FOCO", 3).Value());
  EXPECT_TRUE(ctl<ui::OptionButton>(*f, "optSELLPOINT_BUSCA_PRODUTO", 1).Value());
  save(*f);
  EXPECT_EQ(stored("SELLPOINT_DEFAULT_CUTY"), "02");
  EXPECT_EQ(stored("SELLPOINT_DEFAULT_TALL"), "01999");
  EXPECT_EQ(stored("SELLPOINT_FOCO"), "cboDET_Serie");
  EXPECT_EQ(stored("SELLPOINT_BUSCA_PRODUTO"), "1");

  pick(*f, "Frente de Loja");
  // The key CUSTOMERTYPE12 has 14 characters, so its first four, CUST, are dropped and OMERTYPE12
  // is stored.
  types.user_select("ESPECIAL");  // a key longer than ten characters keeps its last ten
  // Choosing the empty entry is how the user gets rid of a kept code that no row holds; the key is
  // then saved empty.
  terms.user_select(0);
  ctl<ui::OptionButton>(*f, "optSELLPOINT_FOCO", 1).user_click();
  f->cmdSalvar.user_click();
  EXPECT_EQ(stored("SELLPOINT_DEFAULT_CUTY"), "OMERTYPE12");
  EXPECT_EQ(stored("SELLPOINT_DEFAULT_TALL"), "");
  EXPECT_EQ(stored("SELLPOINT_FOCO"), "dtpDET_Emissao");
}

// The two rows contradict each other on purpose: the price is blocked, yet the discount is not
// skipped. Loading ticks and disables the skip box without marking a change, and the next save
// stores the corrected "1".
TEST_F(RegistersSalesPagesTest, ABlockedPriceAlwaysSkipsTheDiscount) {
  row("SELLPOINT_BLOCK_DESCONTO", "1");
  row("SELLPOINT_FOCO_DESCONTO", "0");
  auto f = open();
  auto& block = ctl<ui::CheckBox>(*f, "chk_SELLPOINT_BLOCK_DESCONTO");
  auto& skip = ctl<ui::CheckBox>(*f, "chk_SELLPOINT_FOCO_DESCONTO");
  EXPECT_EQ(skip.Value(), ui::vbChecked);
  EXPECT_FALSE(skip.Enabled());
  EXPECT_FALSE(f->pending());
  save(*f);
  EXPECT_EQ(stored("SELLPOINT_FOCO_DESCONTO"), "1");
  pick(*f, "Frente de Loja");
  // Unblocking only enables the skip box and leaves it ticked, so it takes the separate click
  // below for "0" to be saved.
  block.user_click();
  EXPECT_TRUE(skip.Enabled());
  EXPECT_EQ(skip.Value(), ui::vbChecked);
  skip.user_click();
  f->cmdSalvar.user_click();
  EXPECT_EQ(stored("SELLPOINT_BLOCK_DESCONTO"), "0");
  EXPECT_EQ(stored("SELLPOINT_FOCO_DESCONTO"), "0");
}

}  // namespace
