// The order bar's release, cancellation and direct invoicing: the screen's questions and
// guards, the sales order's own operations, and the direct invoicing of one order whose "CI"
// document takes the order's number in one transaction, after the invoicing run ended.
#include <memory>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_guard.h"

namespace sales {

namespace actions = flow::actions;

namespace {

// Tab indexes of tabPosicaoPedidos: a release moves the screen to tab 3, and a cancelled release
// moves it back to tab 1.
constexpr int kPositionReserved = 1, kPositionReleased = 3;

bool asked(const std::string& question) {
  return vb::MsgBox(question, vb::vbYesNo | vb::vbQuestion, core::kAppTitle) == vb::vbYes;
}

void warn(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}

// The reason of a cancellation; nullopt when the dialog was left or the reason is blank.
std::optional<std::string> cancellation_reason() {
  // The dialog is modal, so ShowModal comes back only once the user has answered. The answer and
  // the text are copied out before Unload, and nothing is read from the form after that.
  auto memo = std::make_unique<frmMemo>();
  memo->Load();
  memo->SetCaption("Motivo de Cancelamento de Pedido d Venda");
  memo->ShowModal();
  const bool confirmed = memo->Sucess();
  const std::string reason = vb::Trim(memo->txtMemo.Text());
  if (memo->loaded()) memo->Unload();
  if (!confirmed) return std::nullopt;
  // Leaving the dialog ends silently, while confirming it with blank text warns first. Both give
  // nullopt, and the caller then cancels nothing.
  if (reason.empty()) {
    warn("É obrigatório especificar um motivo para o cancelamento.");
    return std::nullopt;
  }
  return reason;
}

}  // namespace

// The return value says whether the command belongs to this group, not whether it succeeded. A
// declined question, a refused guard or a failed operation still gives true, and only an unknown
// command gives false, so that the caller can try it elsewhere.
bool frmFluxoVendas_New::run_release_command(const std::string& command, const std::string& key) {
  if (command == "Faturamento") {
    if (Cls_Sell_Order().Liberate_Sell_Order(key)) {
      tabPosicaoPedidos.SetTab(kPositionReleased);
      Carregar_Pedidos();
    }
  } else if (command == "Canc_Liberacao") {
    if (!asked("Confirma cancelamento da liberação p/ faturamento ?")) return true;
    if (Cls_Sell_Order().Cancel_Liberate_Sell_Order(key)) {
      tabPosicaoPedidos.SetTab(kPositionReserved);
      Carregar_Pedidos();
    }
  } else if (command == "Cancelar") {
    // Orders with linked production lines pass an extra gate. Unless the setting is "1" the
    // cancellation stops here; with "1" the user confirms the linked orders first, then the
    // general question below, and then gives a reason.
    if (actions::production_linked_lines(key) > 0) {
      if (Marn_Generic::GetSetting("ERP_CANC_VIVI_COM_OP") != "1") {
        warn(
            "O Pedido de Venda possui Ordens de Produção atreladas a ele, o que impede "
            "cancelamento do pedido.");
        return true;
      }
      if (!asked("O pedido de venda possui uma ou mais ordens de produção atreladas a ele. "
                 "Confirma cancelamento do pedido?"))
        return true;
    }
    if (!asked("Confirma o cancelamento de todo o saldo pendente?")) return true;
    const std::optional<std::string> reason = cancellation_reason();
    if (!reason) return true;
    // Declared outside the block so that the busy notice has ended before the grid reloads and the
    // message box opens.
    bool cancelled = false;
    {
      Marn_Generic::BusyWork busy("Cancelando pedido de venda...");
      cancelled = Cls_Sell_Order().Cancelar_Pedido(key, *reason);
    }
    if (cancelled) {
      Carregar_Pedidos();
      vb::MsgBox("Pedido cancelado com sucesso!", vb::vbOKOnly | vb::vbInformation,
                 core::kAppTitle);
    }
  } else if (command == "Faturamento_Direto") {
    if (!asked("Confirma processo de Faturamento Direto deste pedido?")) return true;
    // True means that the order was invoiced, even if its document could not take the order's
    // number. In that case the success message follows the warning given inside.
    if (Faturar_Direto(key)) {
      Carregar_Pedidos();
      vb::MsgBox("Pedido faturado diretamente com sucesso!", vb::vbOKOnly | vb::vbInformation,
                 core::kAppTitle);
    }
  } else {
    return false;
  }
  return true;
}

// Validates the order, runs the invoicing hook and then, for a "CI" document alone, tries to give
// it the order's number. False means that nothing was invoiced.
bool frmFluxoVendas_New::Faturar_Direto(const std::string& key) {
  if (!Cls_Sell_Order().Validar_Faturamento(key)) return false;
  // The invoicing run is a replaceable hook and may be unset, in which case the command is
  // reported as unavailable before anything has changed.
  const auto& invoice = flow::order_action_services().invoice_order;
  if (!invoice) {
    unavailable("Faturamento Direto");
    return false;
  }
  const flow::InvoicingResult result = invoice(key);
  // The run tells why it refused; a run that made no document invoiced nothing.
  if (!result.invoiced) return false;
  if (result.document.empty()) {
    warn("O faturamento não gerou nenhuma nota fiscal para este pedido.");
    return false;
  }
  // Documents of other series keep the number that the run gave them, and the order counts as
  // invoiced.
  if (actions::document_series(result.document) != "CI") return true;
  const std::string number = actions::direct_document_number(sales::order_identity(key).number);
  const bool exit_date = Marn_Generic::GetSetting("NF_DATA_SAIDA_AUTOMATICO") == "1";
  bool renumbered = false;
  {
    // The transaction covers the renumbering alone and closes with this block, so the warning
    // below never waits for the user while it is open.
    Marn_Generic::TransactionScope tx(Name() + ".Faturar_Direto()");
    renumbered = actions::renumber_direct_document(Session().Connection(), result.document, number,
                                                   exit_date);
    if (renumbered)
      tx.commit();
    else
      tx.rollback();
  }
  // A number already taken does not undo the invoicing: the rollback touched just the renumbering,
  // so the method warns and still returns true.
  if (!renumbered) {
    warn("O pedido foi faturado, mas o número " + number +
         " já pertence a outra nota fiscal da série. A nota manteve o número dado pelo "
         "faturamento.");
  }
  return true;
}

}  // namespace sales
