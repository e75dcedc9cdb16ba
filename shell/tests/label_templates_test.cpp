// The label templates form on the real database: the chosen file's stored name, the first
// missing field reported alone, what an add writes and leaves in the fields, the list with the
// text of each usage, and removal, whose failure is reported rather than hidden.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "shell/labels/label_template_store.h"
#include "shell/screens/labels/frmControl_Panel_Etiquetas.h"

namespace {

// Each test drives the real form by clicks and reads the result from three places: the form's
// controls, the dialogs recorded by the host, and the table through the session's connection.
class LabelTemplatesTest : public voq::test::SessionTest {
 protected:
  std::unique_ptr<frmControl_Panel_Etiquetas> open() {
    auto f = std::make_unique<frmControl_Panel_Etiquetas>();
    f->Load();
    f->Show();
    return f;
  }
  // The answer is queued before the click because the file dialog opens during the click. An empty
  // optional stands for a cancelled dialog.
  void browse(frmControl_Panel_Etiquetas& f, std::optional<std::string> path) {
    host.answer_file(std::move(path));
    f.cmdBrowse.user_click();
  }
  // Goes through the same steps as a user: pick the file, fill the fields, choose a usage, click
  // add. The usage is an index into usage_options(), counted from 0. Nothing is checked here, so a
  // caller has to look at messages() or at the table to know whether the add went through.
  void add(frmControl_Panel_Etiquetas& f, const std::string& path, const std::string& name,
           int usage, const std::string& memo = {}) {
    browse(f, path);
    f.txtDesc_Rpt.SetText(name);
    f.txtMemo.SetText(memo);
    f.usage_options()[usage]->SetValue(true);
    f.cmdAdicionar.user_click();
  }
  // The grid's lines as "file|name|usage|memo".
  static std::vector<std::string> listed(frmControl_Panel_Etiquetas& f) {
    std::vector<std::string> out;
    const ui::ReportRows& rows = f.rptEtiq.Rows();
    for (int i = 0; i < rows.Count(); ++i) {
      const ui::ReportRecord* r = rows.Row(i).Record();
      std::string line;
      // An empty memo still gets its separator, so such a line ends in "|", as in
      // "livre.rpt|Avulsa|Impressão Livre|".
      for (int item : {frmControl_Panel_Etiquetas::kFile, frmControl_Panel_Etiquetas::kName,
                       frmControl_Panel_Etiquetas::kUsage, frmControl_Panel_Etiquetas::kMemo})
        line += (line.empty() ? "" : "|") + r->Item(item).Value().text_or_empty();
      out.push_back(line);
    }
    return out;
  }
  // The message boxes and task dialogs shown, file dialogs left out.
  std::vector<ui_test::ShownDialog> messages() const {
    // browse() leaves a file dialog in host.dialogs(), so counting that list directly would take
    // every pick for a message.
    std::vector<ui_test::ShownDialog> out;
    for (const ui_test::ShownDialog& d : host.dialogs())
      if (d.kind != ui_test::ShownDialog::Kind::FileDialog) out.push_back(d);
    return out;
  }
  // Counts in the table itself rather than in the grid, so a list that no longer agrees with the
  // database shows up.
  long rows_in_table() {
    db::Recordset rs = conn().open("SELECT COUNT(*) FROM VOQ_Report_Etiquetas");
    return rs.Fields(0).Value().to_long();
  }

