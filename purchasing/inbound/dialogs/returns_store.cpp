/*
 * Ties the returned items of an inbound document to the outgoing items they came from, for
 * remittances and for sales. return_party identifies the issuer, returned_items lists the entries
 * still without a link, and return_candidates offers the outgoing items that match product and
 * issuer. save_return_links then writes the chosen pairs in one transaction. Listing and saving
 * share one SQL expression for the pending quantity, so the figure shown and the figure checked
 * follow the same rule; saving evaluates it again under a lock.
 */
#include "purchasing/inbound/dialogs/returns_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/posting/stock_store.h"

namespace purchasing::inbound::dialogs {

namespace {

using db::Value;

// The placeholder supplier that stands for a customer issuer.
constexpr const char* kCustomerIssuer = "01000000";
// Goes into the memo of the outgoing kardex movement that a remittance return creates.
constexpr const char* kRemittanceMemo =
    "SISTEMA: CONTROLE AUTOMÁTICO DE REMESSAS/ALMOXARIFADO DE TERCEIROS";

std::string text(const db::Recordset& rs, int i) {
  return vb::Trim(rs.Fields(i).Value().text_or_empty());
}

// The outgoing item's own kardex column the kind follows: the remittance's or the sale's.
const char* kardex_column(ReturnKind kind) {
  return kind == ReturnKind::Remittance ? "fiot_remessa_kard_fkey" : "fiot_kard_fkey";
}

// A kardex key as the table holds it (a number); nullopt for anything else.
std::optional<long long> kardex_key(const std::string& key) {
  const std::string k = vb::Trim(key);
  // Eighteen digits always fit a long long, whose largest value has nineteen, so the conversion
  // below cannot overflow. The digit test also refuses signs and inner blanks.
  if (k.empty() || k.size() > 18 ||
      !std::all_of(k.begin(), k.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return std::nullopt;
  return std::stoll(k);
}

// Read for both sides of a link. The entry supplies the warehouse, date and movement type; the
// outgoing movement supplies the cost and, for a remittance, the warehouse the goods are taken
// from.
struct KardexFacts {
  std::string warehouse, movement_type;
  double cost = 0;
  vb::DateTime date;
};
// Throws rather than returning blanks, so a link that rests on a vanished movement stops the whole
// save. The key is rebuilt from its number, so "00123" looks up 123.
KardexFacts kardex_facts(db::Connection& conn, const std::string& key) {
  const std::optional<long long> k = kardex_key(key);
  if (!k) throw std::runtime_error("O movimento de estoque " + key + " não existe mais.");
  db::Recordset rs = conn.open(
      "SELECT kard_almx_fkey, kard_moty_fkey, COALESCE(kard_custo, 0)::text, kard_data"
      " FROM Kardex WHERE kard_pkey = $1::bigint",
      {Value(std::to_string(*k))});
  if (rs.EOF_()) throw std::runtime_error("O movimento de estoque " + key + " não existe mais.");
  KardexFacts f;
  f.warehouse = text(rs, 0);
  f.movement_type = text(rs, 1);
  // Cut here once, so the item, the entry's kardex row and the outgoing movement all get the same
  // cost.
  f.cost = two_decimals(vb::Val(rs.Fields(2).Value().text_or_empty()));
  if (!rs.Fields(3).Value().is_null()) f.date = rs.Fields(3).Value().as_date();
  return f;
}

// What is still pending on an outgoing item: its quantity less the outgoing returns of it on
// documents not cancelled and the inbound items linked to it.
constexpr const char* kPendingSql =
    "m.fiot_qty - COALESCE((SELECT SUM(o.fiot_qty) FROM Fiscal_Document_Out_Item o"
    " INNER JOIN Fiscal_Document_Out d ON o.fiot_fiou_fkey = d.fiou_pkey"
    " WHERE o.fiot_retorno_remessa_fiot_fkey = m.fiot_pkey AND COALESCE(d.fiou_stat, '') <> '6'),"
    " 0) - COALESCE((SELECT SUM(i.fiit_qty) FROM Fiscal_Document_In_Item i"
    " WHERE i.fiit_retorno_remessa_fiot_id = m.fiot_id), 0)";

}  // namespace

// The direction depends on the sign so that both sides are cut toward zero: 1.239 gives 1.23 and
// -1.239 gives -1.23. The allowance is subtracted for negatives for the same reason it is added
// for positives.
double two_decimals(double value) {
  // Cut toward zero, never rounded; the small allowance keeps 0,29 (stored as 0,28999...) whole.
  const double cents = value < 0 ? std::ceil(value * 100 - 1e-7) : std::floor(value * 100 + 1e-7);
  return cents / 100;
}

// A product that is not in the register gives a pair of empty strings.
std::pair<std::string, std::string> product_code_description(db::Connection& conn,
                                                             const std::string& product) {
  db::Recordset rs = conn.open("SELECT prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                               {Value(product)});
  if (rs.EOF_()) return {};
  return {text(rs, 0), text(rs, 1)};
}

// The two kinds identify the issuer differently: a remittance by register key, a sale by the
// digits of the document number. A missing document returns an empty party.
ReturnParty return_party(db::Connection& conn, ReturnKind kind, const std::string& fiin_pkey) {
  ReturnParty p;
  db::Recordset rs = conn.open(
      "SELECT fiin_dist_fkey, fiin_cust_fkey,"
      " (SELECT cust_docu_01 FROM Customer WHERE cust_pkey = fiin_cust_fkey),"
      " (SELECT dist_docu_01 FROM Distributor WHERE dist_pkey = fiin_dist_fkey)"
      " FROM Fiscal_Document_In WHERE fiin_pkey = $1",
      {Value(fiin_pkey)});
  if (rs.EOF_()) return p;
  p.supplier = text(rs, 0);
  p.customer = text(rs, 1);
  if (kind == ReturnKind::Remittance) {
    // return_candidates looks at the supplier first, so the placeholder must be cleared or the
    // customer would never be used as the filter.
    if (p.supplier == kCustomerIssuer && !p.customer.empty()) p.supplier.clear();
  } else {
    // The customer's number is preferred and the supplier's is used only without a customer. Only
    // digits are kept, so "12.345-6" becomes "123456" and punctuation cannot prevent a match.
    const std::string number = !p.customer.empty()   ? text(rs, 2)
                               : !p.supplier.empty() ? text(rs, 3)
                                                     : std::string();
    for (char c : number)
      if (c >= '0' && c <= '9') p.digits += c;
  }
  return p;
}

std::vector<ReturnedItem> returned_items(db::Connection& conn, ReturnKind kind,
                                         const std::string& fiin_pkey) {
  // A column name cannot be a bound parameter, so it is joined into the SQL; it comes from these
  // two fixed names, not from input.
  const std::string flag = kind == ReturnKind::Remittance ? "moty_controle_remessas" : "moty_devo";
  std::vector<ReturnedItem> out;
  // Only entries already in the kardex qualify, since saving rewrites the cost of that row. The
  // text 'NULL' counts as no key, and items already linked are left out.
  for (db::Recordset rs = conn.open(
           "SELECT btrim(fiit_prod_bar__code), fiit_prod_desc, fiit_prod_unit,"
           " COALESCE(fiit_qty, 0)::text, fiit_kard_fkey, fiit_id::text, fiit_prod_fkey"
           " FROM Fiscal_Document_In_Item INNER JOIN Moviment_Type ON fiit_moty_fkey = moty_pkey"
           " WHERE fiit_fiin_fkey = $1 AND fiit_kard_fkey IS NOT NULL"
           " AND btrim(fiit_kard_fkey) NOT IN ('', 'NULL')"
           " AND fiit_retorno_remessa_fiot_id IS NULL AND COALESCE(" +
               flag + ", 0) = 1 ORDER BY fiit_id",
           {Value(fiin_pkey)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, 0), text(rs, 1), text(rs, 2), vb::Val(text(rs, 3)), text(rs, 4),
                   text(rs, 5), text(rs, 6)});
  return out;
}

// The pending quantity is returned but not filtered, so an outgoing item already returned in full
// can still appear, with 0 pending.
std::vector<ReturnCandidate> return_candidates(db::Connection& conn, ReturnKind kind,
                                               const ReturnParty& party,
                                               const std::string& product) {
  std::vector<ReturnCandidate> out;
  const std::string column = kardex_column(kind);
  std::string party_condition;
  // The product is $1 in every case. The issuer is added as $2 only together with the condition
  // that uses it, so the values match the placeholders in the query.
  std::vector<Value> params{Value(product)};
  if (kind == ReturnKind::Remittance) {
    if (!party.supplier.empty()) {
      party_condition = " AND fiou_dist_fkey = $2";
      params.emplace_back(party.supplier);
    } else if (!party.customer.empty()) {
      party_condition = " AND fiou_cust_fkey = $2";
      params.emplace_back(party.customer);
    }
  } else {
    // An issuer without a document number matches no sale: an empty number is no identity.
    if (party.digits.empty()) return out;
    party_condition = " AND dbo.Fc_QIX_Pegar_Numeros(fiou_cust_docu_01::text) = $2";
    params.emplace_back(party.digits);
  }
  // The kardex key is compared as text, so a stored value that is not a number simply finds no
  // row. Items without a kardex row drop out through the inner join, and cancelled documents
  // through the status test.
  for (db::Recordset rs =
           conn.open("SELECT to_char(fiou_date, 'DD/MM/YYYY'), btrim(fiou_docu_numb),"
                     " COALESCE(m.fiot_qty, 0)::text, (" +
                         std::string(kPendingSql) + ")::text, m.fiot_id::text, m." + column +
                         " FROM Fiscal_Document_Out_Item m"
                         " INNER JOIN Fiscal_Document_Out ON m.fiot_fiou_fkey = fiou_pkey"
                         " INNER JOIN Kardex ON m." +
                         column +
                         " = kard_pkey::text"
                         " WHERE m.fiot_prod_fkey = $1" +
                         party_condition + " AND m." + column +
                         " IS NOT NULL AND COALESCE(fiou_stat, '') <> '6'"
                         " ORDER BY fiou_docu_numb, m.fiot_id",
                     params);
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, 0), text(rs, 1), vb::Val(text(rs, 2)), vb::Val(text(rs, 3)),
                   text(rs, 4), text(rs, 5)});
  return out;
}

// Works in passes: read the facts and take the posting locks, check the pending quantities under
// row locks, then write. A shortage of pending quantity is therefore found before the first write.
// An exception in any pass undoes everything.
ReturnSaveResult save_return_links(ReturnKind kind, const std::string& fiin_pkey,
                                   const ReturnParty& party, const std::vector<ReturnLink>& links) {
  db::Connection& conn = Session().Connection();
  ReturnSaveResult result;
  const bool remittance = kind == ReturnKind::Remittance;
  try {
    Marn_Generic::TransactionScope tx(remittance
                                          ? "frm_Fiscal_Document_In_Retorno_Remessa.cmdSave_Click()"
                                          : "frm_Fiscal_Document_In_Retorno_Venda.cmdSave_Click()");
    stock::Cls_Stock stock;
    // What each row needs, read before anything is written, and the posting locks of every
    // product and warehouse taken at once, in the one order every stock path takes them.
    struct Row {
      // Points into the caller's links, which outlive the rows because both are used only during
      // this call.
      const ReturnLink* link;
      KardexFacts entry, outgoing;
      double quantity;
    };
    std::vector<Row> rows;
    std::vector<stock::ProductWarehouse> pairs;
    for (const ReturnLink& l : links) {
      // Direct-sale products are passed over without an error and are not counted as linked.
      if (stock.IsVendaDireta(l.item.product)) continue;
      Row r{&l, kardex_facts(conn, l.item.entry_kardex), kardex_facts(conn, l.kardex),
            two_decimals(l.item.quantity)};
      pairs.push_back({l.item.product, r.entry.warehouse});
      // A remittance return also takes goods out of the warehouse they were sent to, so that pair
      // needs its lock too; a sales return posts nothing there.
      if (remittance) pairs.push_back({l.item.product, r.outgoing.warehouse});
      rows.push_back(r);
    }
    stock::lock_postings(pairs);
    // The outgoing items linked, locked so that two workstations returning the same goods take
    // turns, and what each still has pending for the rows linked to it here.
    std::map<std::string, double> claimed;
    // Several rows may refer to the same outgoing item, and none is linked yet, so the query gives
    // each of them the same pending figure. The running sum catches this: with 10 pending, rows of
    // 6 and 5 pass at 6 and fail at 11.
    for (const Row& r : rows) {
      const std::string& fiot = r.link->fiot_id;
      db::Recordset rs = conn.open(
          "SELECT (" + std::string(kPendingSql) +
              ")::text FROM Fiscal_Document_Out_Item m WHERE m.fiot_id = $1::bigint FOR UPDATE",
          {Value(fiot)});
      if (rs.EOF_())
        throw std::runtime_error("O item da nota fiscal de saída do produto " + r.link->item.code +
                                 " não existe mais. Nada foi gravado.");
      claimed[fiot] += r.quantity;
      // The tiny margin keeps floating-point noise in the sum from refusing a quantity that
      // matches exactly.
      if (two_decimals(vb::Val(text(rs, 0))) + 1e-9 < claimed[fiot])
        throw std::runtime_error("A quantidade pendente da nota " + r.link->number +
                                 " não cobre a quantidade referenciada do produto " +
                                 r.link->item.code + ". Nada foi gravado.");
    }
    for (const Row& r : rows) {
      const ReturnLink& l = *r.link;
      // Stays empty for a sales return; the update below then keeps the column's present value
      // instead of blanking it.
      std::string return_kardex;
      if (remittance) {
        // The goods leave the third party's warehouse at the cost at which they were sent.
        const auto held = stock::physical_quantities(conn, {l.item.product}, r.outgoing.warehouse);
        // Read again for each row, since an earlier row may have taken goods from the same
        // warehouse. No entry for the product counts as a balance of 0.
        const double balance = held.empty() ? 0 : held.front().second.to_double();
        if (balance + 1e-9 < r.quantity)
          throw std::runtime_error("O saldo do produto " + l.item.code +
                                   " no almoxarifado de terceiros é insuficiente para o retorno."
                                   " Nada foi gravado.");
        stock::take_free_stock(conn, l.item.product, r.outgoing.warehouse, r.quantity);
        stock::KardexMovement k;
        // The way out carries the date and movement type of the entry, so both movements of the
        // return fall on the same day.
        k.dData_Movimento = r.entry.date;
        k.sProd_Pkey = l.item.product;
        k.sMovimentType = r.entry.movement_type;
        k.sTipo = "S";
        k.dQtde = r.quantity;
        k.sFiin_Pkey = fiin_pkey;
        k.sMemo = kRemittanceMemo;
        k.sAlmx_Pkey = r.outgoing.warehouse;
        // Uses the cost at which the goods were sent, the same figure the entry is given below.
        k.dCusto = vb::Currency::from_double(r.outgoing.cost);
        k.bIgnorar_Recalculo_Custo = true;
        k.sTerceiros_Dist_Pkey = party.supplier;
        stock.Make_Kardex_Moviment_New(k);
        // The posting writes the new row's key into the object; it is kept so the item can point
        // to this movement.
        return_kardex = vb::Trim(k.sKardPkey);
      }
      // The link is written only where no other return took the item meanwhile.
      if (conn.execute(
              "UPDATE Fiscal_Document_In_Item SET fiit_retorno_remessa_fiot_id = $2::bigint,"
              " fiit_retorno_remessa_kard_fkey = CASE WHEN $4 THEN $5::citext"
              " ELSE fiit_retorno_remessa_kard_fkey END, fiit_unit_cust = $3::numeric"
              " WHERE fiit_id = $1::bigint AND fiit_fiin_fkey = $6"
              " AND fiit_retorno_remessa_fiot_id IS NULL",
              {Value(l.item.fiit_id), Value(l.fiot_id),
               Value(fmt::format("{:.2f}", r.outgoing.cost)), Value(remittance),
               Value(return_kardex), Value(fiin_pkey)}) == 0)
        throw std::runtime_error("O produto " + l.item.code +
                                 " já foi vinculado em outra estação. Nada foi gravado.");
      // The entry takes the outgoing cost before the replay below, so that the recalculation
      // already works with the corrected figure.
      stock::set_kardex_cost(conn, l.item.entry_kardex, r.outgoing.cost);
      // A remittance return replays from the entry; a sales return the whole kardex.
      stock.Recalculate_Kardex(l.item.product,
                               remittance ? r.entry.date : vb::DateTime::from_parts(1900, 1, 1),
                               r.entry.warehouse);
      // Counts the links written, which can be fewer than those passed in when direct-sale
      // products were skipped.
      ++result.linked;
    }
    tx.commit();
    result.ok = true;
  } catch (const std::exception& e) {
    // Resets the count along with the flag, because the links counted so far were undone with the
    // transaction.
    result = {};
    result.message = e.what();
  }
  return result;
}

}  // namespace purchasing::inbound::dialogs
