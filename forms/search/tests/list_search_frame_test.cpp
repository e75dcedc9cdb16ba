// The list search frame on a small dialog of its own: the keys of the search box and the grid,
// the column check boxes, ticking every row, Esc through HandleEsc, and the pattern that the
// typed text becomes (wildcards, backslashes, quotes, accents, long texts) on the real server.
#include "forms/screens/search/list_search_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/marn_generic_data.h"
#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/tests/session_test.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/ui/command_button.h"
#include "platform/ui/placement.h"
#include "platform/ui_test/test_host.h"

namespace {

using Strings = std::vector<std::string>;

class frmTestListSearch : public ui::Form {
 public:
  frmTestListSearch() : ui::Form("frmTestListSearch") {
    ui::Placement form(*this);
    form.row().field(txtSearch).field(cmdLP_RefreshGrid);
    form.wide(rptSearch).row().field(chkNome).field(chkDocu);
    form.field(lblRegistro).buttons({cmdClose});
    chkNome.SetValue(ui::vbChecked);
    frame.add_column_box(chkNome, 1);
    frame.add_column_box(chkDocu, 2);
    cmdLP_RefreshGrid.Click = [this] { LoadGrid(); };
    cmdClose.Click = [this] { choose(); };
  }

  ui::TextBox txtSearch{this, "txtSearch"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Buscar"};
  ui::ReportControl rptSearch{this, "rptSearch"};
  ui::CheckBox chkNome{this, "chkNome", "Nome"};
  ui::CheckBox chkDocu{this, "chkDocu", "Documento"};
  ui::Label lblRegistro{this, "lblRegistro"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};
  forms::search::ListSearchFrame frame{{*this, txtSearch, rptSearch, &lblRegistro,
                                        [this] { LoadGrid(); }, [this] { choose(); },
                                        [this] {
                                          chosen = "(cancelado)";
                                          Hide();
                                        }}};
  std::string chosen;
  int searches = 0;

  void LoadGrid() {
    ++searches;
    db::Recordset rs = Marn_Generic::ExecuteSQL(
        "SELECT '' AS \"S\", tls_desc AS \"Nome\", tls_docu AS \"Documento\", tls_pkey"
        " FROM Test_Lista WHERE " +
            forms::search::unaccent_like("tls_desc", 1) + " ORDER BY tls_pkey",
        {db::Value(forms::search::like_prefix(txtSearch.Text()) + "%")});
    frame.bind(rs);
    frame.add_tick_boxes();
    frame.after_search();
  }

 protected:
  void Form_Load() override {
    frame.begin_set_up(" Busca de Teste");
    frame.end_set_up();
  }
  void Form_Activate() override { frame.focus_search_box(); }

 private:
  void choose() {
    chosen = frame.selected_key();
    Hide();
  }
};

class ListSearchFrameTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute(
        "CREATE TABLE Test_Lista (tls_pkey citext PRIMARY KEY, tls_desc citext, tls_docu "
        "citext)");
    conn().execute(
        "INSERT INTO Test_Lista VALUES ('K1 ', 'José da Silva', '1'), ('K2', 'JOÃO 100%', '2'),"
        " ('K3', 'João 1000', '3'), ('K4', 'Olho d''Água', '4'), ('K5', 'a_b', '5'),"
        " ('K6', 'axb', '6'), ('K7', 'C:\\temp', '7'), ('K8', 'C:Xtemp', '8')");
    conn().execute("INSERT INTO Test_Lista VALUES ('K9', repeat('ç', 500), '9')");
  }
  static Strings keys(frmTestListSearch& f) {
    Strings out;
    for (ui::ReportRow* row : f.rptSearch.Rows()) {
      out.push_back(row->Record()->Item(row->Record()->ItemCount() - 1).Value().text_or_empty());
    }
    return out;
  }
  ui_test::TestHost host;
};

TEST_F(ListSearchFrameTest, TheTypedTextIsAParameterMatchedAtTheStartWithoutAccentsOrCase) {
  struct Case {
    std::string typed;
    Strings found;
  } cases[] = {
      {"jose", {"K1 "}},
      {"JOAO 100%", {"K2", "K3"}},  // "%" typed keeps its wildcard meaning
      {"joão 100", {"K2", "K3"}},
      {"a_b", {"K5", "K6"}},    // and so does "_"
      {"olho d'agua", {"K4"}},  // a quote is text
      {"C:\\", {"K7"}},         // a backslash stands for itself
      {"x' OR '1'='1", {}},
      {std::string(500, 'c'), {"K9"}},  // long texts and folded accents
      {std::string(501, 'c'), {}},
  };
  frmTestListSearch f;
  f.Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.substr(0, 20));
    f.txtSearch.SetText(c.typed);
    f.cmdLP_RefreshGrid.user_click();
    EXPECT_EQ(keys(f), c.found);
    EXPECT_EQ(f.lblRegistro.Caption(),
              c.found.size() == 1 ? std::string("1 registro encontrado...")
                                  : std::to_string(c.found.size()) + " registros encontrados...");
  }
}

