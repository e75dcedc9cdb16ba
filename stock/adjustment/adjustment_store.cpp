#include "stock/adjustment/adjustment_store.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace stock::adjustment {
namespace {

std::optional<AdjustProduct> product_where(db::Connection& conn, const char* column,
                                           const std::string& value) {
  if (vb::Trim(value).empty()) return std::nullopt;
  db::Recordset rs = conn.open(
      std::string("SELECT prod_pkey, COALESCE(prod_bar__code, ''), COALESCE(prod_desc, ''),"
                  " COALESCE(prod_unit, ''), COALESCE(prod_type, ''), COALESCE(prod_min__qty, 0)"
                  " FROM Product WHERE ") +
          column + " = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(vb::Trim(value))});
  if (rs.EOF_()) return std::nullopt;
  return AdjustProduct{core::trimmed(rs, 0), core::trimmed(rs, 1),
                       core::trimmed(rs, 2), core::trimmed(rs, 3),
                       core::trimmed(rs, 4), rs.Fields(5).Value().to_double()};
}

bool negative_allowed(db::Connection& conn, const std::string& type) {
  db::Recordset rs =
      conn.open("SELECT COALESCE(moty_stock_negative, 0) FROM Moviment_Type WHERE moty_pkey = $1",
                {db::Value(type)});
  return !rs.EOF_() && rs.Fields(0).Value().to_long() != 0;
}

// The moment a line is posted at: now, or the line's day at the server's time of day.
vb::DateTime moment(const Line& line, const Run& run, vb::DateTime now) {
  if (run.date_is_now) return now;
  if (run.exact_time) return line.date;
  return vb::DateTime::from_parts(line.date.year(), line.date.month(), line.date.day(), now.hour(),
                                  now.minute(), now.second());
}

// The signed change of the line against the balances now.
double change_of(const Line& line, double available, double reserved) {
  if (line.operation == kAdd) return line.quantity;
  if (line.operation == kSubtract) return -line.quantity;
  if (line.operation == kSetAvailable) return line.quantity - available;
  if (line.operation == kSetPhysical) return line.quantity - (available + reserved);
  throw std::invalid_argument("Operação de ajuste desconhecida: " + line.operation);
}

}  // namespace

std::optional<AdjustProduct> product_by_code(db::Connection& conn, const std::string& code) {
  return product_where(conn, "prod_bar__code", code);
}

std::optional<AdjustProduct> product_by_key(db::Connection& conn, const std::string& key) {
  return product_where(conn, "prod_pkey", key);
}

bool has_lots(db::Connection& conn, const std::string& product) {
  return !conn.open("SELECT 1 FROM Lote WHERE lote_prod_fkey = $1 LIMIT 1", {db::Value(product)})
              .EOF_();
}

std::optional<SerialPlace> serial_place(db::Connection& conn, const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT l.loax_prod_fkey, COALESCE(p.prod_bar__code, ''), COALESCE(p.prod_desc, ''),"
      " l.loax_almx_fkey, COALESCE(a.almx_desc, ''), l.loax_numero, COALESCE(l.loax_saldo, 0)"
      " FROM Lote_Almoxarifado l JOIN Product p ON"
      " p.prod_pkey = l.loax_prod_fkey JOIN Almoxarifados a ON a.almx_pkey = l.loax_almx_fkey"
      " WHERE l.loax_numero = $1 ORDER BY (l.loax_saldo > 0) DESC, l.loax_almx_fkey,"
      " l.loax_prod_fkey LIMIT 1",
      {db::Value(vb::Trim(number))});
  if (rs.EOF_()) return std::nullopt;
  return SerialPlace{core::trimmed(rs, 0),
                     core::trimmed(rs, 1),
                     core::trimmed(rs, 2),
                     core::trimmed(rs, 3),
                     core::trimmed(rs, 4),
                     core::trimmed(rs, 5),
                     rs.Fields(6).Value().to_double()};
}

