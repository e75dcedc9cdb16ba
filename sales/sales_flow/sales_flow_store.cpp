/*
 * Builds the SQL behind the sales flow lists and runs the small lookups around them. The list
 * functions turn a panel, a seller scope or a key into a Statement, text plus bound parameters,
 * and run nothing; open() sends it over the session's connection. Order lists first reduce the
 * filter to a set of order keys and then join one-row-per-order summaries to it, so the joins to
 * items do not multiply the amounts. In shared mode two such halves, one per seller, are joined in
 * one statement, and their placeholders must be numbered in the order their parameters are
 * appended. The remaining functions query at once and return plain values, with an empty result
 * when the key finds nothing.
 */
#include "sales/sales_flow/sales_flow_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace sales::flow {

namespace {

// The connection is asked of the session on each call and no reference is kept here, so a session
// must exist before open() or a lookup is used. Building a list Statement does not need it.
db::Connection& conn() { return Session().Connection(); }

// A blank condition gives no clause at all, so an empty filter lists everything instead of leaving
// a dangling WHERE that the server would reject. The leading space lets the result be appended
// straight after a FROM clause.
std::string where(const std::string& condition) {
  return vb::Trim(condition).empty() ? std::string() : " WHERE " + condition;
}

// --- Synthetic orders -------------------------------------------------------------------

// The order's header tables: one row each (or none) per order.
#define VOQ_ORDER_HEADER_JOINS                                                                  \
  " LEFT JOIN Canais ON vivi_cana_fkey = cana_pkey"                                             \
  " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey"                                          \
  " INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey"                                     \
  " INNER JOIN Seller AS Seller_1 ON vivi_sell_fkey = Seller_1.sell_pkey"                       \
  " LEFT JOIN Seller AS Seller_2 ON vivi_sell2_fkey = Seller_2.sell_pkey"                       \
  " INNER JOIN Fiscal_Series ON vivi_seri = seri_pkey"                                          \
  " LEFT JOIN Sell_Order_Position ON vivi_sopo_fkey = sopo_pkey"                                \
  " LEFT JOIN Installmenting ON vivi_tall_fkey = tall_pkey"                                     \
  " LEFT JOIN Carrier ON vivi_carr_fkey = carr_pkey"                                            \
  " LEFT JOIN VOQ_User AS VOQ_User_Criador ON vivi_owne_cuse_fkey = VOQ_User_Criador.cuse_pkey" \
  " LEFT JOIN VOQ_User AS VOQ_User_Alteracao ON vivi_cuse_fkey = VOQ_User_Alteracao.cuse_pkey"  \
  " LEFT JOIN QIX_Posicao_Pedidos ON vivi_poped_id = poped_id"

// What the order filter may name: the order, its items with their products and families, the
// header tables and the purchase order items of each item.
constexpr const char* kOrderFrom =
    " FROM Sell_Order AS Vivi"
    " INNER JOIN Sell_Order_Iten ON seli_vivi_fkey = Vivi.vivi_pkey"
    " INNER JOIN Product ON seli_prod_fkey = prod_pkey"
    " INNER JOIN FamilyL3 ON prod_fal3_fkey = fal3_pkey"
    " INNER JOIN FamilyL2 ON fal3_fal2_fkey = fal2_pkey"
    " INNER JOIN FamilyL1 ON fal2_fal1_fkey = fal1_pkey" VOQ_ORDER_HEADER_JOINS
    " LEFT JOIN Buy_Order_Iten ON seli_pkey = buoi_seli_fkey";

// What the grid reads per order of `m` (the orders the filter kept), each grouped once over
// its table and joined by the order's key: its items' criticality, volumes and product total,
// its follow-ups, receivables, production and first participant.
std::string order_lookups(const std::string& m, int position, const std::string& share,
                          bool second) {
  // Each summary below is limited to the orders of the kept set, so its table is not grouped for
  // orders that will not be shown. The name in m goes into the text as it is; the callers pass the
  // fixed names "m1" and "m2".
  const std::string of_m = " IN (SELECT vivi_pkey FROM " + m + ")";
  // Items are summed inside the subquery, before the join, so an order stays one row however many
  // items it has. The second seller's half sums seli_qty_total as volumes, the other halves
  // seli_qty less the cancelled quantity: 10 ordered and 2 cancelled count as 8. The products
  // total goes through item_value_expression with the position and the share, as in
  // Calcular_Total_Pedido_Posicao.
  std::string s = " LEFT JOIN (SELECT T.seli_vivi_fkey AS k, MAX(T.seli_criticidade) AS crt, SUM(" +
                  std::string(second ? "T.seli_qty_total" : "T.seli_qty - T.seli_qty_cancelado") +
                  ") AS volumes, COALESCE(SUM(" + item_value_expression(position, share) +
                  "), 0) AS products FROM Sell_Order_Iten AS T" +
                  // Only a seller's share needs the order's row.
                  (share.empty() ? std::string()
                                 : std::string(" INNER JOIN Sell_Order AS Vivi ON Vivi.vivi_pkey ="
                                               " T.seli_vivi_fkey")) +
                  " WHERE T.seli_vivi_fkey" + of_m +
                  " GROUP BY T.seli_vivi_fkey) AS it ON it.k = Vivi.vivi_pkey";
  // The array is ordered newest first and its first element taken, which gives the memo of the
  // latest follow-up without a second query. NULLS LAST is needed because PostgreSQL puts nulls
  // first in a descending sort, so an undated follow-up would otherwise win. crmf_id decides
  // between equal dates.
  s += " LEFT JOIN (SELECT crmf_vivi_fkey AS k, COUNT(0) AS events, MAX(crmf_data_inicio) AS"
       " last_event, (array_agg(crmf_memo ORDER BY crmf_data_inicio DESC NULLS LAST, crmf_id"
       " DESC NULLS LAST))[1] AS last_memo FROM CRM_Follow_UP WHERE crmf_vivi_fkey" +
       of_m + " GROUP BY crmf_vivi_fkey) AS crm ON crm.k = Vivi.vivi_pkey";
  // Orders without receivables have no row here, so fin.titles is null after the LEFT JOIN;
  // order_select turns that into 0.
  s += " LEFT JOIN (SELECT tore_vivi_fkey AS k, COUNT(0) AS titles FROM Account_ToReceive WHERE"
       " tore_vivi_fkey" +
       of_m + " GROUP BY tore_vivi_fkey) AS fin ON fin.k = Vivi.vivi_pkey";
  // Dependency rows that have podp_dep_pror_fkey set are left out of the produced sum. An order
  // with no production keeps a null here, and order_select passes that null on.
  s += " LEFT JOIN (SELECT podp_vivi_fkey AS k, SUM(COALESCE(pror_qty, 0)) AS produced FROM"
       " Production_Order_Dependency INNER JOIN Production_Order ON podp_pror_fkey = pror_pkey"
       " WHERE podp_dep_pror_fkey IS NULL AND podp_vivi_fkey" +
       of_m + " GROUP BY podp_vivi_fkey) AS op ON op.k = Vivi.vivi_pkey";
  // DISTINCT ON keeps one participant per order, the one with the lowest sepa_dist_fkey, so the
  // ORDER BY must begin with the order's key. A commission of 2.5 is written as "(2.50%)" after
  // the name. A null name or commission makes the whole text null, which order_select shows as an
  // empty string.
  s += " LEFT JOIN (SELECT DISTINCT ON (sepa_vivi_fkey) sepa_vivi_fkey AS k, btrim(dist_alia) ||"
       " ' (' || to_char(sepa_comissao, 'FM999999990.00') || '%)' AS professional FROM"
       " Sell_Order_Participantes INNER JOIN Distributor ON sepa_dist_fkey = dist_pkey WHERE"
       " sepa_vivi_fkey" +
       of_m + " ORDER BY sepa_vivi_fkey, sepa_dist_fkey) AS pro ON pro.k = Vivi.vivi_pkey";
  // The text is only a run of LEFT JOINs on Vivi.vivi_pkey, so it must follow a FROM clause that
  // already holds Sell_Order under the alias Vivi.
  return s;
}

// The order's own rows, each once: the orders the filter keeps are found first (with what
// the grid counts over the filtered items), then their fields read without aggregates.
constexpr const char* kOrderFields =
    " INNER JOIN Sell_Order AS Vivi ON Vivi.vivi_pkey = m.vivi_pkey" VOQ_ORDER_HEADER_JOINS;
#undef VOQ_ORDER_HEADER_JOINS

// Plain is the unsplit list, one row per order. First and Second are the two halves of the shared
// list, and choose the seller, the percentage and the share of the amounts.
enum class Part { Plain, First, Second };

// Writes the column list for one half. The grid names are the output aliases, and both halves of a
// shared list must give the same number of columns, in the same order and with matching types, or
// UNION ALL fails. A column added here therefore needs a value in each Part.
std::string order_select(Part part, const OrderListOptions& o) {
  const std::string share = part == Part::First    ? "Vivi.vivi_sell_1_participacao_perc"
                            : part == Part::Second ? "Vivi.vivi_sell_2_participacao_perc"
                                                   : "";
  // The second half shows the second seller in the main seller column; the plain and first halves
  // show the first one.
  const std::string seller = part == Part::Second ? "Seller_2" : "Seller_1";
  const std::string perc =
      part == Part::Second ? "vivi_sell_2_participacao_perc" : "vivi_sell_1_participacao_perc";
  // With amounts switched off the column stays in place as a typed null. The grid still finds it
  // by name, the cast keeps the type numeric on both sides of the union, and the figure never
  // leaves the server.
  const auto amount = [&](const std::string& e) { return o.amounts ? e : "NULL::numeric"; };
  std::string s = "SELECT";
  s += " it.crt AS \"CRT\",";
  s += " COALESCE(crm.events, 0) AS \"E\",";
  s += " COALESCE(fin.titles, 0) AS \"FIN\",";
  s += " '' AS \"OP\",";
  // pc and items come from the kept set, so they count only items that passed the filter, while
  // the volumes and the products total are computed over the order's items again in order_lookups.
  s += " m.pc AS \"PC\",";
  s += " vivi_confirmacao_data AS \"C\",";
  s += " vivi_docu_numb AS \"Documento\",";
  s += " vivi_regi_date AS \"Emissão\",";
  s += " seri_name AS \"Série\",";
  s += " moty_desc AS \"Tipo de Movimento\",";
  s += " btrim(cust_alia) AS \"Cliente - Fantasia\",";
  s += " " + amount("it.products") + " AS \"Total Produtos\",";
  // The heading depends on the half: "Vendedor 1" in the plain list and "Vendedor" in the shared
  // one, where the row belongs to a single seller. Code that reads this column by name has to know
  // which list it holds.
  s += " btrim(" + seller + ".sell_alia) AS \"" +
       std::string(part == Part::Plain ? "Vendedor 1" : "Vendedor") + "\",";
  s += " vivi_pedi_refe AS \"Ref. do Cliente\",";
  s += " vivi_contato_cliente AS \"Contato\",";
  s += " cust_desc AS \"Cliente - Razão Social\",";
  s += " cust_adrr AS \"Endereço Comercial\",";
  s += " cust_numb AS \"Número Comercial\",";
  s += " cust_zip AS \"CEP Comercial\",";
  s += " cust_neib AS \"Bairro Comercial\",";
  s += " cust_city AS \"Cidade Comercial\",";
  s += " cust_coun AS \"País Comercial\",";
  s += " vivi_cust_deli_adrr AS \"Endereço Entrega\",";
  s += " vivi_cust_deli_numb AS \"Número Entrega\",";
  s += " vivi_cust_deli_zip AS \"CEP Entrega\",";
  s += " vivi_cust_deli_neib AS \"Bairro Entrega\",";
  s += " vivi_cust_deli_city AS \"Cidade Entrega\",";
  s += " vivi_cust_deli_coun AS \"País Entrega\",";
  s += " btrim(Seller_2.sell_alia) AS \"Vendedor 2\",";
  // Installmenting is LEFT JOINed, so an order without a payment condition stays in the list and
  // shows this marker text.
  s += " COALESCE(tall_desc, '<INDEFINIDA>') AS \"Cond. Pagamento\",";
  s += " carr_desc AS \"Transportadora\",";
  // Freight codes other than D and E, null included, fall into the ELSE branch and show as
  // unknown.
  s += " CASE vivi_carr_paid WHEN 'D' THEN 'FOB - Destinatário' WHEN 'E' THEN"
       " 'CIF - Emitente' ELSE '<DESCONHECIDO>' END AS \"Tipo Frete\",";
  s += " sopo_desc AS \"Tipo de Pedido\",";
  s += " vivi_pedi_refe AS \"Pedido Cliente\",";
  s += " Vivi.vivi_pkey AS \"vivi_pkey\",";
  // -1 tells the grid that there is no colour, either because the order has no type or because the
  // type has none. 0 could not serve for this, as it is a colour value itself.
  s += " COALESCE(sopo_color, -1) AS \"sopo_color\",";
  s += " COALESCE(vivi_contato_cliente, '') AS \"Contato Cliente\",";
  s += " cust_comp AS \"Complemento Comercial\",";
  s += " vivi_cust_deli_comp AS \"Complemento Entrega\",";
  s += " cust_stat AS \"UF Comercial\",";
  s += " vivi_cust_deli_stat AS \"UF Entrega\",";
  s += " cust_phon AS \"Cliente - Telefone 1\",";
  s += " cust_fax AS \"Cliente - FAX\",";
  s += " cust_postal_1 AS \"Cliente - Cx Postal 1\",";
  s += " COALESCE(VOQ_User_Criador.cuse_desc, '') AS \"Usuário Criador\",";
  s += " COALESCE(VOQ_User_Alteracao.cuse_desc, '') AS \"Usuário Ult. Alteração\",";
  s += " COALESCE(cana_desc, '') AS \"Canal\",";
  s += " m.items AS \"Qtde Itens\",";
  s += " it.volumes AS \"Qtde Volumes\",";
  s += " op.produced AS \"Volumes OP\",";
  // The percentages are stored as whole numbers and divided by 100.0 here: an order of 1000.00
  // with a share of 30 shows 300.00. A null percentage gives a null total.
  s += " " + amount(part == Part::Plain ? "vivi_valu" : "vivi_valu * " + perc + " / 100.0") +
       " AS \"Total Pedido\",";
  s += " vivi_data_solicitacao AS \"Data Solicitação\",";
  s += " vivi_carr_memo AS \"Obs Frete\",";
  s += " CAST(cust_consumidor_final AS VARCHAR(1)) AS \"ICMS NC\",";
  // This column is text because the plain list puts 'N/A' in it. A share is first cast to four
  // decimals, so 30 reads "30.0000".
  s += std::string(" ") +
       (part == Part::Plain ? "'N/A'" : "CAST(CAST(" + perc + " AS NUMERIC(19,4)) AS TEXT)") +
       " AS \"Participação\",";
  // 1900-01-01 stands for "no date" in the columns that the grid expects to be filled. Code that
  // compares or sorts these dates has to treat it as empty.
  s += " COALESCE(vivi_data_fat_programado, '1900-01-01') AS \"Data Fat. Programado\",";
  // The order's expenses (cut to cents); the grid adds the products total to them, so the
  // server sums the items once per order.
  s += " " + amount("trunc(COALESCE(vivi_desp_acce, 0), 2)") + " AS \"Total Produtos + DA\",";
  s += " COALESCE(pro.professional, '') AS \"Profissional\",";
  s += " COALESCE(crm.last_event, '1900-01-01') AS \"CRM Último Evento\",";
  s += " COALESCE(crm.last_memo, '') AS \"CRM Último Flw-Up\",";
  s += " poped_descricao AS \"Posição do Pedido\",";
  // Marks the half a row belongs to. "V1" is the value that Calcular_Total_Pedido_Posicao tests in
  // its slot argument, so the two spellings have to stay the same.
  s += std::string(" '") +
       (part == Part::First    ? "V1"
        : part == Part::Second ? "V2"
                               : "") +
       "' AS \"Parte\"";
  return s;
}

// The orders a part's condition keeps, with what the grid counts over their filtered items.
std::string kept_orders(const std::string& name, const std::string& condition) {
  // Makes one named subquery for the WITH clause. The joins give a row per item, and grouping by
  // the order's key folds them back: three items of which one has a purchase order item give items
  // 3 and pc 1. An order with no item passing the condition drops out of the list, because the
  // item join is an inner one.
  return name +
         " AS (SELECT Vivi.vivi_pkey, SUM(CASE WHEN buoi_seli_fkey IS NULL THEN 0 ELSE 1 END)"
         " AS pc, COUNT(seli_pkey) AS items" +
         kOrderFrom + where(condition) + " GROUP BY Vivi.vivi_pkey)";
}

// One part of the list over the kept orders of `m`: their fields and look-ups.
std::string order_part(Part part, const OrderListOptions& o, const std::string& m) {
  // The order of the pieces matters: the kept set is aliased m, kOrderFields joins Vivi to it, and
  // the look-ups then join to Vivi. The share passed to the look-ups must be the same percentage
  // that order_select uses for this part, or the products total and the order total of one row
  // would be split differently.
  return order_select(part, o) + " FROM " + m + " AS m" + kOrderFields +
         order_lookups(m, o.position,
                       part == Part::First    ? "Vivi.vivi_sell_1_participacao_perc"
                       : part == Part::Second ? "Vivi.vivi_sell_2_participacao_perc"
                                              : "",
                       part == Part::Second);
}

// Sorts by output names, not table columns, because after a UNION the ORDER BY can only refer to
// the columns of the result. Renaming either heading in order_select breaks this clause.
constexpr const char* kOrderOrder = " ORDER BY \"Emissão\", \"Documento\"";

// Puts the statement together from one or two halves. The caller must have built the second filter
// to start at first.next(), since both texts share one parameter list.
Statement orders_of(const SqlFilter& first, const SqlFilter& second, const OrderListOptions& o) {
  Statement st;
  // The unsplit list uses the first filter alone. The second filter's parameters must not be
  // appended here, as no placeholder in the text would refer to them.
  if (!o.shared) {
    st.sql = "WITH " + kept_orders("m1", first.text()) + " " + order_part(Part::Plain, o, "m1") +
             kOrderOrder;
    st.params = first.params();
    return st;
  }
  // Both parts keep every row: a share equal to the other seller's stays a row of its own.
  std::string cond2 = "NOT vivi_sell2_fkey IS NULL";
  // The test for a second seller is always present and the filter is added to it, so an order with
  // a single seller appears once in a shared list, under "V1" only.
  if (!second.empty()) cond2 += " AND " + second.text();
  // Each half reads its own kept set because the two filters may keep different orders. The ORDER
  // BY comes after the union and sorts both halves together, so the two rows of one order come out
  // near each other.
  st.sql = "WITH " + kept_orders("m1", first.text()) + ", " + kept_orders("m2", cond2) + " " +
           order_part(Part::First, o, "m1") + " UNION ALL " + order_part(Part::Second, o, "m2") +
           kOrderOrder;
  // The values go in the order of the numbering: if the first filter uses $1 to $3, the second
  // starts at $4 and its values must come fourth onwards. Swapping the two would bind values to
  // the wrong conditions without a syntax error.
  st.params = first.params();
  st.params.insert(st.params.end(), second.params().begin(), second.params().end());
  return st;
}

// The simpler item condition of one order on a position tab.
std::string single_position(int tab) {
  // Tabs 1 and 2 share one condition here: something of the item is still neither cancelled,
  // released nor invoiced. With 10 ordered, 2 cancelled, 3 released and 4 invoiced, 10 > 9 holds
  // and the item is kept; with 5 invoiced it is not.
  switch (tab) {
    case 1:
    case 2:
      return "seli_qty > (seli_qty_cancelado + seli_qty_faturar + seli_qty_faturado)";
    case 3:
      return "seli_qty_faturar > 0";
    case 4:
      return "seli_qty_faturado > 0";
    case 5:
      return "seli_qty_cancelado > 0";
    default:
      // An empty text means no restriction by position. single_order tests for it before adding,
      // so that no blank condition enters the filter.
      return {};
  }
}

}  // namespace

