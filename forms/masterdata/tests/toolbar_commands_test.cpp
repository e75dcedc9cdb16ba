// The seven toolbar commands of a record form, on both toolbar kinds, driven through the
// headless Host on the real database: the buttons a form gets, the edit mode with its code
// reservations, validation, save, undo, delete, find and print, and the rights each command
// needs.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/forms/voq_proc_forms_results.h"
#include "forms/masterdata/record_searches.h"
#include "forms/masterdata/tests/master_form_fixture.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "forms/screens/search/frmSearch.h"

namespace masterdata_test {
namespace {

using Strings = std::vector<std::string>;

// Both lists follow the button order, because enabled() walks the toolbar from first to last and
// the vectors are compared element by element. BFind is in both, as a search may also fill a field
// during an edit.
const Strings kBrowsing = {"BNew", "BEdit", "BExclude", "BFind", "BPrint"};
const Strings kEditing = {"BSave", "BUndo", "BFind"};
constexpr const char* kConfirm = "Confirma a gravação dos dados?";
constexpr const char* kNoPrivileges = "Você não tem Privilégios para Executar esta Operação!";

// A report selection form that records what Print handed it.
class ReportPick : public ui::Form, public forms::TableReportForm {
 public:
  ReportPick() : ui::Form("frmTest_Report") {}
};

// Adds nothing to the fixture; it gives the typed suite a name of its own.
template <class F>
class CommandsTest : public MasterFormTest {};

using Kinds = ::testing::Types<ClassicChannelForm, BarChannelForm>;
TYPED_TEST_SUITE(CommandsTest, Kinds);

// The keys and captions of the standard buttons, in toolbar order.
Strings keys_of(ClassicChannelForm& f) {
  // Both toolbars count their buttons from 1, hence the loop up to and including the count.
  Strings out;
  for (int i = 1; i <= f.tlbToolBar.ButtonCount(); ++i) {
    out.push_back(f.tlbToolBar.Button(i).Tag() + "=" + f.tlbToolBar.Button(i).ToolTipText());
  }
  return out;
}
// The command bar keeps the key in Parameter and the text in Caption, where the classic toolbar
// uses Tag and ToolTipText; joined as "key=text", both kinds compare with one list. The title
// check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
Strings keys_of(BarChannelForm& f) {
  Strings out;
  EXPECT_EQ(f.cmbToolbar.Item(1).Title(), "Cadastro");
  ui::CommandBarControls& controls = f.cmbToolbar.Item(1).Controls();
  for (int i = 1; i <= controls.Count(); ++i) {
    out.push_back(controls.Item(i).Parameter() + "=" + controls.Item(i).Caption());
  }
  return out;
}

TYPED_TEST(CommandsTest, LoadingBuildsTheSevenCommandsInBrowseMode) {
  auto f = this->template open<TypeParam>();
  EXPECT_EQ(keys_of(*f), (Strings{"BNew=Novo", "BEdit=Editar", "BSave=Salvar", "BExclude=Excluir",
                                  "BUndo=Desfazer", "BFind=Localizar", "BPrint=Imprimir"}));
  EXPECT_EQ(this->enabled(*f), kBrowsing);
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_TRUE(f->bDefaultF3Search);
  // While browsing, the code is the field open for typing, as it is the way to look up a record;
  // the data fields are locked or disabled until an edit starts.
  EXPECT_TRUE(f->txtCode.Enabled());
  EXPECT_TRUE(f->txtDesc.Locked());
  EXPECT_FALSE(f->chkActive.Enabled());
  EXPECT_EQ(f->ActiveControl(), &f->txtCode);
}

// Follows one reservation from New to the save. The stored 01001 makes "002" the next code, held
// as "01002"; the failed validation must not release it, and the successful save must.
TYPED_TEST(CommandsTest, ANewCodeStaysReservedThroughAFailedValidationUntilTheSave) {
  this->grant("HIEDP");
  this->add_channel("01001", "Existente");
  auto f = this->template open<TypeParam>();

  this->press(*f, "BNew");
  EXPECT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->txtCode.Text(), "002");
  // The code is fixed during the edit, so it cannot drift away from the key that was reserved.
  EXPECT_FALSE(f->txtCode.Enabled());
  EXPECT_FALSE(f->txtDesc.Locked());
  EXPECT_EQ(this->enabled(*f), kEditing);
  EXPECT_EQ(f->ActiveControl(), &f->txtDesc);
  EXPECT_EQ(this->reservations(), (Strings{"01002@0000000001"}));
  // This is a real attempt to reserve: had it succeeded, user 0000000002 would now hold the key
  // and the later checks would fail.
  EXPECT_FALSE(this->other_user_takes("01002"));

