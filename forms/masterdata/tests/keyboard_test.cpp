// The key handler of the record forms on both toolbar kinds: Enter through the Tag letters
// (look-up, a typed code that does not exist, save, numbers), F2 and F3, and Esc.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/numbering/marn_generic_codes.h"
#include "forms/masterdata/tests/master_form_fixture.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"

namespace masterdata_test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kAskCreate =
    "O código digitado não existe. Deseja criar um novo registro com este código?";
constexpr const char* kNoPrivileges = "Você não tem Privilégios para Executar esta Operação!";

// Runs against both forms listed in Kinds. The table, the session and the scripted host come from
// MasterFormTest, which sets them up again for each test.
template <class F>
class KeyboardTest : public MasterFormTest {
 protected:
  // The user types a code into the code field and presses Enter.
  void enter_code(F& f, const std::string& code) {
    // Enter acts on the field that has the focus, so the focus must be on the code field before
    // the key is sent.
    f.txtCode.SetFocus();
    f.txtCode.SetText(code);
    f.user_key(ui::vbKeyReturn);
  }
};

using Kinds = ::testing::Types<ClassicChannelForm, BarChannelForm>;
TYPED_TEST_SUITE(KeyboardTest, Kinds);

// The session's company "01" goes in front of the typed code: "004" becomes the key "01004". The
// selection of length 3 covers the whole code, so the next code typed replaces it.
TYPED_TEST(KeyboardTest, EnterOnAnExistingCodeShowsTheRecordAndKeepsTheCodeSelected) {
  this->add_channel("01004", "Quatro");
  auto f = this->template open<TypeParam>();
  this->enter_code(*f, "004");
  EXPECT_EQ(f->txtDesc.Text(), "Quatro");
  EXPECT_EQ(f->sCurrentKey, "01004");
  EXPECT_EQ(f->ActiveControl(), &f->txtCode);
  EXPECT_EQ(f->txtCode.SelLength(), 3);
  EXPECT_FALSE(f->bIsEditing);
}

// Whether a typed code that does not exist may start a record: the insert right on both kinds;
// on the classic toolbar also the New letter of the detailed rights, but not any other letter.
TYPED_TEST(KeyboardTest, ATypedCodeStartsARecordOnlyWithTheRightToCreateOne) {
  // The kinds differ in one case only: detailed "N" without any rights letter leads to the
  // question on the classic form and to the refusal on the other.
  constexpr bool classic = std::is_same_v<TypeParam, ClassicChannelForm>;
  struct Case {
    const char* rights;
    const char* detailed;
    bool allowed;
  } cases[] = {
      {"", "", false},    {"H", "", false},   {"", "V", false},
      {"", "TXP", false}, {"", "N", classic}, {"HI", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("rights '") + c.rights + "' detailed '" + c.detailed + "'");
    // Grants are inserted rows, so without emptying both tables the letters of one case would
    // still count in the next.
    this->conn().execute("DELETE FROM VOQ_Rights");
    this->conn().execute("DELETE FROM VOQ_DetailedRight");
    if (*c.rights) this->grant(c.rights);
    if (*c.detailed) this->grant_detailed(c.detailed);
    auto f = this->template open<TypeParam>();
    // A marker that tells the two outcomes apart: the No answer empties it, a refusal leaves it
    // standing.
    f->txtDesc.SetText("digitado");
    if (c.allowed) {
      // Answering No is enough to prove the right: the question is asked only when creation is
      // allowed, and no record or reservation is left for the next case.
      this->host.answer(kAskCreate, ui::vbNo);
    } else {
      this->host.answer(kNoPrivileges, ui::vbOK);
    }
    this->enter_code(*f, "042");
    EXPECT_FALSE(f->bIsEditing);
    // No clears the fields; a refusal changes nothing.
    EXPECT_EQ(f->txtDesc.Text(), c.allowed ? "" : "digitado");
    if (!classic && !c.allowed)
      EXPECT_EQ(this->host.dialogs().back().instruction, "Acesso Negado!");
    EXPECT_TRUE(this->reservations().empty());
  }
}

// Tries a code held by user 0000000002, then a free one on the same form. The first try must leave
// the form browsing with the code field enabled, or the second could not be typed.
TYPED_TEST(KeyboardTest, YesStartsTheRecordWithTheTypedCodeReservedUnlessSomebodyHoldsIt) {
  this->grant("HI");
  auto f = this->template open<TypeParam>();
  ASSERT_TRUE(this->other_user_takes("01043"));
  // Two dialogs follow one Enter: the reservation is attempted after the Yes, so the refusal comes
  // second.
  this->host.answer(kAskCreate, ui::vbYes);
  this->host.answer("Este código já está reservado para outro usuário!", ui::vbOK);
  this->enter_code(*f, "043");
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_TRUE(f->txtCode.Enabled());
  EXPECT_EQ(f->calls, (Strings{"search 043", "load 01043"}));  // no VoqAfterAction

  f->calls.clear();
  this->host.answer(kAskCreate, ui::vbYes);
  this->enter_code(*f, "042");
  EXPECT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->txtCode.Text(), "042");
  EXPECT_FALSE(f->txtCode.Enabled());
  EXPECT_EQ(f->ActiveControl(), &f->txtDesc);
  // A typed code enters the edit under two names: VoqBeforeAction sees BEdit, while the closing
  // call reports BNew.
  EXPECT_EQ(f->calls, (Strings{"search 042", "load 01042", "before BEdit", "after BNew"}));
  EXPECT_EQ(this->reservations(), (Strings{"01042@0000000001", "01043@0000000002"}));
}

