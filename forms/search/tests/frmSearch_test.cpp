// The generic search dialog on the real database: what a typed text finds (accents, case,
// quotes and backslashes set aside or kept as typed), the grid's columns and count, and what
// each way of closing the dialog returns.
#include "forms/screens/search/frmSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forms/voq_proc_forms_results.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui_test/test_host.h"

namespace {

using Strings = std::vector<std::string>;

// The tests use a small table of their own, so the results depend on no real master data; the form
// learns of it through its row in voq_tableinfo.
class SearchFormTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // citext compares without regard to case but still tells accents apart, so finding "José" by
    // "jose" needs more than the column type.
    conn().execute(
        "CREATE TABLE Test_Pessoa (tpes_pkey citext PRIMARY KEY, tpes_desc citext,"
        " tpes_docu citext, tpes_ativo smallint)");
    // The user name given here is what the form puts in its default caption, "Busca Simples:
    // Pessoas de Teste".
    conn().execute(
        "INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name,"
        " tabi_site) VALUES ('Test_Pessoa', 'tpes', 3, 'Pessoas de Teste', 0)");
    // P3 is the only inactive row and serves the test of the fixed condition. P6 and P7 differ
    // just after the C, so a loose reading of the typed backslash could bring both.
    conn().execute(
        "INSERT INTO Test_Pessoa (tpes_pkey, tpes_desc, tpes_docu, tpes_ativo) VALUES"
        " ('P1', 'José da Silva', '111', 1), ('P2', 'JOÃO PEREIRA', '222', 1),"
        " ('P3', 'Olho d''Água', '333', 0), ('P4', 'Maria', '444', 1),"
        " ('P5', 'Ação Social', '555', 1), ('P6', 'C:\\pasta', '666', 1),"
        " ('P7', 'Cxpasta', '777', 1)");
  }

  // The search form set on Test_Pessoa, loaded.
  static void set_up(frmSearch& s) {
    s.sTable = "Test_Pessoa";
    s.sField = "tpes_desc";
    s.sReturnField = "tpes_pkey";
    // The form reads its table and fields while loading, so they are set first; a test that wants
    // other options sets them before calling this helper.
    s.Load();
  }
  // The return values listed, in grid order.
  static Strings listed(frmSearch& s) {
    Strings out;
    const ui::ReportRows& rows = s.rptSearch.Rows();
    for (int i = 0; i < rows.Count(); ++i) {
      const ui::ReportRecord& r = *rows.Row(i).Record();
      // The returned field is the last item of a record however many columns are shown, hence the
      // index counted from the end.
      out.push_back(r.Item(r.ItemCount() - 1).Value().text_or_empty());
    }
    return out;
  }
  static Strings search(frmSearch& s, const std::string& typed) {
    s.txtSearch.SetText(typed);
    s.cmdLP_RefreshGrid_Click();
    return listed(s);
  }

  ui_test::TestHost host;
};

TEST_F(SearchFormTest, TheTypedTextMatchesTheStartWithoutAccentsOrCase) {
  struct Case {
    const char* typed;
    Strings found;
  } cases[] = {
      {"", {"P5", "P6", "P7", "P2", "P1", "P4", "P3"}},  // every row, by the matched column
      {"jose", {"P1"}},
      {"JOAO", {"P2"}},
      {"joão p", {"P2"}},
      {"acao", {"P5"}},
      {"olho d'ag", {"P3"}},  // a quote is searched as typed
      {"C:\\", {"P6"}},       // a backslash stands for itself
      {"silva", {}},          // the start only
      {"x' OR '1'='1", {}},   // text, never SQL
      {"zzz", {}},
  };
  // One form serves every case, so each search must also replace the rows and the count left by
  // the one before.
  frmSearch s;
  set_up(s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(search(s, c.typed), c.found);
    // The singular is used for exactly one row; zero takes the plural, as in "0 registros
    // encontrados...".
    EXPECT_EQ(s.lblRegistro.Caption(),
              c.found.size() == 1 ? std::string("1 registro encontrado...")
                                  : std::to_string(c.found.size()) + " registros encontrados...");
  }
  // The seven seeded rows are still there after the typed SQL fragment.
  EXPECT_EQ(conn().open("SELECT count(*) FROM Test_Pessoa").Fields(0).Value().to_long(), 7);
}

