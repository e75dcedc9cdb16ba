/*
 * Fills two report tables with rows marked by a session, and reads opening totals back from one of
 * them. Each fill deletes the session's former rows and inserts the new ones in one transaction,
 * so running it again replaces them. Both fills reach back to the first day of the starting month,
 * because the reports also show what came before the period. The opening totals are summed from
 * the rows of the sales map, which must therefore have been filled for the same session and period
 * beforehand.
 */
#include "analytics/report_selection/corvesa_maps.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace analytics::report_selection {

namespace {

constexpr const char* kMainWarehouse = "11111111-1111-1111-1111-111111111111";

// Works on day numbers, so an offset crosses month and year ends: 1 March less one day is the last
// day of February.
vb::DateTime day(const vb::DateTime& d, int offset = 0) {
  return vb::DateTime::from_day_number(d.day_number() + offset);
}

vb::DateTime month_start(const vb::DateTime& d) {
  return vb::DateTime::from_parts(d.year(), d.month(), 1);
}

vb::Currency money(const db::Value& v) { return v.is_null() ? vb::Currency{} : vb::CCur(v); }

// A number written with "." as the decimal mark, whatever the workstation's regional mark.
vb::Currency plain_number(const std::string& text) {
  // Text that does not parse counts as zero instead of stopping the map.
  return vb::Currency::parse(text).value_or(vb::Currency{});
}

}  // namespace

// The comparison is exact: a name in lower case or with a trailing blank does not match.
bool pallet_firm(const std::string& d) {
  for (const char* name : {"CORVESA", "FORNAVIUM", "QUIRNA", "DROSVANI", "FENWA", "JQV"})
    if (d == name) return true;
  return false;
}