// The step that runs the lists. The text and its parameters travel together in the Statement, so a
// caller should not change one without the other.
db::Recordset open(const Statement& s) { return conn().open(s.sql, s.params); }

Statement order_list(const OrderPanel& panel, const SellerScope& scope,
                     const OrderListOptions& options) {
  // Both filters come from the same panel and scope; the extra arguments of the second ask for the
  // other seller's version, numbered from where the first one stopped. The second is built even
  // when the list is not shared, and orders_of then ignores it.
  const SqlFilter first = Montar_Filtro_Pedidos(panel, scope);
  const SqlFilter second = Montar_Filtro_Pedidos(panel, scope, true, first.next());
  return orders_of(first, second, options);
}

Statement order_keys(const OrderPanel& panel, const SellerScope& scope) {
  const SqlFilter f = Montar_Filtro_Pedidos(panel, scope);
  // DISTINCT is needed because kOrderFrom joins items and purchase order items, which repeat an
  // order's key. The rows come in no set order.
  return {"SELECT DISTINCT Vivi.vivi_pkey" + std::string(kOrderFrom) + where(f.text()), f.params()};
}

// Reads one order again with the same columns as order_list, so its row can stand in for one of
// the list. It skips the panel's conditions: an order that no longer matches the panel is still
// returned, as long as it has an item on the asked position.
Statement single_order(const std::string& order_key, const OrderListOptions& options) {
  SqlFilter first;
  // The key is bound once in each filter, so a shared statement carries it twice. Using one
  // placeholder for both halves would not fit the way orders_of appends the parameters.
  first.add("Vivi.vivi_pkey = ?", {db::Value(vb::Trim(order_key))});
  if (const std::string c = single_position(options.position); !c.empty()) first.add(c);
  // Starting at first.next() continues the numbering of the first filter. A filter started afresh
  // would repeat placeholders that already belong to the first half.
  SqlFilter second(first.next());
  second.add("Vivi.vivi_pkey = ?", {db::Value(vb::Trim(order_key))});
  if (const std::string c = single_position(options.position); !c.empty()) second.add(c);
  return orders_of(first, second, options);
}

