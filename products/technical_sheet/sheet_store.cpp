/*
 * Stores and changes product structures: a sheet header in Product_Mount, its items in
 * Product_Mount_Iten, and for each item a component product that can have a sheet of its own. An
 * item's off-line key decides what lies below it: null follows the component's own sheet, a sheet
 * key follows a private copy, and the zero key marks an off-line item with nothing below. Adding
 * and copying take the structure lock first, then check for cycles, then write. The helpers that
 * make headers and off-line copies open no transaction and rely on the caller's.
 */
#include "products/technical_sheet/sheet_store.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace products::technical_sheet {

namespace {

// The lock every change of a structure takes, so that the cycle checks of two workstations
// never pass on sheets the other is changing.
constexpr const char* kStructureLock = "Product_Mount";

double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}

// The item columns of every item read, joined to its component and the component's sheet.
constexpr const char* kItemColumns =
    "i.prmi_pkey, i.prmi_prmo_fkey, i.prmi_prod_fkey, p.prod_bar__code, p.prod_desc,"
    " p.prod_alia, p.prod_unit, p.prod_type, i.prmi_qty, i.prmi_unit_cust, p.prod_buy__pric,"
    " i.prmi_sell_price, i.prmi_preco_dolar, i.prmi_preco_euro,"
    " COALESCE(i.prmi_offline_prmo_fkey, ''), COALESCE(i.prmi_bruto_intermediario, 0),"
    " COALESCE(p.prod_prmo_fkey, ''), m.prmo_pkey, m.prmo_use_child";

// Reads by position: columns 0 to 18 are those of kItemColumns in their order. structure() appends
// its own at 19 to 21, so a column added to the list shifts those numbers as well.
Item read_item(const db::Recordset& rs) {
  Item it;
  it.key = core::text_of(rs, 0);
  it.sheet = core::text_of(rs, 1);
  it.component = core::text_of(rs, 2);
  it.code = core::trimmed(rs, 3);
  it.description = core::trimmed(rs, 4);
  it.alias = core::trimmed(rs, 5);
  it.unit = core::trimmed(rs, 6);
  it.type = core::trimmed(rs, 7);
  it.qty = number(rs, 8);
  it.unit_cost = number(rs, 9);
  it.buy_price = number(rs, 10);
  it.sell_price = number(rs, 11);
  it.dollar = number(rs, 12);
  it.euro = number(rs, 13);
  it.offline = bare_key(core::trimmed(rs, 14));
  it.raw_intermediate = core::flag(rs, 15);
  it.component_sheet = core::text_of(rs, 16);
  if (!rs.Fields(17).Value().is_null()) it.component_phantom = core::flag(rs, 18);
  return it;
}