  ui_test::TestHost host;
};

// Both "/" and "\" end a folder. The extension is added when the name does not already end in
// ".rpt" in some letter case: "etiqueta.rpt.bak" ends in ".bak" and so becomes
// "etiqueta.rpt.bak.rpt".
TEST_F(LabelTemplatesTest, TheChosenFileKeepsItsNameWithoutTheFolderAndEndsInRpt) {
  struct Case {
    const char* chosen;
    const char* stored;
  } cases[] = {
      {"/srv/relatorios/Etiqueta_Pedido.rpt", "Etiqueta_Pedido.rpt"},
      // An upper-case extension is the file's own: on a file system that tells cases apart,
      // another ".rpt" behind it would name no file.
      {"/home/ana/ETIQUETA.RPT", "ETIQUETA.RPT"},
      {"C:\\Relatorios\\Volume.Rpt", "Volume.Rpt"},
      {"/tmp/etiqueta", "etiqueta.rpt"},
      {"/tmp/etiqueta.rpt.bak", "etiqueta.rpt.bak.rpt"},
  };
  auto f = open();
  // One form serves all the cases, so each pick must also replace the name left by the one before.
  // The last case is the name the cancel further down has to leave in place.
  for (const Case& c : cases) {
    browse(*f, c.chosen);
    EXPECT_EQ(f->panBrowse.Caption(), c.stored) << c.chosen;
  }
  EXPECT_EQ(host.dialogs().back().title, "Selecione um RPT de Etiqueta");
  EXPECT_EQ(f->dlgFile.Filter(), "Arquivos RPT (*.rpt)|*.rpt");
  // A cancel leaves the chosen file as it was and shows nothing.
  browse(*f, std::nullopt);
  EXPECT_EQ(f->panBrowse.Caption(), "etiqueta.rpt.bak.rpt");
  EXPECT_TRUE(messages().empty());
}

TEST(LabelTemplateFileTest, TheStoredNameFindsItsFileInTheReportFolderWhateverTheCase) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  const fs::path folder =
      fs::temp_directory_path() / ("voq_label_folder_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "Sub.rpt");  // a folder is no template
  // "Pedido.rpt" and "pedido.RPT" must exist as two files, so this needs a file system that tells
  // cases apart. "Ação.rpt" is there to check that the comparison without case also covers
  // accented letters.
  for (const char* name : {"ETIQUETA.RPT", "Pedido.rpt", "pedido.RPT", "Ação.rpt"})
    std::ofstream(folder / name) << "[report]\n";
  struct Case {
    const char* stored;
    const char* found;  // "" for none
  } cases[] = {
      {"etiqueta.rpt", "ETIQUETA.RPT"},
      {"Pedido.rpt", "Pedido.rpt"},  // the exact name before one in another case
      {"pedido.RPT", "pedido.RPT"},
      {"AÇÃO.rpt", "Ação.rpt"},
      {"sub.rpt", ""},
      {"Volume.rpt", ""},
  };
  for (const Case& c : cases) {
    // A missing result is turned into "" so that found and not found compare as plain strings
    // against the table.
    const std::optional<fs::path> found = shell::find_label_template_file(folder, c.stored);
    EXPECT_EQ(found ? found->filename().string() : "", c.found) << c.stored;
  }
  // A folder that does not exist gives an empty result, not an exception.
  EXPECT_FALSE(shell::find_label_template_file(folder / "missing", "Pedido.rpt"));
  fs::remove_all(folder);
}

// The fields are checked in the order file, name, usage. The first case lacks all three and hears
// of the file alone; the third lacks name and usage and hears of the name, since a name of spaces
// counts as empty.
TEST_F(LabelTemplatesTest, OnlyTheFirstMissingFieldIsReportedAndNothingIsWritten) {
  struct Case {
    const char* file;  // "" for none chosen
    const char* name;
    bool usage;
    const char* instruction;
    const char* content;
  } cases[] = {
      {"", "", false, "Arquivo Inválido", "Informe corretamente o arquivo RPT da etiqueta."},
      {"", "Pedido", true, "Arquivo Inválido", "Informe corretamente o arquivo RPT da etiqueta."},
      {"/r/a.rpt", "   ", false, "Nome Inválido",
       "Especifique um nome para aparecer na lista de opções de etiquetas."},
      {"/r/a.rpt", "Pedido", false, "Uso Inválido",
       "Especifique corretamente a origem do uso desta etiqueta."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instruction + std::string(" ") + c.file + "/" + c.name);
    // A new form for each case, so that no file or usage chosen in the previous one fills a field
    // meant to be missing.
    auto f = open();
    if (*c.file != '\0') browse(*f, c.file);
    f->txtDesc_Rpt.SetText(c.name);
    if (c.usage) f->optUso_NF.SetValue(true);
    host.clear_dialogs();
    host.answer(ui::vbOK);
    f->cmdAdicionar.user_click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].instruction, c.instruction);
    EXPECT_EQ(messages()[0].text, c.content);
    EXPECT_EQ(messages()[0].icon, ui::tdiWarning);
    EXPECT_EQ(f->txtDesc_Rpt.Text(), c.name);  // the fields keep their values
    EXPECT_EQ(f->optUso_NF.Value(), c.usage);
    EXPECT_EQ(rows_in_table(), 0);
  }
}

