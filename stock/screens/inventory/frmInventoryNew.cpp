/*
 * Collects the data of a new inventory process and creates it in the store. Form_Load prepares the
 * warehouse list, the lot box and the start date; cmdSalvar_Click checks the entries one by one
 * and closes the dialog only after the process is created. The serial-number mode of the session
 * overrides the lot choice in both places.
 */
#include "stock/screens/inventory/frmInventoryNew.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "stock/inventory/inventory_store.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace stock {
namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}

}  // namespace

frmInventoryNew::frmInventoryNew() : ui::Form("frmInventoryNew") {
  SetCaption("Novo Processo de Inventário");
  txtDesc.SetMaxLength(100);
  ui::Placement(Frame1).wide(optCusto_Medio).wide(optCusto_Reposicao);
  ui::Placement(*this)
      .field("Título", txtDesc)
      .field("Início", dtpInicio)
      .field("Almoxarifado", cboAlmoxarifado)
      .wide(Frame1)
      .wide(chkInventario_Lote)
      .buttons({cmdSalvar, cmdCancelar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
}

void frmInventoryNew::Form_Load() {
  LoadCombo_Almoxarifados_New(cboAlmoxarifado, "", {}, "");
  // In this mode the box is ticked and locked, so the user sees the choice that saving will apply.
  if (Session().SerialNumberStockMode) {
    chkInventario_Lote.SetValue(1);
    chkInventario_Lote.SetEnabled(false);
  }
  Voq_Proc::CenterForm(*this);
  // The proposed start comes from the server's clock, not the workstation's, and can still be
  // changed by the user.
  dtpInicio.SetValue(Marn_Generic::GetServerDate());
}

// Each failed check warns and returns with the dialog still open and its entries kept, so the user
// sees one problem at a time. Nothing is written until all of them pass.
void frmInventoryNew::cmdSalvar_Click() {
  const std::string warehouse = ui::selected_key(cboAlmoxarifado);
  if (warehouse.empty()) return warn("Selecione o almoxarifado a ser inventariado primeiro.");
  if (!optCusto_Medio.Value() && !optCusto_Reposicao.Value())
    return warn("Selecione a sugestão de valorização de estoque primeiro.");
  // Trimmed before the test, so a title of blanks counts as empty; the trimmed text is also what
  // gets stored.
  const std::string description = vb::Trim(txtDesc.Text());
  if (description.empty()) return warn("Insira uma descrição válida para o Processo de Inventário");
  const std::optional<vb::DateTime> start = dtpInicio.Value();
  if (!start) return warn("Informe a data de início do Processo de Inventário.");
  inventory::NewProcess p;
  p.description = description;
  p.start = *start;
  p.warehouse = warehouse;
  // The earlier check ensures that one of the two options is set, so "R" here means
  // optCusto_Reposicao was chosen, never that nothing was.
  p.cost_suggestion = optCusto_Medio.Value() ? "M" : "R";
  // A serial-number stock counts every process by lot, whatever the box shows.
  p.lots = chkInventario_Lote.Value() == 1 || Session().SerialNumberStockMode;
  created_ = inventory::create_process(Session().Connection(), p);
  Unload();
}

}  // namespace stock