// Enter on an empty code stands in for the New button, so hiding the button must switch off this
// shortcut too. Blanks count as empty: "  " starts a record, which gets "001" because the table
// has no rows.
TYPED_TEST(KeyboardTest, EnterOnAnEmptyCodeStartsANewRecordOnlyWithTheNewButtonShown) {
  this->grant("HI");
  auto f = this->template open<TypeParam>();
  if constexpr (std::is_same_v<TypeParam, ClassicChannelForm>) {
    mod_Cadastro::GetToolbarButton(*f, "BNew")->SetVisible(false);
  } else {
    mod_Cadastro_Codejock::GetToolbarButton(*f, "BNew")->SetVisible(false);
  }
  this->enter_code(*f, "");
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_TRUE(f->calls.empty());

  if constexpr (std::is_same_v<TypeParam, ClassicChannelForm>) {
    mod_Cadastro::GetToolbarButton(*f, "BNew")->SetVisible(true);
  } else {
    mod_Cadastro_Codejock::GetToolbarButton(*f, "BNew")->SetVisible(true);
  }
  this->enter_code(*f, "  ");
  EXPECT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->txtCode.Text(), "001");
}

TYPED_TEST(KeyboardTest, EnterInTheSaveFieldSavesWhileEditingAndMovesOnWhileBrowsing) {
  this->grant("HIE");
  auto f = this->template open<TypeParam>();
  // In browse mode the same Enter just moves the focus on; the empty call log shows that no save
  // was begun.
  f->txtNote.SetFocus();
  f->user_key(ui::vbKeyReturn);
  EXPECT_NE(f->ActiveControl(), &f->txtNote);
  EXPECT_TRUE(f->calls.empty());

  f->user_key(ui::vbKeyF2);  // Edit with nothing shown: a new record
  ASSERT_TRUE(f->bIsEditing);
  f->txtDesc.SetText("Pelo teclado");
  // The save hangs on the field with the focus, so the focus has to return to the note before
  // Enter.
  f->txtNote.SetFocus();
  this->host.answer("Confirma a gravação dos dados?", ui::vbYes);
  f->user_key(ui::vbKeyReturn);
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(this->desc_of("01001"), "Pelo teclado");
}

TYPED_TEST(KeyboardTest, EscUndoesWhileEditingClosesWhileBrowsingOrCallsTheFormsHandler) {
  this->grant("HIE");
  auto f = this->template open<TypeParam>();
  // F2 with no record shown starts a new one. Nothing is typed into it, so the Esc below undoes it
  // without a question.
  f->user_key(ui::vbKeyF2);
  ASSERT_TRUE(f->bIsEditing);
  f->user_key(ui::vbKeyEscape);
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_TRUE(this->reservations().empty());

  f->bDefaultEscHandler = false;  // the form's HandleEsc: none here, so nothing
  f->calls.clear();
  f->user_key(ui::vbKeyEscape);
  EXPECT_TRUE(f->loaded());
  EXPECT_TRUE(f->calls.empty());

  // The log was cleared before the ignored Esc, so "close" as its single entry comes from this key
  // press.
  f->bDefaultEscHandler = true;
  f->user_key(ui::vbKeyEscape);
  EXPECT_EQ(f->calls, (Strings{"close"}));
  EXPECT_FALSE(f->loaded());
}

// A dot followed by a later comma is a thousands mark, so "1.234,5" gives "1234,5", while a lone
// dot is the decimal mark, so "1.5" gives "1,5". A trailing zero is dropped, and text that is no
// number stays as typed.
TEST_F(MasterFormTest, EnterInANumericFieldWritesTheNumberWithTwoDecimalsCut) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"1.234,5", "1234,5"},
      {"1.5", "1,5"},
      {"2,50", "2,5"},
      {"abc", "abc"},
  };
  auto f = open<ClassicChannelForm>();
  // Replaces the note's own Tag, under which Enter would save or move on, with the numeric one.
  f->txtNote.SetTag("#");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Set again in each pass because Enter may have moved the focus away.
    f->txtNote.SetFocus();
    f->txtNote.SetText(c.typed);
    f->user_key(ui::vbKeyReturn);
    EXPECT_EQ(f->txtNote.Text(), c.shown);
  }
}

}  // namespace
}  // namespace masterdata_test
