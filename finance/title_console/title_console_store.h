// What the title console reads and writes of its own: the title list of one nature with its
// 53 columns under the filter panel's conditions (every value a parameter), the entries of the
// filter lists, the payables alert, the cheque state of the listed titles, the renegotiation
// lock, the workstation's code reservations, the consecutive-title templates and the financial
// codes of the command bar. Nature 1 is payable (`Account_ToPay`), 2 receivable
// (`Account_ToReceive`).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::title_console {

// Positions of the title query's columns that the console reads.
namespace col {
constexpr int kMark = 0, kOK = 1, kCRM = 2, kEmissao = 3, kVencimento = 4, kDocumento = 5,
              kParty = 6, kDescricao = 7, kValorEmissao = 8, kValorLiquido = 9, kValorQuitado = 10,
              kCheque = 11, kVenctoOriginal = 12, kAcrescimos = 18, kDescontos = 19, kColor = 20,
              kKey = 21, kDataCarteira = 22, kPrazo = 23, kDataPagto = 24, kLibComissao = 25,
              kPendComissao = 26, kCodCedente = 28, kDataRemessa = 33, kPosicaoCheque = 35,
              kBordero = 37, kPrazoPagto = 43, kSaldoCredito = 48, kCount = 53;
}

enum class DateKind { None, Issue, Due, Settlement };
enum class Renegotiation { All, Old, New, Never, Final };
enum class SellerBasis { Customer, Invoice };

// The filter panel as the console holds it; an empty text, a zero or nothing is no filter.
struct TitleFilter {
  std::string branch;  // branch code; empty: every branch
  std::string document, description, memo, party_name;
  std::string range_column;  // "Valor Líquido", "Valor Emissão", "Valor Quitação"
  vb::Currency range_value, range_variation;
  std::vector<std::string> parties;  // supplier or customer keys, in list order
  DateKind date_kind = DateKind::None;
  std::optional<vb::DateTime> period_start, period_end;
  Renegotiation renegotiation = Renegotiation::All;
  bool partial = false, settled = false, pending = false;
  std::string movement_type;  // `mofi_pkey`; empty: any
  bool ignore_commission_release = false;
  std::string cash_flow_group, cash_flow_account;  // keys; empty: any
  std::string seller;                              // `sell_pkey`; empty: any
  SellerBasis seller_basis = SellerBasis::Customer;
  std::optional<std::string> bank, payment_type;  // "" stands for titles without one
  std::optional<std::string> position;
  bool position_differs = false;
  std::string series;
  std::optional<vb::DateTime> invoice_start, invoice_end;
  std::string delivery_receipt, settlement_number;
  std::string own_invoice, sell_order;
};

// The statement's text and its parameters, in order ($1, $2, ...).
struct Statement {
  std::string sql;
  std::vector<db::Value> params;
};

// The conditions of the filter, joined by " AND ", without WHERE; empty when none applies.
// Values are appended to `params`.
std::string title_where(const TitleFilter& filter, int nature, std::vector<db::Value>& params);

// The title query of the nature: the filter's conditions and the installation's restrictions
// for the session's user (payables only), ordered by due date (receivables then document).
// `keys`, when not empty, replaces every filter by that list of titles.
Statement title_query(const TitleFilter& filter, int nature,
                      const std::vector<std::string>& keys = {});
db::Recordset open_titles(const Statement& statement);
// A read of the console's long statements, without the server's plan compilation.
db::Recordset open_uncompiled(const std::string& sql, const std::vector<db::Value>& params);

// Per listed title with linked cheques: whether one of them is still to be deposited ("AD").
std::map<std::string, bool> cheque_state(int nature, const std::vector<std::string>& keys);

// ---- the filter lists ----
struct Entry {
  std::string text, key;
};
std::vector<Entry> finance_codes();  // "code - desc", key `mofi_pkey`
std::vector<Entry> sellers();        // "code - alias", key `sell_pkey`
std::vector<Entry> banks_in_use();   // "code - desc", key `bank_pkey`
std::vector<Entry> positions();      // desc, key `acpo_pkey`
std::vector<Entry> payment_types();  // "code - name", key `acpa_pkey`

