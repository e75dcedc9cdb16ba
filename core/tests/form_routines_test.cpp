// The form routines on a record form driven through the headless Host: clearing by Tag
// letters, edit mode with code reservations, the closing prompt, the Enter and Esc handling,
// the task dialog, focus moves, masked texts, list and grid helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/session_context.h"
#include "core/tests/form_routines_fixture.h"
#include "core/tests/session_test.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/list_box.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui_test/test_host.h"

namespace {

using voq::test::RegisterForm;

class FormRoutinesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute("CREATE TABLE Test_Register (treg_pkey citext PRIMARY KEY)");
    conn().execute(
        "INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_site)"
        " VALUES ('Test_Register', 'treg', 4, 0)");
    Session().UserKey = "0000000001";
    Session().Computer = "ESTACAO1";
    form.Show();
  }
  void TearDown() override {
    form.Unload();
    SessionTest::TearDown();
  }

  ui_test::TestHost host;
  RegisterForm form;
};

TEST_F(FormRoutinesTest, ClearFieldsEmptiesByTagLettersAndFocusesTheFField) {
  conn().execute(
      "INSERT INTO voq_JokerDescription (jode_tabi_alia, jode_field, jode_desc)"
      " VALUES ('treg', 'JO01', 'Cor preferida')");
  form.txtCode.SetText("0007");
  form.txtName.SetText("Nome");
  form.chkActive.SetValue(1);
  form.cboKind.SetListIndex(1);
  form.txtNote.SetText("fica");
  form.lblJO01.SetCaption("Extra 1");
  Voq_Proc::ClearFields(form);
  EXPECT_EQ(form.txtCode.Text(), "0007");  // N, U and F only: not cleared
  EXPECT_EQ(form.txtName.Text(), "");      // r in lower case still counts
  EXPECT_EQ(form.chkActive.Value(), 0);
  EXPECT_EQ(form.cboKind.ListIndex(), -1);
  EXPECT_EQ(form.cboKind.ListCount(), 2);  // Z keeps the entries
  EXPECT_EQ(form.txtNote.Text(), "fica");
  EXPECT_EQ(form.lblJO01.Caption(), "Cor preferida");
  EXPECT_EQ(form.ActiveControl(), &form.txtCode);
}

TEST_F(FormRoutinesTest, EditModeReservesTheTypedCodeAndLeavingReleasesIt) {
  form.txtCode.SetText("0007");
  ASSERT_TRUE(Voq_Proc::SetEditMode(&form, true));
  EXPECT_TRUE(form.bIsEditing);
  EXPECT_FALSE(form.txtCode.Enabled());
  EXPECT_FALSE(form.txtNote.Locked());  // "l" and "v" in lower case
  EXPECT_TRUE(form.txtNote.Visible());
  EXPECT_EQ(form.calls, (std::vector<std::string>{"before BEdit"}));
  EXPECT_EQ(conn()
                .open("SELECT count(*) FROM VOQ_CodeAllocation WHERE coda_code = '010007'")
                .Fields(0)
                .Value()
                .to_long(),
            1);

  ASSERT_TRUE(Voq_Proc::SetEditMode(&form, false));
  EXPECT_FALSE(form.bIsEditing);
  EXPECT_TRUE(form.txtCode.Enabled());
  EXPECT_TRUE(form.txtNote.Locked());
  EXPECT_FALSE(form.txtNote.Visible());
  EXPECT_EQ(conn().open("SELECT count(*) FROM VOQ_CodeAllocation").Fields(0).Value().to_long(), 0);
}

TEST_F(FormRoutinesTest, ACodeHeldElsewhereKeepsTheFormBrowsing) {
  Marn_Generic::CodeHolder other{&conn(), "0000000002", "ESTACAO2", "01", "001"};
  ASSERT_TRUE(Marn_Generic::ReserveCode("Test_Register", "010007", other));
  form.txtCode.SetText("0007");
  host.answer("Este código já está reservado para outro usuário!", ui::vbOK);
  EXPECT_FALSE(Voq_Proc::SetEditMode(&form, true));
  EXPECT_FALSE(form.bIsEditing);
  EXPECT_TRUE(form.txtCode.Enabled());
  EXPECT_TRUE(form.calls.empty());
}

