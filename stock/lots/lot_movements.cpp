#include "stock/lots/lot_movements.h"

#include <map>
#include <optional>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {

namespace {

constexpr const char* kNoParent = "00000000-0000-0000-0000-000000000000";

db::Value text_or_null(const std::string& text) {
  const std::string t = vb::Trim(text);
  return t.empty() ? db::Value() : db::Value(t);
}

// Whether a table of another area carries a column yet; the links read from it are left
// empty while it does not. Asked once per session and table, column.
struct InstalledColumns {
  std::map<std::string, bool> known;
};
bool has_column(db::Connection& conn, const char* table, const char* column) {
  auto& known = Session().State<InstalledColumns>().known;
  const std::string key = std::string(table) + "." + column;
  if (auto found = known.find(key); found != known.end()) return found->second;
  db::Recordset rs = conn.open(
      "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()"
      " AND table_name = $1 AND column_name = $2",
      {db::Value(table), db::Value(column)});
  return known[key] = !rs.EOF_();
}

bool is_integer_text(const std::string& text) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

using KardexRow = LotKardexRow;

// `wanted` of the first row of `table` whose `key` equals `value` (an expression of the
// statement), as a scalar subquery; NULL while the table lacks either column. Table and column
// names are this file's constants, never outside input.
std::string linked_column(db::Connection& conn, const char* table, const char* wanted,
                          const char* key, const std::string& value) {
  if (!has_column(conn, table, key) || !has_column(conn, table, wanted)) return "NULL::text";
  return std::string("(SELECT ") + wanted + "::text FROM " + table + " WHERE " + key +
         "::text = " + value + " ORDER BY " + wanted + " LIMIT 1)";
}

// The kardex row with its movement type's kind and its links, in one read.
std::optional<KardexRow> kardex_row(db::Connection& conn, const std::string& key) {
  if (!is_integer_text(key)) return std::nullopt;
  db::Recordset rs = conn.open(
      "SELECT k.kard_tipo, m.moty_tipo, k.kard_fiou_fkey, k.kard_fiin_fkey, k.kard_prom_fkey,"
      " k.kard_osit_fkey, " +
          linked_column(conn, "fiscal_document_in_item", "fiit_pkey", "fiit_kard_fkey",
                        "$1::text") +
          ", " +
          linked_column(conn, "fiscal_document_out_item", "fiot_pkey", "fiot_kard_fkey",
                        "$1::text") +
          ", " +
          linked_column(conn, "production_order_moviment_history", "prhy_pkey",
                        "prhy_baixa_kard_fkey", "$1::text") +
          ", " +
          linked_column(conn, "os_itens", "osit_oser_fkey", "osit_pkey",
                        "NULLIF(btrim(k.kard_osit_fkey::text), '')") +
          " FROM Kardex k LEFT JOIN Moviment_Type m ON m.moty_pkey = k.kard_moty_fkey"
          " WHERE k.kard_pkey = $1::text::bigint",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return KardexRow{vb::UCase(core::trimmed(rs, 0)),
                   vb::UCase(core::trimmed(rs, 1)),
                   core::trimmed(rs, 2),
                   core::trimmed(rs, 3),
                   core::trimmed(rs, 4),
                   core::trimmed(rs, 5),
                   text_or_null(core::text_of(rs, 6)),
                   text_or_null(core::text_of(rs, 7)),
                   text_or_null(core::text_of(rs, 8)),
                   text_or_null(core::text_of(rs, 9))};
}

// Removes the rows of the lot once no lot movement, non-conformity report or quality
// certificate names it. Scoped to the lot just rebuilt, so a posting costs the same however
// many lots the database holds.
void clear_phantom_lot(db::Connection& conn, const std::string& product, const std::string& lot) {
  const bool has_rqd = has_column(conn, "rqd", "rrqd_lote_numero_fkey");
  const bool has_cert = has_column(conn, "certificado_terceiros", "crtt_lote_numero_fkey");
  db::Recordset rs = conn.open(
      std::string("SELECT EXISTS (SELECT 1 FROM Kardex_Lote WHERE klot_prod_fkey = $1 AND "
                  "klot_lote_numero_fkey = $2), ") +
          (has_rqd ? "EXISTS (SELECT 1 FROM RQD WHERE rrqd_prod_fkey = $1 AND "
                     "rrqd_lote_numero_fkey = $2)"
                   : "false") +
          ", " +
          (has_cert ? "EXISTS (SELECT 1 FROM Certificado_Terceiros WHERE crtt_prod_fkey = $1 AND "
                      "crtt_lote_numero_fkey = $2)"
                    : "false"),
      {db::Value(product), db::Value(lot)});
  const bool moved = rs.Fields(0).Value().to_bool();
  const bool reported = rs.Fields(1).Value().to_bool();
  const bool certified = rs.Fields(2).Value().to_bool();
  if (moved || reported) return;
  conn.execute("DELETE FROM Lote_Almoxarifado WHERE loax_prod_fkey = $1 AND loax_numero = $2",
               {db::Value(product), db::Value(lot)});
  if (!certified)
    conn.execute("DELETE FROM Lote WHERE lote_prod_fkey = $1 AND lote_numero = $2",
                 {db::Value(product), db::Value(lot)});
}

bool exists(db::Connection& conn, const std::string& klot) {
  return !conn.open("SELECT 1 FROM Kardex_Lote WHERE klot_pkey = $1", {db::Value(klot)}).EOF_();
}

}  // namespace

bool Stock_Lots::Make_Moviment_Lote(LotMovement& m) {
  db::Connection& conn = Session().Connection();
  m.sRET_Klot_Pkey.clear();
  m.sLote = vb::Trim(m.sLote);

  if (!m.sSeli_Pkey.empty()) {
    conn.execute(
        "INSERT INTO Sell_Order_Iten_Fat_Series (sift_pkey, sift_selected_tag, sift_seli_fkey,"
        " sift_lote_numero_fkey, sift_qtde, sift_regi_date) VALUES (NEWID(), NEWID(), $1, $2, $3,"
        " GETDATE())",
        {db::Value(m.sSeli_Pkey), db::Value(m.sLote), db::Value(m.dQtde)});
    return true;
  }

  // The kardex row is read first, so a refusal leaves nothing written.
  if (!kardex_ || kardex_key_ != m.sKard_Pkey) {
    kardex_ = kardex_row(conn, m.sKard_Pkey);
    kardex_key_ = m.sKard_Pkey;
  }
  const std::optional<KardexRow>& kardex = kardex_;
  if (!kardex) return false;

  std::optional<Marn_Generic::TransactionScope> tx;
  if (m.bTransaction) tx.emplace("Cls_Stock.Make_Moviment_Lote()");

  // A lot new to the product; two postings creating it at once make one row.
  db::Value validade;
  if (!m.sValidade.empty() && vb::IsDate(db::Value(m.sValidade)))
    validade = db::Value(vb::CDate(db::Value(m.sValidade)));
  conn.execute(
      "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_saldo, lote_validade,"
      " lote_comprimento, lote_largura) VALUES ($1, $2, 0, $3, $4, $5) ON CONFLICT DO NOTHING",
      {db::Value(m.sProd_Pkey), db::Value(m.sLote), validade, db::Value(m.dComprimento),
       db::Value(m.dLargura)});

  // A cancellation row undoes its movement: the lot moves against the movement type's kind.
  std::string tipo = kardex->tipo;
  if (tipo == "C") tipo = kardex->moty_tipo == "E" ? "S" : "E";

  db::Value fiit = kardex->fiit;
  if (fiit.is_null() || fiit.is_empty()) fiit = text_or_null(m.sFiit_Pkey_Especifico);
  const std::string parent = vb::Trim(m.sKlot_Pai_Retorno_Pkey);

  db::Recordset rs = conn.open(
      "INSERT INTO Kardex_Lote (klot_pkey, klot_data, klot_prod_fkey, klot_lote_numero_fkey,"
      " klot_qtde, klot_tipo, klot_memo, klot_fiot_fkey, klot_fiou_fkey, klot_fiin_fkey,"
      " klot_fiit_fkey, klot_prom_fkey, klot_prhy_fkey, klot_osit_fkey, klot_oser_fkey,"
      " klot_kard_fkey, klot_auto, klot_comprimento, klot_largura, klot_pai_retorno_klot_fkey)"
      " VALUES (NEWID(), $1, $2, $3, $4, $5, '', $6, $7, $8, $9, $10, $11, $12, $13, $14::bigint,"
      " $15::smallint, $16, $17, $18) RETURNING klot_pkey",
      {db::Value(m.dData_Registro), db::Value(m.sProd_Pkey), db::Value(m.sLote), db::Value(m.dQtde),
       db::Value(tipo), kardex->fiot, text_or_null(kardex->fiou), text_or_null(kardex->fiin), fiit,
       text_or_null(kardex->prom), kardex->prhy, text_or_null(kardex->osit), kardex->oser,
       db::Value(m.sKard_Pkey), db::Value(m.bLoteAutomatico ? 1 : 0), db::Value(m.dComprimento),
       db::Value(m.dLargura), text_or_null(parent)});
  m.sRET_Klot_Pkey = core::text_of(rs, 0);

  // The lot has just been given a movement, so it is no phantom: no clean-up to look for.
  Atualiza_Saldo_Lote(m.sProd_Pkey, m.sLote, false);
  if (tx) tx->commit();
  return true;
}

void Stock_Lots::Atualiza_Saldo_Lote(const std::string& sProd_Pkey, const std::string& sLote,
                                     bool bLimpar_Lotes_Fantasmas) {
  db::Connection& conn = Session().Connection();
  const std::string lot = vb::Trim(sLote);
  const db::Value product(sProd_Pkey), number(lot);
  // The lot row is taken first, so two rebuilds of one lot follow each other and the second
  // reads what the first wrote.
  conn.open("SELECT 1 FROM Lote WHERE lote_prod_fkey = $1 AND lote_numero = $2 FOR UPDATE",
            {product, number});
  // The balance and the length in one pass over the lot's movements; the length counts the
  // movements that are no return piece of another (or that cut length away).
  conn.execute(
      "UPDATE Lote SET (lote_saldo, lote_comprimento) = (SELECT"
      " COALESCE(SUM(CASE WHEN klot_tipo = 'E' THEN klot_qtde ELSE -klot_qtde END), 0),"
      " COALESCE(SUM(CASE WHEN klot_pai_retorno_klot_fkey IS NULL"
      "   OR klot_pai_retorno_klot_fkey = $3 OR klot_comprimento < 0 THEN CASE WHEN klot_tipo ="
      "   'E' THEN klot_comprimento ELSE -klot_comprimento END END), 0)"
      " FROM Kardex_Lote WHERE klot_prod_fkey = $1 AND klot_lote_numero_fkey = $2)"
      " WHERE lote_prod_fkey = $1 AND lote_numero = $2",
      {product, number, db::Value(kNoParent)});
  conn.execute("DELETE FROM Lote_Almoxarifado WHERE loax_prod_fkey = $1 AND loax_numero = $2",
               {product, number});
  conn.execute(
      "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero, loax_saldo)"
      " SELECT k.kard_almx_fkey, $1, $2, SUM(CASE WHEN l.klot_tipo = 'E' THEN l.klot_qtde"
      "   ELSE -l.klot_qtde END)"
      " FROM Kardex_Lote l INNER JOIN Kardex k ON k.kard_pkey = l.klot_kard_fkey"
      " INNER JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey"
      " WHERE l.klot_prod_fkey = $1 AND l.klot_lote_numero_fkey = $2"
      " GROUP BY k.kard_almx_fkey"
      " HAVING SUM(CASE WHEN l.klot_tipo = 'E' THEN l.klot_qtde ELSE -l.klot_qtde END) > 0",
      {product, number});
  if (bLimpar_Lotes_Fantasmas) clear_phantom_lot(conn, sProd_Pkey, lot);
}

void Stock_Lots::Delete_Lote(bool bTransaction, const std::string& sKlot_Pkey,
                             const std::string& sSift_Pkey) {
  db::Connection& conn = Session().Connection();
  if (sKlot_Pkey.empty()) {
    if (!sSift_Pkey.empty())
      conn.execute("DELETE FROM Sell_Order_Iten_Fat_Series WHERE sift_pkey = $1",
                   {db::Value(sSift_Pkey)});
    return;
  }
  // The row itself and its direct return children, the children first.
  struct Row {
    std::string key, product, lot;
  };
  std::vector<Row> rows;
  {
    db::Recordset rs = conn.open(
        "SELECT klot_pkey, klot_prod_fkey, klot_lote_numero_fkey FROM Kardex_Lote"
        " WHERE klot_pkey = $1 OR klot_pai_retorno_klot_fkey = $1"
        " ORDER BY (klot_pkey = $1), COALESCE(klot_pai_retorno_klot_fkey, '') DESC, klot_pkey",
        {db::Value(sKlot_Pkey)});
    for (; !rs.EOF_(); rs.MoveNext())
      rows.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  }
  // The row itself sorts last; without it the movement does not exist and nothing is done.
  if (rows.empty() || !exists(conn, sKlot_Pkey)) return;
  std::optional<Marn_Generic::TransactionScope> tx;
  if (bTransaction) tx.emplace("Cls_Stock.Delete_Lote()");
  for (const Row& row : rows) {
    conn.execute("DELETE FROM Kardex_Lote WHERE klot_pkey = $1", {db::Value(row.key)});
    Atualiza_Saldo_Lote(row.product, row.lot, true);
  }
  if (tx) tx->commit();
}

double Stock_Lots::GetSaldo_Lote(const std::string& sProd_Pkey, const std::string& sLote,
                                 const std::string& sAlmx_Pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT loax_saldo FROM Lote_Almoxarifado WHERE loax_almx_fkey = $1 AND loax_prod_fkey = $2"
      " AND loax_numero = $3",
      {db::Value(sAlmx_Pkey), db::Value(sProd_Pkey), db::Value(vb::Trim(sLote))});
  if (rs.EOF_()) return 0;
  const db::Value v = rs.Fields(0).Value();
  return v.is_null() ? 0 : v.to_double();
}

double Stock_Lots::Get_Total_Saidas_Lote(const std::string& sProd_Pkey, const std::string& sLote) {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(SUM(klot_qtde), 0) FROM Kardex_Lote WHERE klot_prod_fkey = $1"
      " AND klot_lote_numero_fkey = $2 AND klot_tipo = 'S'",
      {db::Value(sProd_Pkey), db::Value(vb::Trim(sLote))});
  return rs.Fields(0).Value().to_double();
}

void install_lot_posting() {
  install_kardex_lot_poster([](const KardexLotPosting& p) {
    LotMovement m;
    m.sProd_Pkey = p.sProd_Pkey;
    m.sLote = p.sLote;
    m.sValidade = p.sLote_Validade;
    m.dData_Registro = p.dData;
    m.dQtde = p.dQtde;
    m.sKard_Pkey = p.sKard_Pkey;
    m.sFiit_Pkey_Especifico = p.sFiit_Pkey;
    m.bLimpar_Lotes_Fantasmas = true;
    m.dComprimento = p.dComprimento;
    m.dLargura = p.dLargura;
    Stock_Lots().Make_Moviment_Lote(m);
  });
}

}  // namespace stock
