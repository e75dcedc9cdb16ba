/*
 * Turns a typed code, or a row picked in the generic search, into a supplier, employee or bank key
 * together with the code and description shown in the field. Each look-up settles the key first,
 * reads the texts by that key, and derives `found` from whether a description came back. The
 * session's company, and for employees its site, prefixes typed codes, so the same code resolves
 * differently in another session.
 */
#include "finance/screens/titles/pre_expenses/party_lookups.h"

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/lookup_field.h"
#include "platform/vb/strings.h"

namespace finance::pre_expenses {
namespace {

// Trimming makes a column of blanks count as empty, which the callers' `found` test relies on.
std::string read(const char* field, const char* table, const char* key_field,
                 const std::string& key) {
  return vb::Trim(Marn_Generic::LookupValue(field, table, key_field, key).text_or_empty());
}

}  // namespace

std::string supplier_key(const std::string& code) { return Session().CompanyCode + code; }

// With company 01, site 002 and code 0000045 the key is 010020000045; the code must already be
// padded.
std::string employee_key(const std::string& code) {
  return Session().CompanyCode + Session().SiteCode + code;
}

void supplier_lookup(ui::CodeDescription& field, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Distributor";
    search.SearchField = "dist_desc";
    search.ReturnField = "dist_pkey";
    search.ShowSearch("", false);
    // A dismissed search leaves key and texts alone, so `found` is taken from the description
    // still shown.
    if (search.GenericPkey().empty()) {
      found = !field.Description().empty();
      return;
    }
    key = search.GenericPkey();
    field.SetCode(read("dist_code", "Distributor", "dist_pkey", key));
    field.SetDescription(read("dist_desc", "Distributor", "dist_pkey", key));
  } else {
    // Pad before building the key, which uses the padded text: 45 becomes 000045.
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), 6));
    key = supplier_key(field.Code());
    field.SetDescription(read("dist_desc", "Distributor", "dist_pkey", key));
  }
  found = !field.Description().empty();
}

void employee_lookup(ui::CodeDescription& field, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Employee";
    search.SearchField = "empl_desc";
    search.ReturnField = "empl_pkey";
    search.ShowSearch("", false);
    if (search.GenericPkey().empty()) {
      found = !field.Description().empty();
      return;
    }
    key = search.GenericPkey();
    field.SetCode(read("empl_code", "Employee", "empl_pkey", key));
    field.SetDescription(read("empl_desc", "Employee", "empl_pkey", key));
  } else {
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), 7));
    key = employee_key(field.Code());
    field.SetDescription(read("empl_desc", "Employee", "empl_pkey", key));
  }
  found = !field.Description().empty();
}

void bank_lookup(ui::CodeDescription& field, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupCode) {
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), 3));
    key = Session().CompanyCode + field.Code();
    field.SetDescription(read("bank_desc", "Bank", "bank_pkey", key));
  } else if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "bank";
    search.SearchField = "bank_desc";
    search.ReturnField = "bank_pkey";
    search.ShowSearch("", false);
    // Unlike the other two look-ups, a dismissed search leaves `found` at the caller's value, as
    // does an unknown mode.
    if (search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    field.SetCode(read("bank_code", "Bank", "bank_pkey", key));
    field.SetDescription(read("bank_desc", "Bank", "bank_pkey", key));
  } else {
    return;
  }
  found = !field.Description().empty();
}

}  // namespace finance::pre_expenses
