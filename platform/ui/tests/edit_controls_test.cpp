// Edit fields: selections counted in characters, masks, date pickers with an empty state,
// numeric fields, tab pages and the look-up fields' code resolution.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

using ::testing::ElementsAre;

class EditControlsTest : public ::testing::Test {
 protected:
  // Declared before the form so that the host exists first and is destroyed last.
  ui_test::TestHost host;
  Form form{"frmCampos"};
  std::vector<std::string> events;
};

TEST_F(EditControlsTest, SelectionCountsCharactersNotBytes) {
  TextBox txt(&form, "txtDesc", "Ação rápida");
  // Five characters, \"Ação \", come before the selection; in UTF-8 they take seven bytes, so
  // counting bytes would start too early.
  txt.SetSelStart(5);
  txt.SetSelLength(6);
  EXPECT_EQ(txt.SelText(), "rápida");
  txt.SetSelText("lenta");
  EXPECT_EQ(txt.Text(), "Ação lenta");
  // The caret ends after the inserted word: 5 + 5 = 10, which is also the length of the text, so
  // 99 is cut back to 10.
  EXPECT_EQ(txt.SelStart(), 10);
  txt.SetSelStart(99);
  EXPECT_EQ(txt.SelStart(), 10);
}

// The editing keys of a desktop field, from "Ação rápida" with the caret after "Ação".
TEST_F(EditControlsTest, ShiftCaretKeysSelectCtrlASelectsAllCtrlZTakesBack) {
  struct Case {
    std::vector<std::pair<int, int>> keys;  // key code, shift mask
    int sel_start, sel_length;
  };
  // The caret starts at 4, which is also the anchor. Shift+Right then Shift+Home takes the caret
  // to 5 and then 0, so characters 0 to 4 are selected; Shift+Home then Shift+Right ends at 1,
  // leaving 1 to 4, a length of 3. The start reported is the lower end, whichever way the
  // selection was made.
  const Case cases[] = {
      {{{vbKeyLeft, vbShiftMask}, {vbKeyLeft, vbShiftMask}}, 2, 2},
      {{{vbKeyRight, vbShiftMask}, {vbKeyRight, vbShiftMask}}, 4, 2},
      {{{vbKeyHome, vbShiftMask}}, 0, 4},
      {{{vbKeyEnd, vbShiftMask}}, 4, 7},
      // Going back over the anchor turns the selection round.
      {{{vbKeyRight, vbShiftMask}, {vbKeyHome, vbShiftMask}}, 0, 4},
      {{{vbKeyHome, vbShiftMask}, {vbKeyRight, vbShiftMask}}, 1, 3},
      {{{vbKeyLeft, vbShiftMask}, {vbKeyLeft, 0}}, 3, 0},
      {{{'A', vbCtrlMask}}, 0, 11},
  };
  for (const Case& c : cases) {
    // A new form and field for each case, so no selection carries over.
    Form f("frmTeclas");
    TextBox txt(&f, "txtDesc", "Ação rápida");
    f.Show();
    txt.SetSelStart(4);
    for (auto [key, shift] : c.keys) f.user_key(key, shift);
    EXPECT_EQ(txt.SelStart(), c.sel_start) << c.keys.size() << " keys from " << c.keys[0].first;
    EXPECT_EQ(txt.SelLength(), c.sel_length) << c.keys.size() << " keys from " << c.keys[0].first;
    EXPECT_EQ(txt.Text(), "Ação rápida");
  }

  TextBox txt(&form, "txtNome");
  form.Show();
  txt.user_type("Maria");
  // Selects \"Maria\" back from its end, so the next typing replaces it.
  form.user_key(vbKeyHome, vbShiftMask);
  txt.user_type("Ana");
  EXPECT_EQ(txt.Text(), "Ana");
  // One undo takes back the whole of \"Ana\" and the deletion it caused, not just the last letter.
  form.user_key('Z', vbCtrlMask);
  EXPECT_EQ(txt.Text(), "Maria");
  form.user_key('Z', vbCtrlMask);  // and again puts it back
  EXPECT_EQ(txt.Text(), "Ana");
  txt.SetText("Código");  // text set by code cannot be taken back
  form.user_key('Z', vbCtrlMask);
  EXPECT_EQ(txt.Text(), "Código");
  // Replacing the text with nothing deletes it, as the user selecting it and pressing Delete.
  int changes = 0;
  txt.Change = [&] { ++changes; };
  txt.user_replace("");
  EXPECT_EQ(txt.Text(), "");
  EXPECT_EQ(changes, 1);
}

