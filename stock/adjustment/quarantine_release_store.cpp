/*
 * Reads the lots of received items and production postings with what each still holds in
 * quarantine, and moves them out or back through the stock engine. The two lot queries build the
 * LotLine that the rest works on: one fills its item, the other its movement and order, and the
 * statements pass over the empty key. release_line and reverse_release keep one order: read what
 * is to move, lock its product and warehouse pairs, check again under the lock, and only then
 * write. Labels are built in memory first and stored by a separate call.
 */
#include "stock/adjustment/quarantine_release_store.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/currency.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/quarantine/quarantine.h"

namespace stock::quarantine_release {
namespace {

// The quarantine warehouses holding the line's lot, the fullest first, with what each holds:
// entries of its lot movements less the exits of exit rows.
constexpr const char* kLotPlaces =
    "SELECT k.kard_almx_fkey, SUM(CASE WHEN l.klot_tipo = 'E' THEN l.klot_qtde WHEN k.kard_tipo"
    " = 'S' THEN -l.klot_qtde ELSE 0 END) AS pending FROM Kardex_Lote l JOIN Kardex k ON"
    " k.kard_pkey = l.klot_kard_fkey JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey"
    " WHERE COALESCE(a.almx_quarentena, false) AND l.klot_prod_fkey = $1 AND"
    " COALESCE(l.klot_lote_numero_fkey, '') = $2 AND ($3 = '' OR l.klot_fiit_fkey = $3) AND"
    " ($4 = '' OR l.klot_prom_fkey = $4) GROUP BY k.kard_almx_fkey ORDER BY pending DESC,"
    " k.kard_almx_fkey";

// The releases of the line that still stand: pairing keys of quarantine exits of its item or
// production posting and of its lot, with what of each is not reversed yet.
constexpr const char* kStanding =
    "SELECT k.kard_transf_almx_chave FROM Kardex k JOIN Moviment_Type m ON m.moty_pkey ="
    " k.kard_moty_fkey JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey WHERE"
    " k.kard_prod_fkey = $1 AND COALESCE(m.moty_quarentena_saida, 0) = 1 AND"
    " upper(m.moty_tipo::text) = 'S' AND COALESCE(a.almx_quarentena, false) AND"
    " COALESCE(k.kard_transf_almx_chave, '') <> '' AND ($5 = '' OR"
    " k.kard_transf_almx_chave = $5) AND EXISTS (SELECT 1 FROM Kardex o WHERE"
    " o.kard_transf_almx_chave = k.kard_transf_almx_chave AND o.kard_tipo = 'S' AND (($2 <> ''"
    " AND o.kard_fiit_fkey = $2) OR ($3 <> '' AND o.kard_prom_fkey = $3))) AND ($4 = '' OR"
    " EXISTS (SELECT 1 FROM Kardex_Lote l WHERE l.klot_kard_fkey = k.kard_pkey AND"
    " l.klot_lote_numero_fkey = $4)) GROUP BY k.kard_transf_almx_chave HAVING"
    " SUM(CASE k.kard_tipo WHEN 'S' THEN k.kard_qtde WHEN 'C' THEN -k.kard_qtde ELSE 0 END) > 0"
    " ORDER BY max(k.kard_pkey) DESC LIMIT 1";

// An empty `key` finds the newest standing release of the line; a given one asks whether that
// release still stands. Cancelled quantities count against the exit: 5 out and 5 cancelled sum to
// 0, which HAVING drops, so the result is "".
std::string standing(db::Connection& conn, const LotLine& line, const std::string& key) {
  db::Recordset rs =
      conn.open(kStanding, {db::Value(line.product), db::Value(line.item), db::Value(line.movement),
                            db::Value(line.lot), db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Queries by product, lot, item and movement, so both lot readers call it after those fields are
// set.
void fill_pending(LotLine& line) {
  Stock_Quarantine q;
  line.pending = q.Get_Saldo_Pendente_Quarentena(line.product, line.lot, line.item, line.movement);
  // With the whole lot pending the line counts as not released and the second query is skipped. A
  // smaller pending, say 4 of 10, does not settle it alone, so the quarantine class is asked,
  // provided the line has a lot and an item or a movement.
  line.released = line.pending != line.lot_quantity &&
                  (!line.item.empty() || !line.movement.empty()) && !line.lot.empty() &&
                  q.Teve_Quarentena_Liberada(line.product, line.lot, line.item, line.movement);
}

}  // namespace

// A type with both flags set comes once, with `exit` and `entry` both true.
std::vector<MovementType> quarantine_movement_types(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT moty_pkey, COALESCE(moty_code, '') || ' - ' || COALESCE(moty_desc, ''),"
      " COALESCE(moty_quarentena_saida, 0), COALESCE(moty_quarentena_entrada, 0) FROM"
      " Moviment_Type WHERE moty_quarentena_saida = 1 OR moty_quarentena_entrada = 1 ORDER BY"
      " moty_pkey");
  std::vector<MovementType> types;
  for (; !rs.EOF_(); rs.MoveNext())
    types.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1),
                     rs.Fields(2).Value().to_long() != 0, rs.Fields(3).Value().to_long() != 0});
  return types;
}

