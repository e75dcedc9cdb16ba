/*
 * Reads and writes the lots of stock items in PostgreSQL for the lot entry form. An origin and its
 * key become item rows of one shape, and the keys in such a row then select its lots: a kardex row
 * has them in Kardex_Lote, a sales order item in Sell_Order_Iten_Fat_Series. Adding a lot or
 * removing a kardex lot locks the row concerned, repeats the checks under that lock and leaves the
 * posting or deletion itself to Stock_Lots. A refusal is returned as an outcome before anything is
 * written, and the commit comes last.
 */
#include "stock/lots/entry/lot_entry_store.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/vb/strings.h"
#include "stock/lots/lot_movements.h"
#include "stock/quarantine/quarantine.h"

namespace stock::lots {

namespace {

db::Connection& conn() { return Session().Connection(); }

// A kardex key as the bare number it is; anything else names no kardex row.
bool is_kardex_key(const std::string& key) {
  // Eighteen digits fit a bigint (999999999999999999 is below 2^63), so a key that passes here
  // cannot make the $1::bigint casts in the queries fail. Callers test the key first and treat a
  // bad one like a row that was not found.
  if (key.empty() || key.size() > 18) return false;
  for (char c : key)
    if (c < '0' || c > '9') return false;
  return true;
}

double cut2(const db::Value& v) { return Marn_Generic::SqlNumberValue(v, 2); }

// Columns are read by position, so each query in load_items must deliver the same eight in this
// order: code, product, quantity, then the product, kardex, inbound item, order item and warehouse
// keys. A query with no value for one of them selects '' or '0' to hold its place.
std::vector<ItemRow> items_of(db::Recordset rs) {
  std::vector<ItemRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ItemRow r;
    r.codigo = core::trimmed(rs, 0);
    r.produto = core::text_of(rs, 1);
    // A null quantity is listed as 0 and the row is kept.
    r.qtde = rs.Fields(2).Value().is_null() ? 0 : rs.Fields(2).Value().to_double();
    r.prod_pkey = core::trimmed(rs, 3);
    r.kard_pkey = core::trimmed(rs, 4);
    r.fiit_pkey = core::trimmed(rs, 5);
    r.seli_pkey = core::trimmed(rs, 6);
    r.almx_pkey = core::trimmed(rs, 7);
    rows.push_back(std::move(r));
  }
  return rows;
}

// Supplies columns 0 and 1 of items_of, and needs Product to be joined under the alias p.
constexpr const char* kItemColumns = "btrim(p.prod_bar__code) AS Codigo, p.prod_desc AS Produto, ";

}  // namespace

std::string direction_of(Origin kind, const std::string& key) {
  switch (kind) {
    case Origin::Kardex: {
      // An empty string tells the caller that no direction is known, for a bad key as well as for
      // a missing row.
      if (!is_kardex_key(key)) return "";
      db::Recordset rs = conn().open(
          "SELECT btrim(k.kard_tipo), btrim(m.moty_tipo) FROM Kardex k LEFT JOIN Moviment_Type m"
          " ON m.moty_pkey = k.kard_moty_fkey WHERE k.kard_pkey = $1::bigint",
          {db::Value(key)});
      if (rs.EOF_()) return "";
      const std::string tipo = vb::UCase(core::trimmed(rs, 0));
      // Only a "C" row needs the movement type. With type "S" the row gives "E", since cancelling
      // an exit brings stock back, and with type "E" it gives "S". The LEFT JOIN above keeps a row
      // without a movement type, which then stays "C".
      if (tipo != "C") return tipo;
      const std::string moty = vb::UCase(core::trimmed(rs, 1));
      return moty == "S" ? "E" : moty == "E" ? "S" : "C";
    }
    case Origin::Outgoing: {
      db::Recordset rs = conn().open(
          "SELECT btrim(m.moty_tipo) FROM Fiscal_Document_Out f INNER JOIN Moviment_Type m"
          " ON m.moty_pkey = f.fiou_moty_fkey WHERE f.fiou_pkey = $1",
          {db::Value(key)});
      return rs.EOF_() ? "" : vb::UCase(core::trimmed(rs, 0));
    }
    // These origins have a fixed direction, so the key is not looked up and an unknown one still
    // gets an answer.
    case Origin::Inbound:
    case Origin::Produced:
      return "E";
    case Origin::Components:
    case Origin::SalesOrder:
      return "S";
    case Origin::None:
      break;
  }
  return "";
}