// An empty result means either no such product or a product without a sheet; callers that must
// tell these apart test exists_product first. With `for_update` the product row stays locked until
// the transaction ends.
std::string sheet_of(db::Connection& conn, const std::string& product, bool for_update) {
  db::Recordset rs = conn.open(std::string("SELECT COALESCE(prod_prmo_fkey, '') FROM Product"
                                           " WHERE prod_pkey = $1") +
                                   (for_update ? " FOR UPDATE" : ""),
                               {db::Value(product)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

bool exists_product(db::Connection& conn, const std::string& product) {
  return !conn.open("SELECT 1 FROM Product WHERE prod_pkey = $1", {db::Value(product)}).EOF_();
}

// False when the header does not exist. Otherwise its row stays locked until the transaction ends,
// which is why callers take it before they read the locked flag or the next position.
bool lock_header(db::Connection& conn, const std::string& sheet) {
  return !conn.open("SELECT 1 FROM Product_Mount WHERE prmo_pkey = $1 FOR UPDATE",
                    {db::Value(sheet)})
              .EOF_();
}

bool sheet_has(db::Connection& conn, const std::string& sheet, const std::string& component) {
  return !conn.open(
                  "SELECT 1 FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1"
                  " AND btrim(prmi_prod_fkey)::citext = btrim($2)::citext LIMIT 1",
                  {db::Value(sheet), db::Value(component)})
              .EOF_();
}

// One above the highest position in use: 1, 2 and 5 give 6, and gaps are not filled. MAX skips
// nulls, and an empty sheet gives 1.
int next_position(db::Connection& conn, const std::string& sheet) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(MAX(prmi_order), 0) + 1 FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1",
      {db::Value(sheet)});
  return static_cast<int>(rs.Fields(0).Value().to_long());
}

void link_product(db::Connection& conn, const std::string& product, const std::string& sheet) {
  conn.execute("UPDATE Product SET prod_prmo_fkey = $2 WHERE prod_pkey = $1",
               {db::Value(product), db::Value(sheet)});
}

// The product's own sheet, created (and linked) when it has none; the product row is locked.
std::string own_sheet_created(db::Connection& conn, const std::string& product, bool phantom) {
  // The row lock comes with the read, so no other transaction can link a sheet to this product
  // between finding none and linking the new one.
  std::string sheet = sheet_of(conn, product, true);
  if (sheet.empty()) {
    sheet = generate_header(conn, phantom);
    link_product(conn, product, sheet);
  }
  return sheet;
}

// The private sheets below the items (and below their items), for dropping with them.
void drop_private_sheets(db::Connection& conn, std::vector<std::string> sheets) {
  // The sheets still to drop wait in a list instead of a recursion. `seen` keeps a sheet reached
  // twice, or a loop of private sheets, from being handled again; its keys are in capitals so that
  // two spellings of one key count as one.
  std::set<std::string> seen;
  while (!sheets.empty()) {
    const std::string sheet = sheets.back();
    sheets.pop_back();
    if (sheet.empty() || is_zero_key(sheet) || !seen.insert(vb::UCase(sheet)).second) continue;
    // A private sheet is nobody's own sheet; one that is (stored data gone wrong) is kept.
    if (!conn.open("SELECT 1 FROM Product WHERE prod_prmo_fkey = $1", {db::Value(sheet)}).EOF_())
      continue;
    // The items hold the links to deeper private sheets, so these must be collected before the
    // items are deleted.
    for (const std::string& below :
         core::first_column(conn.open("SELECT prmi_offline_prmo_fkey FROM Product_Mount_Iten"
                                      " WHERE prmi_prmo_fkey = $1 AND prmi_offline_prmo_fkey"
                                      " IS NOT NULL",
                                      {db::Value(sheet)})))
      sheets.push_back(bare_key(vb::Trim(below)));
    conn.execute("DELETE FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1", {db::Value(sheet)});
    conn.execute("DELETE FROM Product_Mount WHERE prmo_pkey = $1", {db::Value(sheet)});
  }
}

// Copies one item into `target` and then, level by level, what lies below it, with a new private
// sheet for each copied item that has a structure. `path` holds the source sheets open on this
// branch, not those visited before: when B and C both use D, D's sheet is copied under each,
// because it is taken off the path once its branch is done.
void copy_offline_guarded(db::Connection& conn, const std::string& item, const std::string& target,
                          std::set<std::string>& path) {
  db::Recordset rs = conn.open(
      "SELECT i.prmi_prod_fkey, COALESCE(i.prmi_offline_prmo_fkey, ''),"
      " COALESCE(p.prod_prmo_fkey, '') FROM Product_Mount_Iten i LEFT JOIN Product p"
      " ON p.prod_pkey = i.prmi_prod_fkey WHERE i.prmi_pkey = $1",
      {db::Value(item)});
  if (rs.EOF_()) return;
  const std::string offline = bare_key(core::text_of(rs, 1));
  const std::string own = core::text_of(rs, 2);
  // The copy starts with the zero key, off-line with nothing below. That is replaced further down
  // only when the source sheet has items, so the early returns leave an off-line leaf.
  db::Recordset key = conn.open(
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_size,"
      " prmi_qty, prmi_unit_cust, prmi_memo, prmi_sell_price, prmi_order, prmi_expo_date,"
      " prmi_offline_prmo_fkey) SELECT NEWID(), $2, prmi_prod_fkey, prmi_size, prmi_qty,"
      " prmi_unit_cust, prmi_memo, prmi_sell_price, prmi_order, NULL, $3 FROM Product_Mount_Iten"
      " WHERE prmi_pkey = $1 RETURNING prmi_pkey",
      {db::Value(item), db::Value(target), db::Value(kZeroKey)});
  const std::string copy = core::text_of(key, 0);
  // An off-line item is copied from its private sheet, not from the component's own. With the zero
  // key, `source` is that key and the next line stops, so such an item does not fall back to the
  // component's own sheet.
  const std::string source = !offline.empty() ? offline : own;
  if (source.empty() || is_zero_key(source)) return;
  // A sheet already being copied on this branch would copy itself for ever.
  if (!path.insert(vb::UCase(source)).second) return;
  const std::vector<std::string> below = core::first_column(conn.open(
      "SELECT prmi_pkey FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1 ORDER BY prmi_order,"
      " prmi_pkey",
      {db::Value(source)}));
  if (!below.empty()) {
    const std::string sheet = generate_header(conn, false);
    conn.execute("UPDATE Product_Mount_Iten SET prmi_offline_prmo_fkey = $2 WHERE prmi_pkey = $1",
                 {db::Value(copy), db::Value(sheet)});
    for (const std::string& b : below) copy_offline_guarded(conn, b, sheet, path);
  }
  path.erase(vb::UCase(source));
}

// Off-line copy of the component's own structure for a new item: the new private sheet, or the
// zero key when there is nothing to copy.
std::string offline_copy_of(db::Connection& conn, const std::string& component) {
  const std::string own = sheet_of(conn, component, false);
  if (own.empty()) return kZeroKey;
  const std::vector<std::string> below = core::first_column(conn.open(
      "SELECT prmi_pkey FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1 ORDER BY prmi_order,"
      " prmi_pkey",
      {db::Value(own)}));
  if (below.empty()) return kZeroKey;
  const std::string sheet = generate_header(conn, false);
  for (const std::string& b : below) copy_offline(conn, b, sheet);
  return sheet;
}

// `outcome` is set only when true is returned. The two key comparisons come before the recursive
// query because they need no database and give a more exact answer than Cycle. Adding B below A is
// a cycle when B's structure already has A somewhere in it.
bool refused_cycle(db::Connection& conn, const AddRequest& r, AddOutcome& outcome) {
  if (same_key(r.component, r.node_product)) {
    outcome = AddOutcome::Self;
    return true;
  }
  if (!r.parent_product.empty() && same_key(r.component, r.parent_product)) {
    outcome = AddOutcome::Parent;
    return true;
  }
  if (contains(conn, r.component, r.node_product)) {
    outcome = AddOutcome::Cycle;
    return true;
  }
  return false;
}

}  // namespace