TEST_F(LabelTemplatesTest, AnAddWritesOneUsageFlagAndEmptiesTheFieldsSoASecondClickReportsTheFile) {
  auto f = open();
  // Index 7 is the usage stored in retq_uso_nf_volume. The spaces around name and memo are
  // deliberate: the stored values below are expected without them.
  add(*f, "/srv/rpt/Volumes.rpt", "  Volumes da nota  ", 7, "  caixa grande ");
  EXPECT_TRUE(messages().empty());
  db::Recordset rs = conn().open(
      "SELECT retq_pkey, retq_nome_rpt, retq_desc_rpt, retq_memo, retq_uso_nf_volume,"
      " retq_uso_livre_lote FROM VOQ_Report_Etiquetas");
  ASSERT_FALSE(rs.EOF_());
  EXPECT_FALSE(rs.Fields("retq_pkey").Value().text_or_empty().empty());
  EXPECT_EQ(rs.Fields("retq_nome_rpt").Value().text_or_empty(), "Volumes.rpt");
  EXPECT_EQ(rs.Fields("retq_desc_rpt").Value().text_or_empty(), "Volumes da nota");
  EXPECT_EQ(rs.Fields("retq_memo").Value().text_or_empty(), "caixa grande");
  EXPECT_TRUE(rs.Fields("retq_uso_nf_volume").Value().to_bool());
  EXPECT_FALSE(rs.Fields("retq_uso_livre_lote").Value().to_bool());
  // Exactly one usage flag is set.
  std::string sum;
  // Builds "a::int + b::int + ..." over the column of each usage, so the sum is the number of
  // flags set in the row. With the volume flag already seen to be true, a sum of 1 means no other
  // one is.
  for (const shell::LabelUsage& u : shell::label_usages())
    sum += std::string(sum.empty() ? "" : " + ") + u.column + "::int";
  db::Recordset flags = conn().open("SELECT " + sum + " FROM VOQ_Report_Etiquetas");
  EXPECT_EQ(flags.Fields(0).Value().to_long(), 1);

  EXPECT_EQ(
      listed(*f),
      (std::vector<std::string>{"Volumes.rpt|Volumes da nota|Nota Fiscal (Volume)|caixa grande"}));
  EXPECT_EQ(f->panBrowse.Caption(), "");
  EXPECT_EQ(f->txtDesc_Rpt.Text(), "");
  EXPECT_EQ(f->txtMemo.Text(), "");
  for (const ui::OptionButton* o : f->usage_options()) EXPECT_FALSE(o->Value()) << o->Name();

  // Name and usage are filled in again, which leaves the file as the one thing missing. The
  // message therefore proves that the add forgot the chosen file and did not merely blank its
  // caption.
  f->txtDesc_Rpt.SetText("Outra");
  f->optUso_Livre.SetValue(true);
  host.answer(ui::vbOK);
  f->cmdAdicionar.user_click();
  EXPECT_EQ(host.dialogs().back().instruction, "Arquivo Inválido");
  EXPECT_EQ(rows_in_table(), 1);
}

