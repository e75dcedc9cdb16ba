/*
 * Edits one step of a critical route in a modal dialog. The caller loads the form, sets the place
 * of the step, calls VoqLoad for an existing one, shows the dialog and then reads Sucess. key_
 * decides between the two modes: empty inserts a step, filled changes that one. The equipment
 * boxes hold only texts, and equipment_keys_ turns an entry index back into a key. Closing hides
 * the form instead of unloading it, so the result stays readable.
 */
#include "production/screens/routings/frmCritical_Process_Flow_AddEvent_New.h"

#include <algorithm>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/routings/equipment_store.h"
#include "production/routings/routing_rights.h"
#include "production/routings/typed_number.h"
#include "production/screens/routings/frmOperations_and_Activities.h"

namespace routings = production::routings;

namespace {

std::string shown(const vb::Currency& value) { return vb::Format(db::Value(value), "0.00"); }

}  // namespace

frmCritical_Process_Flow_AddEvent_New::frmCritical_Process_Flow_AddEvent_New()
    : ui::Form("frmCritical_Process_Flow_AddEvent_New") {
  SetCaption("Adicionar/Alterar Rota");
  cboGrupo.SetMaxLength(50);
  txtOperacao.SetMaxLength(9);
  txtOrientacoes.SetFontName("Courier New");
  txtOrientacoes.SetMultiLine(true);
  for (int n = 0; n <= 5; ++n) {
    // Only the main equipment can be chosen at first; each box is opened by a choice in the one
    // before it, so choosing in box 0 opens box 1, and box 5 has no successor.
    equipment_box(n).SetEnabled(n == 0);
    time_box(n).SetMaxLength(12);
    time_box(n).SetText("0,00");
    // n is captured by value, so each handler keeps its own box number after the loop has ended.
    equipment_box(n).Click = [this, n] {
      if (n < 5 && equipment_box(n).ListIndex() >= 0) equipment_box(n + 1).SetEnabled(true);
    };
  }
  // The main equipment has no clear button, so button n sits at index n - 1. Clearing sets the
  // index to -1, which equipment_key reads as no equipment; the time beside it is not touched.
  ui::CommandButton* clears[] = {&cmdLimpar1, &cmdLimpar2, &cmdLimpar3, &cmdLimpar4, &cmdLimpar5};
  for (int n = 1; n <= 5; ++n) {
    clears[n - 1]->Click = [this, n] { equipment_box(n).SetListIndex(-1); };
  }
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };

  ui::Placement form(*this);
  form.field("Agrupar esta rota por:", cboGrupo);
  form.row().field("Atividade:", panOperacao).field(cmdBrowse);
  form.field("Operação:", txtOperacao)
      .field("Tempo de Setup:", txtTempo_Padrao_Setup)
      .field("Tempo de Ociosidade (espera até próxima operação):", txtTempo_Ociosidade)
      .field(chkEquipamento_Centro_Trabalho)
      .wide(fraEquipamentos)
      .wide(fraOrientacoes);
  form.row().field("Última Atualização:", panUpda_Usuario).field(panUpda_Date);
  form.buttons({cmdSalvar, cmdFechar});
  ui::Placement equipment(fraEquipamentos);
  equipment.row()
      .field("Principal:", cboEquipments0)
      .field("Tempo Padrão (Minutos):", txtTempo_Padrao);
  for (int n = 1; n <= 5; ++n) {
    equipment.row()
        .field("Alternativo " + std::to_string(n) + ":", equipment_box(n))
        .field(*clears[n - 1])
        .field(time_box(n));
  }
  ui::Placement(fraOrientacoes).wide(txtOrientacoes);
}

// Box 0 is the main equipment and 1 to 5 the alternates, the same numbering as in time_box and in
// the arrays of RouteStep. n is not checked, so it must lie between 0 and 5.
ui::ComboBox& frmCritical_Process_Flow_AddEvent_New::equipment_box(int n) {
  ui::ComboBox* boxes[] = {&cboEquipments0, &cboEquipments1, &cboEquipments2,
                           &cboEquipments3, &cboEquipments4, &cboEquipments5};
  return *boxes[n];
}

