// Closing a record form while it edits, on both toolbar kinds: the question, and what Yes, No
// and Cancel leave behind, in the form and in the code reservations.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "forms/masterdata/tests/master_form_fixture.h"

namespace masterdata_test {
namespace {

using Strings = std::vector<std::string>;

template <class F>
class ClosePromptTest : public MasterFormTest {
 protected:
  static constexpr bool kClassic = std::is_same_v<F, ClassicChannelForm>;
  // The question's text: the classic message box, or the task dialog's content.
  static const char* question() {
    return kClassic ? "Registro em edição... Deseja salvar as alterações?"
                    : "O cadastro ainda não foi salvo! Deseja salvar antes de sair? Clique em "
                      "\"Mostrar Detalhes\" para mais informações.";
  }
};

using Kinds = ::testing::Types<ClassicChannelForm, BarChannelForm>;
TYPED_TEST_SUITE(ClosePromptTest, Kinds);

TYPED_TEST(ClosePromptTest, ABrowsingFormClosesWithoutAQuestion) {
  auto f = this->template open<TypeParam>();
  f->user_close();
  EXPECT_FALSE(f->loaded());
  EXPECT_TRUE(this->host.dialogs().empty());
}

TYPED_TEST(ClosePromptTest, EachAnswerEndsTheEditOneWayOrKeepsItWhole) {
  struct Case {
    const char* name;
    const char* desc;   // typed before closing
    int answer;         // to the closing question
    bool stays_open;    // and still editing, with what was typed
    const char* saved;  // the stored description, "<none>" for no row
  } cases[] = {
      {"yes saves and closes", "Guardado", ui::vbYes, false, "Guardado"},
      // The save is refused by the validation: closing would lose the typed data.
      {"yes with invalid data keeps the form", "", ui::vbYes, true, "<none>"},
      {"no undoes and closes", "Descartado", ui::vbNo, false, "<none>"},
      {"cancel keeps the form", "Pendente", ui::vbCancel, true, "<none>"},
  };
  this->grant("HI");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    this->conn().execute("DELETE FROM Test_Canal");
    auto f = this->template open<TypeParam>();
    this->press(*f, "BNew");
    ASSERT_EQ(f->txtCode.Text(), "001");
    f->txtDesc.SetText(c.desc);
    f->txtNote.SetText("nota");
    this->host.answer(this->question(), c.answer);
    if (c.answer == ui::vbYes && *c.desc) {
      this->host.answer("Confirma a gravação dos dados?", ui::vbYes);
    } else if (c.answer == ui::vbYes) {
      this->host.answer("Os dados não foram preenchidos corretamente!\rDescrição inválida!",
                        ui::vbOK);
    }
    f->user_close();
    EXPECT_EQ(f->loaded(), c.stays_open);
    EXPECT_EQ(this->desc_of("01001"), c.saved);
    if (c.stays_open) {
      EXPECT_TRUE(f->bIsEditing);
      EXPECT_EQ(f->txtDesc.Text(), c.desc);
      EXPECT_EQ(f->txtNote.Text(), "nota");
      EXPECT_EQ(this->reservations(), (Strings{"01001@0000000001"}));
      EXPECT_FALSE(this->other_user_takes("01001"));
    } else {
      EXPECT_TRUE(this->reservations().empty());
    }
  }
}

// Esc on a record being edited asks the close box's question once something was typed: Yes
// saves, No undoes, Cancel goes on editing; the form stays open each way.
TYPED_TEST(ClosePromptTest, EscAsksBeforeDiscardingWhatWasTyped) {
  struct Case {
    const char* name;
    int answer;
    bool still_editing;
    const char* saved;
  } cases[] = {
      {"yes saves", ui::vbYes, false, "Pelo Esc"},
      {"no discards", ui::vbNo, false, "<none>"},
      {"cancel goes on editing", ui::vbCancel, true, "<none>"},
  };
  this->grant("HI");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    this->conn().execute("DELETE FROM Test_Canal");
    auto f = this->template open<TypeParam>();
    this->press(*f, "BNew");
    f->txtDesc.SetText("Pelo Esc");
    this->host.answer(this->question(), c.answer);
    if (c.answer == ui::vbYes) this->host.answer("Confirma a gravação dos dados?", ui::vbYes);
    f->user_key(ui::vbKeyEscape);
    EXPECT_TRUE(f->loaded());
    EXPECT_EQ(f->bIsEditing, c.still_editing);
    EXPECT_EQ(this->desc_of("01001"), c.saved);
    if (c.still_editing) EXPECT_EQ(f->txtDesc.Text(), "Pelo Esc");
  }
  // Nothing typed: Esc undoes the new record without a question.
  auto f = this->template open<TypeParam>();
  this->press(*f, "BNew");
  const size_t shown = this->host.dialogs().size();
  f->user_key(ui::vbKeyEscape);
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(this->host.dialogs().size(), shown);
}

}  // namespace
}  // namespace masterdata_test
