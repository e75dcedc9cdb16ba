/*
 * Resolves keys and codes into trimmed display names, with one query per call on the session's
 * connection. Operator and equipment names give "" both for an unknown key and for a blank name,
 * while activities report a missing row as nullopt.
 */
#include "production/routings/master_report_lookups.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"

namespace production::routings {
namespace {

std::string first_text(const char* sql, const std::string& value) {
  db::Recordset rs = Session().Connection().open(sql, {db::Value(value)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// column is joined into the SQL text, so it must remain a fixed name such as the two callers pass;
// only value is a parameter. If several activities share a classification, the one with the lowest
// oper_pkey is returned, so the answer does not vary between calls.
std::optional<ActivityName> activity(const char* column, const std::string& value) {
  db::Recordset rs = Session().Connection().open(
      std::string("SELECT btrim(COALESCE(oper_classification::text, '')),"
                  " btrim(COALESCE(oper_desc::text, '')) FROM Operations_And_Activities WHERE ") +
          column + " = $1 ORDER BY oper_pkey LIMIT 1",
      {db::Value(value)});
  if (rs.EOF_()) return std::nullopt;
  return ActivityName{core::text_of(rs, 0), core::text_of(rs, 1)};
}

}  // namespace

std::string operator_alias(const std::string& key) {
  return first_text(
      "SELECT btrim(COALESCE(tcpr_alia::text, '')) FROM Techinical_Production WHERE tcpr_pkey = $1",
      key);
}

std::string equipment_name(const std::string& key) {
  return first_text(
      "SELECT btrim(COALESCE(ouqu_desc::text, '')) FROM Our_Equipments WHERE ouqu_pkey = $1", key);
}

std::optional<ActivityName> activity_by_classification(const std::string& code) {
  return activity("oper_classification", code);
}

std::optional<ActivityName> activity_by_key(const std::string& key) {
  return activity("oper_pkey", key);
}

}  // namespace production::routings
