/*
 * Reads the inputs of the requirement breakdown and writes its result to `MRP_1`, each function
 * turning one SQL statement into plain structs or back. The state lives in the table, not here:
 * `prepare` empties it, `insert` and `copy_indirect` add rows, `walk_rows` hands a product's rows
 * back in limit-date order, and `write_consumptions` stores what the caller worked out for them,
 * matched by `mrp1_id`. Bulk writes go through `Batch`, which packs each column into one text
 * parameter that PostgreSQL unpacks with `unnest`. No function opens or commits a transaction, so
 * the caller must hold one around the sequence.
 */
#include "purchasing/replenishment/mrp_store.h"

#include <fmt/format.h>

#include "core/data/recordset_fields.h"

namespace purchasing::replenishment::mrp {

namespace {

// The same character as `chr(31)` in the SQL, so both must change together. A value that contained
// it would be split in two and shift the rest of its column.
constexpr char kSeparator = '\x1f';

// Columns of a batch, each sent as one text whose values are separated by chr(31); an empty
// value stands for NULL.
class Batch {
 public:
  // The column count is fixed here, and `add` indexes without a range check, so `column` must stay
  // below it.
  explicit Batch(int columns) : columns_(columns) {}
  // Each column must get exactly one `add` per row, followed by one `end_row`. The separator
  // depends on `rows_`, not on the text being non-empty, so leading empty values keep their place:
  // "", "A", "" becomes two separators around A and unpacks to NULL, A, NULL.
  void add(int column, const std::string& value) {
    std::string& c = columns_[column];
    if (rows_ > 0) c += kSeparator;
    c += value;
  }
  void end_row() { ++rows_; }
  int rows() const { return rows_; }
  // Parameters come out in column order, so column 0 is bound to `$1`. A one-row batch with an
  // empty value sends an empty text, which PostgreSQL turns into an empty array; `unnest` pads it
  // to NULL beside the longer columns.
  std::vector<db::Value> params() const {
    std::vector<db::Value> out;
    for (const std::string& c : columns_) out.push_back(db::Value(c));
    return out;
  }

 private:
  std::vector<std::string> columns_;
  int rows_ = 0;
};

// Fixed notation with a point and ten decimals, such as 2.5 to "2.5000000000", so the text casts
// to numeric without an exponent. Digits beyond the tenth decimal are rounded away.
std::string number(double value) { return fmt::format("{:.10f}", value); }

// Converts the zero-based batch column to the one-based placeholder: `column(0, "citext[]")` reads
// `$1`. The third argument of `string_to_array` is what turns empty values into NULL.
std::string column(int index, const char* type) {
  return fmt::format("string_to_array(${}::text, chr(31), '')::{}", index + 1, type);
}

// A NULL quantity or lead time counts as 0, so the sums built on it stay plain numbers.
double num(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

// Expects the result to hold the columns of `kNeedColumns`; both queries that call it select them.
NeedRow need_row(const db::Recordset& rs) {
  NeedRow n;
  n.product = core::trimmed(rs, "prod_pkey");
  n.warehouse = core::trimmed(rs, "almx_pkey");
  // The physical balance adds what is reserved, directly or indirectly, back to the available
  // stock: 5 available, 2 indirectly reserved and 3 locked give 10.
  n.physical = num(rs, "stoc_actu_qty") + num(rs, "empenho_indireto") + num(rs, "stoc_lock_qty");
  n.quarantine = num(rs, "em_quarentena");
  n.on_order = num(rs, "encomendado");
  n.production = num(rs, "em_producao");
  n.need = num(rs, "necessidade");
  n.lead_time = num(rs, "lead_time_reposicao");
  n.production_lead_time = num(rs, "lead_time_producao");
  return n;
}

// Relies on the aliases N, S and P, so each statement using it must join the need report, stock
// and product under those names.
constexpr const char* kNeedColumns =
    "N.prod_pkey, S.stoc_almx_fkey AS almx_pkey, N.stoc_actu_qty, N.Empenho_Indireto,"
    " N.stoc_lock_qty, N.em_quarentena, N.Encomendado, N.em_producao, N.Necessidade,"
    " P.prod_lead_time AS lead_time_reposicao, P.prod_lead_time_parcial AS lead_time_producao";

}  // namespace

void prepare(db::Connection& conn) {
  // EXCLUSIVE mode holds off other writers until the transaction ends, while plain reads go on and
  // see the previous rows until commit. PostgreSQL rejects LOCK TABLE outside a transaction block.
  // Locking before the delete keeps another run from adding rows in between.
  conn.execute("LOCK TABLE MRP_1 IN EXCLUSIVE MODE");
  conn.execute("DELETE FROM MRP_1");
}

// Both joins are inner, so a need without a product or a stock row is left out. A NULL need fails
// the comparison and is left out too.
std::vector<NeedRow> positive_needs(db::Connection& conn) {
  db::Recordset rs = conn.open(std::string("SELECT ") + kNeedColumns +
                               " FROM Report_Necessidade_Compra N"
                               " JOIN Product P ON N.prod_pkey = P.prod_pkey"
                               " JOIN Stock S ON N.stoc_pkey = S.stoc_pkey"
                               " WHERE N.Necessidade > 0 ORDER BY N.prod_pkey");
  std::vector<NeedRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(need_row(rs));
  return out;
}

std::vector<IndirectPath> indirect_paths(db::Connection& conn) {
  // Unlike `positive_needs`, this takes components whatever their own need, and the LEFT JOIN
  // keeps those without a stock row, whose warehouse column is then NULL. Ordering by component
  // first keeps its paths adjacent for the caller.
  db::Recordset rs =
      conn.open(std::string("SELECT E.Necessidade_prod_pkey_fkey AS assembled, E.Multiplicador, ") +
                kNeedColumns +
                " FROM Report_Necessidade_Compra_Empenho_Indireto E"
                " JOIN Product P ON E.prod_pkey = P.prod_pkey"
                " JOIN Report_Necessidade_Compra N ON E.prod_pkey = N.prod_pkey"
                " LEFT JOIN Stock S ON N.stoc_pkey = S.stoc_pkey ORDER BY E.prod_pkey, E.Pkey");
  std::vector<IndirectPath> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "assembled"), num(rs, "multiplicador"), need_row(rs)});
  return out;
}

