/*
 * Turns the console's filter into the queries of its two grids and holds the reads and the one
 * write made on a single order. Both statement builders work alike: criticality_case binds the
 * three labels as $1 to $3, where_clause goes on from $4 in the same vector, and the pieces are
 * formatted into the text, so SQL and vector are only valid together. The remaining functions run
 * their own queries on the connection they are given; cancel_open_balance alone writes, under row
 * locks in its own transaction.
 */
#include "purchasing/buy_orders/browse/buy_order_browse_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/sql_conditions.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"

namespace purchasing::buy_orders::browse {

namespace {

using db::Value;

using Conditions = core::SqlConditions;

// The period [from, to] of whole days as a half-open range on `column`.
void add_period(Conditions& c, const char* column, const std::optional<vb::DateTime>& from,
                const std::optional<vb::DateTime>& to) {
  // Without a start date the period adds no condition, even when an end is given.
  if (!from) return;
  // A missing end makes the period a single day. From 10 to 12 March gives >= 10 March and < 13
  // March, so a time of 18:30 on the 12th still falls inside.
  const vb::DateTime end = vb::DateAdd("d", 1, (to ? *to : *from).date_part());
  c.add(fmt::format("{0} >= {1} AND {0} < {2}", column, c.param(Value(from->date_part())),
                    c.param(Value(end))));
}

// Used by the analytic query, after Buy_Order_Iten and Buy_Order are in its FROM. The left joins
// keep items whose order lacks a supplier, carrier or terms, while the inner join drops items
// without a product. Sell_Order_Iten must stay here because the Sell_Order join that follows uses
// its seli_vivi_fkey.
constexpr const char* kJoins =
    " INNER JOIN Product ON buoi_prod_fkey = prod_pkey"
    " LEFT JOIN Distributor ON buyo_dist_fkey = dist_pkey"
    " LEFT JOIN Moviment_Type ON buyo_moty_fkey = moty_pkey"
    " LEFT JOIN Carrier ON buyo_carr_fkey = carr_pkey"
    " LEFT JOIN Installmenting ON buyo_tall_fkey = tall_pkey"
    " LEFT JOIN Sell_Order_Iten ON buoi_seli_fkey = seli_pkey";

}  // namespace

CriticalityLabels criticality_labels_of_settings() {
  CriticalityLabels labels;
  // Each pair points into `labels`, so the current text serves as the default and is overwritten
  // in place. A setting holding only blanks leaves the default standing.
  for (auto [setting, label] : {std::pair{"DIST_CRITICIDADE_1", &labels.high},
                                std::pair{"DIST_CRITICIDADE_2", &labels.medium},
                                std::pair{"DIST_CRITICIDADE_3", &labels.low}}) {
    const std::string value = vb::Trim(Marn_Generic::GetSetting(setting, nullptr, {}, *label));
    if (!value.empty()) *label = value;
  }
  return labels;
}

// `column` is pasted into the SQL as it is, so it must be a fixed column name and not text from
// the user. A null column matches no WHEN and so falls to the ELSE label.
std::string criticality_case(const std::string& column, std::vector<Value>& params,
                             const CriticalityLabels& labels) {
  // The number is taken after the append, so it is the parameter's own position: with an empty
  // vector the labels become $1, $2 and $3. The cast gives the parameter a definite type inside
  // the CASE.
  auto p = [&params](const std::string& text) {
    params.emplace_back(text);
    return "$" + std::to_string(params.size()) + "::text";
  };
  const std::string high = p(labels.high), medium = p(labels.medium), low = p(labels.low);
  return fmt::format("CASE {} WHEN 1 THEN {} WHEN 2 THEN {} WHEN 3 THEN {} ELSE 'INDEFINIDA' END",
                     column, high, medium, low);
}

// Both grids use these conditions, so they may name only columns of Buy_Order, Buy_Order_Iten,
// Product and Sell_Order_Iten, the tables joined where the synthetic query applies them.
// Conditions on items leave single rows out of the analytic grid, whereas an order stays in the
// synthetic one while at least one item passes.
std::string where_clause(const BrowseFilter& f, std::vector<Value>& params) {
  Conditions c(params);
  if (!f.site.empty()) c.add("buyo_site = " + c.param(Value(f.site)));
  // Two suppliers after the three labels, with no branch chosen, give "buyo_dist_fkey IN ($4,
  // $5)". An empty list must add nothing, since "IN ()" is not valid SQL.
  if (!f.suppliers.empty()) {
    std::string in;
    for (const std::string& s : f.suppliers) in += (in.empty() ? "" : ", ") + c.param(Value(s));
    c.add("buyo_dist_fkey IN (" + in + ")");
  }
  if (!f.product.empty()) c.add("buoi_prod_fkey = " + c.param(Value(f.product)));
  // The ticked kinds are alternatives to one another, while the separate filters narrow the result
  // together.
  c.any_of({{f.for_stock, "buoi_type = 'E'"},
            {f.for_sale, "buoi_type = 'V'"},
            {f.internal_use, "buoi_type = 'I'"}});
  if (const std::string t = vb::Trim(f.served_request); !t.empty())
    c.add("buoi_sc_atendida = " + c.param(Value(t)));
  if (f.quotation_id > 0)
    c.add("buoi_proq_id_atendido = " + c.param(Value(static_cast<long long>(f.quotation_id))));
  // One period serves two columns: the item's delivery date or the order's issue date. The
  // creation period below applies in addition to it.
  add_period(c, f.by_delivery ? "buoi_deli_date" : "buyo_regi_date", f.from, f.to);
  add_period(c, "buyo_data_criacao", f.created_from, f.created_to);
  // The text may stand anywhere in the number, so "123" finds "0000012345".
  if (const std::string t = vb::Trim(f.number); !t.empty())
    c.add("buyo_docu_numb LIKE '%' || " + c.param(Value(t)) + " || '%'");
  // For an item of 10: 4 received and none cancelled is partial, 4 received and 6 cancelled is
  // delivered, and none received with 3 cancelled is pending. An item cancelled in full, 0 + 10 =
  // 10, counts as delivered.
  c.any_of({{f.partial, "(buoi_deli_qty > 0 AND (buoi_deli_qty + buoi_canc_qty) < buoi_qty)"},
            {f.delivered, "(buoi_deli_qty + buoi_canc_qty = buoi_qty)"},
            {f.pending, "(buoi_deli_qty = 0 AND buoi_qty > buoi_deli_qty + buoi_canc_qty)"}});
  // Ticking both or neither asks for every origin, so a condition is needed only when the two
  // differ. An order with no import mark counts as national.
  if (f.national != f.imported)
    c.add(f.national ? "(COALESCE(buyo_impo, 0) = 0)" : "(buyo_impo = 1)");
  if (const std::string t = vb::Trim(f.served_document); !t.empty())
    c.add("buoi_sell_code LIKE '%' || " + c.param(Value(t)) + " || '%'");
  if (f.confirmed == 1) c.add("buyo_confirmado_data IS NOT NULL");
  if (f.confirmed == 0) c.add("buyo_confirmado_data IS NULL");
  // The condition selects orders, not items: the analytic grid also lists the order's items that
  // are not on the document, as long as they pass the other filters.
  if (const std::string t = vb::Trim(f.inbound_document); !t.empty())
    c.add(
        "buyo_pkey IN (SELECT buoi_buyo_fkey FROM Fiscal_Document_In_Item_Buy_Order_Item INNER"
        " JOIN Buy_Order_Iten ON fioi_buoi_fkey = buoi_pkey INNER JOIN Fiscal_Document_In_Item ON"
        " fioi_fiit_fkey = fiit_pkey INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
        " WHERE fiin_code = " +
        c.param(Value(t)) + ")");
  // State 2 awaits approval and 1 is approved; an order with no state at all is found with the
  // rejected ones, as 0.
  c.any_of({{f.awaiting, "buyo_aprovacao = 2"},
            {f.approved, "buyo_aprovacao = 1"},
            {f.rejected, "COALESCE(buyo_aprovacao, 0) = 0"}});
  // The mark belongs to the product, which is why the synthetic query joins Product inside its
  // grouping. A product without the mark counts as not for own use.
  if (f.own_use == 1) c.add("prod_consumo_proprio = 1");
  if (f.own_use == 0) c.add("COALESCE(prod_consumo_proprio, 0) = 0");
  if (const std::string t = vb::Trim(f.description); !t.empty())
    c.add("buoi_prod_desc LIKE " + c.param(Value(t)) + " || '%'");
  // Type 0 asks for orders without a type, which the grids show as "<SEM TIPO DEFINIDO>".
  if (f.order_type == 0) c.add("buyo_buypo_id IS NULL");
  if (f.order_type == 1) c.add("buyo_buypo_id = " + c.param(Value(f.order_type_id)));
  return c.where();
}

// The filter works in the inner query, so seli_criticidade sums only the items that pass: 2, none
// and 3 give 5. "Total" remains the whole order's value, whatever the filter. The events are
// counted in a subselect because joining them would repeat the order's row.
Statement synthetic_statement(const BrowseFilter& filter, const CriticalityLabels& labels) {
  Statement st;
  const std::string critical = criticality_case("dist_criticidade", st.params, labels);
  const std::string where = where_clause(filter, st.params);
  // The items are aggregated per order first (the filter may name item and product columns),
  // then each order's own columns are joined once: one row per order, as grouping by the order
  // and taking every column's maximum would give, without comparing texts row by row.
  st.sql = fmt::format(
      "SELECT '' AS \"Sel\", buyo_aprovacao AS \"A\", buyo_confirmado_data AS \"C\","
      " (SELECT COUNT(0) FROM CRM_Follow_UP WHERE CRM_Follow_UP.crmf_buyo_fkey = Buy.buyo_pkey)"
      " AS \"E\", buyo_docu_numb AS \"Documento\", buyo_regi_date AS \"Emissão\", dist_desc AS"
      " \"Fornecedor\", buyo_tota_valu AS \"Total\", dist_alia AS \"Fantasia\", dist_city AS"
      " \"Cidade\", dist_stat AS \"UF\", dist_phon AS \"Telefone\", dist_fax AS \"FAX\","
      " dist_inet_addr AS \"Site\", dist_inet_mail AS \"E-Mail\", {} AS \"Criticidade\","
      " moty_desc AS \"Movimento\", carr_desc AS \"Transportadora\", buyo_tran_desc AS"
      " \"Frete\", tall_desc AS \"Cond. Pagto.\", COALESCE(buyo_memo::text, '') AS"
      " \"Observações\", buyo_pkey, items.critical AS seli_criticidade, COALESCE(empl_desc, '')"
      " AS \"Comprador\", COALESCE(buypo_desc, '<SEM TIPO DEFINIDO>') AS \"Tipo de Pedido\","
      " COALESCE(buyo_jo31, '') AS \"Referente a\", buyo_desconto AS \"Desconto\" FROM (SELECT"
      " buoi_buyo_fkey AS order_key, SUM(COALESCE(seli_criticidade, 0)) AS critical FROM"
      " Buy_Order INNER JOIN Buy_Order_Iten ON buoi_buyo_fkey = buyo_pkey INNER JOIN Product ON"
      " buoi_prod_fkey = prod_pkey LEFT JOIN Sell_Order_Iten ON buoi_seli_fkey = seli_pkey{}"
      " GROUP BY buoi_buyo_fkey) items INNER JOIN Buy_Order Buy ON Buy.buyo_pkey ="
      " items.order_key LEFT JOIN Distributor ON buyo_dist_fkey = dist_pkey LEFT JOIN"
      " Moviment_Type ON buyo_moty_fkey = moty_pkey LEFT JOIN Carrier ON buyo_carr_fkey ="
      " carr_pkey LEFT JOIN Installmenting ON buyo_tall_fkey = tall_pkey LEFT JOIN Employee ON"
      " buyo_buye_empl_fkey = empl_pkey LEFT JOIN Buy_Order_Position ON buyo_buypo_id ="
      " buypo_id ORDER BY buyo_regi_date, buyo_pkey",
      critical, where);
  return st;
}

// The filter is applied to the joined items directly, without grouping. The pending quantity is
// one text used in every pending column, so a change to it reaches weight, taxes and total alike.
Statement analytic_statement(const BrowseFilter& filter, const CriticalityLabels& labels,
                             bool with_profitability) {
  Statement st;
  const std::string critical = criticality_case("dist_criticidade", st.params, labels);
  const std::string where = where_clause(filter, st.params);
  // The pending quantity; an item ordered 0 leaves its pending taxes at 0.
  constexpr const char* kPending = "(buoi_qty - (buoi_deli_qty + buoi_canc_qty))";
  // Sales of 1000, purchases of 700 and an apportioned 50 give (1000 - 700 - 50) / 1000 * 100 =
  // 25. The test for sales above 0 prevents a division by zero, several work rows yield the lowest
  // percentage, and no row yields 0. Without the option the statement does not name the work table
  // at all.
  const std::string profitability =
      with_profitability
          ? "COALESCE((SELECT CASE WHEN COALESCE(rpar_venda_total_vp, 0) > 0 THEN"
            " (COALESCE(rpar_venda_total_vp, 0) - COALESCE(rpar_compra_total_vp, 0) -"
            " COALESCE(rpar_valor_rt_rateado, 0)) / rpar_venda_total_vp * 100.0 ELSE 0 END FROM"
            " Report_Quenda_Rentabilidade WHERE rpar_buoi_fkey = buoi_pkey ORDER BY 1 LIMIT 1),"
            " 0)"
          : "0.0";
  // Pending taxes are the item's tax in proportion: 10 ordered, 4 received and 2 cancelled leave 4
  // pending, so an IPI of 50 gives 50 / 10 * 4 = 20. The stock shown is that of the order's own
  // warehouse. Braces in this text are format fields, so a literal one would have to be doubled.
  st.sql = fmt::format(
      "SELECT buyo_docu_numb AS \"Pedido\", buyo_regi_date AS \"Emissão\", btrim(dist_desc) AS"
      " \"Fornecedor\", buoi_prod_desc AS \"Produto\", buoi_qty AS \"Qtde Encomendada\","
      " buoi_unit_pric_final AS \"Unitário\", (buoi_qty * buoi_unit_pric_final) AS \"Total"
      " Item\", buoi_deli_date AS \"Entrega Prevista\", buoi_deli_qty AS \"Qtde Entregue\","
      " buoi_canc_qty AS \"Qtde Cancelada\", {0} AS \"Qtde Pendente\", buoi_orig_deli_date AS"
      " \"Entr. Original\", btrim(prod_bar__code) AS \"Cód. Produto\", buyo_tota_valu AS \"Total"
      " Pedido\", buoi_tax2_valu AS \"%IPI\", buoi_tota_tax2 AS \"Valor IPI\", buoi_tax1_rate AS"
      " \"%ICMS\", 100.0 - buoi_tax1_redu AS \"%Base ICMS\", buoi_perc_iva AS \"%MVA\","
      " buoi_icms_valor_base_subst_trib AS \"Valor Base ICMS ST\", buoi_icms_valor_subst_trib"
      " AS \"Valor ICMS ST\", btrim(dist_alia) AS \"Fantasia\", dist_city AS \"Fornecedor"
      " Cidade\", dist_stat AS \"Fornecedor UF\", dist_phon AS \"Fornecedor Telefone\", dist_fax"
      " AS \"Fornecedor FAX\", dist_inet_addr AS \"Fornecedor Site\", dist_inet_mail AS"
      " \"Fornecedor E-Mail\", {1} AS \"Criticidade\", moty_desc AS \"Movimento\", carr_desc AS"
      " \"Transportadora\", buyo_tran_desc AS \"Frete\", tall_desc AS \"Cond. Pagto.\","
      " buoi_sell_code AS \"Doc Atendido\", buoi_peso_liquido_unitario AS \"Peso Liqu."
      " Unitário\", (buoi_qty * buoi_peso_liquido_unitario) AS \"Peso Liqu. Encomendado\","
      " (buoi_deli_qty * buoi_peso_liquido_unitario) AS \"Peso Liqu. Entregue\", ({0} *"
      " buoi_peso_liquido_unitario) AS \"Peso Liqu. Pendente\", buyo_pkey, COALESCE(buoi_tota_tax2"
      " / NULLIF(buoi_qty, 0) * {0}, 0) AS \"Valor IPI Pendente\","
      " COALESCE(buoi_icms_valor_subst_trib / NULLIF(buoi_qty, 0) * {0}, 0) AS \"Valor ICMS-ST"
      " Pendente\", ({0} * buoi_unit_pric_final) AS \"Total Pendente\", buoi_unit_pric AS"
      " \"Unitário Bruto\", {2} AS \"Rentabilidade\", buoi_data_entrega_forn AS \"Entrega"
      " Fornecedor\", buoi_data_entrega_orig_forn AS \"Entrega Orig. Fornecedor\","
      " COALESCE((SELECT SUM(stoc_actu_qty) FROM Stock WHERE stoc_almx_fkey = buyo_almx_fkey AND"
      " stoc_prod_fkey = buoi_prod_fkey), 0) AS \"Saldo Disponível\", COALESCE(prod_memo::text,"
      " '') AS \"Obs Produto\", COALESCE(prod_fisc_clas, '') AS \"NCM\", seli_entrega_fabrica AS"
      " \"PV Entrega Fábrica\", seli_deli_date AS \"PV Entrega Cliente\","
      " COALESCE(vivi_docu_numb, '') AS \"PV Número\", COALESCE(btrim(cust_alia), '') AS \"PV"
      " Cliente\", COALESCE(seli_criticidade, 0) AS seli_criticidade, COALESCE(empl_desc, '') AS"
      " \"Comprador\", COALESCE(buypo_desc, '<SEM TIPO DEFINIDO>') AS \"Tipo de Pedido\","
      " COALESCE(buoi_memo::text, '') AS \"Obs Item\" FROM Buy_Order_Iten INNER JOIN Buy_Order"
      " ON buoi_buyo_fkey = buyo_pkey{3} LEFT JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey LEFT"
      " JOIN Customer ON vivi_cust_fkey = cust_pkey LEFT JOIN Employee ON buyo_buye_empl_fkey ="
      " empl_pkey LEFT JOIN Buy_Order_Position ON buyo_buypo_id = buypo_id{4} ORDER BY"
      " buyo_regi_date, buyo_pkey, buoi_sequ",
      kPending, critical, profitability, kJoins, where);
  return st;
}

std::vector<KeyedText> order_types(db::Connection& conn) {
  std::vector<KeyedText> out;
  for (db::Recordset rs = conn.open(
           "SELECT buypo_id, buypo_desc FROM Buy_Order_Position ORDER BY buypo_desc, buypo_id");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()),
                   vb::Trim(rs.Fields(1).Value().text_or_empty())});
  return out;
}