// The text expected includes literals and the \"_\" of empty places; the clip text has just the
// characters entered.
struct MaskCase {
  const char* mask;
  const char* typed;
  const char* text;
  const char* clip;
};

TEST_F(EditControlsTest, MaskedEditFillsPlacesAndSkipsLiterals) {
  // In the second case the typed \"/\" matches the mask's own and is not entered twice. In the
  // last, \">\" turns the letters after it into capitals.
  const MaskCase cases[] = {
      {"##/##/####", "05032024", "05/03/2024", "05032024"},
      {"##/##/####", "05/03", "05/03/____", "0503"},
      {"99999-999", "11310a100", "11310-100", "11310100"},  // a letter fits no digit place
      {">AAA-9999", "abc1234", "ABC-1234", "ABC1234"},
  };
  TextBox other(&form, "txtOutro");
  MaskedEdit msk(&form, "mskCampo");
  form.Show();
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.mask);
    msk.SetMask(c.mask);
    // The same field serves all the cases, and each result must hold nothing of the entry before.
    other.user_focus();
    msk.user_type(c.typed);
    EXPECT_EQ(msk.Text(), c.text);
    EXPECT_EQ(msk.ClipText(), c.clip);
  }
  msk.SetMask("##/##/####");
  // Text set by code that does not fit raises an error, while a typed character that does not fit
  // is passed over.
  EXPECT_THROW(msk.SetText("ab/cd/efgh"), vb::RuntimeError);
}

// Editing a filled CPF as in any desktop field: the caret and the selection are placed, then a
// key or a paste edits there; the mask is filled again from the characters left.
TEST_F(EditControlsTest, MaskedEditEditsAtTheCaretAndOverTheSelection) {
  // The key is pressed first and the text follows, so one row can select with a key and then type
  // over it. Positions count the mask's literals: in \"123.456.789-09\", start 4 and length 3
  // cover \"456\". Deleting them leaves the digits 12378909, which fill the mask again as
  // \"123.789.09_-__\".
  struct Edit {
    const char* name;
    int sel_start;
    int sel_length;
    int key;           // a key pressed (0: none)
    int shift;         // with these modifiers
    const char* text;  // then typed, or pasted when `paste`
    bool paste;
    const char* result;
    int caret;
  } edits[] = {
      {"Ctrl+A and a digit", 5, 0, 'A', vbCtrlMask, "9", false, "9__.___.___-__", 1},
      {"Shift+Home and a digit", 14, 0, vbKeyHome, vbShiftMask, "5", false, "5__.___.___-__", 1},
      {"Delete of a selection", 4, 3, vbKeyDelete, 0, "", false, "123.789.09_-__", 4},
      {"Backspace at the caret", 5, 0, vbKeyBack, 0, "", false, "123.567.890-9_", 4},
      {"typing over a selection", 4, 3, 0, 0, "0", false, "123.078.909-__", 5},
      {"typing at a caret of a full field writes over", 0, 0, 0, 0, "7", false, "723.456.789-09",
       1},
      {"a letter is refused", 4, 3, 0, 0, "x", false, "123.456.789-09", 4},
      {"a formatted paste over everything", 0, 14, 0, 0, "987.654.321-00", true, "987.654.321-00",
       14},
      {"a paste in the middle", 4, 3, 0, 0, " 11 ", true, "123.117.890-9_", 6},
  };
  TextBox other(&form, "txtOutro");
  MaskedEdit cpf(&form, "mskCPF", "###.###.###-##");
  form.Show();
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    // Bare digits are enough: the mask supplies the punctuation, and each case starts again from
    // the full field.
    cpf.SetText("12345678909");
    cpf.user_select(e.sel_start, e.sel_length);
    // Backspace is sent as a typed character, the other keys by their key code.
    if (e.key == vbKeyBack) {
      form.user_type("\b");
    } else if (e.key != 0) {
      form.user_key(e.key, e.shift);
    }
    if (e.paste) {
      cpf.user_paste(e.text);
    } else if (*e.text) {
      form.user_type(e.text);
    }
    EXPECT_EQ(cpf.Text(), e.result);
    EXPECT_EQ(cpf.SelStart(), e.caret);
  }
  // A paste that does not fit leaves the field as it was.
  cpf.SetText("12345678909");
  cpf.user_select(0, 14);
  EXPECT_THROW(cpf.user_paste("abc"), UserActionError);
  EXPECT_EQ(cpf.Text(), "123.456.789-09");

  // Without a mask, a document's length is the most that may be typed or pasted.
  MaskedEdit cnpj(&form, "mskCNPJ");
  cnpj.SetMaxLength(18);
  // Twenty characters are typed and the last two are dropped at the limit of 18.
  cnpj.user_type("11.222.333/0001-8199");
  EXPECT_EQ(cnpj.Text(), "11.222.333/0001-81");
  cnpj.user_select(0, 2);
  form.user_type("9");
  EXPECT_EQ(cnpj.Text(), "9.222.333/0001-81");
  // The text now has 17 characters, so three more would pass 18. A paste that is too long is
  // refused whole, where typing is cut short.
  EXPECT_THROW(cnpj.user_paste("123"), UserActionError);
}