// One line per lot movement: an item received in two lots gives two lines that repeat its document
// quantity, and an item without a lot row gives none, as the joins are inner.
std::vector<LotLine> inbound_lots(db::Connection& conn, const InboundSearch& s) {
  // The item's kardex key is text, and CASE casts it only when it is 1 to 18 digits, which always
  // fit a bigint. Other text becomes NULL and joins nothing, where a bare cast would fail the
  // whole query. The party column is one of two fixed names, so the searched values themselves
  // stay bound.
  db::Recordset rs = conn.open(
      std::string(
          "SELECT btrim(COALESCE(i.fiit_prod_bar__code, '')), COALESCE(i.fiit_prod_desc, ''),"
          " COALESCE(p.prod_unit, ''), COALESCE(i.fiit_qty, 0),"
          " COALESCE(l.klot_lote_numero_fkey, ''), COALESCE(l.klot_qtde, 0),"
          " COALESCE(i.fiit_unit_cust, 0), i.fiit_pkey, i.fiit_prod_fkey,"
          " COALESCE(d.fiin_almx_fkey, '') FROM Fiscal_Document_In_Item i JOIN Product p ON"
          " p.prod_pkey = i.fiit_prod_fkey JOIN Fiscal_Document_In d ON d.fiin_pkey ="
          " i.fiit_fiin_fkey JOIN Kardex_Lote l ON l.klot_kard_fkey = CASE WHEN"
          " btrim(i.fiit_kard_fkey) ~ '^[0-9]{1,18}$' THEN btrim(i.fiit_kard_fkey)::bigint END"
          " WHERE ") +
          (s.customer ? "d.fiin_cust_fkey" : "d.fiin_dist_fkey") +
          " = $1 AND d.fiin_type = $2 AND d.fiin_code = $3 AND d.fiin_site = $4 ORDER BY"
          " i.fiit_pkey, l.klot_lote_numero_fkey, l.klot_pkey",
      {db::Value(s.issuer), db::Value(vb::Trim(s.series)), db::Value(vb::Trim(s.number)),
       db::Value(s.branch)});
  std::vector<LotLine> lines;
  for (; !rs.EOF_(); rs.MoveNext()) {
    LotLine l;
    l.code = core::trimmed(rs, 0);
    l.description = core::trimmed(rs, 1);
    l.unit = core::trimmed(rs, 2);
    l.document_quantity = rs.Fields(3).Value().to_double();
    l.lot = core::trimmed(rs, 4);
    l.lot_quantity = rs.Fields(5).Value().to_double();
    l.unit_cost = rs.Fields(6).Value().to_double();
    l.item = core::trimmed(rs, 7);
    l.product = core::trimmed(rs, 8);
    l.warehouse = core::trimmed(rs, 9);
    fill_pending(l);
    lines.push_back(std::move(l));
  }
  return lines;
}

// When several orders share the number, the one with the lowest key is shown. A product without a
// description still gives both pairs of brackets, as in "[P1]-[]".
std::string production_product(db::Connection& conn, const std::string& order_number) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(p.prod_bar__code, '')), btrim(COALESCE(p.prod_desc, '')) FROM"
      " Production_Order o JOIN Product p ON p.prod_pkey = o.pror_prod_fkey WHERE"
      " o.pror_docu_numb = $1 ORDER BY o.pror_pkey LIMIT 1",
      {db::Value(vb::Trim(order_number))});
  if (rs.EOF_()) return {};
  return "[" + core::text_of(rs, 0) + "]-[" + core::text_of(rs, 1) + "]";
}

