// What the sales flow screen's order and goals commands ask of areas built after sales: the
// invoicing run, the invoice console and viewer, the financial engine's receivable builder, and
// the cards and windows of other areas. Each owner installs its part in the session
// (flow::order_action_services()); while a part is empty the command says it is not available.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace sales::flow {

// The invoicing run's answer for one order.
struct InvoicingResult {
  bool invoiced = false;  // false when the run refused or failed (it said why)
  std::string document;   // the outgoing document made; empty when none
};

// One receivable made from an order, as the receivable builder takes it.
struct OrderReceivable {
  std::string site, documento, descricao, cust_fkey, cost_centre, foac_fkey, cash_flow_fkey,
      mofi_fkey, payment_type_fkey, numero_parcela, vivi_fkey, observacao;
  vb::DateTime emissao, vencimento;
  vb::Currency valor;
};

// The cheque that pays one receivable, as the cheque register took it from the user.
struct OrderCheque {
  std::string bank, agency, account, number, drawer, drawer_kind, docu_01, docu_02;
  vb::DateTime date;
  vb::Currency value;
};

struct OrderActionServices {
  // Invoices the one order on a hidden invoicing screen, grouping on.
  std::function<InvoicingResult(const std::string& vivi_pkey)> invoice_order;
  // The invoice console listing the documents of the order number (and of the product when
  // one is given), shown without waiting.
  std::function<void(const std::string& order_number, const std::string& prod_pkey)>
      invoice_console;
  // The read-only fiscal document viewer, modal.
  std::function<void(const std::string& fiou_pkey)> document_viewer;
  // Writes the title inside the caller's transaction; false when the engine refused it. The
  // new key comes back in `key`.
  std::function<bool(const OrderReceivable&, std::string& key)> add_receivable;
  // The cheque register's entry of the cheque for one instalment of `value` due on `due`,
  // asked before the titles' transaction; none when the user gave up.
  std::function<std::optional<OrderCheque>(vb::Currency value, const vb::DateTime& due)>
      cheque_entry;
  // Registers the cheque, linked to the receivable, inside the caller's transaction; its key,
  // empty (nothing written) when that cheque is registered already.
  std::function<std::string(const OrderCheque&, const std::string& receivable)> register_cheque;
  // Cards and windows of the CRM folder: product, customer (modal), kardex of a product code
  // for a period (modeless).
  std::function<void(const std::string& prod_pkey)> product_card;
  std::function<void(const std::string& cust_pkey)> customer_card;
  std::function<void(const std::string& bar_code, std::optional<vb::DateTime> start,
                     std::optional<vb::DateTime> end)>
      kardex;
  // The CRM event form: mode 4 bound to the order, 5 to the budget (the list of its events),
  // 1 a free event; true when an event was saved.
  std::function<bool(int mode, const std::string& key)> crm_event;
  // The raw-text slip of the order (kind 1) or budget (kind 2) sent to this workstation's slip
  // printer port; true when it reached the port.
  std::function<bool(int kind, const std::string& key)> port_slip;
  // The orders of a statement of order keys charted by order type, in a modal window.
  std::function<void(const std::string& sql, const std::vector<db::Value>& params)>
      order_type_chart;
  // The purchase orders of the order's items, made in the purchase order entry form.
  std::function<void(const std::string& vivi_pkey)> purchase_orders;
  // The lots provided for the order's items, in the lot entry form (modal).
  std::function<void(const std::string& vivi_pkey)> order_lots;
  // "OP's Emitidas": the production orders issued for the order's items, shown modally.
  std::function<void(const std::string& vivi_pkey)> production_orders;
};

// How an order's payment plan becomes its receivables: the order alone, or (the Quenda
// installation) every order of its number as one sale with the commission issuer's titles;
// silent runs ask and tell nothing but refusals.
struct ReceivablesRun {
  bool group = false;
  bool silent = false;
};
// Writes the titles once, in one transaction that locks the order(s) and counts their titles
// again; every outcome but a silent success is told.
void generate_order_receivables(const std::string& vivi_pkey, ReceivablesRun run);

// The session's services (empty members until their areas install them).
OrderActionServices& order_action_services();

}  // namespace sales::flow
