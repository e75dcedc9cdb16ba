/*
 * Generates numbers for automatic lots and posts each as a stock movement through Stock_Lots. The
 * generators work alike: open a transaction, take the numbering lock, derive the next number from
 * the highest one stored, post, and commit once at the end. Since numbers come from stored rows
 * and not from a counter, each lot has to be posted before the next number is asked for. A posting
 * that fails throws, so a batch is committed whole or not at all.
 */
#include "stock/lots/entry/lot_numbering.h"

#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "stock/lots/lot_movements.h"

namespace stock::lots {

namespace {

db::Connection& conn() { return Session().Connection(); }

bool all_digits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Holds the numbering of automatic lots until the caller's transaction ends.
void lock_numbering() {
  // Without this, two sessions could read the same highest number and both post its successor.
  // PostgreSQL frees the lock at commit or rollback, so it must be taken inside an open
  // transaction and before the first number is read.
  conn().execute("SELECT pg_advisory_xact_lock(hashtext('Kardex_Lote.klot_auto'))");
}

long long number_of(db::Recordset rs) {
  // max() over no rows yields a single null, read as 0 here, so a series that adds one starts at
  // 1.
  return rs.EOF_() || rs.Fields(0).Value().is_null() ? 0 : rs.Fields(0).Value().to_long();
}

// Strips the prefix and takes the highest remainder made of digits alone. For prefix "A", the lots
// A7, A12 and B99 leave 7, 12 and B99, and the result is 13. An automatic lot that is a plain
// number counts as well, whatever the prefix. The limit of 18 digits keeps the result within a
// bigint.
long long next_running(const std::string& prefix) {
  return number_of(conn().open(
             "SELECT max(r::numeric)::bigint FROM (SELECT replace(klot_lote_numero_fkey::text, "
             "$1, '') AS r FROM Kardex_Lote WHERE klot_auto = 1) t WHERE r ~ '^[0-9]{1,18}$'",
             {db::Value(prefix)})) +
         1;
}

// Builds eight running digits followed by the last two characters of the branch, each suffix
// having its own series. Branch "0102" with highest lot 1000000502 gives 1000000602; with no lot
// yet it starts at 1000000102.
std::string next_branch(const std::string& branch) {
  const std::string suffix = branch.size() > 2 ? branch.substr(branch.size() - 2) : branch;
  db::Recordset rs = conn().open(
      "SELECT max(left(klot_lote_numero_fkey::text, 8)) FROM Kardex_Lote WHERE klot_auto = 1"
      " AND klot_lote_numero_fkey ~ '^[0-9]+$' AND right(klot_lote_numero_fkey::text, 2) = $1",
      {db::Value(suffix)});
  const std::string highest = rs.EOF_() ? "" : core::trimmed(rs, 0);
  const long long n = (all_digits(highest) ? std::stoll(highest) : 10000000) + 1;
  return Voq_Proc::ZeroFill(std::to_string(n), 8) + suffix;
}

// Counts in the last four digits among lots that begin with the same head, so each order and month
// starts again at 0001. With head "123-2406-" and highest 0007 the result is "123-2406-0008".
std::string next_order(const std::string& head) {
  const long long n = number_of(conn().open(
                          "SELECT max(right(klot_lote_numero_fkey::text, 4)::int) FROM Kardex_Lote"
                          " WHERE klot_auto = 1 AND left(klot_lote_numero_fkey::text, $2) = $1"
                          " AND right(klot_lote_numero_fkey::text, 4) ~ '^[0-9]{4}$'",
                          {db::Value(head), db::Value(static_cast<int>(head.size()))})) +
                      1;
  return head + Voq_Proc::ZeroFill(std::to_string(n), 4);
}

// Numbers per product, reading Lote and not the movements. The fixed positions rely on an
// 11-character head with the dash in twelfth place: after "00000012345-7" comes 8.
long long next_square_metre(const std::string& prod, const std::string& head) {
  return number_of(conn().open(
             "SELECT max(substr(lote_numero::text, 13)::numeric)::bigint FROM Lote WHERE"
             " lote_prod_fkey = $1 AND left(lote_numero::text, 11) = $2 AND"
             " substr(lote_numero::text, 12, 1) = '-' AND substr(lote_numero::text, 13) ~"
             " '^[0-9]{1,10}$'",
             {db::Value(prod), db::Value(head)})) +
         1;
}

void post(const std::string& prod, const std::string& lote, const vb::DateTime& date, double qty,
          const std::string& kard, bool clean_up, double length = 0, double width = 0,
          Stock_Lots* lots = nullptr) {
  LotMovement m;
  m.sProd_Pkey = prod;
  m.sLote = lote;
  m.dData_Registro = date;
  m.dQtde = qty;
  m.sKard_Pkey = kard;
  m.bLoteAutomatico = true;
  m.bLimpar_Lotes_Fantasmas = clean_up;
  m.dComprimento = length;
  m.dLargura = width;
  // A caller posting many pieces passes its own Stock_Lots to be reused; otherwise one is made for
  // this single posting.
  Stock_Lots own;
  if (!(lots != nullptr ? *lots : own).Make_Moviment_Lote(m))
    throw db::Error("P0001",
                    "O lote " + lote +
                        " não pôde ser lançado: o item não tem movimento de estoque. Nenhum lote "
                        "foi gravado.",
                    "frmLotes.cmdAutomatico_Click");
}

std::string two_digits(int n) { return Voq_Proc::ZeroFill(std::to_string(n), 2); }

double cut2(const db::Value& v) { return Marn_Generic::SqlNumberValue(v, 2); }

}  // namespace

// Leading zeros are dropped from purely numeric codes only, and as text, so the length does not
// matter. In 2024 "000123" gives "123/24", "000" gives "0/24" and "A012" stays "A012/24".
std::string document_lot(const std::string& fiin_code, const vb::DateTime& today) {
  std::string code = vb::Trim(fiin_code);
  if (all_digits(code)) {
    const size_t first = code.find_first_not_of('0');
    code = first == std::string::npos ? "0" : code.substr(first);
  }
  return code + "/" + two_digits(vb::Year(today) % 100);
}

// Always 11 characters for next_square_metre to cut at: "12345" becomes "00000012345", and a
// longer code keeps its first 11.
std::string square_metre_head(const std::string& prod_bar_code) {
  return Voq_Proc::ZeroFill(vb::Left(vb::Trim(prod_bar_code), 11), 11);
}

// per_unit takes precedence over mode. Otherwise mode "1" names the lot after the document, and
// any other mode takes a running number behind the prefix. An unknown document returns before the
// transaction is opened.
Generated generate_inbound(const std::string& fiin_pkey, const std::string& mode,
                           const std::string& prefix, bool per_unit, const vb::DateTime& now) {
  Generated g;
  db::Recordset head =
      conn().open("SELECT fiin_code, fiin_site FROM Fiscal_Document_In WHERE fiin_pkey = $1",
                  {db::Value(fiin_pkey)});
  if (head.EOF_()) return g;
  const std::string code = core::trimmed(head, 0);
  const std::string site = core::trimmed(head, 1);
  Marn_Generic::TransactionScope tx("frmLotes.Gerar_Lote_Automatico_Fiin()");
  lock_numbering();
  struct Item {
    std::string prod, kard;
    double pending;
  };
  std::vector<Item> items;
  // The items locked, so a generation elsewhere waits and then sees these lots.
  db::Recordset rs = conn().open(
      "SELECT i.fiit_prod_fkey, i.fiit_kard_fkey, i.fiit_qty - COALESCE((SELECT sum(klot_qtde)"
      " FROM Kardex_Lote WHERE klot_fiit_fkey = i.fiit_pkey), 0) FROM Fiscal_Document_In_Item i"
      " WHERE i.fiit_fiin_fkey = $1 ORDER BY i.fiit_pkey FOR UPDATE OF i",
      {db::Value(fiin_pkey)});
  for (; !rs.EOF_(); rs.MoveNext())
    items.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), cut2(rs.Fields(2).Value())});
  for (const Item& item : items) {
    // Items fully covered by lots, or beyond their quantity, are passed over.
    if (!(item.pending > 0)) continue;
    if (per_unit) {
      // Only whole units get a lot: 3.7 pending gives three lots of 1 and leaves 0.7 without one.
      // The number is read anew in each round because the lot just posted raised the maximum.
      for (long long u = 1; u <= static_cast<long long>(item.pending); ++u, ++g.posted)
        post(item.prod, next_branch(site), now, 1, item.kard, false);
      continue;
    }
    // In mode "1" the items of the document share one lot number; a running number is new for each
    // item. Either way a single lot takes the whole pending quantity, decimals included.
    const std::string lote =
        mode == "1" ? document_lot(code, now) : prefix + std::to_string(next_running(prefix));
    post(item.prod, lote, now, item.pending, item.kard, true);
    ++g.posted;
  }
  tx.commit();
  return g;
}

