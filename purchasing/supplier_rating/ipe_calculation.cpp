#include "purchasing/supplier_rating/ipe_calculation.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

#include "platform/db/recordset.h"
#include "platform/vb/strings.h"

namespace purchasing {

namespace {

// Keys are grouped and ordered by their lower-case text in bytewise order: the same groups as
// the case-insensitive keys give, without comparing through the collation row by row.

// Lists enter the statements as one parameter, their items apart by this character.
constexpr const char* kSeparator = "\x1f";

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += kSeparator;
    out += items[i];
  }
  return out;
}

// A number text of the server ("-12.5000") in ten-thousandths; nullopt when it is no number.
std::optional<std::int64_t> ten_thousandths(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t units = 0;
  int decimals = -1;
  bool digits = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && decimals < 0) {
      decimals = 0;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (decimals >= 4) continue;  // the columns hold four decimals
      units = units * 10 + (c - '0');
      if (decimals >= 0) ++decimals;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) units *= 10;
  return negative ? -units : units;
}

std::string decimal_text(std::int64_t ten_thousandths_value) {
  const std::int64_t a = ten_thousandths_value < 0 ? -ten_thousandths_value : ten_thousandths_value;
  return fmt::format("{}{}.{:04d}", ten_thousandths_value < 0 ? "-" : "", a / 10000, a % 10000);
}

// The receipts of purchase-order items: one row per link between an inbound item and the
// order item it received, with the net ordered quantity, the date counted and the delay. The
// rows written are those of pass A (`in_a`: entered in the period, with the chosen filters)
// and pass B: every other receipt of an item that pass A scored, whose inbound item pass A did
// not take. Both come from one reading of the links, so neither depends on the rows written.
// $1 run, $2 points per day, $3 the foreign-supplier rule; the caller appends the condition of
// pass A.
constexpr const char* kReceipts = R"(
INSERT INTO Report_IPE_N1 (rip1_run, rip1_dist_fkey, rip1_prod_fkey, rip1_buoi_fkey, rip1_buoi_qty,
  rip1_buoi_deli_date, rip1_fiit_fkey, rip1_fiit_qty, rip1_fiin_date, rip1_atraso, rip1_ipe,
  rip1_fiin_fkey, rip1_buyo_fkey, rip1_participacao, rip1_ipe_ponderado)
SELECT $1::text, w.buyo_dist_fkey, w.buoi_prod_fkey, w.buoi_pkey, w.q, w.buoi_data_entrega_orig_forn,
  w.fiit_pkey, w.fiit_qty, w.counted_date, w.delay, 100 - $2::float8 * w.delay, w.fiin_pkey,
  w.buyo_pkey, w.fiit_qty::float8 / w.q::float8,
  (w.fiit_qty::float8 / w.q::float8) * (100 - $2::float8 * w.delay)
FROM (
  SELECT r.*,
    bool_or(r.in_a) OVER (PARTITION BY lower(r.buoi_pkey::text) COLLATE "C") AS item_scored,
    bool_or(r.in_a) OVER (PARTITION BY lower(r.fiit_pkey::text) COLLATE "C") AS inbound_item_taken
  FROM (
    SELECT o.buyo_dist_fkey, i.buoi_prod_fkey, i.buoi_pkey, i.buoi_qty - i.buoi_canc_qty AS q,
      i.buoi_data_entrega_orig_forn, fi.fiit_pkey, fi.fiit_qty, f.fiin_pkey, o.buyo_pkey,
      CASE WHEN $3::boolean AND d.dist_stat = 'EX' THEN i.buoi_data_entrega_forn
           ELSE f.fiin_date END AS counted_date,
      CASE WHEN $3::boolean AND d.dist_stat = 'EX'
           THEN GREATEST(COALESCE(i.buoi_data_entrega_forn::date - i.buoi_data_entrega_orig_forn::date, 0), 0)
           ELSE GREATEST(COALESCE(f.fiin_date::date - i.buoi_data_entrega_orig_forn::date, 0), 0)
      END AS delay,
      COALESCE()";

// Closes kReceipts after the condition of pass A.
constexpr const char* kReceiptsEnd = R"(, false) AS in_a
    FROM Fiscal_Document_In_Item_Buy_Order_Item l
    JOIN Fiscal_Document_In_Item fi ON fi.fiit_pkey = l.fioi_fiit_fkey
    JOIN Fiscal_Document_In f ON f.fiin_pkey = fi.fiit_fiin_fkey
    JOIN Buy_Order_Iten i ON i.buoi_pkey = l.fioi_buoi_fkey
    JOIN Buy_Order o ON o.buyo_pkey = i.buoi_buyo_fkey
    JOIN Distributor d ON d.dist_pkey = f.fiin_dist_fkey
    WHERE i.buoi_qty - i.buoi_canc_qty > 0) r) w
