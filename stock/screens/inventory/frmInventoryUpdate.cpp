/*
 * Gathers the warehouse, movement types, date and texts of an inventory posting, has the user
 * confirm and authenticate, and hands everything to inventory::post_inventory as one PostingRun.
 * The run reports back through two callbacks that write to the status frame. Form_Load fills the
 * combo boxes, empties the date and resets Simulacao, so SetInve_Pkey and a simulation flag take
 * lasting effect only when set after it. The form closes itself only after a successful run.
 */
#include "stock/screens/inventory/frmInventoryUpdate.h"

#include <exception>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "stock/inventory/inventory_store.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace stock {
namespace {

constexpr const char* kSource = "frmInventoryUpdate.cmdProcessar_Click()";

// Returns nothing, so a failed check can show its message and leave the caller in a single return
// statement.
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}

// Lists the movement types of one kind, "E" for the entry combo and "S" for the exit combo. A
// single type is selected at once; with none or several the combo stays unselected, and
// cmdProcessar_Click refuses to run until a type is chosen.
void fill_types(ui::ComboBox& combo, const std::string& kind) {
  combo.Clear();
  for (const auto& t : inventory::inventory_movement_types(Session().Connection(), kind))
    ui::add_keyed(combo, t.code + " - " + vb::UCase(t.description), t.key);
  if (combo.ListCount() == 1) combo.SetListIndex(0);
}

}  // namespace

frmInventoryUpdate::frmInventoryUpdate() : ui::Form("frmInventoryUpdate") {
  SetCaption("Atualização de Estoque - Inventário");
  txtDocumento.SetMaxLength(20);
  txtMemo.SetMaxLength(200);
  // The check box lets the picker hold no date at all, which Value() reports as an empty optional.
  dtpDataKardex.SetCheckBox(true);
  ui::Placement(fraMovimento)
      .field("Almoxarifado", cboAlmoxarifado)
      .field("Entrada", cboEntrada)
      .field("Saída", cboSaida);
  ui::Placement(fraKardex)
      .field("Data do Inventário", dtpDataKardex)
      .field(lblHora, panHora)
      .field("Documento", txtDocumento)
      .field("Observações", txtMemo);
  ui::Placement(fraStatus)
      .wide(pgbStatus)
      .wide(panProduto)
      .row()
      .field(lblProcessando)
      .field(panAtual)
      .field(lblDe)
      .field(panTotal);
  ui::Placement(*this)
      .wide(fraMovimento)
      .wide(fraKardex)
      .wide(fraStatus)
      .buttons({cmdProcessar, cmdCancelar});
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
  dtpDataKardex.Change = [this] { dtpDataKardex_Change(); };
}

void frmInventoryUpdate::Form_Load() {
  Voq_Proc::CenterForm(*this);
  ui::BusyPointer busy;
  Simulacao = false;
  dtpDataKardex.SetValue(Marn_Generic::GetServerDate());
  // The date ends up empty on purpose: cmdProcessar_Click insists on a value, so the user has to
  // state the inventory date instead of accepting today's unnoticed.
  dtpDataKardex.SetValue(std::nullopt);
  LoadCombo_Almoxarifados_New(cboAlmoxarifado, "", {}, "");
  fill_types(cboEntrada, "E");
  fill_types(cboSaida, "S");
  dtpDataKardex_Change();
}

// Needs the warehouse list already loaded, because the process's warehouse is looked up among the
// combo's keys. When the process is not found the key is still kept, but the warehouse and date
// remain open to the user.
void frmInventoryUpdate::SetInve_Pkey(const std::string& key) {
  inve_pkey_ = key;
  const auto process = inventory::load_process(Session().Connection(), key);
  if (!process) return;
  const int index = ui::find_key(cboAlmoxarifado, process->warehouse);
  if (index >= 0) cboAlmoxarifado.SetListIndex(index);
  cboAlmoxarifado.SetEnabled(false);
  if (process->lots) {
    // Working on the day number carries the step over month ends: a start on 1 March gives the
    // last day of February, and one on 10 March gives 9 March at 23:59:59.
    const vb::DateTime before = vb::DateTime::from_day_number(process->start.day_number() - 1);
    dtpDataKardex.SetValue(
        vb::DateTime::from_parts(before.year(), before.month(), before.day(), 23, 59, 59));
    dtpDataKardex_Change();
    dtpDataKardex.SetEnabled(false);
  }
}

// Only the hour caption changes here; the date handed to the run is the picker's own. The
// comparison ignores the time of day, and an empty date is treated like any day other than today.
void frmInventoryUpdate::dtpDataKardex_Change() {
  const std::optional<vb::DateTime> day = dtpDataKardex.Value();
  const bool today = day && day->date_part() == Marn_Generic::GetServerDate().date_part();
  panHora.SetCaption(today ? "Hora Atual" : "23:59:58");
}

