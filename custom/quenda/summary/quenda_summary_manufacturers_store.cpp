// The manufacturers panel's reads: every key and date is a parameter; the keys travel as one
// text split by the unit separator.
#include <string>
#include <vector>

#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "custom/quenda/summary/quenda_summary_store.h"
#include "platform/vb/strings.h"

namespace custom::quenda_summary {

namespace {

// Must stay the same character as the E'\x1f' in the queries' string_to_array calls, or the joined
// keys would no longer split into separate ones.
constexpr const char* kSeparator = "\x1f";

// A sum over no rows or a NULL amount counts as zero, so callers can add the results without
// testing them.
double value_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

// Whole days: from the start's midnight to the midnight after the end.
std::vector<db::Value> period(vb::DateTime start, vb::DateTime end) {
  // These two values fill $1 and $2, so the callers append their key text afterwards as $3. For 1
  // to 31 January the bounds are 1 January and 1 February at midnight, and the queries compare
  // with >= and <, which keeps a document dated 18:00 on the 31st.
  return {db::Value(start.date_part()),
          db::Value(vb::DateTime::from_day_number(end.date_part().day_number() + 1))};
}

}  // namespace

std::optional<Manufacturer> manufacturer(const std::string& key) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT TRIM(fact_code) AS c, TRIM(fact_desc) AS d FROM Factory WHERE fact_pkey = $1",
      std::vector<db::Value>{db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Manufacturer{core::text_of(rs, "c"), core::text_of(rs, "d")};
}

// Returns one entry per manufacturer that has sale items in the period. The sales drive the outer
// query, so a manufacturer with purchases but no sales gets no entry, and callers can't count on
// one entry per key.
std::vector<ManufacturerBilling> manufacturer_billing(const std::vector<std::string>& keys,
                                                      vb::DateTime start, vb::DateTime end) {
  std::vector<db::Value> params = period(start, end);
  params.emplace_back(vb::Join(keys, kSeparator));
  // A purchase of the row's manufacturer's products in the period, on `items` of `documents`.
  const auto purchases = [](const char* items, const char* documents, const char* item,
                            const char* doc) {
    // With fiit and fiin this sums fiit_qty * fiit_unit_pric over items joined on fiit_fiin_fkey =
    // fiin_pkey. It is a subquery tied to the outer row's manufacturer because joining the
    // purchases to the sale items directly would repeat amounts and inflate both sums. It reuses
    // $1 and $2, so it adds no parameters.
    return std::string("(SELECT COALESCE(SUM(") + item + "_qty * " + item +
           "_unit_pric), 0) FROM " + items + " JOIN Product AS Prod_Compra ON " + item +
           "_prod_fkey = Prod_Compra.prod_pkey" + " JOIN " + documents + " ON " + item + "_" + doc +
           "_fkey = " + doc + "_pkey" + " JOIN Moviment_Type AS Moty_Compra ON " + doc +
           "_moty_fkey = Moty_Compra.moty_pkey" +
           " WHERE Prod_Compra.prod_fact_fkey = Prod_Principal.prod_fact_fkey AND " + doc +
           "_date >= $1::timestamp AND " + doc + "_date < $2::timestamp AND" +
           " Moty_Compra.moty_compra = 1)";
  };
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT Prod_Principal.prod_fact_fkey AS k, MAX(fact_code) || ' - ' ||"
      " MAX(TRIM(fact_desc)) AS t, SUM(fiot_qty * fiot_unit_pric) AS d, " +
          purchases("Fiscal_Document_In_Item", "Fiscal_Document_In", "fiit", "fiin") + " AS i, " +
          purchases("Fiscal_Document_Out_Item", "Fiscal_Document_Out", "fiot", "fiou") +
          " AS o FROM Fiscal_Document_Out_Item JOIN Product AS Prod_Principal ON fiot_prod_fkey ="
          " Prod_Principal.prod_pkey JOIN Factory ON Prod_Principal.prod_fact_fkey = fact_pkey"
          " JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey JOIN Moviment_Type ON"
          " fiou_moty_fkey = moty_pkey WHERE Prod_Principal.prod_fact_fkey ="
          " ANY(string_to_array($3, E'\\x1f')) AND fiou_date >= $1::timestamp AND fiou_date <"
          " $2::timestamp AND moty_venda = 1 GROUP BY Prod_Principal.prod_fact_fkey"
          " ORDER BY MAX(TRIM(fact_desc)), Prod_Principal.prod_fact_fkey",
      params);
  std::vector<ManufacturerBilling> out;
  // The values are given by position: key, title, direct sales, purchases on incoming documents,
  // purchases on outgoing ones. Changing the order here would swap amounts silently, as the last
  // three are all plain numbers.
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "k"), core::text_of(rs, "t"), value_of(rs, "d"),
                   value_of(rs, "i"), value_of(rs, "o")});
  return out;
}

