#include "services/setup/service_setup_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace services::setup {

namespace {

std::vector<KeyedText> keyed(db::Recordset rs) {
  std::vector<KeyedText> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return out;
}

}  // namespace

std::vector<KeyedText> remittance_movement_types() {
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
  return keyed(Session().Connection().open(
      "SELECT s.osst_pkey, COALESCE(s.osst_desc::text, '') FROM OS_Status s"
      " WHERE NOT EXISTS (SELECT 1 FROM OS_Status_Tipo l WHERE l.osxx_osst_fkey = s.osst_pkey)"
      " OR ($1::text <> '' AND EXISTS (SELECT 1 FROM OS_Status_Tipo l"
      " WHERE l.osxx_osst_fkey = s.osst_pkey AND l.osxx_osti_fkey = $1))"
      " ORDER BY s.osst_desc, s.osst_pkey",
      {db::Value(type_key)}));
}

}  // namespace services::setup
