// Typing, keys and focus moves on a form driven through the headless Host: the events the
// desktop fires, in its order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/testing/support.h"
#include "platform/ui_test/test_host.h"
#include "platform/ui_test/tests/sample_forms.h"
#include "platform/vb/error.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;

// Starts each test with the form shown and the focus on txtUser. The members' order matters: the
// host is in place before the form is built and outlives it, and the log exists before the form
// gets its address.
class KeyboardFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.Show();
    // Drops the events of showing the form, so that the tests see only what they cause themselves.
    log.clear();
  }
  TestHost host;
  Log log;
  LoginForm form{&log};
};

TEST_F(KeyboardFocusTest, ShowingLoadsActivatesAndFocusesTheFirstControl) {
  Log shown;
  // A second form with its own log, because the fixture has already cleared the events of its own.
  LoginForm other(&shown);
  other.Show();
  EXPECT_THAT(shown, ElementsAre("Form_Load", "Form_Activate", "txtUser_GotFocus"));
  EXPECT_EQ(other.ActiveControl(), &other.txtUser);
}

TEST_F(KeyboardFocusTest, TypingRunsKeyEventsFormFirstWithKeyPreviewAndChange) {
  form.SetKeyPreview(true);
  form.txtUser.user_type("a");
  // KeyDown and KeyUp carry the key code, 65 for the A key, while KeyPress carries the character,
  // 97 for a small a. Change comes between KeyPress and KeyUp.
  EXPECT_THAT(log, ElementsAre("Form_KeyDown 65", "txtUser_KeyDown 65", "Form_KeyPress 97",
                               "txtUser_KeyPress 97", "txtUser_Change a", "Form_KeyUp 65",
                               "txtUser_KeyUp 65"));
}

TEST_F(KeyboardFocusTest, WithoutKeyPreviewTheFormSeesNoKeys) {
  form.txtUser.user_type("x");
  // rfind with position 0 can match only at the start, so this tests that no entry begins with
  // Form_.
  for (const std::string& entry : log) EXPECT_EQ(entry.rfind("Form_", 0), std::string::npos);
  EXPECT_EQ(form.txtUser.Text(), "x");
}

TEST_F(KeyboardFocusTest, HandlersChangeOrCancelTheCharacterTyped) {
  form.SetKeyPreview(true);
  form.upper_case_keys = true;
  form.drop_digits = true;
  form.txtUser.user_type("a1b");
  // The a becomes A, the 1 is dropped and the b becomes B.
  EXPECT_EQ(form.txtUser.Text(), "AB");
}

TEST_F(KeyboardFocusTest, TypingAppendsWhereTheUserClickedAndHonoursMaxLength) {
  form.txtPass.SetText("senha");
  form.txtPass.user_type("ção123456789");
  // The 5 characters of "senha" leave room for 6 more, "ção123". Counted in UTF-8 bytes the text
  // would have been cut sooner.
  EXPECT_EQ(form.txtPass.Text(), "senhação123");  // 11 characters, accents counted as one
  form.txtPass.SetText("abcdefghijklmn");         // code may set more than MaxLength
  EXPECT_EQ(form.txtPass.Text(), "abcdefghijklmn");
}

TEST_F(KeyboardFocusTest, AGotFocusThatSelectsTheTextMakesTypingReplaceIt) {
  form.txtPass.SetText("antiga");
  // Typing first moves the focus to txtPass, so this handler selects the old text before the first
  // character arrives, and that character replaces it.
  form.txtPass.GotFocus = [this] {
    form.txtPass.SetSelStart(0);
    form.txtPass.SetSelLength(static_cast<int>(form.txtPass.Text().size()));
  };
  form.txtPass.user_type("nova");
  EXPECT_EQ(form.txtPass.Text(), "nova");
}

TEST_F(KeyboardFocusTest, LockedBoxGetsKeyEventsButKeepsItsText) {
  form.txtUser.SetText("fixo");
  form.txtUser.SetLocked(true);
  // Leaves out anything logged while the box was being set up.
  log.clear();
  form.txtUser.user_type("z");
  EXPECT_EQ(form.txtUser.Text(), "fixo");
  EXPECT_THAT(log, ElementsAre("txtUser_KeyDown 90", "txtUser_KeyPress 122", "txtUser_KeyUp 90"));
}

TEST_F(KeyboardFocusTest, BackspaceAndDeleteEditAroundTheCaret) {
  form.txtUser.user_type("abcd");
  form.user_key(ui::vbKeyBack);
  // Backspace has left "abc"; Home puts the caret before the a, and Delete then removes it.
  form.user_key(ui::vbKeyHome);
  form.user_key(ui::vbKeyDelete);
  EXPECT_EQ(form.txtUser.Text(), "bc");
}

struct EnterEscCase {
  const char* focused;
  int key;
  const char* clicked;  // "" for none
};

