/*
 * Maintains the grades and, for the chosen grade and one of three levels, the rows that add to a
 * product's code and description. Choosing a grade or a level reloads the grid through
 * Carregar_Desdobramentos. Grades are named in a separate dialog that only collects the fields,
 * while the main form asks the right and stores them. Grid cells are edited in place and stored
 * cell by cell, so there is no save button for the rows. Ids travel out of sight, at the end of
 * the grade's list text and in a hidden grid column.
 */
#include "products/screens/codes/frmProduct_Configuracao_Grade.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/utf8.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "products/codes/code_rights.h"
#include "products/codes/grade_store.h"

namespace products::codes {
namespace {

// The grades shape the products: changing them takes the product card's edit right.
constexpr const char* kRightsForm = "frmProduct_New";
// Column numbers of the grid and also the positions of the items in a record, so
// Carregar_Desdobramentos must add its items in this order.
enum { kCode = 0, kDesc, kKey };

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmProduct_Configuracao_Grade_Detalhes::frmProduct_Configuracao_Grade_Detalhes()
    : ui::Form("frmProduct_Configuracao_Grade_Detalhes") {
  SetCaption(" Grade");
  txtNome.SetMaxLength(60);
  txtObservacoes.SetMultiLine(true);
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] {
    success_ = false;
    Hide();
  };
  ui::Placement form(*this);
  form.field("Nome:", txtNome).field("Observações:", txtObservacoes).field(chkInativa);
  form.buttons({cmdSalvar, cmdFechar});
}

void frmProduct_Configuracao_Grade_Detalhes::Form_Load() { Voq_Proc::CenterForm(*this); }

// Fills the fields for an edit; a grade that is not found leaves them blank.
void frmProduct_Configuracao_Grade_Detalhes::VoqLoad(int grade_id) {
  if (const std::optional<Grade> g = grade(grade_id)) {
    txtNome.SetText(g->name);
    txtObservacoes.SetText(g->notes);
    chkInativa.SetValue(g->inactive ? 1 : 0);
  }
}

void frmProduct_Configuracao_Grade_Detalhes::cmdSalvar_Click() {
  if (vb::Trim(txtNome.Text()).empty()) {
    warn("Preencha o nome corretamente.");
    return;
  }
  // Nothing is stored here: the flag tells the opening form to read the fields, and hiding instead
  // of unloading keeps them readable for it.
  success_ = true;
  Hide();
}

frmProduct_Configuracao_Grade::frmProduct_Configuracao_Grade()
    : ui::Form("frmProduct_Configuracao_Grade") {
  SetCaption("Configuração - Grade");
  // Set before the Click handlers are attached, so choosing the starting level cannot trigger a
  // grid load during construction.
  optNivel_1.SetValue(true);
  cboGrade.Click = [this] { Carregar_Desdobramentos(); };
  for (ui::OptionButton* o : {&optNivel_1, &optNivel_2, &optNivel_3})
    o->Click = [this] { Carregar_Desdobramentos(); };
  cmdNova_Grade.Click = [this] { cmdNova_Grade_Click(); };
  cmdAlterar_Grade.Click = [this] { cmdAlterar_Grade_Click(); };
  cmdExcluir_Grade.Click = [this] { cmdExcluir_Grade_Click(); };
  cmdAdicionar_Resposta.Click = [this] { cmdAdicionar_Resposta_Click(); };
  cmdRemover_Resposta.Click = [this] { cmdRemover_Resposta_Click(); };
  rptDesdobramentos.SetAllowEdit(true);
  rptDesdobramentos.ValueChanging = [](ui::ReportRow&, ui::ReportColumn& column,
                                       ui::ReportRecordItem& item, vb::Variant& value, bool&) {
    // The limits are 30 characters for the code part and 60 for the description; 0 marks a column
    // whose value is left alone.
    const int limit = column.ItemIndex() == kCode ? 30 : column.ItemIndex() == kDesc ? 60 : 0;
    if (limit == 0) return;
    // The inner trim keeps leading blanks from using up the limit, and the outer one removes a
    // blank left at the end when the cut falls just after a word.
    value = vb::Trim(ui::utf8::substr(vb::Trim(value.text_or_empty()), 0, limit));
    item.SetCaption(value.text_or_empty());
  };
  rptDesdobramentos.ValueChanged = [](ui::ReportRow& row, ui::ReportColumn& column,
                                      ui::ReportRecordItem& item) {
    // The right is asked for each edited cell, and without it nothing is written to the store.
    if (!row.Record() || !codes::may(kRightsForm, codes::Change::Edit)) return;
    const int id = static_cast<int>(row.Record()->Item(kKey).Value().to_long());
    const std::string text = item.Value().text_or_empty();
    // Just the edited text is handed over; nullopt stands for the column that was not edited.
    if (column.ItemIndex() == kCode) set_grade_row(id, text, std::nullopt);
    if (column.ItemIndex() == kDesc) set_grade_row(id, std::nullopt, text);
  };
  ui::Placement form(*this);
  form.field("Grade:", cboGrade).buttons({cmdNova_Grade, cmdAlterar_Grade, cmdExcluir_Grade});
  form.wide(fraDesdobramentos);
  ui::Placement(fraDesdobramentos)
      .row()
      .field(optNivel_1)
      .field(optNivel_2)
      .field(optNivel_3)
      .done()
      .wide(rptDesdobramentos)
      .buttons({cmdAdicionar_Resposta, cmdRemover_Resposta});
}

void frmProduct_Configuracao_Grade::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The columns are rebuilt from nothing, so loading the form again does not add them twice.
  rptDesdobramentos.Columns().DeleteAll();
  rptDesdobramentos.Columns().Add(kCode, "Complemento Código", 50, true).SetEditable(true);
  rptDesdobramentos.Columns().Add(kDesc, "Complemento Descrição", 50, true).SetEditable(true);
  // Carries the row's id for editing and removal without showing it to the user.
  ui::ReportColumn& key = rptDesdobramentos.Columns().Add(kKey, "", 0, false);
  key.SetVisible(false);
  Carregar_Grades();
}