WHERE w.in_a OR (w.item_scored AND NOT w.inbound_item_taken))";

}  // namespace

std::int64_t ipe_round_cents(double value) {
  if (value == 0 || value != value) return 0;
  // 15 significant digits: d.dddddddddddddde±x
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  const std::string text(buffer);
  const bool negative = text[0] == '-';
  const std::size_t e = text.find('e');
  std::int64_t digits = 0;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] >= '0' && text[i] <= '9') digits = digits * 10 + (text[i] - '0');
  const int exponent = std::atoi(text.c_str() + e + 1);
  // value = digits * 10^(exponent - 14); in hundredths: digits * 10^(exponent - 12).
  const int shift = 12 - exponent;
  std::int64_t cents = 0;
  if (shift <= 0) {
    cents = digits;
    for (int s = 0; s < -shift && s < 6; ++s) cents *= 10;
  } else if (shift <= 16) {
    std::int64_t divisor = 1;
    for (int s = 0; s < shift; ++s) divisor *= 10;
    cents = digits / divisor;
    if ((digits % divisor) * 2 >= divisor) ++cents;  // a half goes away from zero
  }
  return negative ? -cents : cents;
}

const std::vector<IpeClassRange>& IpeClasses::ranges(db::Connection& conn) {
  if (loaded_) return ranges_;
  db::Recordset rs = conn.open(
      "SELECT ripe_classificacao_inicio::text AS upper_end, ripe_classificacao_fim::text AS"
      " lower_end, btrim(ripe_classificacao) AS label FROM Report_IPE_Classification"
      " ORDER BY ripe_classificacao_inicio DESC NULLS LAST, ripe_pkey");
  ranges_.clear();
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::optional<std::int64_t> upper = ten_thousandths(rs.Fields(0).Value().text_or_empty());
    const std::optional<std::int64_t> lower = ten_thousandths(rs.Fields(1).Value().text_or_empty());
    // A range without both ends holds no value; it keeps its place in the order.
    IpeClassRange range;
    range.upper = upper && lower ? *upper : -1;
    range.lower = upper && lower ? *lower : 0;
    range.label = rs.Fields(2).Value().text_or_empty();
    ranges_.push_back(std::move(range));
  }
  loaded_ = !ranges_.empty();
  return ranges_;
}

std::string IpeClasses::classify(db::Connection& conn, double value) {
  const std::int64_t v = ipe_round_cents(value) * 100;
  for (const IpeClassRange& r : ranges(conn))
    if (r.lower <= v && v <= r.upper) return r.label;
  return "";
}

std::string new_ipe_run(db::Connection& conn) {
  return conn.open("SELECT NEWID()::text").Fields(0).Value().text_or_empty();
}

void discard_ipe_run(db::Connection& conn, const std::string& run) {
  const db::Value key(run);
  conn.execute("DELETE FROM Report_IPE_N1 WHERE rip1_run = $1", {key});
  conn.execute("DELETE FROM Report_IPE_N2 WHERE rip2_run = $1", {key});
  conn.execute("DELETE FROM Report_IPE_N3 WHERE rip3_run = $1", {key});
}

