/*
 * Edits one export detail of an outgoing item and writes it to the export store. The caller gives
 * the item's key through Fiot_Pkey and the detail's key through VoqLoad, and both go back into the
 * saved record. Saving gathers the fields, registers a finding if a rule is broken, and either
 * stops with the form still open or writes and unloads.
 */
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Export_Detail.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "invoicing/subforms/export_store.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

using namespace subforms;

namespace {
// Serves both as the typing limit and as the length demanded on saving, so the two cannot drift
// apart.
constexpr int kAccessKeyLength = 44;
}  // namespace

frm_ConsultaNotaFiscal_Export_Detail::frm_ConsultaNotaFiscal_Export_Detail()
    : ui::Form("frm_ConsultaNotaFiscal_Export_Detail") {
  SetCaption("Detalhe da Exportação para o Item");
  txtNumero_Drawback.SetMaxLength(11);
  txtNumero_Registro.SetMaxLength(12);
  txtChave_Acesso.SetMaxLength(kAccessKeyLength);
  ui::Placement group(fraIndireta);
  group.field("Número do Registro de Exportação:", txtNumero_Registro);
  group.field("Chave de Acesso da NF-e recebida para exportação:", txtChave_Acesso);
  group.field("Quantidade do item efetivamente exportado:", txtQtde);
  ui::Placement form(*this);
  form.field("Número do ato concessório de Drawback:", txtNumero_Drawback);
  form.wide(fraIndireta);
  form.buttons({cmdSalvar, cmdFechar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdFechar.SetCancel(true);
}

void frm_ConsultaNotaFiscal_Export_Detail::Form_Load() { Voq_Proc::CenterForm(*this); }

// The key is kept even when no detail is found. The fields then stay as they were, which is how a
// new detail starts blank.
void frm_ConsultaNotaFiscal_Export_Detail::VoqLoad(const std::string& itexp_id) {
  itexp_id_ = itexp_id;
  const std::optional<ExportDetail> d = export_detail(itexp_id);
  if (!d) return;
  txtNumero_Drawback.SetText(d->drawback);
  txtNumero_Registro.SetText(d->registration);
  txtChave_Acesso.SetText(d->access_key);
  txtQtde.SetValue(d->qty.to_double());
}

void frm_ConsultaNotaFiscal_Export_Detail::cmdSalvar_Click() {
  // Text that cannot be parsed becomes zero, which the check below treats as a missing quantity.
  const vb::Currency qty =
      vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(txtQtde.Value()), 2))
          .value_or(vb::Currency());
  // Trimmed before the checks, so a number made only of spaces counts as not given.
  const std::string drawback = vb::Trim(txtNumero_Drawback.Text());
  const std::string registration = vb::Trim(txtNumero_Registro.Text());
  Cls_Security security;
  // At most one finding is added. A drawback number alone passes without access key or quantity; a
  // registration number needs both, with or without a drawback number.
  if (drawback.empty() && registration.empty()) {
    security.AddPendencia(kExportNoNumber, 2, "");
  } else if (!registration.empty() &&
             (vb::Len(txtChave_Acesso.Text()) != kAccessKeyLength || qty == vb::Currency())) {
    security.AddPendencia(kExportNoKeyOrQuantity, 2, "");
  }
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias("", "", "", event, false);
    return;
  }
  // The values follow the member order of ExportDetail. The first five are all strings, so
  // swapping two would still compile and store them in the wrong fields.
  save_export_detail(
      {itexp_id_, fiot_pkey_, drawback, registration, vb::Trim(txtChave_Acesso.Text()), qty});
  Unload();
}

void frm_ConsultaNotaFiscal_Export_Detail::cmdFechar_Click() { Unload(); }

}  // namespace invoicing