std::vector<KeyedText> inbound_movement_types(db::Connection& conn) {
  std::vector<KeyedText> out;
  // Joining a null with || gives null, so both parts are coalesced; a type without a code still
  // appears, as " - " and its description.
  for (db::Recordset rs = conn.open(
           "SELECT moty_pkey, COALESCE(moty_code, '') || ' - ' || btrim(COALESCE(moty_desc, ''))"
           " FROM Moviment_Type WHERE moty_entrada_notas ORDER BY moty_code, moty_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {vb::Trim(rs.Fields(0).Value().text_or_empty()), rs.Fields(1).Value().text_or_empty()});
  return out;
}

std::vector<ReportModel> report_models(db::Connection& conn, const std::string& form) {
  std::vector<ReportModel> out;
  for (db::Recordset rs = conn.open(
           "SELECT rptl_desc_rpt, rptl_nome_rpt, upper(rptl_tipo_rpt) = 'PEDIDO DE COMPRA' FROM"
           " VOQ_Report_List WHERE upper(rptl_nome_form) = upper($1) ORDER BY rptl_tipo_rpt,"
           " rptl_order, rptl_nome_rpt",
           {Value(form)});
       !rs.EOF_(); rs.MoveNext()) {
    // The comparison is null for a row without a kind, so null is tested before the conversion and
    // counts as not an order model.
    const Value is_order = rs.Fields(2).Value();
    out.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()),
                   vb::Trim(rs.Fields(1).Value().text_or_empty()),
                   !is_order.is_null() && is_order.to_bool()});
  }
  return out;
}

