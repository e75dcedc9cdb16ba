// What the portfolio console and the portfolio receipt read and write besides the engine's
// postings: the titles in portfolio by the console's filters (one query, every value a
// parameter), the interest code, the promissory note's words, the title's invoice, the
// cash desk of the workstation, the renegotiation codes and payment types the receipt offers,
// the cheques it registers and the link rows of a renegotiation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::dialogs {

enum class PortfolioStatus { All, Pending, Settled };

struct PortfolioFilter {
  std::optional<vb::DateTime> due_from, due_to;  // no start: no period
  std::vector<std::string> customers;            // keys; none: every customer
  std::string document;                          // part of the document; blank: none
  std::string branch;                            // blank: every branch
  PortfolioStatus status = PortfolioStatus::All;
};

struct PortfolioRow {
  std::string document, customer;
  std::optional<vb::DateTime> issued, due;
  vb::Currency value, net;
  std::string key, customer_key;
};

// Receivables whose payment type is portfolio, promissory note or bank collection. A
// document text replaces the period and customer conditions; the period's end covers its
// whole day.
std::vector<PortfolioRow> portfolio_titles(const PortfolioFilter& filter);

// The first financial code flagged for interest, by key; empty when none.
std::string interest_code();
// The title's net value; zero when it does not exist.
vb::Currency title_net(const std::string& key);

// The title's document value when it has a payment type (the promissory note prints only
// then), and the writing of its value in words.
std::optional<vb::Currency> promissory_value(const std::string& key);
void write_value_in_words(const std::string& key, const std::string& words);
// The title's invoice key (trimmed; empty without one); none when it has no payment type.
std::optional<std::string> title_invoice(const std::string& key);

// The cash desk of the workstation: whether cash-desk control is in use (some workstation
// has a cash-desk account), whether a cash desk is open on this one, and its cash account
// (its own, else the default one; empty when neither).
bool has_cashdesk_control();
bool cash_desk_open(const std::string& workstation);
std::string cash_desk_account(const std::string& workstation);

// ---- the portfolio receipt ----

struct ReceivableHead {
  std::string document, customer, bank, cash_flow, cost_centre, account, finance_code;
  vb::Currency net;  // cut to two decimals
};
std::optional<ReceivableHead> receivable_head(const std::string& key);

// Renegotiation codes as "code - description", in key order.
std::vector<std::string> renegotiation_codes();

struct PaymentTypeChoice {
  std::string key, name;
};
// The payment types a portfolio receipt may be paid in (neither portfolio, bank collection
// nor promissory note); for database QIX_SOVRENA only "001" and "004" by name.
std::vector<PaymentTypeChoice> receipt_payment_types();

struct PaymentType {
  std::string name, cash_flow, fee_code;
  bool cheque_today = false, cheque_dated = false, card = false;
  long clearing_days = 0;  // 0 when the clearing days are not embedded
  vb::Currency fee_rate;   // cut to two decimals
};
std::optional<PaymentType> payment_type(const std::string& key);

// Whether the financial code moves a bank account (false when it does not exist).
bool code_moves_bank(const std::string& key);
// The invoice's series; empty when none.
std::string invoice_series(const std::string& invoice);

// A cheque handed in at the counter, registered inside the receipt's transaction.
struct ChequeData {
  std::string bank, agency, number, drawer;  // bank: its code, without the company code
  vb::DateTime date;
  vb::Currency value;
  std::string account, drawer_kind, docu_01, docu_02;
};
// Registers the cheque ("AD", to be deposited) under the next cheque key and links it to the
// receivable; its key, empty (nothing written) when that cheque is already registered.
std::string register_cheque(const ChequeData& cheque, const std::string& receivable);

// One link row per new and old receivable of a renegotiation, stamped with the server's time.
void link_renegotiated_receivable(const std::string& new_key, const std::string& old_key);
void link_renegotiated_payable(const std::string& new_key, const std::string& old_key);

}  // namespace finance::dialogs
