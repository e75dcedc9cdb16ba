// Direct editing of titles in the title grid: only after the button, only with the right to
// change titles; each value checked before it is written, the issue value with its movement.
#include "finance/title_console/tests/title_console_fixture.h"

namespace finance::title_console::test {
namespace {

using finance::test::money;

// Types values into grid cells as a user would and checks the outcome mainly in the database. A
// test inserts its title, opens the console, refreshes the grid and then clicks the edit button;
// edit() works on row 0, so the refresh must have listed something. It returns true when the grid
// takes the value and false when it is refused.
class TitleEditTest : public TitleConsoleTest {
 protected:
  bool edit(frmAccount_Maintenance_New& f, int column, vb::Variant value) {
    return f.rptTitulo.user_edit(f.rptTitulo.Rows().Row(0), *f.rptTitulo.Columns().Find(column),
                                 std::move(value));
  }
};

TEST_F(TitleEditTest, ABlockedUserCannotSwitchEditingOn) {
  add({.document = "R1"});
  // This right blocks: holding it is what gets the click below refused.
  grant("BLOQUEAR BOTÃO ALTERAR");
  frmAccount_Maintenance_New& f = console();
  f.cmdRefreshGrid_Click();
  host.answer(
      "Acesso Negado. Para utilizar o recurso de edição direta no grid seu usuário precisa "
      "possuir direito para alteração de título.",
      ui::vbOK);
  f.cmdGridEdit.user_click();
  EXPECT_FALSE(f.rptTitulo.Columns().Find(col::kDocumento)->Editable());
}

TEST_F(TitleEditTest, EditedCellsAreCheckedAndWrittenToTheTitle) {
  const std::string key = add({.value = "100", .document = "R1"});
  // Filled beforehand so that the IS NULL count further down shows the edits cleared it.
  conn().execute(
      "UPDATE Account_ToReceive SET tore_expo_date = timestamp '2026-03-10 10:00' WHERE tore_pkey "
      "= $1",
      {db::Value(key)});
  frmAccount_Maintenance_New& f = console();
  f.cmdRefreshGrid_Click();
  f.cmdGridEdit.user_click();
  // The cases run in order on the same title, refusals first, so the stored values checked below
  // come from the last three. 31/02/2025 has the right shape but is no real day.
  struct Case {
    int column;
    const char* typed;
    const char* refusal;  // null: accepted
  } cases[] = {
      {col::kDocumento, "   ", "Este campo é obrigatório e não pode ficar em branco."},
      {col::kEmissao, "31/02/2025", "A data informada é inválida."},
      {col::kValorEmissao, "-1",
       "O valor informado é inválido. Entre com um número maior ou igual a zero."},
      {col::kValorEmissao, "abc",
       "O valor informado é inválido. Entre com um número maior ou igual a zero."},
      {col::kDocumento, " NF-123 ", nullptr},
      {col::kVencimento, "20/04/2026", nullptr},
      {col::kValorEmissao, "1.234,567", nullptr},
  };
  for (const Case& c : cases) {
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    EXPECT_EQ(edit(f, c.column, c.typed), c.refusal == nullptr) << c.typed;
  }
  EXPECT_EQ(text("SELECT tore_docu_numb FROM Account_ToReceive WHERE tore_pkey = $1", key),
            "NF-123");
  EXPECT_EQ(text("SELECT to_char(tore_due__date, 'DD/MM/YYYY') FROM Account_ToReceive WHERE"
                 " tore_pkey = $1",
                 key),
            "20/04/2026");
  // The typed 1.234,567 loses its third decimal: it is cut to 1234.56, not rounded to 1234.57.
  EXPECT_EQ(amount("SELECT tore_valu FROM Account_ToReceive WHERE tore_pkey = $1", key),
            money("1234.56"));
  // The net value and the issue movement must follow the new value, or the title and its movement
  // would disagree.
  EXPECT_EQ(amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", key),
            money("1234.56"));
  EXPECT_EQ(
      amount("SELECT remo_valu FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1", key),
      money("1234.56"));
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive WHERE tore_pkey = $1 AND"
                  " tore_expo_date IS NULL",
                  key),
            1);
  EXPECT_EQ(row(f, 0).Item(col::kValorLiquido).Caption(),
            vb::Format(db::Value(money("1234.56")), "Currency"));

  // A moved title keeps its value.
  post(2, key, kSettle, "10");
  // The settlement of 10 gives the title a movement besides its issue, so even a valid 50 is
  // refused.
  host.answer("Não Permitido", ui::vbOK);
  EXPECT_FALSE(edit(f, col::kValorEmissao, "50"));
  EXPECT_EQ(amount("SELECT tore_valu FROM Account_ToReceive WHERE tore_pkey = $1", key),
            money("1234.56"));
}

}  // namespace
}  // namespace finance::title_console::test
