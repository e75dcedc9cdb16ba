// The settings editor: the section tree picks the panel and pages shown; loading fills the
// fields without leaving changes pending; saving writes every key as the row for all branches
// with its type and description, rewrites the per-report lists with their markers taken
// literally, and runs as one transaction that a failure leaves unwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/settings_pages/settings_store.h"
#include "shell/tests/settings_services.h"

namespace {

// Tests put rows straight into VOQ_Setting, open the form on them, act as the user would and read
// the table back. Rows must be in place before open(), which loads the fields.
class SettingsEditorTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    shell_test::install_settings_lists();
  }
  void row(const std::string& key, const std::string& value, const char* site = nullptr) {
    // An insert that meets an existing row does nothing, so for a general row the update below
    // sets the value in either case. A branch row that already exists keeps its old value, as the
    // function returns first.
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES ($1, $2, $3)"
        " ON CONFLICT DO NOTHING",
        {db::Value(key), db::Value(value), site ? db::Value(site) : db::Value::null()});
    if (site) return;
    conn().execute(
        "UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1 AND sett_site IS NULL",
        {db::Value(key), db::Value(value)});
  }
  // key=value of every row whose key holds the text, by key.
  std::vector<std::string> rows_like(const std::string& text) {
    // strpos compares literally, so "_" in the text matches just an underscore, which LIKE would
    // not ensure. The key is put in upper case but the text is not, so callers pass capitals. A
    // branch row ends in its site, as in SERIE_NOT_SHOW_ALL=7@002; for a general row the null site
    // makes the suffix empty.
    db::Recordset rs = conn().open(
        "SELECT upper(sett_pkey::text) || '=' || coalesce(sett_valu, '') || coalesce('@' || "
        "sett_site, '')"
        " FROM VOQ_Setting WHERE strpos(upper(sett_pkey::text), $1) > 0 ORDER BY 1",
        {db::Value(text)});
    std::vector<std::string> out;
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  std::unique_ptr<frmControl_Panel_Settings> open() {
    auto form = std::make_unique<frmControl_Panel_Settings>();
    form->Load();
    form->Show();
    return form;
  }
  // The user picks the tree node of that path.
  static void pick(frmControl_Panel_Settings& f, const std::string& path) {
    // Tree items are numbered from 1, unlike the records and rows of the report grids, which start
    // at 0.
    for (int i = 1; i <= f.trvSettings.Count(); ++i) {
      if (f.trvSettings.Item(i).FullPath() == path)
        return f.trvSettings.user_click(f.trvSettings.Item(i));
    }
    // FAIL returns from this helper alone, so the calling test is marked failed but carries on.
    FAIL() << "no node " << path;
  }
  // Joins the first two columns of each record as "report|value", in the order the grid holds
  // them.
  std::vector<std::string> grid(ui::ReportControl& g) {
    std::vector<std::string> out;
    for (int i = 0; i < g.Records().Count(); ++i) {
      out.push_back(g.Records().Record(i).Item(0).Value().text_or_empty() + "|" +
                    g.Records().Record(i).Item(1).Value().text_or_empty());
    }
    return out;
  }

  ui_test::TestHost host;
};