// "{AB-1}" and "AB-1" become the same text; case and spaces are kept, and same_key evens those
// out.
std::string bare_key(std::string_view key) {
  std::string out;
  for (char c : key)
    if (c != '{' && c != '}') out += c;
  return out;
}

bool same_key(std::string_view a, std::string_view b) {
  return vb::UCase(vb::Trim(bare_key(a))) == vb::UCase(vb::Trim(bare_key(b)));
}

bool is_zero_key(std::string_view key) { return same_key(key, kZeroKey); }

std::optional<ProductHead> product(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_unit, prod_type,"
      " COALESCE(prod_prmo_fkey, ''), prod_buy__pric, COALESCE(prod_isento_fci, 0)"
      " FROM Product WHERE prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  ProductHead p;
  p.key = core::trimmed(rs, 0);
  p.code = core::trimmed(rs, 1);
  p.description = core::trimmed(rs, 2);
  p.alias = core::trimmed(rs, 3);
  p.unit = core::trimmed(rs, 4);
  p.type = core::trimmed(rs, 5);
  p.sheet = core::text_of(rs, 6);
  p.buy_price = number(rs, 7);
  p.fci_exempt = core::flag(rs, 8);
  return p;
}

// Key and description are filled apart: the CASE gives no description for a product with a blank
// family or the family excluded there, but the key still comes back. When several products share
// the code, the lowest prod_pkey is taken.
ResolvedCode resolve_code(db::Connection& conn, const std::string& code) {
  ResolvedCode out;
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, CASE WHEN COALESCE(btrim(prod_fal3_fkey), '') NOT IN ('', '01999999')"
      " THEN prod_desc END FROM Product WHERE rtrim(prod_bar__code)::citext = rtrim($1)::citext"
      " ORDER BY prod_pkey LIMIT 1",
      {db::Value(vb::Trim(code))});
  if (rs.EOF_()) return out;
  out.key = core::trimmed(rs, 0);
  out.description = core::trimmed(rs, 1);
  return out;
}

std::optional<SheetHeader> header(db::Connection& conn, const std::string& sheet) {
  if (sheet.empty()) return std::nullopt;
  db::Recordset rs = conn.open(
      "SELECT prmo_pkey, COALESCE(prmo_use_child, 0), COALESCE(prmo_bloqueado, 0),"
      " COALESCE(btrim(prmo_post_fkey), ''), COALESCE(prmo_embalagem, 0),"
      " COALESCE(prmo_embalagem_explodir_auto, 0), COALESCE(prmo_embalagem_preco_pai, 0),"
      " COALESCE(prmo_embalagem_multiplo, 0), COALESCE(prmo_ignorar_reprocesso, 0)"
      " FROM Product_Mount WHERE prmo_pkey = $1",
      {db::Value(bare_key(sheet))});
  if (rs.EOF_()) return std::nullopt;
  SheetHeader h;
  h.key = core::text_of(rs, 0);
  h.phantom = core::flag(rs, 1);
  h.locked = core::flag(rs, 2);
  h.post_status = core::text_of(rs, 3);
  h.packaging = core::flag(rs, 4);
  h.explode_auto = core::flag(rs, 5);
  h.parent_price = core::flag(rs, 6);
  h.multiple = number(rs, 7);
  h.ignore_reprocess = core::flag(rs, 8);
  return h;
}

// A sheet that does not exist reads as not locked, so a caller that needs it to exist must check
// that separately, as lock_header does.
bool locked(db::Connection& conn, const std::string& sheet) {
  const std::optional<SheetHeader> h = header(conn, sheet);
  return h && h->locked;
}

void set_locked(db::Connection& conn, const std::string& sheet, bool on) {
  conn.execute("UPDATE Product_Mount SET prmo_bloqueado = $2 WHERE prmo_pkey = $1",
               {db::Value(bare_key(sheet)), db::Value(on ? 1 : 0)});
}

