#include "security/rights/security_events.h"

#include <algorithm>

#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace security {
namespace {

db::Value text_or_null(std::string_view text) {
  return vb::Trim(text).empty() ? db::Value::null() : db::Value(text);
}

}  // namespace

std::string new_guid(db::Connection& conn) {
  return conn.open("SELECT NEWID() AS Id").Fields("Id").Value().text_or_empty();
}

void insert_event(db::Connection& conn, const SecurityEventRow& row) {
  const db::Value params[] = {
      db::Value(row.seev_pkey),
      db::Value(row.docu_numb),
      db::Value(row.access ? 1 : 0),
      db::Value(row.cuse_request),
      text_or_null(row.cuse_access),
      text_or_null(row.vivi_fkey),
      db::Value(row.comp_name),
      db::Value(row.memo),
      row.access_date ? db::Value(*row.access_date) : db::Value::null(),
      text_or_null(vb::Trim(row.comp_name_access)),
  };
  conn.execute(
      "INSERT INTO Security_Events (seev_pkey, seev_docu_numb, seev_access, seev_cuse_request,"
      " seev_cuse_access, seev_regi_date, seev_vivi_fkey, seev_comp_name, seev_memo,"
      " seev_access_date, seev_comp_name_access)"
      " VALUES ($1, $2, $3, $4, $5, GETDATE(), $6, $7, $8, $9, $10)",
      params);
}

void record_security_notice(db::Connection& conn, const SecurityNotice& notice) {
  conn.execute(
      "INSERT INTO Security_Events (seev_pkey, seev_docu_numb, seev_access, seev_cuse_request,"
      " seev_regi_date, seev_comp_name, seev_memo) VALUES (NEWID(), $1, $2, $3, GETDATE(), $4, $5)",
      {db::Value(notice.document), db::Value(kEventRecordOnly), text_or_null(notice.user_key),
       db::Value(notice.workstation), db::Value(notice.memo)});
}

void insert_event_item(db::Connection& conn, std::string_view seev_pkey,
                       std::string_view description, std::string_view function_name) {
  conn.execute(
      "INSERT INTO Security_Events_Item (sevi_pkey, sevi_seev_fkey, sevi_desc,"
      " sevi_function_name) VALUES (NEWID(), $1, $2, $3)",
      {db::Value(seev_pkey), db::Value(description), text_or_null(vb::Trim(function_name))});
}

void delete_event(db::Connection& conn, std::string_view seev_pkey) {
  conn.execute("DELETE FROM Security_Events_Item WHERE sevi_seev_fkey = $1",
               {db::Value(seev_pkey)});
  conn.execute("DELETE FROM Security_Events WHERE seev_pkey = $1", {db::Value(seev_pkey)});
}

void delete_waiting_events_of(db::Connection& conn, std::string_view workstation) {
  conn.execute(
      "DELETE FROM Security_Events_Item WHERE sevi_seev_fkey IN (SELECT seev_pkey FROM"
      " Security_Events WHERE seev_access = 0 AND seev_comp_name = $1)",
      {db::Value(workstation)});
  conn.execute("DELETE FROM Security_Events WHERE seev_access = 0 AND seev_comp_name = $1",
               {db::Value(workstation)});
}

void bind_event_to_order(db::Connection& conn, std::string_view seev_pkey,
                         std::string_view vivi_pkey) {
  conn.execute("UPDATE Security_Events SET seev_vivi_fkey = $1 WHERE seev_pkey = $2",
               {db::Value(vivi_pkey), db::Value(seev_pkey)});
}

std::optional<EarlierRelease> latest_release_of_order(db::Connection& conn,
                                                      std::string_view vivi_pkey) {
  db::Recordset rs = conn.open(
      "SELECT seev_pkey, seev_access_date FROM Security_Events WHERE seev_vivi_fkey = $1"
      " ORDER BY seev_access_date DESC NULLS LAST, seev_pkey LIMIT 1",
      {db::Value(vivi_pkey)});
  if (rs.EOF_()) return std::nullopt;
  const db::Value date = rs.Fields("seev_access_date").Value();
  if (date.is_null()) return std::nullopt;
  return EarlierRelease{rs.Fields("seev_pkey").Value().text_or_empty(), date.to_date()};
}

void copy_release(db::Connection& conn, std::string_view to_key, std::string_view from_key) {
  conn.execute(
      "UPDATE Security_Events AS t SET seev_cuse_access = f.seev_cuse_access,"
      " seev_access_date = f.seev_access_date, seev_comp_name_access = f.seev_comp_name_access"
      " FROM Security_Events AS f WHERE t.seev_pkey = $1 AND f.seev_pkey = $2",
      {db::Value(to_key), db::Value(from_key)});
}

void complete_release(db::Connection& conn, std::string_view seev_pkey, std::string_view user_key,
                      std::string_view workstation) {
  conn.execute(
      "UPDATE Security_Events SET seev_access = 1, seev_cuse_access = $2,"
      " seev_access_date = GETDATE(), seev_comp_name_access = CASE"
      " WHEN btrim(COALESCE(seev_comp_name_access, '')) = '' THEN $3::citext"
      " ELSE seev_comp_name_access END WHERE seev_pkey = $1",
      {db::Value(seev_pkey), text_or_null(user_key), db::Value(workstation)});
}

