/*
 * Runs the start panel's queries: user rights, sellers and groups, lookups by key or bar code, and
 * the recordsets behind its lists. Small reads are copied into structs, while the open_ functions
 * hand the recordset to the caller with column captions set in the SQL. Conditions arrive as text
 * whose placeholders match a parameter list, or are built here with Condition, so values are bound
 * and not written into statements. The server's clock, not the workstation's, dates the customer
 * and contact lists.
 */
#include "analytics/start_panel/start_panel_store.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace analytics::start_panel {
namespace {

std::string text(const db::Recordset& rs, const char* column) {
  return vb::Trim(rs.Fields(column).Value().text_or_empty());
}
// Null counts as false. The queries cast their flag columns to int so that to_long gets a number.
bool flag(const db::Recordset& rs, const char* column) {
  const db::Value v = rs.Fields(column).Value();
  return !v.is_null() && v.to_long() != 0;
}

// Shared by the lookups below: a query must name its columns code, description and key, and just
// its first row is taken.
std::optional<Found> found(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  return Found{text(rs, "code"), text(rs, "description"), text(rs, "key")};
}

}  // namespace

// The values fill PanelUser by position, so the flags must stay in the order of its members. An
// unknown user gives nothing, which differs from a user with every flag off.
std::optional<PanelUser> load_panel_user(const std::string& user_key) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT cuse_empl_fkey, cuse_bom_dia_vendas::int AS v, cuse_bom_dia_faturamento::int AS f,"
      " cuse_bom_dia_compras::int AS c, cuse_bom_dia_producao::int AS p,"
      " cuse_bom_dia_financeiro::int AS n FROM VOQ_User WHERE cuse_pkey = $1",
      {db::Value(user_key)});
  if (rs.EOF_()) return std::nullopt;
  return PanelUser{text(rs, "cuse_empl_fkey"),
                   flag(rs, "v"),
                   flag(rs, "f"),
                   flag(rs, "c"),
                   flag(rs, "p"),
                   flag(rs, "n")};
}

// The employee's key is used directly as the seller's key, so an employee with no Seller row may
// not choose.
bool seller_may_choose(const std::string& employee) {
  if (employee.empty()) return false;
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT COALESCE(sell_free_metas::int, 0) AS free FROM Seller WHERE sell_pkey = $1",
      {db::Value(employee)});
  return !rs.EOF_() && flag(rs, "free");
}