// The inner join to Product leaves out items whose component no longer exists, so the list can be
// shorter than count_items says; the left join to Product_Mount keeps components without a sheet.
// Items without a position come first, and the key settles ties.
std::vector<Item> items(db::Connection& conn, const std::string& sheet) {
  std::vector<Item> out;
  if (sheet.empty()) return out;
  for (db::Recordset rs = conn.open(
           std::string("SELECT ") + kItemColumns +
               " FROM Product_Mount_Iten i JOIN Product p ON p.prod_pkey = i.prmi_prod_fkey"
               " LEFT JOIN Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey"
               " WHERE i.prmi_prmo_fkey = $1 ORDER BY i.prmi_order NULLS FIRST, i.prmi_pkey",
           {db::Value(bare_key(sheet))});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(read_item(rs));
  return out;
}

int count_items(db::Connection& conn, const std::string& sheet) {
  if (sheet.empty()) return 0;
  return static_cast<int>(
      conn.open("SELECT COUNT(*) FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1",
                {db::Value(bare_key(sheet))})
          .Fields(0)
          .Value()
          .to_long());
}

// With `online_only`, items with an off-line key, the zero key included, are left out: a change to
// the product's own sheet does not reach them.
int uses_as_component(db::Connection& conn, const std::string& product, bool online_only) {
  return static_cast<int>(
      conn.open(std::string("SELECT COUNT(*) FROM Product_Mount_Iten WHERE prmi_prod_fkey = $1") +
                    (online_only ? " AND prmi_offline_prmo_fkey IS NULL" : ""),
                {db::Value(product)})
          .Fields(0)
          .Value()
          .to_long());
}

// Path elements start with the position padded to ten digits, so that text order equals number
// order: 0000000002 sorts before 0000000010, whereas "10" would sort before "2". The item key
// follows and separates equal positions. Below an item the walk goes to its off-line sheet when it
// has an off-line key, otherwise to the component's own sheet.
std::vector<StructureNode> structure(db::Connection& conn, const std::string& product) {
  // One walk on the server: each row carries the path of positions that leads to it, so the
  // rows come depth first in prmi_order; a row whose sheet is already on its path is a cycle
  // and is not followed.
  db::Recordset rs = conn.open(
      std::string("WITH RECURSIVE walk AS ("
                  " SELECT i.prmi_pkey, i.prmi_prmo_fkey, i.prmi_prod_fkey,"
                  " COALESCE(i.prmi_offline_prmo_fkey, '') AS offline,"
                  " ARRAY[lpad(COALESCE(i.prmi_order, 0)::text, 10, '0') || i.prmi_pkey::text]"
                  " AS path FROM Product r JOIN Product_Mount_Iten i"
                  " ON i.prmi_prmo_fkey = r.prod_prmo_fkey WHERE r.prod_pkey = $1"
                  " UNION ALL"
                  " SELECT c.prmi_pkey, c.prmi_prmo_fkey, c.prmi_prod_fkey,"
                  " COALESCE(c.prmi_offline_prmo_fkey, ''),"
                  " w.path || (lpad(COALESCE(c.prmi_order, 0)::text, 10, '0') ||"
                  " c.prmi_pkey::text) FROM walk w JOIN Product wp"
                  " ON wp.prod_pkey = w.prmi_prod_fkey JOIN Product_Mount_Iten c"
                  " ON c.prmi_prmo_fkey = CASE WHEN w.offline <> '' THEN w.offline"
                  " ELSE wp.prod_prmo_fkey END"
                  ") CYCLE prmi_prmo_fkey SET is_cycle USING cycle_path"
                  " SELECT ") +
          kItemColumns +
          ", array_length(w.path, 1), array_to_string(w.path, chr(31)),"
          " array_to_string(w.path[1:array_length(w.path, 1) - 1], chr(31))"
          " FROM walk w JOIN Product_Mount_Iten i ON i.prmi_pkey = w.prmi_pkey"
          " JOIN Product p ON p.prod_pkey = i.prmi_prod_fkey"
          " LEFT JOIN Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey"
          " WHERE NOT w.is_cycle ORDER BY w.path",
      {db::Value(product)});
  std::vector<StructureNode> out;
  // Joined path to index in `out`. The parent's path is the child's without its last element, and
  // a path sorts before those that extend it, so a parent is stored before its children are read.
  std::map<std::string, int> by_path;
  for (; !rs.EOF_(); rs.MoveNext()) {
    StructureNode n;
    n.item = read_item(rs);
    n.level = static_cast<int>(rs.Fields(19).Value().to_long());
    const std::string path = core::text_of(rs, 20);
    const std::string parent_path = core::text_of(rs, 21);
    if (!parent_path.empty()) {
      const auto parent = by_path.find(parent_path);
      // A node whose parent was left out (a missing component) is left out with it.
      if (parent == by_path.end()) continue;
      n.parent = parent->second;
    }
    by_path[path] = static_cast<int>(out.size());
    out.push_back(std::move(n));
  }
  return out;
}

// Looks below `product` without counting the product itself, so callers compare the two keys
// first. structure() follows one sheet per item; this walk takes both the own sheet and the
// off-line copy, so a cycle hidden behind either is found.
bool contains(db::Connection& conn, const std::string& product, const std::string& sought) {
  // Follows the products' own sheets and the items' off-line copies: a cycle through either
  // would make the structure, its tree or its explosion endless. UNION stops at repeats.
  return !conn.open(
                  "WITH RECURSIVE walk (prod, offline) AS ("
                  " SELECT i.prmi_prod_fkey, COALESCE(i.prmi_offline_prmo_fkey, '')"
                  " FROM Product r JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey ="
                  " r.prod_prmo_fkey WHERE r.prod_pkey = $1"
                  " UNION"
                  " SELECT i.prmi_prod_fkey, COALESCE(i.prmi_offline_prmo_fkey, '')"
                  " FROM walk w JOIN Product p ON p.prod_pkey = w.prod"
                  " JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey = p.prod_prmo_fkey"
                  " OR (w.offline <> '' AND i.prmi_prmo_fkey = w.offline)"
                  ") SELECT 1 FROM walk WHERE btrim(prod)::citext = btrim($2)::citext LIMIT 1",
                  {db::Value(product), db::Value(sought)})
              .EOF_();
}

// The new header belongs to nothing yet: the caller must put the returned key on a product, an
// item or an order item in the same transaction, or nothing will lead to it.
std::string generate_header(db::Connection& conn, bool phantom) {
  db::Recordset rs = conn.open(
      "INSERT INTO Product_Mount (prmo_pkey, prmo_memo, prmo_add__cust, prmo_regi_date,"
      " prmo_cuse_fkey, prmo_paco_fkey, prmo_expo_date, prmo_taxg_fkey, prmo_sell1_comi,"
      " prmo_sell2_comi, prmo_use_child, prmo_ignorar_reprocesso) VALUES (NEWID(), NULL,"
      " 0, GETDATE(), $1, NULL, NULL, NULL, 0, 0, $2, 0) RETURNING prmo_pkey",
      {db::Value(Session().UserKey), db::Value(phantom ? 1 : 0)});
  return core::text_of(rs, 0);
}

// The target is on the path from the start, so a structure that leads back to the sheet being
// filled is not copied into itself.
void copy_offline(db::Connection& conn, const std::string& item, const std::string& target) {
  std::set<std::string> path{vb::UCase(bare_key(target))};
  copy_offline_guarded(conn, item, bare_key(target), path);
}

// Checks existence, an inactive component and cycles, then settles the sheet to write to and
// checks its lock flag and duplicates. The first check that fails decides the outcome, and the
// item row is written only after they have passed.
AddResult add_component(db::Connection& conn, const AddRequest& r, std::string_view source) {
  AddResult result;
  Marn_Generic::TransactionScope tx(conn, source);
  // A refusal has written nothing: its level closes as done, so an outer transaction (an
  // import of several rows) goes on.
  const auto refuse = [&](AddOutcome outcome) {
    result.outcome = outcome;
    tx.commit();
    return result;
  };
  core::lock_numbering(conn, kStructureLock);
  const std::optional<ProductHead> chosen = product(conn, vb::Trim(r.component));
  if (!chosen || !exists_product(conn, r.node_product)) return refuse(AddOutcome::Missing);
  if (r.refuse_inactive && chosen->inactive()) return refuse(AddOutcome::Inactive);
  if (AddOutcome cycle{}; refused_cycle(conn, r, cycle)) return refuse(cycle);

  // `node_sheet` has three forms: empty for a node without a sheet, the zero key for an off-line
  // item without one, and otherwise the sheet to add to. Each branch that goes on leaves in
  // `target` the sheet the new item joins.
  std::string target = bare_key(vb::Trim(r.node_sheet));
  if (target.empty()) {
    // The node's product has no sheet below it: its own sheet, made now when still missing.
    target = own_sheet_created(conn, r.node_product, r.phantom);
  } else if (is_zero_key(target)) {
    // An off-line leaf: its children go into a private sheet of its own item, made once.
    db::Recordset own = conn.open(
        "SELECT prmi_pkey, COALESCE(prmi_offline_prmo_fkey, '') FROM Product_Mount_Iten"
        " WHERE prmi_prmo_fkey = $1 AND btrim(prmi_prod_fkey)::citext = btrim($2)::citext"
        " ORDER BY prmi_order,"
        " prmi_pkey LIMIT 1 FOR UPDATE",
        {db::Value(bare_key(r.parent_sheet)), db::Value(r.node_product)});
    if (own.EOF_()) return refuse(AddOutcome::Missing);
    // The item may have got its private sheet since the caller read the node; that one is then
    // used instead of making a second.
    target = bare_key(core::text_of(own, 1));
    if (target.empty() || is_zero_key(target)) {
      target = generate_header(conn, r.phantom);
      conn.execute("UPDATE Product_Mount_Iten SET prmi_offline_prmo_fkey = $2 WHERE prmi_pkey = $1",
                   {db::Value(core::text_of(own, 0)), db::Value(target)});
    }
  } else if (!lock_header(conn, target))
    return refuse(AddOutcome::Missing);
  // Tested only now because the target was not settled before. A sheet made just above has no
  // items, so the duplicate refusal cannot follow a new header.
  if (locked(conn, target)) return refuse(AddOutcome::Locked);
  if (sheet_has(conn, target, r.component)) return refuse(AddOutcome::Duplicate);
  // An empty link is stored as null, so the item follows its component. For an off-line item it is
  // the key of the fresh private copy, or the zero key when the component has nothing to copy.
  const std::string link = r.offline ? offline_copy_of(conn, r.component) : std::string();
  // A unit cost given by the caller is kept even when it is 0; the component's buy price is used
  // when none was given.
  db::Recordset key = conn.open(
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_size,"
      " prmi_qty, prmi_unit_cust, prmi_memo, prmi_expo_date, prmi_order, prmi_offline_prmo_fkey)"
      " VALUES (NEWID(), $1, $2, 0, $3, $4, '', NULL, $5, $6) RETURNING prmi_pkey",
      {db::Value(target), db::Value(chosen->key), db::Value(r.qty),
       db::Value(r.unit_cost.value_or(chosen->buy_price)), db::Value(next_position(conn, target)),
       link.empty() ? db::Value::null() : db::Value(link)});
  result.item = core::text_of(key, 0);
  result.sheet = target;
  tx.commit();
  return result;
}

// Returns false for a missing sheet, a locked sheet and a component that is not in the sheet,
// without telling these apart.
bool remove_component(db::Connection& conn, const std::string& sheet,
                      const std::string& component) {
  Marn_Generic::TransactionScope tx(conn, "frmProduct_FichaTecnica.Remove_Produto()");
  const std::string s = bare_key(sheet);
  // Nothing removed has written nothing: the level closes as done (see add_component).
  const auto nothing = [&] {
    tx.commit();
    return false;
  };
  if (!lock_header(conn, s) || locked(conn, s)) return nothing();
  // RETURNING gives one row for each deleted item, with '' for an item that follows its component.
  // An empty list therefore means that nothing was deleted, not that there were no private sheets.
  const std::vector<std::string> private_sheets = core::first_column(conn.open(
      "DELETE FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1 AND btrim(prmi_prod_fkey)::citext ="
      " btrim($2)::citext RETURNING COALESCE(prmi_offline_prmo_fkey, '')",
      {db::Value(s), db::Value(component)}));
  if (private_sheets.empty()) return nothing();
  // The frozen copies of the removed items live only as long as their items.
  drop_private_sheets(conn, private_sheets);
  // A sheet that loses its last item is removed as well. References go first: products return to
  // having no sheet, items that used it as their private sheet become off-line leaves through the
  // zero key, and then the header is deleted.
  if (count_items(conn, s) == 0) {
    conn.execute("UPDATE Product SET prod_prmo_fkey = NULL WHERE prod_prmo_fkey = $1",
                 {db::Value(s)});
    conn.execute(
        "UPDATE Product_Mount_Iten SET prmi_offline_prmo_fkey = $2"
        " WHERE prmi_offline_prmo_fkey = $1",
        {db::Value(s), db::Value(kZeroKey)});
    conn.execute("DELETE FROM Product_Mount WHERE prmo_pkey = $1", {db::Value(s)});
  }
  tx.commit();
  return true;
}

// Positions count from 1 in the order of the keys: K7, K3 gives K7 position 1 and K3 position 2.
// Items not in the list keep their old number, so a partial list can leave two items on one
// position.
void write_order(db::Connection& conn, const std::vector<std::string>& item_keys) {
  conn.execute(
      "UPDATE Product_Mount_Iten i SET prmi_order = k.position FROM unnest($1::text[])"
      " WITH ORDINALITY AS k (item, position) WHERE i.prmi_pkey = k.item",
      {db::Value(core::text_array(item_keys))});
}

// Renumbers the sheet from 1 in one statement. Equal codes or descriptions keep their earlier
// order through prmi_order, and the left join keeps items with a missing component in the
// numbering.
void sort_sheet(db::Connection& conn, const std::string& sheet, SortColumn column, bool ascending) {
  // A column name and a direction cannot be bound as parameters, so they are joined in from the
  // fixed texts chosen here.
  const std::string by = column == SortColumn::Code ? "p.prod_bar__code" : "p.prod_desc";
  const std::string dir = ascending ? " ASC" : " DESC";
  conn.execute(
      "UPDATE Product_Mount_Iten u SET prmi_order = o.position FROM (SELECT i.prmi_pkey,"
      " ROW_NUMBER() OVER (ORDER BY " +
          by + dir +
          ", i.prmi_order, i.prmi_pkey) AS position FROM Product_Mount_Iten i"
          " LEFT JOIN Product p ON p.prod_pkey = i.prmi_prod_fkey"
          " WHERE i.prmi_prmo_fkey = $1) o WHERE u.prmi_pkey = o.prmi_pkey",
      {db::Value(bare_key(sheet))});
}

// `what` indexes kColumns, so the columns must stand in the order of ItemValue's enumerators.
// Returns false when no item has the key.
bool set_item_value(db::Connection& conn, const std::string& item, ItemValue what, double value) {
  static constexpr const char* kColumns[] = {"prmi_qty", "prmi_unit_cust", "prmi_sell_price",
                                             "prmi_preco_dolar", "prmi_preco_euro"};
  return conn.execute(std::string("UPDATE Product_Mount_Iten SET ") +
                          kColumns[static_cast<int>(what)] + " = $2 WHERE prmi_pkey = $1",
                      {db::Value(item), db::Value(value)}) > 0;
}

namespace {

// The common part of both copies: the locks, the cycle check and the product's sheet.
std::optional<CopyOutcome> copy_refused(db::Connection& conn, const std::string& product,
                                        const std::string& source) {
  core::lock_numbering(conn, kStructureLock);
  if (!exists_product(conn, product) || !exists_product(conn, source)) return CopyOutcome::Missing;
  // Copying S into P puts S's items under P. If S already has P below it, P would end up in its
  // own structure, so the walk starts at the source and looks for the product.
  if (same_key(product, source) || contains(conn, source, product)) return CopyOutcome::Cycle;
  return std::nullopt;
}

}  // namespace

// Copies just the source's top-level items; their off-line links are not in the insert, so private
// structures are not taken along. The early returns skip the commit and report the product's
// current sheet, which may be empty.
CopyResult copy_online(db::Connection& conn, const std::string& product,
                       const std::string& source) {
  CopyResult result;
  Marn_Generic::TransactionScope tx(conn, "frmProduct_FichaTecnica.cmdCopyFrom_Click()");
  if (const auto refused = copy_refused(conn, product, source)) {
    result.outcome = *refused;
    result.sheet = sheet_of(conn, product, false);
    return result;
  }
  const std::string from = sheet_of(conn, source, false);
  // count_items gives 0 for an empty key, so this also covers a source without a sheet. The test
  // comes before own_sheet_created, so that copying nothing does not leave the product with an
  // empty sheet.
  if (count_items(conn, from) == 0) {
    result.outcome = CopyOutcome::NothingToCopy;
    result.sheet = sheet_of(conn, product, false);
    return result;
  }
  const std::string sheet = own_sheet_created(conn, product, false);
  // Locked before next_position is read for the insert. With positions up to 3 in the sheet the
  // offset is 3, and source positions 1 and 2 become 4 and 5.
  lock_header(conn, sheet);
  // Appended after the items already there, in the source's order.
  conn.execute(
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_size,"
      " prmi_qty, prmi_unit_cust, prmi_memo, prmi_sell_price, prmi_order, prmi_expo_date)"
      " SELECT NEWID(), $1, prmi_prod_fkey, prmi_size, prmi_qty, prmi_unit_cust, prmi_memo,"
      " prmi_sell_price, COALESCE(prmi_order, 0) + $3, NULL FROM Product_Mount_Iten"
      " WHERE prmi_prmo_fkey = $2 ORDER BY prmi_order, prmi_pkey",
      {db::Value(sheet), db::Value(from), db::Value(next_position(conn, sheet) - 1)});
  tx.commit();
  result.sheet = sheet;
  return result;
}

// Unlike copy_online, this freezes the structure below each copied item in private sheets, so
// later changes to the components' own sheets do not reach this product.
CopyResult copy_offline_from(db::Connection& conn, const std::string& product,
                             const std::string& source) {
  CopyResult result;
  Marn_Generic::TransactionScope tx(conn, "frmProduct_FichaTecnica.cmdCopyFrom_Offline_Click()");
  if (const auto refused = copy_refused(conn, product, source)) {
    result.outcome = *refused;
    result.sheet = sheet_of(conn, product, false);
    return result;
  }
  const std::string from = sheet_of(conn, source, false);
  const std::vector<std::string> below = core::first_column(
      conn.open("SELECT prmi_pkey FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1"
                " ORDER BY prmi_order, prmi_pkey",
                {db::Value(from)}));
  if (from.empty() || below.empty()) {
    result.outcome = CopyOutcome::NothingToCopy;
    result.sheet = sheet_of(conn, product, false);
    return result;
  }
  const std::string sheet = own_sheet_created(conn, product, false);
  lock_header(conn, sheet);
  for (const std::string& b : below) copy_offline(conn, b, sheet);
  tx.commit();
  result.sheet = sheet;
  return result;
}

// The items go first because they are found through the headers that carry the order item's key.
void delete_order_item_sheet(db::Connection& conn, const std::string& order_item) {
  if (order_item.empty()) return;
  Marn_Generic::TransactionScope tx(conn, "Cls_Product_Mount.Registrar_Historico_Ficha_Tecnica()");
  conn.execute(
      "DELETE FROM Product_Mount_Iten WHERE prmi_prmo_fkey IN (SELECT prmo_pkey FROM"
      " Product_Mount WHERE prmo_seli_fkey = $1)",
      {db::Value(order_item)});
  conn.execute("DELETE FROM Product_Mount WHERE prmo_seli_fkey = $1", {db::Value(order_item)});
  tx.commit();
}

// Replaces the sheet kept for an order item with a copy of the product's current one. The old copy
// goes even when the product has no sheet now, and the order item is then left without one. The
// delete opens its own transaction level inside this one.
void record_order_item_sheet(db::Connection& conn, const std::string& product,
                             const std::string& order_item) {
  if (order_item.empty()) return;
  Marn_Generic::TransactionScope tx(conn, "Cls_Product_Mount.Registrar_Historico_Ficha_Tecnica()");
  delete_order_item_sheet(conn, order_item);
  const std::optional<SheetHeader> own = header(conn, sheet_of(conn, product, false));
  if (own) {
    const std::string copy = generate_header(conn, own->phantom);
    conn.execute("UPDATE Product_Mount SET prmo_seli_fkey = $2 WHERE prmo_pkey = $1",
                 {db::Value(copy), db::Value(order_item)});
    conn.execute(
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_size,"
        " prmi_qty, prmi_unit_cust, prmi_memo, prmi_sell_price, prmi_preco_dolar,"
        " prmi_preco_euro, prmi_order, prmi_expo_date, prmi_offline_prmo_fkey,"
        " prmi_bruto_intermediario, prmi_composicao_base, prmi_composicao_base_qty,"
        " prmi_composicao_base_compr, prmi_composicao_base_compr_emenda_embutida,"
        " prmi_composicao_base_largr, prmi_cfcte_id, prmi_composicao_orientacao,"
        " prmi_composicao_centro) SELECT NEWID(), $1, prmi_prod_fkey, prmi_size, prmi_qty,"
        " prmi_unit_cust, prmi_memo, prmi_sell_price, prmi_preco_dolar, prmi_preco_euro,"
        " prmi_order, NULL, prmi_offline_prmo_fkey, prmi_bruto_intermediario,"
        " prmi_composicao_base, prmi_composicao_base_qty, prmi_composicao_base_compr,"
        " prmi_composicao_base_compr_emenda_embutida, prmi_composicao_base_largr,"
        " prmi_cfcte_id, prmi_composicao_orientacao, prmi_composicao_centro"
        " FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $2",
        {db::Value(copy), db::Value(own->key)});
  }
  tx.commit();
}

// `flag` indexes kColumns, so a new SheetFlag needs its column at the same position.
void set_flag(db::Connection& conn, const std::string& sheet, SheetFlag flag, bool on) {
  static constexpr const char* kColumns[] = {"prmo_embalagem", "prmo_embalagem_explodir_auto",
                                             "prmo_embalagem_preco_pai", "prmo_ignorar_reprocesso"};
  conn.execute(std::string("UPDATE Product_Mount SET ") + kColumns[static_cast<int>(flag)] +
                   " = $2 WHERE prmo_pkey = $1",
               {db::Value(bare_key(sheet)), db::Value(on ? 1 : 0)});
}

void set_multiple(db::Connection& conn, const std::string& sheet, double multiple) {
  conn.execute("UPDATE Product_Mount SET prmo_embalagem_multiplo = $2 WHERE prmo_pkey = $1",
               {db::Value(bare_key(sheet)), db::Value(multiple)});
}

void set_post_status(db::Connection& conn, const std::string& sheet, const std::string& status) {
  // An empty status is stored as null, which header() reads back as empty.
  conn.execute(
      "UPDATE Product_Mount SET prmo_post_fkey = $2 WHERE prmo_pkey = $1",
      {db::Value(bare_key(sheet)), status.empty() ? db::Value::null() : db::Value(status)});
}

// Goes by code, not by key, so the flag is set on every product whose code matches apart from case
// and trailing spaces. False means that no product has the code.
bool set_fci_exempt(db::Connection& conn, const std::string& code, bool exempt) {
  return conn.execute(
             "UPDATE Product SET prod_isento_fci = $2 WHERE rtrim(prod_bar__code)::citext ="
             " rtrim($1)::citext",
             {db::Value(vb::Trim(code)), db::Value(exempt ? 1 : 0)}) > 0;
}

void set_phantom(db::Connection& conn, const std::string& sheet, bool phantom) {
  conn.execute("UPDATE Product_Mount SET prmo_use_child = $2 WHERE prmo_pkey = $1",
               {db::Value(bare_key(sheet)), db::Value(phantom ? 1 : 0)});
}

std::vector<Status> production_order_statuses(db::Connection& conn) {
  std::vector<Status> out;
  for (db::Recordset rs = conn.open("SELECT post_pkey, post_desc FROM Production_Order_Status "
                                    "ORDER BY post_desc, post_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

// The order uses the date column, not the formatted text, in which 31/01/2020 would sort after
// 01/02/2021. The document key settles equal dates, and none is returned when no dated document
// has the product.
std::optional<std::string> last_entry_date(db::Connection& conn, const std::string& product) {
  db::Recordset rs = conn.open(
      "SELECT to_char(f.fiin_date, 'DD/MM/YYYY') FROM Fiscal_Document_In f"
      " JOIN Fiscal_Document_In_Item it ON f.fiin_pkey = it.fiit_fiin_fkey"
      " WHERE it.fiit_prod_fkey = $1 AND f.fiin_date IS NOT NULL"
      " ORDER BY f.fiin_date DESC, f.fiin_pkey DESC LIMIT 1",
      {db::Value(product)});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, 0);
}

}  // namespace products::technical_sheet
