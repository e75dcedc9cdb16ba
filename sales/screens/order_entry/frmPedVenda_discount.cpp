// The document's own values below the item grid: the discount value, freight, expenses and
// insurance (and for an export sale the rate and the foreign freight and expenses), each
// checked, formatted and totalled; and a discount value spread over the lines by lowering their
// unit prices in proportion to each line's total with IPI and ICMS-ST.
#include "core/screens/forms/voq_proc_forms.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

using namespace order_entry::cells;

// Each line's share is rounded on its own and none takes the remainder, so the lines may
// move by a few cents more or less than the value typed. A line without quantity takes none.
void frmPedVenda::cmdRatear_Click() {
  const vb::Currency base =
      vb::Currency::from_double(read_number(panTotal_Produtos_Itens_IPI.Caption()));
  const std::string answer =
      vb::Trim(ui::InputBox("Entre com o valor de desconto a ser rateado entre os itens:",
                            "Rateio de Valor de Desconto"));
  const double typed = read_number(answer);
  if (!Voq_Proc::IsNumber(db::Value(answer)) || typed <= 0 ||
      vb::Currency::from_double(typed) >= base) {
    ui::MsgBox(
        "Valor Inválido. Entre com um valor numérico superior a zero a inferior ao total de "
        "produtos.",
        ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  const vb::Currency discount = vb::Currency::from_double(typed);
  for (ui::ReportRecord* r : item_rows_in_order()) {
    const double qty = number(*r, item_col::Qtde);
    if (qty == 0) continue;
    if (!installation_discount_spreads_services() && text(*r, item_col::Servico) == "1") continue;
    const double ratio = number(*r, item_col::TotalComImpostos) / base.to_double();
    const vb::Currency share = vb::Currency::from_double(
        read_number(vb::Format(discount.to_double() * ratio, "Standard")));
    const vb::Currency unit_share = vb::Currency::from_double(share.to_double() / qty);
    const double price = number(*r, item_col::Unitario) - unit_share.to_double();
    edit_grid_cell(*r, item_col::Unitario, vb::Format(price, "0.0000"));
  }
  CalculaTotais(true);
  refresh_memo_texts();
  ui::MsgBox("Rateio efetuado com sucesso!", ui::vbOKOnly | ui::vbInformation, kTitle);
}

void frmPedVenda::txtValor_Desconto_LostFocus() { CalculaTotais(true); }

void frmPedVenda::Local_Addition_LostFocus(ui::TextBox& field) {
  const std::string typed = vb::Trim(field.Text());
  if (!typed.empty() && !Voq_Proc::IsNumber(db::Value(typed))) {
    ui::MsgBox("Número inválido!", ui::vbOKOnly | ui::vbExclamation, kTitle);
    Voq_Proc::SafeSetFocus(&field);
    return;
  }
  if (typed.empty()) field.SetText("0");
  ui::TextBox* twin = &field == &txtFrete       ? &txtFrete_Estrangeiro
                      : &field == &txtDespAcess ? &txtDespAcess_Estrangeiro
                                                : nullptr;
  if (twin != nullptr) {
    const double rate = read_number(txtCotacao_Moeda.Text());
    twin->SetText(vb::Format(rate > 0 ? read_number(field.Text()) / rate : 0.0, "Standard"));
  }
  field.SetText(vb::Format(read_number(field.Text()), "Standard"));
  CalculaTotais(true);
}

void frmPedVenda::Foreign_Addition_LostFocus(ui::TextBox& foreign) {
  ui::TextBox& local = &foreign == &txtFrete_Estrangeiro ? txtFrete : txtDespAcess;
  local.SetText(
      vb::Format(read_number(txtCotacao_Moeda.Text()) * read_number(foreign.Text()), "Standard"));
  CalculaTotais(true);
}

// Every change of the rate reprices an export sale's lines from their foreign prices, then the
// local freight and expenses follow it.
void frmPedVenda::txtCotacao_Moeda_Change() {
  panCotacao_Moeda.SetCaption(txtCotacao_Moeda.Text());
  if (bLoading || chkExportacao.Value() != 1) return;
  const double rate = read_number(txtCotacao_Moeda.Text());
  for (ui::ReportRecord* r : item_rows_in_order()) {
    set_cell(*r, item_col::Cotacao, rate, "#0.0000");
    edit_grid_cell(*r, item_col::Cotacao, txtCotacao_Moeda.Text());
  }
  Foreign_Addition_LostFocus(txtFrete_Estrangeiro);
  Foreign_Addition_LostFocus(txtDespAcess_Estrangeiro);
}

}  // namespace sales