std::vector<Reservation> reservations(db::Connection& conn, const std::string& warehouse,
                                      const std::vector<std::string>& products) {
  std::string packed;
  // The keys travel as one parameter, so the statement text is the same for any number of
  // products. An empty list packs to an empty text, which unpacks to an empty array and matches no
  // row.
  for (std::size_t i = 0; i < products.size(); ++i) packed += (i ? "\x1f" : "") + products[i];
  // The LEFT JOINs keep reservations that have no production or service order; those columns are
  // then NULL. Ordering by `stol_pkey` within a product makes the sequence repeatable.
  db::Recordset rs = conn.open(
      "SELECT stoc_prod_fkey, stol_qty, stol_seli_fkey, pror_pkey, oser_pkey,"
      " oser_previsao_atendimento, oser_regi_date FROM Stock_Lock"
      " INNER JOIN Stock ON stol_stoc_fkey = stoc_pkey"
      " LEFT JOIN Production_Order_Moviment_Itens ON stol_poit_fkey = poit_pkey"
      " LEFT JOIN Production_Order ON poit_pror_fkey = pror_pkey"
      " LEFT JOIN OS_Itens ON stol_osit_fkey = osit_pkey"
      " LEFT JOIN OS ON osit_oser_fkey = oser_pkey"
      " WHERE stoc_almx_fkey = $1 AND stoc_prod_fkey = ANY(string_to_array($2::text,"
      " chr(31))::citext[]) ORDER BY stoc_prod_fkey, stol_pkey",
      {db::Value(warehouse), db::Value(packed)});
  std::vector<Reservation> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Reservation r;
    r.product = core::trimmed(rs, "stoc_prod_fkey");
    r.quantity = num(rs, "stol_qty");
    r.item = core::trimmed(rs, "stol_seli_fkey");
    r.order = core::trimmed(rs, "pror_pkey");
    r.service_order = core::trimmed(rs, "oser_pkey");
    r.service_forecast = core::date_of(rs, "oser_previsao_atendimento");
    r.service_registered = core::date_of(rs, "oser_regi_date");
    out.push_back(std::move(r));
  }
  return out;
}

std::optional<vb::DateTime> item_delivery(db::Connection& conn, const std::string& item) {
  db::Recordset rs = conn.open("SELECT seli_deli_date FROM Sell_Order_Iten WHERE seli_pkey = $1",
                               {db::Value(item)});
  // An unknown item gives no date instead of an error.
  return rs.EOF_() ? std::nullopt : core::date_of(rs, 0);
}

