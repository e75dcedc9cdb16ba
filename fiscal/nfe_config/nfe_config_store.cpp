#include "fiscal/nfe_config/nfe_config_store.h"

#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace fiscal::nfe_config {
namespace {

constexpr const char* kLogoQuery =
    "SELECT site_pkey, site_danfe_logo FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1";

}  // namespace

std::vector<Branch> branches() {
  std::vector<Branch> out;
  db::Recordset rs = Session().Connection().open(
      "SELECT site_code, site_desc, site_alia FROM Site ORDER BY site_code, site_pkey");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1) + " [" + core::trimmed(rs, 2) + "]"});
  return out;
}

bool load_logo(const std::string& site_code, const std::string& path) {
  const db::Value params[] = {db::Value(site_code)};
  return Marn_Generic::LoadFileFromDatabase(kLogoQuery, "site_danfe_logo", path, params);
}

bool save_logo(const std::string& site_code, const std::string& path) {
  const db::Value params[] = {db::Value(site_code)};
  return Marn_Generic::SaveFileToDatabase(kLogoQuery, "site_danfe_logo", path, params);
}

std::string new_guid() {
  db::Recordset rs = Session().Connection().open("SELECT NewID() AS ID");
  std::string id = core::trimmed(rs, 0);
  std::string out;
  for (char c : id)
    if (c != '{' && c != '}') out += c;
  return out;
}

}  // namespace fiscal::nfe_config