// Writes one row per product of type '2' outside the three excluded keys, also for those with no
// movement, and returns the number of rows. For 10 to 15 March, m is 1 March, s is 10 March and r
// is 9 March; the initial sums cover 1 to 9 March, the period sums 10 to 15 March, and the loss
// and difference sums the whole of 1 to 15 March.
long Gerar_Mapa_Diario_Mod2(db::Connection& conn, const vb::DateTime& start,
                            const vb::DateTime& end, const std::string& session,
                            const std::function<void(long, long)>& progress) {
  const vb::DateTime s = start.date_part(), e = end.date_part();
  const vb::DateTime m = month_start(s);
  // The day before the period, also when the period starts on the first of a month: the
  // month before it is then empty and the balance is the previous month's closing one.
  const vb::DateTime r = day(s, -1);
  Marn_Generic::TransactionScope tx(conn, "frmSell_Order_Report_New.Gerar_Mapa_Diario_Mod2");
  conn.execute("DELETE FROM Report_Corvesa_Diario WHERE rdia_sessa_id = $1", {session});
  db::Recordset products = conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_pkey NOT IN ('##00000000000018',"
      " '##00000000000021', '##00000000000023') AND prod_type = '2' ORDER BY prod_pkey");
  const long count = products.RecordCount();
  stock::Cls_Stock stock;
  long written = 0;
  // Half-open day ranges: [from, the day after to). The sums of every product at once, so
  // that each product costs its balance and its row.
  const db::Value m0(m), s0(s), r1(day(r, 1)), e1(day(e, 1));
  // Keyed by the product key in upper case, and looked up the same way below, so that a difference
  // of case between the tables does not lose a product's sums.
  std::map<std::string, std::vector<db::Value>> kardex, sales;
  // A FILTER that admits no row gives a null sum, hence the COALESCE around each. The four values
  // are, in order, production before the period, production within it, loss, and the net of
  // '010008' less '010007'.
  for (db::Recordset k =
           conn.open("SELECT kard_prod_fkey::text,"
                     " COALESCE(SUM(kard_qtde) FILTER (WHERE kard_moty_fkey = '010015' AND "
                     "kard_data < $2), 0),"
                     " COALESCE(SUM(kard_qtde) FILTER (WHERE kard_moty_fkey = '010015' AND "
                     "kard_data >= $3), 0),"
                     " COALESCE(SUM(kard_qtde) FILTER (WHERE kard_moty_fkey = '010023'), 0),"
                     " COALESCE(SUM(kard_qtde) FILTER (WHERE kard_moty_fkey = '010008'), 0)"
                     " - COALESCE(SUM(kard_qtde) FILTER (WHERE kard_moty_fkey = '010007'), 0)"
                     " FROM Kardex WHERE kard_data >= $1 AND kard_data < $4"
                     " AND kard_moty_fkey IN ('010015', '010023', '010008', '010007')"
                     " GROUP BY kard_prod_fkey::text",
                     {m0, r1, s0, e1});
       !k.EOF_(); k.MoveNext())
    kardex[vb::UCase(k.Fields(0).Value().text_or_empty())] = {
        k.Fields(1).Value(), k.Fields(2).Value(), k.Fields(3).Value(), k.Fields(4).Value()};
  for (db::Recordset f = conn.open(
           "SELECT fiot_prod_fkey::text, COALESCE(SUM(fiot_qty) FILTER (WHERE fiou_date < $2), 0),"
           " COALESCE(SUM(fiot_qty) FILTER (WHERE fiou_date >= $2), 0)"
           " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey ="
           " fiou_pkey WHERE fiou_date >= $1 AND fiou_date < $3 GROUP BY fiot_prod_fkey::text",
           {m0, s0, e1});
       !f.EOF_(); f.MoveNext())
    sales[vb::UCase(f.Fields(0).Value().text_or_empty())] = {f.Fields(1).Value(),
                                                             f.Fields(2).Value()};
  // Stand for products absent from the maps. Their sizes must match the columns read above, as the
  // loop indexes them without a check.
  const std::vector<db::Value> no_kardex(4, db::Value(0)), no_sales(2, db::Value(0));
  for (long n = 1; !products.EOF_(); products.MoveNext(), ++n) {
    if (progress) progress(n, count);
    const std::string key = products.Fields(0).Value().text_or_empty();
    const auto kf = kardex.find(vb::UCase(key));
    const auto sf = sales.find(vb::UCase(key));
    // References into the maps or the defaults, valid because neither changes during the loop.
    const std::vector<db::Value>& k = kf == kardex.end() ? no_kardex : kf->second;
    const std::vector<db::Value>& v = sf == sales.end() ? no_sales : sf->second;
    double cost = 0, average = 0;
    // Asks for the stock as of the last second of the day before the period. The call also needs
    // places for cost and average, which the row does not use.
    const double balance =
        stock.GetTotal_Qty_Retroative(key, r, kMainWarehouse, cost, average, "", "23:59:59");
    // The balance sits between the third and fourth kardex values, so the values follow the column
    // list and not the order of the query.
    conn.execute(
        "INSERT INTO Report_Corvesa_Diario (rdia_pkey, rdia_data_inicial, rdia_data_final,"
        " rdia_prod_fkey, rdia_producao_inicial_qtde, rdia_producao_periodo_qtde,"
        " rdia_perda_producao_qtde, rdia_saldo_dia_anterior_qtde, rdia_diferenca_producao_qtde,"
        " rdia_venda_acumulada_qtde, rdia_venda_periodo_qtde, rdia_sessa_id)"
        " VALUES (NEWID(), $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
        {db::Value(s), db::Value(e), db::Value(key), k[0], k[1], k[2], db::Value(balance), k[3],
         v[0], v[1], db::Value(session)});
    ++written;
  }
  // Reached only after the last product; an exception before it leaves the delete and the inserts
  // uncommitted.
  tx.commit();
  return written;
}

// The suffix follows the case of the name, as the server tells names apart by case.
std::string sister_database(const std::string& database) {
  // One capital is enough: "Sales" gives "Sales_BB", while "sales" or a name without letters gets
  // "_bb". The unsigned char parameter matters, since isupper is undefined for negative values.
  const bool upper = std::any_of(database.begin(), database.end(),
                                 [](unsigned char c) { return std::isupper(c) != 0; });
  return database + (upper ? "_BB" : "_bb");
}

