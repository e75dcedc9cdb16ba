// Repricing a whole document: the increment factor of the installation that has one (recorded
// on every line and handed to the price-formation hook) and the move of every line to one
// price list. Both reprice each line from its list, run the line's taxes and recompute the
// document once.
#include <fmt/format.h>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/import_store.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/order_entry/store/price_formation_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

constexpr const char* kContract = "DE CONTRATO";

bool confirmed(const std::string& question) {
  return ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, frmPedVenda::kTitle) == ui::vbYes;
}

}  // namespace

void frmPedVenda::show_price_factor() {
  lblFator_Incremento.SetCaption(fmt::format("Fator de Acréscimo:\r\n{} - {}", iFator_Incremento,
                                             oe::increment_factor_description(iFator_Incremento)));
}

// One line priced again from `list`: the contract price as read (0 in an export sale), any other
// list's price in the price format through the price-formation hook; then the line's taxes.
void frmPedVenda::reprice_line(ui::ReportRecord& r, int list, bool write_factor) {
  const std::string product = vb::Trim(text(r, item_col::ProdKey));
  double price = 0;
  if (list == 0) {
    price = chkExportacao.Value() == 1 ? 0 : oe::contract_price(product, customer_key());
  } else {
    price = round_by_price_format(list >= 1 && list <= 10 ? oe::product_list_price(product, list)
                                                          : oe::named_list_price(product, list));
    price = Interceptar_Fluxo_Formacao_Preco(list, price, product);
  }
  set_cell(r, item_col::ListaPreco, list);
  set_cell(r, item_col::PrecoLista, price, "Standard");
  set_cell(r, item_col::Unitario, price, "Standard");
  if (write_factor) {
    set_cell(r, item_col::Joke01, dJoke_Numeric[0], "Standard");
    set_cell(r, item_col::Joke01 + 1, dJoke_Numeric[1], "Standard");
  }
  const ItemTaxes t = Calculate_Item_Taxes(
      1, number(r, item_col::Qtde), price, number(r, item_col::Desconto), price,
      number(r, item_col::IPI), number(r, item_col::ICMS), number(r, item_col::BaseICMS), product);
  set_cell(r, item_col::Desconto, t.discount, "Standard");
  set_cell(r, item_col::SubTotal, t.total, "Standard");
  set_cell(r, item_col::TotalComImpostos, t.total_taxes, "Standard");
  set_cell(r, item_col::BaseST, t.st_base, "Standard");
  set_cell(r, item_col::ValorST, t.st_value, "Standard");
  set_cell(r, item_col::IVA, t.mva, "Standard");
}

void frmPedVenda::mnuZUN_Mudar_Fator_Click() {
  frmGeneric_Combo dialog;
  dialog.SetCaption(" Atualizar Fator de Acréscimo");
  dialog.panMessage.SetCaption("Selecione o Fator de Acréscimo.");
  for (const oe::IncrementFactor& f : oe::increment_factors()) {
    dialog.cboGeneric.AddItem(fmt::format("{} - {}", f.id, f.description));
    dialog.cboGeneric.SetItemKey(dialog.cboGeneric.NewIndex(), std::to_string(f.id));
  }
  dialog.ShowModal();
  if (!dialog.Sucess() || dialog.cboGeneric.ListIndex() < 0) return;
  if (!confirmed("Confirma atualização dos preços conforme o fator selecionado?")) return;
  // The id is the entry's own key, whatever its number of digits.
  const int id =
      static_cast<int>(vb::Val(dialog.cboGeneric.ItemKey(dialog.cboGeneric.ListIndex())));
  iFator_Incremento = id;
  dJoke_Numeric[0] = id;
  dJoke_Numeric[1] = oe::increment_factor(id);
  show_price_factor();
  for (ui::ReportRecord* r : item_rows_in_order())
    reprice_line(*r, static_cast<int>(vb::Val(text(*r, item_col::ListaPreco))), true);
  rptItens.Populate();
  CalculaTotais(true);
}

void frmPedVenda::mnuZUN_Mudar_Lista_Preco_Click() {
  frmGeneric_Combo dialog;
  dialog.SetCaption(" Atualizar Lista de Preço");
  dialog.panMessage.SetCaption("Selecione a Lista de Preço para atualização do pedido.");
  for (int i = 0; i < cboPreco.ListCount(); ++i) dialog.cboGeneric.AddItem(cboPreco.List(i));
  dialog.ShowModal();
  if (!dialog.Sucess() || dialog.cboGeneric.ListIndex() < 0) return;
  if (!confirmed("Confirma atualização dos preços conforme a lista selecionada?")) return;
  const std::string entry = dialog.cboGeneric.Text();
  int list = 0;
  if (entry != kContract) {
    const size_t dash = entry.find('-');
    list =
        dash == std::string::npos ? 0 : static_cast<int>(vb::Val(vb::Trim(entry.substr(0, dash))));
  }
  for (ui::ReportRecord* r : item_rows_in_order()) reprice_line(*r, list, false);
  rptItens.Populate();
  CalculaTotais(true);
}

}  // namespace sales
