/*
 * Pairs a console, which lists part numbers and runs commands on the selected one, with a dialog
 * that edits a single record. The dialog's combos are filled in Form_Load and VoqLoad then selects
 * in them by key, so loading must come first. Both dialog buttons hide the form instead of
 * unloading it, which leaves Sucess() readable afterwards. The console reloads its list when the
 * dialog or a delete reports success, and a hidden column carries each record's key.
 */
#include "services/screens/inspection/frmOS_Cil_PartNumber.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "services/inspection/cylinder_store.h"
#include "services/inspection/part_number_store.h"
#include "services/screens/inspection/frmExtin_Perfil_Verificacao.h"
#include "services/screens/inspection/identification_frame.h"
#include "services/screens/inspection/record_console.h"

namespace services::inspection {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Text of the entry with an empty key, which lets the standard and the leak instrument remain
// optional.
constexpr const char* kNotFilled = "<NÃO PREENCHIDO>";

// These values are both the column indexes and the order in which cboFabricante_Click adds its
// items. A new column needs its place in the enum, in the column table and in that sequence.
enum Column {
  kcFabricante,
  kcPartNumber,
  kcMinLbs,
  kcMinKg,
  kcMaxLbs,
  kcMaxKg,
  kcTrabalho,
  kcTrabalhoUn,
  kcEnsaio,
  kcEnsaioUn,
  kcLeak,
  kcKey
};

}  // namespace

frmOS_Cil_PartNumber::frmOS_Cil_PartNumber() : ui::Form("frmOS_Cil_PartNumber") {
  SetCaption("Part Number");
  txtPart_Number.SetMaxLength(30);
  ui::Placement(grpLabel)
      .field("Fabricante:", cboFabricante)
      .field("Part Number:", txtPart_Number)
      .field("Norma de Fabricação:", cboNorma)
      .field("Leak Utilizado:", cboInstrumento)
      .row()
      .field("Faixa Carregamento Mínima (Lbs/Kg):", txtFaixa_Carregamento_Minima_Lbs)
      .field(txtFaixa_Carregamento_Minima_Kg)
      .done()
      .row()
      .field("Faixa Carregamento Máxima (Lbs/Kg):", txtFaixa_Carregamento_Maxima_Lbs)
      .field(txtFaixa_Carregamento_Maxima_Kg)
      .done()
      .row()
      .field("Pressão Trabalho:", txtPressao_Normal)
      .field(cboPressao_Normal_UN)
      .done()
      .row()
      .field("Pressão Ensaio:", txtPressao_Teste)
      .field(cboPressao_Teste_UN)
      .done()
      .row()
      .field("Pressão de Envase @21ºC:", txtPressao_Envase)
      .field(cboPressao_Envase_UN)
      .done();
  ui::Placement(*this).wide(grpLabel).buttons({cmdSalvar, cmdFechar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  // Clears success_ before hiding, so closing counts as a cancel.
  cmdFechar.Click = [this] {
    success_ = false;
    Hide();
  };
}

// Must run before VoqLoad, which can select only entries that are already in the combos.
void frmOS_Cil_PartNumber::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The manufacturer gets no placeholder and no initial choice, because cmdSalvar_Click insists on
  // one.
  for (const Entry& e : factories(conn())) ui::add_keyed(cboFabricante, e.text, e.key);
  ui::add_keyed(cboNorma, kNotFilled, "");
  for (const Entry& e : norms(conn())) ui::add_keyed(cboNorma, e.text, e.key);
  // Entry 0 is the placeholder, so an untouched combo yields an empty key on saving.
  cboNorma.SetListIndex(0);
  ui::add_keyed(cboInstrumento, kNotFilled, "");
  for (const Entry& e : instruments(conn())) ui::add_keyed(cboInstrumento, e.text, e.key);
  cboInstrumento.SetListIndex(0);
  for (ui::ComboBox* u : {&cboPressao_Normal_UN, &cboPressao_Teste_UN, &cboPressao_Envase_UN})
    fill_pressure_units(*u);
}

// If no record is found, the form and key_ stay as they were.
void frmOS_Cil_PartNumber::VoqLoad(const std::string& sEpncl_Pkey) {
  const std::optional<PartNumberRecord> r = load_part_number(conn(), sEpncl_Pkey);
  if (!r) return;
  // Kept so that cmdSalvar_Click sends the record back under its own key; in a dialog opened for a
  // new part number it stays empty.
  key_ = r->pkey;
  cboFabricante.SetListIndex(-1);
  // A stored manufacturer missing from the list leaves nothing selected, and saving is then
  // refused until one is chosen.
  cboFabricante.SetListIndex(ui::find_key(cboFabricante, r->fact_fkey));
  txtPart_Number.SetText(r->codigo);
  txtFaixa_Carregamento_Minima_Lbs.SetValue(r->min_lbs);
  txtFaixa_Carregamento_Minima_Kg.SetValue(r->min_kg);
  txtFaixa_Carregamento_Maxima_Lbs.SetValue(r->max_lbs);
  txtFaixa_Carregamento_Maxima_Kg.SetValue(r->max_kg);
  txtPressao_Normal.SetValue(r->trabalho);
  txtPressao_Teste.SetValue(r->ensaio);
  txtPressao_Envase.SetValue(r->envase);
  show_pressure_unit(cboPressao_Normal_UN, r->trabalho_un);
  show_pressure_unit(cboPressao_Teste_UN, r->ensaio_un);
  show_pressure_unit(cboPressao_Envase_UN, r->envase_un);
  // An empty or unlisted standard falls back to the placeholder: an index of -1 becomes 0, while 3
  // stays 3.
  const int norm = r->nbrt_fkey.empty() ? -1 : ui::find_key(cboNorma, r->nbrt_fkey);
  cboNorma.SetListIndex(norm < 0 ? 0 : norm);
  // The record holds the instrument as a number but combo keys are text, so 42 is looked up as
  // "42"; saving converts it back.
  const int instrument =
      r->insmd_id ? ui::find_key(cboInstrumento, std::to_string(*r->insmd_id)) : -1;
  cboInstrumento.SetListIndex(instrument < 0 ? 0 : instrument);
}

// Only shows the warning. The form stays open with its contents, so the user can correct them and
// save again.
void frmOS_Cil_PartNumber::refuse(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle, "",
                           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning,
                           Voq_Proc::kTaskIconInformation);
}