TEST_F(FormRoutinesTest, ABlankCodeGetsTheNextOneOnlyWithAVisibleNewButton) {
  ASSERT_TRUE(Voq_Proc::SetEditMode(&form, true));
  EXPECT_EQ(form.txtCode.Text(), "0001");
  Voq_Proc::SetEditMode(&form, false);
  form.txtCode.SetText("");
  Marn_Generic::GetToolbarButton("bnew", form)->SetVisible(false);
  ASSERT_TRUE(Voq_Proc::SetEditMode(&form, true));
  EXPECT_EQ(form.txtCode.Text(), "");
}

struct CloseCase {
  const char* name;
  bool editing;
  int answer;  // 0: nothing asked
  bool save_succeeds;
  int cancel;
  std::vector<std::string> calls;
};

TEST_F(FormRoutinesTest, TheClosingPromptSavesUndoesOrKeepsTheForm) {
  const CloseCase cases[] = {
      {"browsing", false, 0, true, 0, {}},
      {"yes", true, ui::vbYes, true, 0, {"BSave"}},
      {"yes, save refused", true, ui::vbYes, false, 1, {"BSave"}},
      {"no", true, ui::vbNo, true, 0, {"BUndo"}},
      {"cancel", true, ui::vbCancel, true, 1, {}},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    RegisterForm f;
    f.Show();
    f.bIsEditing = c.editing;
    f.save_succeeds = c.save_succeeds;
    if (c.answer) host.answer("Registro em edição... Deseja salvar as alterações?", c.answer);
    int cancel = 0;
    Voq_Proc::CloseMasterForm(f, cancel);
    EXPECT_EQ(cancel, c.cancel);
    EXPECT_EQ(f.calls, c.calls);
    EXPECT_EQ(f.loaded(), c.cancel == 1);
    f.Unload();
  }
}

TEST_F(FormRoutinesTest, EnterOnAnUnknownCodeStartsARecordOnlyWithARightForTheForm) {
  form.txtCode.SetFocus();
  form.txtCode.SetText("0042");
  host.answer("Você não tem Privilégios para Executar esta Operação!", ui::vbOK);
  Marn_Generic::MasterFormKeyDown(form, ui::vbKeyReturn, 0);
  EXPECT_FALSE(form.bIsEditing);

  conn().execute(
      "INSERT INTO VOQ_DetailedRight (deri_fkey, deri_modu, deri_form_name, deri_righ_tag)"
      " VALUES ('0000000001', 'VOQMAR', 'frmTest_Register', 'V')");
  ASSERT_TRUE(Marn_Generic::LoadDetailedRights());
  form.calls.clear();
  host.answer("O código digitado não existe. Deseja criar um novo registro com este código?",
              ui::vbYes);
  Marn_Generic::MasterFormKeyDown(form, ui::vbKeyReturn, 0);
  EXPECT_TRUE(form.bIsEditing);
  EXPECT_EQ(form.txtCode.Text(), "0042");
  EXPECT_EQ(form.ActiveControl(), &form.txtName);  // the "O" field
  EXPECT_EQ(form.calls, (std::vector<std::string>{"search 0042", "before BEdit", "after BNew"}));
}

TEST_F(FormRoutinesTest, EscUndoesWhileEditingClosesOtherwiseOrCallsTheFormsOwnHandler) {
  form.bIsEditing = true;
  Marn_Generic::MasterFormKeyDown(form, ui::vbKeyEscape, 0);
  Marn_Generic::MasterFormKeyDown(form, ui::vbKeyEscape, 0);
  form.bDefaultEscHandler = false;
  Marn_Generic::MasterFormKeyDown(form, ui::vbKeyEscape, 0);
  EXPECT_EQ(form.calls, (std::vector<std::string>{"BUndo", "close", "esc"}));
}

