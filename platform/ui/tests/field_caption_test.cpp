// A message that names a field takes the user there: the field is found by the caption beside
// it (drawn from the layout or a label control), whole words in any case, and its tab page is
// brought up before it takes the focus.
#include "platform/ui/field_caption.h"

#include <gtest/gtest.h>

#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"

namespace {

struct CardForm : ui::Form {
  CardForm() : ui::Form("frmFicha") {
    ui::Placement form(*this);
    form.row().field("&Nome:", txtNome).field("Fantasia (Apelido):", txtFantasia);
    form.wide(tabDados);
    ui::Placement(tabDados, 0).row().field(lblDocu, mskCNPJ).field("Nome Fantasia", txtOutro);
    ui::Placement(tabDados, 1).field("Ci&dade", txtCidade);
  }
  ui::TextBox txtNome{this, "txtNome"};
  ui::TextBox txtFantasia{this, "txtFantasia"};
  ui::TabControl tabDados{this, "tabDados", 2};
  ui::Label lblDocu{this, "lblDocu", "CNP&J:"};
  ui::MaskedEdit mskCNPJ{this, "mskCNPJ", "##.###.###/####-##"};
  ui::TextBox txtOutro{this, "txtOutro"};
  ui::TextBox txtCidade{this, "txtCidade"};
};

TEST(FieldCaptionTest, AValidationMessageTakesTheFocusToTheFieldAndItsPage) {
  ui_test::TestHost host;
  CardForm f;
  f.Show();
  struct Case {
    const char* message;
    ui::Control* field;
    int page;  // the page shown afterwards; -1: the field is on no page
  } cases[] = {
      {"O campo CIDADE é de preenchimento obrigatório", &f.txtCidade, 1},
      {"O CNPJ digitado é inválido!", &f.mskCNPJ, 0},
      {"O campo FANTASIA (APELIDO) é de preenchimento obrigatório", &f.txtFantasia, -1},
      // The field named first; the longer caption where two start at one place.
      {"Informações inválidas nos campos\rcidade, Nome", &f.txtCidade, 1},
      {"O campo NOME FANTASIA é de preenchimento obrigatório", &f.txtOutro, 0},
      // A word that only contains a caption names nothing.
      {"Cidadela", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    f.tabDados.SetTab(c.page == 1 ? 0 : 1);
    f.txtNome.SetFocus();
    EXPECT_EQ(ui::focus_field_named(f, c.message), c.field != nullptr);
    if (c.field == nullptr) continue;
    EXPECT_EQ(f.ActiveControl(), c.field);
    if (c.page >= 0) EXPECT_EQ(f.tabDados.Tab(), c.page);
  }
}

}  // namespace