// The required fields are checked first, then the permission to edit, and only then is a record
// built and stored. Each failed step returns with success_ unchanged and the dialog still open.
void frmOS_Cil_PartNumber::cmdSalvar_Click() {
  if (cboFabricante.ListIndex() < 0)
    return refuse("Preenchimento Incompleto", "Selecione o fabricante primeiro.");
  // Trimming serves this test alone, so that a code of nothing but spaces is refused; the record
  // takes the text as typed.
  if (vb::Trim(txtPart_Number.Text()).empty())
    return refuse("Preenchimento Incompleto", "Informe o part number.");
  if (!may_edit_units()) return;
  PartNumberRecord r;
  r.pkey = key_;
  r.fact_fkey = ui::selected_key(cboFabricante);
  r.codigo = txtPart_Number.Text();
  r.nbrt_fkey = ui::selected_key(cboNorma);
  const std::string instrument = ui::selected_key(cboInstrumento);
  // The placeholder's key is empty and std::stol throws on an empty string, so the conversion is
  // skipped and the id stays unset.
  if (!instrument.empty()) r.insmd_id = std::stol(instrument);
  r.min_lbs = txtFaixa_Carregamento_Minima_Lbs.Value();
  r.min_kg = txtFaixa_Carregamento_Minima_Kg.Value();
  r.max_lbs = txtFaixa_Carregamento_Maxima_Lbs.Value();
  r.max_kg = txtFaixa_Carregamento_Maxima_Kg.Value();
  r.trabalho = txtPressao_Normal.Value();
  r.ensaio = txtPressao_Teste.Value();
  r.envase = txtPressao_Envase.Value();
  // Units are stored as the text shown in the combo, not as a key.
  r.trabalho_un = cboPressao_Normal_UN.Text();
  r.ensaio_un = cboPressao_Teste_UN.Text();
  r.envase_un = cboPressao_Envase_UN.Text();
  const PartNumberOutcome outcome = save_part_number(conn(), r);
  // The title depends on how the store's message begins: "Já existe" marks a duplicate. Rewording
  // that message would change the title, not the refusal.
  if (!outcome.saved)
    return refuse(outcome.message.rfind("Já existe", 0) == 0 ? "Dados Repetidos" : "Part Number",
                  outcome.message);
  // Reached only after a successful save, which is what the console waits for before reloading.
  success_ = true;
  Hide();
}

frmOS_Cil_PartNumber_Main::frmOS_Cil_PartNumber_Main() : ui::Form("frmOS_Cil_PartNumber_Main") {
  SetCaption("Manutenção de Part Number - Cilindros");
  ui::Placement(*this)
      .row()
      .field("Fabricante:", cboFabricante)
      .done()
      .buttons({cmdNovo, cmdDetalhes, cmdExcluir, cmdVerificacoes})
      .wide(rptPartNumber)
      .buttons({cmdFechar});
  // A width of 0 marks the key column, which the loop below hides while its items remain readable.
  const struct {
    int index;
    const char* caption;
    int width;
    int alignment;
  } columns[] = {{kcFabricante, "Fabricante", 10, ui::vbLeftJustify},
                 {kcPartNumber, "Part Number", 10, ui::vbLeftJustify},
                 {kcMinLbs, "Carreg Min LBS", 10, ui::vbRightJustify},
                 {kcMinKg, "Carreg Min KG", 10, ui::vbRightJustify},
                 {kcMaxLbs, "Carreg Max LBS", 10, ui::vbRightJustify},
                 {kcMaxKg, "Carreg Max KG", 10, ui::vbRightJustify},
                 {kcTrabalho, "Press Trabalho", 10, ui::vbRightJustify},
                 {kcTrabalhoUn, "UN", 5, ui::vbCenter},
                 {kcEnsaio, "Press Ensaio", 10, ui::vbRightJustify},
                 {kcEnsaioUn, "UN", 5, ui::vbCenter},
                 {kcLeak, "Leak", 10, ui::vbLeftJustify},
                 {kcKey, "", 0, ui::vbLeftJustify}};
  for (const auto& c : columns) {
    ui::ReportColumn& col = rptPartNumber.Columns().Add(c.index, c.caption, c.width, c.width > 0);
    col.SetEditable(false);
    col.SetAlignment(c.alignment);
    col.SetHeaderAlignment(c.alignment);
    if (c.width == 0) col.SetVisible(false);
  }
  cboFabricante.Click = [this] { cboFabricante_Click(); };
  // The buttons share one dispatcher, and the text must match its comparisons exactly: an unknown
  // key does nothing.
  cmdNovo.Click = [this] { CommandBars_Execute("Novo"); };
  cmdDetalhes.Click = [this] { CommandBars_Execute("Detalhes"); };
  cmdExcluir.Click = [this] { CommandBars_Execute("Excluir"); };
  cmdVerificacoes.Click = [this] { CommandBars_Execute("Verificacoes"); };
  cmdFechar.Click = [this] { Unload(); };
}

