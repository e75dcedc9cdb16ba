// The invoicing run: released quantities of one or more sales orders become one outgoing fiscal
// document with its items, order links, stock postings, invoiced quantities and receivable
// titles (Faturar).
//
// What it promises: the document, its stock and kardex, the orders' invoiced quantities and the
// receivables are written in ONE transaction, so a failure or a crash anywhere before the commit
// leaves the orders released as they were and nothing of the document, its stock or its titles;
// after the commit all of them are there together. Numbers (document code, item keys, NSU) come
// from the core's concurrency-safe numbering, and the document's code reservation is given back
// on every exit. The run refuses to start inside a caller's transaction. Work after the commit
// that fails is kept in Warnings() of a run that still answers true: the document is invoiced.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "sales/sell_orders/sell_order_records.h"

namespace invoicing {

using CashDeskPayments = std::vector<std::shared_ptr<Cls_CashDesk_Payment>>;

// What the pre-dated cheque dialog hands back when confirmed: the installment value it ends
// with and the keys of the cheques registered (`Checks`).
struct ChequeEntry {
  vb::Currency value;
  std::vector<std::string> cheques;
};

struct RunState;

// What the run reads of the invoicing screen that calls it.
struct InvoicingScreen {
  std::string name = "frmFaturamento";  // transaction and error-log source texts
  std::string caption = "Faturamento";  // the screen's caption, in its previews' titles
  bool cash_desk_control = false;       // set when the screen loads
  int emission_type = 1;                // NF-e emission type option: 1, 6 or 7
  std::string bank_code;                // txtBank_Cod
  std::string bank_desc;                // panBank_Desc
  // The recipient dialog for orders of several customers on a consumer invoice: the customer
  // code chosen, nullopt when closed without a choice (also when there is no dialog).
  std::function<std::optional<std::string>()> choose_recipient;
  // The screen's cash desk: takes the payment of the amount (a quick cash payment when
  // close_fast, else its payment dialog) and adds the payments taken to the collection; false
  // when nothing was paid. Empty while no cash desk is installed.
  std::function<bool(vb::Currency amount, bool close_fast, CashDeskPayments& payments)> cash_desk;
  // The pre-dated cheque dialog for an installment's due date and value; nullopt when it was
  // closed without confirmation. Empty while no cheque dialog is installed.
  std::function<std::optional<ChequeEntry>(vb::DateTime due, vb::Currency value)> cheque_dialog;
  // The receipt of a down payment (Sinal.rpt) is shown through the report preview; a test
  // or a caller without a screen may leave it off.
  bool show_receipt = true;
  // Prints a customer voucher; empty: the voucher preview (Mod_NotaFiscalOCX::Print_Vale).
  std::function<void(const std::string& voucher_key)> print_voucher;
  // The screen's steps on a finished document: the card data of its card receivables, the
  // choice of its delivery place, and taking its quantities out of the products' lots. Empty
  // while the screen does not offer them.
  std::function<void(const std::string& document_key)> identify_card_titles;
  std::function<void(const std::string& document_key)> choose_delivery_place;
  std::function<void(const std::string& document_key)> take_lots;
};

// Texts of the run's messages, shown under the application title.
inline constexpr const char* kNoItemsMessage =
    "Não foi possível acessar os itens deste pedido! Possivelmente outro usuário alterou seu "
    "status.\n\nAtualiza a lista de pedidos para certificar-se de que o mesmo continua "
    "aguardando faturamento.";
inline constexpr const char* kTitlesFailedMessage =
    "Não foi possível gerar todas as duplicatas! Contacte o suporte técnico.";
inline constexpr const char* kRunFailedMessage = "Não foi possível faturar o pedido!";
inline constexpr const char* kOpenTransactionMessage =
    "O faturamento não pode ser iniciado com uma transação aberta. Nada foi faturado.";
inline constexpr const char* kChequeRequiredMessage =
    "Esta parcela requer o cadastramento obrigatório do cheque pré-datado. O processo de "
    "faturamento foi cancelado.";
inline constexpr const char* kCashDeskUnavailableMessage =
    "O recebimento no caixa não está disponível nesta estação. Nada foi faturado.";
inline constexpr const char* kChequeDialogUnavailableMessage =
    "O cadastro de cheques pré-datados não está disponível nesta estação. Nada foi faturado.";
inline constexpr const char* kCardFeeFailedMessage =
    "Não foi possível gerar o movimento de Taxa Administrativa em uma das parcelas.";
inline constexpr const char* kCashWalkFailedMessage =
    "Ocorreram problemas durante tentativa de efetuar baixa por recebimento em carteira da "
    "parcela à vista. Contacte o suporte técnico.";
inline constexpr const char* kWriteOffFailedMessage =
    "Ocorreram problemas durante tentativa de baixar o título renegociado. Contacte o suporte "
    "técnico.";
inline constexpr const char* kInstantSettlementFailedMessage =
    "Não foi possível gerar o movimento de baixa na duplicata À Vista! Contacte o suporte "
    "técnico.";
inline constexpr const char* kInstantBankFailedMessage =
    "Não foi possível gerar o movimento bancário para a baixa da duplicata À Vista! Contacte o "
    "suporte técnico.";
inline constexpr const char* kTermSettlementFailedMessage =
    "Não foi possível gerar o movimento de baixa na duplicata a prazo! Contacte o suporte "
    "técnico.";
inline constexpr const char* kReceiptFailedMessage =
    "Não foi possível emitir o comprovante não-fiscal referente ao sinal.";
inline constexpr const char* kDownPaymentTakenMessage =
    "O sinal deste pedido já foi recebido e aguarda o faturamento. Nada foi recebido.";
std::string cfop_not_registered_message(const std::string& cfop);

class InvoicingRun {
 public:
  explicit InvoicingRun(InvoicingScreen screen = {});
  ~InvoicingRun();
  InvoicingRun(const InvoicingRun&) = delete;
  InvoicingRun& operator=(const InvoicingRun&) = delete;

  // orders: sales-order keys, the first one first. new_document_key: on success the key of the
  // document made, untouched on any other exit. grouping: the items of all orders summed per
  // product. release_requests: the release-request ids handed by the caller (may be empty).
  // more_to_invoice: true when withheld quantities were written back. False on every failure
  // exit, after its message; nothing of the run is then stored.
  bool Faturar(const std::vector<std::string>& orders, std::string& new_document_key, bool grouping,
               std::vector<std::string>& release_requests, bool& more_to_invoice);

  // What failed after the commit of the last successful run (the document stays invoiced).
  const std::vector<std::string>& Warnings() const { return warnings_; }

  // Called inside the run's transaction once the items, their stock and the invoiced
  // quantities are written and before the totals are recalculated (a bench times them apart).
  std::function<void(const std::string& document_key)> before_totals;
  // Called inside the run's transaction once the document, its stock and the invoiced
  // quantities are written and before its receivables are made (a test stops the run there).
  std::function<void(const std::string& document_key)> before_receivables;

 private:
  bool run_once(RunState& s);
  bool fail(RunState& s, const std::string& message, int icon);

  InvoicingScreen screen_;
  std::vector<std::string> warnings_;
};

}  // namespace invoicing
