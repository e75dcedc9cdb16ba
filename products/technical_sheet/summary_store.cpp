/*
 * Breaks a product down into the quantities of its lowest components, and swaps one component for
 * another in the sheets that use it. The breakdown passes through a work table keyed by session:
 * clear empties the session's rows, explode appends one row per leaf reached, and consolidated
 * sums them. Because explode only appends, clear must run first unless the totals of several
 * products are wanted together. An empty session text counts as session 0. The swapping methods
 * ask contains whether the new component leads back to a product owning the line, and count such
 * lines as refused.
 */
#include "products/technical_sheet/summary_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "products/technical_sheet/sheet_store.h"

namespace products::technical_sheet::summary {

namespace {

// The sheet below a line: its frozen copy when it names one (not the zero key), else its
// component's own sheet.
constexpr const char* kSheetBelow =
    "NULLIF(CASE WHEN COALESCE(%s, '') NOT IN ('', '00000000-0000-0000-0000-000000000000')"
    " THEN %s ELSE %s END, '')";

// Builds the SQL expression by filling the first remaining placeholder on each pass, so the order
// must stay frozen, frozen, own. The arguments are pasted in as SQL text: pass column names or
// parameter markers, not values. The expression yields NULL when there is no sheet, which explode
// relies on to recognise a leaf.
std::string sheet_below(const std::string& frozen, const std::string& own) {
  std::string out = kSheetBelow;
  for (const std::string* part : {&frozen, &frozen, &own}) out.replace(out.find("%s"), 2, *part);
  return out;
}

}  // namespace

void clear(db::Connection& conn, const std::string& session) {
  conn.execute(
      "DELETE FROM Report_Ficha_Tecnica_Componentes WHERE rftc_sessa_id ="
      " COALESCE(NULLIF($1, '')::bigint, 0)",
      {db::Value(session)});
}

// Quantities multiply on the way down: 2 of a product with 3 of a part that takes 4 screws gives 2
// * 3 * 4 = 24 screws. A product without any sheet is its own leaf and is written with the full
// quantity. A non-empty, non-zero frozen_sheet replaces the product's own sheet at the root only.
void explode(db::Connection& conn, const std::string& session, const std::string& product,
             double qty, const std::string& frozen_sheet) {
  // The path holds the sheets opened above a row, in upper case so that key case does not matter.
  // A row whose sheet is already in its path is not opened again, which ends a stored cycle; as
  // its sheet is not NULL, it is not written as a leaf either. UNION ALL keeps equal rows, so a
  // component listed twice counts twice.
  conn.execute(
      "WITH RECURSIVE walk (prod, qty, sheet, path) AS ("
      " SELECT p.prod_pkey, $2::float8, " +
          sheet_below("$3::citext", "p.prod_prmo_fkey") +
          ", ARRAY[]::text[] FROM Product p WHERE p.prod_pkey = $1"
          " UNION ALL"
          " SELECT c.prod_pkey, w.qty * COALESCE(i.prmi_qty, 0)::float8, " +
          sheet_below("i.prmi_offline_prmo_fkey", "c.prod_prmo_fkey") +
          ", w.path || upper(w.sheet::text) FROM walk w"
          " JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey = w.sheet"
          " JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey"
          " WHERE NOT upper(w.sheet::text) = ANY(w.path))"
          " INSERT INTO Report_Ficha_Tecnica_Componentes (rftc_pkey, rftc_prod_fkey, rftc_qtde,"
          " rftc_sessa_id) SELECT NEWID(), prod, qty, COALESCE(NULLIF($4, '')::bigint, 0) FROM walk"
          " WHERE sheet IS NULL",
      {db::Value(product), db::Value(qty), db::Value(bare_key(frozen_sheet)), db::Value(session)});
}

// A component reached through two branches with 6 and 4 comes back as one line of 10. Grouping is
// by product key alone, so MAX merely carries the product's columns through the grouping.
std::vector<Line> consolidated(db::Connection& conn, const std::string& session) {
  std::vector<Line> out;
  for (db::Recordset rs = conn.open(
           "SELECT MAX(btrim(p.prod_bar__code)), MAX(btrim(p.prod_alia)), MAX(p.prod_unit),"
           " COALESCE(MAX(p.prod_peso_liquido), 0), SUM(r.rftc_qtde),"
           " COALESCE(MAX(p.prod_buy__pric), 0), r.rftc_prod_fkey"
           " FROM Report_Ficha_Tecnica_Componentes r JOIN Product p"
           " ON p.prod_pkey = r.rftc_prod_fkey"
           " WHERE r.rftc_sessa_id = COALESCE(NULLIF($1, '')::bigint, 0)"
           " GROUP BY r.rftc_prod_fkey ORDER BY MAX(p.prod_desc), r.rftc_prod_fkey",
           {db::Value(session)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::trimmed(rs, 2),
                   rs.Fields(3).Value().to_double(), rs.Fields(4).Value().to_double(),
                   rs.Fields(5).Value().to_double(), core::text_of(rs, 6)});
  return out;
}

// Replaces whatever structure the session had, even one of another product; the delete and the
// insert commit together.
void write_structure(db::Connection& conn, const std::string& session, const std::string& product,
                     const std::vector<StructureRow>& rows) {
  Marn_Generic::TransactionScope tx(conn, "frmProduct_FichaTecnica.Gerar_Report_Ficha_Tecnica()");
  conn.execute(
      "DELETE FROM Report_Ficha_Tecnica WHERE rfht_sessa_id ="
      " COALESCE(NULLIF($1, '')::bigint, 0)",
      {db::Value(session)});
  // These four lists run in parallel: unnest pairs them by position, so every row must add one
  // entry to each. Numbers travel as text and are cast in the query.
  std::vector<std::string> levels, containers, orders, items;
  for (const StructureRow& r : rows) {
    levels.push_back(std::to_string(r.level));
    containers.push_back(r.container ? "1" : "0");
    orders.push_back(std::to_string(r.order));
    items.push_back(r.item);
  }
  conn.execute(
      "INSERT INTO Report_Ficha_Tecnica (rfht_pkey, rfht_sessa_id, rfht_prod_pai_fkey,"
      " rfht_nivel, rfht_container, rfht_order, rfht_prmi_fkey) SELECT NEWID(),"
      " COALESCE(NULLIF($1, '')::bigint, 0), $2,"
      " l::int, c::smallint, o::int, NULLIF(i, '') FROM unnest($3::text[], $4::text[],"
      " $5::text[], $6::text[]) AS r (l, c, o, i)",
      {db::Value(session), db::Value(product), db::Value(core::text_array(levels)),
       db::Value(core::text_array(containers)), db::Value(core::text_array(orders)),
       db::Value(core::text_array(items))});
  tx.commit();
}

// When the sheet lists the product more than once, the first line by prmi_order wins, with the key
// breaking ties.
std::string item_of(db::Connection& conn, const std::string& sheet, const std::string& product) {
  if (sheet.empty()) return {};
  db::Recordset rs = conn.open(
      "SELECT prmi_pkey FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1 AND prmi_prod_fkey = $2"
      " ORDER BY prmi_order, prmi_pkey LIMIT 1",
      {db::Value(bare_key(sheet)), db::Value(product)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// The left join keeps lines whose sheet is no product's own sheet, such as those of off-line
// copies; they carry a true last flag and sort after the owned ones.
std::vector<UsingLine> lines_using(db::Connection& conn, const std::string& component) {
  std::vector<UsingLine> out;
  for (db::Recordset rs = conn.open(
           "SELECT i.prmi_pkey, COALESCE(btrim(o.prod_bar__code), ''), COALESCE(o.prod_desc, ''),"
           " COALESCE(i.prmi_qty, 0), o.prod_pkey IS NULL FROM Product_Mount_Iten i"
           " LEFT JOIN Product o ON o.prod_prmo_fkey = i.prmi_prmo_fkey"
           " WHERE i.prmi_prod_fkey = $1 ORDER BY o.prod_desc, i.prmi_pkey",
           {db::Value(component)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::trimmed(rs, 2),
                   rs.Fields(3).Value().to_double(), core::flag(rs, 4)});
  return out;
}

// Items and quantities pair up by position, and surplus entries of the longer list are ignored. A
// refused line does not stop the others.
Replaced replace_component(db::Connection& conn, const std::vector<std::string>& items,
                           const std::vector<double>& quantities, const std::string& novo) {
  Replaced out;
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Maintenance.Ficha_Tecnica_Substituir()");
  // Taken before the first cycle check and ahead of the updates, so that writers taking the same
  // lock cannot change a structure between the check and the write.
  core::lock_numbering(conn, "Product_Mount");
  for (std::size_t i = 0; i < items.size() && i < quantities.size(); ++i) {
    const std::vector<std::string> owners = core::first_column(
        conn.open("SELECT p.prod_pkey FROM Product_Mount_Iten i JOIN Product p"
                  " ON p.prod_prmo_fkey = i.prmi_prmo_fkey WHERE i.prmi_pkey = $1"
                  " AND i.prmi_offline_prmo_fkey IS NULL",
                  {db::Value(items[i])}));
    if (owners.empty()) continue;  // a line of an off-line copy keeps its component
    // With B put into A's sheet while B's structure already holds A, the walk would go A, B, A.
    // Several products may share the sheet, so one offending owner is enough to refuse. Checking
    // inside the loop lets later lines see the replacements made before them.
    bool cycle = false;
    for (const std::string& owner : owners)
      cycle = cycle || same_key(owner, novo) || contains(conn, novo, owner);
    if (cycle) {
      ++out.refused;
      continue;
    }
    out.changed += static_cast<int>(conn.execute(
        "UPDATE Product_Mount_Iten SET prmi_prod_fkey = $2, prmi_qty = $3, prmi_expo_date = NULL"
        " WHERE prmi_pkey = $1 AND prmi_offline_prmo_fkey IS NULL",
        {db::Value(items[i]), db::Value(novo), db::Value(quantities[i])}));
  }
  tx.commit();
  return out;
}

// Opens no transaction itself: the row locks of FOR UPDATE last until the updates only inside one
// held by the caller. The replaced product becomes inactive even if some lines are refused and
// still use it. Unlike replace_component, lines keep their quantity.
Replaced consolidate_component(db::Connection& conn, const std::string& replaced,
                               const std::string& kept) {
  Replaced out;
  conn.execute("UPDATE Product SET prod_type = '4', prod_expo_date = NULL WHERE prod_pkey = $1",
               {db::Value(replaced)});
  core::lock_numbering(conn, "Product_Mount");
  for (db::Recordset rs =
           conn.open("SELECT i.prmi_pkey, p.prod_pkey FROM Product_Mount_Iten i JOIN Product p"
                     " ON p.prod_prmo_fkey = i.prmi_prmo_fkey WHERE i.prmi_prod_fkey = $1"
                     " AND i.prmi_offline_prmo_fkey IS NULL ORDER BY i.prmi_pkey FOR UPDATE OF i",
                     {db::Value(replaced)});
       !rs.EOF_(); rs.MoveNext()) {
    const std::string owner = core::text_of(rs, 1);
    if (same_key(owner, kept) || contains(conn, kept, owner)) {
      ++out.refused;
      continue;
    }
    out.changed += static_cast<int>(
        conn.execute("UPDATE Product_Mount_Iten SET prmi_prod_fkey = $2, prmi_expo_date = NULL"
                     " WHERE prmi_pkey = $1",
                     {db::Value(core::text_of(rs, 0)), db::Value(kept)}));
  }
  return out;
}

}  // namespace products::technical_sheet::summary