// Per sheet: its finished product (the highest key naming it) and the cost share of the
// manufacturer's components, summed over the components alone (the finished products are not
// joined in, so a sheet named by two products is not counted twice).
double indirect_billing(const std::string& key, vb::DateTime start, vb::DateTime end) {
  // Here $3 is one manufacturer key and not a joined list, so the query compares it with = and the
  // caller runs it once per manufacturer.
  std::vector<db::Value> params = period(start, end);
  params.emplace_back(key);
  // Each sheet's share is the manufacturer's component cost over the cost of all the sheet's
  // components. With 30 of 120 the share is 0.25, and 1000 sold of the finished product adds 250.
  // A manufacturer cost of zero gives a share of 1, and a zero sheet total is replaced by the
  // manufacturer's own cost, which avoids dividing by zero. A sheet that no product names finds no
  // sales and adds 0.
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT COALESCE(SUM(sold.vd * sheet.share), 0) AS v FROM (SELECT m.prmi_prmo_fkey,"
      " (SELECT MAX(f.prod_pkey) FROM Product AS f WHERE f.prod_prmo_fkey = m.prmi_prmo_fkey)"
      " AS finished, CASE WHEN SUM(m.prmi_qty * p.prod_buy__pric) = 0 THEN 1 ELSE"
      " SUM(m.prmi_qty * p.prod_buy__pric) / COALESCE(NULLIF((SELECT SUM(s.prmi_qty *"
      " q.prod_buy__pric) FROM Product_Mount_Iten AS s JOIN Product AS q ON s.prmi_prod_fkey ="
      " q.prod_pkey WHERE s.prmi_prmo_fkey = m.prmi_prmo_fkey), 0), SUM(m.prmi_qty *"
      " p.prod_buy__pric)) END AS share FROM Product_Mount_Iten AS m JOIN Product AS p ON"
      " m.prmi_prod_fkey = p.prod_pkey JOIN Factory ON p.prod_fact_fkey = fact_pkey WHERE"
      " p.prod_fact_fkey = $3 GROUP BY m.prmi_prmo_fkey) AS sheet JOIN LATERAL (SELECT"
      " COALESCE(SUM(fiot_qty * fiot_unit_pric), 0) AS vd FROM Fiscal_Document_Out_Item JOIN"
      " Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey JOIN Moviment_Type ON fiou_moty_fkey ="
      " moty_pkey WHERE fiot_prod_fkey = sheet.finished AND fiou_date >= $1::timestamp AND"
      " fiou_date < $2::timestamp AND moty_venda = 1) AS sold ON TRUE",
      params);
  return rs.EOF_() ? 0.0 : value_of(rs, "v");
}

// Totals import orders by currency and manufacturer without converting, so amounts of different
// currencies must not be added together. The period is tested on the order's registration date,
// and an order without a matching currency row is dropped by the inner join.
std::vector<ImportTotal> import_orders(const std::vector<std::string>& keys, vb::DateTime start,
                                       vb::DateTime end) {
  std::vector<db::Value> params = period(start, end);
  params.emplace_back(vb::Join(keys, kSeparator));
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT buyo_impo_mone_fkey AS c, MAX(TRIM(mone_desc)) AS d, MAX(TRIM(mone_symb)) AS s,"
      " prod_fact_fkey AS m, SUM(buoi_qty * buoi_unit_pric) AS t FROM Buy_Order_Iten JOIN"
      " Buy_Order ON buoi_buyo_fkey = buyo_pkey JOIN Product ON buoi_prod_fkey = prod_pkey JOIN"
      " Monetary ON buyo_impo_mone_fkey = mone_pkey WHERE buyo_regi_date >= $1::timestamp AND"
      " buyo_regi_date < $2::timestamp AND buyo_impo = 1 AND prod_fact_fkey ="
      " ANY(string_to_array($3, E'\\x1f')) GROUP BY buyo_impo_mone_fkey, prod_fact_fkey"
      " ORDER BY buyo_impo_mone_fkey, prod_fact_fkey",
      params);
  std::vector<ImportTotal> out;
  // The rows arrive sorted by currency and then manufacturer, so the entries of one currency stand
  // next to each other.
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "c"), core::text_of(rs, "d"), core::text_of(rs, "s"),
                   core::trimmed(rs, "m"), value_of(rs, "t")});
  return out;
}

}  // namespace custom::quenda_summary
