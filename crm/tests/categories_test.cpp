// The categories register: codes zero-filled to three characters or the fixed "AAA", the
// three-line message of invalid fields, the next code that leaves "AAA" out, and the flags.
#include <gtest/gtest.h>

#include "core/screens/forms/voq_proc_forms.h"
#include "crm/screens/categories/frmCad_CRM_Categoria.h"
#include "crm/tests/crm_fixture.h"

namespace crm::test {
namespace {

class CategoriesTest : public CrmTest {
 protected:
  // The form is shown before it is handed over, so each test works on an open window that it owns.
  std::unique_ptr<frmCad_CRM_Categoria> open() {
    auto f = std::make_unique<frmCad_CRM_Categoria>();
    f->Show();
    return f;
  }
};

// The expected text joins the columns: code 7 becomes 007 in both key and code, the description
// loses its outer blanks, and 0x0000FF is stored as decimal 255. The final "10" is two flags side
// by side, the ticked free-events flag and the untouched service-order one.
TEST_F(CategoriesTest, ACodeIsZeroFilledAndTheFlagsAndColourAreStored) {
  auto f = open();
  f->sCurrentKey.clear();
  f->txtCode.SetText("7");
  f->txtDesc.SetText(" Visita ");
  f->cpkColor.SetBackColor(0x0000FF);
  f->chkEventos_Livre.SetValue(1);
  ASSERT_EQ(f->ValuesValidation(), "");
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT crmc_pkey || ' ' || crmc_code || ' ' || crmc_desc || ' ' || crmc_color"
                   " || ' ' || crmc_visivel_livre || crmc_visivel_os FROM CRM_Categorias"),
            "007 007 Visita 255 10");
  // Search takes the code unpadded too and still finds 007.
  ASSERT_TRUE(f->Search("7"));
  EXPECT_EQ(f->txtDesc.Text(), "Visita");
  EXPECT_EQ(f->chkEventos_Livre.Value(), 1);
  EXPECT_EQ(f->cpkColor.BackColor(), 0x0000FF);
}

TEST_F(CategoriesTest, OnlyNumbersAndAAAAreCodesAndEmptyFieldsAreNamedTogether) {
  auto f = open();
  struct Case {
    const char* code;
    const char* name;
    const char* message;
  } cases[] = {
      {"AAA", "Onde estou", ""},
      {"AB1", "X", "Informação inválida no campo\rCódigo\r1 erro  foi detectado!"},
      {"", "", "Informações inválidas nos campos\rCódigo, Nome\r2 erros  foram detectados!"},
  };
  // One form serves all the cases, so both fields are set each time and no value carries over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    f->txtCode.SetText(c.code);
    f->txtDesc.SetText(c.name);
    EXPECT_EQ(f->ValuesValidation(), c.message);
  }
}

// As text "AAA" sorts after "002", so a plain maximum would pick it; the proposal must come from
// 002 and give 003.
TEST_F(CategoriesTest, TheNextCodeLeavesTheNonNumericKeysOut) {
  conn().execute(
      "INSERT INTO CRM_Categorias (crmc_pkey, crmc_code, crmc_desc) VALUES ('001', '001', 'A'),"
      " ('002', '002', 'B'), ('AAA', 'AAA', 'Onde estou')");
  auto f = open();
  EXPECT_EQ(Voq_Proc::ProposedCode(*f), "003");
}

}  // namespace
}  // namespace crm::test
