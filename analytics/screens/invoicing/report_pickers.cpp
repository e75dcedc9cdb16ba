/*
 * Answers the lookup requests of the report filters: given a picker and a mode, a handler either
 * opens a search or resolves the typed code, then hands back the record key and whether one was
 * found. Customer, seller, movement, nature and beneficiary delegate to report_selection, while
 * administrator and family do their own lookups. searches_with attaches a handler to a picker;
 * family_search also needs a level, so its caller has to supply that.
 */
#include "analytics/screens/invoicing/report_pickers.h"

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/reports/report_selection.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/lookup_field.h"
#include "platform/vb/strings.h"

namespace analytics::invoicing_reports {

namespace {

std::string looked_up(const char* column, const char* table, const char* key_column,
                      const std::string& key) {
  return Marn_Generic::LookupValue(column, table, key_column, key).text_or_empty();
}

}  // namespace

void customer_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch && mode != ui::kLookupCode) return;
  report_selection::customer_request(picker, key, found, mode, false);
}

// The scope passed here is company plus site; movement_search passes the company alone, and nature
// and beneficiary pass none.
void seller_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode) {
  report_selection::register_request(picker, "seller", "sell_pkey", "sell_alia",
                                     Session().CompanyCode + Session().SiteCode, key, found, mode);
}

void movement_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode) {
  report_selection::register_request(picker, "moviment_type", "moty_pkey", "moty_desc",
                                     Session().CompanyCode, key, found, mode, "moty_code");
}

void nature_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode) {
  report_selection::register_request(picker, "fiscal_classification", "clas_pkey", "clas_desc", "",
                                     key, found, mode, "clas_code");
}

void beneficiary_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode) {
  report_selection::register_request(picker, "Pontuacao_Beneficiarios", "pobe_pkey", "pobe_nome",
                                     "", key, found, mode, "pobe_pkey");
}

// Any mode other than a search is handled as a typed code, unlike in customer_search and
// family_search, which ignore other modes.
void administrator_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode) {
  const std::string prefix = Session().CompanyCode + Session().SiteCode;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "employee";
    search.SearchField = "empl_desc";
    search.ReturnField = "empl_pkey";
    search.WHEREClause = "empl_inativo = 0";
    if (search.ShowSearch("", false) && !search.GenericPkey().empty()) {
      key = search.GenericPkey();
      picker.SetCode(vb::Trim(looked_up("empl_code", "employee", "empl_pkey", key)));
      picker.SetDescription(looked_up("empl_desc", "employee", "empl_pkey", key));
    }
  } else {
    picker.SetCode(Voq_Proc::ZeroFill(picker.Code(), picker.CodeWidth(), 1));
    // With company 01, site 01 and the filled code 000042 the key is 0101000042. It is set even if
    // no employee matches, so callers must check found before using it.
    key = prefix + vb::Trim(picker.Code());
    picker.SetDescription(looked_up("empl_desc", "employee", "empl_pkey", key));
  }
  // After a cancelled search the picker keeps its earlier text, so a previous choice still counts
  // as found.
  found = !picker.Description().empty();
}

void family_search(ui::PersistCombo& picker, int level, std::string& key, bool& found, int mode) {
  static constexpr const char* kTables[] = {"familyl1", "familyl2", "familyl3"};
  static constexpr const char* kKeys[] = {"fal1_pkey", "fal2_pkey", "fal3_pkey"};
  static constexpr const char* kDescriptions[] = {"fal1_desc", "fal2_desc", "fal3_desc"};
  if (mode != ui::kLookupSearch && mode != ui::kLookupCode) return;
  // Without a valid level there is no table to query: a typed code is judged by the description
  // already shown, and a search leaves found as it was.
  if (level < 1 || level > 3) {
    if (mode == ui::kLookupCode) found = !picker.Description().empty();
    return;
  }
  const int i = level - 1;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Family search;
    search.ShowSearch(level);
    if (search.FamilyKey().empty()) {
      found = false;
      return;
    }
    key = search.FamilyKey();
    // Drops the two leading company characters that the typed path puts back: key 0112 shows as
    // 12, and 12 typed under company 01 becomes 0112 again. The size test keeps substr from
    // throwing on a shorter key.
    picker.SetCode(key.size() > 2 ? key.substr(2) : std::string());
    picker.SetDescription(vb::Trim(looked_up(kDescriptions[i], kTables[i], kKeys[i], key)));
    found = true;
    return;
  }
  const std::string typed = Session().CompanyCode + vb::Trim(picker.Code());
  picker.SetDescription(vb::Trim(looked_up(kDescriptions[i], kTables[i], kKeys[i], typed)));
  // The key is read back from the table instead of taken from the typed text, so an unknown code
  // leaves it empty.
  key = vb::Trim(looked_up(kKeys[i], kTables[i], kKeys[i], typed));
  found = !picker.Description().empty();
}

void searches_with(ui::PersistCombo& picker, PickerSearch handler) {
  // The picker is captured by reference and the handler by value, so the picker must stay at the
  // same address for as long as this callback can run.
  picker.Search = [&picker, handler](std::string& key, bool& found, int mode) {
    handler(picker, key, found, mode);
  };
}

}  // namespace analytics::invoicing_reports
