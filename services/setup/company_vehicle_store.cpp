/*
 * Reads, adds and deletes the odometer rows of a vehicle and looks up an employee's name, each
 * with one parameterised statement on the session's connection. Nothing is kept between calls, so
 * a list read earlier must be read again after an add or a removal.
 */
#include "services/setup/company_vehicle_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace services::setup {

std::vector<KmReading> km_readings(const std::string& veic_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT vekm_pkey, vekm_data, vekm_km FROM Veiculos_KM WHERE vekm_veic_fkey = $1"
      " ORDER BY vekm_data, vekm_km, vekm_pkey",
      {db::Value(veic_pkey)});
  std::vector<KmReading> out;
  // A null vekm_km is listed as 0, so it cannot be told from a stored 0.
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::date_of(rs, 1),
                   rs.Fields(2).Value().is_null() ? 0 : rs.Fields(2).Value().to_double()});
  return out;
}

bool add_km_reading(const std::string& veic_pkey, vb::DateTime date, double km) {
  // Selecting from Veiculos makes an unknown key insert no row; RETURNING then gives an empty
  // recordset, which is the false result.
  db::Recordset rs = Session().Connection().open(
      "INSERT INTO Veiculos_KM (vekm_pkey, vekm_veic_fkey, vekm_data, vekm_km) SELECT NEWID(),"
      " veic_pkey, $2, $3 FROM Veiculos WHERE veic_pkey = $1 RETURNING 1",
      {db::Value(veic_pkey), db::Value(date), db::Value(km)});
  return !rs.EOF_();
}

void remove_km_reading(const std::string& vekm_pkey) {
  Session().Connection().execute("DELETE FROM Veiculos_KM WHERE vekm_pkey = $1",
                                 {db::Value(vekm_pkey)});
}

std::string employee_name(const std::string& empl_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT empl_desc FROM Employee WHERE empl_pkey = $1", {db::Value(empl_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace services::setup
