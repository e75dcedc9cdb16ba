/*
 * Fills a read-only grid with the export details of one outgoing item and hands changes to the
 * export store or to the detail editor. VoqLoad keeps the item's key in fiot_pkey_ and rebuilds
 * the grid from the store. Adding, changing and removing all end in another VoqLoad with that key,
 * so no handler patches rows in place. VoqLoad therefore has to run before the buttons are used,
 * since the key they work with is empty until then.
 */
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Export.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Export_Detail.h"
#include "invoicing/screens/subforms/subform_grid.h"
#include "invoicing/screens/subforms/subform_selection.h"
#include "invoicing/subforms/export_store.h"
#include "invoicing/subforms/subform_messages.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace invoicing {

using namespace subforms;

namespace {
// Counted from zero: the visible columns take 0 to 3, so the key must stay the fifth item that
// VoqLoad adds to a record.
constexpr int kKeyColumn = 4;
}  // namespace

frm_ConsultaNotaFiscal_Export::frm_ConsultaNotaFiscal_Export()
    : ui::Form("frm_ConsultaNotaFiscal_Export") {
  SetCaption("Detalhe da Exportação para o Item");
  ui::Placement form(*this);
  form.wide(rptExport);
  form.buttons({cmdFifo});
  form.buttons({cmdAdicionar, cmdAlterar, cmdRemover, cmdSalvar});
  // Offered by the layout the users know, with no action behind it yet.
  cmdFifo.SetEnabled(false);
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  FormataGrid_Export();
}

void frm_ConsultaNotaFiscal_Export::Form_Load() {
  Voq_Proc::CenterForm(*this);
  set_watermark(rptExport);
}

void frm_ConsultaNotaFiscal_Export::FormataGrid_Export() {
  rptExport.Records().DeleteAll();
  set_columns(rptExport, {{"N° Drawback", 25, ui::vbCenter},
                          {"N° Registro Exportação", 25, ui::vbCenter},
                          {"Chave de Acesso", 25, ui::vbCenter},
                          {"Quantidade", 25, ui::vbRightJustify}});
  rptExport.Columns().Add(kKeyColumn, "", 0, false).SetVisible(false);
  rptExport.SetAllowEdit(false);
}

// Reloads pass fiot_pkey_ itself, which makes the assignment below a harmless self-assignment.
void frm_ConsultaNotaFiscal_Export::VoqLoad(const std::string& fiot_pkey) {
  fiot_pkey_ = fiot_pkey;
  // Also empties the records, so a reload does not append to the rows already there.
  FormataGrid_Export();
  for (const ExportDetail& d : export_details_of(fiot_pkey)) {
    ui::ReportRecord& rec = rptExport.Records().Add();
    rec.AddItem(d.drawback);
    rec.AddItem(d.registration);
    rec.AddItem(d.access_key);
    // The caption shows two to four decimals: 1.5 reads with two, 1.2345 with all four.
    rec.AddItem(d.qty).SetCaption(vb::Format(db::Value(d.qty), "#,##0.00##"));
    rec.AddItem(d.key);
  }
  rptExport.Populate();
}

// An empty itexp_id asks for a new detail. The reload runs however the editor was left, so a
// cancelled edit costs only a fresh read.
void frm_ConsultaNotaFiscal_Export::open_editor(const std::string& itexp_id) {
  run_editor<frm_ConsultaNotaFiscal_Export_Detail>(fiot_pkey_, itexp_id);
  VoqLoad(fiot_pkey_);
}

void frm_ConsultaNotaFiscal_Export::cmdAdicionar_Click() { open_editor(""); }

void frm_ConsultaNotaFiscal_Export::cmdAlterar_Click() {
  const std::string key = selected_key(rptExport, kKeyColumn);
  if (!key.empty()) open_editor(key);
}

void frm_ConsultaNotaFiscal_Export::cmdRemover_Click() {
  const std::string key = selected_key(rptExport, kKeyColumn);
  // The key is tested first, so the question is not asked when no row is selected.
  if (key.empty() || !confirm("Confirma exclusão do Detalhe de Exportação para Item?")) return;
  delete_export_detail(key);
  VoqLoad(fiot_pkey_);
}

// Nothing is pending here, as additions, changes and removals are already in the store. Hiding
// leaves the form object to its caller.
void frm_ConsultaNotaFiscal_Export::cmdSalvar_Click() { Hide(); }

}  // namespace invoicing