  // The description is missing: told, still editing the same code, which nobody else may take.
  f->calls.clear();
  // Moves the focus off the description first, so that finding it there afterwards proves the
  // validation put it back.
  f->txtNote.SetFocus();
  // No answer to the save question is scripted here, since validation runs before it and stops the
  // command.
  this->host.answer("Os dados não foram preenchidos corretamente!\rDescrição inválida!", ui::vbOK);
  this->press(*f, "BSave");
  EXPECT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->ActiveControl(), &f->txtDesc);  // the field the message names
  EXPECT_EQ(f->calls, (Strings{"before BSave", "validate", "after BSave"}));
  EXPECT_EQ(this->reservations(), (Strings{"01002@0000000001"}));
  EXPECT_FALSE(this->other_user_takes("01002"));

  f->txtDesc.SetText("Canal novo");
  this->host.answer(kConfirm, ui::vbYes);
  this->press(*f, "BSave");
  EXPECT_EQ(this->desc_of("01002"), "Canal novo");
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(f->sCurrentKey, "01002");
  EXPECT_EQ(f->txtDesc.Text(), "Canal novo");  // the saved data stays shown
  EXPECT_EQ(this->enabled(*f), kBrowsing);
  // With the row stored, the table itself keeps the code from being given out again, so the
  // reservation can go.
  EXPECT_TRUE(this->reservations().empty());
}

// Entering edit mode again on a code another user holds is refused, and the refusal frees only
// this user's own reservations, never the other user's hold.
bool enter_edit_mode(ClassicChannelForm& f) {
  // Calls the mode switch directly, without the toolbar command that would pick a code first, so
  // the test decides which code is reserved.
  return mod_Cadastro::SetEditMode(&f, true, &f.tlbToolBar);
}
bool enter_edit_mode(BarChannelForm& f) {
  return mod_Cadastro_Codejock::SetEditMode(&f, true, &f.cmbToolbar);
}

TYPED_TEST(CommandsTest, ARefusedReservationLeavesTheOtherUsersHold) {
  this->grant("HIEDP");
  auto f = this->template open<TypeParam>();
  ASSERT_TRUE(this->other_user_takes("01007"));
  // Set by hand to stand for a form that is already editing; the refusal has to turn the flag off
  // again, not just return false.
  f->bIsEditing = true;
  f->txtCode.SetText("007");
  this->host.answer("Este código já está reservado para outro usuário!", ui::vbOK);
  EXPECT_FALSE(enter_edit_mode(*f));
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(this->reservations(), (Strings{"01007@0000000002"}));
}

// The same form state gives two results. With 005 typed and 01005 stored, the classic toolbar
// shows that record, while the command bar ignores the typed code and takes the one after the
// highest, 006.
TYPED_TEST(CommandsTest, NewOnATypedCodeLooksItUpOnTheClassicToolbarOnly) {
  this->grant("HI");
  this->add_channel("01005", "Cinco");
  auto f = this->template open<TypeParam>();
  f->txtCode.SetText("005");
  this->press(*f, "BNew");
  if constexpr (std::is_same_v<TypeParam, ClassicChannelForm>) {
    EXPECT_FALSE(f->bIsEditing);  // the code was looked up and its record shown
    EXPECT_EQ(f->txtDesc.Text(), "Cinco");
    EXPECT_EQ(f->sCurrentKey, "01005");
  } else {
    EXPECT_TRUE(f->bIsEditing);  // the next free code instead
    EXPECT_EQ(f->txtCode.Text(), "006");
    EXPECT_EQ(this->reservations(), (Strings{"01006@0000000001"}));
  }
}

