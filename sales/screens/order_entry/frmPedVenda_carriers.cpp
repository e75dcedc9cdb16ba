// The document's carrier and its redispatch carrier, by typed code (taken as typed, no zeros
// added) or through the search; choosing the main carrier copies its documents, address,
// state and plate into the transport fields, where the user may still change them.
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

namespace {

void look_up_carrier(ui::CodeDescription& field, std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch) {
    key = Session().CompanyCode + field.Code();
    const std::optional<oe::CarrierFacts> c = oe::carrier_facts(key);
    field.SetDescription(c ? c->alia : std::string());
  } else {
    const std::string chosen = frmPedVenda::search_register("carrier", "carr_alia", "carr_pkey");
    if (const std::optional<oe::CarrierFacts> c =
            chosen.empty() ? std::nullopt : oe::carrier_facts(chosen)) {
      field.SetCode(c->code);
      field.SetDescription(c->alia);
      key = chosen;
    }
  }
  found = !field.Description().empty();
}

}  // namespace

void frmPedVenda::perCarrier_Search(std::string& key, bool& found, int mode) {
  look_up_carrier(perCarrier, key, found, mode);
  if (perCarrier.Description().empty()) return;
  const std::optional<oe::CarrierFacts> c =
      oe::carrier_facts(Session().CompanyCode + perCarrier.Code());
  if (!c) return;
  Voq_Proc::SetMaskText(mskDocu_01, c->docu_01);
  Voq_Proc::SetMaskText(mskDocu_02, c->docu_02);
  txtCarr_Endereco.SetText(c->adrr);
  txtCarr_Numb.SetText(c->numb);
  txtCarr_Complemento.SetText(c->comp);
  txtCarr_Bairro.SetText(c->neib);
  txtCarr_CEP.SetText(c->zip);
  txtCarr_Cidade.SetText(c->city);
  // A state the combo does not list leaves it as it was; the plate is copied all the same.
  for (int i = 0; i < cboCarr_UF.ListCount(); ++i)
    if (cboCarr_UF.List(i) == c->stat) cboCarr_UF.SetListIndex(i);
  txtCarr_Placa.SetText(c->placa);
}

void frmPedVenda::perCarrier_Redespacho_Search(std::string& key, bool& found, int mode) {
  look_up_carrier(perCarrier_Redespacho, key, found, mode);
}

void frmPedVenda::wire_carrier_events() {
  perCarrier.Search = [this](std::string& k, bool& f, int m) { perCarrier_Search(k, f, m); };
  perCarrier_Redespacho.Search = [this](std::string& k, bool& f, int m) {
    perCarrier_Redespacho_Search(k, f, m);
  };
}

}  // namespace sales