TEST_F(KeyboardFocusTest, EnterAndEscClickTheDefaultAndCancelButtons) {
  const EnterEscCase cases[] = {
      {"txtUser", ui::vbKeyReturn, "cmdOk_Click"},
      {"txtUser", ui::vbKeyEscape, "cmdCancel_Click"},
      {"cmdOther", ui::vbKeyReturn, "cmdOther_Click"},  // a focused button takes Enter itself
      {"txtMemo", ui::vbKeyReturn, ""},                 // a multi-line box keeps Enter
  };
  for (const EnterEscCase& c : cases) {
    SCOPED_TRACE(std::string(c.focused) + " key " + std::to_string(c.key));
    form.control(c.focused)->user_focus();
    // Moving the focus logs events of its own, which are not part of the case.
    log.clear();
    form.user_key(c.key);
    // Only a click as the last entry counts; otherwise an empty string is compared, which stands
    // for no click.
    const bool clicked = !log.empty() && log.back().find("_Click") != std::string::npos;
    EXPECT_EQ(clicked ? log.back() : std::string(), c.clicked);
  }
  // Enter in the last case went into the memo as one line break.
  EXPECT_EQ(form.txtMemo.Text(), "\r\n");
}

TEST_F(KeyboardFocusTest, EnterOnTheDefaultButtonRunsNoKeyEventsAndKeepsTheFocus) {
  // Key preview would show the form's key events in the log if there were any.
  form.SetKeyPreview(true);
  form.user_key(ui::vbKeyReturn);
  EXPECT_THAT(log, ElementsAre("cmdOk_Click"));
  EXPECT_EQ(form.ActiveControl(), &form.txtUser);
}

TEST_F(KeyboardFocusTest, FocusMoveRunsValidateLostFocusGotFocus) {
  form.txtPass.user_focus();
  EXPECT_THAT(log, ElementsAre("txtUser_Validate", "txtUser_LostFocus", "txtPass_GotFocus"));
}

TEST_F(KeyboardFocusTest, ValidateCancelKeepsTheFocusAndStopsTheClick) {
  form.refuse_validate = true;
  EXPECT_FALSE(form.txtPass.user_focus());
  form.cmdOther.user_click();
  form.user_key(ui::vbKeyTab);
  EXPECT_EQ(form.ActiveControl(), &form.txtUser);
  // One refused Validate for each attempt: the focus move, the click and the Tab. No click is
  // logged, so the button's handler did not run.
  EXPECT_THAT(log, ElementsAre("txtUser_Validate", "txtUser_Validate", "txtUser_Validate"));
}

TEST_F(KeyboardFocusTest, ControlWithoutCausesValidationSkipsValidate) {
  form.refuse_validate = true;
  // Set on the control being entered, not the one being left: txtUser would refuse, but is not
  // asked.
  form.cmdOther.SetCausesValidation(false);
  form.cmdOther.user_click();
  EXPECT_THAT(log, ElementsAre("txtUser_LostFocus", "cmdOther_GotFocus", "cmdOther_Click"));
}

TEST_F(KeyboardFocusTest, TabFollowsTheTabOrderSkippingWhatCannotTakeTheFocus) {
  form.txtPass.SetTabStop(false);
  form.grpConexao.SetEnabled(false);  // txtSQL_Address inside it
  form.txtMemo.SetVisible(false);
  std::vector<std::string> visited;
  for (int i = 0; i < 4; ++i) {
    form.user_key(ui::vbKeyTab);
    visited.push_back(form.ActiveControl()->Name());
  }
  // After cmdOther the order wraps round to txtUser, passing over the box without a tab stop, the
  // disabled group and the hidden memo. Shift and Tab then wrap the other way.
  EXPECT_THAT(visited, ElementsAre("cmdOk", "cmdCancel", "cmdOther", "txtUser"));
  form.user_key(ui::vbKeyTab, ui::vbShiftMask);
  EXPECT_EQ(form.ActiveControl(), &form.cmdOther);
}

TEST_F(KeyboardFocusTest, TabIndexReordersTheOthers) {
  form.cmdOk.SetTabIndex(0);
  // With cmdOk at 0, lblTitulo stands at 1; next_control with no starting control gives the first
  // in the order.
  EXPECT_EQ(form.lblTitulo.TabIndex(), 1);
  EXPECT_EQ(form.next_control(nullptr), &form.cmdOk);
}

TEST_F(KeyboardFocusTest, DisablingTheFocusedControlMovesTheFocusOn) {
  form.txtUser.SetEnabled(false);
  EXPECT_EQ(form.ActiveControl(), &form.txtPass);
  // Validate is missing here: a control that is disabled loses the focus without being asked.
  EXPECT_THAT(log, ElementsAre("txtUser_LostFocus", "txtPass_GotFocus"));
}

TEST_F(KeyboardFocusTest, SetFocusOnAControlThatCannotTakeItRaisesError5) {
  form.txtPass.SetVisible(false);
  EXPECT_EQ(voq::test::error_of([&] { form.txtPass.SetFocus(); }), vb::kInvalidProcedureCall);
}

// Covers three reasons for refusal: the control is disabled, its container is hidden, or its form
// is hidden.
TEST_F(KeyboardFocusTest, UserActionsOnUnusableControlsAreRefused) {
  form.cmdOk.SetEnabled(false);
  EXPECT_THROW(form.cmdOk.user_click(), ui::UserActionError);
  form.grpConexao.SetVisible(false);
  EXPECT_THROW(form.txtSQL_Address.user_type("x"), ui::UserActionError);
  form.Hide();
  EXPECT_THROW(form.txtUser.user_type("x"), ui::UserActionError);
  // The refusals come before any event is fired.
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace ui_test