TYPED_TEST(CommandsTest, SaveAnsweredCancelKeepsEditingAndNoDiscardsTheRecord) {
  this->grant("HIEDP");
  auto f = this->template open<TypeParam>();
  this->press(*f, "BNew");
  f->txtDesc.SetText("Rascunho");

  // Cancel must leave text, mode and reservation as they were, because the second BSave below
  // works on the same edit.
  this->host.answer(kConfirm, ui::vbCancel);
  this->press(*f, "BSave");
  EXPECT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->txtDesc.Text(), "Rascunho");
  EXPECT_EQ(this->reservations(), (Strings{"01001@0000000001"}));

  // No acts as an undo: the new record had no stored data to return to, so the fields and the
  // current key end up empty.
  this->host.answer(kConfirm, ui::vbNo);
  this->press(*f, "BSave");
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(f->txtDesc.Text(), "");
  EXPECT_EQ(f->sCurrentKey, "");
  EXPECT_EQ(this->desc_of("01001"), "<none>");
  EXPECT_TRUE(this->reservations().empty());

  // Nothing is shown, so Edit starts a new record.
  f->txtCode.SetText("");
  this->press(*f, "BEdit");
  EXPECT_TRUE(f->bIsEditing);
  // The code is "001" again because the discarded record left neither a row nor a reservation.
  EXPECT_EQ(f->txtCode.Text(), "001");
}

TYPED_TEST(CommandsTest, ARefusedSaveIsToldAndTheFormGoesOnEditing) {
  this->grant("HI");
  auto f = this->template open<TypeParam>();
  this->press(*f, "BNew");
  f->txtDesc.SetText("Canal");
  f->save_fails = true;
  // Two dialogs in order: the confirmation, then the message that the save failed. The reservation
  // stays, so the user can try again under the same code.
  this->host.answer(kConfirm, ui::vbYes);
  this->host.answer("Registro não atualizado!", ui::vbOK);
  this->press(*f, "BSave");
  EXPECT_TRUE(f->bIsEditing);
  EXPECT_EQ(this->reservations(), (Strings{"01001@0000000001"}));
}

// Undo depends on whether a record was shown before the edit: 01007 is read again from the
// database, while a new record has nothing to read and is cleared.
TYPED_TEST(CommandsTest, UndoReloadsAnEditedRecordAndClearsANewOne) {
  this->grant("HIE");
  this->add_channel("01007", "Sete");
  auto f = this->template open<TypeParam>();
  f->sCurrentKey = "01007";
  f->VoqLoad();
  this->press(*f, "BEdit");
  EXPECT_TRUE(f->bIsEditing);
  // Editing a stored record reserves its key just as a new code does, which keeps a second user
  // from taking it meanwhile.
  EXPECT_EQ(this->reservations(), (Strings{"01007@0000000001"}));
  f->txtDesc.SetText("mudado");

  this->press(*f, "BUndo");
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(f->txtDesc.Text(), "Sete");  // from the database again
  EXPECT_EQ(f->sCurrentKey, "01007");
  EXPECT_EQ(f->ActiveControl(), &f->txtCode);
  EXPECT_TRUE(this->reservations().empty());

  // Both the key and the code are emptied, since New on the classic toolbar looks up a code left
  // in the field instead of starting a record.
  f->sCurrentKey.clear();
  f->txtCode.SetText("");
  this->press(*f, "BNew");
  f->txtDesc.SetText("novo");
  this->press(*f, "BUndo");
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(f->txtDesc.Text(), "");
  EXPECT_TRUE(this->reservations().empty());
}

// Three attempts on one record: answered No, answered Yes with a failing delete, and answered Yes
// with success. The first two must leave 01003 shown, or the next attempt would have nothing to
// delete.
TYPED_TEST(CommandsTest, DeleteAsksFirstAndTellsAFailure) {
  this->grant("HD");
  this->add_channel("01003", "Três");
  auto f = this->template open<TypeParam>();
  f->sCurrentKey = "01003";
  f->VoqLoad();

  this->host.answer("Você tem Certeza?", ui::vbNo);
  this->press(*f, "BExclude");
  EXPECT_EQ(this->desc_of("01003"), "Três");

  f->delete_fails = true;
  this->host.answer("Você tem Certeza?", ui::vbYes);
  this->host.answer("Registro não atualizado!", ui::vbOK);
  this->press(*f, "BExclude");
  // The key survives the failure; it is cleared only once the row is gone.
  EXPECT_EQ(f->sCurrentKey, "01003");

  f->delete_fails = false;
  this->host.answer("Você tem Certeza?", ui::vbYes);
  this->press(*f, "BExclude");
  EXPECT_EQ(this->desc_of("01003"), "<none>");
  EXPECT_EQ(f->sCurrentKey, "");
  EXPECT_EQ(f->txtDesc.Text(), "");
}