void frmOS_Cil_PartNumber_Main::Form_Load() {
  Voq_Proc::CenterForm(*this);
  ui::add_keyed(cboFabricante, "<TODOS>", "");
  for (const Entry& e : factories(conn())) ui::add_keyed(cboFabricante, e.text, e.key);
  cboFabricante.SetListIndex(0);
}

// Rebuilds the whole list for the chosen manufacturer. It also serves as the refresh after a save
// or a delete.
void frmOS_Cil_PartNumber_Main::cboFabricante_Click() {
  rptPartNumber.Records().DeleteAll();
  for (const PartNumberRow& p : part_number_rows(conn(), ui::selected_key(cboFabricante))) {
    ui::ReportRecord& r = rptPartNumber.Records().Add();
    r.AddItem(vb::Variant(p.fabricante));
    r.AddItem(vb::Variant(p.codigo));
    // Keeps the number as the item's value and formats only its caption: 1234.5 is shown with a
    // thousands separator and two decimals.
    const auto number = [&r](double v) {
      r.AddItem(vb::Variant(v)).SetCaption(vb::Format(vb::Variant(v), "Standard"));
    };
    // Fills indexes 2 to 6, so the unit added next lands on 7, kcTrabalhoUn. Items carry no index
    // of their own, which makes this order binding.
    for (double v : {p.min_lbs, p.min_kg, p.max_lbs, p.max_kg, p.trabalho}) number(v);
    r.AddItem(vb::Variant(p.trabalho_un));
    number(p.ensaio);
    r.AddItem(vb::Variant(p.ensaio_un));
    r.AddItem(vb::Variant(p.leak));
    r.AddItem(vb::Variant(p.pkey));
  }
  rptPartNumber.Populate();
  rptPartNumber.Redraw();
}

// Returns an empty string when no unit row is selected; the commands below treat that as "nothing
// to open".
std::string frmOS_Cil_PartNumber_Main::selected_key() {
  ui::ReportRecord* r = selected_unit(rptPartNumber);
  return r ? cell_text(*r, kcKey) : std::string();
}

// An empty key opens the dialog for a new record. The list is reloaded only if the dialog
// succeeded, so a cancel leaves it as it is.
void frmOS_Cil_PartNumber_Main::open_dialog(const std::string& key) {
  if (run_record_dialog<frmOS_Cil_PartNumber>(key)) cboFabricante_Click();
}

void frmOS_Cil_PartNumber_Main::CommandBars_Execute(const std::string& key) {
  // Handled before the selection is read, since creating needs no row.
  if (key == "Novo") return open_dialog({});
  const std::string selected = selected_key();
  if (key == "Detalhes") {
    if (!selected.empty()) open_dialog(selected);
    return;
  }
  if (key == "Verificacoes") {
    if (selected.empty()) return;
    // Any earlier instance is dropped so the profile starts fresh. Load() precedes VoqLoad() for
    // the same reason as in the dialog above, and the form is unloaded once the modal call
    // returns; d must not be used after that.
    Forms().unload<frmOS_Cil_PartNumber_Perfil>();
    frmOS_Cil_PartNumber_Perfil& d = Forms().renew<frmOS_Cil_PartNumber_Perfil>();
    d.Load();
    d.VoqLoad(selected);
    d.ShowModal();
    Forms().unload<frmOS_Cil_PartNumber_Perfil>();
    return;
  }
  if (key != "Excluir") return;
  // The delete sits in a callback, so it runs only if delete_confirmed calls it, and its message
  // goes back to that helper. The list is reloaded only on a true result.
  if (delete_confirmed(tskDialog, "Confirma a exclusão do part number?", selected,
                       [&] { return delete_part_number(conn(), selected).message; }))
    cboFabricante_Click();
}

}  // namespace services::inspection
