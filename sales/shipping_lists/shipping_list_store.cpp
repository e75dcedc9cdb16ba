#include "sales/shipping_lists/shipping_list_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace sales::shipping {
namespace {

constexpr const char* kTable = "ROMANEIO";
constexpr const char* kSaveSource = "frmPedidos_Romaneio_Detail.cmdSalvar_Click()";
constexpr const char* kDeleteSource = "frmPedidos_Romaneio.tbrPedidos_ButtonClick()";
// Rows per multi-row insert: well under the server's limit of bound parameters.
constexpr std::size_t kRowsPerInsert = 500;

db::Connection& conn() { return Session().Connection(); }

vb::Currency money(const db::Recordset& rs, int field) {
  return rs.Fields(field).Value().is_null() ? vb::Currency{}
                                            : rs.Fields(field).Value().to_currency();
}
std::optional<vb::Currency> optional_money(const db::Recordset& rs, int field) {
  if (rs.Fields(field).Value().is_null()) return std::nullopt;
  return rs.Fields(field).Value().to_currency();
}
std::optional<vb::DateTime> optional_date(const db::Recordset& rs, int field) {
  if (rs.Fields(field).Value().is_null()) return std::nullopt;
  return rs.Fields(field).Value().to_date();
}

// Quantities and weights are stored with at most three decimals, cut.
db::Value stored(vb::Currency v) { return db::Value(vb::truncate_to(v, 3)); }

std::string placeholders(std::vector<db::Value>& params, const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& v : values) {
    params.emplace_back(v);
    out += (out.empty() ? "$" : ", $") + std::to_string(params.size());
  }
  return out;
}

constexpr const char* kLineColumns =
    "SELECT vivi_pkey, btrim(vivi_docu_numb), btrim(seli_prod_bar__code), btrim(seli_prod_desc),"
    " COALESCE(seli_qty, 0), seli_pkey, seli_prod_fkey, btrim(prod_unit),"
    " COALESCE(prod_peso_liquido, 0), COALESCE(prod_peso_bruto, 0)";

std::vector<PickLine> read_lines(db::Recordset rs, bool with_shipped) {
  std::vector<PickLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    PickLine l;
    l.vivi_pkey = vb::Trim(core::text_of(rs, 0));
    l.order_number = core::text_of(rs, 1);
    l.code = core::text_of(rs, 2);
    l.description = core::text_of(rs, 3);
    l.ordered = money(rs, 4);
    l.seli_pkey = core::text_of(rs, 5);
    l.prod_pkey = core::text_of(rs, 6);
    l.unit = core::text_of(rs, 7);
    l.unit_net = money(rs, 8);
    l.unit_gross = money(rs, 9);
    l.to_ship = with_shipped ? money(rs, 10) : l.ordered;
    out.push_back(std::move(l));
  }
  return out;
}

// Inserts the rows, `per_row` values each, in statements of many rows.
void insert_rows(const std::string& head, const std::string& row_shape, int per_row,
                 const std::vector<std::vector<db::Value>>& rows) {
  for (std::size_t start = 0; start < rows.size(); start += kRowsPerInsert) {
    std::vector<db::Value> params;
    std::string sql = head;
    for (std::size_t r = start; r < rows.size() && r < start + kRowsPerInsert; ++r) {
      std::string shape = row_shape;
      for (int c = per_row; c >= 1; --c) {
        shape =
            vb::Replace(shape, "?" + std::to_string(c), "$" + std::to_string(params.size() + c));
      }
      sql += (r == start ? " " : ", ") + shape;
      params.insert(params.end(), rows[r].begin(), rows[r].end());
    }
    conn().execute(sql, params);
  }
}

}  // namespace