TEST(ShowTaskDialogTest, ReturnsTheFlagOfTheButtonPressed) {
  ui_test::TestHost host;
  RegisterForm form;
  ui::TaskDialog dialog(&form, "tskDialog");
  dialog.SetDefaultButton(99);  // what an earlier dialog left is reset
  const std::pair<int, int> cases[] = {{ui::vbYes, 2}, {ui::vbNo, 4}, {ui::vbCancel, 8}};
  for (const auto& [answer, flag] : cases) {
    host.answer("Deseja salvar antes de sair?", answer);
    EXPECT_EQ(
        Voq_Proc::ShowTaskDialog(&dialog, "Deseja Salvar?", "Deseja salvar antes de sair?", "",
                                 Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, 14, 1, 3),
        flag);
  }
  EXPECT_EQ(dialog.DefaultButton(), 0);
  EXPECT_EQ(dialog.Footer(), Voq_Proc::kTaskDialogFooter);
  EXPECT_EQ(dialog.FooterIcon(), 3);
  EXPECT_EQ(host.dialogs().back().instruction, "Deseja Salvar?");
}

TEST(MoveFocusTest, PassesOverControlsThatCannotTakeTheFocus) {
  ui_test::TestHost host;
  RegisterForm form;
  form.Show();
  form.txtName.SetText("abc");
  form.chkActive.SetEnabled(false);
  // Order: txtCode, txtName, chkActive, cboKind, txtNote ...
  EXPECT_EQ(Marn_Generic::MoveFocus(form, &form.txtCode, Marn_Generic::kFocusNext, true),
            &form.txtName);
  EXPECT_EQ(form.txtName.SelLength(), 3);
  EXPECT_EQ(Marn_Generic::MoveFocus(form, &form.txtName, Marn_Generic::kFocusNext), &form.cboKind);
  EXPECT_EQ(
      Marn_Generic::MoveFocus(form, &form.cboKind, Marn_Generic::kFocusPrevious, false, -1, true),
      &form.txtName);
  EXPECT_EQ(form.ActiveControl(), &form.cboKind);  // no focus asked
  EXPECT_EQ(Marn_Generic::MoveFocus(form, &form.txtCode, Marn_Generic::kFocusPrevious), nullptr);
  EXPECT_EQ(Marn_Generic::MoveFocus(form, nullptr, Marn_Generic::kFocusNext), nullptr);
}

TEST(SafeSetFocusTest, IgnoresControlsThatAreHiddenOrDisabled) {
  ui_test::TestHost host;
  RegisterForm form;
  form.Show();
  form.txtCode.SetFocus();
  form.txtName.SetVisible(false);
  Voq_Proc::SafeSetFocus(&form.txtName);
  Voq_Proc::SafeSetFocus(nullptr);
  EXPECT_EQ(form.ActiveControl(), &form.txtCode);
}

TEST(FormKeyPressTest, CapitalsAndTimeDigits) {
  ui_test::TestHost host;
  RegisterForm form;
  form.Show();
  form.txtName.SetFocus();
  // Accented letters too: "Boleto bancário" is kept as "BOLETO BANCÁRIO".
  for (auto [typed, upper] : {std::pair<char32_t, char32_t>{U'a', U'A'},
                              {U'á', U'Á'},
                              {U'ç', U'Ç'},
                              {U'õ', U'Õ'},
                              {U'ü', U'Ü'},
                              {U'1', U'1'}}) {
    int key = static_cast<int>(typed);
    Marn_Generic::FormKeyPress(form, key);
    EXPECT_EQ(key, static_cast<int>(upper));
  }
  int key = 0;
  form.txtName.SetTag("T");
  for (char digit : std::string("0930")) {
    key = digit;
    Marn_Generic::FormKeyPress(form, key);
    EXPECT_EQ(key, 0);
  }
  EXPECT_EQ(form.txtName.Text(), "09:30");
}