std::optional<vb::DateTime> order_planned(db::Connection& conn, const std::string& order) {
  db::Recordset rs = conn.open("SELECT pror_prev_date FROM Production_Order WHERE pror_pkey = $1",
                               {db::Value(order)});
  return rs.EOF_() ? std::nullopt : core::date_of(rs, 0);
}

void insert(db::Connection& conn, const std::vector<Requirement>& rows) {
  // Nothing to write, so no statement is sent.
  if (rows.empty()) return;
  Batch b(20);
  for (const Requirement& r : rows) {
    // The order of these texts, of the numbers below and of `types` must match the aliases in the
    // `unnest` list, since values are tied to columns by position alone. Texts fill columns 0 to
    // 6, numbers 7 to 15, then come the dates, the source row and the sequence.
    const std::string texts[] = {r.product,    r.direct_item, r.direct_order, r.direct_service,
                                 r.final_item, r.final_order, r.final_service};
    for (int i = 0; i < 7; ++i) b.add(i, texts[i]);
    const double numbers[] = {
        r.lead_time, r.production_lead_time, r.admin_lead_time, r.required, r.physical,
        r.on_order,  r.production,           r.quarantine,      r.need};
    for (int i = 0; i < 9; ++i) b.add(7 + i, number(numbers[i]));
    b.add(16, r.delivery.to_sql_text());
    b.add(17, r.limit.to_sql_text());
    // Rows without a source row send an empty text, stored as NULL.
    b.add(18, r.indirect_of ? std::to_string(*r.indirect_of) : std::string());
    // Read before `end_row`, so the rows are numbered 0, 1, 2. The statement sorts by this number
    // to insert in the order of `rows`, which matters because `walk_rows` breaks ties on
    // `mrp1_id`.
    b.add(19, std::to_string(b.rows()));
    b.end_row();
  }
  std::string select;
  const char* types[] = {"citext[]",  "citext[]",    "citext[]",    "citext[]",  "citext[]",
                         "citext[]",  "citext[]",    "numeric[]",   "numeric[]", "numeric[]",
                         "numeric[]", "numeric[]",   "numeric[]",   "numeric[]", "numeric[]",
                         "numeric[]", "timestamp[]", "timestamp[]", "bigint[]",  "integer[]"};
  for (int i = 0; i < 20; ++i) select += (i ? ", " : "") + column(i, types[i]);
  conn.execute(
      "INSERT INTO MRP_1 (mrp1_prod_fkey, mrp1_requisitante_direto_seli_fkey,"
      " mrp1_requisitante_direto_pror_fkey, mrp1_requisitante_direto_oser_fkey,"
      " mrp1_requisitante_final_seli_fkey, mrp1_requisitante_final_pror_fkey,"
      " mrp1_requisitante_final_oser_fkey, mrp1_lead_time_reposicao, mrp1_lead_time_produtivo,"
      " mrp1_lead_time_admin, mrp1_saldo_empenhado, mrp1_consumo_saldo_fisico,"
      " mrp1_consumo_saldo_encomendado, mrp1_consumo_saldo_em_producao,"
      " mrp1_consumo_saldo_em_quarentena, mrp1_consumo_saldo_necessidade, mrp1_data_entrega,"
      " mrp1_data_limite, mrp1_indireto_id) SELECT p, ds, dp, dos, fs, fp, fos, lr, lp, la, q, cf,"
      " ce, cp, cq, cn, de, dl, ii FROM unnest(" +
          select +
          ") AS x(p, ds, dp, dos, fs, fp, fos, lr, lp, la, q, cf, ce, cp, cq, cn, de, dl, ii, n)"
          " ORDER BY n",
      b.params());
}

void delete_product(db::Connection& conn, const std::string& product) {
  conn.execute("DELETE FROM MRP_1 WHERE mrp1_prod_fkey = $1", {db::Value(product)});
}