Generated generate_produced(const std::string& prom_pkey, const vb::DateTime& now) {
  Generated g;
  Marn_Generic::TransactionScope tx("frmLotes.Gerar_Lote_Automatico_Prom_Acabado()");
  lock_numbering();
  db::Recordset rs = conn().open(
      "SELECT o.pror_prod_fkey, m.prom_kard_fkey::text, o.pror_docu_numb, m.prom_qty_produzido -"
      " COALESCE((SELECT sum(klot_qtde) FROM Kardex_Lote WHERE klot_prom_fkey = m.prom_pkey AND"
      " klot_tipo = 'E'), 0) FROM Production_Order_Moviment m INNER JOIN Production_Order o"
      " ON o.pror_pkey = m.prom_pror_fkey WHERE m.prom_pkey = $1 FOR UPDATE OF m",
      {db::Value(prom_pkey)});
  if (rs.EOF_()) return g;
  const std::string prod = core::trimmed(rs, 0);
  const std::string kard = core::trimmed(rs, 1);
  std::string order = core::trimmed(rs, 2);
  const double pending = cut2(rs.Fields(3).Value());
  // Drops leading zeros so that "000123" and "123" share one series. In June 2024 the head becomes
  // "123-2406-".
  if (all_digits(order)) order = std::to_string(std::stoll(order));
  const std::string head =
      order + "-" + two_digits(vb::Year(now) % 100) + two_digits(vb::Month(now)) + "-";
  for (long long u = 1; u <= static_cast<long long>(pending); ++u, ++g.posted)
    post(prod, next_order(head), now, 1, kard, false);
  tx.commit();
  return g;
}

