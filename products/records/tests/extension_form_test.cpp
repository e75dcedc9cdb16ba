// The product's extension fields through the headless Host on the real database: labels from
// the installation's dictionary, the stored values of unnamed fields kept, the save's upsert
// that leaves fields another user wrote meanwhile, and the browser's command that opens it.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/browser/frmProduct_Maintenance.h"
#include "products/screens/records/frmProduct_Extensao.h"

namespace {

using products::frmProduct_Extensao;

class ExtensionFormTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
    // The blanks around the code, the name and the text test trimming. P1 has a stored row, with a
    // value in field 05 that the dictionary does not name; P2 has no row, so its first save has to
    // insert one.
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
        " ('P1', ' 100 ', 'PARAFUSO'), ('P2', '200', 'PORCA');"
        "INSERT INTO Product_Extensao_Dicionario (prexd_campo, prexd_campo_nome) VALUES"
        " ('prext_varchar_01', ' Cor '), ('prext_numeric_02', ''), ('prext_datetime_03', "
        "'Validade');"
        "INSERT INTO Product_Extensao (prext_prod_fkey, prext_varchar_01, prext_varchar_05,"
        " prext_numeric_02, prext_datetime_03) VALUES ('P1', ' azul ', 'guardado', 1234.5678,"
        " '2024-03-05 14:30');");
  }
  // The form is unloaded before the base class tears the session down. The host is a member of the
  // fixture, so it outlives both steps.
  void TearDown() override {
    Forms().unload<frmProduct_Extensao>();
    SessionTest::TearDown();
  }
  frmProduct_Extensao& open(const std::string& key) {
    frmProduct_Extensao& f = Forms().renew<frmProduct_Extensao>();
    f.Load();
    f.VoqLoad(key);
    f.Show();
    return f;
  }
  // Joins fields 01, 05, numeric 02, date 03 and numeric 09 with bars. Text 01 and numeric 02 have
  // no COALESCE, so a NULL in either would make the whole result NULL; the rows tested here hold
  // values in both.
  std::string row(const std::string& key) {
    db::Recordset rs = conn().open(
        "SELECT prext_varchar_01 || '|' || COALESCE(prext_varchar_05, 'NULL') || '|' ||"
        " prext_numeric_02 || '|' || COALESCE(prext_datetime_03::text, 'NULL') || '|' ||"
        " COALESCE(prext_numeric_09::text, 'NULL') FROM Product_Extensao WHERE prext_prod_fkey = "
        "$1",
        {db::Value(key)});
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  ui_test::TestHost host;
};

TEST_F(ExtensionFormTest, DictionaryNamesTheFieldsAndUnnamedOnesKeepTheirValues) {
  frmProduct_Extensao& f = open("P1");
  EXPECT_EQ(f.panCodigo.Caption(), "100");
  EXPECT_EQ(f.lblTexto[0]->Caption(), "Cor");
  EXPECT_TRUE(f.txtTexto[0]->Enabled());
  // Named with a blank name: enabled under the placeholder.
  EXPECT_EQ(f.lblNumero[1]->Caption(), "<Dicionário Não Definido>");
  EXPECT_TRUE(f.txtNumero[1]->Enabled());
  // The form's arrays count from 0 and the columns from 01, so index 4 is prext_varchar_05. Its
  // value is shown but cannot be edited.
  EXPECT_FALSE(f.txtTexto[4]->Enabled());
  EXPECT_EQ(f.txtTexto[4]->Text(), "guardado");
  EXPECT_EQ(f.txtTexto[0]->Text(), "azul");
  EXPECT_DOUBLE_EQ(f.txtNumero[1]->Value(), 1234.5678);
  // Answering no leaves the form open, so the same form can go on to the second save.
  host.answer("Confirma gravação?", ui::vbNo);
  f.cmdSalvar_Click();
  EXPECT_TRUE(f.loaded());
  // Typed text is trimmed when saved: " verde " is stored as "verde".
  f.txtTexto[0]->SetText(" verde ");
  host.answer("Confirma gravação?", ui::vbYes);
  f.cmdSalvar_Click();
  EXPECT_TRUE(f.Saved());
  // Four decimals kept, the date's time of day kept where the user did not change it.
  EXPECT_EQ(row("P1"), "verde|guardado|1234.5678|2024-03-05 14:30:00|NULL");
}

TEST_F(ExtensionFormTest, FirstSaveInsertsEveryFieldAndASaveKeepsWhatOthersWroteMeanwhile) {
  frmProduct_Extensao& f = open("P2");
  host.answer("Confirma gravação?", ui::vbYes);
  f.cmdSalvar_Click();
  // The insert writes empty texts and zeros, even to fields without a dictionary name: text 05 is
  // empty rather than NULL, and numeric 09 is 0. The date stays NULL.
  EXPECT_EQ(row("P2"), "||0.0000|NULL|0.000000");
  // The form has to be open before the update below, so that it still holds the old "guardado"
  // when it saves.
  frmProduct_Extensao& g = open("P1");
  // Another workstation (or the mass change) writes field 05 while the form is open.
  conn().execute(
      "UPDATE Product_Extensao SET prext_varchar_05 = 'de outro' WHERE"
      " prext_prod_fkey = 'P1'");
  g.tabDicionario.SetTab(1);
  g.txtNumero[1]->user_enter(2);
  host.answer("Confirma gravação?", ui::vbYes);
  g.cmdSalvar_Click();
  // Just the changed number is written. Text 01 keeps its outer blanks although the box shows it
  // trimmed, and field 05 keeps the other user's text.
  EXPECT_EQ(row("P1"), " azul |de outro|2.0000|2024-03-05 14:30:00|NULL");
}

TEST_F(ExtensionFormTest, BrowserCommandOpensItForTheSelectedProduct) {
  // The services are installed before the browser is created and its command run.
  app::install_program_services();
  products::frmProduct_Maintenance& b = Forms().get<products::frmProduct_Maintenance>();
  b.Load();
  b.Show();
  b.cmdRefreshGrid_Click();
  b.rptProd.user_select(b.rptProd.Rows().Row(0));
  std::string shown;
  // The handler is registered before the command runs, because the modal form opens and closes
  // inside that call. It reads the caption while the form is up, then leaves by the exit button.
  host.on_modal<frmProduct_Extensao>([&](frmProduct_Extensao& f) {
    shown = f.panCodigo.Caption();
    f.cmdSair_Click();
  });
  ui::CommandBarControl* options = b.bar_control(125);
  ASSERT_NE(options, nullptr);
  ui::CommandBarControl* command = nullptr;
  // The bar's controls count from 1, so the loop includes Count itself. The command is found by
  // its caption, not by position.
  for (int i = 1; i <= options->Controls().Count(); ++i)
    if (options->Controls().Item(i).Caption() == "Dicionário Personalizado")
      command = &options->Controls().Item(i);
  ASSERT_NE(command, nullptr);
  b.CommandBars_Execute(*command);
  // The test does not rely on the grid's order: the expected code follows whichever product row 0
  // held.
  EXPECT_EQ(shown, b.selected_key() == "P1" ? "100" : "200");
  // TearDown unloads the extension form but not the browser, so the browser is unloaded here.
  Forms().unload<products::frmProduct_Maintenance>();
}

}  // namespace
