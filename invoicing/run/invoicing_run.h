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

namespace invoicing {

struct RunState;

// What the run reads of the invoicing screen that calls it.
struct InvoicingScreen {
  std::string name = "frmFaturamento";  // transaction and error-log source texts
  bool cash_desk_control = false;       // set when the screen loads
  int emission_type = 1;                // NF-e emission type option: 1, 6 or 7
  std::string bank_code;                // txtBank_Cod
  std::string bank_desc;                // panBank_Desc
  // The recipient dialog for orders of several customers on a consumer invoice: the customer
  // code chosen, nullopt when closed without a choice (also when there is no dialog).
  std::function<std::optional<std::string>()> choose_recipient;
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