void ipe_level_1(db::Connection& conn, const std::string& run, const IpeParameters& p) {
  std::vector<db::Value> params{db::Value(run), db::Value(p.points_per_day),
                                db::Value(p.foreign_on_supplier_date)};
  const auto param = [&](db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  };
  // The run sorts and groups every receipt of the period: in memory, for this transaction only.
  conn.execute("SET LOCAL work_mem = '64MB'");
  // Pass A: the receipts entered in the period, whole days, with the chosen filters; pass B
  // comes with it.
  std::string where = "f.fiin_in___date >= " + param(db::Value(p.start.to_sql_text())) +
                      "::date AND f.fiin_in___date < " + param(db::Value(p.end.to_sql_text())) +
                      "::date + 1";
  if (!p.suppliers.empty())
    where += " AND o.buyo_dist_fkey = ANY(string_to_array(" +
             param(db::Value(joined(p.suppliers))) + ", chr(31))::citext[])";
  if (p.type == IpeParameters::Type::Undefined) where += " AND d.dist_dity_fkey IS NULL";
  if (p.type == IpeParameters::Type::One)
    where += " AND d.dist_dity_fkey = " + param(db::Value(p.type_key)) + "::citext";
  if (!p.buyer_key.empty())
    where += " AND o.buyo_buye_empl_fkey = " + param(db::Value(p.buyer_key)) + "::citext";
  conn.execute(std::string(kReceipts) + where + kReceiptsEnd, params);

  // Pass C: the quantity still open of each item, counted as delivered today.
  conn.execute(R"(
INSERT INTO Report_IPE_N1 (rip1_run, rip1_dist_fkey, rip1_prod_fkey, rip1_buoi_fkey, rip1_buoi_qty,
  rip1_buoi_deli_date, rip1_fiit_qty, rip1_atraso, rip1_ipe, rip1_buyo_fkey, rip1_participacao,
  rip1_ipe_ponderado)
SELECT $1::text, g.dist, g.prod, g.buoi, g.ordered, g.deli, g.ordered - g.delivered, g.delay,
  100 - $2::float8 * g.delay, g.buyo, (g.ordered - g.delivered)::float8 / g.ordered::float8,
  ((g.ordered - g.delivered)::float8 / g.ordered::float8) * (100 - $2::float8 * g.delay)
FROM (
  SELECT max(rip1_buoi_fkey::text COLLATE "C") AS buoi, max(rip1_buoi_qty) AS ordered, sum(rip1_fiit_qty) AS delivered,
    max(rip1_dist_fkey::text COLLATE "C") AS dist, max(rip1_prod_fkey::text COLLATE "C") AS prod, max(rip1_buoi_deli_date) AS deli,
    max(rip1_buyo_fkey::text COLLATE "C") AS buyo,
    GREATEST(COALESCE(GETDATE()::date - max(rip1_buoi_deli_date)::date, 0), 0) AS delay
  FROM Report_IPE_N1 WHERE rip1_run = $1::text GROUP BY lower(rip1_buoi_fkey::text) COLLATE "C") g
WHERE g.ordered > g.delivered)",
               {db::Value(run), db::Value(p.points_per_day)});
}

void ipe_level_2(db::Connection& conn, const std::string& run) {
  conn.execute(R"(
INSERT INTO Report_IPE_N2 (rip2_run, rip2_dist_fkey, rip2_prod_fkey, rip2_buoi_fkey, rip2_buoi_qty,
  rip2_buoi_deli_date, rip2_ipe, rip2_buyo_fkey, rip2_participacao, rip2_ipe_ponderado)
SELECT $1::text, g.dist, g.prod, g.buoi, g.qty, g.deli, g.ipe, g.buyo,
  g.qty::float8 / (sum(g.qty) OVER w)::float8, (g.qty::float8 / (sum(g.qty) OVER w)::float8) * g.ipe
FROM (
  SELECT max(rip1_buoi_fkey::text COLLATE "C") AS buoi, max(rip1_dist_fkey::text COLLATE "C") AS dist, max(rip1_prod_fkey::text COLLATE "C") AS prod,
    max(rip1_buoi_qty) AS qty, max(rip1_buoi_deli_date) AS deli, max(rip1_buyo_fkey::text COLLATE "C") AS buyo,
    CASE WHEN sum(rip1_ipe_ponderado) <= 100 THEN sum(rip1_ipe_ponderado) ELSE 100 END AS ipe
  FROM Report_IPE_N1 WHERE rip1_run = $1::text GROUP BY lower(rip1_buoi_fkey::text) COLLATE "C") g
WINDOW w AS (PARTITION BY lower(g.dist::text) COLLATE "C"))",
               {db::Value(run)});
}

void ipe_level_3(db::Connection& conn, const std::string& run, IpeClasses& classes) {
  std::vector<std::string> uppers, lowers, labels;
  for (const IpeClassRange& r : classes.ranges(conn)) {
    uppers.push_back(decimal_text(r.upper));
    lowers.push_back(decimal_text(r.lower));
    labels.push_back(r.label);
  }
  conn.execute(R"(
INSERT INTO Report_IPE_N3 (rip3_run, rip3_dist_fkey, rip3_ipe, rip3_ipe_classificacao)
SELECT $1::text, s.dist, s.ipe, COALESCE((
  SELECT c.label FROM unnest(string_to_array($2, chr(31))::numeric[],
    string_to_array($3, chr(31))::numeric[], string_to_array($4, chr(31)))
    WITH ORDINALITY AS c(upper_end, lower_end, label, n)
  WHERE c.lower_end <= s.ipe AND s.ipe <= c.upper_end ORDER BY c.n LIMIT 1), '')
FROM (SELECT max(rip2_dist_fkey::text COLLATE "C") AS dist, round(sum(rip2_ipe_ponderado)::numeric, 2) AS ipe
      FROM Report_IPE_N2 WHERE rip2_run = $1::text
      GROUP BY lower(rip2_dist_fkey::text) COLLATE "C") s)",
               {db::Value(run), db::Value(joined(uppers)), db::Value(joined(lowers)),
                db::Value(joined(labels))});
}

}  // namespace purchasing