ui::TextBox& frmCritical_Process_Flow_AddEvent_New::time_box(int n) {
  ui::TextBox* boxes[] = {&txtTempo_Padrao,   &txtTempo_Padrao_1, &txtTempo_Padrao_2,
                          &txtTempo_Padrao_3, &txtTempo_Padrao_4, &txtTempo_Padrao_5};
  return *boxes[n];
}

void frmCritical_Process_Flow_AddEvent_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  try {
    equipment_keys_.clear();
    std::vector<std::string> texts;
    for (const routings::Choice& c : routings::route_equipment_choices()) {
      // Keys and texts are collected in the same order and every box gets the same texts, so entry
      // i means equipment_keys_[i] in each box. Sorting or filtering a single box would break that
      // link.
      equipment_keys_.push_back(c.key);
      texts.push_back(c.text);
    }
    for (int n = 0; n <= 5; ++n) {
      for (const std::string& t : texts) equipment_box(n).AddItem(t);
    }
    const std::vector<std::string> groups = routings::route_groups();
    for (const std::string& g : groups) cboGrupo.AddItem(g);
    // A single existing group is chosen in advance; for a stored step VoqLoad later puts that
    // step's own group in its place.
    if (groups.size() == 1) cboGrupo.SetListIndex(0);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow_AddEvent_New.Form_Load()");
  }
}

void frmCritical_Process_Flow_AddEvent_New::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Closing from the window's own menu or close button is turned into the Fechar button: the
  // unload is cancelled and the form hidden, so the caller can still read Sucess on a living form.
  // Other kinds of unload pass.
  if (UnloadMode == ui::vbFormControlMenu) {
    Cancel = 1;
    cmdFechar_Click();
  }
}

// A key that is not among the loaded choices leaves the box as it was.
void frmCritical_Process_Flow_AddEvent_New::choose_equipment(int n, const std::string& key) {
  for (std::size_t i = 0; i < equipment_keys_.size(); ++i) {
    if (equipment_keys_[i] == key) {
      equipment_box(n).SetEnabled(true);
      equipment_box(n).SetListIndex(static_cast<int>(i));
      return;
    }
  }
}

// Text and key are set together because only operation_key_ is checked and saved; the caption is
// just what the user sees.
void frmCritical_Process_Flow_AddEvent_New::set_operation(const std::string& text,
                                                          const std::string& key) {
  panOperacao.SetCaption(text);
  operation_key_ = key;
}

// Gives an empty key for a box without a choice, and also when the index lies beyond the loaded
// keys.
std::string frmCritical_Process_Flow_AddEvent_New::equipment_key(int n) {
  const int index = equipment_box(n).ListIndex();
  if (index < 0 || index >= static_cast<int>(equipment_keys_.size())) return {};
  return equipment_keys_[static_cast<std::size_t>(index)];
}

void frmCritical_Process_Flow_AddEvent_New::VoqLoad(const std::string& key) {
  key_ = key;
  std::optional<routings::RouteStep> step;
  try {
    step = routings::load_step(key);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow_AddEvent_New.VoqLoad()");
  }
  if (!step) {
    // Reached both when the step no longer exists and when reading it failed. With key_ empty,
    // cmdSalvar_Click would insert rather than change.
    key_.clear();
    return;
  }
  for (int n = 0; n <= 5; ++n) {
    // An empty alternate is skipped, so its box stays unselected, but its time is still shown.
    if (!step->equipment[static_cast<std::size_t>(n)].empty()) {
      choose_equipment(n, step->equipment[static_cast<std::size_t>(n)]);
    }
    time_box(n).SetText(shown(step->times[static_cast<std::size_t>(n)]));
  }
  set_operation(step->operation_text, step->operation);
  txtOperacao.SetText(std::to_string(step->sequence));
  txtTempo_Padrao_Setup.SetText(shown(step->setup));
  txtTempo_Ociosidade.SetText(shown(step->idle));
  txtOrientacoes.SetText(step->guidance);
  cboGrupo.SetText(step->group);
  chkEquipamento_Centro_Trabalho.SetValue(step->ignore_work_centre ? 1 : 0);
  panUpda_Date.SetCaption(step->updated_at);
  panUpda_Usuario.SetCaption(step->updated_by);
}

void frmCritical_Process_Flow_AddEvent_New::cmdBrowse_Click() {
  const frmOperations_and_Activities::Picked picked = pick_operation();
  set_operation(picked.text, picked.key);
}

