#include "invoicing/subforms/due_date_store.h"

#include "core/session_context.h"

namespace invoicing::subforms {

namespace {

std::optional<vb::DateTime> date_or_none(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

db::Value date_or_null(const std::optional<vb::DateTime>& d) {
  return d ? db::Value(*d) : db::Value::null();
}

}  // namespace

DueDates due_dates(const std::string& tore_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT tore_orig_due__date, tore_due__date FROM Account_ToReceive WHERE tore_pkey = $1",
      {db::Value(tore_pkey)});
  if (rs.EOF_()) return {};
  return {date_or_none(rs.Fields(0).Value()), date_or_none(rs.Fields(1).Value())};
}

void set_due_dates(const std::string& tore_pkey, const DueDates& dates) {
  Session().Connection().execute(
      "UPDATE Account_ToReceive SET tore_orig_due__date = $2, tore_due__date = $3"
      " WHERE tore_pkey = $1",
      {db::Value(tore_pkey), date_or_null(dates.original), date_or_null(dates.current)});
}

}  // namespace invoicing::subforms
