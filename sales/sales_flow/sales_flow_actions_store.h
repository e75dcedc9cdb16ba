// The SQL of the sales flow screen's commands on one order or budget: the facts a command
// checks, the order's type, the renumbering of a directly invoiced document, the report list
// of the print menus, the overdue follow-ups, and what the receivables and the tax provision
// read. The lists themselves are sales_flow_store's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace sales::flow::actions {

// Lines of the order tied to production orders.
long production_linked_lines(const std::string& vivi_pkey);

// The order's type (vivi_sopo_fkey, "" for none) and the writing of another one (NULL for "").
std::string order_type(const std::string& vivi_pkey);
void set_order_type(const std::string& vivi_pkey, const std::string& sopo_pkey);
// The colour of the type (sopo_color; 0 when it has none).
long type_colour(const std::string& sopo_pkey);

// The rows of the order's position history (one more after a position was recorded).
long position_changes(const std::string& vivi_pkey);
// The budget's seller ("" when the budget is not found).
std::string budget_seller(const std::string& sebu_pkey);

// The product's trimmed code ("" when the product is gone).
std::string product_code(const std::string& prod_pkey);

// Outgoing documents made from orders of this number (any branch).
long documents_of_order_number(const std::string& order_number);
// Whether the order's acceptance date is set.
bool order_accepted(const std::string& vivi_pkey);

// --- direct invoicing ------------------------------------------------------------------
// The trimmed, upper-cased series name of the outgoing document ("" when none).
std::string document_series(const std::string& fiou_pkey);
// The number a directly invoiced document of series "CI" takes: "PV" + the last eight
// characters of the trimmed order number.
std::string direct_document_number(const std::string& order_number);
// Gives the document, its stock movements, its receivables (number/1, /2 … by sequence),
// their renegotiated replacements (-R1, -R2 …) and their bank movements the number, in the
// caller's transaction. False, changing nothing, when another document of the series already
// carries that number.
bool renumber_direct_document(db::Connection& conn, const std::string& fiou_pkey,
                              const std::string& number, bool set_exit_date);

// --- service matrix ------------------------------------------------------------------
// In the caller's transaction: the order's items of linked-service products are replaced by
// one item per service product of the order's matrix, priced by the product's summed amounts
// cut to two decimals, at position 999, in the default warehouse; the order's zero amounts are
// purged (other orders' rows stay). The number of items made.
long rebuild_service_matrix(db::Connection& conn, const std::string& vivi_pkey);

// --- budget prints -------------------------------------------------------------------
// The budget's foreign currency ("" for the national one or no budget).
std::string budget_currency(const std::string& sebu_pkey);
// The country of the branch ("" when none).
std::string site_country(const std::string& site_code);
// The budget's items without a technical description take their description as one.
void fill_technical_descriptions(const std::string& sebu_pkey);

// --- print menus -----------------------------------------------------------------------
struct ReportRow {
  std::string kind, caption, file;
};
// The report list rows of the form, by kind then position.
std::vector<ReportRow> report_rows(const std::string& form_name);

// --- follow-ups ------------------------------------------------------------------------
// The seller's budgets in an active position whose next action (that of their latest history
// row; 2100-01-01 when none) is before today, earliest first: "Emissão", "Documento",
// "Cliente", "Total", "Data Prox Ação".
db::Recordset overdue_follow_ups(const std::string& sell_pkey);

// --- receivables and the tax provision ---------------------------------------------------
struct OrderFinance {
  bool found = false;
  std::string key, number, site, cust_fkey, acco_fkey, foac_fkey, cafl_fkey, mofi_fkey, moty_fkey;
  std::string value;  // vivi_valu as stored, exact
  vb::DateTime regi_date;
  std::string commission_issuer, commission_percent;  // vivi_emitente_comissao_*
};
OrderFinance order_finance(const std::string& vivi_pkey);
// Whether the movement type makes the titles at invoicing.
bool movement_makes_titles(const std::string& moty_pkey);

struct Installment {
  std::string key, percentage, payment_type, customer;
  bool cheque = false;  // the payment type is a cheque (post-dated or at sight)
};
// The order's installments by their days.
std::vector<Installment> installments(const std::string& vivi_pkey);
// Receivables made from the order, counted in the caller's transaction after the order is
// locked, so a second run on another workstation waits and then finds the first's titles.
long receivables_of_order(db::Connection& conn, const std::string& vivi_pkey);
void lock_order(db::Connection& conn, const std::string& vivi_pkey);
// --- the orders of one number (one sale split per seller) ---
// The summed value of the orders of the number that have no cancelled quantity; nullopt when
// every one has some.
std::optional<std::string> group_value(const std::string& number);
// What the items of every order of the number cost at purchase price.
std::string group_item_cost(const std::string& number);
long receivables_of_group(db::Connection& conn, const std::string& number);
long participant_payables_of_group(db::Connection& conn, const std::string& number,
                                   const std::string& cash_flow);
void lock_orders_of_number(db::Connection& conn, const std::string& number);
// The order's commission installments, in their order.
struct CommissionInstallment {
  std::string percentage, payment_type;
  long days = 0;
};
std::vector<CommissionInstallment> commission_installments(const std::string& vivi_pkey);

// Tax provisions (payables "DAS " + number) already made from the order.
long tax_provisions_of_order(db::Connection& conn, const std::string& vivi_pkey,
                             const std::string& document);
// The default cost centre of the branch.
std::string site_cost_centre(const std::string& site_code);

}  // namespace sales::flow::actions
