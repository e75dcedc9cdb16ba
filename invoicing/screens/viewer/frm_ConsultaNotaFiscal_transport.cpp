// The transport aids of the viewer: the vehicle's plate and state from the vehicle register,
// the weights from the products' unit weights over the stored items, and the species and
// brands already used on earlier documents. Only screen fields change; the save stores them.
#include "core/session/app_title.h"
#include "forms/screens/search/generic_search.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/header_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"

namespace invoicing::viewer {

void frm_ConsultaNotaFiscal::cmdBuscarVeiculo_Click() {
  forms::search::GenericSearch s;
  s.table = "veiculos";
  s.search_field = "veic_chapa || ' - ' || veic_desc";
  s.shown_field = "veic_chapa || ' - ' || veic_desc";
  s.return_field = "veic_pkey";
  const std::string chosen = forms::search::show(s);
  if (chosen.empty()) return;
  const auto [plate, uf] = store::vehicle_plate(chosen);
  txtCarr_Placa.SetText(plate);
  // A state the list does not hold leaves it as it was.
  for (int i = 0; i < cboCarr_Placa_UF.ListCount(); ++i)
    if (cboCarr_Placa_UF.List(i) == uf) {
      cboCarr_Placa_UF.SetListIndex(i);
      break;
    }
}

void frm_ConsultaNotaFiscal::cmdCalc_Peso_Click() {
  if (ui::MsgBox("Confirma cálculo dos pesos baseado no peso unitário informado no cadastro dos "
                 "produtos?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  const store::Weights w = store::item_weights(key_);
  txtCarr_PesoBruto.SetValue(w.gross.to_double());
  txtCarr_PesoLiquido.SetValue(w.net.to_double());
}

void frm_ConsultaNotaFiscal::load_used(ui::ComboBox& list, const std::vector<std::string>& values) {
  // Filled once per window: a list that holds entries stays as it is.
  if (list.ListCount() > 0) return;
  const std::string shown = list.Text();
  for (const std::string& v : values) list.AddItem(v);
  list.SetText(shown);
}

}  // namespace invoicing::viewer
