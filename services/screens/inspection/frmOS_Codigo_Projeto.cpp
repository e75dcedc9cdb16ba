/*
 * Lists extinguisher project codes by manufacturer in a console and edits one at a time in a
 * dialog. A code may belong to no manufacturer: the record then has an empty key, while the combos
 * use the text "NULL", and VoqLoad and cmdSalvar_Click translate between the two. The dialog's
 * lists are loaded before a record is shown, and its success flag outlives the hidden form. The
 * console reloads with its current filter after a successful edit or delete.
 */
#include "services/screens/inspection/frmOS_Codigo_Projeto.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "services/inspection/project_code_store.h"
#include "services/inspection/unit_store.h"
#include "services/screens/inspection/identification_frame.h"
#include "services/screens/inspection/record_console.h"

namespace services::inspection {

namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kNoFactory = "<SEM FABRICANTE>";
constexpr const char* kNoFactoryKey = "NULL";  // the console's filter of the codes of no one

// Gives the column indexes and also the order in which Load_CodProj adds the items, so the two
// must change together.
enum Column { kcFabricante, kcCodigo, kcCarga, kcAgente, kcTeste, kcNormal, kcCapacidade, kcKey };

}  // namespace

frmOS_Codigo_Projeto::frmOS_Codigo_Projeto() : ui::Form("frmOS_Codigo_Projeto") {
  SetCaption("Código de Projeto");
  txtCodigo_Projeto.SetMaxLength(30);
  txtCarga_Nominal.SetMaxLength(20);
  txtCapacidade.SetMaxLength(30);
  ui::Placement(grpLabel)
      .field("Fabricante:", cboFabricante)
      .field("Código de Projeto:", txtCodigo_Projeto)
      .field("Carga Nominal:", txtCarga_Nominal)
      .field("Agente Extintor:", cboAgente_Extintor)
      .row()
      .field("Pressão de Teste do Recipiente:", txtPressao_Teste)
      .field(lblUnidade_Teste)
      .done()
      .row()
      .field("Pressão Normal do Carregamento:", txtPressao_Normal)
      .field(lblUnidade_Normal)
      .done()
      .field("Capacidade Extintora:", txtCapacidade)
      .field("Norma Técnica:", cboNorma);
  ui::Placement(*this).wide(grpLabel).buttons({cmdSalvar, cmdFechar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  // Closing clears success_ first, so the dialog reports no change.
  cmdFechar.Click = [this] {
    success_ = false;
    Hide();
  };
}

// Fills the lists that VoqLoad later searches by key. None of them gets an initial choice here, so
// "<SEM FABRICANTE>" has to be picked deliberately.
void frmOS_Codigo_Projeto::Form_Load() {
  Voq_Proc::CenterForm(*this);
  ui::add_keyed(cboFabricante, kNoFactory, kNoFactoryKey);
  for (const Entry& e : factories(conn())) ui::add_keyed(cboFabricante, e.text, e.key);
  for (const Entry& e : agents(conn())) ui::add_keyed(cboAgente_Extintor, e.text, e.key);
  for (const Entry& e : norms(conn())) ui::add_keyed(cboNorma, e.text, e.key);
}

// An unknown key returns early and leaves the form and key_ untouched.
void frmOS_Codigo_Projeto::VoqLoad(const std::string& sEcpj_Pkey) {
  const std::optional<ProjectCodeRecord> r = load_project_code(conn(), sEcpj_Pkey);
  if (!r) return;
  // Goes back as the record's key on saving; it stays empty for a new code.
  key_ = r->pkey;
  cboFabricante.SetListIndex(-1);
  // An empty manufacturer key is looked up as "NULL", which selects "<SEM FABRICANTE>" instead of
  // leaving the combo blank.
  cboFabricante.SetListIndex(
      ui::find_key(cboFabricante, r->fact_fkey.empty() ? kNoFactoryKey : r->fact_fkey));
  txtCodigo_Projeto.SetText(r->codigo);
  txtCarga_Nominal.SetText(r->carga);
  cboAgente_Extintor.SetListIndex(ui::find_key(cboAgente_Extintor, r->tage_fkey));
  txtPressao_Teste.SetValue(r->pressao_teste);
  txtPressao_Normal.SetValue(r->pressao_normal);
  txtCapacidade.SetText(r->capacidade);
  // There is no placeholder entry for the standard, so a record without one shows an empty combo,
  // index -1.
  cboNorma.SetListIndex(r->nbrt_fkey.empty() ? -1 : ui::find_key(cboNorma, r->nbrt_fkey));
}

// Shows the warning and changes nothing else, so what was typed is still there for another
// attempt.
void frmOS_Codigo_Projeto::refuse(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle, "",
                           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning,
                           Voq_Proc::kTaskIconInformation);
}

// Checks run in the order of the fields and stop at the first one missing. The two pressures and
// the standard are not checked, so they may be left out.
void frmOS_Codigo_Projeto::cmdSalvar_Click() {
  const char* kIncomplete = "Preenchimento Incompleto";
  // Only the absence of a choice is refused. "<SEM FABRICANTE>" is an entry with an index of its
  // own and passes.
  if (cboFabricante.ListIndex() < 0) return refuse(kIncomplete, "Selecione o fabricante primeiro.");
  if (vb::Trim(txtCodigo_Projeto.Text()).empty())
    return refuse(kIncomplete, "Informe o código de projeto.");
  if (vb::Trim(txtCarga_Nominal.Text()).empty())
    return refuse(kIncomplete, "Informe a carga nominal.");
  if (cboAgente_Extintor.ListIndex() < 0) return refuse(kIncomplete, "Informe o agente extintor.");
  if (vb::Trim(txtCapacidade.Text()).empty())
    return refuse(kIncomplete, "Informe a capacidade extintora.");
  // The edit permission is asked for only once the form is complete, and before anything is
  // stored.
  if (!may_edit_units()) return;
  ProjectCodeRecord r;
  r.pkey = key_;
  const std::string factory = ui::selected_key(cboFabricante);
  // The reverse of the step in VoqLoad: "NULL" is a key of the combo only and is stored as an
  // empty manufacturer key.
  r.fact_fkey = factory == kNoFactoryKey ? std::string() : factory;
  r.codigo = txtCodigo_Projeto.Text();
  r.carga = txtCarga_Nominal.Text();
  r.tage_fkey = ui::selected_key(cboAgente_Extintor);
  r.pressao_teste = txtPressao_Teste.Value();
  r.pressao_normal = txtPressao_Normal.Value();
  r.capacidade = txtCapacidade.Text();
  r.nbrt_fkey = ui::selected_key(cboNorma);
  const ProjectCodeOutcome outcome = save_project_code(conn(), r);
  // A failed save keeps the dialog open. A message beginning with "Já existe" is titled as
  // repeated data, any other with the form's own subject.
  if (!outcome.saved)
    return refuse(
        outcome.message.rfind("Já existe", 0) == 0 ? "Dados Repetidos" : "Código de Projeto",
        outcome.message);
  // Set only once the store has accepted the record, so an earlier refusal does not count as
  // success.
  success_ = true;
  Hide();
}

frmOS_Codigo_Projeto_Main::frmOS_Codigo_Projeto_Main() : ui::Form("frmOS_Codigo_Projeto_Main") {
  SetCaption("Manutenção de Códigos de Projeto - Extintores");
  ui::Placement(*this)
      .field(panLabel)
      .row()
      .field("Fabricante:", cboFabricante)
      .done()
      .buttons({cmdNovo, cmdDetalhes, cmdExcluir})
      .wide(rptCodProj)
      .buttons({cmdFechar});
  // The number flag right-aligns the two pressure columns and their headers; the others keep the
  // control's default. A width of 0 marks the hidden key column.
  const struct {
    int index;
    const char* caption;
    int width;
    bool number;
  } columns[] = {{kcFabricante, "Fabricante", 20, false}, {kcCodigo, "Código Projeto", 15, false},
                 {kcCarga, "Carga Nominal", 10, false},   {kcAgente, "Ag Extintor", 10, false},
                 {kcTeste, "Press Teste", 15, true},      {kcNormal, "Press Normal", 15, true},
                 {kcCapacidade, "Capacidade", 15, false}, {kcKey, "", 0, false}};
  for (const auto& c : columns) {
    ui::ReportColumn& col = rptCodProj.Columns().Add(c.index, c.caption, c.width, c.width > 0);
    col.SetEditable(false);
    if (c.number) {
      col.SetAlignment(ui::vbRightJustify);
      col.SetHeaderAlignment(ui::vbRightJustify);
    }
    if (c.width == 0) col.SetVisible(false);
  }
  cboFabricante.Click = [this] { cboFabricante_Click(); };
  cmdNovo.Click = [this] { CommandBars_Execute("Novo"); };
  cmdDetalhes.Click = [this] { CommandBars_Execute("Detalhes"); };
  cmdExcluir.Click = [this] { CommandBars_Execute("Excluir"); };
  cmdFechar.Click = [this] { Unload(); };
}

void frmOS_Codigo_Projeto_Main::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The two special entries come before the manufacturers, so index 0, chosen below, means no
  // filter.
  ui::add_keyed(cboFabricante, "<TODOS>", "");
  ui::add_keyed(cboFabricante, kNoFactory, kNoFactoryKey);
  for (const Entry& e : factories(conn())) ui::add_keyed(cboFabricante, e.text, e.key);
  cboFabricante.SetListIndex(0);
}

