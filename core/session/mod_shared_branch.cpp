#include "core/session/mod_shared_branch.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace mod_Shared {
namespace {

constexpr long kKeyWidth = 10;

// The entries FillBranchCombo listed last: their text and branch code.
struct ListedBranches {
  std::vector<std::pair<std::string, std::string>> entries;
};

// "001" shows as "1"; a code that does not begin with a number shows as 0, as Val reads it.
std::string code_as_number(std::string_view code) {
  const double value = vb::Val(code);
  return fmt::format("{:.0f}", std::trunc(value));
}

}  // namespace

std::string FormatCNPJ(std::string_view text) {
  std::string digits = Marn_Generic::OnlyDigits(db::Value(text));
  if (digits.empty()) return {};
  if (digits.size() > 14) return digits;
  digits.insert(0, 14 - digits.size(), '0');
  return digits.substr(0, 2) + "." + digits.substr(2, 3) + "." + digits.substr(5, 3) + "/" +
         digits.substr(8, 4) + "-" + digits.substr(12, 2);
}

std::string BranchCodeOf(const ui::ComboBox& combo, int index) {
  if (index < 0) index = combo.ListIndex();
  if (index < 0 || index >= combo.ListCount()) return {};
  return ui::key_of(combo, index);
}

std::string BranchCodeOf(std::string_view entry) {
  for (const auto& [text, code] : Session().State<ListedBranches>().entries) {
    if (text == entry) return code;
  }
  return vb::Trim(vb::Right(entry, kKeyWidth));
}

void FillBranchCombo(ui::ComboBox& combo, bool bTodos) {
  SessionContext& session = Session();
  db::Recordset user =
      Marn_Generic::ExecuteSQL("SELECT cuse_alternar_filial FROM VOQ_User WHERE cuse_pkey = $1",
                               {db::Value(session.UserKey)});
  const bool may_switch =
      !user.EOF_() && !user.Fields(0).Value().is_null() && user.Fields(0).Value().to_bool();

  combo.Clear();
  std::vector<std::pair<std::string, std::string>>& listed =
      Session().State<ListedBranches>().entries;
  listed.clear();
  if (bTodos) ui::add_keyed(combo, kAllBranches, "");
  db::Recordset sites = Marn_Generic::ExecuteSQL(
      "SELECT site_code, site_alia, site_docu_01 FROM Site ORDER BY site_code");
  int selected = -1;
  for (; !sites.EOF_(); sites.MoveNext()) {
    const std::string code = sites.Fields("site_code").Value().text_or_empty();
    const std::string alias =
        vb::UCase(vb::Trim(sites.Fields("site_alia").Value().text_or_empty()));
    const std::string cnpj = FormatCNPJ(sites.Fields("site_docu_01").Value().text_or_empty());
    std::string text = code_as_number(code) + " - " + alias;
    if (!cnpj.empty()) text += " [" + cnpj + "]";
    listed.emplace_back(text, code);
    const int index = ui::add_keyed(combo, std::move(text), code);
    if (selected < 0 && vb::Trim(code) == vb::Trim(session.BranchCode) && !vb::Trim(code).empty())
      selected = index;
  }
  if (selected < 0 && combo.ListCount() > 0) selected = 0;
  if (selected >= 0) combo.SetListIndex(selected);
  combo.SetEnabled(may_switch);
}

}  // namespace mod_Shared