std::optional<std::string> released_by(db::Connection& conn, std::string_view seev_pkey) {
  db::Recordset rs = conn.open(
      "SELECT seev_cuse_access FROM Security_Events WHERE seev_pkey = $1 AND seev_access <> 0",
      {db::Value(seev_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().text_or_empty();
}

bool release_waiting_event(db::Connection& conn, std::string_view seev_pkey,
                           std::string_view user_key, std::string_view workstation) {
  return conn.execute(
             "UPDATE Security_Events SET seev_access = 1, seev_cuse_access = $2,"
             " seev_comp_name_access = $3 WHERE seev_pkey = $1 AND seev_access = 0",
             {db::Value(seev_pkey), db::Value(user_key), db::Value(workstation)}) > 0;
}

std::vector<std::string> event_directives(db::Connection& conn, std::string_view seev_pkey) {
  db::Recordset rs = conn.open(
      "SELECT DISTINCT btrim(sevi_function_name) AS f FROM Security_Events_Item"
      " WHERE sevi_seev_fkey = $1 AND btrim(COALESCE(sevi_function_name, '')) <> ''"
      " ORDER BY 1",
      {db::Value(seev_pkey)});
  std::vector<std::string> names;
  for (; !rs.EOF_(); rs.MoveNext()) names.push_back(rs.Fields(0).Value().text_or_empty());
  return names;
}

std::vector<std::string> missing_directives(db::Connection& conn, std::string_view user_key,
                                            const std::vector<std::string>& function_names) {
  std::vector<std::string> seen;
  std::vector<std::string> missing;
  for (const std::string& raw : function_names) {
    const std::string name = vb::Trim(raw);
    if (name.empty()) continue;
    const std::string folded = vb::UCase(name);
    if (std::find(seen.begin(), seen.end(), folded) != seen.end()) continue;
    seen.push_back(folded);
    db::Recordset rs = conn.open(
        "SELECT COUNT(0) FROM VOQ_Function_Security_User INNER JOIN VOQ_Function_Security"
        " ON fscu_fuse_fkey = fuse_pkey WHERE fscu_cuse_fkey = $1 AND fuse_function_name = $2",
        {db::Value(user_key), db::Value(name)});
    if (rs.Fields(0).Value().to_long() == 0) missing.push_back(name);
  }
  return missing;
}

std::vector<std::string> event_item_lines(db::Connection& conn, std::string_view seev_pkey) {
  db::Recordset rs =
      conn.open("SELECT sevi_desc FROM Security_Events_Item WHERE sevi_seev_fkey = $1",
                {db::Value(seev_pkey)});
  std::vector<std::string> lines;
  for (; !rs.EOF_(); rs.MoveNext()) lines.push_back(core::trimmed(rs, "sevi_desc"));
  return lines;
}

std::vector<EventUserEntry> event_users(db::Connection& conn, EventUser who) {
  // The column is one of two fixed names, never outside input.
  const std::string column = who == EventUser::Requester ? "seev_cuse_request" : "seev_cuse_access";
  db::Recordset rs = conn.open("SELECT DISTINCT " + column +
                               " AS user_key, cuse_desc FROM Security_Events INNER JOIN VOQ_User"
                               " ON " +
                               column + " = cuse_pkey ORDER BY cuse_desc, user_key");
  std::vector<EventUserEntry> users;
  for (; !rs.EOF_(); rs.MoveNext())
    users.push_back({core::trimmed(rs, "user_key"), core::trimmed(rs, "cuse_desc")});
  return users;
}

std::vector<WaitingEvent> waiting_events(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT cuse_desc, seev_pkey, seev_docu_numb, seev_memo FROM Security_Events"
      " INNER JOIN VOQ_User ON seev_cuse_request = cuse_pkey WHERE seev_access = 0"
      " ORDER BY seev_regi_date, seev_pkey");
  std::vector<WaitingEvent> events;
  for (; !rs.EOF_(); rs.MoveNext()) {
    events.push_back({core::trimmed(rs, "cuse_desc"), core::text_of(rs, "seev_pkey"),
                      core::text_of(rs, "seev_docu_numb"), core::text_of(rs, "seev_memo")});
  }
  return events;
}

std::vector<ReleasedEvent> released_events(db::Connection& conn, const ReleasedFilter& filter) {
  std::string sql =
      "SELECT seev_docu_numb, r.cuse_desc AS requester, seev_access_date, a.cuse_desc AS"
      " releaser, seev_memo, seev_pkey, seev_comp_name, seev_comp_name_access, seev_regi_date"
      " FROM Security_Events INNER JOIN VOQ_User r ON seev_cuse_request = r.cuse_pkey"
      " INNER JOIN VOQ_User a ON seev_cuse_access = a.cuse_pkey WHERE seev_access = 1";
  std::vector<db::Value> params;
  const auto add = [&](const std::string& condition, db::Value value) {
    params.push_back(std::move(value));
    sql += " AND " + condition + "$" + std::to_string(params.size());
  };
  if (!filter.requester.empty()) add("seev_cuse_request = ", db::Value(filter.requester));
  if (!filter.releaser.empty()) add("seev_cuse_access = ", db::Value(filter.releaser));
  if (filter.first_day) {
    // The whole last day counts, to its last fraction of a second.
    add("seev_access_date >= ", db::Value(filter.first_day->date_part()));
    add("seev_access_date < ",
        db::Value(vb::DateTime::from_day_number(filter.last_day.day_number() + 1)));
  }
  if (!filter.document.empty()) {
    add("strpos(seev_docu_numb, ", db::Value(filter.document));
    sql += ") > 0";
  }
  sql += " ORDER BY seev_access_date, seev_regi_date, seev_pkey";
  db::Recordset rs = conn.open(sql, params);
  std::vector<ReleasedEvent> events;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto v = [&](const char* field) { return rs.Fields(field).Value(); };
    events.push_back({v("seev_docu_numb"), v("requester"), v("seev_access_date"), v("releaser"),
                      v("seev_memo"), v("seev_pkey"), v("seev_comp_name"),
                      v("seev_comp_name_access"), v("seev_regi_date")});
  }
  return events;
}

}  // namespace security
