/*
 * Builds one query over the unit rows from whichever filter parts are filled, and answers two
 * small lookups by key. Conditions and values grow side by side, so a placeholder's number is the
 * position of its value, and typed text travels as a bound value. The select list of the main
 * query must keep the order of TraceColumn, because cells are read by position. No state is kept
 * between calls.
 */
#include "services/inspection/trace_store.h"

#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace services::inspection {

// A unit needs its item, product, order and customer to be listed, as those are inner joins;
// manufacturer, agent and activity may be absent. The rows come in no fixed order.
db::Recordset traced_units(db::Connection& c, const TraceFilter& filter) {
  std::string where;
  std::vector<db::Value> values;
  // The value is pushed before the text is built, so size() is already its number. A one-day
  // filter gives " WHERE o.oser_abertura >= $1 AND o.oser_abertura < $2".
  const auto add = [&](const std::string& condition, db::Value value) {
    values.push_back(std::move(value));
    where +=
        (where.empty() ? " WHERE " : " AND ") + condition + "$" + std::to_string(values.size());
  };
  // Without a first day the last day is ignored; without a last day the first one stands alone.
  if (filter.from) {
    add("o.oser_abertura >= ", db::Value(filter.from->date_part()));
    // The last day counts whole, to its last instant.
    const vb::DateTime last = filter.to ? *filter.to : *filter.from;
    add("o.oser_abertura < ", db::Value(vb::DateTime::from_day_number(last.day_number() + 1)));
  }
  // Skipped when empty, since "IN ()" is not valid SQL. After two day conditions, two customers
  // become "IN ($3, $4)".
  if (!filter.customers.empty()) {
    std::string list;
    for (const std::string& key : filter.customers) {
      values.push_back(db::Value(key));
      list += (list.empty() ? "$" : ", $") + std::to_string(values.size());
    }
    where += (where.empty() ? " WHERE " : " AND ") + ("o.oser_cust_fkey IN (" + list + ")");
  }
  // The typed text's own "%" and "_" keep their meaning in a partial match.
  for (const auto& [text, column] : {std::pair{vb::Trim(filter.cylinder), "d.osrs_num_cilindro"},
                                     std::pair{vb::Trim(filter.asset), "d.osrs_num_patrimonio"}}) {
    // A blank text must add no condition: LIKE '%%' would still drop the units whose number is
    // null.
    if (text.empty()) continue;
    if (filter.exact)
      add(std::string(column) + " = ", db::Value(text));
    else
      add(std::string(column) + " LIKE ", db::Value("%" + text + "%"));
  }
  // The agent replacements (check "016") are counted once for all units, not once per unit.
  return c.open(
      "SELECT o.oser_docu_numb AS \"OS\", o.oser_abertura AS \"Emissão\","
      " btrim(cu.cust_alia::text) AS \"Cliente\", p.prod_desc AS \"Produto\","
      " btrim(COALESCE(f.fact_alia, '')::text) AS \"Fabricante\","
      " d.osrs_num_patrimonio AS \"N° Patrimônio\", d.osrs_num_cilindro AS \"N° Cilindro\","
      " d.osrs_ultimo_teste AS \"Ult. Teste\","
      " COALESCE(right(d.osrs_mes_ano_fabricacao::text, 4), '') AS \"Fabricação\","
      " d.osrs_capacidade_extintora AS \"Capacidade\","
      " COALESCE(t.tage_desc, '') AS \"Agente Extintor\","
      " d.osrs_rastreabilidade_agente AS \"Rastreabilidade Agente\","
      " d.osrs_proxima_manutencao AS \"Prox. Manutenção\", d.osrs_aprovado AS \"Aprovado\","
      " COALESCE(k.n, 0) AS \"Troca de Agente\", COALESCE(a.oper_desc, 'N/A') AS \"Atividade\","
      " d.osrs_oser_fkey, d.osrs_pkey"
      " FROM OS_Itens_Retirada_Detail d"
      " INNER JOIN OS_Itens_Retirada r ON d.osrs_osrt_fkey = r.osrt_pkey"
      " INNER JOIN Product p ON r.osrt_prod_fkey = p.prod_pkey"
      " INNER JOIN OS o ON d.osrs_oser_fkey = o.oser_pkey"
      " INNER JOIN Customer cu ON o.oser_cust_fkey = cu.cust_pkey"
      " LEFT JOIN Factory f ON d.osrs_fact_fkey = f.fact_pkey"
      " LEFT JOIN Extin_Tipo_Agente_Extintor t ON d.osrs_tage_fkey = t.tage_pkey"
      " LEFT JOIN Operations_And_Activities a ON d.osrs_oper_fkey = a.oper_pkey"
      " LEFT JOIN (SELECT oirv_osrs_fkey, count(*) AS n FROM OS_Itens_Retirada_Detail_Verificacoes"
      " WHERE oirv_chvr_fkey = '016' GROUP BY oirv_osrs_fkey) k ON k.oirv_osrs_fkey = d.osrs_pkey" +
          where,
      values);
}

std::string unit_product_code(db::Connection& c, const std::string& osrs_pkey) {
  // MAX without GROUP BY returns one row even when no unit matches, so a missing unit arrives as a
  // null value and not as an empty set.
  db::Recordset rs = c.open(
      "SELECT MAX(btrim(p.prod_bar__code::text)) FROM OS_Itens_Retirada_Detail d"
      " INNER JOIN OS_Itens_Retirada r ON d.osrs_osrt_fkey = r.osrt_pkey"
      " INNER JOIN Product p ON r.osrt_prod_fkey = p.prod_pkey WHERE d.osrs_pkey = $1",
      {db::Value(osrs_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

CustomerNames customer_names(db::Connection& c, const std::string& cust_pkey) {
  db::Recordset rs = c.open(
      "SELECT btrim(COALESCE(cust_code, '')::text), btrim(COALESCE(cust_desc, '')::text),"
      " btrim(COALESCE(cust_alia, '')::text) FROM Customer WHERE cust_pkey = $1",
      {db::Value(cust_pkey)});
  if (rs.EOF_()) return {};
  return {core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
}

}  // namespace services::inspection
