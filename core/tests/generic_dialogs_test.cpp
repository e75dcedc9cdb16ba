// The generic dialogs as their callers use them: fill, show modally, act as the user, read the
// result. Refusals keep the dialog open with the system's message; every way out but the
// confirming one gives Sucess False, and the dialog stays loaded for the caller to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/dialogs/frmGeneric_Numeric.h"
#include "core/screens/dialogs/frmGeneric_Periodo.h"
#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "core/screens/dialogs/frmMemo.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/clock.h"

namespace {

constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";

vb::DateTime D(int y, int m, int d, int h = 0, int n = 0) {
  return vb::DateTime::from_parts(y, m, d, h, n);
}

struct ComboCase {
  const char* name;
  int style;
  bool allow_empty;
  const char* typed;    // typed into an editable combo first ("" types nothing)
  const char* refusal;  // the task dialog's content, or "" when OK is accepted
};

class GenericComboTest : public ::testing::TestWithParam<ComboCase> {
 protected:
  ui_test::TestHost host;
};

TEST_P(GenericComboTest, OkWithNothingChosenIsRefusedUnlessAllowed) {
  const ComboCase& c = GetParam();
  frmGeneric_Combo dialog;
  dialog.Load();
  dialog.SetCaption("Série");
  dialog.panMessage.SetCaption("Escolha a série:");
  dialog.cboGeneric.SetStyle(c.style);
  dialog.cboGeneric.AddItem("001");
  dialog.cboGeneric.AddItem("002");
  dialog.Permitir_Vazio(c.allow_empty);
  const bool refused = *c.refusal != '\0';
  if (refused) host.answer(c.refusal, ui::vbOK);

  bool open_after_refusal = false;
  host.on_modal<frmGeneric_Combo>([&](frmGeneric_Combo& f) {
    if (*c.typed != '\0') f.cboGeneric.user_type(c.typed);
    f.cmdOk.user_click();
    if (!refused) return;
    open_after_refusal = f.Visible();
    f.cboGeneric.user_select("002");
    f.cmdOk.user_click();
  });
  dialog.ShowModal();

  EXPECT_TRUE(dialog.Sucess());
  EXPECT_TRUE(dialog.loaded());
  if (refused) {
    EXPECT_TRUE(open_after_refusal);
    ASSERT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(host.dialogs()[0].instruction, "Seleção Inválida");
    EXPECT_EQ(host.dialogs()[0].title, kTitle);
    EXPECT_EQ(dialog.cboGeneric.Text(), "002");
    EXPECT_EQ(dialog.cboGeneric.ListIndex(), 1);
  } else {
    EXPECT_TRUE(host.dialogs().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GenericComboTest,
    ::testing::Values(ComboCase{"ListNothingChosen", ui::vbComboDropdownList, false, "",
                                "Escolha uma opção antes de confirmar."},
                      ComboCase{"EditableBlankText", ui::vbComboDropdown, false, "   ",
                                "Escolha ou Digite uma opção antes de confirmar."},
                      ComboCase{"EditableTypedText", ui::vbComboDropdown, false, "003", ""},
                      ComboCase{"ListEmptyAllowed", ui::vbComboDropdownList, true, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GenericDialogsTest, ClosingTheComboByButtonOrCloseBoxGivesNoSuccessAndKeepsItLoaded) {
  ui_test::TestHost host;
  for (bool close_box : {false, true}) {
    frmGeneric_Combo dialog;
    dialog.Load();
    dialog.cboGeneric.AddItem("A");
    dialog.cboGeneric.SetListIndex(0);
    host.on_modal<frmGeneric_Combo>([&](frmGeneric_Combo& f) {
      if (close_box) {
        f.user_close();
      } else {
        f.cmdFechar.user_click();
      }
    });
    dialog.ShowModal();
    EXPECT_FALSE(dialog.Sucess()) << close_box;
    EXPECT_TRUE(dialog.loaded()) << close_box;
  }
}

TEST(GenericDialogsTest, TextboxRefusesABlankTextAndKeepsTheTypedOneTrimmed) {
  ui_test::TestHost host;
  frmGeneric_Textbox dialog;
  dialog.Load();
  dialog.panMessage.SetCaption("Informe o motivo:");
  host.answer("Conteúdo inválido.", ui::vbOK);
  bool open_after_refusal = false;
  host.on_modal<frmGeneric_Textbox>([&](frmGeneric_Textbox& f) {
    f.txtInformacao.user_type("   ");
    f.user_key(ui::vbKeyReturn);
    open_after_refusal = f.Visible();
    f.txtInformacao.user_replace("  cliente desistiu  ");
    f.user_key(ui::vbKeyReturn);
  });
  dialog.ShowModal();

  EXPECT_TRUE(open_after_refusal);
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].icon, ui::vbExclamation);
  EXPECT_EQ(host.dialogs()[0].title, kTitle);
  EXPECT_TRUE(dialog.Sucess());
  EXPECT_EQ(dialog.txtInformacao.Text(), "cliente desistiu");
}

TEST(GenericDialogsTest, EscapeLeavesTextAndNumberDialogsWithoutSuccess) {
  ui_test::TestHost host;
  frmGeneric_Textbox text;
  text.Load();
  host.on_modal<frmGeneric_Textbox>([](frmGeneric_Textbox& f) {
    f.txtInformacao.user_type("abc");
    f.user_key(ui::vbKeyEscape);
  });
  text.ShowModal();
  EXPECT_FALSE(text.Sucess());

  frmGeneric_Numeric number;
  number.Load();
  host.on_modal<frmGeneric_Numeric>([](frmGeneric_Numeric& f) { f.user_key(ui::vbKeyEscape); });
  number.ShowModal();
  EXPECT_FALSE(number.Sucess());
}

TEST(GenericDialogsTest, NumberDialogTakesTheNumberWithEnterAndFocusesTheField) {
  ui_test::TestHost host;
  frmGeneric_Numeric dialog;
  dialog.Load();
  dialog.txtValor.SetFormat("####0");
  bool field_focused = false;
  host.on_modal<frmGeneric_Numeric>([&](frmGeneric_Numeric& f) {
    field_focused = f.ActiveControl() == &f.txtValor;
    f.txtValor.user_enter(12);
    f.user_key(ui::vbKeyReturn);
  });
  dialog.ShowModal();
  EXPECT_TRUE(field_focused);
  EXPECT_TRUE(dialog.Sucess());
  EXPECT_EQ(dialog.txtValor.Value(), 12);
}

TEST(GenericDialogsTest, DateAndPeriodDialogsGiveTheDatesChosen) {
  ui_test::TestHost host;
  vb::ManualClock clock(D(2024, 5, 20, 14, 30));
  vb::ClockScope use_clock(clock);

  frmGeneric_DateTime date;
  date.Load();
  date.dtpHora.SetVisible(false);
  host.on_modal<frmGeneric_DateTime>([](frmGeneric_DateTime& f) {
    f.dtpData.user_pick(D(2024, 6, 1));
    f.cmdOk.user_click();
  });
  date.ShowModal();
  EXPECT_TRUE(date.Sucess());
  EXPECT_EQ(*date.dtpData.Value(), D(2024, 6, 1));

  frmGeneric_Periodo period;
  period.Load();
  EXPECT_EQ(period.Data_Inicial(), D(2024, 5, 20, 14, 30));
  EXPECT_EQ(period.Data_Final(), D(2024, 5, 20, 14, 30));
  period.cmdFechar.SetEnabled(false);
  host.on_modal<frmGeneric_Periodo>([](frmGeneric_Periodo& f) {
    f.user_close();  // the caller demands a period: the close box does nothing
    f.dtrPeriodo.user_pick(D(2024, 5, 1), D(2024, 5, 31, 23, 59));
    f.cmdOk.user_click();
  });
  period.ShowModal();
  EXPECT_TRUE(period.Sucess());
  EXPECT_EQ(period.Data_Inicial(), D(2024, 5, 1));
  EXPECT_EQ(period.Data_Final(), D(2024, 5, 31, 23, 59));
}

TEST(GenericDialogsTest, MemoConfirmsWithSaveOnlyAndKeepsTheLinesTyped) {
  ui_test::TestHost host;
  struct Case {
    const char* how;
    bool success;
  };
  for (const Case& c : {Case{"save", true}, Case{"cancel", false}, Case{"close box", false},
                        Case{"escape", false}}) {
    frmMemo memo;
    memo.Load();
    EXPECT_EQ(memo.Caption(), " Observações");
    memo.txtMemo.SetText("Entregar");
    host.on_modal<frmMemo>([&](frmMemo& f) {
      f.txtMemo.user_type("\r\nna portaria");
      const std::string how = c.how;
      if (how == "save") f.cmdSave.user_click();
      if (how == "cancel") f.cmdCancel.user_click();
      if (how == "close box") f.user_close();
      if (how == "escape") f.user_key(ui::vbKeyEscape);
    });
    memo.ShowModal();
    EXPECT_EQ(memo.Sucess(), c.success) << c.how;
    EXPECT_NE(memo.txtMemo.Text().find("na portaria"), std::string::npos) << c.how;
  }
}

}  // namespace