// The user has no rights, so a rights check would have shown the privileges message. The empty
// dialog list therefore proves that the form's refusal comes before that check, and VoqAfterAction
// still runs.
TYPED_TEST(CommandsTest, ABeforeActionRefusalReadsNoRightsAndShowsNothing) {
  auto f = this->template open<TypeParam>();  // no rights at all
  f->refuse_action = "BExclude";
  this->press(*f, "BExclude");
  EXPECT_TRUE(this->host.dialogs().empty());
  EXPECT_EQ(f->calls, (Strings{"before BExclude", "after BExclude"}));
}

TYPED_TEST(CommandsTest, AToolbarWithEveryButtonHiddenIgnoresCommandsAndKeys) {
  this->grant("HIEDP");
  auto f = this->template open<TypeParam>();
  if constexpr (std::is_same_v<TypeParam, ClassicChannelForm>) {
    mod_Cadastro::ShowToolbarButtons(false, &f->tlbToolBar);
    // The handler is called directly instead of through a click, so the check for hidden buttons
    // is tested in the handler itself.
    f->tlbToolBar_ButtonClick(*mod_Cadastro::GetToolbarButton(*f, "BNew"));
  } else {
    mod_Cadastro_Codejock::ShowToolbarButtons(false, &f->cmbToolbar);
    f->cmbToolbar_Execute(*mod_Cadastro_Codejock::GetToolbarButton(*f, "BNew"));
  }
  f->user_key(ui::vbKeyF2);
  f->user_key(ui::vbKeyF3);
  // Forced by hand, since no command can start an edit while the buttons are hidden; without it
  // Enter would not try to save at all.
  f->bIsEditing = true;
  f->txtNote.SetEnabled(true);
  f->txtNote.SetFocus();
  f->user_key(ui::vbKeyReturn);  // Enter-saves in the "S" field
  EXPECT_TRUE(f->calls.empty());
  EXPECT_TRUE(this->host.dialogs().empty());
  // Undoes the forced flag, so the form is not left editing when the test ends.
  f->bIsEditing = false;
}

TYPED_TEST(CommandsTest, FindOnTheCodeFieldLoadsTheRecordChosenInTheGenericSearch) {
  this->add_channel("01001", "Balcão");
  this->add_channel("01002", "São Paulo");
  auto f = this->template open<TypeParam>();
  f->txtCode.SetFocus();
  // Registered before the press, because the search opens and is worked through while BFind is
  // still running.
  this->host.template on_modal<frmSearch>([](frmSearch& s) {
    // The last part of the caption is the table's user name from its catalogue row.
    EXPECT_EQ(s.Caption(), " Busca Simples: Canais de Teste");
    s.txtSearch.SetText("sao");
    // The search ignores case and accents: "sao" matches "São Paulo", while "Balcão" does not
    // contain it, so one row remains.
    s.cmdLP_RefreshGrid.user_click();
    // An ASSERT, so that Row(0) is not read from an empty result. Rows count from 0, unlike the
    // toolbar buttons.
    ASSERT_EQ(s.rptSearch.Rows().Count(), 1);
    s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
    s.cmdClose.user_click();
  });
  this->press(*f, "BFind");  // no rights needed
  EXPECT_EQ(f->sCurrentKey, "01002");
  EXPECT_EQ(f->txtDesc.Text(), "São Paulo");
  EXPECT_EQ(f->calls, (Strings{"before BFind", "load 01002", "after BFind"}));

  // A locked search field: nothing at all, not even VoqAfterAction.
  f->calls.clear();
  f->txtDesc.SetTag("RLOU");
  f->txtDesc.SetFocus();
  this->press(*f, "BFind");
  EXPECT_EQ(f->calls, (Strings{"before BFind"}));
}