// --- Analytic orders --------------------------------------------------------------------

Statement order_items(const OrderPanel& panel, const SellerScope& scope, int position,
                      bool amounts) {
  // One row per item, with the order's data repeated on each. The filter is the one the synthetic
  // list uses, so both views select by the same panel rules. Here the totals are not split between
  // sellers.
  const SqlFilter f = Montar_Filtro_Pedidos(panel, scope);
  const bool all = position == 0;
  // The parentheses are part of the value, because the text is multiplied further down. For 10
  // ordered, 2 cancelled and a price of 5, (10 - 2) * 5 gives 40, while without them 10 - 2 * 5
  // would give 0. Position 0 computes the net quantity; the other positions read seli_qty_total.
  const std::string qty = all ? "(seli_qty - seli_qty_cancelado)" : "seli_qty_total";
  const auto amount = [&](const std::string& e) { return amounts ? e : "NULL::numeric"; };
  std::string s =
      "SELECT seli_criticidade AS \"CRT\", vivi_docu_numb AS \"Pedido\","
      " vivi_regi_date AS \"Emissão\", moty_desc AS \"Tipo de Movimento\","
      " cust_desc AS \"Cliente - Razão Social\", cust_adrr AS \"Endereço Comercial\","
      " cust_numb AS \"Número Comercial\", cust_zip AS \"CEP Comercial\","
      " cust_neib AS \"Bairro Comercial\", cust_city AS \"Cidade Comercial\","
      " cust_coun AS \"País Comercial\", vivi_cust_deli_adrr AS \"Endereço Entrega\","
      " vivi_cust_deli_numb AS \"Número Entrega\", vivi_cust_deli_zip AS \"CEP Entrega\","
      " vivi_cust_deli_neib AS \"Bairro Entrega\","
      " vivi_cust_deli_city AS \"Cidade Entrega\","
      " vivi_cust_deli_coun AS \"País Entrega\","
      " btrim(cust_alia) AS \"Cliente - Fantasia\", ";
  // This is the total of the whole order and it repeats on each of its item rows, so adding up the
  // column counts an order once per item.
  s += amount("vivi_valu") + " AS \"Total Pedido\",";
  s += " Seller_1.sell_alia AS \"Vendedor 1\", Seller_2.sell_alia AS \"Vendedor 2\","
       " seri_name AS \"Série\", COALESCE(tall_desc, '<INDEFINIDA>') AS \"Cond. Pagamento\","
       " carr_desc AS \"Transportadora\", CASE vivi_carr_paid WHEN 'D' THEN 'FOB - Destinatário'"
       " WHEN 'E' THEN 'CIF - Emitente' ELSE '<DESCONHECIDO>' END AS \"Tipo Frete\","
       " sopo_desc AS \"Tipo de Pedido\", vivi_pedi_refe AS \"Ref. do Cliente\","
       " btrim(seli_prod_bar__code) AS \"Código\", seli_prod_desc AS \"Descrição\","
       " seli_prod_unit AS \"UN\", seli_orde AS \"Item\", ";
  s += qty + " AS \"Quantidade\", seli_unit_pric AS \"Unitário\", ";
  s += amount(qty + " * seli_unit_pric") + " AS \"SubTotal Item\",";
  s += " seli_deli_date AS \"Dt Entrega\", seli_qty_faturar AS \"Qtde Liberada\","
       " seli_qty_faturado AS \"Qtde Faturada\", seli_qty_cancelado AS \"Qtde Cancelada\","
       " seli_qty_total - (seli_qty_faturado + seli_qty_cancelado) AS \"Qtde Pendente\","
       " seli_cust_invo AS \"Item Ref. do Cliente\", seli_perc_ipi AS \"%IPI\","
       " seli_perc_icms AS \"%ICMS\", seli_perc_icms_base AS \"%Base ICMS\","
       " seli_fator_liquidez AS \"Fator Liquidez**\", ";
  // Pending is what is neither invoiced nor cancelled: of 10 units with 4 invoiced and 1
  // cancelled, 5 remain, worth 5 times the unit price. Released units still count as pending.
  s += amount("(seli_qty_total - (seli_qty_faturado + seli_qty_cancelado)) * seli_unit_pric") +
       " AS \"SubTotal Pendente\",";
  s += " COALESCE(sopo_color, -1) AS \"sopo_color\", seli_pkey AS \"seli_pkey\","
       " vivi_pkey AS \"vivi_pkey\", seli_prod_fkey AS \"seli_prod_fkey\","
       " prod_localizacao AS \"Localização\","
       " (stoc_lock_qty + stoc_actu_qty) AS \"Saldo Físico\","
       " stoc_lock_qty AS \"Saldo Empenhado\", stoc_actu_qty AS \"Saldo Disponível\","
       " COALESCE(cana_desc, '') AS \"Canal\","
       " seli_preco_moeda_estrangeira AS \"Preço Moeda Estrangeira\", ";
  s += amount("(seli_qty_faturar * seli_unit_pric)") + " AS \"Total Liberado\",";
  // With a factor above 0 the price is divided by it before the comparison: price 90, factor 0.9
  // and original price 200 give 100 against 200, a discount of 50. Without a factor, 80 against
  // 100 gives 20. An original price of 0 gives 0 rather than a division by zero. The mark-up of
  // 150 over a cost of 100 is 50; with no cost the price is divided by itself, giving 0.
  s += " REPEAT('?', 4) AS \"Custo Offline FT\", REPEAT('?', 4) AS \"Unitario Liquido\","
       " REPEAT('?', 4) AS \"Margem Liquida FT\","
       " CASE WHEN seli_fator_liquidez > 0 THEN CASE WHEN seli_orig_pric > 0 THEN"
       " (1 - ((seli_unit_pric / seli_fator_liquidez) / seli_orig_pric)) * 100 ELSE 0 END"
       " ELSE CASE WHEN seli_orig_pric > 0 THEN (1 - (seli_unit_pric / seli_orig_pric)) * 100"
       " ELSE 0 END END AS \"%Desconto\","
       " seli_memo AS \"Observações\", seli_prod_buy__pric AS \"Custo Reposição Retroativo\","
       " CAST(((seli_unit_pric / CASE WHEN seli_prod_buy__pric > 0 THEN seli_prod_buy__pric"
       " ELSE CASE WHEN seli_unit_pric > 0 THEN seli_unit_pric ELSE 1 END END) - 1) * 100.0"
       " AS NUMERIC(20,4)) AS \"%MARK-UP Retroativo\","
       " COALESCE(seloe_tipo_transporte, '') AS \"Ex-Tipo T\","
       " COALESCE(seloe_tipo_transporte_nome, '') AS \"Ex-Flight/Shipp\","
       " COALESCE(seloe_data_partida, '1900-01-01') AS \"Ex-Departure\","
       " COALESCE(seloe_data_chegada, '1900-01-01') AS \"Ex-Arrival\","
       " COALESCE(seloe_aviso_embarque, '') AS \"Ex-AWB/BL\","
       " COALESCE(seloe_embarque_origem, '') AS \"Ex-Origin\","
       " COALESCE(seloe_embarque_destino, '') AS \"Ex-Destination\","
       " COALESCE(seloe_embarque_navio, '') AS \"Ex-Vessel\","
       " COALESCE(seloe_data_invoice, '1900-01-01') AS \"Ex-Date of Invoice\","
       // A stored list that is not a number is shown with its own text, never failing the load.
       " CASE WHEN btrim(seli_pric_list::text) ~ '^[0-9]+$' AND"
       " btrim(seli_pric_list::text)::bigint BETWEEN 1 AND 10 THEN seli_pric_list::text"
       " ELSE seli_pric_list::text || ' - ' || COALESCE(prolp_nome, '!!ERRO!!') END"
       " AS \"Lista de Preço\","
       " fal1_desc AS \"Familia N1\", fal2_desc AS \"Familia N2\", fal3_desc AS \"Familia N3\","
       " lnprd_desc AS \"Linha Produto\","
       " COALESCE((SELECT SUM(prmi_unit_cust * prmi_qty) FROM Product_Mount_Iten INNER JOIN"
       " Product_Mount ON prmi_prmo_fkey = prmo_pkey WHERE prmo_seli_fkey = seli_pkey), 0)"
       " AS \"Custo Offline PV IT\","
       " COALESCE(ramo_desc, '') AS \"Ramo de Atividade\", fact_desc AS \"Fabricante\"";
  // Inner joins mark what an item must have to be listed: product, three family levels, movement
  // type, first seller, series and customer. The others are optional and leave nulls or the
  // COALESCE defaults. The price list is matched as text on both sides, so a stored value that is
  // not a number finds no list instead of raising a conversion error.
  s += " FROM Sell_Order"
       " INNER JOIN Sell_Order_Iten ON vivi_pkey = seli_vivi_fkey"
       " LEFT JOIN Sell_Order_Exportacao ON seloe_vivi_fkey = vivi_pkey"
       " INNER JOIN Product ON seli_prod_fkey = prod_pkey"
       " INNER JOIN FamilyL3 ON prod_fal3_fkey = fal3_pkey"
       " INNER JOIN FamilyL2 ON fal3_fal2_fkey = fal2_pkey"
       " INNER JOIN FamilyL1 ON fal2_fal1_fkey = fal1_pkey"
       " LEFT JOIN Canais ON vivi_cana_fkey = cana_pkey"
       " INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey"
       " INNER JOIN Seller AS Seller_1 ON vivi_sell_fkey = Seller_1.sell_pkey"
       " LEFT JOIN Seller AS Seller_2 ON vivi_sell2_fkey = Seller_2.sell_pkey"
       " INNER JOIN Fiscal_Series ON vivi_seri = seri_pkey"
       " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey"
       " LEFT JOIN Installmenting ON vivi_tall_fkey = tall_pkey"
       " LEFT JOIN Sell_Order_Position ON vivi_sopo_fkey = sopo_pkey"
       " LEFT JOIN Carrier ON vivi_carr_fkey = carr_pkey"
       " LEFT JOIN Stock ON (seli_prod_fkey = stoc_prod_fkey AND stoc_almx_fkey = seli_almx_fkey)"
       " LEFT JOIN Produto_Lista_Preco ON btrim(seli_pric_list::text) = prolp_id::text"
       " LEFT JOIN Linha_Produto ON prod_lnprd_id = lnprd_id"
       " LEFT JOIN Ramos ON cust_ramo_fkey = ramo_pkey"
       " LEFT JOIN Factory ON prod_fact_fkey = fact_pkey";
  s = vb::Replace(s, "Vivi.", "Sell_Order.");
  // The filter calls the order Vivi, but this statement has no such alias and PostgreSQL would
  // refuse the name, so the prefix is rewritten to the table's own. Only the text changes; the
  // bound values stay as they are in f.params(). The item key at the end of the ORDER BY settles
  // ties between equal item numbers.
  s += where(vb::Replace(f.text(), "Vivi.", "Sell_Order.")) +
       " ORDER BY vivi_docu_numb, vivi_regi_date, seli_orde, seli_pkey";
  return {s, f.params()};
}

