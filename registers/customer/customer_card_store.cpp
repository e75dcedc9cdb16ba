#include "registers/customer/customer_card_store.h"

#include <fmt/format.h>

#include "core/data/recordset_fields.h"
#include "core/forms/brazilian_states.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "registers/movement_type/moviment_type_lookups.h"

namespace registers::customer_card {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::vector<ListEntry> entries(const std::string& sql) { return party::read_list(sql); }

}  // namespace

std::optional<CustomerRecord> read_customer(const std::string& key) {
  return party::read_row(party::kCustomers, key);
}

std::string site_country(const std::string& site_code) {
  db::Recordset rs =
      conn().open("SELECT site_coun FROM site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
                  {db::Value(site_code)});
  return rs.EOF_() ? std::string() : vb::UCase(core::text_of(rs, 0));
}

std::pair<std::string, std::string> stored_site_countries(const std::string& first,
                                                          const std::string& second) {
  db::Recordset rs = conn().open(
      "SELECT (SELECT site_coun FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1),"
      " (SELECT site_coun FROM Site WHERE site_code = $2 ORDER BY site_pkey LIMIT 1)",
      {db::Value(first), db::Value(second)});
  return {core::text_of(rs, 0), core::text_of(rs, 1)};
}

std::vector<std::string> business_groups() {
  std::vector<std::string> out;
  // The distinct groups read by skipping from one to the next along the group index, so the
  // list costs one index probe a group however many customers there are; a customer without
  // a group gives the empty entry. The empty entry is bound, so the statement is prepared once
  // per connection instead of planned at every load of the card.
  for (db::Recordset rs = conn().open(
           "WITH RECURSIVE groups (g) AS ("
           " (SELECT btrim(cust_grupo_empresarial::text) FROM Customer"
           " WHERE btrim(cust_grupo_empresarial::text) IS NOT NULL ORDER BY 1 LIMIT 1)"
           " UNION ALL SELECT (SELECT btrim(cust_grupo_empresarial::text) FROM Customer"
           " WHERE btrim(cust_grupo_empresarial::text) > groups.g ORDER BY 1 LIMIT 1)"
           " FROM groups WHERE groups.g IS NOT NULL)"
           " SELECT g FROM groups WHERE g IS NOT NULL UNION SELECT $1::text WHERE EXISTS (SELECT 1"
           " FROM Customer WHERE btrim(cust_grupo_empresarial::text) IS NULL) ORDER BY 1",
           {db::Value(std::string())});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(core::text_of(rs, 0));
  return out;
}

std::string navigate(int direction, NavigateBy by, const std::string& value) {
  return party::navigate(party::kCustomers, direction, by, value);
}

std::vector<ListEntry> customer_types() {
  return entries("SELECT cuty_desc, cuty_pkey FROM Customer_Type ORDER BY cuty_desc, cuty_pkey");
}

std::vector<ListEntry> regions() {
  return entries("SELECT regi_desc, regi_pkey FROM Region ORDER BY regi_desc, regi_pkey");
}

std::vector<ListEntry> sales_movement_types() {
  std::vector<ListEntry> out;
  for (db::Recordset rs = registers::active_sale_moviment_types(conn()); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 1) + " - " + core::text_of(rs, 2), core::trimmed(rs, 0)});
  return out;
}

std::vector<ListEntry> channels() {
  return entries(
      "SELECT btrim(COALESCE(cana_desc::text, '')), cana_pkey FROM Canais"
      " ORDER BY cana_desc, cana_pkey");
}

std::vector<ListEntry> service_order_types() {
  return entries("SELECT osti_desc, osti_pkey FROM OS_Tipo ORDER BY osti_desc, osti_pkey");
}

std::vector<std::string> foreign_states(const std::string& database_name) {
  const std::string name = vb::UCase(database_name);
  std::string condition = "stap_coun_fkey IS DISTINCT FROM '01001'";
  if (name == "RUVO_PERU") condition = "stap_coun_fkey = '01168'";
  if (name == "RUVO_CHILE") condition = "stap_coun_fkey = '01045'";
  if (name == "RUVO_MEXICO") condition = "stap_coun_fkey = '01139'";
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open("SELECT stap_alia, stap_desc FROM State_Province WHERE " +
                                      condition + " ORDER BY stap_ibge_code");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(core::text_of(rs, 0) + " - " + core::text_of(rs, 1));
  return out;
}

std::vector<ListEntry> price_lists() {
  std::vector<ListEntry> out;
  for (int n = 1; n <= 10; ++n) {
    const std::string name = Marn_Generic::GetSetting(fmt::format("PRICE_{}_NAME", n));
    out.push_back({fmt::format("Lista Fixa {:02} ({})", n, name), std::to_string(n)});
  }
  // The code column is read through the row's JSON so that a price-list table that does not
  // carry it yet still lists its rows.
  for (db::Recordset rs =
           conn().open("SELECT prolp_id, COALESCE(to_jsonb(p) ->> 'prolp_codigo', ''), prolp_nome"
                       " FROM Produto_Lista_Preco p ORDER BY prolp_id");
       !rs.EOF_(); rs.MoveNext()) {
    const std::string id = core::text_of(rs, 0);
    out.push_back(
        {"Lista ID:" + id + " | " + core::text_of(rs, 1) + " | " + core::text_of(rs, 2), id});
  }
  return out;
}

std::vector<std::string> brazilian_states() {
  return core::BrazilianStateEntries(core::Abroad::Offered);
}

}  // namespace registers::customer_card