void copy_indirect(db::Connection& conn, const std::string& component, const std::string& assembled,
                   double multiplier) {
  // Each copy keeps its source's requesters, lead times and dates, and records the source's
  // `mrp1_id`. The quantity is cut, not rounded, to three decimals: 7 times 0.3333 is 2.3331 and
  // becomes 2.333. Consumptions start at 0, so they hold nothing until `write_consumptions` runs.
  // Blank requester keys become NULL. The source is read as it stands when the statement starts,
  // so the assembled product's rows must be complete first.
  conn.execute(
      "INSERT INTO MRP_1 (mrp1_prod_fkey, mrp1_requisitante_direto_seli_fkey,"
      " mrp1_requisitante_direto_pror_fkey, mrp1_requisitante_direto_oser_fkey,"
      " mrp1_requisitante_final_seli_fkey, mrp1_requisitante_final_pror_fkey,"
      " mrp1_requisitante_final_oser_fkey, mrp1_lead_time_reposicao, mrp1_lead_time_produtivo,"
      " mrp1_lead_time_admin, mrp1_data_entrega, mrp1_data_limite, mrp1_saldo_empenhado,"
      " mrp1_consumo_saldo_fisico, mrp1_consumo_saldo_encomendado,"
      " mrp1_consumo_saldo_em_producao, mrp1_consumo_saldo_em_quarentena,"
      " mrp1_consumo_saldo_necessidade, mrp1_indireto_id)"
      " SELECT $1, NULLIF(btrim(mrp1_requisitante_direto_seli_fkey), ''),"
      " NULLIF(btrim(mrp1_requisitante_direto_pror_fkey), ''),"
      " NULLIF(btrim(mrp1_requisitante_direto_oser_fkey), ''),"
      " NULLIF(btrim(mrp1_requisitante_final_seli_fkey), ''),"
      " NULLIF(btrim(mrp1_requisitante_final_pror_fkey), ''),"
      " NULLIF(btrim(mrp1_requisitante_final_oser_fkey), ''), mrp1_lead_time_reposicao,"
      " mrp1_lead_time_produtivo, mrp1_lead_time_admin, mrp1_data_entrega, mrp1_data_limite,"
      " trunc(mrp1_saldo_empenhado * $3::numeric, 3), 0, 0, 0, 0, 0, mrp1_id FROM MRP_1"
      " WHERE mrp1_prod_fkey = $2 ORDER BY mrp1_id",
      {db::Value(component), db::Value(assembled), db::Value(multiplier)});
}

std::vector<WalkRow> walk_rows(db::Connection& conn, const std::string& product) {
  // Fills only `id` and `required`; the consumption fields keep their zeros for the caller to set.
  // PostgreSQL sorts rows with a NULL limit date last.
  db::Recordset rs = conn.open(
      "SELECT mrp1_id, mrp1_saldo_empenhado FROM MRP_1 WHERE mrp1_prod_fkey = $1"
      " ORDER BY mrp1_data_limite, mrp1_id",
      {db::Value(product)});
  std::vector<WalkRow> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields(0).Value().as_integer(), num(rs, "mrp1_saldo_empenhado")});
  return out;
}

void write_consumptions(db::Connection& conn, const std::vector<WalkRow>& rows) {
  if (rows.empty()) return;
  Batch b(6);
  for (const WalkRow& r : rows) {
    // The column order here must follow the aliases id, f, e, p, q, n below. The walk's `required`
    // is not written back, because only the consumptions change.
    b.add(0, std::to_string(r.id));
    b.add(1, number(r.physical));
    b.add(2, number(r.on_order));
    b.add(3, number(r.production));
    b.add(4, number(r.quarantine));
    b.add(5, number(r.need));
    b.end_row();
  }
  // Ids that no longer exist in `MRP_1` match nothing and are passed over without an error.
  conn.execute(
      "UPDATE MRP_1 m SET mrp1_consumo_saldo_fisico = x.f, mrp1_consumo_saldo_encomendado = x.e,"
      " mrp1_consumo_saldo_em_producao = x.p, mrp1_consumo_saldo_em_quarentena = x.q,"
      " mrp1_consumo_saldo_necessidade = x.n FROM unnest(" +
          column(0, "bigint[]") + ", " + column(1, "numeric[]") + ", " + column(2, "numeric[]") +
          ", " + column(3, "numeric[]") + ", " + column(4, "numeric[]") + ", " +
          column(5, "numeric[]") + ") AS x(id, f, e, p, q, n) WHERE m.mrp1_id = x.id",
      b.params());
}

void delete_item_rows(db::Connection& conn, const std::string& item) {
  // Copies made by `copy_indirect` carry the same direct requester, so they go as well. Rows that
  // name the item only as final requester stay.
  conn.execute("DELETE FROM MRP_1 WHERE mrp1_requisitante_direto_seli_fkey = $1",
               {db::Value(item)});
}

}  // namespace purchasing::replenishment::mrp