std::string next_list_number() {
  const Marn_Generic::CodeHolder holder = Marn_Generic::CodeHolder::of_session();
  db::Recordset rs = conn().open(
      "SELECT COALESCE(MAX(voq_digit_number(btrim(roma_docu_numb::text))), 0) + 1 FROM Romaneio");
  std::int64_t next = static_cast<std::int64_t>(rs.Fields(0).Value().to_double());
  for (;; ++next) {
    const std::string code = fmt::format("{:010d}", next);
    if (Marn_Generic::try_reserve_code(kTable, code, holder)) return code;
  }
}

void release_list_number(const std::string& number) { Marn_Generic::ReleaseCode(kTable, number); }

std::vector<PickLine> open_lines(const std::vector<std::string>& order_numbers,
                                 const std::string& list_key) {
  if (order_numbers.empty()) return {};
  std::vector<db::Value> params{db::Value(list_key)};
  const std::string numbers = placeholders(params, order_numbers);
  return read_lines(
      conn().open(std::string(kLineColumns) +
                      " FROM Sell_Order_Iten JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
                      " LEFT JOIN Product ON seli_prod_fkey = prod_pkey WHERE vivi_docu_numb IN (" +
                      numbers +
                      ") AND NOT EXISTS (SELECT 1 FROM Romaneio_Item WHERE roit_seli_fkey ="
                      " seli_pkey AND ($1 = '' OR roit_roma_fkey <> $1))"
                      " ORDER BY seli_prod_fkey, seli_prod_desc, vivi_docu_numb, seli_pkey",
                  params),
      false);
}

std::vector<PickLine> list_lines(const std::string& list_key) {
  return read_lines(
      conn().open(std::string(kLineColumns) +
                      ", COALESCE(roit_qtde, seli_qty, 0) FROM Romaneio_Item JOIN Sell_Order_Iten"
                      " ON roit_seli_fkey = seli_pkey JOIN Sell_Order ON seli_vivi_fkey ="
                      " vivi_pkey LEFT JOIN Product ON seli_prod_fkey = prod_pkey"
                      " WHERE roit_roma_fkey = $1"
                      " ORDER BY seli_prod_fkey, seli_prod_desc, vivi_docu_numb, seli_pkey",
                  {db::Value(list_key)}),
      true);
}

std::optional<ListRecord> load_list(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT roma_docu_numb, roma_regi_date, roma_upda_date, cuse_alia, roma_destino,"
      " roma_veiculo, roma_placa, roma_motorista_nome, roma_motorista_cpf, roma_motorista_rg,"
      " roma_memo FROM Romaneio LEFT JOIN VOQ_User ON roma_cuse_fkey = cuse_pkey"
      " WHERE roma_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  ListRecord r;
  r.key = key;
  r.number = core::trimmed(rs, 0);
  r.created = optional_date(rs, 1);
  r.changed = optional_date(rs, 2);
  r.user_login = core::trimmed(rs, 3);
  r.destination = core::trimmed(rs, 4);
  r.vehicle = core::trimmed(rs, 5);
  r.plate = core::trimmed(rs, 6);
  r.driver = core::trimmed(rs, 7);
  r.driver_cpf = core::trimmed(rs, 8);
  r.driver_rg = core::trimmed(rs, 9);
  r.memo = core::trimmed(rs, 10);
  return r;
}