// Registers one requirement, the right to process inventories, and lets Cls_Security settle it
// with the user. The event variable only fills the last argument; its content is not read here.
bool frmInventoryUpdate::authorised() {
  Cls_Security security;
  security.AddPendencia(
      "A atualização de estoque mediante inventário exige autenticação de "
      "usuário.",
      1, "PODE PROCESSAR INVENTARIO");
  std::string event;
  return security.VerifyPendencias("Encerramento de Inventário: " + DescricaoInventario, "", "",
                                   event);
}

void frmInventoryUpdate::show_position(int position, int count, const std::string& description) {
  // The maximum is set before the value so the new position fits the range. The extra step keeps
  // the bar just short of full on the last product (50 of a maximum of 51) and the maximum above
  // zero when the count is 0.
  pgbStatus.SetMax(count + 1);
  pgbStatus.SetValue(position);
  panAtual.SetCaption(std::to_string(position));
  panTotal.SetCaption(std::to_string(count));
  // An empty description leaves the previous text standing, so the caption does not flicker to
  // blank between products.
  if (!description.empty()) panProduto.SetCaption(description);
  // The posting runs inside the click handler, so without this call the captions and the bar would
  // not repaint until it ended.
  ui::DoEvents();
}

void frmInventoryUpdate::clear_status() {
  pgbStatus.SetValue(0);
  panProduto.SetCaption("");
  panAtual.SetCaption("");
  panTotal.SetCaption("");
}

void frmInventoryUpdate::cmdProcessar_Click() {
  const std::string warehouse = ui::selected_key(cboAlmoxarifado);
  // The field checks come first, then the confirmation, then the authentication, so nobody is
  // asked to identify themselves for an incomplete form or a run they decline.
  if (warehouse.empty()) return warn("Selecione o almoxarifado de destino do processamento.");
  const std::string entry = ui::selected_key(cboEntrada);
  const std::string exit = ui::selected_key(cboSaida);
  if (entry.empty() || exit.empty())
    return warn("Configure corretamente os Tipos de Movimentos para Entrada e Saída dos produtos.");
  if (!dtpDataKardex.Value())
    return warn(
        "Informe a Data do Registro do inventário no Kardex. ATENÇÃO: Essa data influencia no "
        "cálculo de custo médio e deve respeitar a data ao qual esta contagem de aplica.");
  if (ui::MsgBox("Confirma atualização do Estoque conforme contagem?\r\nAtenção, após a conclusão "
                 "não será possível adicionar mais itens ao inventário. Certifique-se de que todos "
                 "os itens foram lançados antes de fechar este processo.",
                 ui::vbYesNo | ui::vbQuestion, Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  if (!authorised()) return;

  inventory::PostingRun run;
  run.process = inve_pkey_;
  run.warehouse = warehouse;
  run.entry_type = entry;
  run.exit_type = exit;
  run.kardex_day = dtpDataKardex.Value();
  run.document = vb::Trim(txtDocumento.Text());
  run.memo = vb::Trim(txtMemo.Text());
  run.user_name = Session().UserName;
  run.simulation = Simulacao;
  // Both callbacks capture this form and write to its labels, so the form has to stay alive until
  // post_inventory returns.
  run.progress = [this](int position, int count, const std::string& description) {
    show_position(position, count, description);
  };
  run.found_uncounted = [this](int found) {
    panProduto.SetCaption(
        "Procurando itens não contados com saldo físico maior que zero na data do inventário: " +
        std::to_string(found) + " encontrados...");
  };
  // Shown before the run starts, so the status already has a text until found_uncounted replaces
  // it with a running number.
  panProduto.SetCaption(
      "Procurando itens não contados com saldo físico maior que zero na data do inventário: 0 "
      "encontrados...");
  {
    // The inner block ends the busy pointer before the success message appears.
    ui::BusyPointer busy;
    try {
      inventory::post_inventory(run);
    } catch (...) {
      // A failed run clears the status and returns without unloading, so the user's choices are
      // still on the form for another attempt.
      clear_status();
      Marn_Generic::HandleError(true, false, kSource);
      return;
    }
    clear_status();
  }
  ui::MsgBox(
      "Processo de atualização concluído com sucesso! Para consultar as movimentações utilize a "
      "Ficha Kardex do produto.",
      ui::vbOKOnly | ui::vbInformation, Voq_Proc::kMessageTitle);
  Unload();
}

}  // namespace stock
