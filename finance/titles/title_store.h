// The store of the payable and receivable title forms: the one place that holds their SQL. It
// reads a title row with what its panels show (cost-centre shares, linked invoice and sales
// order, project, card records), the lists and look-ups of the forms, the movement grid and the
// facts its commands check, the renegotiation, bank-file and credit-bureau histories, and
// writes what the forms write themselves: a title saved with its shares and its electronic
// payment row in one transaction, a movement's remark, the sales-order link and the
// renegotiated parent. Every value from the screen is a parameter. Nature 1 is a payable
// (`Account_ToPay`, "topa"), 2 a receivable (`Account_ToReceive`, "tore").
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance {
class Cls_FinanceMoviment;
}

namespace finance::titles {

// One title row: every column by its name without the table's prefix ("docu_numb",
// "due__date"), and on receivables the boleto account's "bank_code", "bank_desc", "bacc_code".
class TitleRow {
 public:
  // The column's value; Empty when the row has no such column.
  const db::Value& operator[](std::string_view name) const;
  // The column trimmed; "" for NULL.
  std::string text(std::string_view name) const;
  std::map<std::string, db::Value, std::less<>> values;
};

std::optional<TitleRow> load_title(int nature, const std::string& key);

// A cost-centre share of a payable, in the order read.
struct CostCentreShare {
  std::string account;  // toac_acco_fkey
  double percent = 0;
  std::string description;
  std::string classification;
};
std::vector<CostCentreShare> cost_centre_shares(const std::string& payable);

struct InvoicePanel {
  std::string number;  // fiou_docu_numb as stored
  std::string series_name;
  vb::Currency total;
};
std::optional<InvoicePanel> invoice_panel(const std::string& invoice);
// True when some outgoing document names `key` as its invoice group.
bool is_invoice_group(const std::string& key);
// fiou_docu_numb of one outgoing document, "" when none.
std::string invoice_number(const std::string& invoice);

struct SalesOrderPanel {
  std::string number;          // vivi_docu_numb as stored
  std::string customer_alias;  // cust_alia, trimmed
};
std::optional<SalesOrderPanel> sales_order_panel(const std::string& order);

// Trimmed names of the records a title points at; "" when there is none.
std::string payment_type_name(const std::string& acpa_pkey);
std::string project_name(const std::string& proj_pkey);
std::string card_brand_description(const std::string& crca_pkey);
std::string card_manager_name(const std::string& crdmg_id);

// A list entry: the visible text and the key it carries ("" when the text starts with it).
struct ListEntry {
  std::string text;
  std::string key;
};
std::vector<ListEntry> positions();                // "code - desc"
std::vector<ListEntry> payment_types(int nature);  // "code - name"; usage 0 and 2 or 0 and 1
std::vector<ListEntry> issue_codes();              // "code - desc", key mofi_pkey
std::vector<ListEntry> card_brands();              // "code - desc"
std::vector<ListEntry> card_managers();            // name, key crdmg_id
std::vector<ListEntry> sispag_payment_types();     // "code - desc", key cnstp_id
std::vector<ListEntry> sispag_doc_purposes();      // key cnsdc_id
std::vector<ListEntry> sispag_ted_purposes();      // key cnted_id

// Code and description of a register row.
struct CodeName {
  std::string code;
  std::string name;
};
// The description of a party, bank or cash-flow class by its composed key; "" when none (a
// cash-flow class of the other nature, or inactive, counts as none).
std::string supplier_name(const std::string& key);
std::string customer_name(const std::string& key);
std::string bank_name(const std::string& key);
std::string cash_flow_name(int nature, const std::string& key);
// Code and description of a row picked in a search, by its key.
std::optional<CodeName> supplier_of(const std::string& key);
std::optional<CodeName> customer_of(const std::string& key);
std::optional<CodeName> bank_of(const std::string& key);
std::optional<CodeName> cash_flow_of(const std::string& key);

// The key of the first payable (by key) of the supplier with the document, due day and face
// value; "" when none. Branch, status and year are not compared.
std::string duplicate_payable(const std::string& supplier, const std::string& document,
                              vb::DateTime due, vb::Currency value);

// The electronic-payment row of a payable as the save writes it (ids "" for none).
struct SispagRow {
  std::string type_id;
  std::string form_id;
  std::string doc_purpose_id;
  std::string ted_purpose_id;
  std::optional<vb::DateTime> payment_date;
  std::string payee_bank;  // bank_pkey, "" for none
  std::string agency;
  std::string account;
  std::string account_digit;
  std::string bar_code;
  vb::Currency discounts;
  vb::Currency additions;
};

// A caller's write that belongs to the title's save, run inside its transaction with the saved
// key; false refuses the whole save.
using SaveStep = std::function<bool(db::Connection&, const std::string& key)>;

// Saves the title the bag holds: Add when `key` is empty (the new key comes back in it only
// when the save succeeded), Update otherwise. A payable's electronic-payment row is replaced
// (removed when `sispag` is empty) in the same transaction, and so is the caller's `step`, so
// the title, its shares, its row and the step are stored together or not at all. False, with
// nothing written, when the engine or the step refused.
bool save_payable(Cls_FinanceMoviment& fm, std::string& key, const std::optional<SispagRow>& sispag,
                  const SaveStep& step = {});
bool save_receivable(Cls_FinanceMoviment& fm, std::string& key);

// One movement of the grid, read in sequence order; movements whose financial code no longer
// exists are left out.
struct MovementRow {
  std::string key;
  std::optional<vb::DateTime> date;
  std::string code;  // the movement's financial code key
  std::string description;
  vb::Currency value;
  bool settlement = false;
  bool has_bank = false;
  std::optional<vb::DateTime> statement_date;
  std::string bank_code;
  std::string account_code;
  std::string batch;
  std::string payment_type;
  std::string memo;
  std::string cheques;
  std::optional<vb::DateTime> registered;
  std::string bank_history;
};
std::vector<MovementRow> movements(int nature, const std::string& title);

// What the deletion and remark commands check of one movement, read from the database.
struct MovementFacts {
  bool issue = false;
  long long reversals = 0;
  std::optional<vb::DateTime> date;
  std::string bank_movement;  // trimmed, "" for none
  std::optional<vb::DateTime> statement_date;
  std::string bank_account;
};
std::optional<MovementFacts> movement_facts(int nature, const std::string& movement);
void set_movement_memo(int nature, const std::string& movement, const std::string& memo);

// site_desc by the branch code (`site_site`) or by the site key; "" when none.
std::string site_name_by_code(const std::string& branch);
std::string site_name_by_key(const std::string& site_pkey);

// The key of the sales order of that number (in that branch when `branch` is not empty).
std::string find_sales_order(const std::string& number, const std::string& branch);
void set_title_sales_order(int nature, const std::string& title, const std::string& order);
// The distinct sales orders an outgoing document invoiced.
std::vector<std::string> invoice_sales_orders(const std::string& invoice);

struct RelatedTitle {
  std::string key;
  std::string document;
  std::optional<vb::DateTime> registered;
  std::optional<vb::DateTime> due;
  vb::Currency value;
};
// The receivables `title` replaced (parents) and those that replaced it (children).
std::vector<RelatedTitle> renegotiated_parents(const std::string& title);
std::vector<RelatedTitle> renegotiated_children(const std::string& title);
// The receivable's key as stored, "" when there is none.
std::string receivable_key(const std::string& typed);
// Makes `parent` the one recorded parent of `title`, in one transaction.
void associate_parent(const std::string& title, const std::string& parent,
                      const std::string& source);

struct CnabEntry {
  std::string file;
  std::optional<vb::DateTime> date;
  bool sent = false;
  std::string return_code;
  std::string return_description;
  std::string occurrence;
  std::optional<vb::Currency> value, paid, interest, fine;
  std::string bank_title_code;
};
std::vector<CnabEntry> cnab_history(const std::string& title);

struct SerasaEntry {
  std::string file;
  std::optional<vb::DateTime> date;
  std::string file_name;
  std::string user;
};
std::vector<SerasaEntry> serasa_history(const std::string& title);

}  // namespace finance::titles
