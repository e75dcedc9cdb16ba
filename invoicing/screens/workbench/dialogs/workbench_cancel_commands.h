// The workbench's commands that undo or adjust what it prepared or issued: withdrawing an
// order's release, returning an approved release request to pending with a justification,
// cancelling an invoice (at the tax authority for an authorised NF-e, else in the system),
// cancelling an NF-e found by its access key, and the customer credit discount. The form hands
// its selection and its refreshes; a manual cancellation changes nothing until the
// cancellation it leads to is accepted.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/task_dialog.h"

namespace invoicing::workbench {

inline constexpr const char* kConfirmReleaseCancel = "Confirma cancelamento da liberação ?";
inline constexpr const char* kConfirmRequestPending =
    "Confirma retorno da solicitação para posição de \"PENDENTE\" ?";
inline constexpr const char* kRequestCancelCaption = "Cancelamento de Liberação de Solicitação";
inline constexpr const char* kJustificationRequired =
    "O cancelamento da liberação requer que uma justificativa seja inserida.";
inline constexpr const char* kRequestNoLongerApproved =
    "A solicitação não está mais aprovada e não pode retornar para \"PENDENTE\". Atualize a lista "
    "de solicitações.";
inline constexpr const char* kConfirmInvoiceCancel = "Confirma cancelamento da nota fiscal ?";
inline constexpr const char* kInvoiceCancelled = "Nota Cancelada!";
inline constexpr const char* kInvoiceNotCancelled = "Não foi possível cancelar a nota!";
inline constexpr const char* kDeniedNotice =
    "ATENÇÃO! A NF-e em questão encontra-se DENEGADA, devendo permanecer no sistema após o "
    "cancelamento, nao havendo EXCLUSÃO.";
inline constexpr const char* kNoProtocolWarning =
    "Você está cancelando uma Nota Fiscal no VoqMarn que NÃO POSSUI protocolo de recebimento na "
    "SEFAZ, o que indica que a nota não existe para o fisco. Sendo assim, avalie com cautela a "
    "necessidade de excluir essa nota para que seu número possa ser reutilizado (caso ela seja a "
    "ÚLTIMA nota emitida) ou então inutilização deste número na SEFAZ (caso outras notas depois "
    "dessa já tenham sido emitidas).\n\nEm caso de dúvidas cancele essa operação e solicite "
    "ajuda ao suporte técnico.\n\nDeseja prosseguir com o cancelamento no VoqMarn?";
inline constexpr const char* kPendingAnswer =
    "A NF-e foi enviada à SEFAZ e ainda não tem resposta. A situação foi consultada e a nota "
    "não foi cancelada: tente novamente quando a SEFAZ responder.";
inline constexpr const char* kAccessKeyPrompt =
    "Entre com a Chave de Acesso da NF-e composta por 44 dígitos:";
inline constexpr const char* kAccessKeyTitle = "Cancelamento Manual de NF-e";
inline constexpr const char* kManualCancel = "Cancelamento Manual";
inline constexpr const char* kAccessKeyInvalid = "A chave de acesso informada é inválida.";
inline constexpr const char* kAccessKeyNotFound =
    "Nenhuma nota fiscal com esta chave de acesso foi encontrada no sistema.";
inline constexpr const char* kAlreadyCancelled =
    "A nota fiscal informada já possui protocolo de cancelamento na SEFAZ e já se encontra "
    "cancelada no VoqMarn.";
inline constexpr const char* kCreditNotAvailable =
    "O desconto por crédito do cliente não está disponível.";

// What the workbench gives the commands for one run.
struct CancelContext {
  std::string invoice_key;  // `Pkey` of the invoicing grid's chosen row; empty for none
  std::string request_id;   // `solbp_id` of the request grid's chosen row; empty for none
  bool uninfe = false;      // bTransmissor_UniNFE
  ui::TaskDialog* task_dialog = nullptr;
  std::function<void()> remove_selected_row;                      // of the invoicing grid
  std::function<void(const std::string& vivi_pkey)> load_orders;  // Carregar_Pedidos
  std::function<void()> show_orders_page;                         // tabPedidos page 0
  std::function<void()> reload_requests;                          // Carregar_Solicitacoes
  std::function<void()> refresh_invoices;                         // after an NF-e cancellation
  // The NF-e cancellation dialog for a document: open_nfe_cancellation_dialog, which the
  // workbench gives; empty: the same.
  std::function<void(const std::string& fiou_pkey)> nfe_cancellation_dialog;
  // The credit-discount dialog for a document; empty: not available yet.
  std::function<void(const std::string& fiou_pkey)> credit_dialog;
};

void Cancelar_Liberacao(const CancelContext& ctx);
void Cancelar_Liberacao_Solicitacao(const CancelContext& ctx);
// With an empty key, the chosen row's document (whose row goes once it is cancelled).
void Cancelar_NF(const CancelContext& ctx, std::string fiou_pkey, bool ask);
void Cancelar_NFe_Manual(const CancelContext& ctx);
// The cancellation event dialog (frmNFE_Cancelamento) of a document, shown modally.
void open_nfe_cancellation_dialog(const std::string& fiou_pkey);
void Credito(const CancelContext& ctx);

}  // namespace invoicing::workbench