// Reads the id back from the last ten characters of the entry, enough for the largest int,
// 2147483647. For id 37 they are eight blanks and "37", giving 37. The result 0 means that no
// grade is chosen, so callers test for it.
int frmProduct_Configuracao_Grade::chosen_grade() const {
  if (cboGrade.ListIndex() < 0) return 0;
  return static_cast<int>(vb::Val(vb::Trim(vb::Right(cboGrade.Text(), 10))));
}

// Level 1 is the answer whenever neither of the other two buttons is set.
int frmProduct_Configuracao_Grade::level() const {
  if (optNivel_2.Value()) return 2;
  if (optNivel_3.Value()) return 3;
  return 1;
}

void frmProduct_Configuracao_Grade::Carregar_Grades() {
  cboGrade.Clear();
  // The rows belong to a grade that is no longer selected once the list is cleared, so the grid is
  // emptied with it.
  rptDesdobramentos.Records().DeleteAll();
  rptDesdobramentos.Populate();
  // The 200 blanks push the id out of the visible part and keep the name out of the ten characters
  // chosen_grade() reads, even when the id has a single digit.
  for (const Grade& g : grades())
    cboGrade.AddItem(g.name + std::string(200, ' ') + std::to_string(g.id));
}

// Used after a reload to return to a grade by id, since its position may have changed. An id that
// is not listed leaves the selection as it is.
void frmProduct_Configuracao_Grade::select_grade(int id) {
  for (int i = 0; i < cboGrade.ListCount(); ++i) {
    if (static_cast<int>(vb::Val(vb::Trim(vb::Right(cboGrade.List(i), 10)))) == id) {
      cboGrade.SetListIndex(i);
      return;
    }
  }
}

void frmProduct_Configuracao_Grade::Carregar_Desdobramentos() {
  rptDesdobramentos.Records().DeleteAll();
  // Without a chosen grade the loop is skipped, and Populate below still runs so that the emptied
  // grid is shown.
  if (const int g = chosen_grade()) {
    for (const GradeRow& row : grade_rows(g, level())) {
      ui::ReportRecord& r = rptDesdobramentos.Records().Add();
      r.AddItem(row.code);
      r.AddItem(row.desc);
      r.AddItem(row.id);
    }
  }
  rptDesdobramentos.Populate();
}

