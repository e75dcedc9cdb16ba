#include "sales/direct_sale/direct_sale_fields.h"

#include <cctype>
#include <exception>
#include <optional>

#include "core/text/voq_proc_text.h"
#include "forms/search/Cls_Search_Distributor.h"
#include "platform/ui/constants.h"

namespace sales::direct_sale {

void fill(ui::ComboBox& combo, const std::vector<ListEntry>& entries, int longest) {
  combo.Clear();
  for (const ListEntry& e : entries) {
    combo.AddItem(vb::Len(e.text) > longest ? vb::Left(e.text, longest - 1) + "…" : e.text);
    combo.SetItemKey(combo.NewIndex(), e.key);
  }
}

bool select_by_key(ui::ComboBox& combo, const std::string& value, std::size_t length) {
  if (value.empty()) return false;
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (vb::Left(combo.ItemKey(i), static_cast<int>(length)) ==
        vb::Left(value, static_cast<int>(length))) {
      combo.SetListIndex(i);
      return true;
    }
  }
  return false;
}

std::string key_of(const ui::ComboBox& combo) {
  return combo.ListIndex() < 0 ? std::string() : combo.ItemKey(combo.ListIndex());
}

std::string digits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) out += c;
  return out;
}

double setting_number(const char* key) {
  const std::string v = Marn_Generic::GetSetting(key);
  try {
    return v.empty() ? 0 : std::stod(vb::Replace(v, ",", "."));
  } catch (const std::exception&) {
    return 0;
  }
}

std::string code_of_key(const std::string& key) { return key.size() > 2 ? key.substr(2) : ""; }

void search_supplier(ui::CodeDescription& field, std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupSearch) {
    Cls_Search_Distributor search;
    if (!search.ShowSearch() || search.DistributorKey().empty()) return;
    key = search.DistributorKey();
    const std::optional<Party> s = supplier(conn, key);
    field.SetCode(s ? s->code : std::string());
    field.SetDescription(s ? s->description : std::string());
  } else {
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), field.CodeWidth()));
    key = Session().CompanyCode + field.Code();
    const std::optional<Party> s = supplier(conn, key);
    field.SetDescription(s ? s->description : std::string());
  }
  found = !field.Description().empty();
  if (found && field.Code() == std::string(field.CodeWidth(), '0')) field.SetCode("");
}

std::string supplier_key_of(const ui::CodeDescription& field) {
  if (vb::Trim(field.Description()).empty()) return {};
  return field.Key().empty() ? Session().CompanyCode + field.Code() : field.Key();
}

}  // namespace sales::direct_sale