// The description of a cash-flow account ("01", "001" and code) of the nature ('D' payables,
// 'I' receivables), of a cash-flow group, of a supplier's or a customer's code; empty when none.
std::string cash_flow_account_desc(const std::string& key, int nature);
std::string cash_flow_group_desc(const std::string& key);
struct PartyFound {
  std::string key, code, name;
};
std::optional<PartyFound> party_by_key(int nature, const std::string& key);

// ---- the payables alert ----
struct AlertDay {
  vb::DateTime day;
  vb::Currency due;
};
// Up to three days from `now` to 30 days later whose payables add up to more than `threshold`.
std::vector<AlertDay> payables_alert(vb::Currency threshold, vb::DateTime now);

// ---- commands ----
// Whether a renegotiation names the title as its old title.
bool renegotiated(int nature, const std::string& key);

struct BarCode {
  std::string key, code, desc;
  bool settles = false;
};
// The active financial codes that are not issue codes, settlement codes first, by description.
std::vector<BarCode> bar_finance_codes();
struct CodeFlags {
  bool credit = false, reversal = false;
};
CodeFlags code_flags(const std::string& mofi_pkey);

// The party code of each title, by key (the same-party tests read the stored code).
std::map<std::string, std::string> party_codes(int nature, const std::vector<std::string>& keys);

// ---- consecutive titles ----
Statement consecutive_query(const std::string& branch);
// Deletes the template and its cost-centre split in one transaction; false when it no longer
// exists.
bool delete_template(const std::string& prac_pkey);

}  // namespace finance::title_console

namespace finance::title_console {

// ---- in-grid editing ----
enum class TitleField { Document, Description, IssueDate, DueDate, IssueValue };
void set_audited(int nature, const std::string& key, bool audited);
// Whether the title's only movement is its issue.
bool only_issue_movement(int nature, const std::string& key);
// Writes one field of the title (and clears its export date) in one transaction; the issue
// value also becomes the net value and the value of its issue movement, under the lock of the
// title and only while that is its only movement. False when the title is gone or (the value)
// has been moved meanwhile.
bool update_title_field(int nature, const std::string& key, TitleField field,
                        const db::Value& value);

}  // namespace finance::title_console

namespace finance::title_console {

// ---- consultations ----
// The titles issued in the period by cash-flow account, one side (1 payables with the expense
// accounts 'D', 2 receivables with the revenue accounts 'I'): each account with its group (empty
// for an account without one) and the sum of its titles' values.
struct FlowAccount {
  std::string group_key, group_desc, account_key, account_desc;
  vb::Currency total;
};
std::vector<FlowAccount> issued_by_cash_flow(int nature, vb::DateTime from, vb::DateTime to);

// A cost centre of the register with the payables' shares it carries in the period: settled
// (settlement movements by movement date) or issued (issue movements by issue date), reversals
// counted negative, each movement's value times the centre's share.
struct CostCentreTotal {
  std::string key, desc, classification;  // classification empty for a centre outside the tree
  vb::Currency total;
};
std::vector<CostCentreTotal> cost_centre_totals(bool settled, vb::DateTime from, vb::DateTime to);
// Whether this database keeps the payroll of its installation (setting
// "FLUXO_CAIXA_BANCO_FOLHA" names the database): its salary values then count on the
// employees' cost centres.
bool payroll_in_this_database();

}  // namespace finance::title_console

namespace finance::title_console {

// ---- cheque position ----
// Where the cheques of each title stand on `today`: "OK" (every cheque moved, out of custody
// and its reference day a week old), "Pendente" (some cheque in custody or moved less than a
// week ago), "Sem Cheque", or "!Erro!" (a cheque without any bank movement).
std::map<std::string, std::string> cheque_positions(int nature,
                                                    const std::vector<std::string>& keys,
                                                    vb::DateTime today);

// The positions with their colour, as the table lists them.
struct PositionColour {
  std::string desc;
  long colour = 0;
};
std::vector<PositionColour> position_colours();

}  // namespace finance::title_console