SaveResult save_list(ListRecord& list, const std::vector<ShippedLine>& lines,
                     const std::vector<OrderSummary>& orders,
                     const std::vector<UnitSummary>& units) {
  Marn_Generic::TransactionScope tx(kSaveSource);
  const std::initializer_list<db::Value> fields = {
      db::Value(list.destination), db::Value(list.driver),      db::Value(list.driver_cpf),
      db::Value(list.driver_rg),   db::Value(list.vehicle),     db::Value(list.plate),
      db::Value(list.memo),        db::Value(Session().UserKey)};
  std::string key = list.key;
  if (key.empty()) {
    std::vector<db::Value> params(fields);
    params.emplace_back(list.number);
    // A number another list saved meanwhile inserts nothing: the unique index decides.
    db::Recordset rs = conn().open(
        "INSERT INTO Romaneio (roma_pkey, roma_destino, roma_motorista_nome, roma_motorista_cpf,"
        " roma_motorista_rg, roma_veiculo, roma_placa, roma_memo, roma_cuse_fkey,"
        " roma_upda_date, roma_docu_numb, roma_regi_date) VALUES (NEWID(), $1, $2, $3, $4, $5,"
        " $6, $7, $8, GETDATE(), $9, GETDATE()) ON CONFLICT (roma_docu_numb) DO NOTHING"
        " RETURNING roma_pkey",
        params);
    if (rs.EOF_()) {
      tx.rollback();
      return SaveResult::NumberTaken;
    }
    key = core::text_of(rs, 0);
  } else {
    std::vector<db::Value> params(fields);
    params.emplace_back(key);
    conn().execute(
        "UPDATE Romaneio SET roma_destino = $1, roma_motorista_nome = $2, roma_motorista_cpf ="
        " $3, roma_motorista_rg = $4, roma_veiculo = $5, roma_placa = $6, roma_memo = $7,"
        " roma_cuse_fkey = $8, roma_upda_date = GETDATE() WHERE roma_pkey = $9",
        params);
    conn().execute("DELETE FROM Romaneio_Item WHERE roit_roma_fkey = $1", {db::Value(key)});
  }
  std::vector<std::vector<db::Value>> rows;
  for (const ShippedLine& l : lines)
    rows.push_back(
        {db::Value(key), db::Value(l.seli_pkey), db::Value(l.prod_pkey), stored(l.quantity)});
  insert_rows(
      "INSERT INTO Romaneio_Item (roit_pkey, roit_roma_fkey, roit_seli_fkey,"
      " roit_prod_fkey, roit_qtde) VALUES",
      "(NEWID(), ?1, ?2, ?3, ?4::numeric)", 4, rows);
  conn().execute("DELETE FROM Romaneio_Resume_Pedido WHERE rrpd_roma_fkey = $1", {db::Value(key)});
  conn().execute("DELETE FROM Romaneio_Resume_Unit WHERE rrun_roma_fkey = $1", {db::Value(key)});
  rows.clear();
  for (const OrderSummary& o : orders)
    rows.push_back({db::Value(key), db::Value(o.order_number), stored(o.net), stored(o.gross)});
  insert_rows(
      "INSERT INTO Romaneio_Resume_Pedido (rrpd_pkey, rrpd_roma_fkey, rrpd_docu_numb,"
      " rrpd_peso_liquido, rrpd_peso_bruto) VALUES",
      "(NEWID(), ?1, ?2, ?3::numeric, ?4::numeric)", 4, rows);
  rows.clear();
  for (const UnitSummary& u : units)
    rows.push_back({db::Value(key), db::Value(u.unit), stored(u.quantity)});
  insert_rows(
      "INSERT INTO Romaneio_Resume_Unit (rrun_pkey, rrun_roma_fkey, rrun_unit, rrun_qtde)"
      " VALUES",
      "(NEWID(), ?1, ?2, ?3::numeric)", 3, rows);
  tx.commit();
  list.key = key;
  return SaveResult::Saved;
}

