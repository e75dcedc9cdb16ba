// Message boxes, task dialogs and input boxes answered from the test's queue.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/ui/common_dialog.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace ui_test {
namespace {

// One message box: the button set shown, the answer queued, and the number MsgBox must return.
struct AnswerCase {
  int buttons;
  int answer;
  int expected;
};

// The expected results are plain numbers, so a changed constant would fail here instead of
// matching itself.
TEST(TestHostDialogs, QueuedAnswersReturnTheMessageBoxValues) {
  const AnswerCase cases[] = {
      {ui::vbOKOnly, ui::vbOK, 1},
      {ui::vbOKCancel, ui::vbCancel, 2},
      {ui::vbAbortRetryIgnore, ui::vbAbort, 3},
      {ui::vbRetryCancel, ui::vbRetry, 4},
      {ui::vbAbortRetryIgnore, ui::vbIgnore, 5},
      {ui::vbYesNo, ui::vbYes, 6},
      {ui::vbYesNoCancel, ui::vbNo, 7},
  };
  for (const AnswerCase& c : cases) {
    // A new host for each case, whose destructor also checks that the answer was used.
    TestHost host;
    host.answer(c.answer);
    // The icon is added to the button set to show that it does not disturb the choice of buttons.
    EXPECT_EQ(ui::MsgBox("Pergunta", c.buttons + ui::vbQuestion), c.expected);
  }
}

TEST(TestHostDialogs, EveryMessageIsRecorded) {
  TestHost host;
  host.answer("Confirma alteração de senha?", ui::vbNo);
  ui::MsgBox("Confirma alteração de senha?", ui::vbYesNo + ui::vbQuestion, "Voq Zuzadevu");
  ASSERT_EQ(host.dialogs().size(), 1u);
  const ShownDialog& d = host.dialogs()[0];
  EXPECT_EQ(d.text, "Confirma alteração de senha?");
  EXPECT_EQ(d.title, "Voq Zuzadevu");
  // The sum passed to MsgBox must come apart again into button set and icon.
  EXPECT_EQ(d.buttons, ui::vbYesNo);
  EXPECT_EQ(d.icon, ui::vbQuestion);
  EXPECT_EQ(d.answer, ui::vbNo);
}

TEST(TestHostDialogs, AMessageWithNoAnswerFailsShowingItsTextAndGivesTheDefaultButton) {
  TestHost host;
  int result = 0;
  EXPECT_NONFATAL_FAILURE(
      result = ui::MsgBox("Confirma exclusão?", ui::vbYesNo + ui::vbDefaultButton2),
      "\"Confirma exclusão?\"");
  // The second of Yes and No is the default, so index 1 of that pair gives vbNo.
  EXPECT_EQ(result, ui::vbNo);
}

TEST(TestHostDialogs, WrongQueuedAnswersFail) {
  TestHost host;
  host.answer("Outro texto", ui::vbOK);
  // The macro wants exactly one failure. The text is wrong but vbOK is a button of this box, so
  // only the mismatch is reported, and the answer is used up before the next is queued.
  EXPECT_NONFATAL_FAILURE(ui::MsgBox("Registro salvo."), "\"Outro texto\" was expected");
  host.answer(ui::vbYes);
  EXPECT_NONFATAL_FAILURE(ui::MsgBox("Aviso", ui::vbOKOnly), "is not a button");
}

// The host lives inside the macro's block, so its destructor runs there and the failure it reports
// is caught as the expected one.
TEST(TestHostDialogs, AnAnswerNeverAskedForFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        TestHost host;
        host.answer("Confirma?", ui::vbYes);
      },
      "never asked for");
}

TEST(TestHostDialogs, TaskDialogsTakeTheirCommonButtons) {
  TestHost host;
  ui::Form form("frmTask");
  ui::TaskDialog tsk(&form, "tskDialog");
  tsk.SetMainInstruction("Excluir Usuário");
  tsk.SetContent("Confirma a tentativa de exclusão?");
  tsk.SetCommonButtons(ui::tdbYes + ui::tdbNo);
  tsk.SetMainIcon(ui::tdiWarning);
  // Matched by the main instruction, although the dialog has a content text too.
  host.answer("Excluir Usuário", ui::vbYes);
  EXPECT_EQ(tsk.ShowDialog(), ui::vbYes);
  host.answer(ui::vbCancel);
  // vbCancel is not among Yes and No. The dialog is recorded all the same, which the last check
  // reads.
  EXPECT_NONFATAL_FAILURE(tsk.ShowDialog(), "is not a button");
  EXPECT_EQ(host.dialogs().back().instruction, "Excluir Usuário");
}

TEST(TestHostDialogs, InputBoxCancelGivesAnEmptyText) {
  TestHost host;
  host.answer_input("123");
  host.answer_input(std::nullopt);
  EXPECT_EQ(ui::InputBox("Código:"), "123");
  // Cancel gives an empty text and not the default offered in the third argument.
  EXPECT_EQ(ui::InputBox("Código:", "", "padrão"), "");
  // Both answers are used up by now, so the failure must quote the prompt.
  EXPECT_NONFATAL_FAILURE(ui::InputBox("Quantidade:"), "\"Quantidade:\"");
}

// The colour dialog opens on the dialog's colour and leaves the chosen one there; Cancel keeps
// it, or raises the cancel error when asked to.
TEST(TestHostDialogs, ColorDialogKeepsTheColourOnCancel) {
  TestHost host;
  ui::Form form("frmCores");
  ui::CommonDialog cm(&form, "Cm");
  cm.SetColor(0x00FF00);
  // One answer for each of the three ShowColor calls below: a colour, then two cancels.
  host.answer_color(0x0000FF);
  host.answer_color(std::nullopt);
  host.answer_color(std::nullopt);
  EXPECT_TRUE(cm.ShowColor());
  EXPECT_EQ(cm.GetColor(), 0x0000FF);
  // The record holds the colour the dialog opened on, not the one chosen.
  EXPECT_EQ(host.dialogs().back().text, std::to_string(0x00FF00));
  EXPECT_FALSE(cm.ShowColor());
  EXPECT_EQ(cm.GetColor(), 0x0000FF);
  cm.SetCancelError(true);
  // The second cancel differs from the first only in CancelError, which turns the false result
  // into an error.
  EXPECT_THROW(cm.ShowColor(), vb::RuntimeError);
}

}  // namespace
}  // namespace ui_test