std::vector<ItemRow> load_items(Origin kind, const std::string& key) {
  const std::string cols = kItemColumns;
  switch (kind) {
    case Origin::Kardex:
      // Without this test a key that is not a number would make the bigint cast raise a database
      // error instead of giving an empty list.
      if (!is_kardex_key(key)) return {};
      return items_of(conn().open(
          "SELECT " + cols +
              "k.kard_qtde AS Qtde, k.kard_prod_fkey, k.kard_pkey::text, '', '', k.kard_almx_fkey"
              " FROM Kardex k INNER JOIN Product p ON p.prod_pkey = k.kard_prod_fkey"
              " WHERE k.kard_pkey = $1::bigint ORDER BY p.prod_desc",
          {db::Value(key)}));
    // The LEFT JOIN keeps items that have no kardex row yet; they are listed without a warehouse.
    // The key is compared as text, so the item's column never has to be cast to a number.
    case Origin::Outgoing:
      return items_of(conn().open(
          "SELECT " + cols +
              "i.fiot_qty AS Qtde, p.prod_pkey, i.fiot_kard_fkey::text, '', '', k.kard_almx_fkey"
              " FROM Fiscal_Document_Out_Item i INNER JOIN Product p ON p.prod_pkey ="
              " i.fiot_prod_fkey LEFT JOIN Kardex k ON k.kard_pkey::text = i.fiot_kard_fkey"
              " WHERE i.fiot_fiou_fkey = $1 ORDER BY p.prod_desc, i.fiot_pkey",
          {db::Value(key)}));
    // The warehouse comes from the document's header, so it is known even before an item has a
    // kardex row. This is the one origin that fills fiit_pkey.
    case Origin::Inbound:
      return items_of(conn().open(
          "SELECT " + cols +
              "i.fiit_qty AS Qtde, p.prod_pkey, i.fiit_kard_fkey::text, i.fiit_pkey, '',"
              " f.fiin_almx_fkey FROM Fiscal_Document_In_Item i INNER JOIN Product p"
              " ON p.prod_pkey = i.fiit_prod_fkey INNER JOIN Fiscal_Document_In f"
              " ON f.fiin_pkey = i.fiit_fiin_fkey WHERE i.fiit_fiin_fkey = $1 ORDER BY i.fiit_pkey",
          {db::Value(key)}));
    // The quantity used counts once it is above zero, otherwise the allocated one: used 0 and
    // allocated 5 lists 5, used 3 and allocated 5 lists 3. A null used quantity also falls to the
    // allocated one.
    case Origin::Components:
      return items_of(
          conn().open("SELECT " + cols +
                          "CASE WHEN h.prhy_saldo_utilizado > 0 THEN h.prhy_saldo_utilizado"
                          " ELSE h.prhy_saldo_alocado END AS Qtde, p.prod_pkey,"
                          " h.prhy_baixa_kard_fkey::text, '', '', k.kard_almx_fkey"
                          " FROM Production_Order_Moviment_History h INNER JOIN Product p"
                          " ON p.prod_pkey = h.prhy_prod_fkey LEFT JOIN Kardex k"
                          " ON k.kard_pkey = h.prhy_baixa_kard_fkey WHERE h.prhy_prom_fkey = $1"
                          " ORDER BY p.prod_desc, h.prhy_pkey",
                      {db::Value(key)}));
    // The quantity produced is taken once it is above zero, else the posting's planned prom_qty.
    // LIMIT 1 in the lateral query keeps the posting to one row even if several kardex rows match,
    // and ON true keeps it when none does.
    case Origin::Produced: {
      // The posting's own kardex row when it names one, else its row of the order's entry type.
      return items_of(conn().open(
          "SELECT " + cols +
              "CASE WHEN m.prom_qty_produzido > 0 THEN m.prom_qty_produzido ELSE m.prom_qty END"
              " AS Qtde, p.prod_pkey, k.kard_pkey::text, '', '', k.kard_almx_fkey"
              " FROM Production_Order_Moviment m INNER JOIN Production_Order o"
              " ON o.pror_pkey = m.prom_pror_fkey INNER JOIN Product p"
              " ON p.prod_pkey = o.pror_prod_fkey LEFT JOIN LATERAL (SELECT kard_pkey,"
              " kard_almx_fkey FROM Kardex WHERE (m.prom_kard_fkey IS NOT NULL AND kard_pkey ="
              " m.prom_kard_fkey) OR (m.prom_kard_fkey IS NULL AND kard_prom_fkey = m.prom_pkey"
              " AND kard_moty_fkey = o.pror_entrada_moty_fkey) ORDER BY kard_pkey LIMIT 1) k"
              " ON true WHERE m.prom_pkey = $1 ORDER BY p.prod_desc",
          {db::Value(key)}));
    }
    // Order items are listed with '0' as kardex key and are the one origin that fills seli_pkey.
    // That key is what sends load_lots and add_lot to the invoiced lots instead of the kardex.
    case Origin::SalesOrder:
      return items_of(conn().open(
          "SELECT " + cols +
              "s.seli_qty AS Qtde, p.prod_pkey, '0', '', s.seli_pkey, s.seli_almx_fkey"
              " FROM Sell_Order_Iten s INNER JOIN Product p ON p.prod_pkey = s.seli_prod_fkey"
              " WHERE s.seli_vivi_fkey = $1 ORDER BY p.prod_desc, s.seli_pkey",
          {db::Value(key)}));
    case Origin::None:
      break;
  }
  return {};
}

