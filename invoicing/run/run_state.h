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
// Money rounded to two decimals with halves away from zero, as the two-decimal format rounds.
vb::Currency round_cents(vb::Currency value);
// Money cut after the second decimal.
vb::Currency cut_cents(vb::Currency value);

// Phases in the order the run calls them.
void prepare_run(RunState& s);               // first order, movement type, modes, branch
void check_joint_invoicing(RunState& s);     // the orders may go on one document
void withhold_other_items(RunState& s);      // items of products invoiced apart go alone
void give_back_withheld(RunState& s);        // the withheld items' quantities back
void write_document_header(RunState& s);     // key, CFOP, recipient, flags: the header row
void write_header_notes(RunState& s);        // release-request volumes and notes, redispatch
void write_document_items(RunState& s);      // items, links, invoiced quantities, stock
void finish_document_totals(RunState& s);    // recalculation, memos, weights, total
void make_receivables(RunState& s);          // installment plan and titles
void make_fee_payables(RunState& s);         // card administration fees owed
void close_inside_transaction(RunState& s);  // release requests, withheld items, reservations
void close_after_commit(RunState& s);        // the billing-group split

}  // namespace invoicing