TEST_F(EditControlsTest, DatePickerWithCheckBoxHasAnEmptyState) {
  DatePicker dtp(&form, "dtpVencimento");
  EXPECT_EQ(dtp.Date(), vb::Date());  // a new picker holds today
  dtp.Change = [&] { events.push_back(dtp.Value() ? "date" : "empty"); };
  const vb::DateTime day = vb::DateTime::from_parts(2024, 3, 5);
  EXPECT_THROW(dtp.SetValue(std::nullopt), vb::RuntimeError);  // no check box yet
  dtp.SetCheckBox(true);
  dtp.SetValue(day);
  dtp.SetValue(std::nullopt);
  EXPECT_FALSE(dtp.Value().has_value());
  EXPECT_EQ(dtp.Date(), day);  // kept while unticked
  form.Show();
  // The minimum itself is allowed: the 4th is refused and the 5th is taken.
  dtp.SetMinDate(day);
  EXPECT_THROW(dtp.user_pick(vb::DateTime::from_parts(2024, 3, 4)), UserActionError);
  dtp.user_pick(day);
  // The refused calls raise no Change. The last pick does, although its date equals the one kept,
  // because the picker was empty until then.
  EXPECT_THAT(events, ElementsAre("date", "empty", "date"));
}

TEST_F(EditControlsTest, NumericEditRoundsEntriesAndRefusesWhatItDoesNotTake) {
  NumericEdit num(&form, "txtValor", 2);
  form.Show();
  num.user_enter(12.345);
  EXPECT_DOUBLE_EQ(num.Value(), 12.35);
  // Negative entries are refused from here on; the next refusal uses a positive number, so it can
  // come from the read-only state alone.
  num.SetAllowNegative(false);
  EXPECT_THROW(num.user_enter(-1), UserActionError);
  num.SetReadOnly(true);
  EXPECT_THROW(num.user_enter(1), UserActionError);
  EXPECT_DOUBLE_EQ(num.Value(), 12.35);
}

TEST_F(EditControlsTest, ControlsOfOtherTabPagesCannotHoldTheFocus) {
  TabControl tab(&form, "tabDados", 2);
  TextBox txtGeral(&form, "txtGeral"), txtFiscal(&form, "txtFiscal");
  txtGeral.SetContainer(&tab, 0);
  txtFiscal.SetContainer(&tab, 1);
  tab.TabClick = [&](int previous) { events.push_back("TabClick " + std::to_string(previous)); };
  form.Show();
  EXPECT_FALSE(txtFiscal.can_take_focus());
  txtGeral.user_focus();
  tab.SetTab(1);
  // The test asks just that the focus has left the hidden page, not where it went.
  EXPECT_NE(form.ActiveControl(), &txtGeral);
  EXPECT_TRUE(txtFiscal.can_take_focus());
  tab.user_select_tab(0);
  // The change made by code and the one made by the user both report the tab left.
  EXPECT_THAT(events, ElementsAre("TabClick 0", "TabClick 1"));
}

