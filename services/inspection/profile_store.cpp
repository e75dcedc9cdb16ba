/*
 * Reads and changes the profiles that say which checks are ticked beforehand for an extinguisher
 * or a cylinder. A cylinder profile belongs either to a part number or to a combination of tage
 * key, service and result, and a part number key that is not blank takes precedence in reading and
 * in writing alike. Each tick is stored at once by a single insert or delete, with no transaction
 * opened here around several ticks.
 */
#include "services/inspection/profile_store.h"

#include "core/data/marn_generic_transaction.h"
#include "services/inspection/store_values.h"

namespace services::inspection {

using namespace values;

std::vector<Entry> cylinder_services(db::Connection& c) {
  return entries(c,
                 "SELECT exsrc_nome, exsrc_id::text FROM Extin_Servico_Cilindro"
                 " ORDER BY exsrc_nome, exsrc_id");
}

std::vector<Entry> activities(db::Connection& c) {
  return entries(c,
                 "SELECT oper_desc, oper_pkey FROM Operations_And_Activities"
                 " ORDER BY oper_desc, oper_pkey");
}

// Returns every check meant for cylinders, ticked or not, so the caller can show the full list.
// With a part number given, the other three fields of the profile are ignored.
std::vector<Check> cylinder_profile_checks(db::Connection& c, const CylinderProfile& p) {
  // The IS NULL test in the ELSE branch keeps rows that belong to a part number out of the general
  // profile. set_cylinder_profile must keep to the same split, or a tick would be stored where
  // this query does not look.
  db::Recordset rs = c.open(
      "SELECT chvr_pkey, chvr_desc, EXISTS (SELECT 1 FROM Extin_Perfis_Verificacoes_Cilindro"
      " WHERE expvc_chvr_fkey = chvr_pkey AND CASE WHEN $1 <> '' THEN expvc_epncl_fkey = $1"
      " ELSE expvc_epncl_fkey IS NULL AND expvc_tage_fkey = $2 AND expvc_exsrc_id = $3"
      " AND expvc_aprovado = $4 END) FROM Check_List_Verificacoes WHERE chvr_uso_cilindro = 1"
      " ORDER BY chvr_desc, chvr_pkey",
      {db::Value(vb::Trim(p.epncl_pkey)), db::Value(vb::Trim(p.tage_pkey)), db::Value(p.exsrc_id),
       db::Value(p.aprovado ? 1 : 0)});
  std::vector<Check> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), rs.Fields(2).Value().to_bool()});
  return out;
}

void set_extinguisher_profile(db::Connection& c, const std::string& tage_pkey,
                              const std::string& oper_pkey, bool aprovado,
                              const std::string& chvr_pkey, bool ticked) {
  // The same four values serve both statements, so their order must fit the column order of the
  // insert and the conditions of the delete.
  const std::vector<db::Value> v = {db::Value(tage_pkey), db::Value(oper_pkey),
                                    db::Value(aprovado ? 1 : 0), db::Value(chvr_pkey)};
  // Repeating a change does no harm: the insert skips a row that a unique key already holds, and
  // deleting a tick that is not there removes nothing.
  if (ticked)
    c.execute(
        "INSERT INTO Extin_Perfis_Verificacoes (expv_tage_fkey, expv_oper_fkey, expv_aprovado,"
        " expv_chvr_fkey) VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING",
        v);
  else
    c.execute(
        "DELETE FROM Extin_Perfis_Verificacoes WHERE expv_tage_fkey = $1 AND expv_oper_fkey = $2"
        " AND expv_aprovado = $3 AND expv_chvr_fkey = $4",
        v);
}

void set_cylinder_profile(db::Connection& c, const CylinderProfile& p, const std::string& chvr_pkey,
                          bool ticked) {
  // A part number's row holds only its key and the check. The service and the result are not
  // written, because the reading query does not compare them for a part number.
  if (!vb::Trim(p.epncl_pkey).empty()) {
    const std::vector<db::Value> v = {db::Value(vb::Trim(p.epncl_pkey)), db::Value(chvr_pkey)};
    if (ticked)
      c.execute(
          "INSERT INTO Extin_Perfis_Verificacoes_Cilindro (expvc_epncl_fkey, expvc_chvr_fkey)"
          " VALUES ($1, $2) ON CONFLICT DO NOTHING",
          v);
    else
      c.execute(
          "DELETE FROM Extin_Perfis_Verificacoes_Cilindro WHERE expvc_epncl_fkey = $1"
          " AND expvc_chvr_fkey = $2",
          v);
    // Without this return, a tick made for a part number would also be written to the general
    // profile below.
    return;
  }
  // The general profile. Its insert leaves the part number column out, and its delete asks for
  // that column to be null, so rows of part numbers stay untouched.
  const std::vector<db::Value> v = {db::Value(p.tage_pkey), db::Value(p.exsrc_id),
                                    db::Value(p.aprovado ? 1 : 0), db::Value(chvr_pkey)};
  if (ticked)
    c.execute(
        "INSERT INTO Extin_Perfis_Verificacoes_Cilindro (expvc_tage_fkey, expvc_exsrc_id,"
        " expvc_aprovado, expvc_chvr_fkey) VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING",
        v);
  else
    c.execute(
        "DELETE FROM Extin_Perfis_Verificacoes_Cilindro WHERE expvc_epncl_fkey IS NULL AND"
        " expvc_tage_fkey = $1 AND expvc_exsrc_id = $2 AND expvc_aprovado = $3"
        " AND expvc_chvr_fkey = $4",
        v);
}

}  // namespace services::inspection