TEST(SetMaskTextTest, FillsTheMaskAsTypedAndDropsWhatFitsNoPlace) {
  ui_test::TestHost host;
  RegisterForm form;
  ui::MaskedEdit cep(&form, "mskCep", "#####-###");
  Voq_Proc::SetMaskText(cep, "13560-970");
  EXPECT_EQ(cep.Text(), "13560-970");
  Voq_Proc::SetMaskText(cep, "1356097x0");
  EXPECT_EQ(cep.Text(), "13560-970");
  Voq_Proc::SetMaskText(cep);
  EXPECT_EQ(cep.ClipText(), "");
}

TEST(FindListItemTest, WalksTheListAndLeavesTheLastLookedAtSelected) {
  ui_test::TestHost host;
  RegisterForm form;
  ui::ListBox list(&form, "lstSeries");
  EXPECT_EQ(Voq_Proc::FindListItem("x", list), -1);
  for (const char* item : {"001 - Um", "002 - Dois", "003 - Três"}) list.AddItem(item);
  int clicks = 0;
  list.Click = [&] { ++clicks; };
  EXPECT_EQ(Voq_Proc::FindListItem("002 - Dois", list), 1);
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(Voq_Proc::FindListItem("Dois", list, 7), 1);
  EXPECT_EQ(Voq_Proc::FindListItem("Tr", list, 7, 2), 2);
  EXPECT_EQ(Voq_Proc::FindListItem("002 - dois", list), -1);  // case counts
  EXPECT_EQ(list.ListIndex(), 2);
  EXPECT_GT(clicks, 0);
}

TEST(GridCellsTest, ColumnZeroStartsALineAndTheOthersFillTheLastRow) {
  ui_test::TestHost host;
  RegisterForm form;
  ui::FlexGrid grid(&form, "flgItens", 1, 3);
  Marn_Generic::SetGridHeader(grid, "Código", 1200, 0);
  for (int line = 0; line < 2; ++line) {
    Marn_Generic::SetGridCell(grid, "c" + std::to_string(line), 0);
    Marn_Generic::SetGridCell(grid, "d" + std::to_string(line), 2);
  }
  ASSERT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.TextMatrix(0, 0), "Código");
  EXPECT_EQ(grid.cell(0, 0).alignment, ui::flexAlignCenterCenter);
  EXPECT_EQ(grid.ColWidth(0), 1200);
  EXPECT_EQ(grid.TextMatrix(2, 0), "c1");
  EXPECT_EQ(grid.TextMatrix(2, 2), "d1");
  Marn_Generic::SetGridCell(grid, "novo", 1, 1);
  EXPECT_EQ(grid.TextMatrix(1, 1), "novo");
  Marn_Generic::NumberGridRows(grid, 1);
  EXPECT_EQ(grid.TextMatrix(1, 1), "1");
  EXPECT_EQ(grid.TextMatrix(2, 1), "2");
  EXPECT_EQ(grid.TextMatrix(0, 1), "");
}

TEST(CenterFormTest, ChildWindowsInTheMainWindowOthersOnTheScreenMaximisedNotAtAll) {
  ui_test::TestHost host;
  RegisterForm form;
  form.host_resized(3000, 2000);
  auto p = Voq_Proc::CenterForm(form);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->in_main_window);
  EXPECT_EQ(p->left, host.screen().width / 2 - 1500);
  EXPECT_EQ(p->top, host.screen().height / 2 - 1000);
  form.SetWindowState(ui::vbMaximized);
  EXPECT_FALSE(Voq_Proc::CenterForm(form));
}

TEST(ControlsFont, OnlyTheNumericFieldsTakeTheTypeface) {
  ui::Form form("frmPrazo");
  ui::NumericEdit numDias(&form, "numDias", 0);
  ui::TextBox txtNome(&form, "txtNome");
  mod_General_Trevandolio::SetControlsFont(form, "Tahoma");
  EXPECT_EQ(numDias.FontName(), "Tahoma");
  EXPECT_EQ(txtNome.FontName(), "");
}

}  // namespace