// --- Synthetic budgets ------------------------------------------------------------------

namespace {

// The budget's latest and first history rows, its items' criticality and foreign-currency
// total, its follow-ups and first participant, each grouped once over its table and joined by
// the budget's key.
constexpr const char* kBudgetLookups =
    " LEFT JOIN (SELECT DISTINCT ON (sbpo_sebu_fkey) sbpo_sebu_fkey AS k, sbpo_data_proxima_acao"
    " AS next_action, sbpo_regi_date AS last_contact, sbpo_memo AS last_memo FROM"
    " Sell_Order_Budget_History ORDER BY sbpo_sebu_fkey, sbpo_regi_date DESC, sbpo_pkey DESC)"
    " AS hl ON hl.k = sebu_pkey"
    " LEFT JOIN (SELECT DISTINCT ON (sbpo_sebu_fkey) sbpo_sebu_fkey AS k, sbpo_regi_date AS"
    " first_contact FROM Sell_Order_Budget_History ORDER BY sbpo_sebu_fkey, sbpo_regi_date ASC,"
    " sbpo_pkey ASC) AS hf ON hf.k = sebu_pkey"
    " LEFT JOIN (SELECT sebi_sebu_fkey AS k, MAX(sebi_criticidade) AS crt, SUM(sebi_qty *"
    " sebi_preco_moeda_estrangeira) AS foreign_total FROM Sell_Order_Budget_Iten GROUP BY"
    " sebi_sebu_fkey) AS bi ON bi.k = sebu_pkey"
    " LEFT JOIN (SELECT crmf_sebu_fkey AS k, COUNT(0) AS events FROM CRM_Follow_UP WHERE"
    " crmf_sebu_fkey IS NOT NULL GROUP BY crmf_sebu_fkey) AS crm ON crm.k = sebu_pkey"
    " LEFT JOIN (SELECT DISTINCT ON (seba_sebu_fkey) seba_sebu_fkey AS k, btrim(dist_alia) || ' ('"
    " || to_char(seba_comissao, 'FM999999990.00') || '%)' AS professional FROM"
    " Sell_Order_Budget_Participantes INNER JOIN Distributor ON seba_dist_fkey = dist_pkey ORDER"
    " BY seba_sebu_fkey, seba_dist_fkey) AS pro ON pro.k = sebu_pkey";

// Columns, tables and look-ups shared by budget_list and single_budget, without WHERE or ORDER BY,
// which each of them adds. Keeping one text means that a budget read again on its own has the same
// columns as its row in the list.
std::string budget_select(bool shared) {
  std::string s =
      "SELECT CASE WHEN sebu_aprovado = 0 THEN 'N' ELSE 'S' END AS \"AP\","
      " bi.crt AS \"CRT\", COALESCE(crm.events, 0) AS \"E\", sebu_confirmacao_data AS \"C\","
      " sebu_docu_numb AS \"Documento\", sebu_regi_date AS \"Emissão\","
      " btrim(cust_alia) AS \"Cliente - Fantasia\", ";
  // The share is multiplied in directly, with no division by 100 as orders have: 0.3 of 1000.00
  // gives 300.00. The displayed "Participação" comes from another column, asobsl_divisao_perc.
  s += shared ? "(sebu_valu * asobsl_participacao_perc)" : "sebu_valu";
  // The days to the next action are that date minus today: 3 when it is three days ahead, -2 when
  // it is two days late. Without a next action the date column shows 1900-01-01, yet the count is
  // 0, because the fallback there is today. The days since issue run the other way, today minus
  // the issue date.
  s += " AS \"Total Orçamento\", btrim(Seller_1.sell_alia) AS \"Vendedor\","
       " sebu_orca_refe AS \"Ref. do Cliente\","
       " COALESCE(hl.next_action, '1900-01-01') AS \"Data Prox Ação\","
       " sebu_pkey AS \"sebu_pkey\", CAST(sebu_revisao_proxima AS CHAR(36)) AS"
       " \"sebu_revisao_proxima\", COALESCE(bupo_color, -1) AS \"bupo_color\","
       " COALESCE(VOQ_User_Criador.cuse_desc, '') AS \"Usuário Criador\","
       " COALESCE(VOQ_User_Alteracao.cuse_desc, '') AS \"Usuário Ult. Alteração\","
       " COALESCE(cana_desc, '') AS \"Canal\", cust_city AS \"Cidade\", cust_stat AS \"UF\","
       " cust_phon AS \"Telefone\","
       " CASE WHEN cust_simples_nacional = 1 THEN 'SIM' ELSE 'NÃO' END AS \"Simples Nacional\","
       " cust_docu_01 AS \"CPF/CNPJ\", sebu_data_solicitacao AS \"Data Solicitação\","
       " btrim(COALESCE(Seller_2.sell_alia, '')) AS \"Vendedor 2\","
       " (COALESCE(hl.next_action, GETDATE())::date - GETDATE()::date) AS \"Dias Prox Ação\","
       " COALESCE(bupo_desc, '<SEM POSIÇÃO>') AS \"Posição\","
       " (GETDATE()::date - sebu_regi_date::date) AS \"Dias Emissão\","
       " COALESCE(hl.last_contact, '1900-01-01') AS \"CRM Último Contato\","
       " COALESCE(hl.last_memo, '') AS \"CRM Último Flw-Up\","
       " COALESCE(hf.first_contact, '1900-01-01') AS \"CRM Primeiro Contato\","
       " COALESCE(sebu_data_fat_programado, '1900-01-01') AS \"Data Fat. Programado\", ";
  // An unsplit budget shows 0 as its share, where the order list shows 'N/A'; this column stays
  // numeric in both modes.
  s += shared ? "CAST(asobsl_divisao_perc AS NUMERIC(19,4))" : "0";
  s += " AS \"Participação\","
       " COALESCE(bi.foreign_total, 0) AS \"Total Moeda Estrangeira\","
       " COALESCE(sopo_desc, '<SEM TIPO DEFINIDO>') AS \"Tipo de Pedido\","
       " sebu_contato_cliente AS \"Contato\","
       " COALESCE(pro.professional, '') AS \"Profissional\","
       " btrim(cust_desc) AS \"Cliente - Razão Social\"";
  s += " FROM Sell_Order_Budget";
  // The inner join gives one row for each seller who shares the budget. A budget with no rows in
  // that table does not appear in shared mode at all.
  if (shared) s += " INNER JOIN QUENDA_Sell_Order_Budget_Seller ON sebu_pkey = asobsl_sebu_fkey";
  s += " INNER JOIN Customer ON sebu_cust_fkey = cust_pkey";
  // In shared mode the seller's name comes from the share's row, not from the budget, so it
  // changes from row to row of the same budget. The alias is the same in both modes, which lets
  // the column list stay as it is.
  s += shared ? " INNER JOIN Seller AS Seller_1 ON asobsl_sell_fkey = Seller_1.sell_pkey"
              : " INNER JOIN Seller AS Seller_1 ON sebu_sell_fkey = Seller_1.sell_pkey";
  s += " LEFT JOIN Seller AS Seller_2 ON sebu_sell2_fkey = Seller_2.sell_pkey"
       " LEFT JOIN Canais ON sebu_cana_fkey = cana_pkey"
       " LEFT JOIN VOQ_User AS VOQ_User_Criador ON sebu_owne_cuse_fkey = VOQ_User_Criador.cuse_pkey"
       " LEFT JOIN VOQ_User AS VOQ_User_Alteracao ON sebu_cuse_fkey = VOQ_User_Alteracao.cuse_pkey"
       " LEFT JOIN Budget_Position ON sebu_bupo_fkey = bupo_pkey"
       " LEFT JOIN Sell_Order_Position ON sebu_sopo_fkey = sopo_pkey";
  // Must come after the budget table is in the FROM clause, as each look-up joins on sebu_pkey.
  // Each look-up has at most one row per budget, so the joins add columns and never rows.
  s += kBudgetLookups;
  return s;
}

// Sorts by table columns, which works because budgets are read by a single SELECT with no union.
// The key at the end separates budgets that have the same date and number.
constexpr const char* kBudgetOrder = " ORDER BY sebu_regi_date, sebu_docu_numb, sebu_pkey";

}  // namespace

