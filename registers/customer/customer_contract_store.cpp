#include "registers/customer/customer_contract_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

vb::Currency amount(const db::Recordset& rs, const char* column) {
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

std::optional<ContractProduct> product_where(db::Connection& conn, const char* column,
                                             const std::string& value) {
  db::Recordset rs = conn.open(std::string("SELECT prod_pkey, prod_bar__code, prod_desc FROM"
                                           " Product WHERE ") +
                                   column + " = $1 ORDER BY prod_pkey LIMIT 1",
                               {db::Value(value)});
  if (rs.EOF_()) return std::nullopt;
  return ContractProduct{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

}  // namespace

std::optional<ServiceContract> load_service_contract(db::Connection& conn, const std::string& key) {
  db::Recordset rs =
      conn.open("SELECT * FROM Customer_Contract WHERE cuct_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  ServiceContract c;
  c.key = core::trimmed(rs, "cuct_pkey");
  c.customer_key = core::trimmed(rs, "cuct_cust_fkey");
  c.description = core::trimmed(rs, "cuct_descricao");
  const db::Value start = rs.Fields("cuct_vigencia_inicio").Value();
  if (!start.is_null()) c.start = start.to_date();
  const db::Value end = rs.Fields("cuct_vigencia_fim").Value();
  if (!end.is_null()) c.end = end.to_date();
  c.travel_time = amount(rs, "cuct_tempo_deslocamento");
  c.travel_memo = core::trimmed(rs, "cuct_tempo_deslocamento_memo");
  c.minimum_time = amount(rs, "cuct_tempo_minimo_atendimento");
  c.minimum_memo = core::trimmed(rs, "cuct_tempo_minimo_atendimento_memo");
  c.monthly_hours = amount(rs, "cuct_horas_franquia_mensal");
  c.extra_hour_cost = amount(rs, "cuct_custo_hora_adicional");
  c.shift_key = core::trimmed(rs, "cuct_turn_fkey");
  c.surcharge_percent = amount(rs, "cuct_perc_adicional_fora_expediente");
  c.surcharge_memo = core::trimmed(rs, "cuct_perc_adicional_fora_expediente_memo");
  c.surcharge_tolerance = amount(rs, "cuct_tempo_fora_expediente_tolerancia");
  for (db::Recordset p =
           conn.open("SELECT prod_desc, cctp_qtde, cctp_unitario, cctp_prod_fkey FROM"
                     " Customer_Contract_Product INNER JOIN Product ON cctp_prod_fkey = prod_pkey"
                     " WHERE cctp_cuct_fkey = $1 ORDER BY prod_desc, cctp_pkey",
                     {db::Value(c.key)});
       !p.EOF_(); p.MoveNext())
    c.products.push_back({core::trimmed(p, 3), core::trimmed(p, 0), amount(p, "cctp_qtde"),
                          amount(p, "cctp_unitario")});
  return c;
}

std::string save_service_contract(const ServiceContract& c) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmCustomer_Service_Contract.cmdSave_Click()");
  std::string key = c.key;
  std::vector<db::Value> params = {
      db::Value(c.customer_key),
      db::Value(vb::Trim(c.description)),
      db::Value(c.start),
      c.end ? db::Value(*c.end) : db::Value::null(),
      db::Value(c.travel_time),
      db::Value(vb::Trim(c.travel_memo)),
      db::Value(c.minimum_time),
      db::Value(vb::Trim(c.minimum_memo)),
      db::Value(c.monthly_hours),
      db::Value(c.extra_hour_cost),
      c.shift_key.empty() ? db::Value::null() : db::Value(c.shift_key),
      db::Value(c.surcharge_percent),
      db::Value(vb::Trim(c.surcharge_memo)),
      db::Value(c.surcharge_tolerance),
  };
  constexpr const char* kColumns =
      "cuct_cust_fkey, cuct_descricao, cuct_vigencia_inicio, cuct_vigencia_fim,"
      " cuct_tempo_deslocamento, cuct_tempo_deslocamento_memo, cuct_tempo_minimo_atendimento,"
      " cuct_tempo_minimo_atendimento_memo, cuct_horas_franquia_mensal,"
      " cuct_custo_hora_adicional, cuct_turn_fkey, cuct_perc_adicional_fora_expediente,"
      " cuct_perc_adicional_fora_expediente_memo, cuct_tempo_fora_expediente_tolerancia";
  if (key.empty()) {
    key = core::text_of(conn.open("SELECT NEWID() AS ID"), 0);
    params.push_back(db::Value(key));
    conn.execute(std::string("INSERT INTO Customer_Contract (") + kColumns +
                     ", cuct_pkey) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12,"
                     " $13, $14, $15)",
                 params);
  } else {
    params.push_back(db::Value(key));
    conn.execute(
        "UPDATE Customer_Contract SET (" + std::string(kColumns) +
            ") = ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14) WHERE cuct_pkey"
            " = $15",
        params);
  }
  conn.execute("DELETE FROM Customer_Contract_Product WHERE cctp_cuct_fkey = $1", {db::Value(key)});
  for (const ContractProductLine& line : c.products)
    conn.execute(
        "INSERT INTO Customer_Contract_Product (cctp_pkey, cctp_cuct_fkey, cctp_prod_fkey,"
        " cctp_qtde, cctp_unitario) VALUES (NEWID(), $1, $2, $3, $4)",
        {db::Value(key), db::Value(line.product_key), db::Value(line.quantity),
         db::Value(line.unit_price)});
  tx.commit();
  return key;
}

std::vector<std::pair<std::string, std::string>> contract_shifts(db::Connection& conn) {
  std::vector<std::pair<std::string, std::string>> out;
  for (db::Recordset rs = conn.open("SELECT turn_desc, turn_pkey FROM Turnos"
                                    " ORDER BY turn_desc, turn_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1)});
  return out;
}

std::optional<ContractProduct> contract_product_by_code(db::Connection& conn,
                                                        const std::string& code) {
  return product_where(conn, "prod_bar__code", code);
}

std::optional<ContractProduct> contract_product_by_key(db::Connection& conn,
                                                       const std::string& key) {
  return product_where(conn, "prod_pkey", key);
}

}  // namespace registers