std::string frmCritical_Process_Flow_AddEvent_New::refusal() {
  if (operation_key_.empty()) return "É necessário especificar uma operação!";
  // Only box 0 is mandatory; alternates may be left out, even with gaps between them.
  if (equipment_key(0).empty()) return "É necessário especificar um equipamento!";
  std::vector<std::string> chosen;
  for (int n = 0; n <= 5; ++n) {
    const std::string k = equipment_key(n);
    if (k.empty()) continue;
    // Empty boxes were skipped above, so several unused alternates do not count as repeats. With
    // equipment A in box 0, nothing in box 1 and A again in box 2, the second A is found in chosen
    // and the step is refused.
    if (std::find(chosen.begin(), chosen.end(), k) != chosen.end()) {
      return "Não pode haver repetição entre os equipamentos selecionados!";
    }
    chosen.push_back(k);
  }
  if (!(routings::typed_number_or_zero(txtOperacao.Text()) > vb::Currency())) {
    return "É necessário especificar uma seqüência de operação válida!";
  }
  // A group is demanded only when there are groups to choose from. With an empty list a blank
  // group passes, so the first route can be entered without one.
  if (vb::Trim(cboGrupo.Text()).empty() && cboGrupo.ListCount() > 0) {
    return "É necessário informar o grupo ao qual esta rota pertence.";
  }
  return {};
}

void frmCritical_Process_Flow_AddEvent_New::cmdSalvar_Click() {
  const std::string refused = refusal();
  if (!refused.empty()) {
    ui::MsgBox(refused, ui::vbExclamation, core::kAppTitle);
    return;
  }
  routings::RouteStep step;
  // The sequence is a whole number: the typed number's whole part.
  step.sequence = static_cast<long>(routings::typed_number_or_zero(txtOperacao.Text()).to_double());
  step.operation = operation_key_;
  for (int n = 0; n <= 5; ++n) {
    step.equipment[static_cast<std::size_t>(n)] = equipment_key(n);
    step.times[static_cast<std::size_t>(n)] = routings::typed_number_or_zero(time_box(n).Text());
  }
  step.setup = routings::typed_number_or_zero(txtTempo_Padrao_Setup.Text());
  step.idle = routings::typed_number_or_zero(txtTempo_Ociosidade.Text());
  step.guidance = txtOrientacoes.Text();
  step.group = vb::Trim(cboGrupo.Text());
  step.ignore_work_centre = chkEquipamento_Centro_Trabalho.Value() == 1;
  bool propagate = false;
  try {
    // Only a change to the main equipment's time on a stored step raises the question; a new step
    // has no earlier time to compare. Answering no still saves the step, just without passing the
    // new time on.
    if (!key_.empty() && routings::stored_standard_time(key_) != step.times[0]) {
      propagate = ui::MsgBox(
                      "O tempo padrão da atividade mudou. Deseja propagar o novo tempo padrão a "
                      "todos os apontamentos existentes para este produto e nesta atividade?",
                      ui::vbYesNo + ui::vbQuestion, core::kAppTitle) == ui::vbYes;
    }
    // Adding and changing are separate rights, chosen by whether key_ is empty. A refusal leaves
    // the dialog open with everything typed still in place.
    if (!routings::may_change_routes(key_.empty() ? security::RecordChange::Insert
                                                  : security::RecordChange::Edit))
      return;
    const std::string saved = routings::save_step(key_, place_, step, propagate);
    // An empty result means the step was deleted elsewhere in the meantime. The dialog stays open
    // and sucess_ is not set, so the caller does not take it as saved.
    if (saved.empty()) {
      ui::MsgBox("Esta etapa da rota foi excluída por outra estação de trabalho.",
                 ui::vbExclamation, core::kAppTitle);
      return;
    }
    // From here on StepKey gives the key of the saved step, also for one just inserted.
    key_ = saved;
  } catch (...) {
    Marn_Generic::HandleError(true, false,
                              "frmCritical_Process_Flow_AddEvent_New.cmdSalvar_Click()");
    return;
  }
  // Set only after the save has gone through, since open_step returns this value and its callers
  // reload the list on it.
  sucess_ = true;
  Hide();
}

// Hides rather than unloads, as saving does; the caller reads the result and then unloads the
// form.
void frmCritical_Process_Flow_AddEvent_New::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}