TYPED_TEST(CommandsTest, FindTakesTheFirstSearchLetterOfTheActiveControl) {
  this->add_channel("01009", "Cliente nove");
  // A reference to the searches shared by the program, so what is assigned here stays in place
  // until it is reset at the end of the test.
  forms::RecordSearches& searches = forms::record_searches();
  std::vector<std::string> asked;
  // The blanks around the result are deliberate: the key must arrive trimmed, as "01009". The
  // typed " 9 " is trimmed as well before it is handed over as the initial text.
  searches.customer = [&](const std::string& initial) {
    asked.push_back("customer " + initial);
    return std::string(" 01009 ");
  };
  searches.family = [&] {
    asked.push_back("family");
    return std::string("010203");
  };
  auto f = this->template open<TypeParam>();
  // "D" comes before "U": the customer search, and its record is shown.
  f->txtCode.SetTag("NUDF");
  f->txtCode.SetText(" 9 ");
  f->txtCode.SetFocus();
  this->press(*f, "BFind");
  EXPECT_EQ(f->sCurrentKey, "01009");
  EXPECT_EQ(f->txtDesc.Text(), "Cliente nove");
  EXPECT_EQ(core::SearchReturnValue(), "01009");

  // A family field gets the code level by level, each piece seen by its Change.
  std::vector<std::string> seen;
  f->txtNote.SetTag("Y");
  // Find does nothing on a locked search field, and the form is in browse mode here.
  f->txtNote.SetLocked(false);
  f->txtNote.SetText("antes");
  // Attached after "antes" is set, so the log holds only what Find writes.
  f->txtNote.Change = [&] { seen.push_back(f->txtNote.Text()); };
  f->txtNote.SetFocus();
  this->press(*f, "BFind");
  // The field is emptied first and then grows by two digits per level, so a Change handler sees
  // every level of 010203 and not just the finished code.
  EXPECT_EQ(seen, (Strings{"", "01", "0102", "010203"}));
  EXPECT_EQ(asked, (Strings{"customer 9", "family"}));

  // With the standard searches off, the form's own search runs instead.
  f->bDefaultF3Search = false;
  f->calls.clear();
  this->press(*f, "BFind");
  EXPECT_EQ(f->calls, (Strings{"before BFind", "custom search", "after BFind"}));
  // The callbacks hold references to locals of this test, so they must not outlive it.
  searches = {};
}

// Without a report form Print ends quietly, and "sort fields" is missing from the log; with one,
// the sort fields are asked for before the command ends.
TYPED_TEST(CommandsTest, PrintHandsTheTableToTheReportFormAndWaitsForIt) {
  this->grant("HP");
  auto f = this->template open<TypeParam>();
  this->press(*f, "BPrint");  // no report form: nothing
  EXPECT_EQ(f->calls, (Strings{"before BPrint", "after BPrint"}));

  ReportPick report;
  f->ReportForm = &report;
  f->calls.clear();
  std::string handed;
  this->host.template on_modal<ReportPick>([&](ReportPick& r) {
    // The table name is copied out while the report form is open; Unload then ends the modal form
    // and lets BPrint return.
    handed = r.sTable;
    r.Unload();
  });
  this->press(*f, "BPrint");
  EXPECT_EQ(handed, "Test_Canal");
  EXPECT_EQ(f->calls, (Strings{"before BPrint", "sort fields", "after BPrint"}));
}

// The rights of a case and whether each toolbar kind refuses the command with them.
struct RightsCase {
  // An empty string here or in detailed means that no row is inserted, not a row with empty
  // letters.
  const char* rights;
  const char* detailed;
  const char* key;
  // Two flags, because the detailed letters can open a command on one kind and not on the other.
  bool classic_refused;
  bool bar_refused;
};

// Not a typed suite: one table of cases holds the expectations for both kinds, and run() is called
// once for each.
class RightsTest : public MasterFormTest {
 protected:
  // Runs the command on a fresh form of the kind with the case's rights, the record 01005
  // shown, expecting the privileges message or the command's own course.
  template <class F>
  void run(const RightsCase& c, bool refused) {
    conn().execute("DELETE FROM VOQ_Rights");
    conn().execute("DELETE FROM VOQ_DetailedRight");
    // A case that starts an edit drops its form without save or undo, so its reservation would
    // still be there for the next case.
    conn().execute("DELETE FROM VOQ_CodeAllocation");
    if (*c.rights) grant(c.rights);
    if (*c.detailed) grant_detailed(c.detailed);
    auto f = open<F>();
    // Edit and Delete need a record to work on, so a refusal can only come from the rights.
    f->sCurrentKey = "01005";
    f->VoqLoad();
    f->txtCode.SetFocus();
    // Drops the entries made by loading, so that the last entry belongs to the command under test.
    f->calls.clear();
    const std::string key = c.key;
    if (key == "BNew") {  // a typed code would be looked up instead
      f->txtCode.SetText("");
      f->sCurrentKey.clear();
    }
    // Scripts just the dialog this case leads to. An allowed delete is answered No, so 01005 is
    // still there for later cases; allowed New, Edit and Print need no answer, as Print has no
    // report form here.
    if (refused) {
      host.answer(kNoPrivileges, ui::vbOK);
    } else if (key == "BExclude") {
      host.answer("Você tem Certeza?", ui::vbNo);
    } else if (key == "BFind") {
      host.on_modal<frmSearch>([](frmSearch& s) { s.user_key(ui::vbKeyEscape); });
    }
    press(*f, c.key);
    const bool started_editing = key == "BNew" || key == "BEdit";
    // Editing is expected only for an allowed New or Edit: "HE" with BEdit gives true, "HP" with
    // BPrint gives false although it is allowed.
    EXPECT_EQ(f->bIsEditing, !refused && started_editing);
    // Must stop here if the log is empty, because back() on an empty vector is undefined.
    ASSERT_FALSE(f->calls.empty());
    EXPECT_EQ(f->calls.back(), "after " + key) << "VoqAfterAction ends every command";
    f->bIsEditing = false;
  }
};

