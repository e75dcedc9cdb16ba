/*
 * Reads and edits the child rows of one appointment through the caller's connection. The two list
 * queries take the appointment's key and return each row with its own key, which the update and
 * delete functions then take to reach that single row. No state is kept here and no transaction is
 * opened, so whether a change commits at once depends on the connection passed in.
 */
#include "production/appointments/appointment_times_store.h"

#include "core/data/recordset_fields.h"
#include "platform/vb/convert.h"

namespace production::appointments {

std::vector<Interval> intervals(db::Connection& conn, const std::string& prmd_pkey) {
  // The LEFT JOIN keeps intervals that name no interruption operation; their reason comes out
  // empty. Start and end are selected without COALESCE so that a missing one stays Null, and the
  // key breaks ties between equal starts.
  db::Recordset rs = conn.open(
      "SELECT t.pmdt_pkey, t.pmdt_inicio, t.pmdt_fim, COALESCE(t.pmdt_total_minutos, 0),"
      " COALESCE(t.pmdt_is_setup, 0), COALESCE(o.oper_desc, '') FROM"
      " Production_Order_Moviment_Detail_Times t LEFT JOIN Operations_And_Activities o ON"
      " o.oper_pkey = t.pmdt_interrupcao_oper_fkey WHERE t.pmdt_prmd_fkey = $1"
      " ORDER BY t.pmdt_inicio, t.pmdt_pkey",
      {db::Value(prmd_pkey)});
  std::vector<Interval> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), rs.Fields(1).Value(), rs.Fields(2).Value(),
                   rs.Fields(3).Value().to_double(), rs.Fields(4).Value().to_long() == 1,
                   core::trimmed(rs, 5)});
  return out;
}

bool set_interval_edge(db::Connection& conn, const std::string& pmdt_pkey, bool start,
                       const vb::DateTime& value, std::int64_t minutes) {
  // Only the column name is spliced in, from two fixed literals, since a name cannot be a bound
  // parameter. The minutes are stored as passed, not worked out from the two edges, so the caller
  // must compute them for the new value.
  db::Recordset rs =
      conn.open(std::string("UPDATE Production_Order_Moviment_Detail_Times SET ") +
                    (start ? "pmdt_inicio" : "pmdt_fim") +
                    " = $2, pmdt_total_minutos = $3 WHERE pmdt_pkey = $1 RETURNING 1",
                {db::Value(pmdt_pkey), db::Value(value), db::Value(minutes)});
  return !rs.EOF_();
}

void delete_interval(db::Connection& conn, const std::string& pmdt_pkey) {
  // A key that matches no row deletes nothing, and the caller is not told.
  conn.execute("DELETE FROM Production_Order_Moviment_Detail_Times WHERE pmdt_pkey = $1",
               {db::Value(pmdt_pkey)});
}

std::vector<DictionaryValue> dictionary(db::Connection& conn, const std::string& prmd_pkey) {
  // The inner join leaves out a value whose field definition does not exist.
  db::Recordset rs = conn.open(
      "SELECT v.catv_pkey, COALESCE(a.cttr_name, ''), COALESCE(a.cttr_type, ''),"
      " v.catv_value_string, v.catv_value_numeric, v.catv_value_datetime, v.catv_value_boolean"
      " FROM Custom_Attributes_Values v JOIN Custom_Attributes a ON a.cttr_pkey ="
      " v.catv_cttr_fkey WHERE v.catv_prmd_fkey = $1 ORDER BY a.cttr_name, v.catv_pkey",
      {db::Value(prmd_pkey)});
  std::vector<DictionaryValue> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   rs.Fields(3).Value(), rs.Fields(4).Value(), rs.Fields(5).Value(),
                   rs.Fields(6).Value()});
  return out;
}

bool set_dictionary_value(db::Connection& conn, const std::string& catv_pkey,
                          const std::string& type, const vb::Variant& value) {
  const char* column = type == "S"   ? "catv_value_string"
                       : type == "N" ? "catv_value_numeric"
                       : type == "D" ? "catv_value_datetime"
                       : type == "B" ? "catv_value_boolean"
                                     : nullptr;
  // An unknown type stops here, before any conversion or SQL.
  if (!column) return false;
  db::Value bound;
  // The conversion must match the column picked above: type "N" binds a double for
  // catv_value_numeric, while "B" binds 1 or 0. The other three value columns keep what they held.
  if (type == "S")
    bound = db::Value(value.text_or_empty());
  else if (type == "N")
    bound = db::Value(value.to_double());
  else if (type == "D")
    bound = db::Value(vb::CDate(value));
  else
    bound = db::Value(value.to_bool() ? 1 : 0);
  db::Recordset rs = conn.open(std::string("UPDATE Custom_Attributes_Values SET ") + column +
                                   " = $2 WHERE catv_pkey = $1 RETURNING 1",
                               {db::Value(catv_pkey), bound});
  // RETURNING yields a row only when the key matched, so an empty result means the value row is
  // gone.
  return !rs.EOF_();
}

}  // namespace production::appointments
