/*
 * Answers balance and cost questions from Stock and Kardex, creates missing balance rows, takes
 * the posting locks and starts the kardex replay on the server. Stock holds the present free and
 * reserved quantities; a Kardex row holds the balance and costs as they stood after it, so figures
 * of the past come from one row instead of a sum. Queries over many keys send them as packed text,
 * number them on the server and put each result back by that number, so a key without rows keeps
 * its zeros. The locks last until the transaction ends, so a caller opens its transaction first
 * and locks before reading what it will change.
 */
#include "stock/posting/Cls_Stock.h"

#include <initializer_list>
#include <string_view>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"
#include "products/store/product_unit_store.h"

namespace stock {
namespace {

db::Connection& conn() { return Session().Connection(); }

bool given(const std::string& text) { return !vb::Trim(text).empty(); }

// The first column of the first row, Null when there is none.
db::Value first_value(std::string_view sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = conn().open(sql, params);
  if (rs.EOF_()) return db::Value::null();
  return rs.Fields(0).Value();
}

// SUM over no rows still returns one row holding NULL, so a product without Stock rows comes
// through here and reads as 0.
double number_or_zero(const db::Value& v) {
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

// The kardex rows of a product and warehouse, matched by their keys folded to lower case, which
// the kardex's folded indexes find without comparing every row of the pair through the
// collation; the same rows as comparing the citext keys.
std::string folded_pair(const std::string& product, const std::string& warehouse) {
  // Both arguments are pasted into the statement as SQL expressions, so pass a placeholder such as
  // $1::text or a column such as u.prod::text, never a key itself. Keep the lower() and COLLATE
  // wording in step with the indexes, or they no longer serve the search.
  return "lower(kard_prod_fkey::text) COLLATE \"C\" = lower(" + product +
         ") AND lower(kard_almx_fkey::text) COLLATE \"C\" = lower(" + warehouse + ")";
}

}  // namespace

// One routine is held at a time: a later call replaces the earlier one.
void install_kardex_lot_poster(std::function<void(const KardexLotPosting&)> post) {
  Session().State<KardexLotPoster>().post = std::move(post);
}

// The lock key is a hash of both keys in lower case, so spellings that differ only in case share
// one lock. The chr(1) between them keeps "ab" with "c" apart from "a" with "bc". Two unrelated
// pairs with the same hash merely wait for each other. Outside a transaction the lock is gone as
// soon as the statement ends.
void lock_product_warehouse(const std::string& product, const std::string& warehouse) {
  conn().execute(
      "SELECT pg_advisory_xact_lock(hashtextextended(lower($1::text) || chr(1) ||"
      " lower($2::text), 0))",
      {db::Value(product), db::Value(warehouse)});
}

void lock_postings(const std::vector<ProductWarehouse>& pairs) {
  if (pairs.empty()) return;
  // A single pair has no order to settle and takes the direct lock. The server function used below
  // must derive the same lock for a pair, or a single posting and a batch would not wait for each
  // other.
  if (pairs.size() == 1) return lock_product_warehouse(pairs[0].product, pairs[0].warehouse);
  // The keys travel as two parameters, split on the unit separator that no key holds.
  std::string products, warehouses;
  // Position i must name the same pair in both texts, so the separators are added together: (A, 1)
  // and (B, 2) become "A", separator, "B" and "1", separator, "2". A blank warehouse still keeps
  // its place as an empty element.
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (i > 0) {
      products += '\x1f';
      warehouses += '\x1f';
    }
    products += pairs[i].product;
    warehouses += pairs[i].warehouse;
  }
  conn().execute(
      "SELECT voq_stock_lock_postings(string_to_array($1::text, chr(31)),"
      " string_to_array($2::text, chr(31)))",
      {db::Value(products), db::Value(warehouses)});
}

// Keys are compared as citext, so their case does not matter.
double Cls_Stock::GetActual_Qty(const std::string& sProd_Pkey, const std::string&,
                                const std::string& sAlmx_Pkey) {
  return number_or_zero(
      first_value("SELECT SUM(stoc_actu_qty) FROM Stock WHERE stoc_prod_fkey = $1::citext"
                  " AND ($2::citext = '' OR stoc_almx_fkey = $2::citext)",
                  {db::Value(sProd_Pkey), db::Value(sAlmx_Pkey)}));
}

double Cls_Stock::GetLock_Qty(const std::string& sProd_Pkey, const std::string&,
                              const std::string& sAlmx_Pkey) {
  return number_or_zero(
      first_value("SELECT SUM(stoc_lock_qty) FROM Stock WHERE stoc_prod_fkey = $1::citext"
                  " AND ($2::citext = '' OR stoc_almx_fkey = $2::citext)",
                  {db::Value(sProd_Pkey), db::Value(sAlmx_Pkey)}));
}

Cls_Stock::LockAndActual Cls_Stock::GetLock_And_Actual_Qty(const std::string& sProd_Pkey,
                                                           const std::string&,
                                                           const std::string& sAlmx_Pkey) {
  db::Recordset rs = conn().open(
      "SELECT SUM(stoc_lock_qty), SUM(stoc_actu_qty) FROM Stock WHERE stoc_prod_fkey = $1::citext"
      " AND ($2::citext = '' OR stoc_almx_fkey = $2::citext)",
      {db::Value(sProd_Pkey), db::Value(sAlmx_Pkey)});
  if (rs.EOF_()) return {};
  // The values fill LockAndActual in its member order, lock before actual, which is also the order
  // of the SELECT; change one and the other must follow.
  return {number_or_zero(rs.Fields(0).Value()), number_or_zero(rs.Fields(1).Value())};
}

vb::Currency Cls_Stock::GetTotal_Qty(const std::string& sProd_Pkey, const std::string& sSerie_ID,
                                     const std::string& sAlmx_Pkey) {
  // Each column has its own COALESCE because a NULL on one side would make the whole sum of that
  // row NULL: 5 free with a NULL reservation counts as 5. The total travels as text so that
  // Currency parses the decimal digits without a detour through double.
  const db::Value total = first_value(
      "SELECT COALESCE(SUM(COALESCE(stoc_actu_qty, 0) + COALESCE(stoc_lock_qty, 0)), 0)::text"
      " FROM Stock WHERE stoc_prod_fkey = $1::citext AND ($2::citext = '' OR stoc_almx_fkey = "
      "$2::citext)",
      {db::Value(sProd_Pkey), db::Value(sAlmx_Pkey)});
  (void)sSerie_ID;
  return vb::Currency::parse(total.text_or_empty()).value_or(vb::Currency());
}

namespace {

// The moment of a retroactive figure: the day followed by the time given ("23:59:59" takes the
// whole day).
std::string retroactive_moment(const vb::DateTime& day, const std::string& sHora) {
  // Keeps digits and colons only, so "14:30h" becomes "14:30". Text with neither leaves the hour
  // empty and the moment falls at 00:00:00, which shuts out the later movements of that day.
  std::string hour;
  for (char ch : sHora)
    if ((ch >= '0' && ch <= '9') || ch == ':') hour += ch;
  return day.date_part().to_sql_text().substr(0, 10) + " " + (hour.empty() ? "00:00:00" : hour);
}

}  // namespace

// Takes the newest row at or before the moment, with kard_orde settling equal times, and returns
// the balance stored on it, free plus reserved. The figure is therefore only as current as the
// last replay. An empty warehouse is compared as a key here and does not mean all warehouses.
double Cls_Stock::GetTotal_Qty_Retroative(const std::string& sProd_Pkey, vb::DateTime dDate,
                                          const std::string& sAlmx_Pkey, double& cRET_Custo,
                                          double& dRET_Custo_Medio,
                                          const std::string& sExcluir_Kard_Pkey,
                                          const std::string& sHora) {
  const std::string moment = retroactive_moment(dDate, sHora);
  db::Recordset rs = conn().open(
      "SELECT kard_custo, kard_custo_medio, kard_actu_qtde + kard_lock_qtde AS balance"
      " FROM Kardex WHERE kard_prod_fkey = $1::citext AND kard_data <= $2::text::timestamp"
      " AND kard_almx_fkey = $3::citext"
      " AND ($4::text = '' OR kard_pkey::text <> $4::text)"
      " ORDER BY kard_data DESC, kard_orde DESC LIMIT 1",
      {db::Value(sProd_Pkey), db::Value(moment), db::Value(sAlmx_Pkey),
       db::Value(vb::Trim(sExcluir_Kard_Pkey))});
  // Cleared before the empty check, so a product with no row up to that moment gives zeros and not
  // what the caller's variables held before.
  cRET_Custo = 0;
  dRET_Custo_Medio = 0;
  if (rs.EOF_()) return 0;
  cRET_Custo = number_or_zero(rs.Fields("kard_custo").Value());
  dRET_Custo_Medio = number_or_zero(rs.Fields("kard_custo_medio").Value());
  return number_or_zero(rs.Fields("balance").Value());
}

std::vector<Cls_Stock::RetroactiveFigure> Cls_Stock::GetTotals_Qty_Retroative(
    const std::vector<std::string>& products, vb::DateTime dDate, const std::string& sAlmx_Pkey,
    const std::string& sHora) {
  // Sized and zeroed up front because the lateral join returns nothing for a product without rows:
  // if the second of three has none, only n = 1 and n = 3 arrive and out[1] stays zero.
  std::vector<RetroactiveFigure> out(products.size());
  if (products.empty()) return out;
  std::string packed;
  for (std::size_t i = 0; i < products.size(); ++i) packed += (i ? "\x1f" : "") + products[i];
  db::Recordset rs = conn().open(
      "SELECT u.n, k.kard_custo, k.kard_custo_medio, k.balance"
      " FROM unnest(string_to_array($1::text, chr(31))::citext[]) WITH ORDINALITY AS u(prod, n)"
      " CROSS JOIN LATERAL (SELECT kard_custo, kard_custo_medio, kard_actu_qtde + kard_lock_qtde"
      " AS balance FROM Kardex WHERE kard_prod_fkey = u.prod AND kard_data <= $2::text::timestamp"
      " AND kard_almx_fkey = $3::citext ORDER BY kard_data DESC, kard_orde DESC LIMIT 1) k",
      {db::Value(packed), db::Value(retroactive_moment(dDate, sHora)), db::Value(sAlmx_Pkey)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto n = static_cast<std::size_t>(rs.Fields(0).Value().as_integer());
    if (n < 1 || n > products.size()) continue;
    // The SELECT gives cost, average and balance after n, while RetroactiveFigure starts with the
    // balance, hence columns 3, 1, 2. WITH ORDINALITY counts from 1, hence n - 1.
    out[n - 1] = {number_or_zero(rs.Fields(3).Value()), number_or_zero(rs.Fields(1).Value()),
                  number_or_zero(rs.Fields(2).Value())};
  }
  return out;
}

// The highest kard_orde wins whatever its date, unlike the retroactive figures, which sort by date
// first. If row 8 is dated the 10th and row 9 the 3rd, the costs come from row 9.
void Cls_Stock::GetCusto(const std::string& sProd_Pkey, const std::string& sAlmx_Pkey,
                         double& dRET_Custo_Medio, double& dRET_Ultimo_Custo_Reposicao) {
  db::Recordset rs =
      conn().open(std::string("SELECT kard_custo_medio, kard_custo FROM Kardex WHERE ") +
                      folded_pair("$1::text", "$2::text") + " ORDER BY kard_orde DESC LIMIT 1",
                  {db::Value(sProd_Pkey), db::Value(sAlmx_Pkey)});
  dRET_Custo_Medio = 0;
  dRET_Ultimo_Custo_Reposicao = 0;
  if (rs.EOF_()) return;
  dRET_Custo_Medio = number_or_zero(rs.Fields("kard_custo_medio").Value());
  dRET_Ultimo_Custo_Reposicao = number_or_zero(rs.Fields("kard_custo").Value());
}

namespace {

// One read over many product/warehouse pairs: `sql` takes them as u(prod, almx, n) from
// kPairsFrom and gives n first; `each` receives the pair's position and its row.
constexpr const char* kPairsFrom =
    "unnest(string_to_array($1::text, chr(31))::citext[], string_to_array($2::text,"
    " chr(31))::citext[]) WITH ORDINALITY AS u(prod, almx, n)";

// The callback runs while the recordset stands on its row, so it must copy what it needs, and it
// is not called for a pair the statement returns no row for.
template <class Each>
void read_pairs(const std::vector<ProductWarehouse>& pairs, const std::string& sql, Each each) {
  if (pairs.empty()) return;
  std::vector<std::string> products, warehouses;
  for (const ProductWarehouse& p : pairs) {
    products.push_back(p.product);
    warehouses.push_back(p.warehouse);
  }
  db::Recordset rs = conn().open(
      sql, {db::Value(products::pack_list(products)), db::Value(products::pack_list(warehouses))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto n = static_cast<std::size_t>(rs.Fields(0).Value().as_integer());
    // Zero would wrap around in n - 1, and a negative number has already become a huge one through
    // the cast, so this one test keeps the index inside `pairs`.
    if (n == 0 || n > pairs.size()) continue;
    each(n - 1, rs);
  }
}

}  // namespace

// Uses the same row choice as GetCusto, so the two must change together. A pair listed twice has
// two numbers and gets its figures in both places.
std::vector<std::pair<double, double>> Cls_Stock::GetCustos(
    const std::vector<ProductWarehouse>& pairs) {
  std::vector<std::pair<double, double>> out(pairs.size(), {0.0, 0.0});
  read_pairs(
      pairs,
      std::string("SELECT u.n, k.kard_custo_medio, k.kard_custo FROM ") + kPairsFrom +
          " CROSS JOIN LATERAL (SELECT kard_custo_medio, kard_custo FROM Kardex WHERE " +
          folded_pair("u.prod::text", "u.almx::text") + " ORDER BY kard_orde DESC LIMIT 1) k",
      [&](std::size_t i, const db::Recordset& rs) {
        out[i] = {number_or_zero(rs.Fields(1).Value()), number_or_zero(rs.Fields(2).Value())};
      });
  return out;
}

std::string Cls_Stock::total_qty_sql(const std::string& product_column,
                                     const std::string& warehouse_column) {
  // Inside the subquery the alias s means Stock and hides an s of the outer query, so the caller's
  // columns need another qualifier. Both arguments become part of the SQL text and must come from
  // code, not from input. A NULL or blank warehouse sums all of them.
  return "(SELECT COALESCE(SUM(COALESCE(s.stoc_actu_qty, 0) + COALESCE(s.stoc_lock_qty, 0)), 0)"
         " FROM Stock s WHERE s.stoc_prod_fkey = " +
         product_column + " AND (COALESCE(" + warehouse_column +
         ", '') = '' OR s.stoc_almx_fkey = " + warehouse_column + "))";
}

bool Cls_Stock::Generate_Stock_Record(const std::string& sProd_Pkey, double dActu_Qty,
                                      const std::string& sAlmx_Pkey,
                                      std::string& sRET_Stock_Pkey_Created) {
  // Warehouses with almx_pror_fkey filled are left out, even when named by key; then nothing is
  // created and the result is false.
  db::Recordset warehouses = conn().open(
      "SELECT almx_pkey FROM Almoxarifados WHERE almx_pror_fkey IS NULL"
      " AND ($1::citext = '' OR almx_pkey = $1::citext) ORDER BY almx_pkey",
      {db::Value(sAlmx_Pkey)});
  Marn_Generic::TransactionScope tx("Cls_Stock.Generate_Stock_Record()");
  bool inserted = false;
  for (; !warehouses.EOF_(); warehouses.MoveNext()) {
    // The unique key of the row makes a concurrent creation of the same row a no-op.
    db::Recordset created = conn().open(
        "INSERT INTO Stock (stoc_pkey, stoc_ente, stoc_site, stoc_prod_fkey, stoc_almx_fkey,"
        " stoc_vali_date, stoc_seri_numb, stoc_actu_qty, stoc_in___date, stoc_lock_qty)"
        " VALUES (NEWID(), $1::citext, $2::citext, $3::citext, $4::citext, NULL, '0', $5::numeric,"
        " GETDATE(), 0) ON CONFLICT DO NOTHING RETURNING stoc_pkey",
        {db::Value(Session().CompanyCode), db::Value(Session().BranchCode), db::Value(sProd_Pkey),
         warehouses.Fields(0).Value(), db::Value(dActu_Qty)});
    // Overwritten on each pass, while the key is set only by a real insert. With A created and B
    // already there, the result is false but the key is that of A's row. An existing row keeps its
    // quantity, as dActu_Qty goes into new rows only.
    inserted = !created.EOF_();
    if (inserted) sRET_Stock_Pkey_Created = core::text_of(created, 0);
  }
  tx.commit();
  return inserted;
}

void Cls_Stock::Initialize_Product_Stock() {
  db::Recordset warehouses =
      conn().open("SELECT almx_pkey FROM Almoxarifados WHERE almx_pror_fkey IS NULL ORDER BY 1");
  for (; !warehouses.EOF_(); warehouses.MoveNext()) {
    const std::string warehouse = core::text_of(warehouses, 0);
    // The warehouse test belongs in the ON clause: in WHERE it would drop the products without a
    // row, the very ones looked for. Direct-sale products and those with a non-zero
    // prod_sc_produto get no balance row.
    db::Recordset missing = conn().open(
        "SELECT prod_pkey FROM Product LEFT JOIN Stock ON stoc_prod_fkey = prod_pkey"
        " AND stoc_almx_fkey = $1::citext WHERE stoc_pkey IS NULL"
        " AND COALESCE(prod_fal3_fkey, '') <> '01999999' AND COALESCE(prod_sc_produto, 0) = 0"
        " ORDER BY prod_pkey",
        {db::Value(warehouse)});
    for (; !missing.EOF_(); missing.MoveNext()) {
      std::string created;
      // A quantity of 0 means the new rows change no balance, and a second run finds only what is
      // still missing.
      Generate_Stock_Record(core::text_of(missing, 0), 0, warehouse, created);
    }
  }
}

bool Cls_Stock::SerieExist(const std::string& sSerie, const std::string& sProd_Pkey,
                           std::string& sStoc_Pkey) {
  // Without a product the serial is searched across all of them; when several rows match, the
  // lowest key is returned.
  const db::Value key = first_value(
      "SELECT stoc_pkey FROM Stock WHERE stoc_seri_numb = $1::citext"
      " AND ($2::citext = '' OR stoc_prod_fkey = $2::citext) ORDER BY stoc_pkey LIMIT 1",
      {db::Value(sSerie), db::Value(sProd_Pkey)});
  sStoc_Pkey = key.is_null() ? "" : key.text_or_empty();
  return given(sStoc_Pkey);
}

// An unknown product has no family to compare and counts as not direct-sale.
bool Cls_Stock::IsVendaDireta(const std::string& sProd_Pkey) {
  return vb::Trim(first_value("SELECT prod_fal3_fkey FROM Product WHERE prod_pkey = $1::citext",
                              {db::Value(sProd_Pkey)})
                      .text_or_empty()) == kDirectSaleFamily;
}

// sPrco_Pkey is overwritten in either case, with the trimmed key or with an empty text when the
// product has none.
bool Cls_Stock::IsConfeccionado(const std::string& sProd_Pkey, std::string& sPrco_Pkey) {
  sPrco_Pkey =
      vb::Trim(first_value("SELECT prod_prco_fkey FROM Product WHERE prod_pkey = $1::citext",
                           {db::Value(sProd_Pkey)})
                   .text_or_empty());
  return !sPrco_Pkey.empty();
}

bool Cls_Stock::IsMontado(const std::string& sProd_Pkey) {
  return given(first_value("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = $1::citext",
                           {db::Value(sProd_Pkey)})
                   .text_or_empty());
}

void Cls_Stock::Recalculate_Kardex(const std::string& sProd_Pkey, vb::DateTime dData_Referencia,
                                   const std::string& sAlmx_Pkey) {
  Marn_Generic::TransactionScope tx("Cls_Stock.Recalculate_Kardex()");
  // The server function takes the warehouse before the date, the reverse of this method's
  // parameters.
  conn().execute("SELECT voq_recalculate_kardex($1::citext, $2::citext, $3::timestamp)",
                 {db::Value(sProd_Pkey), db::Value(sAlmx_Pkey), db::Value(dData_Referencia)});
  tx.commit();
}

std::string Cls_Stock::SetConversion(const std::string& sUnit_Original, double dQtde_Original,
                                     const std::string& sUnit_Destination,
                                     double dQtde_Destination) {
  return products::unit_conversion_key(conn(), sUnit_Original, dQtde_Original, sUnit_Destination,
                                       dQtde_Destination);
}

double Cls_Stock::GetConvertion_Qty(const std::string& sPumc_Pkey, double dQtde) {
  products::UnitConversionQuantities stored;
  // An unknown conversion gives 0, not the quantity unchanged, so a caller that must tell the two
  // apart has to check the key first.
  if (!products::unit_conversion_quantities(conn(), sPumc_Pkey, stored)) return 0;
  const db::Value& dest = stored.dest_qty;
  const db::Value& orig = stored.origin_qty;
  if (dest.is_null() || orig.is_null())
    throw vb::RuntimeError(vb::kInvalidUseOfNull,
                           "A conversão de unidades " + sPumc_Pkey + " não tem quantidade.",
                           "Cls_Stock.GetConvertion_Qty()");
  // Dividing doubles by zero would give infinity or NaN without an error, so it is raised here.
  // The null test comes first because only a present value can be compared; a destination of zero
  // is accepted and converts everything to 0.
  if (orig.to_double() == 0)
    throw vb::RuntimeError(
        vb::kDivisionByZero,
        "A conversão de unidades " + sPumc_Pkey + " tem quantidade de origem zero.",
        "Cls_Stock.GetConvertion_Qty()");
  // With 1 in the origin unit equal to 12 in the destination, 3 gives 3 * 12 / 1 = 36. The row
  // works in one direction only; the way back needs a row with the units exchanged.
  return dQtde * dest.to_double() / orig.to_double();
}

}  // namespace stock
