/*
 * Gives the service order registers their pick lists and keeps the links between order types and
 * statuses. The lists run one query each and pass through keyed, which turns rows into key and
 * text pairs. The links in OS_Status_Tipo restrict a status: with none it is offered for every
 * type, and its first link limits it to the linked types. Apart from the seeding, which uses the
 * caller's connection, the functions work on the session's.
 */
#include "services/setup/service_setup_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace services::setup {

bool seed_first_service_order_setup(db::Connection& conn) {
  // One row in either table is enough to stop the seeding, so a database with types but no
  // statuses is left alone.
  if (!conn.open("SELECT 1 FROM OS_Tipo UNION ALL SELECT 1 FROM OS_Status LIMIT 1").EOF_())
    return false;
  conn.execute(
      "INSERT INTO OS_Tipo (osti_pkey, osti_code, osti_desc) VALUES ('001', '001',"
      " 'SERVIÇO')");
  // No links are written with them, so statuses_for_type offers both statuses for any type.
  conn.execute(
      "INSERT INTO OS_Status (osst_pkey, osst_code, osst_desc, osst_default, osst_encerra_os)"
      " VALUES ('001', '001', 'ABERTA', 1, 0), ('002', '002', 'ENCERRADA', 0, 1)");
  return true;
}

namespace {

// Expects the key in column 0 and the text in column 1, already in display order.
std::vector<KeyedText> keyed(db::Recordset rs) {
  std::vector<KeyedText> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return out;
}

}  // namespace

std::vector<KeyedText> remittance_movement_types() {
  // A null moty_venda counts as not a sale.
  return keyed(Session().Connection().open(
      "SELECT moty_pkey, COALESCE(moty_code::text, '') || ' - ' || COALESCE(moty_desc::text, '')"
      " FROM Moviment_Type WHERE moty_gera_nota = 1 AND COALESCE(moty_venda, 0) = 0"
      " ORDER BY moty_desc, moty_pkey"));
}

std::vector<KeyedText> active_groups() {
  return keyed(Session().Connection().open(
      "SELECT cgrp_pkey, COALESCE(cgrp_name::text, '') FROM VOQ_Groups WHERE cgrp_inativo = 0"
      " ORDER BY cgrp_name, cgrp_pkey"));
}

std::vector<KeyedText> order_types() {
  return keyed(
      Session().Connection().open("SELECT osti_pkey, COALESCE(osti_desc::text, '') FROM OS_Tipo "
                                  "ORDER BY osti_desc, osti_pkey"));
}

std::vector<KeyedText> statuses_for_type(const std::string& type_key) {
  // A status linked only to type '001' is listed for '001', but not for '002' or for an empty key;
  // an unlinked one is listed in all three cases.
  return keyed(Session().Connection().open(
      "SELECT s.osst_pkey, COALESCE(s.osst_desc::text, '') FROM OS_Status s"
      " WHERE NOT EXISTS (SELECT 1 FROM OS_Status_Tipo l WHERE l.osxx_osst_fkey = s.osst_pkey)"
      " OR ($1::text <> '' AND EXISTS (SELECT 1 FROM OS_Status_Tipo l"
      " WHERE l.osxx_osst_fkey = s.osst_pkey AND l.osxx_osti_fkey = $1))"
      " ORDER BY s.osst_desc, s.osst_pkey",
      {db::Value(type_key)}));
}

std::vector<KeyedText> order_statuses() {
  return keyed(Session().Connection().open(
      "SELECT osst_pkey, COALESCE(osst_desc::text, '') FROM OS_Status ORDER BY osst_desc,"
      " osst_pkey"));
}

std::vector<StatusLink> status_links() {
  // The inner joins leave out a link whose type or status row is gone. The two keys are what
  // unlink_status needs to remove a listed link.
  db::Recordset rs = Session().Connection().open(
      "SELECT t.osti_desc, s.osst_desc, l.osxx_osti_fkey, l.osxx_osst_fkey FROM OS_Status_Tipo l"
      " JOIN OS_Status s ON s.osst_pkey = l.osxx_osst_fkey"
      " JOIN OS_Tipo t ON t.osti_pkey = l.osxx_osti_fkey"
      " ORDER BY t.osti_desc, s.osst_desc, l.osxx_osti_fkey, l.osxx_osst_fkey");
  std::vector<StatusLink> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2), core::text_of(rs, 3)});
  return out;
}

bool link_status(const std::string& type_key, const std::string& status_key) {
  // ON CONFLICT DO NOTHING returns no row for an existing pair, which is how a duplicate is told
  // from a new link. It needs a unique index on the two columns.
  db::Recordset rs = Session().Connection().open(
      "INSERT INTO OS_Status_Tipo (osxx_osst_fkey, osxx_osti_fkey) VALUES ($1, $2)"
      " ON CONFLICT (osxx_osst_fkey, osxx_osti_fkey) DO NOTHING RETURNING 1",
      {db::Value(status_key), db::Value(type_key)});
  return !rs.EOF_();
}

bool unlink_status(const std::string& type_key, const std::string& status_key) {
  db::Recordset rs = Session().Connection().open(
      "DELETE FROM OS_Status_Tipo WHERE osxx_osst_fkey = $1 AND osxx_osti_fkey = $2 RETURNING 1",
      {db::Value(status_key), db::Value(type_key)});
  return !rs.EOF_();
}

int status_link_count(const std::string& status_key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT count(*) FROM OS_Status_Tipo WHERE osxx_osst_fkey = $1", {db::Value(status_key)});
  // count(*) without grouping gives one row even for no links, so no EOF_ check is needed.
  return static_cast<int>(rs.Fields(0).Value().to_long());
}

}  // namespace services::setup