// The fields are read by position and must follow the select list. Open items are judged by
// receipts alone: an item of 10 with none received and all 10 cancelled still counts as open.
std::optional<OrderFacts> order_facts(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT btrim(buyo_docu_numb), btrim(COALESCE(buyo_site, '')),"
      " COALESCE(buyo_dist_fkey, ''), COALESCE(buyo_impo_mone_fkey, ''),"
      " COALESCE(buyo_aprovacao, 0), buyo_confirmado_data IS NOT NULL, COALESCE(buyo_impo, 0) <> 0,"
      " EXISTS (SELECT 1 FROM Buy_Order_Iten WHERE buoi_buyo_fkey = buyo_pkey AND buoi_qty >"
      " COALESCE(buoi_deli_qty, 0)) FROM Buy_Order WHERE buyo_pkey = $1",
      {Value(order_key)});
  if (rs.EOF_()) return std::nullopt;
  OrderFacts f;
  f.number = rs.Fields(0).Value().text_or_empty();
  f.site = rs.Fields(1).Value().text_or_empty();
  f.supplier = rs.Fields(2).Value().text_or_empty();
  f.currency = rs.Fields(3).Value().text_or_empty();
  f.approval = static_cast<int>(rs.Fields(4).Value().to_long());
  f.confirmed = rs.Fields(5).Value().to_bool();
  f.import = rs.Fields(6).Value().to_bool();
  f.open_items = rs.Fields(7).Value().to_bool();
  return f;
}

