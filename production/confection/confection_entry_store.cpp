/*
 * Finds what one unit of a confected or assembled product consumes and turns an entry request into
 * stock movements. A caller resolves a code to a product key, has entry_composition build the
 * per-unit quantities from one of two table models, and hands them to post_entry, which multiplies
 * them by the quantity made. post_entry does not read the sheet again, so a sheet altered in
 * between has no effect on it. The assembly listing is a separate path that walks nested sheets
 * recursively.
 */
#include "production/confection/confection_entry_store.h"

#include <algorithm>
#include <cmath>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"
#include "production/confection/confection_store.h"
#include "stock/posting/Cls_Stock.h"

namespace production::confection {

namespace {

// A null column counts as zero, which the callers read as "no size" or "no dimension".
double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

// Two decimals, as the entry screen shows and posts the quantities per unit.
double two(double value) { return std::round(value * 100.0) / 100.0; }

// Both table models feed this through the same eight columns in the same order: key, code,
// description, orientation, centre, quantity, size, cost. A query that changes its column order
// must change here too.
void read_inputs(db::Recordset rs, EntryComposition& c, bool pieces_times_size) {
  for (; !rs.EOF_(); rs.MoveNext()) {
    EntryInput in;
    in.product = core::trimmed(rs, 0);
    in.code = core::trimmed(rs, 1);
    in.description = core::trimmed(rs, 2);
    in.orientation = vb::UCase(core::trimmed(rs, 3));
    in.centre = core::trimmed(rs, 4);
    const double qty = number(rs, 5);
    in.size = number(rs, 6);
    in.unit_cost = core::money_of(rs, 7);
    if (pieces_times_size) {
      // The older model keeps pieces; the issue is pieces times their size.
      in.pieces = qty;
      // A size of zero or less counts as 1, so an input without a size is issued by the piece. 3
      // pieces of size 0.5 give 1.5 per unit.
      in.per_unit = two((in.size > 0 ? in.size : 1) * qty);
    } else {
      // A confection line holds pieces times their size; an assembly line its quantity, each
      // unit of which takes its size.
      const bool assembly = c.base.empty();
      // The base must be filled in before the lines are read, since an empty one marks them as
      // assembly lines. With a stored quantity of 6 and a size of 1.5, a confection line gives 4
      // pieces and issues 6, while an assembly line gives 6 pieces and issues 9.
      in.pieces = !assembly && in.size > 0 ? qty / in.size : qty;
      in.per_unit = two(qty * (assembly && in.size > 0 ? in.size : 1));
    }
    c.inputs.push_back(std::move(in));
  }
}

// Fills fields 1 and 2 of read_inputs; the leading space and the trailing comma let it sit between
// the key column and the orientation.
constexpr const char* kInputColumns = " p.prod_bar__code, p.prod_desc, ";

}  // namespace

// When several products share the code, the lowest key is taken, so the answer stays the same from
// call to call.
std::optional<std::string> confected_product(db::Connection& conn, const std::string& code) {
  db::Recordset rs = conn.open(
      "SELECT p.prod_pkey FROM Product p WHERE p.prod_bar__code = $1 AND (p.prod_prco_fkey IS NOT"
      " NULL OR EXISTS (SELECT 1 FROM Product_Mount_Iten i WHERE i.prmi_prmo_fkey ="
      " p.prod_prmo_fkey AND i.prmi_composicao_base = 1)) ORDER BY p.prod_pkey LIMIT 1",
      {db::Value(vb::Trim(code))});
  if (rs.EOF_()) return std::nullopt;
  return core::trimmed(rs, 0);
}

std::optional<EntryComposition> entry_composition(db::Connection& conn, const std::string& product,
                                                  bool assembly) {
  db::Recordset p = conn.open(
      "SELECT COALESCE(prod_prco_fkey, ''), COALESCE(prod_prmo_fkey, '') FROM Product WHERE"
      " prod_pkey = $1",
      {db::Value(product)});
  if (p.EOF_()) return std::nullopt;
  const std::string older = core::text_of(p, 0), sheet = core::text_of(p, 1);
  EntryComposition c;
  // The older composition comes before the sheet when a product has both, but an entry by assembly
  // ignores it and goes straight to the sheet.
  if (!assembly && !older.empty()) {
    c.older = true;
    db::Recordset h = conn.open(
        "SELECT c.prco_prod_fkey, b.prod_bar__code, b.prod_desc, b.prod_unit, c.prco_base_qty,"
        " c.prco_base_comp, c.prco_base_larg, b.prod_buy__pric FROM Product_Composition c LEFT"
        " JOIN Product b ON b.prod_pkey = c.prco_prod_fkey WHERE c.prco_pkey = $1",
        {db::Value(older)});
    if (!h.EOF_()) {
      c.base = core::trimmed(h, 0);
      c.base_code = core::trimmed(h, 1);
      c.base_description = core::trimmed(h, 2);
      c.base_unit = core::trimmed(h, 3);
      c.base_qty = number(h, 4);
      c.length = number(h, 5);
      c.width = number(h, 6);
      c.base_cost = core::money_of(h, 7);
      // A base measured in M2 is issued by area: 2 pieces of 1.5 by 0.8 give 2.4. In other units
      // the dimensions are left out and the quantity alone is issued.
      c.base_per_unit =
          two(vb::UCase(c.base_unit) == "M2" ? c.base_qty * c.length * c.width : c.base_qty);
    }
    read_inputs(conn.open(std::string("SELECT i.prit_prod_fkey,") + kInputColumns +
                              "i.prit_orient, i.prit_centro, i.prit_qty, i.prit_size,"
                              " p.prod_buy__pric FROM Product_Composition_Iten i LEFT JOIN"
                              " Product p ON p.prod_pkey = i.prit_prod_fkey WHERE"
                              " i.prit_prco_fkey = $1 ORDER BY i.prit_pkey",
                          {db::Value(older)}),
                c, true);
    return c;
  }
  if (sheet.empty()) return std::nullopt;
  db::Recordset h = conn.open(
      "SELECT i.prmi_prod_fkey, b.prod_bar__code, b.prod_desc, b.prod_unit,"
      " i.prmi_composicao_base_qty, i.prmi_composicao_base_compr, i.prmi_composicao_base_largr,"
      " b.prod_buy__pric, i.prmi_qty FROM Product_Mount_Iten i LEFT JOIN Product b ON"
      " b.prod_pkey = i.prmi_prod_fkey WHERE i.prmi_prmo_fkey = $1 AND i.prmi_composicao_base = 1"
      " ORDER BY i.prmi_pkey LIMIT 1",
      {db::Value(sheet)});
  // A confection must have a base line and an assembly must not, so finding one in an assembly, or
  // none in a confection, ends with no composition.
  if (h.EOF_() != assembly) return std::nullopt;
  if (!assembly) {
    c.base = core::trimmed(h, 0);
    c.base_code = core::trimmed(h, 1);
    c.base_description = core::trimmed(h, 2);
    c.base_unit = core::trimmed(h, 3);
    c.base_qty = number(h, 4);
    c.length = number(h, 5);
    c.width = number(h, 6);
    c.base_cost = core::money_of(h, 7);
    // The sheet already stores the total for the base line, so it is taken as it is, where the
    // older model has to work it out from the dimensions.
    c.base_per_unit = two(number(h, 8));
  }
  read_inputs(conn.open(std::string("SELECT i.prmi_prod_fkey,") + kInputColumns +
                            "i.prmi_composicao_orientacao, i.prmi_composicao_centro::text,"
                            " i.prmi_qty, i.prmi_size, p.prod_buy__pric FROM Product_Mount_Iten"
                            " i LEFT JOIN Product p ON p.prod_pkey = i.prmi_prod_fkey WHERE"
                            " i.prmi_prmo_fkey = $1 AND i.prmi_composicao_base = 0 ORDER BY"
                            " i.prmi_order NULLS LAST, i.prmi_pkey",
                        {db::Value(sheet)}),
              c, false);
  return c;
}

namespace {

// Adds the components of one product to out, going down into phantom sheets. The factor is how
// many of this product one unit of the top product takes: 2 of a phantom that holds 3 of a part
// give 6 of that part. Sizes are passed on without being multiplied.
void expand(db::Connection& conn, const std::string& product, double factor,
            std::vector<std::string>& path, AssemblyComponents& out) {
  // The path holds just the products open on the current branch, so the same phantom may appear on
  // two branches without being taken for a cycle. On a cycle that branch adds nothing, and the
  // others still expand.
  if (std::find(path.begin(), path.end(), product) != path.end()) {
    out.cycle = true;
    return;
  }
  path.push_back(product);
  db::Recordset rs = conn.open(
      "SELECT i.prmi_prod_fkey, p.prod_desc, p.prod_unit, COALESCE(i.prmi_size, 0),"
      " COALESCE(i.prmi_qty, 0), COALESCE(i.prmi_unit_cust, 0), COALESCE(c.prmo_use_child, 0)"
      " FROM Product o JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey = o.prod_prmo_fkey JOIN"
      " Product p ON p.prod_pkey = i.prmi_prod_fkey LEFT JOIN Product_Mount c ON c.prmo_pkey ="
      " p.prod_prmo_fkey WHERE o.prod_pkey = $1 ORDER BY"
      " i.prmi_order NULLS LAST, i.prmi_pkey",
      {db::Value(product)});
  struct Row {
    AssemblyComponent c;
    bool phantom;
  };
  // The rows are gathered before going deeper, so the recordset is read to its end before the
  // queries of nested sheets run.
  std::vector<Row> rows;
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                     number(rs, 3), number(rs, 4) * factor, core::money_of(rs, 5)},
                    rs.Fields(6).Value().to_long() != 0});
  for (const Row& r : rows) {
    if (r.phantom)
      expand(conn, r.c.product, r.c.qty, path, out);
    else
      out.components.push_back(r.c);
  }
  path.pop_back();
}

}  // namespace