Statement budget_list(const BudgetPanel& panel, const SellerScope& scope, bool shared) {
  // The filter has to know the mode too, so that its conditions fit the tables that
  // budget_select(shared) joins. Pass the same flag to both.
  const SqlFilter f = Montar_Filtro_Orcamentos(panel, scope, shared);
  return {budget_select(shared) + where(f.text()) + kBudgetOrder, f.params()};
}

Statement single_budget(const std::string& budget_key, bool shared) {
  // The key is the only parameter, so $1 is written by hand without a SqlFilter. In shared mode
  // this can return several rows, one per seller; an unknown key returns none.
  return {budget_select(shared) + " WHERE sebu_pkey = $1" + kBudgetOrder,
          {db::Value(vb::Trim(budget_key))}};
}

// --- Analytic budgets -------------------------------------------------------------------

Statement budget_items(const BudgetPanel& panel, const SellerScope& scope) {
  // Budget items have a filter builder of their own, and the budget's total is read unsplit here.
  // Quantities still to be ordered are the total less the converted part: 10 with 4 converted
  // leaves 6. The discount follows the same formula as in order_items.
  const SqlFilter f = Montar_Filtro_Itens_Orcamentos(panel, scope);
  std::string s =
      "SELECT sebi_criticidade AS \"CRT\", sebu_docu_numb AS \"Orçamento\","
      " sebu_regi_date AS \"Emissão\", moty_desc AS \"Tipo de Movimento\","
      " cust_desc AS \"Cliente - Razão Social\", cust_adrr AS \"Endereço Comercial\","
      " cust_numb AS \"Número Comercial\", cust_zip AS \"CEP Comercial\","
      " cust_neib AS \"Bairro Comercial\", cust_city AS \"Cidade Comercial\","
      " cust_coun AS \"País Comercial\", sebu_cust_deli_adrr AS \"Endereço Entrega\","
      " sebu_cust_deli_numb AS \"Número Entrega\", sebu_cust_deli_zip AS \"CEP Entrega\","
      " sebu_cust_deli_neib AS \"Bairro Entrega\", sebu_cust_deli_city AS \"Cidade Entrega\","
      " sebu_cust_deli_coun AS \"País Entrega\", btrim(cust_alia) AS \"Cliente - Fantasia\","
      " sebu_valu AS \"Total Orçamento\", Seller_1.sell_alia AS \"Vendedor 1\","
      " Seller_2.sell_alia AS \"Vendedor 2\", seri_name AS \"Série\","
      " COALESCE(tall_desc, '<INDEFINIDA>') AS \"Cond. Pagamento\","
      " carr_desc AS \"Transportadora\", CASE sebu_carr_paid WHEN 'D' THEN"
      " 'FOB - Destinatário' WHEN 'E' THEN 'CIF - Emitente' ELSE '<DESCONHECIDO>' END AS"
      " \"Tipo Frete\", bupo_desc AS \"Posição Orçamento\","
      " sebu_orca_refe AS \"Ref. do Cliente\", btrim(sebi_prod_bar__code) AS \"Código\","
      " sebi_prod_desc AS \"Descrição\", sebi_prod_unit AS \"UN\", sebi_orde AS \"Item\","
      " sebi_qty_total AS \"Quantidade\", sebi_unit_pric AS \"Unitário\","
      " sebi_qty_total * sebi_unit_pric AS \"SubTotal Item\","
      " sebi_deli_days AS \"Dias Entrega\", sebi_qty_converted AS \"Qtde Pedido\","
      " sebi_qty_total - sebi_qty_converted AS \"Qtde Pendente Pedido\","
      " sebi_cust_invo AS \"Item Ref. do Cliente\", sebi_perc_ipi AS \"%IPI\","
      " sebi_perc_icms AS \"%ICMS\", sebi_perc_icms_base AS \"%Base ICMS\","
      " sebi_fator_liquidez AS \"Fator Liquidez**\", COALESCE(bupo_color, -1) AS"
      " \"bupo_color\", sebi_pkey AS \"sebi_pkey\", sebu_pkey AS \"sebu_pkey\","
      " sebi_prod_fkey AS \"sebi_prod_fkey\", COALESCE(cana_desc, '') AS \"Canal\","
      " prod_fisc_clas AS \"NCM\","
      " CASE WHEN sebi_fator_liquidez > 0 THEN CASE WHEN sebi_orig_pric > 0 THEN"
      " (1 - ((sebi_unit_pric / sebi_fator_liquidez) / sebi_orig_pric)) * 100 ELSE 0 END"
      " ELSE CASE WHEN sebi_orig_pric > 0 THEN (1 - (sebi_unit_pric / sebi_orig_pric)) * 100"
      " ELSE 0 END END AS \"%Desconto\","
      " fal3_desc AS \"Família N3\", fal2_desc AS \"Família N2\", fal1_desc AS \"Família N1\","
      " fact_desc AS \"Fabricante\""
      " FROM Sell_Order_Budget"
      " INNER JOIN Sell_Order_Budget_Iten ON sebu_pkey = sebi_sebu_fkey"
      " INNER JOIN Product ON sebi_prod_fkey = prod_pkey"
      " INNER JOIN FamilyL3 ON prod_fal3_fkey = fal3_pkey"
      " INNER JOIN FamilyL2 ON fal3_fal2_fkey = fal2_pkey"
      " INNER JOIN FamilyL1 ON fal2_fal1_fkey = fal1_pkey"
      " INNER JOIN Moviment_Type ON sebu_moty_fkey = moty_pkey"
      " LEFT JOIN Canais ON sebu_cana_fkey = cana_pkey"
      " INNER JOIN Seller AS Seller_1 ON sebu_sell_fkey = Seller_1.sell_pkey"
      " LEFT JOIN Seller AS Seller_2 ON sebu_sell2_fkey = Seller_2.sell_pkey"
      " INNER JOIN Fiscal_Series ON sebu_seri = seri_pkey"
      " INNER JOIN Customer ON sebu_cust_fkey = cust_pkey"
      " LEFT JOIN Installmenting ON sebu_tall_fkey = tall_pkey"
      " LEFT JOIN Budget_Position ON sebu_bupo_fkey = bupo_pkey"
      " LEFT JOIN Carrier ON sebu_carr_fkey = carr_pkey"
      " LEFT JOIN Factory ON prod_fact_fkey = fact_pkey";
  // The item number and then the item key close the sort, so the rows of one budget stay together
  // in the order of its items.
  s += where(f.text()) + " ORDER BY sebu_docu_numb, sebu_regi_date, sebi_orde, sebi_pkey";
  return {s, f.params()};
}