// Rights "H" with detailed "N" shows the split: New runs on the classic toolbar and is refused on
// the command bar. Detailed letters stand in for the command's own letter, never for "H".
TEST_F(RightsTest, EachCommandNeedsTheEnabledFlagAndItsOwnRight) {
  add_channel("01005", "Cinco");
  const RightsCase cases[] = {
      // Without "H" everything but Find is refused.
      {"", "", "BNew", true, true},
      {"IEDP", "", "BEdit", true, true},
      {"IEDP", "", "BExclude", true, true},
      {"", "", "BFind", false, false},
      // With "H" each command still needs its own right.
      {"H", "", "BNew", true, true},
      {"H", "", "BEdit", true, true},
      {"H", "", "BExclude", true, true},
      {"H", "", "BPrint", true, true},
      {"HI", "", "BNew", false, false},
      {"HE", "", "BEdit", false, false},
      {"HD", "", "BExclude", false, false},
      {"HP", "", "BPrint", false, false},
      // The older detailed letters count on the classic toolbar only.
      {"H", "X", "BExclude", false, true},
      {"H", "N", "BNew", false, true},
      {"H", "T", "BEdit", false, true},
      {"H", "P", "BPrint", false, true},
      {"", "NTXP", "BExclude", true, true},  // no "H": the letters do not help
  };
  for (const RightsCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " rights '" + c.rights + "' detailed '" + c.detailed + "'");
    {
      // The inner blocks end each trace before the other kind runs, so a failure names the right
      // toolbar.
      SCOPED_TRACE("classic");
      run<ClassicChannelForm>(c, c.classic_refused);
    }
    {
      SCOPED_TRACE("command bar");
      run<BarChannelForm>(c, c.bar_refused);
    }
  }
}

// Action 0 needs "I", 1 needs "E" and 3 needs "D"; 2 and 7 pass without any right. Unlike the
// toolbar commands, this check is content with the letter alone, without "H".
TEST_F(RightsTest, CheckFormAccessRefusesOnlyTheThreeActionsWithoutTheirRight) {
  struct Case {
    const char* rights;
    int action;
    bool allowed;
  } cases[] = {
      {"", 0, false}, {"I", 0, true}, {"", 1, false}, {"E", 1, true},
      {"", 3, false}, {"D", 3, true}, {"", 2, true},  {"", 7, true},
  };
  // One form serves all the cases, so the rights have to be read afresh on each call: action 0 is
  // refused first and allowed right after "I" is granted.
  ClassicChannelForm f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rights) + " action " + std::to_string(c.action));
    conn().execute("DELETE FROM VOQ_Rights");
    if (*c.rights) grant(c.rights);
    if (!c.allowed) {
      host.answer(
          "Acesso Negado.\r\nVocê não tem Privilégios para Executar esta Operação!\r\n\r\n"
          "Solicite ao administrador do sistema a liberação necessária para essa função.",
          ui::vbOK);
    }
    EXPECT_EQ(mod_Cadastro::CheckFormAccess(f, c.action), c.allowed);
  }
  // The first dialog comes from the first case, action 0 without rights.
  EXPECT_EQ(host.dialogs().front().title, "Acesso Negado!");
}

}  // namespace
}  // namespace masterdata_test