// Leaves `item` empty and fills `movement` and `order`, so later statements find the lot by its
// production posting. The unit cost is that of the posting's own kardex row. Code, description and
// unit stay empty, since production_product supplies the product's text for the whole order.
std::vector<LotLine> production_lots(db::Connection& conn, const std::string& order_number) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(m.prom_qty_sequencia::text, ''), COALESCE(m.prom_qty_produzido, 0),"
      " COALESCE(l.klot_lote_numero_fkey, ''), COALESCE(l.klot_qtde, 0), m.prom_pror_fkey,"
      " m.prom_pkey, o.pror_prod_fkey, COALESCE(o.pror_pa_almx_fkey, ''),"
      " COALESCE(k.kard_custo, 0) FROM Production_Order_Moviment m JOIN Production_Order o ON"
      " o.pror_pkey = m.prom_pror_fkey JOIN Product p ON p.prod_pkey = o.pror_prod_fkey JOIN"
      " Kardex_Lote l ON l.klot_kard_fkey = m.prom_kard_fkey JOIN Kardex k ON k.kard_pkey ="
      " l.klot_kard_fkey WHERE o.pror_docu_numb = $1 ORDER BY m.prom_qty_sequencia, m.prom_pkey,"
      " l.klot_pkey",
      {db::Value(vb::Trim(order_number))});
  std::vector<LotLine> lines;
  for (; !rs.EOF_(); rs.MoveNext()) {
    LotLine l;
    l.sequence = core::trimmed(rs, 0);
    l.document_quantity = rs.Fields(1).Value().to_double();
    l.lot = core::trimmed(rs, 2);
    l.lot_quantity = rs.Fields(3).Value().to_double();
    l.order = core::trimmed(rs, 4);
    l.movement = core::trimmed(rs, 5);
    l.product = core::trimmed(rs, 6);
    l.warehouse = core::trimmed(rs, 7);
    l.unit_cost = rs.Fields(8).Value().to_double();
    fill_pending(l);
    lines.push_back(std::move(l));
  }
  return lines;
}