// Splits each order item into the part found in the sister database (com_nota) and the rest
// (sem_nota), one row per item. The transaction covers conn alone; the sister connection is only
// read.
long Gerar_Mapa_Vendas(db::Connection& conn, db::Connection& sister, const vb::DateTime& start,
                       const vb::DateTime& end, const std::string& session) {
  const db::Value from(month_start(start.date_part())), to(day(end.date_part(), 1));
  // The sort by order key keeps the items of an order together. The loop relies on it to spot an
  // order's first item and to query the sister database once per order.
  db::Recordset items = conn.open(
      "SELECT seli_pkey, seli_qty, seli_qty_cancelado, seli_unit_pric, seli_vivi_fkey,"
      " vivi_memo_interno, vivi_disc_valo FROM Sell_Order_Iten"
      " INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
      " WHERE vivi_regi_date >= $1 AND vivi_regi_date < $2 ORDER BY seli_vivi_fkey, seli_pkey",
      {from, to});
  Marn_Generic::TransactionScope tx(conn, "frmSell_Order_Report_New.Gerar_Mapa_Vendas");
  conn.execute("DELETE FROM Report_Corvesa_Vendas WHERE rvda_sessa_id = $1", {session});
  std::string order;
  // The order's items in the sister database: value and ICMS ST by item key.
  std::map<std::string, std::pair<vb::Currency, vb::Currency>> billed;
  vb::Currency sister_freight;
  long written = 0;
  for (; !items.EOF_(); items.MoveNext()) {
    const std::string item = items.Fields("seli_pkey").Value().text_or_empty();
    const std::string this_order = items.Fields("seli_vivi_fkey").Value().text_or_empty();
    const bool first = this_order != order;
    // These start at zero for every item and are filled only on an order's first one, so summing
    // the rows counts an order's freight and discount once.
    vb::Currency freight, discount, order_freight;
    if (first) {
      order = this_order;
      billed.clear();
      for (db::Recordset b =
               sister.open("SELECT seli_pkey, seli_qty * seli_unit_pric, seli_icms_valor_st FROM"
                           " Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                           {db::Value(order)});
           !b.EOF_(); b.MoveNext())
        billed[b.Fields(0).Value().text_or_empty()] = {money(b.Fields(1).Value()),
                                                       money(b.Fields(2).Value())};
      db::Recordset f = sister.open("SELECT vivi_carr_valo FROM Sell_Order WHERE vivi_pkey = $1",
                                    {db::Value(order)});
      sister_freight = f.EOF_() ? vb::Currency{} : money(f.Fields(0).Value());
      order_freight = sister_freight;
      const db::Value memo = items.Fields("vivi_memo_interno").Value();
      // The memo counts as freight only if it is numeric and the order's first item has a quantity
      // above zero and none cancelled. This amount goes to its own column and is separate from
      // order_freight, which comes from the sister order.
      if (vb::Val(items.Fields("seli_qty_cancelado").Value()) <= 0 &&
          vb::Val(items.Fields("seli_qty").Value()) > 0 && vb::IsNumeric(memo))
        freight = plain_number(Marn_Generic::SqlNumber(memo, 2));
      discount = plain_number(Marn_Generic::SqlNumber(items.Fields("vivi_disc_valo").Value(), 2));
    }
    // Items are matched by the same key in both databases. One missing from the sister has value
    // and ST of zero, so its whole net amount falls into the part without document.
    const auto found = billed.find(item);
    const vb::Currency value = found == billed.end() ? vb::Currency{} : found->second.first;
    const vb::Currency st = found == billed.end() ? vb::Currency{} : found->second.second;
    const vb::Currency with_document = value + order_freight;
    const vb::Currency net = money(items.Fields("seli_unit_pric").Value()) *
                             (money(items.Fields("seli_qty").Value()) -
                              money(items.Fields("seli_qty_cancelado").Value()));
    // The freight cancels out, leaving net less value. With price 10, quantity 8, 2 cancelled,
    // sister value 40 and freight 5, net is 60, with_document 45 and this 20; together they make
    // 65, net plus freight. It turns negative when the sister value exceeds net.
    const vb::Currency without_document = order_freight + net - with_document;
    conn.execute(
        "INSERT INTO Report_Corvesa_Vendas (rvda_pkey, rvda_seli_fkey, rvda_com_nota,"
        " rvda_icms_st, rvda_sem_nota, rvda_frete, rvda_desconto, rvda_sessa_id)"
        " VALUES (NEWID(), $1, $2, $3, $4, $5, $6, $7)",
        {db::Value(item), db::Value(with_document), db::Value(st), db::Value(without_document),
         db::Value(freight), db::Value(discount), db::Value(session)});
    ++written;
  }
  tx.commit();
  return written;
}

// Sums the session's rows for orders registered from the first of the month up to, but not
// including, the start day. A start on the first leaves that range empty, and every figure is then
// 0.00.
std::vector<std::pair<std::string, std::string>> sales_map_opening(db::Connection& conn,
                                                                   const vb::DateTime& start,
                                                                   const std::string& session) {
  // Each sum cut to two decimals, as the report shows it, 0.00 for none.
  const auto sum = [](const char* expression, const char* name) {
    // trunc cuts towards zero, so 12.349 gives 12.34; the cast after it only fixes two decimals
    // for the text.
    return std::string("trunc(COALESCE(SUM(") + expression + "), 0), 2)::numeric(19,2)::text AS " +
           name;
  };
  constexpr const char* kPallet = "seli_prod_bar__code = '000018'";
  // Opens a CASE that each caller finishes with its own value, ELSE and END. A null product code
  // takes the ELSE branch, as an item that is no pallet.
  const std::string pallet = std::string("CASE WHEN ") + kPallet + " THEN ";
  // The amounts total_oc, com and sem include pallets, with the pallet share beside them, whereas
  // qtde leaves pallets out. The discount lowers total_oc but not total_oc_palete.
  db::Recordset rs = conn.open(
      "SELECT " + sum("rvda_frete", "frete") + ", " + sum("rvda_desconto", "desconto") + ", " +
          sum("rvda_icms_st", "st") + ", " +
          sum("rvda_com_nota + rvda_sem_nota + rvda_icms_st - rvda_desconto", "total_oc") + ", " +
          sum((pallet + "rvda_com_nota + rvda_sem_nota + rvda_icms_st ELSE 0 END").c_str(),
              "total_oc_palete") +
          ", " + sum("rvda_com_nota", "com") + ", " +
          sum((pallet + "rvda_com_nota ELSE 0 END").c_str(), "com_palete") + ", " +
          sum("rvda_sem_nota", "sem") + ", " +
          sum((pallet + "rvda_sem_nota ELSE 0 END").c_str(), "sem_palete") + ", " +
          sum((pallet + "0 ELSE seli_qty END").c_str(), "qtde") + ", " +
          sum((pallet + "seli_qty ELSE 0 END").c_str(), "qtde_palete") +
          " FROM Report_Corvesa_Vendas INNER JOIN Sell_Order_Iten ON rvda_seli_fkey = seli_pkey"
          " INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
          " WHERE rvda_sessa_id = $1 AND vivi_regi_date >= $2 AND vivi_regi_date < $3",
      {db::Value(session), db::Value(month_start(start.date_part())),
       db::Value(start.date_part())});
  std::vector<std::pair<std::string, std::string>> out;
  // Aggregates without GROUP BY return exactly one row, so the fields can be read without testing
  // for the end. These names must match the aliases given above, and a new sum needs an entry in
  // both places.
  for (const char* name : {"frete", "desconto", "st", "total_oc", "total_oc_palete", "com",
                           "com_palete", "sem", "sem_palete", "qtde", "qtde_palete"})
    out.emplace_back(std::string("f_inicial_") + name, rs.Fields(name).Value().text_or_empty());
  return out;
}

}  // namespace analytics::report_selection