// --- Deliveries -------------------------------------------------------------------------

Statement deliveries(const std::string& seller, const SellerScope& scope,
                     const std::vector<std::string>& customers) {
  // Lists the rows of the delivery report table with their order, purchase and stock data.
  // "Posição" takes the first branch that fits, so the order of the branches is the rule: an item
  // with 3 in stock shows as available even if part of it was cancelled, and an item with no
  // purchase shows as not bought before a cancellation is looked at. "Entrega Falta" turns
  // negative once the delivery date has passed.
  SqlFilter f;
  // A chosen seller gives an equality on that seller. With none chosen, a restricted scope limits
  // the list to its keys, and without either no seller condition is added. The keys are bound as
  // one array parameter, so the statement text does not grow with their number.
  if (!vb::Trim(seller).empty())
    f.add("vivi_sell_fkey = ?", {db::Value(vb::Trim(seller))});
  else if (scope.restricted())
    f.add("vivi_sell_fkey = ANY(?::text[])", {db::Value(core::text_array(scope.keys))});
  // An empty customer list means no restriction by customer. It has to be skipped, because = ANY
  // over an empty array matches nothing and the list would come back empty.
  if (!customers.empty())
    f.add("vivi_cust_fkey = ANY(?::text[])", {db::Value(core::text_array(customers))});
  // Stock is summed per item over the item's warehouse, so an item without a stock row stays
  // (with no stock) and one kept by serial number appears once.
  std::string s =
      "SELECT rard_count_eventos_pc AS \"EV PC\", rard_count_eventos_pv AS \"EV PV\","
      " vivi_docu_numb AS \"Pedido\", btrim(cust_alia) AS \"Cliente\","
      " btrim(seli_prod_bar__code) AS \"Código\", seli_prod_desc AS \"Descrição\","
      " COALESCE(btrim(dist_alia), '') AS \"Fornecedor\", seli_deli_date AS \"Entrega\","
      " seli_qty AS \"Qtde\", COALESCE(buyo_regi_date, '1900-01-01') AS \"PC Emissão\","
      " COALESCE(buoi_deli_date, '1900-01-01') AS \"PC Entrega\","
      " COALESCE(buoi_deli_qty, 0) AS \"Recebido Qtde\","
      " COALESCE(fiin_in___date, '1900-01-01') AS \"Recebido Data\","
      " seli_qty_faturado AS \"Entrega Qtde\","
      " COALESCE(rard_data_entrega, '1900-01-01') AS \"Entrega Data\","
      " CASE WHEN rard_data_entrega IS NULL OR rard_data_entrega::date = DATE '1900-01-01'"
      " THEN '' ELSE 'Faltam ' || (rard_data_entrega::date - GETDATE()::date)::text || ' Dias'"
      " END AS \"Entrega Falta\", COALESCE(stk.saldo, 0) AS \"Saldo Físico\","
      " CASE WHEN COALESCE(stk.saldo, 0) > 0 THEN '** DISPONÍVEL **'"
      " WHEN btrim(COALESCE(buoi_pkey::text, '')) = '' THEN '** NÃO COMPROU **'"
      " WHEN seli_qty_cancelado > 0 THEN '** CANCELADO **'"
      " WHEN buoi_deli_qty > 0 AND seli_qty - (seli_qty_faturado + seli_qty_cancelado) > 0 THEN"
      " CASE WHEN rard_saida_ass_fornec = 1 THEN '** RETORNOU P/ FORNECEDOR **'"
      " ELSE '** DISPONÍVEL **' END"
      " WHEN rard_qtde_recebida = 0 AND buoi_qty > 0 THEN '** NÃO CHEGOU **'"
      " ELSE '?? DESCONHECIDO ?' || '?' END AS \"Posição\","
      " cust_code AS \"Cod Cliente\", cust_city AS \"Cidade\", cust_stat AS \"UF\","
      " btrim(sell_alia) AS \"Vendedor\", cust_neib AS \"Bairro\","
      " COALESCE(vivi_memo, '') AS \"Obs Pedido\","
      " btrim(COALESCE(cust_adrr, '') || ', ' || COALESCE(cust_numb, '') || ' ' ||"
      " COALESCE(cust_comp, '')) || ' - ' || COALESCE(cust_neib, '') || ' - CEP: ' ||"
      " COALESCE(cust_zip, '') || ' - ' || COALESCE(cust_city, '') || '/' ||"
      " COALESCE(cust_stat, '') AS \"Endereço Completo\","
      " COALESCE((SELECT btrim(d.dist_alia) FROM Sell_Order_Participantes INNER JOIN"
      " Distributor AS d ON sepa_dist_fkey = d.dist_pkey WHERE sepa_vivi_fkey = rard_vivi_fkey"
      " ORDER BY sepa_dist_fkey LIMIT 1), '') AS \"Participante\","
      " COALESCE(buyo_docu_numb::text, '') AS \"PC Número\","
      " rard_pkey AS \"rard_pkey\", rard_vivi_fkey AS \"rard_vivi_fkey\","
      " rard_buyo_fkey AS \"rard_buyo_fkey\""
      " FROM Report_Quenda_Disp_Entrega"
      " INNER JOIN Sell_Order_Iten ON rard_seli_fkey = seli_pkey"
      " INNER JOIN Sell_Order ON rard_vivi_fkey = vivi_pkey"
      " INNER JOIN Seller ON vivi_sell_fkey = sell_pkey"
      " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey"
      " LEFT JOIN Buy_Order ON rard_buyo_fkey = buyo_pkey"
      " LEFT JOIN Distributor ON buyo_dist_fkey = dist_pkey"
      " LEFT JOIN Buy_Order_Iten ON rard_buoi_fkey = buoi_pkey"
      " LEFT JOIN Fiscal_Document_In ON rard_fiin_fkey = fiin_pkey"
      " LEFT JOIN LATERAL (SELECT SUM(COALESCE(stoc_actu_qty, 0) + COALESCE(stoc_lock_qty, 0))"
      " AS saldo FROM Stock WHERE stoc_prod_fkey = seli_prod_fkey AND stoc_almx_fkey ="
      " seli_almx_fkey) AS stk ON true";
  // rard_pkey closes the sort, since an item can have more than one row in the report table and
  // these would otherwise have no fixed order among themselves.
  s += where(f.text()) + " ORDER BY vivi_docu_numb, seli_orde, rard_pkey";
  return {s, f.params()};
}

