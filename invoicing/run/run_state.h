// The working state of one invoicing run and the phases that fill it, each in its own file:
// preparation, document header, items with their links and stock, totals, receivables, closing.
// Nothing of it outlives the run. The phases run on the session's connection inside the run's
// transaction and raise on any failure; an expected refusal is a RunStop carrying its message.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "invoicing/run/invoicing_run.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace fiscal {
class Cls_NotaFiscal;
}
namespace finance {
class Cls_FinanceMoviment_TORE;
}

namespace invoicing {

// A refusal of the run with the message the user is shown (exclamation icon).
struct RunStop : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The user gave the run up in one of its dialogs: it ends false, with no message of its own.
struct RunCancelled {};

// One row of the order's installment plan.
struct PlanRow {
  vb::Currency perc;
  std::string seto_pkey;
  std::string acpa_fkey;
  long days = 0;
  vb::DateTime date;
};

// An installment title just made, as its fee and settlement need it.
struct InstallmentTitle {
  std::string key;
  vb::Currency value;
  bool instant = false;
  std::string fee_type;  // the payment type's fee finance type, "" for none
  vb::Currency fee_rate;
  std::string seto_pkey;  // the plan row's installment
};

// What a run with similar products moves out of the warehouse named for each ordered product.
struct SimilarMove {
  std::string almx_pkey, prod_pkey;
  double quantity = 0;
};

struct RunState {
  const InvoicingScreen* screen = nullptr;
  std::vector<std::string> orders;  // the first order first
  bool grouping = true;
  std::vector<std::string>* release_requests = nullptr;

  db::Recordset first_order;    // Sell_Order row of the first key
  db::Recordset movement_type;  // Moviment_Type row of the run
  std::string moty_key;         // key of that row
  std::string billing_branch;
  std::string customer;   // customer of the document
  std::string recipient;  // chosen in the recipient dialog, else empty
  bool return_mode = false;
  bool makes_receivables = false;
  bool settle_instant = false;  // SELLER_QUITAR_DUPLICATA_AV a number other than 0
  bool settle_term = false;     // SELLER_QUITAR_DUPLICATA_PRAZO a number other than 0
  // Under cash-desk control: the orders' total, the payments taken before the transaction,
  // and whether the run only receives the first order's down payment (no document).
  vb::Currency orders_total;
  CashDeskPayments payments;
  bool payments_taken = false;  // kept from an earlier try of the same run
  bool down_payment = false;
  std::vector<std::string> down_payment_titles;
  std::vector<SimilarMove> similar;
  bool voucher = false;     // the movement type issues vouchers: no document
  std::string voucher_key;  // the voucher made

  // Header values kept for the later phases.
  double iss_rate = 0;
  bool terms_recalc = false;
  std::string series, series_model;
  std::string year, sequence, key_prefix, document_key;
  std::string cfop;

  // Items.
  vb::Currency gross_weight, net_weight;
  long items = 0;

  // Totals and receivables.
  vb::Currency total;
  std::unique_ptr<fiscal::Cls_NotaFiscal> tax_buffer;
  std::vector<std::string> titles;

  // Order items withheld for a later document, with their released quantity.
  std::vector<std::pair<std::string, db::Value>> withheld;
  bool more_to_invoice = false;
  std::vector<std::string> warnings;

  std::string source() const { return screen->name + ".Faturar()"; }
  std::string first_text(const char* field) const;
  double first_number(const char* field) const;
  std::string moty_text(const char* field) const;
  bool moty_flag(const char* field) const;
};

// The memo naming the redispatch carrier (its address, CNPJ and phone), in the form the
// setting "ERP_FAT_MEMO_REDESPACHO_MASK" gives or a fixed one; "" for a carrier not registered.
std::string redispatch_memo(db::Connection& conn, const std::string& carrier);
// A query over a list of keys: `before`, the keys as parameters "$1, $2, ...", then `after`.
db::Recordset open_with_keys(db::Connection& conn, const std::vector<std::string>& keys,
                             const std::string& before, const std::string& after);
// "$n, $n+1, ..." for the keys, appended to params.
std::string key_params(std::vector<db::Value>& params, const std::vector<std::string>& keys);
// A Boolean setting as a conversion reads it: "1", "True" or a number other than 0 is true,
// "0" and "False" false; anything else raises RunStop before anything is paid.
bool boolean_setting(const char* key);
// Money rounded to two decimals with halves away from zero, as the two-decimal format rounds.
vb::Currency round_cents(vb::Currency value);
// Money cut after the second decimal.
vb::Currency cut_cents(vb::Currency value);
// A date as the title builder takes it: "dd/MM/yyyy".
std::string title_date(vb::DateTime d);

// Phases in the order the run calls them.
void prepare_run(RunState& s);                    // first order, movement type, modes, branch
void check_joint_invoicing(RunState& s);          // the orders may go on one document
void check_similar_products(RunState& s);         // the similar products' moves, confirmed
void withhold_other_items(RunState& s);           // items of products invoiced apart go alone
void give_back_withheld(RunState& s);             // the withheld items' quantities back
void check_orders_for_down_payment(RunState& s);  // the first reads, without a document
void write_document_header(RunState& s);          // key, CFOP, recipient, flags: the header row
void write_document_satellites(RunState& s);      // delivery place, extension, XML access
void write_header_notes(RunState& s);             // release-request volumes and notes, redispatch
void write_document_items(RunState& s);           // items, links, invoiced quantities, stock
void post_similar_products(RunState& s);          // the confirmed similar products' moves
void finish_document_totals(RunState& s);         // recalculation, memos, weights, total
void make_receivables(RunState& s);               // installment plan and titles
void settle_installment(RunState& s, finance::Cls_FinanceMoviment_TORE& t,
                        const InstallmentTitle& installment);  // fee and settlement
void take_cash_desk_payments(RunState& s);       // before the transaction, under cash-desk control
void delete_payment_cheques(const RunState& s);  // the cheques of a run that did not complete
void finish_receivables(RunState& s);            // prescriptions and fee payables, or the receipt
void close_inside_transaction(RunState& s);      // release requests, withheld items, reservations
void close_after_commit(RunState& s);            // follow-ups, the billing-group split, adjustments
void print_order_label(RunState& s);             // a down payment's made-to-order label
void follow_up_after_commit(RunState& s);        // card data of the titles, participants' payables
void adjust_after_split(RunState& s);            // procedures, delivery place, services, titles

}  // namespace invoicing