// Gives the tests a look-up field whose Search handler knows a single code, 000042, and offers a
// single search result, 000007. The handler logs the mode and the code as it sees them, so the log
// also shows whether zeros were filled in before the call.
class LookupTest : public EditControlsTest {
 protected:
  void SetUp() override {
    per.SetCodeWidth(6);
    per.SetZeroFill(true);
    per.Search = [this](std::string& Key, bool& Found, int Mode) {
      events.push_back("Search " + std::to_string(Mode) + " " + per.Code());
      if (Mode == kLookupCode && per.Code() == "000042") {
        Key = "01000042";
        per.SetDescription("ACME LTDA");
        Found = true;
      }
      // With choose false the handler leaves Found alone, as when the user closes the search
      // without picking a row.
      if (Mode == kLookupSearch && choose) {
        Key = "01000007";
        per.SetCode("000007");
        per.SetDescription("BETA");
        Found = true;
      }
    };
    form.Show();
  }
  CodeDescription per{&form, "perCliente"};
  TextBox txtNext{&form, "txtNext"};
  bool choose = false;
};

TEST_F(LookupTest, ATypedCodeIsZeroFilledAndResolvedWhenTheFocusLeaves) {
  per.user_type("42");
  // Typing alone must not start a look-up.
  EXPECT_TRUE(events.empty());
  txtNext.user_focus();
  EXPECT_THAT(events, ElementsAre("Search 1 000042"));
  EXPECT_EQ(per.Key(), "01000042");
  EXPECT_TRUE(per.Found());
  txtNext.user_focus();  // nothing typed since: no second look-up
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(LookupTest, AHandlerThatMovesTheFocusOnResolvesTheCodeOnce) {
  TextBox txtOther{&form, "txtOther"};
  per.Search = [&](std::string& Key, bool& Found, int Mode) {
    events.push_back("Search " + std::to_string(Mode) + " " + per.Code());
    Key = "K";
    Found = true;
    // Moves the focus again while the field is still being left, which must not resolve the code a
    // second time.
    txtOther.SetFocus();
  };
  per.user_type("42");
  txtNext.user_focus();
  EXPECT_THAT(events, ElementsAre("Search 1 000042"));
  EXPECT_EQ(per.Key(), "K");
}

TEST_F(LookupTest, AnUnknownCodeClearsKeyAndDescription) {
  // Resolves a known code first, so there is a key and a description to clear.
  per.user_type("42");
  form.user_key(vbKeyReturn);
  per.user_replace("9");
  form.user_key(vbKeyReturn);
  EXPECT_EQ(per.Code(), "000009");
  EXPECT_EQ(per.Key(), "");
  EXPECT_EQ(per.Description(), "");
  EXPECT_FALSE(per.Found());
}

TEST_F(LookupTest, ASearchLeftWithoutChoiceChangesNothing) {
  per.user_type("42");
  form.user_key(vbKeyReturn);
  per.user_search();
  // The key from the earlier look-up survives the abandoned search.
  EXPECT_EQ(per.Key(), "01000042");
  choose = true;
  per.user_search();
  EXPECT_EQ(per.Key(), "01000007");
  EXPECT_EQ(per.Description(), "BETA");
}

TEST_F(LookupTest, F2OpensTheSearchAsTheButtonDoesUnlessLocked) {
  choose = true;
  per.user_type("4");
  form.user_key(vbKeyF2);
  // The search gets the code as typed, \"4\" without zeros, and no code look-up runs before it.
  EXPECT_THAT(events, ElementsAre("Search 0 4"));
  EXPECT_EQ(per.Key(), "01000007");
  per.SetLocked(true);
  form.user_key(vbKeyF2);
  EXPECT_EQ(events.size(), 1u);
}

TEST(PersistComboTest, FoundEntriesAreKeptOnce) {
  ui_test::TestHost host;
  Form form("frmFiltro");
  PersistCombo per(&form, "perProduto");
  per.Search = [&](std::string& Key, bool& Found, int) {
    Key = "P" + per.Code();
    per.SetDescription("Produto " + per.Code());
    Found = true;
  };
  form.Show();
  // The third code repeats the first, so three look-ups must leave two entries.
  for (const char* code : {"1", "2", "1"}) {
    per.SetCode(code);
    per.RaiseLookup(kLookupCode);
  }
  // Stops the test here if the list is too short for the entry read next.
  ASSERT_EQ(per.ListCount(), 2);
  EXPECT_EQ(per.GetPkey(1), "P2");
  per.RemoveAll();
  EXPECT_EQ(per.ListCount(), 0);
  // Emptying the list clears the current code as well.
  EXPECT_EQ(per.Code(), "");
}

}  // namespace
}  // namespace ui