AssemblyComponents assembly_components(db::Connection& conn, const std::string& product) {
  AssemblyComponents out;
  std::vector<std::string> path;
  // The top product is opened at factor 1 whether or not its own sheet is a phantom; the phantom
  // flag is tested on its components.
  expand(conn, product, 1, path, out);
  return out;
}

// This tests just that a sheet is present. One with a base line is found here too, and
// entry_composition turns it down later when asked for an assembly.
std::optional<AssembledProduct> assembled_product(db::Connection& conn, const std::string& code) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, btrim(COALESCE(prod_desc, '')), btrim(COALESCE(prod_unit, '')) FROM"
      " Product WHERE prod_bar__code = $1 AND prod_prmo_fkey IS NOT NULL ORDER BY prod_pkey"
      " LIMIT 1",
      {db::Value(vb::Trim(code))});
  if (rs.EOF_()) return std::nullopt;
  return AssembledProduct{core::trimmed(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
}

// The stored kind is put in upper case before comparing, so the kind passed in must already be
// upper case.
std::string movement_type_description(db::Connection& conn, const std::string& key,
                                      const char* kind) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(moty_desc, '')) FROM Moviment_Type WHERE moty_pkey = $1 AND"
      " upper(moty_tipo) = $2",
      {db::Value(key), db::Value(std::string(kind))});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// Each return before the commit leaves the transaction uncommitted, including issues already