TEST_F(LabelTemplatesTest, TheListShowsEachUsageByItsTextInNameOrderTwinsIncluded) {
  auto f = open();
  // The templates are added out of name order, so the order expected below comes from the list and
  // not from the adds.
  add(*f, "/r/op.rpt", "Produção", 14);
  add(*f, "/r/livre.rpt", "Avulsa", 0);
  add(*f, "/r/livre2.rpt", "avulsa", 8);
  add(*f, "/r/pv.rpt", "Pedido", 3);
  // A row set only by batch-free printing, which the form never writes, is unknown to the list.
  conn().execute(
      "INSERT INTO VOQ_Report_Etiquetas (retq_pkey, retq_nome_rpt, retq_desc_rpt,"
      " retq_uso_livre_lote) VALUES ('K-LOTE', 'lote.rpt', 'Lote livre', true)");
  // The row was inserted behind the form's back, so the list has to be read again before it can
  // show it.
  f->LoadTemplates();
  std::vector<std::string> lines = listed(*f);
  ASSERT_EQ(lines.size(), 5u);
  // Display names compare without case: the twins are both listed, side by side.
  std::vector<std::string> twins{lines[0], lines[1]};
  // The order between two names that compare equal is not fixed, so the twins are sorted before
  // the comparison: "livre.rpt" comes before "livre2.rpt" because "." sorts before "2".
  std::sort(twins.begin(), twins.end());
  EXPECT_EQ(twins, (std::vector<std::string>{"livre.rpt|Avulsa|Impressão Livre|",
                                             "livre2.rpt|avulsa|Texto Livre|"}));
  EXPECT_EQ(lines[2], "lote.rpt|Lote livre|? Desconhecido ?|");
  EXPECT_EQ(lines[3], "pv.rpt|Pedido|Pedido Venda (Itens Sintético c/Lote)|");
  EXPECT_EQ(lines[4], "op.rpt|Produção|OP (Item Fabricado Analítico)|");
}

TEST_F(LabelTemplatesTest, RemoveDeletesTheSelectedTemplateWithoutAskingAndNothingWithoutOne) {
  auto f = open();
  add(*f, "/r/a.rpt", "A", 0);
  add(*f, "/r/b.rpt", "B", 1);

  f->cmdRemover.user_click();  // no line selected
  EXPECT_EQ(rows_in_table(), 2);
  EXPECT_EQ(listed(*f).size(), 2u);

  // The list is in name order, so row 0 is "A" and the line left after the removal must be "B".
  f->rptEtiq.SetFocusedRow(&f->rptEtiq.Rows().Row(0));
  f->cmdRemover.user_click();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(listed(*f), (std::vector<std::string>{"b.rpt|B|Pedido Venda (Itens Analítico)|"}));
  EXPECT_EQ(rows_in_table(), 1);
}

TEST_F(LabelTemplatesTest, AFailedRemovalIsReportedAndKeepsTheTemplate) {
  auto f = open();
  add(*f, "/r/a.rpt", "A", 0);
  // A trigger that raises an error makes the real DELETE fail with a known text, which the message
  // must then carry to the user.
  conn().execute(
      "CREATE FUNCTION keep_labels() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'modelo em uso'; END $$");
  conn().execute(
      "CREATE TRIGGER keep_labels BEFORE DELETE ON VOQ_Report_Etiquetas"
      " FOR EACH ROW EXECUTE FUNCTION keep_labels()");
  f->rptEtiq.SetFocusedRow(&f->rptEtiq.Rows().Row(0));
  host.answer(ui::vbOK);
  f->cmdRemover.user_click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].text.find("modelo em uso"), std::string::npos);
  EXPECT_EQ(rows_in_table(), 1);
  EXPECT_EQ(listed(*f).size(), 1u);
  // The failure path must not leave a critical point open behind it.
  EXPECT_FALSE(Marn_Generic::InCriticalPoint());
}

TEST_F(LabelTemplatesTest, FecharUnloadsTheForm) {
  auto f = open();
  EXPECT_EQ(f->Caption(), "Modelos de Etiqueta");
  f->cmdFechar.user_click();
  EXPECT_FALSE(f->loaded());
}

}  // namespace