// Also called after a save or a delete, which keeps the user's current filter in place.
void frmOS_Codigo_Projeto_Main::cboFabricante_Click() {
  Load_CodProj(ui::selected_key(cboFabricante));
}

// Empties the grid and refills it from the query. The filter takes the keys of the console's
// combo, including "" and "NULL".
void frmOS_Codigo_Projeto_Main::Load_CodProj(const std::string& filter) {
  rptCodProj.Records().DeleteAll();
  for (const ProjectCodeRow& p : project_code_rows(conn(), filter)) {
    ui::ReportRecord& r = rptCodProj.Records().Add();
    // Pointers spare a copy of each text in the list. The four fields fill indexes 0 to 3 in enum
    // order.
    for (const std::string* v : {&p.fabricante, &p.codigo, &p.carga, &p.agente})
      r.AddItem(vb::Variant(*v));
    // Fills indexes 4 and 5, leaving 6 for the capacity and 7 for the key. The value stays
    // numeric; only its caption takes the two-decimal format.
    for (double v : {p.pressao_teste, p.pressao_normal})
      r.AddItem(vb::Variant(v)).SetCaption(vb::Format(vb::Variant(v), "Standard"));
    r.AddItem(vb::Variant(p.capacidade));
    r.AddItem(vb::Variant(p.pkey));
  }
  rptCodProj.Populate();
  rptCodProj.Redraw();
}