// DISTINCT counts a document once even when several of its items are linked to the order. COUNT
// returns a row in every case, so no EOF check is needed.
long inbound_document_count(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT COUNT(DISTINCT fiit_fiin_fkey) FROM Fiscal_Document_In_Item_Buy_Order_Item INNER"
      " JOIN Buy_Order_Iten ON fioi_buoi_fkey = buoi_pkey INNER JOIN Fiscal_Document_In_Item ON"
      " fioi_fiit_fkey = fiit_pkey WHERE buoi_buyo_fkey = $1",
      {Value(order_key)});
  return rs.Fields(0).Value().to_long();
}

bool cancel_open_balance(db::Connection& conn, const std::string& order_key) {
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Request_Maintenance.Cancelar()");
  // The order's items are locked first, so a receipt posted meanwhile is counted.
  db::Recordset items = conn.open(
      "SELECT buoi_pkey FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1 ORDER BY buoi_pkey FOR"
      " UPDATE",
      {Value(order_key)});
  // No item means nothing to cancel, so the transaction is closed before anything is written.
  if (items.EOF_()) {
    tx.rollback();
    return false;
  }
  // The cancelled quantity is replaced, not added to, so a second run without new receipts gives
  // the same result. Ordered 10 and received 4 gives 6, whatever was cancelled before; the item
  // then satisfies the "delivered" filter, since 4 + 6 = 10. Received 12 of 10 gives 0.
  conn.execute(
      "UPDATE Buy_Order_Iten SET buoi_canc_qty = GREATEST(COALESCE(buoi_qty, 0) -"
      " COALESCE(buoi_deli_qty, 0), 0) WHERE buoi_buyo_fkey = $1",
      {Value(order_key)});
  tx.commit();
  return true;
}

}  // namespace purchasing::buy_orders::browse
