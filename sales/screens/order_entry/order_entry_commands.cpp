/*
 * Opens the order entry window from the menu. A command asks for a number and hands it, with type
 * 1 for a quotation or 2 for an order, to open_document, which turns it into a key, builds and
 * fills the form and passes its ownership to open_entry_window.
 */
#include "sales/screens/order_entry/order_entry_commands.h"

#include <memory>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/sell_orders/quenda_services.h"

namespace sales {

std::unique_ptr<frmPedVenda> make_entry_form() {
  const auto& variant = quenda_services().order_entry_form;
  // Both conditions are needed: in a database with the prefix but no variant registered, the
  // standard form is still built.
  if (vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI" && variant) return variant();
  return std::make_unique<frmPedVenda>();
}

bool open_document(long type, const std::string& number) {
  std::string key;
  if (!vb::Trim(number).empty()) {
    key =
        order_entry::key_of_number(static_cast<int>(type), Session().BranchCode, vb::Trim(number));
    // An empty key further down means a new document, so a number that was typed but not found has
    // to stop here, or it would open a blank one.
    if (key.empty()) {
      ui::MsgBox(type == 1 ? "Orçamento não encontrado nesta filial."
                           : "Pedido de Venda não encontrado nesta filial.",
                 ui::vbOKOnly | ui::vbExclamation, frmPedVenda::kTitle);
      return false;
    }
  }
  auto form = make_entry_form();
  form->SetTipoDocumento(type);
  if (type == 1) form->SetStatusOrcamento(1);
  if (key.empty()) {
    form->VoqNew();
  } else {
    form->VoqLoad(key);
  }
  open_entry_window(std::move(form), [](frmPedVenda& f) {
    // Closing without saving shows nothing.
    if (f.ClosedBySave())
      ui::MsgBox(f.saved_message(), ui::vbOKOnly | ui::vbInformation, frmPedVenda::kTitle);
  });
  return true;
}

frmPedVenda& open_entry_window(std::unique_ptr<frmPedVenda> form,
                               std::function<void(frmPedVenda&)> closed) {
  return Forms().open_window(std::move(form), [closed = std::move(closed)](frmPedVenda& f) {
    // An empty function is accepted; calling it untested would throw std::bad_function_call.
    if (closed) closed(f);
  });
}

void add_order_entry_commands(shell::CommandRegistry& registry) {
  const auto ask_and_open = [](long type) {
    const std::string number =
        ui::InputBox(type == 1 ? "Número do orçamento (em branco para um novo orçamento):"
                               : "Número do pedido (em branco para um novo pedido):",
                     type == 1 ? "Orçamentos" : "Pedidos de Venda");
    open_document(type, number);
  };
  registry.add("CALL_Vendas_Orcamentos", [ask_and_open] { ask_and_open(1); });
  registry.add("CALL_Vendas_Pedidos", [ask_and_open] { ask_and_open(2); });
}

}  // namespace sales
