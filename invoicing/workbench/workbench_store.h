// The invoicing workbench's store: every statement of the workbench's lists, look-ups and
// writes. The grid is one union of released orders and pending documents, completed by two
// batched reads (the orders' values to invoice, the documents' CFOPs); the orders list is one
// grouped join. Every screen value is a bound parameter. Statements run on the session's
// connection and raise db::Error to the caller.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::workbench {

// A condition with its bound values; values are numbered $1... in the order added.
struct Clause {
  std::string text;
  std::vector<db::Value> params;
  // Adds "AND <condition>" where each "?" becomes the next parameter.
  Clause& add(std::string_view condition, std::vector<db::Value> values = {});
};

// --- start-up ---
void purge_interop_messages();
struct Entry {
  std::string code;
  std::string text;
  std::string key;
};
// Movement types of sales (moty_venda = 1), as "select * from moviment_type" gives them.
std::vector<Entry> sales_movement_types();
// Sales movement types, then the other document-generating ones, each by description.
std::vector<Entry> document_movement_types();
std::vector<Entry> active_sellers();   // code: sell_pkey, text: sell_alia
std::vector<Entry> channels();         // by description
std::vector<Entry> order_positions();  // by code; key: poped_id
std::string bank_name(const std::string& bank_pkey);
std::string customer_name(const std::string& cust_pkey);
std::string customer_code(const std::string& cust_pkey);
bool customer_has_credit(const std::string& cust_pkey);

// --- the invoicing grid ---
struct GridFilter {
  std::string document_key;  // one document of status '2'
  std::string group_key;     // the status-'2' documents of one group
  bool orders = true;        // "Todos" or "Pedidos de Venda"
  bool documents = true;     // "Todos" or "Notas Fiscais"
  std::string site, seller, moviment_type;
  // nullopt: no channel filter; "": orders without channel; else the channel key.
  std::optional<std::string> channel;
  std::optional<vb::DateTime> from, to;  // the period; no period without `from`
  bool scheduled = false;                // "Faturamento Programado"
  std::optional<std::string> closing_period;
  std::string delivery_receipt;
};
// The union's statement and its parameters, ordered by kind and number.
Clause grid_statement(const GridFilter& f);
// The orders released under a lot release's tag, in the grid's columns: one row per order with
// items released, "C" when what was checked differs from what was released, else "P".
Clause released_orders_statement(const std::string& tag);
db::Recordset open_grid(const Clause& statement);
// The value to invoice of each order, as Cls_Sell_Order::GetTotal_Faturar gives it, read in
// one statement.
std::map<std::string, vb::Currency> totals_to_invoice(const std::vector<std::string>& orders);
// The CFOPs of each document joined with "/", as Cls_NotaFiscal::Get_CFOP_String gives them,
// read in one statement.
std::map<std::string, std::string> document_cfops(const std::vector<std::string>& documents);

// --- the selected row ---
struct RowMemo {
  std::string customer_memo;
  std::string series;  // code " - " name
  std::string memo;    // order: memo CR LF internal memo; document: its memo as stored
};
RowMemo order_memo(const std::string& vivi_pkey, const std::string& cust_pkey);
RowMemo document_memo(const std::string& fiou_pkey, const std::string& cust_pkey);

// --- orders open for release ---
struct OrderFilter {
  std::string site, seller, customer, moviment_type;
  std::optional<vb::DateTime> from, to;
  bool by_emission = true, by_schedule = false;
  std::string number;            // part of the order number
  std::string shipping_list;     // zero-filled to ten
  std::optional<long> position;  // 0: without position
  std::string only_order;        // one order, whatever the filters
};
struct OpenOrder {
  std::string key, number, customer, seller, memo_interno, memo_posicao;
  vb::DateTime date;
  vb::Currency pending;
  double discount = 0;
};
std::vector<OpenOrder> open_orders(const OrderFilter& f);
vb::Currency pending_value(const std::string& vivi_pkey);

struct Installment {
  std::string key, payment_type, receipt;
  vb::DateTime due;
  vb::Currency value;
};
// vivi_tall_reca: the due dates are recalculated at invoicing.
bool recalculates_due_dates(const std::string& vivi_pkey);
std::vector<Installment> order_installments(const std::string& vivi_pkey, double reference);

// --- release requests ---
db::Recordset open_requests();
RowMemo request_memo(const std::string& vivi_pkey);
// The orders of the requests, in request order, each once.
std::vector<std::string> request_orders(const std::vector<std::string>& request_ids);
// Items of the requests short of physical stock where the movement type forbids it.
struct Shortage {
  std::string request, code, desc, warehouse;
  long item = 0;
  double wanted = 0, stock = 0;
};
std::vector<Shortage> request_shortages(const std::vector<std::string>& request_ids);

// The released quantities and situations the release of requests replaces, to put back
// when the invoicing that follows fails.
struct RequestRelease {
  std::vector<std::pair<std::string, db::Value>> quantities;  // seli_pkey, seli_qty_faturar
  std::vector<std::string> requests;
  std::vector<std::string> log_rows;
};
// Releases the requests into quantities to invoice, logs them and sets them to situation 4,
// in one transaction; each request is locked and must still be approved (situation 2).
// nullopt, with nothing changed, names in `refused` the request that no longer is.
std::optional<RequestRelease> release_requests(const std::vector<std::string>& request_ids,
                                               std::string& refused);
// Puts back what release_requests changed, in one transaction.
void undo_request_release(const RequestRelease& release);

// --- invoicing from the workbench ---
// The orders locked against another workstation's workbench for as long as it lives
// (session-level advisory locks, taken in key order). `held()` is false when one was taken.
class OrderInvoicingLock {
 public:
  // On `on`, or on the session's connection when null.
  explicit OrderInvoicingLock(const std::vector<std::string>& orders, db::Connection* on = nullptr);
  ~OrderInvoicingLock();
  OrderInvoicingLock(const OrderInvoicingLock&) = delete;
  OrderInvoicingLock& operator=(const OrderInvoicingLock&) = delete;
  bool held() const { return held_; }

 private:
  db::Connection& conn_;
  std::vector<std::string> taken_;
  bool held_ = true;
};
// Orders of the list that still have a quantity released for invoicing.
std::vector<std::string> orders_with_release(const std::vector<std::string>& orders);
double released_quantity(const std::vector<std::string>& orders);
long order_closing_kind(const std::string& vivi_pkey);  // vivi_tipo_fechamento
std::string document_group(const std::string& fiou_pkey);
bool prints_automatically(const std::string& fiou_pkey);
// Every receivable of the document gets the document's branch.
void copy_branch_to_receivables(const std::string& fiou_pkey);
// A step after the commit that failed, kept with the document until it is completed.
void record_pending_step(const std::string& fiou_pkey, const std::string& step,
                         const std::string& error);
void clear_pending_step(const std::string& fiou_pkey, const std::string& step);
std::vector<std::string> pending_steps(const std::string& fiou_pkey);

// --- printing ---
struct Receivable {
  std::string key;
  bool bank_collection = false;
  bool has_payment_type = false;
};
std::vector<Receivable> boleto_receivables(const std::string& fiou_pkey);
std::vector<std::string> boleto_sheet_receivables(const std::string& fiou_pkey);
// The document's branch and first sales order, with its counts of goods and service items.
struct WarrantyLabels {
  std::string site, order;
  long goods = 0, services = 0;
};
WarrantyLabels warranty_labels(const std::string& fiou_pkey);

// --- grid events ---
void mark_nfse_printed(const std::string& fiou_pkey);

}  // namespace invoicing::workbench