// posted in it.
EntryResult post_entry(db::Connection& conn, const EntryComposition& composition,
                       const EntryRequest& request) {
  EntryResult r;
  r.short_inputs.assign(composition.inputs.size(), false);
  Marn_Generic::TransactionScope tx(conn, request.source);
  std::vector<std::string> moved{request.product};
  if (!composition.base.empty()) moved.push_back(composition.base);
  for (const EntryInput& in : composition.inputs) moved.push_back(in.product);
  // Sorting gives concurrent entries the same lock order, so they wait for each other and do not
  // deadlock. Duplicates go because a product can be on several lines.
  std::sort(moved.begin(), moved.end());
  moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
  for (const std::string& key : moved)
    conn.open("SELECT 1 FROM Product WHERE prod_pkey = $1 FOR UPDATE", {db::Value(key)});
  db::Recordset neg =
      conn.open("SELECT COALESCE(moty_stock_negative, 0) FROM Moviment_Type WHERE moty_pkey = $1",
                {db::Value(request.exit_type)});
  // An exit type that is not found counts as one that forbids negative stock, so the balance
  // checks stay on.
  const bool negative = !neg.EOF_() && neg.Fields(0).Value().to_long() != 0;
  stock::Cls_Stock stock;
  // The memo is chosen by comparing the type key, so the entry and exit types must differ for the
  // issues to carry the issue memo.
  const auto post = [&](const std::string& type, const std::string& product, double qty,
                        vb::Currency cost) {
    stock::StockMovement m;
    m.dData_Movimento = Marn_Generic::ServerNow(conn);
    m.sMovimentType = type;
    m.sProd_Pkey = product;
    m.dQtdeRef = qty;
    m.sDocument_Number = vb::Trim(request.document);
    m.dCusto = cost;
    m.sKardex_Memo = type == request.entry_type ? request.entry_memo : request.issue_memo;
    m.sAlmx_Pkey = kMainWarehouse;
    return stock.Make_Moviment_New(m);
  };
  const double q = request.quantity;
  double issued_cost = 0;
  if (!composition.base.empty()) {
    const double need = composition.base_per_unit * q;
    if (!negative && stock.GetActual_Qty(composition.base, "", kMainWarehouse) < need) {
      r.outcome = EntryOutcome::BaseShort;
      return r;
    }
    if (!post(request.exit_type, composition.base, need, composition.base_cost)) {
      r.outcome = EntryOutcome::BaseFailed;
      return r;
    }
    // Cost is added up per unit made, without the quantity. A base of 2.4 at 10.00 and an input of
    // 1.5 at 4.00 make 24 + 6 = 30.00 per unit, whether 1 or 50 are entered.
    issued_cost += composition.base_per_unit * composition.base_cost.to_double();
  }
  bool all = true;
  for (std::size_t i = 0; i < composition.inputs.size(); ++i) {
    const EntryInput& in = composition.inputs[i];
    const double need = in.per_unit * q;
    if (!negative && stock.GetActual_Qty(in.product, "", kMainWarehouse) < need) {
      // A short input does not stop the loop, so the caller learns of the other short ones in the
      // same attempt. A posting that fails ends it at once.
      r.short_inputs[i] = true;
      all = false;
      continue;
    }
    if (!post(request.exit_type, in.product, need, in.unit_cost)) {
      r.outcome = EntryOutcome::InputFailed;
      return r;
    }
    issued_cost += in.per_unit * in.unit_cost.to_double();
  }
  // Inputs with enough balance have been issued by now; returning here without a commit drops
  // those issues along with the base's.
  if (!all) {
    r.outcome = EntryOutcome::InputsShort;
    return r;
  }
  if (!post(request.entry_type, request.product, q, vb::Currency::from_double(issued_cost))) {
    r.outcome = EntryOutcome::EntryFailed;
    return r;
  }
  tx.commit();
  return r;
}

std::string product_code(db::Connection& conn, const std::string& prod_pkey) {
  db::Recordset rs = conn.open("SELECT btrim(prod_bar__code) FROM Product WHERE prod_pkey = $1",
                               {db::Value(prod_pkey)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

}  // namespace production::confection
