#include "core/session/mod_shared_branch.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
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

std::string BranchCodeOf(std::string_view entry) {
  for (const auto& [text, code] : Session().State<ListedBranches>().entries) {
    if (text == entry) return code;
  }
  return vb::Trim(vb::Right(entry, kKeyWidth));
}

bool UserMaySwitchBranch() {
  db::Recordset user =
      Marn_Generic::ExecuteSQL("SELECT cuse_alternar_filial FROM VOQ_User WHERE cuse_pkey = $1",
                               {db::Value(Session().UserKey)});
  return !user.EOF_() && !user.Fields(0).Value().is_null() && user.Fields(0).Value().to_bool();
}

std::vector<std::pair<std::string, std::string>> ListBranches() {
  std::vector<std::pair<std::string, std::string>>& listed =
      Session().State<ListedBranches>().entries;
  listed.clear();
  db::Recordset sites = Marn_Generic::ExecuteSQL(
      "SELECT site_code, site_alia, site_docu_01 FROM Site ORDER BY site_code");
  for (; !sites.EOF_(); sites.MoveNext()) {
    const std::string code = sites.Fields("site_code").Value().text_or_empty();
    const std::string alias =
        vb::UCase(vb::Trim(sites.Fields("site_alia").Value().text_or_empty()));
    const std::string cnpj = FormatCNPJ(sites.Fields("site_docu_01").Value().text_or_empty());
    std::string text = code_as_number(code) + " - " + alias;
    if (!cnpj.empty()) text += " [" + cnpj + "]";
    listed.emplace_back(std::move(text), code);
  }
  return listed;
}

}  // namespace mod_Shared