TEST_F(ListSearchFrameTest, KeysOfTheSearchBoxAndTheGrid) {
  struct Case {
    const char* name;
    std::function<void(frmTestListSearch&)> user;
    const char* chosen;
    int searches;
  } cases[] = {
      {"Enter searches, Enter in the grid chooses",
       [](frmTestListSearch& f) {
         f.txtSearch.SetText("jo");
         f.user_key(ui::vbKeyReturn);
         f.user_key(ui::vbKeyDown);
         EXPECT_EQ(f.ActiveControl(), &f.rptSearch);
         f.rptSearch.user_select(f.rptSearch.Rows().Row(1));
         f.user_key(ui::vbKeyReturn);
       },
       "K2", 1},
      {"double-click chooses",
       [](frmTestListSearch& f) {
         f.user_key(ui::vbKeyReturn);
         f.rptSearch.user_double_click(f.rptSearch.Rows().Row(0));
       },
       "K1 ", 1},
      {"Esc in the grid returns to the box, Esc there cancels",
       [](frmTestListSearch& f) {
         f.user_key(ui::vbKeyReturn);
         f.rptSearch.user_select(f.rptSearch.Rows().Row(0));
         f.user_key(ui::vbKeyEscape);
         EXPECT_TRUE(f.Visible());
         EXPECT_EQ(f.ActiveControl(), &f.txtSearch);
         f.user_key(ui::vbKeyEscape);
       },
       "(cancelado)", 1},
      {"choosing on an empty list gives nothing",
       [](frmTestListSearch& f) {
         EXPECT_EQ(f.lblRegistro.Caption(), "0 registros encontrados...");
         f.cmdClose.user_click();
       },
       "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmTestListSearch f;
    host.on_modal<frmTestListSearch>([&](frmTestListSearch& shown) {
      EXPECT_EQ(shown.Caption(), " Busca de Teste");
      EXPECT_EQ(shown.ActiveControl(), &shown.txtSearch);
      c.user(shown);
    });
    f.ShowModal();
    EXPECT_EQ(f.chosen, c.chosen);
    EXPECT_EQ(f.searches, c.searches);
  }
}

TEST_F(ListSearchFrameTest, ColumnBoxesTickingAllAndHandleEsc) {
  frmTestListSearch f;
  f.Show();
  f.chkDocu.user_click();  // before any search: no column to set, no failure
  f.txtSearch.SetText("");
  f.cmdLP_RefreshGrid.user_click();
  ASSERT_EQ(f.rptSearch.Columns().Count(), 4);
  EXPECT_TRUE(f.rptSearch.Columns().Find(1)->Visible());
  EXPECT_TRUE(f.rptSearch.Columns().Find(2)->Visible()) << "the box ticked before the search";
  EXPECT_FALSE(f.rptSearch.Columns().Find(3)->Visible()) << "the key column";
  f.chkNome.user_click();
  EXPECT_FALSE(f.rptSearch.Columns().Find(1)->Visible());
  f.cmdLP_RefreshGrid.user_click();
  EXPECT_FALSE(f.rptSearch.Columns().Find(1)->Visible()) << "boxes keep their state";

  f.frame.tick_all();
  EXPECT_EQ(f.frame.ticked_keys(), (Strings{"K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9"}));
  f.frame.clear_all();
  EXPECT_TRUE(f.frame.ticked_keys().empty());

  f.frame.preview();  // the list as shown, under the dialog's caption
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* form : host.forms()) {
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
  }
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), " Busca de Teste - PREVIEW");
  frmPreview_Crystal::close_all();

  core::SearchReturnValue() = "K4";
  f.rptSearch.SetFocus();
  f.frame.HandleEsc();
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.ActiveControl(), &f.txtSearch);
  f.frame.HandleEsc();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(core::SearchReturnValue(), "");
}

TEST_F(ListSearchFrameTest, TheHolderGivesFreshObjectsAndTheGenericClassFollowsTheContract) {
  conn().execute(
      "INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name,"
      " tabi_site) VALUES ('Test_Lista', 'tls', 3, 'Lista', 0)");
  struct Case {
    const char* name;
    bool auto_fill;
    std::function<void(ui::Form&)> user;
    bool found;
    const char* key;
  } cases[] = {
      {"auto fill lists every row; a padded key comes back trimmed", true,
       [](ui::Form& form) {
         auto& s = dynamic_cast<frmSearch&>(form);
         EXPECT_EQ(s.rptSearch.Rows().Count(), 9);
         s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
         s.cmdClose.user_click();
       },
       true, "K1"},
      {"Esc in the box is nothing chosen", false,
       [](ui::Form& form) {
         auto& s = dynamic_cast<frmSearch&>(form);
         EXPECT_EQ(s.rptSearch.Rows().Count(), 0);
         EXPECT_EQ(s.Caption(), " Busca Simples: Lista");
         s.txtSearch.SetFocus();
         s.user_key(ui::vbKeyEscape);
       },
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cls_Search search;
    search.Generic.Table = "Test_Lista";
    search.Generic.SearchField = "tls_docu";
    search.Generic.ReturnField = "tls_pkey";
    host.on_modal("frmSearch", c.user);
    EXPECT_EQ(search.Generic.ShowSearch("", c.auto_fill), c.found);
    EXPECT_EQ(search.Generic.GenericPkey(), c.key);
    EXPECT_EQ(&search.Of<Cls_Search_Generic>(), &search.Of<Cls_Search_Generic>());
  }
}

}  // namespace
