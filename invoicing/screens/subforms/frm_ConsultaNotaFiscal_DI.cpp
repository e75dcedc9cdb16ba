#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_DI.h"

#include "core/session/session_context.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_DI_Detail.h"
#include "invoicing/screens/subforms/subform_selection.h"
#include "invoicing/subforms/subform_messages.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "purchasing/screens/inbound/audit/frmDI.h"

namespace invoicing {

using namespace subforms;

namespace {

constexpr int kKeyColumn = 6;

std::string date_text(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), "dd/mm/yyyy") : "";
}

}  // namespace

frm_ConsultaNotaFiscal_DI::frm_ConsultaNotaFiscal_DI() : frmDI("frm_ConsultaNotaFiscal_DI") {
  FormataGrid_DI();
}

void frm_ConsultaNotaFiscal_DI::FormataGrid_DI() {
  purchasing::import::format_declaration_columns(rptDI);
  rptDI.Columns().Add(kKeyColumn, "", 0).SetVisible(false);
  rptDI.SetAllowEdit(false);
}

void frm_ConsultaNotaFiscal_DI::VoqLoad(const std::string& fiot_pkey) {
  fiot_pkey_ = fiot_pkey;
  FormataGrid_DI();
  for (const Declaration& d : declarations_of(fiot_pkey)) {
    ui::ReportRecord& rec = rptDI.Records().Add();
    rec.AddItem(d.number);
    rec.AddItem(date_text(d.registered));
    rec.AddItem(d.state);
    rec.AddItem(d.place);
    rec.AddItem(date_text(d.cleared));
    rec.AddItem(d.exporter);
    rec.AddItem(d.key);
  }
  rptDI.Populate();
}

void frm_ConsultaNotaFiscal_DI::open_editor(const std::string& ftdi_pkey) {
  run_editor<frm_ConsultaNotaFiscal_DI_Detail>(fiot_pkey_, ftdi_pkey);
  VoqLoad(fiot_pkey_);
}

void frm_ConsultaNotaFiscal_DI::cmdAdicionar_Click() { open_editor(""); }

void frm_ConsultaNotaFiscal_DI::cmdAlterar_Click() {
  const std::string key = selected_key(rptDI, kKeyColumn);
  if (!key.empty()) open_editor(key);
}

void frm_ConsultaNotaFiscal_DI::cmdRemover_Click() {
  const std::string key = selected_key(rptDI, kKeyColumn);
  if (key.empty() || !confirm("Confirma exclusão da DI?")) return;
  delete_declaration(key);
  VoqLoad(fiot_pkey_);
}

}  // namespace invoicing