// --- Order value ------------------------------------------------------------------------

vb::Currency Calcular_Total_Pedido_Posicao(const std::string& order_key, const std::string& slot,
                                           bool expenses, int position, bool shared) {
  // In shared mode a slot other than "V1" takes the second seller's percentage. The columns have
  // no Vivi prefix here, unlike in order_lookups, because this query joins Sell_Order under its
  // own name.
  const std::string share = !shared        ? ""
                            : slot == "V1" ? "vivi_sell_1_participacao_perc"
                                           : "vivi_sell_2_participacao_perc";
  // Sums the items in the server and adds the order's expenses if asked, cut and not rounded:
  // 100.00 of products and 5.999 of expenses give 105.99. The expenses are not divided by the
  // share. COALESCE around the sum makes an order with no items count as 0 plus its expenses
  // instead of null.
  db::Recordset rs = conn().open(
      "SELECT COALESCE(SUM(" + item_value_expression(position, share) +
          "), 0) + CASE WHEN $2 THEN COALESCE((SELECT trunc(COALESCE(vivi_desp_acce, 0), 2) FROM"
          " Sell_Order WHERE vivi_pkey = $1), 0) ELSE 0 END FROM Sell_Order_Iten INNER JOIN"
          " Sell_Order ON seli_vivi_fkey = vivi_pkey WHERE seli_vivi_fkey = $1",
      {db::Value(order_key), db::Value(expenses)});
  return rs.EOF_() ? vb::Currency() : rs.Fields(0).Value().to_currency();
}