std::vector<BrowseRow> browse(const BrowseFilter& filter) {
  std::vector<db::Value> params;
  std::vector<std::string> where;
  if (!filter.customers.empty()) {
    where.push_back(
        "roma_pkey IN (SELECT roit_roma_fkey FROM Romaneio_Item JOIN Sell_Order_Iten ON"
        " roit_seli_fkey = seli_pkey JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey WHERE"
        " vivi_cust_fkey IN (" +
        placeholders(params, filter.customers) + "))");
  }
  if (filter.from) {
    params.emplace_back(filter.from->date_part());
    where.push_back("roma_regi_date >= $" + std::to_string(params.size()));
    // The whole last day counts: up to the next day's start, not a second before it.
    const vb::DateTime last = (filter.to ? *filter.to : *filter.from).date_part();
    params.emplace_back(vb::DateAdd("d", 1, last));
    where.push_back("roma_regi_date < $" + std::to_string(params.size()));
  }
  if (!filter.order_numbers.empty()) {
    where.push_back(
        "roma_pkey IN (SELECT roit_roma_fkey FROM Romaneio_Item JOIN Sell_Order_Iten ON"
        " roit_seli_fkey = seli_pkey JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey WHERE"
        " vivi_docu_numb IN (" +
        placeholders(params, filter.order_numbers) + "))");
  }
  std::string sql =
      "SELECT roma_pkey, roma_docu_numb, roma_regi_date, roma_destino, CASE WHEN t.open = 0"
      " THEN 'FATURADO' WHEN t.open < t.ordered THEN 'PENDENTE PARCIAL' ELSE 'PENDENTE' END,"
      " t.gross, t.net, t.ordered_value, t.cancelled_value FROM Romaneio LEFT JOIN (SELECT"
      " roit_roma_fkey, SUM(COALESCE(seli_qty, 0) - (COALESCE(seli_qty_faturado, 0) +"
      " COALESCE(seli_qty_cancelado, 0))) AS open, SUM(COALESCE(seli_qty, 0)) AS ordered,"
      " SUM(prod_peso_bruto) AS gross, SUM(prod_peso_liquido) AS net, SUM(seli_qty *"
      " seli_unit_pric) AS ordered_value, SUM(seli_qty_cancelado * seli_unit_pric) AS"
      " cancelled_value FROM Romaneio_Item JOIN Sell_Order_Iten ON roit_seli_fkey = seli_pkey"
      " LEFT JOIN Product ON roit_prod_fkey = prod_pkey GROUP BY roit_roma_fkey) t ON"
      " t.roit_roma_fkey = roma_pkey";
  for (std::size_t i = 0; i < where.size(); ++i) sql += (i ? " AND " : " WHERE ") + where[i];
  sql += " ORDER BY roma_docu_numb, roma_pkey";
  std::vector<BrowseRow> out;
  for (db::Recordset rs = conn().open(sql, params); !rs.EOF_(); rs.MoveNext()) {
    BrowseRow r;
    r.key = core::text_of(rs, 0);
    r.number = core::trimmed(rs, 1);
    r.created = optional_date(rs, 2);
    r.destination = core::trimmed(rs, 3);
    r.status = core::text_of(rs, 4);
    r.gross = optional_money(rs, 5);
    r.net = optional_money(rs, 6);
    r.ordered_value = optional_money(rs, 7);
    r.cancelled_value = optional_money(rs, 8);
    out.push_back(std::move(r));
  }
  return out;
}

bool list_invoiced(const std::string& key) {
  return !conn()
              .open(
                  "SELECT 1 FROM Romaneio_Item JOIN Sell_Order_Iten ON roit_seli_fkey = seli_pkey"
                  " WHERE roit_roma_fkey = $1 AND COALESCE(seli_qty_faturado, 0) > 0 LIMIT 1",
                  {db::Value(key)})
              .EOF_();
}

void delete_list(const std::string& key) {
  Marn_Generic::TransactionScope tx(kDeleteSource, "Excluir");
  for (const char* sql : {"DELETE FROM Romaneio_Resume_Unit WHERE rrun_roma_fkey = $1",
                          "DELETE FROM Romaneio_Resume_Pedido WHERE rrpd_roma_fkey = $1",
                          "DELETE FROM Romaneio_Item WHERE roit_roma_fkey = $1",
                          "DELETE FROM Romaneio WHERE roma_pkey = $1"})
    conn().execute(sql, {db::Value(key)});
  tx.commit();
}

}  // namespace sales::shipping