// Empty when the selection is not a unit row, which callers must test before opening a record.
std::string frmOS_Codigo_Projeto_Main::selected_key() {
  ui::ReportRecord* r = selected_unit(rptCodProj);
  return r ? cell_text(*r, kcKey) : std::string();
}

// The list is read again only when the dialog succeeded; an empty key asks for a new code.
void frmOS_Codigo_Projeto_Main::open_dialog(const std::string& key) {
  if (run_record_dialog<frmOS_Codigo_Projeto>(key)) cboFabricante_Click();
}

// "Novo" comes first because it needs no selection. "Detalhes" without a selection does nothing,
// and unknown keys end at the "Excluir" test.
void frmOS_Codigo_Projeto_Main::CommandBars_Execute(const std::string& key) {
  if (key == "Novo") return open_dialog({});
  const std::string selected = selected_key();
  if (key == "Detalhes") {
    if (!selected.empty()) open_dialog(selected);
    return;
  }
  if (key != "Excluir") return;
  // The selected key is handed over even when empty, along with the callback that deletes. A true
  // result is what triggers the reload.
  if (delete_confirmed(tskDialog, "Confirma a exclusão do código de projeto?", selected,
                       [&] { return delete_project_code(conn(), selected).message; }))
    cboFabricante_Click();
}

}  // namespace services::inspection