void frmProduct_Configuracao_Grade::cmdNova_Grade_Click() {
  Forms().unload<frmProduct_Configuracao_Grade_Detalhes>();
  auto& dialog = Forms().renew<frmProduct_Configuracao_Grade_Detalhes>();
  dialog.Load();
  dialog.ShowModal();
  // The insert right is asked after the dialog was confirmed; if it is refused, the list stays as
  // it was.
  if (dialog.Success() && codes::may(kRightsForm, codes::Change::Insert)) {
    // The id 0 goes in because the grade has none yet; add_grade returns the real one, which
    // select_grade needs.
    const int id = add_grade(
        {0, dialog.txtNome.Text(), dialog.txtObservacoes.Text(), dialog.chkInativa.Value() != 0});
    Carregar_Grades();
    select_grade(id);
  }
  Forms().unload<frmProduct_Configuracao_Grade_Detalhes>();
}

void frmProduct_Configuracao_Grade::cmdAlterar_Grade_Click() {
  const int g = chosen_grade();
  if (g == 0) {
    warn("Selecione uma grade primeiro.");
    return;
  }
  Forms().unload<frmProduct_Configuracao_Grade_Detalhes>();
  auto& dialog = Forms().renew<frmProduct_Configuracao_Grade_Detalhes>();
  dialog.Load();
  dialog.VoqLoad(g);
  dialog.ShowModal();
  // The fields are read while the dialog is still loaded, so the unload has to stay after this
  // block.
  if (dialog.Success() && codes::may(kRightsForm, codes::Change::Edit)) {
    update_grade(
        {g, dialog.txtNome.Text(), dialog.txtObservacoes.Text(), dialog.chkInativa.Value() != 0});
    Carregar_Grades();
    select_grade(g);
  }
  Forms().unload<frmProduct_Configuracao_Grade_Detalhes>();
}

void frmProduct_Configuracao_Grade::cmdExcluir_Grade_Click() {
  const int g = chosen_grade();
  if (g == 0) {
    warn("Selecione uma grade primeiro.");
    return;
  }
  if (ui::MsgBox("Confirma exclusão da grade?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  if (!codes::may(kRightsForm, codes::Change::Delete)) return;
  delete_grade(g);
  // The reload leaves no grade selected and the grid empty, so no row of the deleted grade remains
  // on screen.
  Carregar_Grades();
}

void frmProduct_Configuracao_Grade::cmdAdicionar_Resposta_Click() {
  const int g = chosen_grade();
  if (g == 0) {
    warn("Selecione uma grade primeiro.");
    return;
  }
  if (!codes::may(kRightsForm, codes::Change::Insert)) return;
  // Adds the row to the level currently selected; its code and description are then typed into the
  // grid and stored by ValueChanged.
  add_grade_row(g, level());
  Carregar_Desdobramentos();
}

void frmProduct_Configuracao_Grade::cmdRemover_Resposta_Click() {
  // The count is tested first because Row(0) exists only when something is selected. A row without
  // a record has no id to delete. With several rows selected, the first one is removed.
  if (rptDesdobramentos.SelectedRows().Count() == 0 ||
      !rptDesdobramentos.SelectedRows().Row(0).Record())
    return;
  const int id = static_cast<int>(
      rptDesdobramentos.SelectedRows().Row(0).Record()->Item(kKey).Value().to_long());
  if (ui::MsgBox("Confirma exclusão do item seleiconado?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  if (!codes::may(kRightsForm, codes::Change::Delete)) return;
  delete_grade_row(id);
  Carregar_Desdobramentos();
}

// Opens the register modally on a fresh form, so no grade or level is carried over from an earlier
// visit.
void show_grade_register() {
  Forms().unload<frmProduct_Configuracao_Grade>();
  frmProduct_Configuracao_Grade& f = Forms().renew<frmProduct_Configuracao_Grade>();
  f.Load();
  f.ShowModal();
  Forms().unload<frmProduct_Configuracao_Grade>();
}

}  // namespace products::codes
