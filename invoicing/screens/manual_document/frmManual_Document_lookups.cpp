// The code-and-description fields of sellers and cash-flow accounts on the manual document.
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/screens/manual_document/code_fields.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace manual {

// Gives seller and cash-flow fields a Search handler that turns a typed code or a search pick into
// a full key and its description. The key is prefix plus code: "01" and "15" make "0115". The
// prefix is a function called at each lookup, so a changed branch takes effect at once. The field
// is captured by reference and must outlive its handler.
void wire_code_field(ui::CodeDescription& field, const char* table, const char* shown,
                     const char* key_column, std::function<std::string()> prefix,
                     std::string (*name_of)(const std::string&),
                     std::function<void(const std::string&)> found_follow_up) {
  field.Search = [&field, table, shown, key_column, prefix, name_of, found_follow_up](
                     std::string& key, bool& found, int mode) {
    const std::string p = prefix();
    if (mode == ui::kLookupSearch) {
      Cls_Search_Generic search;
      search.Table = table;
      search.SearchField = shown;
      search.ReturnField = key_column;
      search.ShowSearch("", false);
      key = vb::Trim(search.GenericPkey());
      // Nothing picked: the field's code and description stay as they were.
      if (key.empty()) return;
      // Strips the prefix for display, so "0115" shows as "15"; a key without it is shown whole.
      field.SetCode(vb::Left(key, p.size()) == p ? key.substr(p.size()) : key);
    } else {
      key = p + vb::Trim(field.Code());
    }
    field.SetDescription(name_of(key));
    // An empty name counts as not found, and the follow-up is then skipped.
    found = !field.Description().empty();
    if (found && found_follow_up) found_follow_up(key);
  };
}

}  // namespace manual

void frmManual_Document::wire_lookups() {
  // Seller keys include the branch, cash-flow keys only the company.
  const auto seller_prefix = [this] { return Session().CompanyCode + branch_code(); };
  const auto company = [] { return Session().CompanyCode; };
  manual::wire_code_field(perSeller, "seller", "sell_alia", "sell_pkey", seller_prefix,
                          &manual::seller_name);
  manual::wire_code_field(perSellerEfet, "seller", "sell_alia", "sell_pkey", seller_prefix,
                          &manual::seller_name);
  manual::wire_code_field(perFluxoCaixa, "cash_flow", "cafl_desc", "cafl_pkey", company,
                          &manual::cash_flow_name);
  manual::wire_code_field(perFluxoDevolucao, "cash_flow", "cafl_desc", "cafl_pkey", company,
                          &manual::cash_flow_name);
}

}  // namespace invoicing