// Prices each product's sheet as quantity times unit cost over its components: 2 at 3.50 and 1 at
// 4.00 make 11.00. A product with no sheet gets 0, while a key not found in Product is missing
// from the map, so callers should use find() if the difference matters.
std::map<std::string, vb::Currency> technical_sheet_costs(
    const std::vector<std::string>& products) {
  std::map<std::string, vb::Currency> out;
  // No products means no query at all, and an empty map.
  if (products.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, COALESCE((SELECT SUM(prmi_qty * prmi_unit_cust) FROM Product_Mount_Iten"
      " WHERE prmi_prmo_fkey = prod_prmo_fkey), 0) FROM Product WHERE prod_pkey ="
      " ANY($1::text[])",
      {db::Value(core::text_array(products))});
  // The keys are trimmed before they enter the map, so a lookup must use the trimmed key too.
  for (; !rs.EOF_(); rs.MoveNext()) out[core::trimmed(rs, 0)] = rs.Fields(1).Value().to_currency();
  return out;
}

namespace {

// Shared by the record pickers. The statement must take one parameter and return key, code and
// description in that order, as the columns are read by position. Only the first row is used, and
// when there is none the record comes back empty.
PickedRecord picked(const std::string& sql, const std::string& value) {
  db::Recordset rs = conn().open(sql, {db::Value(value)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

}  // namespace

// Beneficiaries are selected without a separate code, so the key fills the code column as well and
// picked() still gets its three columns.
PickedRecord beneficiary(const std::string& key) {
  return picked(
      "SELECT pobe_pkey, pobe_pkey, pobe_nome FROM Pontuacao_Beneficiarios WHERE pobe_pkey = $1",
      key);
}

PickedRecord customer(const std::string& key) {
  return picked("SELECT cust_pkey, cust_code, cust_desc FROM Customer WHERE cust_pkey = $1", key);
}

std::string customer_alias(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT cust_alia FROM Customer WHERE cust_pkey = $1", {db::Value(key)});
  // An unknown customer and one with a blank alias both come back as "", so the result cannot be
  // used to test whether the customer exists.
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

PickedRecord manufacturer(const std::string& key) {
  return picked("SELECT fact_pkey, fact_code, fact_desc FROM Factory WHERE fact_pkey = $1", key);
}

PickedRecord family(int level, const std::string& key) {
  // The level picks one of three fixed tables; the key is bound.
  static const char* const kSql[] = {
      "SELECT fal1_pkey, fal1_pkey, fal1_desc FROM FamilyL1 WHERE fal1_pkey = $1",
      "SELECT fal2_pkey, fal2_pkey, fal2_desc FROM FamilyL2 WHERE fal2_pkey = $1",
      "SELECT fal3_pkey, fal3_pkey, fal3_desc FROM FamilyL3 WHERE fal3_pkey = $1"};
  // The level is checked before it is used as an index: 1 to 3 map to entries 0 to 2, and other
  // levels return an empty record without a query.
  if (level < 1 || level > 3) return {};
  return picked(kSql[level - 1], key);
}

// Finds a product by the code the user sees, not by its key. Should several products carry the
// code, the lowest key wins, so repeated searches give the same product.
PickedRecord product_by_code(const std::string& code) {
  return picked(
      "SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE prod_bar__code = $1"
      " ORDER BY prod_pkey LIMIT 1",
      code);
}

PickedRecord product(const std::string& key) {
  return picked("SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                key);
}

// Counts the user's memberships in the group kWithheldGroup; one or more gives true. An unknown
// user counts 0 and gives false.
bool in_withheld_group(const std::string& user_key) {
  db::Recordset rs = conn().open(
      "SELECT COUNT(0) AS Total FROM VOQ_Users_Groups WHERE cusg_cgrp_fkey = $1 AND"
      " cusg_cuse_fkey = $2",
      {db::Value(kWithheldGroup), db::Value(user_key)});
  return !rs.EOF_() && rs.Fields(0).Value().to_double() > 0;
}

// --- Seller restriction and lists -------------------------------------------------------

SellerLimits seller_limits(const std::string& seller_key) {
  SellerLimits l;
  // A blank key returns the defaults of SellerLimits with found still false, and so does a seller
  // that does not exist. Callers should test found before they read the limits as that seller's
  // own.
  if (vb::Trim(seller_key).empty()) return l;
  // The COALESCE defaults decide what an unfilled column means: not inactive, free in budgets,
  // orders and goals, and 0 for both day filters. The comparisons with 0 are made in the server,
  // so the first four fields arrive as booleans.
  db::Recordset rs = conn().open(
      "SELECT COALESCE(sell_inativo, 0) <> 0, COALESCE(sell_free_orc, 1) <> 0,"
      " COALESCE(sell_free_pv, 1) <> 0, COALESCE(sell_free_metas, 1) <> 0,"
      " COALESCE(sell_filtro_dias_orc, 0), COALESCE(sell_filtro_dias_pv, 0),"
      " btrim(COALESCE(sell_restricao_fluxo_tsql, '')) FROM Seller WHERE sell_pkey = $1",
      {db::Value(seller_key)});
  if (rs.EOF_()) return l;
  l.found = true;
  l.inactive = rs.Fields(0).Value().to_bool();
  // An inactive seller loses all three freedoms whatever the stored flags say, so inactive has to
  // be read before these lines.
  l.free_budgets = !l.inactive && rs.Fields(1).Value().to_bool();
  l.free_orders = !l.inactive && rs.Fields(2).Value().to_bool();
  l.free_goals = !l.inactive && rs.Fields(3).Value().to_bool();
  // Only 0 or more replaces the default; a negative number in the table leaves the value that
  // SellerLimits starts with. As null was read as 0 above, an unfilled column sets 0 and does not
  // keep the default.
  if (const double d = rs.Fields(4).Value().to_double(); d >= 0) l.days_budgets = d;
  if (const double d = rs.Fields(5).Value().to_double(); d >= 0) l.days_orders = d;
  // This name is what restricted_sellers expects as its procedure argument, and that function
  // decides whether it may run.
  l.flow_procedure = core::text_of(rs, 6);
  return l;
}

std::vector<std::string> restricted_sellers(const std::string& procedure,
                                            const std::string& seller_key) {
  // Only the flow function the database ships runs; the name is data, never statement text.
  if (vb::UCase(vb::Trim(procedure)) != "SP_FLUXO_SELLER_V01") return {};
  // An error in the call is swallowed and gives an empty list, the same as an unrecognised
  // procedure name or a function that returns no sellers. The caller cannot tell the three apart
  // and has to choose one meaning for an empty result.
  try {
    // unnest turns the returned array into one row per seller key, which first_column then gathers
    // into the vector.
    return core::first_column(conn().open("SELECT unnest(SP_FLUXO_SELLER_V01($1, $2))",
                                          {db::Value("FLUXO_VENDAS"), db::Value(seller_key)}));
  } catch (const std::exception&) {
    return {};
  }
}

namespace {

// Turns a two-column result into list entries: the label first, the key second. The queries below
// must keep that order, as the fields are read by position, and the entries keep the order of the
// query.
std::vector<Entry> entries(db::Recordset rs) {
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1)});
  return out;
}

}  // namespace

std::vector<Entry> sellers(const SellerScope& scope) {
  // A restricted scope gets only its own sellers, and of those only the active ones, so no marker
  // is needed in the label.
  if (scope.restricted())
    return entries(conn().open(
        "SELECT btrim(COALESCE(sell_alia, '')), sell_pkey FROM Seller WHERE"
        " COALESCE(sell_inativo, 0) = 0 AND sell_pkey = ANY($1::text[]) ORDER BY sell_alia,"
        " sell_pkey",
        {db::Value(core::text_array(scope.keys))}));
  // The unrestricted list includes inactive sellers, marked in the label and placed at the end:
  // the first sort term is a boolean, and false sorts before true. They stay selectable this way,
  // for instance to look up older orders.
  return entries(conn().open(
      "SELECT btrim(COALESCE(sell_alia, '')) || CASE WHEN COALESCE(sell_inativo, 0) <> 0 THEN"
      " ' | ** INATIVO **' ELSE '' END, sell_pkey FROM Seller ORDER BY COALESCE(sell_inativo,"
      " 0) <> 0, btrim(COALESCE(sell_alia, '')), sell_pkey"));
}

// Both parts of the label go through COALESCE because in SQL a null joined to a text makes the
// whole text null. Code 3 without a description reads "3 - ". Positions with a null bupo_inativo
// count as active.
std::vector<Entry> budget_positions() {
  return entries(
      conn().open("SELECT COALESCE(bupo_code::text, '') || ' - ' || COALESCE(bupo_desc, ''),"
                  " bupo_pkey FROM Budget_Position WHERE COALESCE(bupo_inativo, 0) = 0 ORDER BY"
                  " bupo_code, bupo_pkey"));
}

// Sorted by the stored code, not by the label, so numeric codes run 2, 10 and not 10, 2. Unlike
// the budget positions, no type is left out as inactive.
std::vector<Entry> order_types() {
  return entries(
      conn().open("SELECT COALESCE(sopo_code::text, '') || ' - ' || COALESCE(sopo_desc, ''),"
                  " sopo_pkey FROM Sell_Order_Position ORDER BY sopo_code, sopo_pkey"));
}

// Restricted to movement types that have moty_tipo 'S' and moty_gera_nota set to 1; a null in
// either column leaves the type out.
std::vector<Entry> sale_movement_types() {
  return entries(conn().open(
      "SELECT COALESCE(moty_code, '') || ' - ' || COALESCE(moty_desc, ''), moty_pkey FROM"
      " Moviment_Type WHERE moty_tipo = 'S' AND moty_gera_nota = 1 ORDER BY moty_code,"
      " moty_pkey"));
}

// Groups are plain text on the seller, so the list is the set of distinct trimmed names, and
// sellers without one are skipped. Sorting by column 1 satisfies PostgreSQL, which with DISTINCT
// accepts only sort terms that are in the select list.
std::vector<std::string> seller_groups() {
  return core::first_column(
      conn().open("SELECT DISTINCT btrim(sell_grupo) FROM Seller WHERE btrim(COALESCE(sell_grupo,"
                  " '')) <> '' ORDER BY 1"));
}

// The status is compared as the text '0'. A user whose cuse_stat is null fails the comparison and
// is not listed.
std::vector<Entry> active_users() {
  return entries(conn().open(
      "SELECT COALESCE(cuse_desc, ''), cuse_pkey FROM VOQ_User WHERE cuse_stat = '0' ORDER BY"
      " cuse_desc, cuse_pkey"));
}

// The entries come from Employee, not from the user table that active_users reads, so the keys of
// the two lists are not interchangeable.
std::vector<Entry> administrators() {
  return entries(conn().open(
      "SELECT COALESCE(empl_desc, ''), empl_pkey FROM Employee WHERE COALESCE(empl_inativo, 0) ="
      " 0 ORDER BY empl_desc, empl_pkey"));
}

// The whole table is listed without an active test. The key in the sort gives entries with equal
// descriptions a fixed order.
std::vector<Entry> lines_of_business() {
  return entries(conn().open(
      "SELECT COALESCE(ramo_desc, ''), ramo_pkey FROM Ramos ORDER BY ramo_desc, ramo_pkey"));
}

}  // namespace sales::flow
