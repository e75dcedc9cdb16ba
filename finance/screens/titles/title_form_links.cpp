// The links both title forms make: a sales order (stored at once), an invoice (held for the
// save; on a receivable its single sales order is stored at once) and the party's card.
#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/screens/titles/title_form.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/supplier/frmDistributor.h"

namespace finance::titles {
namespace {

bool only_digits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

void TitleForm::cmdAtrelar_Pedido_Click() {
  Forms().unload<frmGeneric_Textbox>();
  frmGeneric_Textbox& input = Forms().get<frmGeneric_Textbox>();
  input.SetCaption("Atrelar Pedido de Venda");
  input.panMessage.SetCaption("Informa o número do pedido de venda atrelado a este título.");
  input.ShowModal();
  const bool confirmed = input.Sucess();
  std::string number = vb::Trim(input.txtInformacao.Text());
  Forms().unload<frmGeneric_Textbox>();
  if (!confirmed) return;
  if (nature_ == 2 && only_digits(number)) number = Voq_Proc::ZeroFill(number, 10);
  const std::string order = find_sales_order(number, nature_ == 2 ? branch_code() : std::string());
  if (order.empty()) return warn("Pedido de venda não encontrado.");
  const std::optional<SalesOrderPanel> panel = sales_order_panel(order);
  panPedido_Venda_Numero.SetCaption(panel ? panel->number : std::string());
  panPedido_Venda_Cliente.SetCaption(panel ? panel->customer_alias : std::string());
  set_title_sales_order(nature_, current_key_, order);
  SalesOrderKey = order;
}

void TitleForm::cmdAtrelarNF_Click() {
  if (nature_ == 2 && vb::Trim(current_key_).empty()) return;
  if (!invoice_association)
    return warn("A associação de documento fiscal não está disponível nesta versão.");
  InvoiceChoice choice;
  if (!invoice_association(*this, choice)) return;
  InvoiceKey = vb::Trim(choice.invoice);
  panNFNumero.SetCaption(choice.number);
  panNFSerie.SetCaption(choice.series);
  panNFTotal.SetCaption(vb::Format(db::Value(choice.total), "Currency"));
  if (nature_ != 2) return;
  const std::vector<std::string> orders = invoice_sales_orders(InvoiceKey);
  if (orders.size() == 1) set_title_sales_order(2, current_key_, orders.front());
}

void TitleForm::cmdDetalhes_Click() {
  ui::CodeDescription& party = party_field();
  if (vb::Trim(party.Description()).empty())
    return warn(nature_ == 1 ? "Nenhum cedente selecionado!" : "Nenhum cliente selecionado!");
  const std::string key = company_key(party.Code());
  if (nature_ == 1) {
    registers::frmDistributor card;
    card.VoqLoad(key);
    card.ShowModal();
  } else {
    registers::frmCustomer card;
    card.VoqLoad(key);
    card.ShowModal();
  }
}

}  // namespace finance::titles