std::vector<MovementType> adjustment_movement_types(db::Connection& conn, bool transfers_only) {
  db::Recordset rs = conn.open(
      "SELECT moty_pkey, COALESCE(moty_code, ''), COALESCE(moty_desc, ''),"
      " upper(COALESCE(moty_tipo, '')) FROM Moviment_Type WHERE COALESCE(moty_gera_nota, 0) = 0"
      " AND moty_movi_esto = 1 AND COALESCE(moty_stat, 0) = 0 AND (NOT $1::boolean OR"
      " moty_transf_almx = 1) ORDER BY moty_pkey",
      {db::Value(transfers_only)});
  std::vector<MovementType> types;
  for (; !rs.EOF_(); rs.MoveNext())
    types.push_back(
        {core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2), core::trimmed(rs, 3)});
  return types;
}

std::string kardex_memo(const Line& line) {
  std::string memo = line.remark + " [SISTEMA: Ajuste de Estoque tipo " + line.operation;
  if (line.operation == kSetAvailable || line.operation == kSetPhysical)
    memo += " - Alvo: " + vb::CStr(vb::Variant(line.quantity));
  return vb::Trim(memo + "]");
}

bool listed_supervisor(const std::string& setting, const std::string& user) {
  const std::string wanted = vb::UCase(vb::Trim(user));
  if (wanted.empty()) return false;
  std::string token;
  auto matches = [&] { return !token.empty() && vb::UCase(token) == wanted; };
  for (char c : setting) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') {
      token += c;
      continue;
    }
    if (matches()) return true;
    token.clear();
  }
  return matches();
}

Result post_adjustment(const std::vector<Line>& lines, const Run& run) {
  db::Connection& conn = Session().Connection();
  Result result;
  Marn_Generic::TransactionScope tx("frmAjuste_Estoque.cmdAtualizar_Click()");
  // Every product and warehouse of the list is locked before any balance is read, in one
  // order, so two workstations adjusting the same products wait for each other.
  std::vector<ProductWarehouse> pairs;
  for (const Line& l : lines) pairs.push_back({l.product, l.warehouse});
  lock_postings(pairs);
  result.negative_allowed = negative_allowed(conn, run.exit_type);
  const vb::DateTime now = Marn_Generic::ServerNow(conn);
  const vb::DateTime to_second = vb::DateTime::from_parts(now.year(), now.month(), now.day(),
                                                          now.hour(), now.minute(), now.second());
  Cls_Stock stock;
  for (const Line& line : lines) {
    const double reserved = stock.GetLock_Qty(line.product, "", line.warehouse);
    const double available = stock.GetActual_Qty(line.product, "", line.warehouse);
    const double change = change_of(line, available, reserved);
    // An exit may take only what is available (never what is reserved for orders); an entry
    // that still leaves the physical quantity below zero counts as negative too.
    const bool negative = change < 0 ? available + change < 0 : available + reserved + change < 0;
    if (negative && !result.negative_allowed && run.skip_negative) {
      ++result.skipped;
      continue;
    }
    StockMovement m;
    m.dData_Movimento = moment(line, run, to_second);
    m.sMovimentType = change < 0 ? run.exit_type : run.entry_type;
    m.sProd_Pkey = line.product;
    m.dQtdeRef = change < 0 ? -change : change;
    m.sDocument_Number = line.document;
    m.dCusto = vb::Currency::from_double(line.cost);
    m.sKardex_Memo = kardex_memo(line);
    m.sAlmx_Pkey = line.warehouse;
    if (line.operation == kAdd || line.operation == kSubtract) m.sLote = line.lot;
    if (line.operation == kAdd) m.sLote_Validade = line.expiry;
    if (!stock.Make_Moviment_New(m))
      throw std::runtime_error("O estoque recusou a movimentação do produto " + line.description +
                               ": nenhum item da lista foi movimentado.");
    ++result.posted;
  }
  tx.commit();
  return result;
}

std::string product_ncm(db::Connection& conn, const std::string& product_key) {
  db::Recordset rs =
      conn.open("SELECT COALESCE(prod_fisc_clas::text, '') FROM Product WHERE prod_pkey = $1",
                {db::Value(product_key)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace stock::adjustment