TEST_F(SearchFormTest, TheGridShowsTheChosenColumnsAndHidesTheReturnedOne) {
  frmSearch s;
  // This field replaces the one shown in the first column but not the one searched: "ma" finds
  // Maria by her description, and the grid shows her document, 444.
  s.sField_Specific_ToSearch = "tpes_docu";
  s.sComplement = "'['+tpes_desc+']'";
  s.sWhereClause = "tpes_ativo = 1";
  set_up(s);
  EXPECT_EQ(s.Caption(), " Busca Simples: Pessoas de Teste");
  // The typed text still filters the matched column, not the one shown.
  EXPECT_EQ(search(s, "ma"), (Strings{"P4"}));
  ASSERT_EQ(s.rptSearch.Columns().Count(), 3);
  EXPECT_EQ(s.rptSearch.Rows().Row(0).Record()->Item(0).Value().text_or_empty(), "444");
  EXPECT_EQ(s.rptSearch.Columns().Column(0).Caption(), "Resultado");
  EXPECT_EQ(s.rptSearch.Columns().Column(1).Caption(), "Descrição ou Nome");
  EXPECT_EQ(s.rptSearch.Columns().Column(2).Caption(), "Código");
  EXPECT_TRUE(s.rptSearch.Columns().Column(1).Visible());
  EXPECT_FALSE(s.rptSearch.Columns().Column(2).Visible());
  // P3 does start with this text, but its tpes_ativo is 0 and the condition asks for 1.
  EXPECT_EQ(search(s, "olho"), Strings{}) << "the fixed condition holds";
}

TEST_F(SearchFormTest, ComplementsBecomeColumnLists) {
  struct Case {
    const char* complement;
    const char* columns;
  } cases[] = {
      {"'['+carr_docu_01+']'", "carr_docu_01  ,"},
      {"[a]+[b]", "a,  b,"},
      {"a", "a"},
      {"", ""},
  };
  // Quotes and brackets are dropped and each plus turns into a comma, so "[a]+[b]" becomes "a,
  // b,". A name without brackets gets no comma, and the blanks are part of the expected text.
  for (const Case& c : cases) {
    EXPECT_EQ(frmSearch::AcertasComplement(c.complement), c.columns) << c.complement;
  }
}

TEST_F(SearchFormTest, EachWayOfClosingReturnsTheChosenRowOrNothing) {
  struct Case {
    const char* name;
    std::function<void(frmSearch&)> user;
    const char* returned;
  } cases[] = {
      {"choose button",
       [](frmSearch& s) {
         s.txtSearch.SetText("maria");
         s.txtSearch.SetFocus();
         s.user_key(ui::vbKeyReturn);  // Enter in the box searches
         s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
         s.cmdClose.user_click();
       },
       "P4"},
      {"close box after selecting",
       [](frmSearch& s) {
         // The list is already filled, sorted by description, so row 1 is P6. Closing by the box
         // still returns the selected row; only Esc gives it up.
         s.rptSearch.user_select(s.rptSearch.Rows().Row(1));
         s.user_close();
       },
       "P6"},
      {"double click",
       [](frmSearch& s) { s.rptSearch.user_double_click(s.rptSearch.Rows().Row(0)); }, "P5"},
      {"nothing selected", [](frmSearch& s) { s.cmdClose.user_click(); }, ""},
      {"esc in the grid, then in the box",
       [](frmSearch& s) {
         // The selection survives the first Esc, which only leaves the grid, but the second one
         // returns nothing in spite of it.
         s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
         s.user_key(ui::vbKeyEscape);
         EXPECT_TRUE(s.Visible()) << "Esc in the grid only goes back to the box";
         EXPECT_EQ(s.ActiveControl(), &s.txtSearch);
         s.user_key(ui::vbKeyEscape);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.on_modal<frmSearch>([&](frmSearch& s) {
      EXPECT_EQ(s.Caption(), "Escolha a pessoa");
      c.user(s);
    });
    forms::search::GenericSearch request;
    request.table = "Test_Pessoa";
    request.search_field = "tpes_desc";
    request.return_field = "tpes_pkey";
    request.caption = "Escolha a pessoa";
    // Most of the cases select a row without searching first, so the grid has to be full when the
    // dialog opens.
    request.fill_at_once = true;
    EXPECT_EQ(forms::search::show(request), c.returned);
  }
}

TEST_F(SearchFormTest, TheSearchHookOfOtherAreasStartsEmptyAndReturnsTheKey) {
  host.on_modal<frmSearch>([](frmSearch& s) {
    EXPECT_EQ(s.Caption(), "Pessoa");
    EXPECT_EQ(s.rptSearch.Rows().Count(), 0);  // nothing listed before the user types
    s.txtSearch.SetText("jo");
    s.cmdLP_RefreshGrid.user_click();
    // "jo" finds João and then José, so row 1 is P1.
    s.rptSearch.user_select(s.rptSearch.Rows().Row(1));
    s.cmdClose.user_click();
  });
  EXPECT_EQ(forms::search::show_generic("Test_Pessoa", "tpes_desc", "tpes_pkey", "Pessoa"), "P1");
  // The key is also left in the shared return value, where callers that do not use the function's
  // result can read it.
  EXPECT_EQ(core::SearchReturnValue(), "P1");
}

}  // namespace
