/*
 * Reads one branch row by its key and returns its name and registrations as trimmed texts.
 */
#include "exports/common/site_store.h"

#include "core/data/recordset_fields.h"

namespace exports {

SiteDocuments site_documents(db::Connection& conn, const std::string& site_key) {
  db::Recordset rs = conn.open(
      "SELECT site_desc, site_docu_01, site_docu_02, site_docu_03 FROM Site WHERE site_pkey = $1",
      {db::Value(site_key)});
  if (rs.EOF_()) return {};
  // Filled by position: site_docu_01, 02 and 03 become cnpj, ie and im.
  return {core::trimmed(rs, "site_desc"), core::trimmed(rs, "site_docu_01"),
          core::trimmed(rs, "site_docu_02"), core::trimmed(rs, "site_docu_03")};
}

}  // namespace exports
