// The transport tab's commands: a company vehicle's plate and state, the weights from the
// products' unit weights (read in one query), and the species and brands already used.
#include <set>

#include "forms/screens/search/Cls_Search_Generic.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;

// The search is modal in effect: its key is read straight after ShowSearch returns, and an empty
// key ends the command with the plate and state untouched.
void frmManual_Document::cmdBuscarVeiculo_Click() {
  Cls_Search_Generic search;
  search.Table = "veiculos";
  search.SearchField = "veic_chapa || ' - ' || veic_desc";
  search.ReturnField = "veic_pkey";
  search.ShowSearch("", false);
  const std::string key = vb::Trim(search.GenericPkey());
  if (key.empty()) return;
  try {
    // A key that finds no vehicle empties the plate and, since found then stays -1, deselects the
    // state as well, so no earlier vehicle's data lingers.
    const std::optional<Vehicle> v = vehicle(key);
    txtCarr_Placa.SetText(v ? v->plate : std::string());
    int found = -1;
    // The state must equal a list entry exactly. The loop runs to the end, so of two equal entries
    // the last is selected.
    for (int i = 0; i < cboCarr_Placa_UF.ListCount(); ++i)
      if (v && cboCarr_Placa_UF.List(i) == v->state) found = i;
    cboCarr_Placa_UF.SetListIndex(found);
  } catch (const std::exception&) {
    // A vehicle that cannot be read leaves the fields as the search found them.
  }
}

void frmManual_Document::cmdCalc_Peso_Click() {
  if (!ask("Confirma cálculo dos pesos baseado no peso unitário informado no cadastro dos "
           "produtos?"))
    return;
  const ui::BusyPointer busy;
  std::set<std::string> keys;
  for (int r = 0; r < rptItens.Records().Count(); ++r)
    keys.insert(vb::Trim(rptItens.Records().Record(r).Item(kProdPkey).Value().text_or_empty()));
  // Keys are gathered in a set first, so a product on several rows is asked for once. The map is
  // searched by upper-cased key, so product_weights must return its keys in upper case.
  const auto found = product_weights(keys);
  double gross = 0, net = 0;
  for (int r = 0; r < rptItens.Records().Count(); ++r) {
    const ui::ReportRecord& row = rptItens.Records().Record(r);
    const auto it = found.find(vb::UCase(vb::Trim(row.Item(kProdPkey).Value().text_or_empty())));
    // A row whose product is not found adds nothing to either weight.
    if (it == found.end()) continue;
    const double qty = number_of(row.Item(kQtde).Value());
    // The pair holds gross then net unit weight: 1.2 and 1.0 with a quantity of 10 add 12 and 10.
    // An empty grid sets both fields to zero.
    gross += it->second.first * qty;
    net += it->second.second * qty;
  }
  txtCarr_PesoBruto.SetValue(gross);
  txtCarr_PesoLiquido.SetValue(net);
}

void frmManual_Document::cmdCarregar_Especies_Click() {
  const ui::BusyPointer busy;
  // Cleared first, so a second click does not list the entries twice.
  cboCarr_Especie.Clear();
  for (const std::string& s : used_species()) cboCarr_Especie.AddItem(s);
}

void frmManual_Document::cmdCarregar_Marcas_Click() {
  const ui::BusyPointer busy;
  cboCarr_Marca.Clear();
  for (const std::string& s : used_brands()) cboCarr_Marca.AddItem(s);
}

}  // namespace invoicing