// A seller is left out when either the seller or the employee record is inactive; a null mark
// counts as active. The inner join also drops a seller without an employee record.
std::vector<SellerEntry> active_sellers() {
  std::vector<SellerEntry> out;
  for (db::Recordset rs = Marn_Generic::ExecuteSQL(
           "SELECT sell_pkey, sell_alia FROM Seller INNER JOIN Employee ON sell_pkey = empl_pkey"
           " WHERE COALESCE(sell_inativo::int, 0) = 0 AND COALESCE(empl_inativo::int, 0) = 0"
           " ORDER BY sell_alia, sell_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, "sell_pkey"), vb::UCase(text(rs, "sell_alia"))});
  return out;
}

// Names are trimmed before DISTINCT, so spellings that differ in outer blanks give one entry, and
// the goals' group condition compares against the same trimmed form.
std::vector<std::string> seller_groups() {
  std::vector<std::string> out;
  for (db::Recordset rs =
           Marn_Generic::ExecuteSQL("SELECT DISTINCT TRIM(sell_grupo) AS grupo FROM Seller"
                                    " WHERE TRIM(COALESCE(sell_grupo, '')) <> '' ORDER BY 1");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(text(rs, "grupo"));
  return out;
}

// Sorting by random() picks a new row at each call; an empty table gives nothing.
std::optional<DayMessage> message_of_the_day() {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT mens_desc, mens_autor FROM Mensagens ORDER BY random() LIMIT 1");
  if (rs.EOF_()) return std::nullopt;
  return DayMessage{text(rs, "mens_desc"), text(rs, "mens_autor")};
}

// The code is the key from its third character on: a key 'AB123' would show as '123'.
std::optional<Found> customer_by_key(const std::string& key) {
  return found(Marn_Generic::ExecuteSQL(
      "SELECT SUBSTRING(cust_pkey FROM 3) AS code, cust_alia AS description, cust_pkey AS key"
      " FROM Customer WHERE cust_pkey = $1",
      {db::Value(key)}));
}

// Several products may carry the same bar code; the lowest key wins, so repeated lookups give the
// same product.
std::optional<Found> product_by_code(const std::string& bar_code) {
  return found(Marn_Generic::ExecuteSQL(
      "SELECT prod_bar__code AS code, prod_desc AS description, prod_pkey AS key FROM Product"
      " WHERE prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(bar_code)}));
}

std::optional<Found> product_by_key(const std::string& key) {
  return found(Marn_Generic::ExecuteSQL(
      "SELECT prod_bar__code AS code, prod_desc AS description, prod_pkey AS key FROM Product"
      " WHERE prod_pkey = $1",
      {db::Value(key)}));
}

std::optional<Found> branch_by_key(const std::string& key) {
  return found(Marn_Generic::ExecuteSQL(
      "SELECT ramo_code AS code, ramo_desc AS description, ramo_pkey AS key FROM Ramos"
      " WHERE ramo_pkey = $1",
      {db::Value(key)}));
}

std::optional<Found> factory_by_key(const std::string& key) {
  return found(Marn_Generic::ExecuteSQL(
      "SELECT fact_code AS code, fact_desc AS description, fact_pkey AS key FROM Factory"
      " WHERE fact_pkey = $1",
      {db::Value(key)}));
}

// The condition goes in unchanged after WHERE, and these statements bind nothing of their own, so
// its numbering from $1 holds. It may name columns only of tables the chosen view joins: Product,
// for example, is joined just in the Products view.
db::Recordset open_orders(OrdersView view, const Condition& where) {
  const std::string filter = where.text.empty() ? "TRUE" : where.text;
  switch (view) {
    case OrdersView::Orders:
      // The total leaves out the IPI: an order of 1100 with 100 of IPI shows 1000. An order with
      // no payment term on file is kept by the left join and shown as customized.
      return Marn_Generic::ExecuteSQL(
          "SELECT TRIM(sell_alia) AS \"Vendedor\", vivi_docu_numb AS \"Pedido\","
          " TRIM(cust_alia) AS \"Cliente\", COALESCE(tall_desc, '<CUSTOMIZADA>') AS"
          " \"Cond. Pagto.\", (COALESCE(vivi_valu, 0) - COALESCE(vivi_ipi_valo, 0)) AS"
          " \"Total Prod\", vivi_pkey FROM Sell_Order"
          " LEFT JOIN Seller ON vivi_sell_fkey = sell_pkey"
          " INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey"
          " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey"
          " LEFT JOIN Installmenting ON vivi_tall_fkey = tall_pkey WHERE " +
              filter + " ORDER BY vivi_valu, vivi_pkey",
          where.params);
    case OrdersView::Items:
      // Sorting by order value and then order key keeps an order's items together. The order's key
      // is repeated on each item row.
      return Marn_Generic::ExecuteSQL(
          "SELECT TRIM(seli_prod_bar__code) AS \"Código\", seli_prod_desc AS \"Produto\","
          " seli_prod_unit AS \"UN\", seli_qty_total AS \"Qtde\", seli_unit_pric AS"
          " \"Unitário\", (seli_qty_total * seli_unit_pric) AS \"Total\", seli_vivi_fkey"
          " FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
          " LEFT JOIN Seller ON vivi_sell_fkey = sell_pkey"
          " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey"
          " INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey WHERE " +
              filter + " ORDER BY vivi_valu, vivi_pkey, seli_pkey",
          where.params);
    // Grouping is by product key, and MAX merely picks the caption. For example, 10 sold at 5 plus
    // 10 at 8 with 5 cancelled give quantity 15, sales 90 and average 6. A net quantity of 0 or
    // less gives average 0, which avoids dividing by zero.
    case OrdersView::Products:
      // The average price is the sales value over the quantity sold, both net of what was
      // cancelled.
      return Marn_Generic::ExecuteSQL(
          "SELECT MAX(TRIM(prod_bar__code)) || '-' || MAX(prod_desc) AS \"Produto\","
          " SUM(seli_qty - COALESCE(seli_qty_cancelado, 0)) AS \"Qtde Total\","
          " CASE WHEN SUM(seli_qty - COALESCE(seli_qty_cancelado, 0)) > 0 THEN"
          " SUM((seli_qty - COALESCE(seli_qty_cancelado, 0)) * seli_unit_pric) /"
          " SUM(seli_qty - COALESCE(seli_qty_cancelado, 0)) ELSE 0 END AS \"Preço Médio\","
          " SUM((seli_qty - COALESCE(seli_qty_cancelado, 0)) * seli_unit_pric) AS"
          " \"Venda Total\", 0 AS \"%Participação\", COUNT(seli_prod_fkey) AS \"Ocorrencias\""
          " FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
          " LEFT JOIN Seller ON vivi_sell_fkey = sell_pkey"
          " INNER JOIN Product ON seli_prod_fkey = prod_pkey"
          " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey"
          " INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey WHERE " +
              filter +
              " GROUP BY seli_prod_fkey ORDER BY SUM((seli_qty - COALESCE(seli_qty_cancelado,"
              " 0)) * seli_unit_pric) DESC, seli_prod_fkey",
          where.params);
  }
  return {};
}

// Lists the 20 newest customers at most, registered from the start day's midnight up to now.
db::Recordset open_new_customers(const std::string& seller, vb::DateTime start) {
  Condition c;
  // One placeholder serves both the range's end and the day count, so the two agree on the moment.
  const std::string now = c.param(db::Value(Marn_Generic::GetServerDate())) + "::timestamp";
  c.add("cust_regi_date BETWEEN " + c.param(db::Value(start.date_part())) + "::timestamp AND " +
        now);
  // An empty seller adds no condition, so customers of any seller are listed.
  if (!seller.empty()) c.equals("cust_sell_fkey", seller);
  // Dates are subtracted without their time: a customer registered yesterday at 23:00 shows 1 day
  // even at 01:00.
  return Marn_Generic::ExecuteSQL(
      "SELECT cust_code || '-' || TRIM(cust_alia) AS \"Cliente\", cust_regi_date AS"
      " \"Data Cadastro\", (" +
          now +
          "::date - cust_regi_date::date) AS \"Dias\", cust_pkey AS"
          " \"Cust_Pkey\" FROM Customer WHERE " +
          c.text + " ORDER BY cust_regi_date DESC, cust_pkey LIMIT 20",
      c.params);
}

// Builds one ranked select per contact kind, joins them with UNION ALL in a WITH clause, and adds
// the customer's name to the result. An empty seller or kind means no restriction.
db::Recordset open_last_contacts(const std::string& seller, const std::string& kind,
                                 vb::DateTime start) {
  Condition c;
  // The server's clock read once for every row.
  const std::string now = c.param(db::Value(Marn_Generic::GetServerDate())) + "::timestamp";
  const std::string from = c.param(db::Value(start.date_part())) + "::timestamp";
  // Bound after now and from, so it is $3; the same placeholder is reused in each part that needs
  // it.
  const std::string who = seller.empty() ? std::string() : c.param(db::Value(seller));
  struct Part {
    const char* code;
    const char* label;
    const char* customer;
    const char* date;
    const char* document;
    const char* key;
    const char* table;
    const char* seller;  // the condition on the seller, "$s" for its parameter
  };
  // A CRM event is owned by a user, not a seller, so its condition goes through the users whose
  // employee key is the seller's. The names here are written straight into the SQL, so they must
  // stay constants.
  const Part parts[] = {
      {"VIVI", "Pedido Venda", "vivi_cust_fkey", "vivi_regi_date", "vivi_docu_numb", "vivi_pkey",
       "Sell_Order", "vivi_sell_fkey = $s"},
      {"SEBU", "Orçamento", "sebu_cust_fkey", "sebu_regi_date", "sebu_docu_numb", "sebu_pkey",
       "Sell_Order_Budget", "sebu_sell_fkey = $s"},
      {"CRM", "Evento CRM", "crmf_cust_fkey", "crmf_data_inicio", "crmf_id", "crmf_pkey",
       "CRM_Follow_Up",
       "crmf_owner_cuse_fkey IN (SELECT cuse_pkey FROM VOQ_User WHERE cuse_empl_fkey = $s)"},
      {"SEIN", "Registro Visita", "sein_cust_fkey", "sein_date", "sein_tipo", "sein_pkey",
       "Seller_Inspection", "sein_sell_fkey = $s"}};
  // Per customer and kind the records of the latest moment (all of them when they tie). The
  // keys are matched and sorted as plain text: the customers' keys are written one way only,
  // and so thousands of rows join by hash instead of one index probe each.
  std::string latest;
  for (const Part& p : parts) {
    // A kind given must equal one of the codes exactly; the other parts are then skipped.
    if (!kind.empty() && kind != p.code) continue;
    if (!latest.empty()) latest += " UNION ALL ";
    // The six columns must follow the order of the WITH list. Ranking happens after the WHERE, so
    // with a seller given the result is that seller's latest contact, not the customer's latest
    // overall. The upper bound keeps out events dated in the future.
    latest +=
        std::string("SELECT cust, Data, '") + p.code + "', '" + p.label +
        "', doc, pkey FROM (SELECT " + p.customer + " AS cust, " + p.date + " AS Data, " +
        p.document + "::text AS doc, " + p.key + "::text AS pkey, rank() OVER (PARTITION BY " +
        p.customer + "::text COLLATE \"C\" ORDER BY " + p.date + " DESC) AS r FROM " + p.table +
        " WHERE " + p.customer + " IS NOT NULL AND " + p.date + " BETWEEN " + from + " AND " + now;
    // "$s" becomes the bound placeholder, so the order part reads vivi_sell_fkey = $3.
    if (!who.empty()) latest += " AND " + vb::Replace(p.seller, "$s", who);
    latest += ") AS " + vb::LCase(p.code) + " WHERE r = 1";
  }
  // The WITH clause needs a body even when no kind matched; typed nulls keep its six columns, and
  // WHERE FALSE gives no rows.
  if (latest.empty())
    latest =
        "SELECT NULL::citext, NULL::timestamp, NULL::text, NULL::text, NULL::text,"
        " NULL::text WHERE FALSE";
  return Marn_Generic::ExecuteSQL(
      "WITH latest (cust, Data, Entidade, Tipo, Documento, Pkey) AS (" + latest +
          ") SELECT cust_code || '-' || TRIM(cust_alia) AS \"Cliente\", Data AS \"Data\","
          " (" +
          now +
          "::date - Data::date) AS \"Dias\", Documento AS \"Documento\", Tipo AS"
          " \"Tipo\", Entidade AS \"Entidade\", Pkey AS \"Pkey\" FROM latest INNER JOIN"
          " Customer ON cust::text = cust_pkey::text ORDER BY Data DESC, cust_pkey::text COLLATE "
          "\"C\","
          " Entidade, Pkey COLLATE \"C\"",
      c.params);
}

// The pending choice affects the List view alone; the other two views ignore it.
db::Recordset open_budgets(BudgetsView view, const Condition& where, bool pending) {
  const std::string filter = where.text.empty() ? "TRUE" : where.text;
  // A closed position counts as none.
  constexpr const char* kPosition =
      " LEFT JOIN Budget_Position ON (sebu_bupo_fkey = bupo_pkey AND"
      " COALESCE(bupo_sebu_fechado::int, 0) = 0)";
  // Starting from the items means a budget without items is absent from Positions and Items,
  // though List can still show it.
  constexpr const char* kItems =
      " FROM Sell_Order_Budget_Iten INNER JOIN Sell_Order_Budget ON sebi_sebu_fkey = sebu_pkey"
      " INNER JOIN Customer ON sebu_cust_fkey = cust_pkey"
      " INNER JOIN Moviment_Type ON sebu_moty_fkey = moty_pkey";
  // Takes the date from the newest history record. With no history or no date the far date stands
  // in, so such budgets sort late and are not pending.
  constexpr const char* kNextAction =
      "COALESCE((SELECT sbpo_data_proxima_acao FROM Sell_Order_Budget_History WHERE"
      " sbpo_sebu_fkey = sebu_pkey ORDER BY sbpo_regi_date DESC LIMIT 1), '2100-01-01')";
  switch (view) {
    case BudgetsView::Positions:
      // Budgets with no position and those in a closed one share the empty key, so they add up in
      // a single '<SEM POSIÇÃO>' row.
      return Marn_Generic::ExecuteSQL(
          std::string("SELECT COALESCE(MAX(bupo_desc), '<SEM POSIÇÃO>') AS \"Posição\","
                      " COALESCE(SUM(sebi_qty_total * sebi_unit_pric), 0) AS \"Total\","
                      " COALESCE(bupo_pkey, '') AS bupo_pkey") +
              kItems + kPosition + " WHERE " + filter +
              " GROUP BY COALESCE(bupo_pkey, '') ORDER BY 1, 3",
          where.params);
    case BudgetsView::Items:
      // Each item row shows the item's own value, so the footer adds up to the budgets.
      return Marn_Generic::ExecuteSQL(
          std::string("SELECT COALESCE(bupo_desc, '<SEM POSIÇÃO>') AS \"Posição\","
                      " sebu_docu_numb AS \"Numero\", cust_code || '-' || TRIM(cust_alia) AS"
                      " \"Cliente\", TRIM(COALESCE(sebi_prod_bar__code, '')) || '-' ||"
                      " COALESCE(sebi_prod_desc, '') AS \"Produto\", sebi_qty AS \"Qtde\","
                      " sebi_unit_pric AS \"Unitário\", (sebi_qty_total * sebi_unit_pric) AS"
                      " \"Total\"") +
              kItems + kPosition + " WHERE " + filter +
              " ORDER BY 1, sebu_regi_date, sebu_pkey, sebi_pkey",
          where.params);
    case BudgetsView::List:
      // Pending keeps budgets whose next action was before today; one due today is left out. The
      // sort's 2 and 7 are the position and the next action date, so a column inserted before them
      // would change the order.
      return Marn_Generic::ExecuteSQL(
          std::string("SELECT TRIM(sell_alia) AS \"Vendedor\", COALESCE(bupo_desc, '<SEM"
                      " POSIÇÃO>') AS \"Posição\", sebu_docu_numb AS \"Numero\","
                      " sebu_regi_date AS \"Emissão\", cust_code || '-' || TRIM(cust_alia) AS"
                      " \"Cliente\", sebu_valu AS \"Total\", ") +
              kNextAction +
              " AS \"Data Prox Ação\" FROM Sell_Order_Budget"
              " LEFT JOIN Seller ON sebu_sell_fkey = sell_pkey"
              " INNER JOIN Customer ON sebu_cust_fkey = cust_pkey"
              " INNER JOIN Moviment_Type ON sebu_moty_fkey = moty_pkey" +
              kPosition + " WHERE " +
              (pending ? kNextAction + std::string(" < GETDATE()::date AND ") : "") + filter +
              " ORDER BY 2, 7, sebu_pkey",
          where.params);
  }
  return {};
}

// Each part follows a WHERE directly and must hold a condition, since there is no TRUE fallback
// here. The three share one parameter list, so their placeholders must be numbered across all of
// them.
db::Recordset open_billing_list(const BillingListParts& parts) {
  constexpr const char* kOutgoing =
      " FROM Fiscal_Document_Out INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " INNER JOIN Customer ON fiou_cust_fkey = cust_pkey WHERE ";
  // Returns carry a minus sign, so a sale of 1000 and a return of 200 sum to 800. 'V' sorts before
  // 'D' in descending order. The first select names the columns, so fiou_pkey also holds the
  // received invoices' keys. For a received return, distributor key '01000000' means the name is
  // taken from the customer.
  return Marn_Generic::ExecuteSQL(
      std::string("SELECT * FROM (SELECT 'V' AS \"T\", fiou_docu_numb AS \"Nota\","
                  " TRIM(cust_alia) AS \"Destinatário/Emitente\", '' AS \"Prazo Médio Pgto\","
                  " COALESCE(fiou_prod_valu, 0) AS \"Total Prod\", fiou_pkey") +
          kOutgoing + parts.sales +
          " UNION ALL SELECT 'D', fiou_docu_numb, TRIM(cust_alia), '',"
          " -COALESCE(fiou_prod_valu, 0), fiou_pkey" +
          kOutgoing + parts.returns_issued +
          " UNION ALL SELECT 'D', fiin_code, TRIM(CASE WHEN fiin_dist_fkey = '01000000' THEN"
          " cust_alia ELSE dist_alia END), '', -COALESCE(fiin_prod_valu, 0), fiin_pkey"
          " FROM Fiscal_Document_In INNER JOIN Moviment_Type ON fiin_moty_fkey = moty_pkey"
          " LEFT JOIN Distributor ON fiin_dist_fkey = dist_pkey"
          " LEFT JOIN Customer ON fiin_cust_fkey = cust_pkey WHERE " +
          parts.returns_received + ") AS list ORDER BY \"T\" DESC, \"Total Prod\", fiou_pkey",
      parts.params);
}

// Lists invoices either one row each or one row per item, with the same leading columns and the
// same joins in both forms.
db::Recordset open_other_invoices(bool per_item, const Condition& where) {
  const std::string filter = where.text.empty() ? "TRUE" : where.text;
  const std::string head =
      "SELECT moty_code || '-' || moty_desc AS \"Movimento\", fiou_docu_numb AS \"Nota\","
      " TRIM(cust_alia) AS \"Destinatário/Emitente\", ";
  // Ends with WHERE, so the filter must come right after it; the TRUE fallback covers an empty
  // condition.
  const std::string joins =
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " INNER JOIN Customer ON fiou_cust_fkey = cust_pkey WHERE ";
  if (!per_item)
    return Marn_Generic::ExecuteSQL(head +
                                        "COALESCE(fiou_prod_valu, 0) AS \"Total Prod\", fiou_pkey"
                                        " FROM Fiscal_Document_Out" +
                                        joins + filter +
                                        " ORDER BY \"Movimento\" DESC, fiou_prod_valu, fiou_pkey",
                                    where.params);
  // The value is the item's quantity times price, not the invoice's product total. Rows still sort
  // by the invoice's total and key first, which keeps one invoice's items together, and the
  // invoice key repeats on each.
  return Marn_Generic::ExecuteSQL(
      head +
          "'[' || TRIM(COALESCE(fiot_prod_bar__code, '')) || ']-[' || COALESCE(fiot_prod_desc, '') "
          "|| ']' AS"
          " \" \", (fiot_qty * fiot_unit_pric) AS \"Total Prod\", fiou_pkey"
          " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey ="
          " fiou_pkey" +
          joins + filter + " ORDER BY \"Movimento\" DESC, fiou_prod_valu, fiou_pkey, fiot_pkey",
      where.params);
}

}  // namespace analytics::start_panel
