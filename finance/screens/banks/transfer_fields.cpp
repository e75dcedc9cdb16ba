/*
 * Connects the lookup fields of both transfer sides to the store. A lookup gets its key from a
 * search dialog or builds it from the session codes and the typed code, then reads the record and
 * writes its description back. An empty description is the sign of "not found" throughout, and it
 * leads to a cleared key. The account lookup depends on the bank of its own side, so the bank has
 * to be resolved first; the cash-flow lookup depends on the side's nature instead.
 */
#include "finance/screens/banks/transfer_fields.h"

#include "core/data/voq_proc_sql.h"
#include "core/session/session_context.h"
#include "forms/screens/search/generic_search.h"
#include "platform/vb/strings.h"

namespace finance::banks {

namespace {

// With no record the typed code stays in the field and the description is emptied, which the
// lookups then read as "not found".
void set(ui::CodeDescription& field, const std::optional<BankTransferStore::Coded>& c) {
  if (c) field.SetCode(c->code);
  field.SetDescription(c ? c->desc : "");
}

std::string search(const char* table, const char* field, const char* ret, std::string where) {
  forms::search::GenericSearch s;
  s.table = table;
  s.search_field = field;
  s.return_field = ret;
  s.where_clause = std::move(where);
  return forms::search::show(s);
}

}  // namespace

// The nature, "D" for the debited side and "I" for the credited one, later limits the cash-flow
// lookups. The handlers set by wire() keep references to debit_ and credit_ and to this object, so
// the object must stay at its address and live as long as the fields can call them.
TransferFields::TransferFields(ui::CodeDescription& deb_bank, ui::CodeDescription& deb_account,
                               ui::CodeDescription& deb_cash_flow, ui::CodeDescription& cred_bank,
                               ui::CodeDescription& cred_account,
                               ui::CodeDescription& cred_cash_flow)
    : debit_{deb_bank, deb_account, deb_cash_flow, "D"},
      credit_{cred_bank, cred_account, cred_cash_flow, "I"} {
  wire(debit_);
  wire(credit_);
}

void TransferFields::wire(Side& side) {
  side.bank.SetCodeWidth(3);
  side.bank.SetZeroFill(true);
  side.account.SetCodeWidth(10);
  side.cash_flow.SetCodeWidth(4);
  side.cash_flow.SetZeroFill(true);
  side.bank.Search = [this, &side](std::string& k, bool& f, int m) { bank_lookup(side, k, f, m); };
  side.account.Search = [this, &side](std::string& k, bool& f, int m) {
    account_lookup(side, k, f, m);
  };
  side.cash_flow.Search = [this, &side](std::string& k, bool& f, int m) {
    cash_flow_lookup(side, k, f, m);
  };
  // Clearing the bank drops the account chosen within it.
  side.bank.Reset = [&side] {
    side.account.ClearField();
    side.account.SetEnabled(false);
  };
}

// Needs both a key and a description that are not blank. A code whose lookup failed has neither,
// so a typed code alone does not count as loaded.
bool TransferFields::loaded(const ui::CodeDescription& field) {
  return !vb::Trim(field.Key()).empty() && !vb::Trim(field.Description()).empty();
}

void TransferFields::bank_lookup(Side& side, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    const std::string chosen = search("bank", "bank_desc", "bank_pkey", "");
    // A search closed without a choice leaves key, found and the field as they were.
    if (chosen.empty()) return;
    key = chosen;
  } else if (mode == ui::kLookupCode) {
    // The bank key is the company code followed by the bank code: company 01 and bank 123 give
    // 01123.
    key = Session().CompanyCode + side.bank.Code();
  } else {
    return;
  }
  set(side.bank, store_.bank(key));
  found = !side.bank.Description().empty();
  if (!found) key.clear();
  // The account opens only for a bank that was found. The test on the bank's own enabled state
  // keeps the account locked on a form that shows its bank as read-only.
  side.account.SetEnabled(found && side.bank.Enabled());
}

void TransferFields::account_lookup(Side& side, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    // The search offers accounts of the side's current bank with both foreign keys null, so the
    // bank key must already be set.
    const std::string chosen =
        search("bank_account", "bacc_owne_name", "bacc_pkey",
               "bacc_bank_fkey = '" + Voq_Proc::SqlText(side.bank.Key()) +
                   "' AND bacc_cust_fkey IS NULL AND bacc_dist_fkey IS NULL");
    if (chosen.empty()) return;
    key = chosen;
  } else if (mode == ui::kLookupCode) {
    // The key nests the account in its bank: company 01, bank 123 and account 4567 give 011234567.
    key = Session().CompanyCode + side.bank.Code() + side.account.Code();
  } else {
    return;
  }
  set(side.account, store_.account(key));
  found = !side.account.Description().empty();
  if (!found) key.clear();
}

void TransferFields::cash_flow_lookup(Side& side, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    const std::string chosen = search("cash_flow", "cafl_desc", "cafl_pkey",
                                      std::string("cafl_natu = '") + side.nature + "'");
    if (chosen.empty()) return;
    key = chosen;
  } else if (mode == ui::kLookupCode) {
    // Unlike bank and account keys, this one also contains the site code. The nature is passed to
    // the store below as well, so a typed code is looked up with the same nature as the search
    // uses.
    key = Session().CompanyCode + Session().SiteCode + side.cash_flow.Code();
  } else {
    return;
  }
  set(side.cash_flow, store_.cash_flow(key, side.nature));
  found = !side.cash_flow.Description().empty();
  if (!found) key.clear();
}

void TransferFields::show_side(Side& side, const TransferSide& s) {
  const std::pair<ui::CodeDescription*, std::array<const std::string*, 3>> fields[] = {
      {&side.bank, {&s.bank_key, &s.bank_code, &s.bank_desc}},
      {&side.account, {&s.account_key, &s.account_code, &s.account_desc}},
      {&side.cash_flow, {&s.cash_flow_key, &s.cash_flow_code, &s.cash_flow_desc}}};
  // Code, description and key are copied from the transfer as they are, with no store read here.
  // The account's enabled state is not set either; that is left to the bank lookup and the caller.
  for (const auto& [field, v] : fields) {
    field->SetCode(*v[1]);
    field->SetDescription(*v[2]);
    field->SetKey(*v[0]);
  }
}

void TransferFields::show(const TransferSide& debit, const TransferSide& credit) {
  show_side(credit_, credit);
  show_side(debit_, debit);
}

}  // namespace finance::banks
