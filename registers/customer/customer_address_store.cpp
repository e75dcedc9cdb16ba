#include "registers/customer/customer_address_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "forms/search/customer_address_search.h"
#include "forms/search/search_pattern.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

constexpr const char* kColumns =
    "clend_id, clend_nome, clend_adrr, clend_numb, clend_comp, clend_zip, clend_neib,"
    " clend_city, clend_stat, clend_coun, clend_cpf_cnpj";

DeliveryPlace place_of(const db::Recordset& rs) {
  DeliveryPlace p;
  p.id = static_cast<long>(rs.Fields(0).Value().to_long());
  p.name = core::trimmed(rs, 1);
  p.street = core::trimmed(rs, 2);
  p.number = core::trimmed(rs, 3);
  p.complement = core::trimmed(rs, 4);
  p.zip = core::trimmed(rs, 5);
  p.district = core::trimmed(rs, 6);
  p.city = core::trimmed(rs, 7);
  p.state = core::trimmed(rs, 8);
  p.country = core::trimmed(rs, 9);
  p.document = core::trimmed(rs, 10);
  return p;
}

std::vector<db::Value> values_of(const DeliveryPlace& p) {
  const auto t = [](const std::string& s) { return db::Value(vb::Trim(s)); };
  return {t(p.name),
          t(p.street),
          t(p.number),
          t(p.complement),
          t(p.zip),
          t(p.district),
          t(vb::Left(vb::Trim(p.state), 2)),
          t(p.city),
          t(p.country),
          t(p.document)};
}

}  // namespace

std::vector<DeliveryPlace> customer_delivery_places(db::Connection& conn,
                                                    const std::string& customer_key) {
  std::vector<DeliveryPlace> out;
  for (db::Recordset rs = conn.open(std::string("SELECT ") + kColumns +
                                        " FROM QIX_Cliente_Enderecos WHERE clend_cust_fkey = $1"
                                        " ORDER BY clend_id",
                                    {db::Value(customer_key)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(place_of(rs));
  return out;
}

std::optional<DeliveryPlace> read_delivery_place(db::Connection& conn, long id) {
  db::Recordset rs = conn.open(
      std::string("SELECT ") + kColumns + " FROM QIX_Cliente_Enderecos WHERE clend_id = $1",
      {db::Value(id)});
  if (rs.EOF_()) return std::nullopt;
  return place_of(rs);
}

long add_delivery_place(const std::string& customer_key, const DeliveryPlace& place) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmCustomer_Enderecos.cmdAdicionar_Click()");
  const long id = static_cast<long>(
      core::next_number(conn, {.table = "QIX_Cliente_Enderecos", .column = "clend_id"}));
  std::vector<db::Value> params = values_of(place);
  params.push_back(db::Value(customer_key));
  params.push_back(db::Value(id));
  conn.execute(
      "INSERT INTO QIX_Cliente_Enderecos (clend_nome, clend_adrr, clend_numb, clend_comp,"
      " clend_zip, clend_neib, clend_stat, clend_city, clend_coun, clend_cpf_cnpj,"
      " clend_cust_fkey, clend_id) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)",
      params);
  tx.commit();
  return id;
}

bool update_delivery_place(const DeliveryPlace& place) {
  std::vector<db::Value> params = values_of(place);
  params.push_back(db::Value(place.id));
  return Session().Connection().execute(
             "UPDATE QIX_Cliente_Enderecos SET clend_nome = $1, clend_adrr = $2, clend_numb = $3,"
             " clend_comp = $4, clend_zip = $5, clend_neib = $6, clend_stat = $7, clend_city = $8,"
             " clend_coun = $9, clend_cpf_cnpj = $10 WHERE clend_id = $11",
             params) > 0;
}

void remove_delivery_place(db::Connection& conn, long id) {
  conn.execute("DELETE FROM QIX_Cliente_Enderecos WHERE clend_id = $1", {db::Value(id)});
}

std::string delivery_address_search(const std::string& customer_key, const std::string& column,
                                    const std::string& typed, std::vector<db::Value>& params) {
  params.clear();
  params.emplace_back(customer_key);
  params.emplace_back("%" + forms::search::like_prefix(typed) + "%");
  return "SELECT * FROM ("
         "SELECT clend_nome AS \"Nome do Local\", clend_cpf_cnpj AS \"CNPJ/CPF\","
         " RTRIM(LTRIM(clend_adrr)) AS \"Endereço\", clend_numb AS \"Numero\","
         " clend_city AS \"Cidade\", clend_stat AS \"UF\", clend_id"
         " FROM QIX_Cliente_Enderecos WHERE clend_cust_fkey = $1"
         " UNION SELECT '<ENTREGA PADRÃO>', '', RTRIM(LTRIM(cust_deli_adrr)), cust_deli_numb,"
         " cust_deli_city, cust_deli_stat, -1 FROM Customer WHERE cust_pkey = $1) AS X"
         " WHERE " +
         forms::search::unaccent_like(column, 2) + " ORDER BY X.\"Nome do Local\", X.clend_id";
}

void install_delivery_address_search() {
  forms::search::install_customer_address_statement(&delivery_address_search);
}

std::vector<std::string> foreign_state_aliases(db::Connection& conn) {
  std::vector<std::string> out;
  for (db::Recordset rs =
           conn.open("SELECT stap_alia FROM State_Province WHERE stap_coun_fkey <> '01001'"
                     " ORDER BY stap_alia, stap_ibge_code");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(core::trimmed(rs, 0));
  return out;
}

}  // namespace registers
