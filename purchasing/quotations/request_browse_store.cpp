/*
 * Builds the SQL text and bound values for the two grids of quotation requests and leaves running
 * them to the caller. Both builders pass one parameter list first to the criticality expression
 * and then to the shared filter, and assemble the statement around the results. The filter names
 * item columns and `b.bought`, so its clause fits only a statement that joins the request items
 * and the bought quantities under that alias.
 */
#include "purchasing/quotations/request_browse_store.h"

#include <fmt/format.h>

#include "core/data/sql_conditions.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/Cls_Quot_Distributor.h"

namespace purchasing::quotations::requests {

namespace {

using db::Value;

using purchasing::quotation_requests::kBoughtJoin;

// Left joins, so a request without a carrier, payment terms, movement type or supplier row still
// appears, with those columns NULL.
constexpr const char* kJoins =
    " LEFT JOIN Distributor ON qudi_dist_fkey = dist_pkey"
    " LEFT JOIN Moviment_Type ON qudi_moty_fkey = moty_pkey"
    " LEFT JOIN Carrier ON qudi_carr_fkey = carr_pkey"
    " LEFT JOIN Installmenting ON qudi_tall_fkey = tall_pkey";

}  // namespace

std::string where_clause(const RequestFilter& f, std::vector<Value>& params) {
  core::SqlConditions c(params);
  if (!f.suppliers.empty()) c.add("qudi_dist_fkey IN (" + c.list(f.suppliers) + ")");
  if (!f.product.empty()) c.add("qdit_prod_fkey = " + c.param(Value(f.product)));
  c.any_of({{f.for_stock, "qdit_type = 'E'"},
            {f.for_sale, "qdit_type = 'V'"},
            {f.internal_use, "qdit_type = 'I'"}});
  if (f.from) {
    // Whole days, the end day included.
    const char* column = f.by_delivery ? "qdit_deli_date" : "qudi_regi_date";
    // The bound is the day after the end day and is compared with "<": 3 to 5 May becomes from 3
    // May to before 6 May, which keeps times during the 5th.
    const vb::DateTime end = vb::DateAdd("d", 1, f.to.date_part());
    c.add(fmt::format("{0} >= {1} AND {0} < {2}", column, c.param(Value(f.from->date_part())),
                      c.param(Value(end))));
  }
  if (const std::string t = vb::Trim(f.number); !t.empty())
    c.add("qudi_docu_numb = " + c.param(Value(t)));
  if (f.quotation_id > 0) c.add("qdit_proq_id_atendido = " + c.param(Value(f.quotation_id)));
  // The states compare the bought quantity with the requested one: for an item of 10, 0 bought is
  // pending, 4 is partial, and 10 or more is bought.
  c.any_of({{f.partial, "(b.bought > 0 AND b.bought < qdit_qty)"},
            {f.bought, "(b.bought >= qdit_qty)"},
            {f.pending, "(b.bought = 0)"}});
  // Both boxes ticked, or neither, means no restriction. A request whose import flag is NULL
  // counts as national, which is why only that side needs COALESCE.
  if (f.national != f.imported) c.add(f.national ? "NOT COALESCE(qudi_impo, false)" : "qudi_impo");
  if (const std::string t = vb::Trim(f.served_document); !t.empty())
    c.add("qdit_sell_code LIKE '%' || " + c.param(Value(t)) + " || '%'");
  return c.where();
}

Statement synthetic_statement(const RequestFilter& filter, const CriticalityLabels& labels) {
  Statement st;
  const std::string critical = criticality_case("max(dist_criticidade)", st.params, labels);
  const std::string where = where_clause(filter, st.params);
  // The filter works on items before the grouping, so a request with three items of which one
  // passes gives one row. The total is still the request's stored total, not the sum of the
  // passing items. max() only picks a value, since these columns repeat on the rows of one
  // request.
  st.sql =
      "SELECT max(qudi_docu_numb) AS \"Documento\", max(qudi_regi_date) AS \"Emissão\","
      " max(dist_desc) AS \"Fornecedor\", max(qudi_tota_valu) AS \"Total\", max(dist_alia) AS"
      " \"Fantasia\", max(dist_city) AS \"Cidade\", max(dist_stat) AS \"UF\", max(dist_phon) AS"
      " \"Telefone\", max(dist_fax) AS \"FAX\", max(dist_inet_addr) AS \"Site\","
      " max(dist_inet_mail) AS \"E-Mail\", " +
      critical +
      " AS \"Criticidade\", max(moty_desc) AS \"Movimento\", max(carr_desc) AS"
      " \"Transportadora\", max(qudi_tran_desc) AS \"Frete\", max(tall_desc) AS \"Cond. Pagto.\","
      " qudi_pkey FROM Quotation_Distributor INNER JOIN Quotation_Distributor_Iten ON"
      " qdit_qudi_fkey = qudi_pkey" +
      std::string(kBoughtJoin) + kJoins + where +
      " GROUP BY qudi_pkey ORDER BY max(qudi_regi_date), qudi_pkey";
  return st;
}

Statement analytic_statement(const RequestFilter& filter, const CriticalityLabels& labels) {
  Statement st;
  const std::string critical = criticality_case("dist_criticidade", st.params, labels);
  const std::string where = where_clause(filter, st.params);
  // The pending quantity is a plain difference and goes negative when more was bought than
  // requested: 10 requested and 12 bought shows -2. The ICMS base is what the reduction leaves: 30
  // gives 70, and NULL gives 100.
  st.sql =
      "SELECT qudi_docu_numb AS \"Documento\", qudi_regi_date AS \"Emissão\", trim(dist_desc) AS"
      " \"Fornecedor\", qdit_prod_desc AS \"Produto\", qdit_qty AS \"Qtde Pedida\","
      " qdit_unit_pric AS \"Unitário\", qdit_qty * qdit_unit_pric AS \"Total Item\","
      " qdit_deli_date AS \"Entrega Prevista\", b.bought AS \"Qtde Comprada\", qdit_qty -"
      " b.bought AS \"Qtde Pendente\", prod_bar__code AS \"Cód. Produto\", qudi_tota_valu AS"
      " \"Total Pedido\", qdit_tax2_rate AS \"%IPI\", qdit_tota_tax2 AS \"Valor IPI\","
      " qdit_tax1_rate AS \"%ICMS\", 100.0 - COALESCE(qdit_tax1_redu, 0) AS \"%Base ICMS\","
      " qdit_perc_iva AS \"%MVA\", qdit_icms_valor_base_subst_trib AS \"Valor Base ICMS ST\","
      " qdit_icms_valor_subst_trib AS \"Valor ICMS ST\", trim(dist_alia) AS \"Fantasia\","
      " dist_city AS \"Fornecedor Cidade\", dist_stat AS \"Fornecedor UF\", dist_phon AS"
      " \"Fornecedor Telefone\", dist_fax AS \"Fornecedor FAX\", dist_inet_addr AS \"Fornecedor"
      " Site\", dist_inet_mail AS \"Fornecedor E-Mail\", " +
      critical +
      " AS \"Criticidade\", moty_desc AS \"Movimento\", carr_desc AS \"Transportadora\","
      " qudi_tran_desc AS \"Frete\", tall_desc AS \"Cond. Pagto.\", trim(prod_alia) AS \"Produto"
      " Fantasia\", qudi_pkey FROM Quotation_Distributor_Iten INNER JOIN Quotation_Distributor ON"
      " qdit_qudi_fkey = qudi_pkey INNER JOIN Product ON qdit_prod_fkey = prod_pkey" +
      std::string(kBoughtJoin) + kJoins + where + " ORDER BY qudi_regi_date, qudi_pkey, qdit_sequ";
  return st;
}

}  // namespace purchasing::quotations::requests