// The key does not tell which table it belongs to, so `customer` must match the search it came
// from.
std::string issuer_description(db::Connection& conn, bool customer, const std::string& key) {
  db::Recordset rs =
      customer ? conn.open("SELECT COALESCE(cust_desc, '') FROM Customer WHERE cust_pkey = $1",
                           {db::Value(key)})
               : conn.open("SELECT COALESCE(dist_alia, '') FROM Distributor WHERE dist_pkey = $1",
                           {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// The first read is unlocked and serves to name the warehouse to lock; the second one decides.
// Only the fullest quarantine warehouse is used: with 6 of the lot in one and 4 in another, a
// request for 8 is refused.
bool release_line(const LotLine& line, const Release& r) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmLiberacao_Quarentena.cmdLiberar_Click()");
  db::Recordset places = conn.open(kLotPlaces, {db::Value(line.product), db::Value(line.lot),
                                                db::Value(line.item), db::Value(line.movement)});
  // No quarantine movement of this lot exists. The transaction has only read so far, so committing
  // just ends it.
  if (places.EOF_()) {
    tx.commit();
    return false;
  }
  const std::string quarantine = core::trimmed(places, 0);
  // Both ends of the move are locked in one call, before the reading that decides.
  lock_postings({{line.product, quarantine}, {line.product, r.destination}});
  // Re-read under the lock: another workstation may have released the same lot meanwhile.
  db::Recordset held = conn.open(kLotPlaces, {db::Value(line.product), db::Value(line.lot),
                                              db::Value(line.item), db::Value(line.movement)});
  // The warehouse is matched by key, not taken from the first row, because the order may have
  // changed since the first read. If it no longer turns up, pending stays 0 and a positive request
  // is refused.
  double pending = 0;
  for (; !held.EOF_(); held.MoveNext())
    if (core::trimmed(held, 0) == quarantine) pending = held.Fields(1).Value().to_double();
  // The tolerance absorbs binary rounding: 0.29999999999 pending satisfies a request for 0.3,
  // while 2.5 pending refuses 3.
  if (pending + 1e-9 < r.quantity) {
    tx.commit();
    return false;
  }
  QuarantineRelease q;
  q.sMoty_Entrada = r.entry_type;
  q.sMoty_Saida = r.exit_type;
  q.sAlmx_Origem = quarantine;
  q.sAlmx_Destino = r.destination;
  q.sDocumento = r.document;
  q.sProd_Pkey = line.product;
  q.dQtde_Liberada = r.quantity;
  q.dCusto = vb::Currency::from_double(line.unit_cost);
  q.sLote = line.lot;
  q.sFiit_Pkey = line.item;
  q.sProm_Pkey = line.movement;
  q.sPror_Pkey = line.order;
  q.sCuse_Pkey = r.released_by;
  // A false from the engine rolls back whatever it wrote before giving up; the two refusals above
  // had written nothing and could commit.
  if (!Stock_Quarantine().Liberar_Quarentena(q)) {
    tx.rollback();
    return false;
  }
  tx.commit();
  return true;
}

// CASE uses the first key given, so with an item the movement is not looked at. The column aliases
// are part of the result, and the key settles the order of rows with the same time.
db::Recordset release_history(db::Connection& conn, const std::string& item,
                              const std::string& movement) {
  return conn.open(
      "SELECT h.hsqr_datetime AS \"Data\", h.hsqr_lote AS \"Lote\", h.hsqr_qtde AS \"Qtde\","
      " l.cuse_desc AS \"Usuário Login\", a.cuse_desc AS \"Usuário Autorização\" FROM"
      " Historico_Quarentena h JOIN VOQ_User l ON l.cuse_pkey = h.hsqr_login_cuse_fkey JOIN"
      " VOQ_User a ON a.cuse_pkey = h.hsqr_liberacao_cuse_fkey WHERE CASE WHEN $1 <> '' THEN"
      " h.hsqr_fiit_fkey = $1 WHEN $2 <> '' THEN h.hsqr_prom_fkey = $2 ELSE true END ORDER BY"
      " h.hsqr_datetime, h.hsqr_pkey",
      {db::Value(item), db::Value(movement)});
}

// The key returned here is the one reverse_release takes.
std::string standing_release(db::Connection& conn, const LotLine& line) {
  return standing(conn, line, "");
}

// The reason is trimmed, so " avaria " ends the memo as "MOTIVO INFORMADO: avaria]".
std::string reversal_memo(const std::string& reason) {
  return "[SISTEMA: ESTORNO DE LIBERAÇÃO QUARENTENA. MOTIVO INFORMADO: " + vb::Trim(reason) + "]";
}

// Works from the release's own 'S' and 'E' rows, found by the pairing key; 'C' rows are left out
// of the reading so that a cancellation is not itself cancelled.
bool reverse_release(const LotLine& line, const std::string& key, const Reversal& r) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmLiberacao_Quarentena.rptFiin_ItemButtonClick()");
  // Sorting by kard_tipo puts 'E' before 'S', and the history row below relies on it to find the
  // exit last.
  db::Recordset rs = conn.open(
      "SELECT k.kard_almx_fkey, k.kard_tipo, k.kard_moty_fkey, COALESCE(k.kard_custo, 0),"
      " k.kard_qtde, COALESCE((SELECT l.klot_lote_numero_fkey FROM Kardex_Lote l WHERE"
      " l.klot_kard_fkey = k.kard_pkey ORDER BY l.klot_pkey LIMIT 1), '') FROM Kardex k WHERE"
      " k.kard_transf_almx_chave = $1 AND k.kard_tipo IN ('S', 'E') ORDER BY k.kard_tipo,"
      " k.kard_pkey",
      {db::Value(key)});
  struct Row {
    std::string warehouse, kind, type, lot;
    double cost = 0, quantity = 0;
  };
  std::vector<Row> rows;
  std::vector<ProductWarehouse> pairs;
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                    core::trimmed(rs, 5), rs.Fields(3).Value().to_double(),
                    rs.Fields(4).Value().to_double()});
    pairs.push_back({line.product, rows.back().warehouse});
  }
  // The warehouses are known only from the rows, so those are read before the lock. The check that
  // follows also demands the line's product, lot and item or posting, so the key of another line's
  // release is refused.
  lock_postings(pairs);
  // Re-read under the locks: another workstation may have reversed it meanwhile.
  if (rows.empty() || standing(conn, line, key).empty()) {
    tx.commit();
    return false;
  }
  const std::string memo = reversal_memo(r.reason);
  Cls_Stock stock;
  for (const Row& row : rows) {
    KardexMovement c;
    c.dData_Movimento = Marn_Generic::ServerNow(conn);
    c.sProd_Pkey = line.product;
    // Type, warehouse and pairing key must repeat the original's. kStanding groups by the key and
    // sums only quarantine exit types in quarantine warehouses, so a 'C' row with another type
    // would not be subtracted and the release would still seem to stand.
    c.sMovimentType = row.type;
    c.sTipo = "C";
    c.dQtde = row.quantity;
    c.dCusto = vb::Currency::from_double(row.cost);
    c.sMemo = memo;
    c.sAlmx_Pkey = row.warehouse;
    c.sChave_Transferencia_Almoxarifados = key;
    c.sLote = row.lot;
    c.sDocument_Number = r.document;
    c.sFiit_Pkey = line.item;
    c.sPror_Pkey = line.order;
    c.sProm_Pkey = line.movement;
    stock.Make_Kardex_Moviment_New(c);
  }
  // The exit, by the sort order above; the earlier check guarantees at least one row. Its quantity
  // enters the history negated: undoing a release of 5 adds -5.
  const Row& exit = rows.back();
  // Only one of the two keys is stored, the item before the movement, the same precedence
  // release_history searches by.
  conn.execute(
      "INSERT INTO Historico_Quarentena (hsqr_pkey, hsqr_datetime, hsqr_fiit_fkey, hsqr_prom_fkey,"
      " hsqr_lote, hsqr_qtde, hsqr_login_cuse_fkey, hsqr_liberacao_cuse_fkey) VALUES (NEWID(),"
      " GETDATE(), NULLIF($1, ''), NULLIF($2, ''), $3, $4, $5, $6)",
      {db::Value(line.item), db::Value(line.item.empty() ? line.movement : std::string()),
       db::Value(exit.lot), db::Value(-exit.quantity), db::Value(Session().UserKey),
       db::Value(r.authorised_by)});
  tx.commit();
  return true;
}

