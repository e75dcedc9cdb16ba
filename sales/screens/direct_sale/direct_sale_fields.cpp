/*
 * Gives the direct-sale forms their common behaviour around lists, supplier lookup, saving and
 * pictures. Combo entries carry a hidden key: fill attaches it, select_by_key finds an entry by it
 * and key_of reads it back. A supplier's key is the company code followed by the supplier code,
 * and a description in the field is the sign that the supplier was found. The forms pass their own
 * checks and save as callbacks to confirm_and_save.
 */
#include "sales/screens/direct_sale/direct_sale_fields.h"

#include <cctype>
#include <exception>
#include <fstream>
#include <optional>

#include "core/data/marn_generic_error.h"
#include "core/interop/mod_api.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "products/store/product_tab_store.h"

namespace sales::direct_sale {

void fill(ui::ComboBox& combo, const std::vector<ListEntry>& entries, int longest) {
  combo.Clear();
  for (const ListEntry& e : entries) {
    // With the limit at 40, a text of 41 characters is cut to 39 plus the ellipsis, so it shows
    // exactly 40; one of 40 is left whole.
    combo.AddItem(vb::Len(e.text) > longest ? vb::Left(e.text, longest - 1) + "…" : e.text);
    combo.SetItemKey(combo.NewIndex(), e.key);
  }
}

bool select_by_key(ui::ComboBox& combo, const std::string& value, std::size_t length) {
  if (value.empty()) return false;
  for (int i = 0; i < combo.ListCount(); ++i) {
    // Both sides are cut to the same length: over 2 characters, "041" matches a key starting with
    // "04", but a lone "0" matches only a key that is exactly "0".
    if (vb::Left(combo.ItemKey(i), static_cast<int>(length)) ==
        vb::Left(value, static_cast<int>(length))) {
      combo.SetListIndex(i);
      return true;
    }
  }
  return false;
}

std::string key_of(const ui::ComboBox& combo) {
  // An entry filled with an empty key, such as kNoIpi, gives the same result as no selection.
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
    // The decimal comma becomes a point for stod, so "7,5" reads as 7.5; text without a leading
    // number, or out of range, throws and ends as 0.
    return v.empty() ? 0 : std::stod(vb::Replace(v, ",", "."));
  } catch (const std::exception&) {
    return 0;
  }
}

// Relies on a company code of two characters; a key no longer than that gives an empty code.
std::string code_of_key(const std::string& key) { return key.size() > 2 ? key.substr(2) : ""; }

void search_supplier(ui::CodeDescription& field, std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupSearch) {
    Cls_Search_Distributor search;
    // Leaving the dialog without a choice returns early, so the field, the key and `found` keep
    // their earlier values.
    if (!search.ShowSearch() || search.DistributorKey().empty()) return;
    key = search.DistributorKey();
    const std::optional<Party> s = supplier(conn, key);
    field.SetCode(s ? s->code : std::string());
    field.SetDescription(s ? s->description : std::string());
  } else {
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), field.CodeWidth()));
    // The key is built from the padded code even when no supplier has it, so callers must check
    // `found` before using it.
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

bool confirm_and_save(ui::CommandButton& button, const std::function<bool()>& checks,
                      const std::function<bool()>& save, const char* source) {
  if (!checks()) return false;
  // Disabled before the question so that a second click cannot start another save. It stays
  // disabled after a successful save; No, Cancel and a failed save all reach the line that enables
  // it again.
  button.SetEnabled(false);
  const int answer = ui::MsgBox("Confirma a gravação dos dados?",
                                ui::vbYesNoCancel | ui::vbQuestion, core::kAppTitle);
  if (answer == ui::vbYes) {
    bool saved = false;
    try {
      saved = save();
    } catch (const std::exception&) {
      Marn_Generic::ReportFailedWork(source);
    }
    if (saved) return true;
    ui::MsgBox("Registro não atualizado!", ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
  }
  button.SetEnabled(true);
  return false;
}

bool confirm_give_up() {
  return ui::MsgBox("Confirma desistência?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) ==
         ui::vbYes;
}

void show_stored_pictures(const std::string& key, std::array<ui::Image, 2>& holders,
                          std::vector<std::string>& copies) {
  db::Connection& conn = Session().Connection();
  for (int i = 0; i < 2; ++i) {
    holders[i].SetTag("");
    holders[i].SetPicture("");
    const std::optional<db::Bytes> bytes = products::read_picture(conn, key, i);
    if (!bytes) continue;
    // A fresh id names each copy, so copies do not overwrite one another.
    const std::string id = products::read_new_id(conn).Fields("Id").Value().text_or_empty();
    const std::string path =
        mod_API::GetTempFolder() + vb::Replace(vb::Replace(id, "{", ""), "}", "") + ".tmp";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
    // Closing first flushes the data, so the test of the stream below also catches a late write
    // error. The path is recorded before that test, so a partly written file is still on the
    // form's list for removal.
    out.close();
    copies.push_back(path);
    if (out) holders[i].SetPicture(path);
  }
}

}  // namespace sales::direct_sale
