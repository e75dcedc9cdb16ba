// The custom attribute dialog on the real database: the checks in their order (nothing stored,
// entries kept), what a save writes for each data type and record kind, and the mask.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/tests/session_test.h"
#include "forms/screens/attributes/frmCustom_Attributes.h"
#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"

namespace {

class CustomAttributesTest : public voq::test::SessionTest {
 protected:
  std::unique_ptr<frmCustom_Attributes> open() {
    auto f = std::make_unique<frmCustom_Attributes>();
    f->Load();
    f->Show();
    return f;
  }
  static ui::OptionButton* option(frmCustom_Attributes& f, char type) {
    switch (type) {
      case 'S':
        return &f.optType_String;
      case 'N':
        return &f.optType_Numeric;
      case 'D':
        return &f.optType_Datetime;
      case 'B':
        return &f.optType_Boolean;
    }
    return nullptr;
  }
  long rows() {
    return conn().open("SELECT COUNT(*) FROM Custom_Attributes").Fields(0).Value().to_long();
  }
  ui_test::TestHost host;
};

TEST_F(CustomAttributesTest, TheFirstFailedCheckIsShownAndNothingIsStored) {
  const std::string hint = "Para definir um valor padrão para o tipo ";
  struct Case {
    const char* name;
    char type;  // 0: none chosen
    const char* value;
    std::string message;
  } cases[] = {
      {"   ", 'S', "x", "Defina corretamente o nome do campo."},
      {"Cor", 0, "", "Defina o tipo de dados que o campo irá receber."},
      {"Ativo", 'B', "S", hint + "\"Verdadeiro ou Falso\" utilize V ou F."},
      {"Data", 'D', "31/02/2024", hint + "\"Data e Hora\" digite uma data ou hora válida."},
      {"Peso", 'N', "12a",
       hint + "\"Número\" digite um número válido. Se preferir, espeficique também uma máscara "
              "para o número de maneira a definir as casas decimais."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto f = open();
    f->txtNome.SetText(c.name);
    if (c.type) option(*f, c.type)->user_click();
    f->txtValor_Padrao.SetText(c.value);
    host.answer(c.message, ui::vbOK);
    f->cmdSalvar.user_click();
    EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);
    EXPECT_TRUE(f->Visible());
    EXPECT_FALSE(f->Success());
    EXPECT_EQ(f->txtValor_Padrao.Text(), c.value);
    EXPECT_EQ(rows(), 0);
  }
}

TEST_F(CustomAttributesTest, ASaveWritesTheDefaultOfItsTypeAndNullForTheOthers) {
  struct Case {
    char type;
    const char* value;
    long table;
    std::string stored;  // type|string|numeric|datetime|boolean|customer,product,oper
  } cases[] = {
      {'S', "  azul ", frmCustom_Attributes::kCustomers, "S|azul|-|-|-|1,0,0"},
      {'S', "", frmCustom_Attributes::kProducts, "S|-|-|-|-|0,1,0"},
      {'N', "1.234,5", frmCustom_Attributes::kOperations, "N|-|1234.5|-|-|0,0,1"},
      {'D', "15/03/2024", 7, "D|-|-|2024-03-15 00:00:00|-|0,0,0"},
      {'B', "v", frmCustom_Attributes::kCustomers, "B|-|-|-|1|1,0,0"},
      {'B', "F", frmCustom_Attributes::kCustomers, "B|-|-|-|0|1,0,0"},
      {'B', "", frmCustom_Attributes::kCustomers, "B|-|-|-|-|1,0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    conn().execute("DELETE FROM Custom_Attributes");
    auto f = open();
    f->Oper_Pkey("OP-7");
    f->Table(c.table);
    f->txtNome.SetText("  Campo ");
    f->txtMemo.SetText(" Uso ");
    option(*f, c.type)->user_click();
    f->txtValor_Padrao.SetText(c.value);
    f->chkRequired.SetValue(ui::vbChecked);
    f->cmdSalvar.user_click();
    EXPECT_TRUE(f->Success());
    EXPECT_FALSE(f->Visible());
    db::Recordset rs = conn().open(
        "SELECT cttr_pkey, cttr_name, cttr_description, cttr_required, cttr_oper_fkey, "
        "cttr_inicio_apontamento, cttr_type || '|' || COALESCE(cttr_default_value_string, '-') "
        "|| '|' || COALESCE(trim_scale(cttr_default_value_numeric)::text, '-') || '|' || "
        "COALESCE(to_char(cttr_default_value_datetime, 'YYYY-MM-DD HH24:MI:SS'), '-') || '|' || "
        "COALESCE(cttr_default_value_boolean::text, '-') || '|' || cttr_use_in_customer || ',' "
        "|| cttr_use_in_product || ',' || cttr_use_in_oper_and_activ AS stored "
        "FROM Custom_Attributes");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields("stored").Value().text_or_empty(), c.stored);
    EXPECT_EQ(rs.Fields("cttr_pkey").Value().text_or_empty().size(), 36u);
    EXPECT_EQ(rs.Fields("cttr_name").Value().text_or_empty(), "Campo");
    EXPECT_EQ(rs.Fields("cttr_description").Value().text_or_empty(), "Uso");
    EXPECT_EQ(rs.Fields("cttr_required").Value().to_long(), 1);
    EXPECT_EQ(rs.Fields("cttr_inicio_apontamento").Value().to_long(), 0);
    EXPECT_EQ(rs.Fields("cttr_oper_fkey").Value().text_or_empty(), "OP-7");
  }
}

TEST_F(CustomAttributesTest, TheMaskIsOnlyForNumbersAndClosingStoresNothing) {
  auto f = open();
  f->txtNome.SetText("Peso");
  f->optType_Numeric.user_click();
  EXPECT_TRUE(f->txtNumber_Mask.Enabled());
  f->txtNumber_Mask.SetText("#,##0.000");
  f->optType_String.user_click();
  EXPECT_EQ(f->txtNumber_Mask.Text(), "");
  EXPECT_FALSE(f->txtNumber_Mask.Enabled());
  f->cmdFechar.user_click();
  EXPECT_FALSE(f->Success());
  EXPECT_EQ(rows(), 0);
}

}  // namespace