TEST_F(SettingsEditorTest, TreeNodesShowTheirSectionAndPages) {
  auto f = open();
  // The order matters: a position in this array is the section number used in the cases below.
  ui::TabControl* panels[] = {&f->tabSett_Ambiente,  &f->tabSett_Cadastros, &f->tabSett_Compras,
                              &f->tabSett_Producao,  &f->tabSett_Vendas,    &f->tabSett_Sellpoint,
                              &f->tabSett_Financeiro};
  auto shown = [&] {
    // The result is -1 for no visible panel and 0 to 6 for exactly one. Once two are found it
    // stays at 99, which matches no case.
    int n = -1;
    for (int s = 0; s < 7; ++s) {
      if (panels[s]->Visible()) n = n == -1 ? s : 99;  // 99: more than one
    }
    return n;
  };
  EXPECT_EQ(shown(), -1);  // nothing until a node is picked
  EXPECT_EQ(f->trvSettings.Count(), 21);
  struct Case {
    const char* path;
    int section;
    int page;  // -1 every page
  } cases[] = {
      {"VoqMarn 5.0\\Ambiente\\Relatórios", 0, 1},
      {"VoqMarn 5.0\\Cadastros", 1, -1},
      {"VoqMarn 5.0\\Estoque e Compras\\Estoque", 2, 2},
      {"VoqMarn 5.0\\Produção", 3, -1},
      {"VoqMarn 5.0\\Vendas e Faturamento\\Serviços", 4, 3},
      {"VoqMarn 5.0\\Frente de Loja", 5, -1},
      {"VoqMarn 5.0\\Financeiro", 6, -1},
      {"VoqMarn 5.0", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ui::Node* node = nullptr;
    for (int i = 1; i <= f->trvSettings.Count(); ++i) {
      if (f->trvSettings.Item(i).FullPath() == c.path) node = &f->trvSettings.Item(i);
    }
    ASSERT_NE(node, nullptr);
    // Checked before the click, so the node has to be expanded from the start and not by being
    // picked.
    EXPECT_TRUE(node->Expanded());
    f->trvSettings.user_click(*node);
    EXPECT_EQ(shown(), c.section);
    // The root node hides the panels, so it has no pages to check and the page given in its case
    // is not used.
    if (c.section < 0) continue;
    ui::TabControl& tab = *panels[c.section];
    // For a section node every page is visible. For a page node just that one is: Estoque expects
    // page 2 visible, the others hidden, and page 2 current.
    for (int p = 0; p < tab.Tabs(); ++p) EXPECT_EQ(tab.TabVisible(p), c.page == -1 || p == c.page);
    if (c.page >= 0) EXPECT_EQ(tab.Tab(), c.page);
  }
  // Moving about the tree is not an edit.
  EXPECT_FALSE(f->pending());
}

TEST_F(SettingsEditorTest, LoadingFillsTheFieldsAndLeavesNothingPending) {
  row("REPORT_DIRECTORY", "/srv/relatorios/");
  row("SERIE_NOT_SHOW_ALL", "1");
  row("SERIE_NOT_SHOW_ALL", "0", "002");  // a branch's row is not the editor's
  // The values run against the order of the keys, so the expected grid V, W, X shows that the list
  // is sorted by value and that the number in the key plays no part.
  row("A.RPT_ANXO_5", "X.PDF");
  row("B.RPT_ANXO_0", "W.PDF");
  row("C.RPT_ANXO_X_ANXO_1", "V.PDF");  // the report part ends at the first marker
  row("D.RPTXANXOY0", "U.PDF");         // "_" is no wildcard
  row("E.RPT_PRNT_0", "HP");
  auto f = open();
  EXPECT_EQ(f->pan_REPORT_DIRECTORY.Text(), "/srv/relatorios/");
  EXPECT_EQ(f->chk_SERIE_NOT_SHOW_ALL.Value(), ui::vbChecked);
  EXPECT_EQ(grid(f->rptAnexo),
            (std::vector<std::string>{"C.RPT|V.PDF", "B.RPT|W.PDF", "A.RPT|X.PDF"}));
  EXPECT_EQ(grid(f->rptPrinter), (std::vector<std::string>{"E.RPT|HP"}));
  EXPECT_FALSE(f->loading());
  // Filling the fields from the rows must not count as an edit, or the form would open with
  // changes to save.
  EXPECT_FALSE(f->pending());
  EXPECT_FALSE(f->lblPendingChanges.Visible());

  // No panel is visible until a node is picked, so this comes before the click on the check box.
  pick(*f, "VoqMarn 5.0\\Ambiente");
  f->chk_SERIE_NOT_SHOW_ALL.user_click();
  EXPECT_TRUE(f->pending());
  EXPECT_TRUE(f->lblPendingChanges.Visible());
  EXPECT_TRUE(f->cmdSalvar.Enabled());
}

TEST_F(SettingsEditorTest, ProductSearchSizeLoadsByTheStoredPosition) {
  struct Case {
    const char* stored;  // null: no row
    // Positions 0 and 3 are taken as stored. A number past the list, a negative one, text, an
    // empty value and a missing row all fall back to position 1.
    int shown;
  } cases[] = {{"3", 3}, {"0", 0}, {"7", 1}, {"", 1}, {"-1", 1}, {"abc", 1}, {nullptr, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'SEARCH_PRODUCT_TOP'");
    if (c.stored) row("SEARCH_PRODUCT_TOP", c.stored);
    auto f = open();
    EXPECT_EQ(f->cboTopProduct.ListIndex(), c.shown);
    // Falling back to the default must not mark the form as changed either.
    EXPECT_FALSE(f->pending());
  }
  conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'SEARCH_PRODUCT_TOP'");
  auto f = open();
  pick(*f, "VoqMarn 5.0\\Ambiente\\Geral");
  f->cboTopProduct.user_select(3);
  f->cmdSalvar.user_click();
  // What is stored is the position in the list, not the text shown for it.
  EXPECT_EQ(rows_like("SEARCH_PRODUCT_TOP"), (std::vector<std::string>{"SEARCH_PRODUCT_TOP=3"}));
}

TEST_F(SettingsEditorTest, SaveWritesEveryKeyAndRenumbersTheLists) {
  // Starts from an empty table, so the rows read later come from this test or from the save
  // itself.
  conn().execute("DELETE FROM VOQ_Setting");
  row("A.RPT_ANXO_5", "X.PDF");
  row("B.RPT_ANXO_0", "W.PDF");
  row("B.RPT_ANXO_3", "Z.PDF", "002");  // of a branch: shown, and deleted by the save
  row("D.RPTXANXOY0", "U.PDF");         // no list row: kept
  row("E.RPT_PRNT_0", "HP");
  // The general row is missing, so the check box loads unticked and is saved as 0, while this
  // branch row must come through the save unchanged.
  row("SERIE_NOT_SHOW_ALL", "7", "002");
  auto f = open();
  EXPECT_EQ(f->rptAnexo.Records().Count(), 3);
  pick(*f, "VoqMarn 5.0\\Ambiente\\Relatórios");
  // Sorted by value the rows are W, X and Z, so index 2 is the branch's Z.PDF.
  f->rptAnexo.user_select(f->rptAnexo.Rows().Row(2));  // Z.PDF, last by value
  f->cmdAnexo_Remove.user_click();
  EXPECT_EQ(grid(f->rptAnexo), (std::vector<std::string>{"B.RPT|W.PDF", "A.RPT|X.PDF"}));
  // The surrounding blanks are trimmed and the text is put in upper case, giving F.RPT and LASER
  // in the saved row.
  f->txtPrinter_RPT.SetText(" f.rpt ");
  f->txtPrinter.SetText(" laser ");
  f->cmdPrinter_Add.user_click();
  EXPECT_TRUE(f->pending());
  f->cmdSalvar.user_click();

  EXPECT_FALSE(f->pending());
  EXPECT_TRUE(f->loaded());  // the form stays open
  // The save numbers the list from 0 in grid order: W.PDF keeps 0 and X.PDF moves from 5 to 1. The
  // old numbers must be deleted, or A.RPT_ANXO_5 would remain beside its new row.
  EXPECT_EQ(rows_like("ANXO"), (std::vector<std::string>{"A.RPT_ANXO_1=X.PDF", "B.RPT_ANXO_0=W.PDF",
                                                         "D.RPTXANXOY0=U.PDF"}));
  // The added printer follows the loaded one and so takes number 1.
  EXPECT_EQ(rows_like("PRNT"), (std::vector<std::string>{"E.RPT_PRNT_0=HP", "F.RPT_PRNT_1=LASER"}));
  db::Recordset rs = conn().open(
      "SELECT sett_pkey, sett_type, sett_valu, sett_desc, sett_modu FROM VOQ_Setting"
      " WHERE sett_site IS NULL AND sett_pkey IN ('REPORT_DIRECTORY', 'MOZILLA_THUNDERBIRD',"
      " 'SEARCH_PRODUCT_TOP', 'SERIE_NOT_SHOW_ALL', 'B.RPT_ANXO_0') ORDER BY sett_pkey");
  std::vector<std::string> written;
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::string line;
    for (int i = 0; i < 5; ++i) line += rs.Fields(i).Value().text_or_empty() + ";";
    written.push_back(line);
  }
  // Keys with no row beforehand are written too, with what the form showed: empty paths, list
  // position 1 and an unticked box as 0. Type N marks the numeric ones and S the texts.
  EXPECT_EQ(written,
            (std::vector<std::string>{
                "B.RPT_ANXO_0;S;W.PDF;ANEXO PRÉ-CONFIGURADO PARA ENVIO DE E-MAIL DE RPT;VoqMarn;",
                "MOZILLA_THUNDERBIRD;S;;LOCAL DO ARQUIVO THUNDERBIRD.EXE PARA INTEGRAÇÃO NO ENVIO "
                "DE E-MAILS;VoqMarn;",
                "REPORT_DIRECTORY;S;;LOCAL ONDE OS ARQUIVOS DE RELATÓRIO DO SISTEMA ESTÃO "
                "ARMAZENAD;VoqMarn;",
                "SEARCH_PRODUCT_TOP;N;1;QTDE DE REGISTROS QUE SERÃO RETORNADOS POR PADRÃO NA TELA "
                "DE BUSCA DE PRODUTOS E SERVIÇOS;VoqMarn;",
                "SERIE_NOT_SHOW_ALL;N;0;NÃO EXIBE A OPÇÃO <TODOS> NOS FILTROS DE SÉRIE "
                "FISCAL;VoqMarn;"}));
  // The save adds the general row next to the branch's and leaves the latter's 7 alone.
  EXPECT_EQ(rows_like("SERIE_NOT"),
            (std::vector<std::string>{"SERIE_NOT_SHOW_ALL=0", "SERIE_NOT_SHOW_ALL=7@002"}));

  // An empty list saved deletes every row of it.
  f->rptPrinter.Records().DeleteAll();
  // Deleting the records in code does not mark the form as changed, so the Remove click below is
  // needed before saving.
  f->rptPrinter.Populate();
  f->cmdPrinter_Remove.user_click();  // nothing selected: only the pending state
  EXPECT_TRUE(f->pending());
  f->cmdSalvar.user_click();
  EXPECT_TRUE(rows_like("_PRNT_").empty());
}

TEST_F(SettingsEditorTest, AFailedSaveWritesNothingAndKeepsTheChangesPending) {
  row("REPORT_DIRECTORY", "/antigo/");
  row("PEDIDO.RPT_ANXO_0", "A.PDF");
  // The last key the editor writes is refused by the server.
  conn().execute(
      "CREATE FUNCTION pg_temp.refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF NEW.sett_pkey = 'SERIE_NOT_SHOW_ALL' THEN RAISE EXCEPTION 'recusado'; END IF;"
      " RETURN NEW; END $$");
  // The trigger lets the other keys through, so the earlier writes do reach the table and must be
  // undone by the rollback. Its function is in pg_temp, PostgreSQL's schema for one connection, so
  // it does not outlast that connection.
  conn().execute(
      "CREATE TRIGGER refuse BEFORE INSERT OR UPDATE ON VOQ_Setting"
      " FOR EACH ROW EXECUTE FUNCTION pg_temp.refuse()");
  auto f = open();
  f->pan_REPORT_DIRECTORY.SetText("/novo/");
  pick(*f, "VoqMarn 5.0\\Ambiente\\Relatórios");
  // Saving an empty list deletes its rows, so this also checks that a deletion is undone.
  f->rptAnexo.Records().DeleteAll();
  f->cmdAnexo_Remove.user_click();
  host.answer(ui::vbOK);
  f->cmdSalvar.user_click();

  ASSERT_EQ(host.dialogs().size(), 1u);  // shown once the transaction is over
  EXPECT_NE(host.dialogs().back().text.find("Os parâmetros não foram salvos."), std::string::npos);
  // The edits stay in the form and still count as unsaved, so the user can try again.
  EXPECT_TRUE(f->pending());
  EXPECT_EQ(rows_like("REPORT_DIRECTORY"), (std::vector<std::string>{"REPORT_DIRECTORY=/antigo/"}));
  EXPECT_EQ(rows_like("_ANXO_"), (std::vector<std::string>{"PEDIDO.RPT_ANXO_0=A.PDF"}));
}

TEST_F(SettingsEditorTest, AValueOfTheWrongTypeIsRefusedNamingTheKey) {
  row("REPORT_DIRECTORY", "/antigo/");
  shell::SettingsSave save;
  // The valid setting comes first on purpose: the wrong type in the second must keep the first
  // from being written as well.
  save.settings = {{"REPORT_DIRECTORY", "S", "/novo/", "", ""},
                   {"SEARCH_PRODUCT_TOP", "N", "dois", "", ""}};
  try {
    shell::save_settings(save);
    FAIL() << "saved";
  } catch (const vb::RuntimeError& e) {
    EXPECT_NE(std::string(e.what()).find("SEARCH_PRODUCT_TOP"), std::string::npos) << e.what();
  }
  EXPECT_EQ(rows_like("REPORT_DIRECTORY"), (std::vector<std::string>{"REPORT_DIRECTORY=/antigo/"}));

  // A number may have blanks around it, a sign and a decimal comma, and may be empty. It is
  // refused with nothing after the separator, with a second separator or with an exponent. Text
  // fits S, and an unknown type such as X is refused.
  struct Case {
    const char* type;
    const char* value;
    bool fits;
  } cases[] = {{"N", "12", true},     {"N", " -1,5 ", true}, {"N", "", true},  {"N", "1.", false},
               {"N", "1,2,3", false}, {"N", "1e3", false},   {"S", "x", true}, {"X", "1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    // An empty fault text means the value fits its type.
    EXPECT_EQ(shell::setting_type_fault({"CHAVE", c.type, c.value, "", ""}).empty(), c.fits);
  }
}

TEST_F(SettingsEditorTest, TheMailProgramFolderMustHoldTheProgram) {
  // The database name in the path keeps runs against different databases from sharing the folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("voq_tb_" + database_name());
  std::filesystem::create_directories(dir / "com");
  std::filesystem::create_directories(dir / "sem");
  // Just "com" gets a file with the program's name. "sem" stays empty and stands for the wrong
  // choice.
  std::ofstream(dir / "com" / shell::kThunderbirdProgram) << "#!/bin/sh\n";
  row("MOZILLA_THUNDERBIRD", "/antigo/");
  auto f = open();
  pick(*f, "VoqMarn 5.0\\Ambiente\\Relatórios");

  host.answer_file(std::nullopt);  // cancelled: nothing changes
  f->cmd_MOZILLA_THUNDERBIRD_BROWSE.user_click();
  EXPECT_EQ(f->pan_MOZILLA_THUNDERBIRD.Text(), "/antigo/");
  EXPECT_FALSE(f->pending());

  host.answer_file((dir / "sem").string());
  host.answer(shell::kThunderbirdMissingText, ui::vbOK);
  f->cmd_MOZILLA_THUNDERBIRD_BROWSE.user_click();
  // A folder without the program empties the field instead of restoring the previous path, and the
  // form is not marked as changed.
  EXPECT_EQ(f->pan_MOZILLA_THUNDERBIRD.Text(), "");
  EXPECT_FALSE(f->pending());

  host.answer_file((dir / "com").string());
  f->cmd_MOZILLA_THUNDERBIRD_BROWSE.user_click();
  // The chosen folder is stored with a closing slash, which the dialog's answer does not have.
  EXPECT_EQ(f->pan_MOZILLA_THUNDERBIRD.Text(), (dir / "com").string() + "/");
  EXPECT_TRUE(f->pending());

  // The test never creates this folder: the report directory is taken as chosen, with the slash
  // added, and no program is looked for in it.
  host.answer_file("/srv/modelos");
  f->cmd_REPORT_DIRECTORY_Browse.user_click();
  EXPECT_EQ(f->pan_REPORT_DIRECTORY.Text(), "/srv/modelos/");
  std::filesystem::remove_all(dir);
}

TEST_F(SettingsEditorTest, ClosingWithChangesPendingAsksNothing) {
  auto f = open();
  pick(*f, "VoqMarn 5.0\\Ambiente");
  f->chk_SERIE_NOT_SHOW_ALL.user_click();
  f->cmdFechar.user_click();
  EXPECT_FALSE(f->loaded());
  EXPECT_TRUE(host.dialogs().empty());
  // The test inserts no row of its own, so this is the value stored before the form was opened.
  // The ticked box was dropped on closing.
  EXPECT_EQ(rows_like("SERIE_NOT_SHOW_ALL"), (std::vector<std::string>{"SERIE_NOT_SHOW_ALL=0"}));
}

}  // namespace
