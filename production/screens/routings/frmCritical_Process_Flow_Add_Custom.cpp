/*
 * Collects one activity for a routing sheet and stores it through routing_sheet::add_custom. The
 * caller first passes the product, sheet and sequence keys through the setters, then shows the
 * form; the user supplies the number, operation, equipment and time. Saving and closing both hide
 * the form instead of unloading it, so Sucess can be read afterwards.
 */
#include "production/screens/routings/frmCritical_Process_Flow_Add_Custom.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "production/routings/equipment_store.h"
#include "production/routings/routing_sheet_store.h"
#include "production/screens/routings/frmOperations_and_Activities.h"

namespace production {

frmCritical_Process_Flow_Add_Custom::frmCritical_Process_Flow_Add_Custom()
    : ui::Form("frmCritical_Process_Flow_Add_Custom") {
  SetCaption("Rota Personalizada");
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  txtTempo_Padrao.SetFormat("#,##0.00");
  ui::Placement(*this)
      .field("Operação", txtOperacao)
      .row()
      .field("Atividade", panOperacao)
      .field(cmdBrowse)
      .done()
      .field("Equipamento", cboEquipments)
      .field("Tempo Padrão (Minutos)", txtTempo_Padrao)
      .buttons({cmdSalvar, cmdFechar});
}

void frmCritical_Process_Flow_Add_Custom::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // equipment_keys_ runs parallel to the combo: entry n is the key of combo line n. Both are
  // emptied and filled together, or a second load would shift the keys against the texts.
  equipment_keys_.clear();
  cboEquipments.Clear();
  for (const routings::Choice& c : routings::route_equipment_choices()) {
    equipment_keys_.push_back(c.key);
    cboEquipments.AddItem(c.text);
  }
}

// The window's own close box is turned into Fechar: the unload is cancelled and the form only
// hidden, with sucess_ false. Other ways of unloading go through.
void frmCritical_Process_Flow_Add_Custom::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode == ui::vbFormControlMenu) {
    Cancel = 1;
    cmdFechar_Click();
  }
}

// The tag holds the key that is saved and the caption only shows it. An empty key blanks the
// caption too, so no operation is displayed without a key behind it.
void frmCritical_Process_Flow_Add_Custom::set_operation(const std::string& text,
                                                        const std::string& key) {
  panOperacao.SetCaption(key.empty() ? std::string() : text);
  panOperacao.SetTag(key);
}

void frmCritical_Process_Flow_Add_Custom::cmdBrowse_Click() {
  const frmOperations_and_Activities::Picked picked = pick_operation();
  set_operation(picked.text, picked.key);
}

void frmCritical_Process_Flow_Add_Custom::cmdSalvar_Click() {
  const auto refuse = [](const char* text) {
    ui::MsgBox(text, ui::vbExclamation | ui::vbOKOnly, core::kAppTitle);
  };
  const std::string operation = panOperacao.Tag();
  const int equipment = cboEquipments.ListIndex();
  const double number = Marn_Generic::SqlNumberValue(db::Value(txtOperacao.Value()), 2);
  // The checks run in this order and stop at the first failure, with one message; the form stays
  // open and nothing is stored.
  if (operation.empty()) return refuse("É necessário especificar uma operação!");
  if (equipment < 0) return refuse("É necessário especificar um equipamento!");
  if (number <= 0) return refuse("É necessário especificar uma seqüência de operação válida!");
  routing_sheet::CustomActivity a;
  a.pror = pror_pkey_;
  a.prom = prom_pkey_;
  a.product = prod_pkey_;
  a.operation = operation;
  // ListIndex counts from 0 and -1 was refused above, so the index fits the vector: the third line
  // chosen gives 2 and takes equipment_keys_[2].
  a.equipment = equipment_keys_[static_cast<size_t>(equipment)];
  a.number = number;
  a.standard_time = txtTempo_Padrao.Value();
  a.sequence = static_cast<int>(vb::Val(sequencia_));
  a.divergent = divergente_;
  a.convergent = convergente_;
  routing_sheet::add_custom(Session().Connection(), a);
  // Set only once add_custom has returned; an exception from it leaves the form open and the flag
  // unchanged.
  sucess_ = true;
  Hide();
}

void frmCritical_Process_Flow_Add_Custom::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace production
