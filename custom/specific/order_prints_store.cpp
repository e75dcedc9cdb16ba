/*
 * Looks up orders, payables, receivables and a few descriptions for the order prints and trade
 * bills. order_head() turns an order key into its trimmed number, and the queries by number then
 * cover every order bearing it, not just the one printed. Those queries trim the stored number but
 * not the argument, so callers must pass it trimmed, as order_head() returns it.
 */
#include "custom/specific/order_prints_store.h"

#include "platform/vb/strings.h"

namespace custom::order_prints_store {
namespace {

// Collects the first column of the rows, trimmed, so a query handed to it must select the key
// first.
std::vector<std::string> keys_of(db::Recordset rs) {
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(vb::Trim(rs.Fields(0).Value().text_or_empty()));
  return out;
}

// Builds a PostgreSQL array literal so that a list fits in one parameter: A and B become
// {"A","B"}. Every element is quoted, which keeps commas and braces inside it from splitting the
// list, and quotes and backslashes get a backslash in front. An empty list gives {}.
std::string text_array(const std::vector<std::string>& items) {
  std::string out = "{";
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string item = items[i];
    std::string quoted;
    for (char c : item) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    out += (i ? ",\"" : "\"") + quoted + "\"";
  }
  return out + "}";
}

}  // namespace

OrderHead order_head(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs =
      conn.open("SELECT vivi_docu_numb, vivi_mone_fkey FROM Sell_Order WHERE vivi_pkey = $1",
                {db::Value(order_key)});
  // An unknown order gives found = false with both texts empty; found is what tells it from an
  // order without number or currency.
  if (rs.EOF_()) return {};
  return {true, vb::Trim(rs.Fields(0).Value().text_or_empty()),
          vb::Trim(rs.Fields(1).Value().text_or_empty())};
}

long negative_items(db::Connection& conn, const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT count(*) FROM Sell_Order_Iten i JOIN Sell_Order v ON i.seli_vivi_fkey ="
      " v.vivi_pkey WHERE btrim(v.vivi_docu_numb) = $1 AND i.seli_qty < 0",
      {db::Value(number)});
  // A count without grouping returns one row even when nothing matches, so no test for an empty
  // result is needed.
  return rs.Fields(0).Value().to_long();
}

// The COALESCE keeps payables that have no cash-flow account: a null compared with <> would yield
// null and drop them.
std::vector<std::string> reserve_payables(db::Connection& conn, const std::string& number,
                                          const std::string& excluded) {
  return keys_of(
      conn.open("SELECT p.topa_pkey FROM Account_ToPay p JOIN Sell_Order v ON v.vivi_pkey ="
                " p.topa_vivi_fkey WHERE btrim(v.vivi_docu_numb) = $1 AND "
                "COALESCE(p.topa_cafl_fkey, '') <> $2"
                " ORDER BY p.topa_pkey",
                {db::Value(number), db::Value(excluded)}));
}

// With no types the ANY test matches nothing and only the late type is left. For that type a
// receivable due on its issue day is left out, one due the day after is taken, and a null in
// either date leaves it out.
std::vector<std::string> trade_bill_receivables(db::Connection& conn, const std::string& number,
                                                const std::vector<std::string>& types,
                                                const std::string& late_type) {
  return keys_of(conn.open(
      "SELECT r.tore_pkey FROM Account_ToReceive r JOIN Sell_Order v ON v.vivi_pkey ="
      " r.tore_vivi_fkey WHERE btrim(v.vivi_docu_numb) = $1 AND (r.tore_acpa_fkey = "
      "ANY($2::citext[])"
      " OR (r.tore_acpa_fkey = $3 AND r.tore_due__date > r.tore_prin_date)) ORDER BY r.tore_pkey",
      {db::Value(number), db::Value(text_array(types)), db::Value(late_type)}));
}

// One query per key, which keeps the caller's order and repeats a key given twice. Keys that find
// no row are skipped, so the result can be shorter than the list and must not be matched to it by
// position.
std::vector<Receivable> receivables(db::Connection& conn, const std::vector<std::string>& keys) {
  std::vector<Receivable> out;
  for (const std::string& key : keys) {
    db::Recordset rs =
        conn.open("SELECT tore_valu FROM Account_ToReceive WHERE tore_pkey = $1", {db::Value(key)});
    if (!rs.EOF_()) out.push_back({key, rs.Fields(0).Value().to_double()});
  }
  return out;
}

// Goes by the order's key, so receivables of other orders with the same number are not included,
// unlike in trade_bill_receivables().
std::vector<Receivable> order_receivables(db::Connection& conn, const std::string& order_key) {
  std::vector<Receivable> out;
  db::Recordset rs = conn.open(
      "SELECT tore_pkey, tore_valu FROM Account_ToReceive WHERE tore_vivi_fkey = $1 ORDER BY"
      " tore_pkey",
      {db::Value(order_key)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {vb::Trim(rs.Fields(0).Value().text_or_empty()), rs.Fields(1).Value().to_double()});
  return out;
}

// Returned as stored, untrimmed; empty for an unknown currency.
std::string currency_description(db::Connection& conn, const std::string& currency) {
  db::Recordset rs =
      conn.open("SELECT mone_desc FROM monetary WHERE mone_pkey = $1", {db::Value(currency)});
  return rs.EOF_() ? "" : rs.Fields(0).Value().text_or_empty();
}

// Should several branches share the code, the one with the lowest key decides.
std::string branch_country(db::Connection& conn, const std::string& branch) {
  db::Recordset rs =
      conn.open("SELECT site_coun FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
                {db::Value(branch)});
  return rs.EOF_() ? "" : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace custom::order_prints_store