// nullopt means there is no such document; one whose columns are empty still gives a header, with
// empty strings.
std::optional<InboundHeader> inbound_header(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(fiin_code, ''), COALESCE(fiin_dist_fkey, ''), COALESCE(fiin_cust_fkey, ''),"
      " COALESCE(fiin_type, '') FROM Fiscal_Document_In WHERE fiin_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  const auto text = [&](int i) { return vb::Trim(rs.Fields(i).Value().text_or_empty()); };
  return InboundHeader{text(0), text(1), text(2), text(3)};
}

// An order without a number and a key without an order both give "".
std::string production_order_number(db::Connection& conn, const std::string& key) {
  db::Recordset rs =
      conn.open("SELECT COALESCE(pror_docu_numb, '') FROM Production_Order WHERE pror_pkey = $1",
                {db::Value(key)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

// `ordem` runs on from the blanks to the labels without a gap: with start 3, two blanks take 1 and
// 2 and the first label is 3.
std::vector<products::labels::LabelRow> label_rows(const std::vector<LotLine>& lines, long start,
                                                   bool per_unit) {
  std::vector<products::labels::LabelRow> rows;
  int order = 0;
  for (long position = 1; position < start; ++position) {
    products::labels::LabelRow blank;
    blank.ordem = ++order;
    rows.push_back(blank);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A lot of 10 with 7.5 pending has 2.5 out: 2 labels with `per_unit`, as 2.5 rounds to even,
    // otherwise 1. With 3.5 out it would be 4.
    const double out = lines[i].lot_quantity - lines[i].pending;
    if (out <= 0) continue;
    const long labels = per_unit ? static_cast<long>(vb::Round(out)) : 1;
    for (long n = 0; n < labels; ++n) {
      products::labels::LabelRow r;
      r.prod = lines[i].product;
      r.sequencia = static_cast<int>(i);
      r.ordem = ++order;
      r.v1 = lines[i].lot;
      rows.push_back(r);
    }
  }
  return rows;
}

void write_labels(db::Connection& conn, const std::string& session,
                  const std::vector<products::labels::LabelRow>& rows) {
  // The commit is reached only after write_label_rows returns, so an exception there never commits
  // a partly replaced set.
  Marn_Generic::TransactionScope tx(conn, "frmLiberacao_Quarentena.Imprime_Etiquetas()");
  products::labels::write_label_rows(session, 0, rows);
  tx.commit();
}

}  // namespace stock::quarantine_release