Generated generate_square_metres(const std::string& kard_pkey, const std::string& prod_pkey,
                                 int pieces, double length, double width,
                                 const vb::DateTime& date) {
  Generated g;
  db::Recordset rs = conn().open("SELECT prod_bar__code FROM Product WHERE prod_pkey = $1",
                                 {db::Value(prod_pkey)});
  const std::string head = square_metre_head(rs.EOF_() ? "" : core::trimmed(rs, 0));
  Marn_Generic::TransactionScope tx("frmLotes.Gerar_Lote_Automatico_M2()");
  lock_numbering();
  // One poster for every piece: the kardex row they share is read once.
  Stock_Lots lots;
  // Posts as many pieces as asked, without comparing them with the kardex quantity. Three pieces
  // of 2 by 1.5 become three lots of 3, numbered in sequence; a count of 0 or less posts none.
  for (int p = 1; p <= pieces; ++p, ++g.posted)
    post(prod_pkey, head + "-" + std::to_string(next_square_metre(prod_pkey, head)), date,
         length * width, kard_pkey, true, length, width, &lots);
  tx.commit();
  return g;
}

// Takes no numbering lock, so the answer is for display: another session may post a newer lot at
// once. A mode other than "1" or "2" gives an empty result.
LastAutomaticLot last_automatic_lot(const std::string& mode, const std::string& prefix) {
  LastAutomaticLot last;
  // The first document key that is filled decides the label, in the order outgoing, inbound,
  // production. The inner COALESCE keeps the label when the document itself is not found, since
  // joining text with null would make it all null.
  const std::string origin =
      "CASE WHEN COALESCE(l.klot_fiou_fkey::text, '') <> '' THEN 'NOSSA NOTA: ' ||"
      " COALESCE((SELECT btrim(fiou_docu_numb::text) FROM Fiscal_Document_Out WHERE fiou_pkey ="
      " l.klot_fiou_fkey), '') WHEN COALESCE(l.klot_fiin_fkey::text, '') <> '' THEN"
      " 'NOTA TERCEIROS: ' || COALESCE((SELECT btrim(fiin_code::text) FROM Fiscal_Document_In"
      " WHERE fiin_pkey = l.klot_fiin_fkey), '') WHEN COALESCE(l.klot_prom_fkey::text, '') <> ''"
      " THEN 'OP: ' || COALESCE((SELECT btrim(o.pror_docu_numb::text) FROM"
      " Production_Order_Moviment m INNER JOIN Production_Order o ON o.pror_pkey ="
      " m.prom_pror_fkey WHERE m.prom_pkey = l.klot_prom_fkey), '') ELSE 'DESCONHECIDO' END";
  if (mode == "1") {
    db::Recordset rs = conn().open("SELECT btrim(l.klot_lote_numero_fkey::text), " + origin +
                                   " FROM Kardex_Lote l WHERE l.klot_auto = 1 AND l.klot_tipo ="
                                   " 'E' ORDER BY l.klot_data DESC LIMIT 1");
    if (!rs.EOF_()) last = {core::trimmed(rs, 0), core::trimmed(rs, 1)};
  } else if (mode == "2") {
    // Subtracting one turns the next number back into the highest in use, and 0 means there is
    // none yet.
    const long long n = next_running(prefix) - 1;
    if (n > 0) {
      last.lote = prefix + std::to_string(n);
      db::Recordset rs = conn().open("SELECT " + origin +
                                         " FROM Kardex_Lote l WHERE l.klot_auto = 1 AND"
                                         " l.klot_lote_numero_fkey = $1 LIMIT 1",
                                     {db::Value(last.lote)});
      // The number is rebuilt from prefix and maximum, so it may match no lot: if the maximum came
      // from a plain 40, prefix "A" looks for "A40".
      last.origem = rs.EOF_() ? "NÃO LOCALIZADO" : core::trimmed(rs, 0);
    }
  }
  return last;
}

}  // namespace stock::lots