std::vector<LotRow> load_lots(const std::string& kard_pkey, const std::string& seli_pkey) {
  std::vector<LotRow> rows;
  // The order item key decides alone: when it is given, kard_pkey is ignored, even if it would be
  // valid.
  if (!seli_pkey.empty()) {
    db::Recordset rs = conn().open(
        "SELECT sift_regi_date, sift_lote_numero_fkey, sift_qtde, sift_pkey"
        " FROM Sell_Order_Iten_Fat_Series WHERE sift_seli_fkey = $1"
        " ORDER BY sift_regi_date, sift_lote_numero_fkey",
        {db::Value(seli_pkey)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      LotRow r;
      r.data = rs.Fields(0).Value();
      r.lote = core::trimmed(rs, 1);
      r.qtde = rs.Fields(2).Value();
      // The query on invoiced lots selects no validity or measures, so the row gets null and
      // zeros. It carries sift_pkey and leaves klot_pkey empty, and the kardex rows below do the
      // reverse; the filled key shows whether remove_invoiced_lot or remove_lot applies.
      r.validade = db::Value::null();
      r.comprimento = r.largura = db::Value(0.0);
      r.sift_pkey = core::trimmed(rs, 3);
      rows.push_back(std::move(r));
    }
    return rows;
  }
  if (!is_kardex_key(kard_pkey)) return rows;
  // The inner join leaves out movements whose lot has no row in Lote, as add_lot and
  // lots_with_lot_row also do, so list, sum and count agree. Within one date and lot, a movement
  // without a parent sorts as '' and comes before the return pieces that name one.
  db::Recordset rs = conn().open(
      "SELECT l.klot_pkey, l.klot_data, l.klot_lote_numero_fkey, l.klot_qtde, o.lote_validade,"
      " l.klot_comprimento, l.klot_largura, o.lote_localizacao FROM Kardex_Lote l"
      " INNER JOIN Lote o ON o.lote_prod_fkey = l.klot_prod_fkey AND o.lote_numero ="
      " l.klot_lote_numero_fkey WHERE l.klot_kard_fkey = $1::bigint"
      " ORDER BY l.klot_data, l.klot_lote_numero_fkey,"
      " COALESCE(l.klot_pai_retorno_klot_fkey::text, ''), l.klot_pkey",
      {db::Value(kard_pkey)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    LotRow r;
    r.klot_pkey = core::trimmed(rs, 0);
    r.data = rs.Fields(1).Value();
    r.lote = core::trimmed(rs, 2);
    r.qtde = rs.Fields(3).Value();
    r.validade = rs.Fields(4).Value();
    r.comprimento = rs.Fields(5).Value();
    r.largura = rs.Fields(6).Value();
    r.localizacao = core::trimmed(rs, 7);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::string product_unit(const std::string& prod_pkey) {
  db::Recordset rs =
      conn().open("SELECT prod_unit FROM Product WHERE prod_pkey = $1", {db::Value(prod_pkey)});
  // A product that does not exist gives an empty unit, not an error.
  return rs.EOF_() ? "" : vb::UCase(core::trimmed(rs, 0));
}

std::optional<vb::DateTime> kardex_date(const std::string& kard_pkey) {
  // A bad key and a missing kardex row give the same empty result.
  if (!is_kardex_key(kard_pkey)) return std::nullopt;
  db::Recordset rs = conn().open("SELECT kard_data FROM Kardex WHERE kard_pkey = $1::bigint",
                                 {db::Value(kard_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return core::date_of(rs, 0);
}

// A null flag and a missing document both count as not certified.
bool inbound_certified(const std::string& fiin_pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(fiin_cert_qual::int, 0) <> 0 FROM Fiscal_Document_In WHERE fiin_pkey = $1",
      {db::Value(fiin_pkey)});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

// A key that matches no document updates nothing and is not reported. No transaction is opened
// here, so the change joins whatever transaction the caller has open.
void set_inbound_certified(const std::string& fiin_pkey, bool certified) {
  conn().execute("UPDATE Fiscal_Document_In SET fiin_cert_qual = $2 WHERE fiin_pkey = $1",
                 {db::Value(fiin_pkey), db::Value(certified ? 1 : 0)});
}

// The checks run from lock to duplicate, balance and quantity, and the first that fails names the
// outcome. When several apply the earliest wins: a lot both duplicated and short is reported as
// Duplicate.
AddResult add_lot(const LotAddition& a) {
  AddResult result;
  const bool order_item = !a.seli_pkey.empty();
  Marn_Generic::TransactionScope tx("frmLotes.cmdAdicionar_Click()");
  // The item first, so two workstations adding lots to it take turns and see each other's.
  double listed = 0;
  bool duplicate = false;
  if (order_item) {
    if (conn()
            .open("SELECT 1 FROM Sell_Order_Iten WHERE seli_pkey = $1 FOR UPDATE",
                  {db::Value(a.seli_pkey)})
            .EOF_()) {
      // NoKardex also stands for an order item that has disappeared, not just for a missing kardex
      // row.
      result.outcome = AddOutcome::NoKardex;
      return result;
    }
    db::Recordset rs = conn().open(
        "SELECT sift_lote_numero_fkey, sift_qtde FROM Sell_Order_Iten_Fat_Series"
        " WHERE sift_seli_fkey = $1",
        {db::Value(a.seli_pkey)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      // The loop goes on after a match because the same pass builds the sum. The stored number is
      // trimmed while a.lote is compared as given, so it has to arrive without padding.
      duplicate = duplicate || core::trimmed(rs, 0) == a.lote;
      listed += cut2(rs.Fields(1).Value());
    }
  } else {
    if (!is_kardex_key(a.kard_pkey) ||
        conn()
            .open("SELECT 1 FROM Kardex WHERE kard_pkey = $1::bigint FOR UPDATE",
                  {db::Value(a.kard_pkey)})
            .EOF_()) {
      result.outcome = AddOutcome::NoKardex;
      return result;
    }
    // Return pieces posted earlier are rows of this kardex too. Their plus and minus quantities
    // cancel out in the sum, and their lot numbers count as already given.
    db::Recordset rs = conn().open(
        "SELECT l.klot_lote_numero_fkey, l.klot_qtde FROM Kardex_Lote l INNER JOIN Lote o"
        " ON o.lote_prod_fkey = l.klot_prod_fkey AND o.lote_numero = l.klot_lote_numero_fkey"
        " WHERE l.klot_kard_fkey = $1::bigint",
        {db::Value(a.kard_pkey)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      duplicate = duplicate || core::trimmed(rs, 0) == a.lote;
      listed += cut2(rs.Fields(1).Value());
    }
  }
  if (duplicate) {
    result.outcome = AddOutcome::Duplicate;
    return result;
  }
  Stock_Lots engine;
  if (a.check_balance) {
    // The lot's row held to the end, so two exits of one lot never both pass the balance.
    conn().open("SELECT 1 FROM Lote WHERE lote_prod_fkey = $1 AND lote_numero = $2 FOR UPDATE",
                {db::Value(a.prod_pkey), db::Value(a.lote)});
    // Must follow the lock above, or the balance could change between reading and posting. An exit
    // may use the lot up: balance 5 covers 5 but not 5.01. The figure stays in the result so that
    // the caller can show it.
    result.balance = engine.GetSaldo_Lote(a.prod_pkey, a.lote, a.almx_pkey);
    if (result.balance < a.qtde) {
      result.outcome = AddOutcome::ShortBalance;
      return result;
    }
  }
  // The small margin absorbs rounding in the sum of doubles. With an item quantity of 10 and 7.5
  // listed, 2.5 more is accepted and 2.51 gives Exceeded. An item quantity of 0 or less switches
  // the limit off.
  if (a.item_qtde > 0 && a.qtde + listed > a.item_qtde + 1e-9) {
    result.outcome = AddOutcome::Exceeded;
    return result;
  }
  // Shared by the lot and its return pieces, which differ in lot, quantity, measures and parent.
  // It returns the key of the new movement, which Make_Moviment_Lote leaves in m. A false result
  // becomes an exception, which leaves add_lot before the commit, so pieces already posted in this
  // call are not committed alone.
  const auto post = [&](const std::string& lote, double qtde, double comprimento, double largura,
                        const std::string& parent) {
    LotMovement m;
    m.sProd_Pkey = a.prod_pkey;
    m.sLote = lote;
    m.sValidade = a.validade;
    m.dData_Registro = a.data;
    m.dQtde = qtde;
    m.sKard_Pkey = order_item ? "0" : a.kard_pkey;
    m.sSeli_Pkey = a.seli_pkey;
    m.bLimpar_Lotes_Fantasmas = true;
    m.dComprimento = comprimento;
    m.dLargura = largura;
    m.sKlot_Pai_Retorno_Pkey = parent;
    if (!engine.Make_Moviment_Lote(m))
      throw db::Error("P0001",
                      "O lote não pôde ser lançado: o movimento de estoque do item não existe "
                      "mais.",
                      "Cls_Stock.Make_Moviment_Lote");
    return m.sRET_Klot_Pkey;
  };
  result.klot_pkey = post(a.lote, a.qtde, a.comprimento, a.largura, "");
  // The lot must be posted first, since its key is the parent of both return rows. The return is
  // added to the lot and taken off under the return lot's number. For a quantity of 6 with 2
  // returned, the rows are 6, 2 and -2: the used lot shows 8 and the item's total is still 6, the
  // figure checked against its limit.
  if (a.retorno_m2 > 0 && !order_item) {
    post(a.lote, a.retorno_m2, a.retorno_comprimento, a.retorno_largura, result.klot_pkey);
    post(a.lote_retorno, -a.retorno_m2, -a.retorno_comprimento, a.retorno_largura,
         result.klot_pkey);
  }
  tx.commit();
  return result;
}

// Finds the kardex row through the posting's key and the order's entry movement type, taking the
// lowest key if there are several. A posting without such a row gives no result, because the join
// to Kardex is an inner one.
std::optional<ProducedItem> produced_item(const std::string& prom_pkey) {
  db::Recordset rs = conn().open(
      "SELECT o.pror_prod_fkey, m.prom_qty_produzido, k.kard_pkey::text"
      " FROM Production_Order_Moviment m INNER JOIN Production_Order o"
      " ON o.pror_pkey = m.prom_pror_fkey INNER JOIN Kardex k ON k.kard_prom_fkey = m.prom_pkey"
      " AND k.kard_moty_fkey = o.pror_entrada_moty_fkey WHERE m.prom_pkey = $1"
      " ORDER BY k.kard_pkey LIMIT 1",
      {db::Value(prom_pkey)});
  if (rs.EOF_()) return std::nullopt;
  ProducedItem p;
  p.prod_pkey = core::trimmed(rs, 0);
  p.qtde = rs.Fields(1).Value().is_null() ? 0 : rs.Fields(1).Value().to_double();
  p.kard_pkey = core::trimmed(rs, 2);
  return p;
}

int lots_with_lot_row(const std::string& kard_pkey) {
  if (!is_kardex_key(kard_pkey)) return 0;
  db::Recordset rs = conn().open(
      "SELECT count(*) FROM Kardex_Lote l INNER JOIN Lote o ON o.lote_prod_fkey ="
      " l.klot_prod_fkey AND o.lote_numero = l.klot_lote_numero_fkey"
      " WHERE l.klot_kard_fkey = $1::bigint",
      {db::Value(kard_pkey)});
  // count(*) returns one row even when nothing matches, so no end-of-data test is needed.
  return static_cast<int>(rs.Fields(0).Value().to_long());
}

// The key is compared as text, so one that is not a number finds nothing and raises no error. The
// warehouse is optional, but a movement whose product or kardex row is missing is not found.
std::optional<LotMovementInfo> lot_movement(const std::string& klot_pkey) {
  db::Recordset rs = conn().open(
      "SELECT l.klot_lote_numero_fkey, p.prod_bar__code, p.prod_desc, a.almx_desc,"
      " l.klot_kard_fkey::text, l.klot_prod_fkey, l.klot_fiit_fkey FROM Kardex_Lote l"
      " INNER JOIN Product p ON p.prod_pkey = l.klot_prod_fkey INNER JOIN Kardex k"
      " ON k.kard_pkey = l.klot_kard_fkey LEFT JOIN Almoxarifados a ON a.almx_pkey ="
      " k.kard_almx_fkey WHERE l.klot_pkey::text = $1",
      {db::Value(klot_pkey)});
  if (rs.EOF_()) return std::nullopt;
  LotMovementInfo i;
  i.lote = core::trimmed(rs, 0);
  i.codigo = core::trimmed(rs, 1);
  i.produto = core::trimmed(rs, 2);
  i.almx_desc = core::trimmed(rs, 3);
  i.kard_pkey = core::trimmed(rs, 4);
  i.prod_pkey = core::trimmed(rs, 5);
  i.fiit_pkey = core::trimmed(rs, 6);
  return i;
}

// Certificates without an inbound item are matched as '', so an empty fiit_pkey counts those alone
// and not the certificates of every item.
int certificates_of(const std::string& prod_pkey, const std::string& lote,
                    const std::string& fiit_pkey) {
  db::Recordset rs = conn().open(
      "SELECT count(*) FROM Certificado_Terceiros WHERE crtt_prod_fkey = $1 AND"
      " crtt_lote_numero_fkey = $2 AND COALESCE(crtt_fiit_fkey::text, '') = $3",
      {db::Value(prod_pkey), db::Value(lote), db::Value(fiit_pkey)});
  return static_cast<int>(rs.Fields(0).Value().to_long());
}

bool released_from_quarantine(const QuarantineCheck& q) {
  if (!q.applies) return false;
  Stock_Quarantine quarantine;
  const double pending =
      quarantine.Get_Saldo_Pendente_Quarentena(q.prod_pkey, q.lote, q.fiit_pkey, "");
  // When the grid's quantity equals the pending one, the answer is false without a second query.
  // With 10 in the grid and 4 pending, the release lookup decides.
  if (q.grid_qtde == pending) return false;
  return quarantine.Teve_Quarentena_Liberada(q.prod_pkey, q.lote, q.fiit_pkey, "");
}

RemoveOutcome remove_lot(const std::string& klot_pkey, const QuarantineCheck& q) {
  Marn_Generic::TransactionScope tx("frmLotes.cmdRemover_Click()");
  // The lock comes before the checks, so a second removal of the same movement waits here until
  // the first has ended.
  if (conn()
          .open("SELECT 1 FROM Kardex_Lote WHERE klot_pkey::text = $1 FOR UPDATE",
                {db::Value(klot_pkey)})
          .EOF_())
    return RemoveOutcome::Gone;
  // Product, lot and inbound item for the certificate check are read from the locked movement,
  // while the quarantine check uses the values the caller put in q.
  const std::optional<LotMovementInfo> info = lot_movement(klot_pkey);
  if (!info) return RemoveOutcome::Gone;
  if (certificates_of(info->prod_pkey, info->lote, info->fiit_pkey) > 0)
    return RemoveOutcome::Certified;
  if (released_from_quarantine(q)) return RemoveOutcome::Released;
  // The second argument carries the key of a kardex lot movement, the third that of an invoiced
  // lot; the one not meant stays empty.
  Stock_Lots().Delete_Lote(false, klot_pkey, "");
  tx.commit();
  return RemoveOutcome::Removed;
}

// Makes no check of its own, opens no transaction and reports no outcome, unlike remove_lot.
void remove_invoiced_lot(const std::string& sift_pkey) {
  Stock_Lots().Delete_Lote(false, "", sift_pkey);
}

}  // namespace stock::lots
