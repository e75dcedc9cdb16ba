#include "invoicing/subforms/due_date_store.h"

#include "core/session/session_context.h"
#include "invoicing/subforms/store_fields.h"

namespace invoicing::subforms {

namespace {

db::Value date_or_null(const std::optional<vb::DateTime>& d) {
  return d ? db::Value(*d) : db::Value::null();
}

}  // namespace

DueDates due_dates(const std::string& tore_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT tore_orig_due__date, tore_due__date FROM Account_ToReceive WHERE tore_pkey = $1",
      {db::Value(tore_pkey)});
  if (rs.EOF_()) return {};
  return {date_of(rs, 0), date_of(rs, 1)};
}

void set_due_dates(const std::string& tore_pkey, const DueDates& dates) {
  Session().Connection().execute(
      "UPDATE Account_ToReceive SET tore_orig_due__date = $2, tore_due__date = $3"
      " WHERE tore_pkey = $1",
      {db::Value(tore_pkey), date_or_null(dates.original), date_or_null(dates.current)});
}

}  // namespace invoicing::subforms
