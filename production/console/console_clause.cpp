/*
 * Turns the filters of the production consults into SQL conditions with bound values. A Clause
 * collects conditions written with "?" marks and, beside them, their values in the same order; the
 * marks become numbered parameters only when the final text is made. order_clause and
 * appointment_clause each build one Clause, choosing columns or subqueries by what the view's
 * statement joins. where_text and where_params then join the two, orders first, so both must be
 * given the same pair for numbers and values to line up.
 */
#include "production/console/console_clause.h"

#include "platform/vb/dates.h"
#include "production/orders/op_sql.h"

namespace production::console {

namespace {

// Subqueries compare with this outer column, so the statement that receives the clause must expose
// the table under this exact name.
constexpr const char* kOrder = "Production_Order_Principal.pror_pkey";
// SUM over no rows is null, and COALESCE makes it 0, so an order without movements still passes
// the "= 0" test of position 2.
constexpr const char* kProduced =
    "COALESCE((SELECT SUM(fm.prom_qty_produzido) FROM Production_Order_Moviment fm WHERE"
    " fm.prom_pror_fkey = Production_Order_Principal.pror_pkey), 0)";

// "(?, ?, ...)" for the keys, and the keys as values.
std::string list_of(const std::vector<std::string>& keys, std::vector<db::Value>& values) {
  std::string out = "(";
  for (const std::string& key : keys) {
    // An empty values list marks the first key, so the caller must pass it in empty: two keys give
    // "(?, ?)". No keys would give "()", which is why callers test for an empty list first.
    out += values.empty() ? "?" : ", ?";
    values.emplace_back(key);
  }
  return out + ")";
}

void add_in(Clause& c, const std::string& column, const std::vector<std::string>& keys) {
  std::vector<db::Value> values;
  // The list must be built before the values are moved into the clause, because this call fills
  // them.
  const std::string list = list_of(keys, values);
  c.add(column + " IN " + list, std::move(values));
}

vb::DateTime day_start(vb::DateTime d) { return d.date_part(); }
// The midnight after the end day (the start day when there is no end).
vb::DateTime day_after(std::optional<vb::DateTime> end, vb::DateTime start) {
  // The time is cut off before the day is added, so the result is an exclusive limit that still
  // covers the whole last day.
  return vb::DateAdd("d", 1, end.value_or(start).date_part());
}

void add_period(Clause& c, const std::string& column, vb::DateTime start,
                std::optional<vb::DateTime> end) {
  // A half-open range: a start of 10 March 14:30 with no end gives >= 10 March 00:00 and < 11
  // March 00:00.
  c.add(column + " >= ? AND " + column + " < ?",
        {db::Value(day_start(start)), db::Value(day_after(end, start))});
}

// The condition on the order's own component lines, for statements that do not list them.
std::string on_lines(const std::string& condition) {
  // The condition must name its columns through the aliases fi (order line) or fp (its product).
  // The wrapper adds no "?" of its own, so the condition's values keep their order.
  return std::string(
             "EXISTS (SELECT 1 FROM Production_Order_Moviment_Itens fi JOIN Product fp"
             " ON fp.prod_pkey = fi.poit_prod_fkey WHERE fi.poit_pror_fkey = ") +
         kOrder + " AND " + condition + ")";
}

// Descriptions that contain at least one entry ("(d LIKE ? OR ...)"), or none of them.
void add_descriptions(Clause& c, const std::string& column, const std::vector<std::string>& list,
                      bool exclude, bool through_lines) {
  std::string text;
  std::vector<db::Value> values;
  for (const std::string& entry : list) {
    if (!text.empty()) text += " OR ";
    text += column + " LIKE ?";
    values.emplace_back("%" + entry + "%");
  }
  // Conditions are later joined with AND, which binds tighter than OR, so the alternatives need
  // their own parentheses.
  text = "(" + text + ")";
  // Through the lines, NOT stands outside the EXISTS: an order with lines BOLT and NUT is dropped
  // when BOLT is excluded. Inside, the NUT line alone would keep it.
  if (through_lines)
    text = (exclude ? "NOT " : "") + on_lines(text);
  else if (exclude)
    text = "NOT " + text;
  c.add(text, std::move(values));
}

// Views for which prom_end__date is named directly in the condition; the others reach it through a
// subquery.
bool joins_programming(View v) {
  return v == View::Appointments || v == View::Programmings || v == View::AverageTime;
}
bool joins_sell_item(View v) { return v == View::Programmings || v == View::LabourCost; }

}  // namespace

// Values must come in the order of the "?" marks in the condition, since numbering goes purely by
// position.
void Clause::add(const std::string& condition, std::vector<db::Value> values) {
  conditions_.push_back({condition, values.size()});
  for (db::Value& v : values) params_.push_back(std::move(v));
}

void Clause::append(const Clause& other) {
  for (const Condition& c : other.conditions_) conditions_.push_back(c);
  params_.insert(params_.end(), other.params_.begin(), other.params_.end());
}

// Leaves the "?" marks unnumbered so the result can be nested in another clause's condition,
// together with params(). Numbering then happens once, over the whole text.
std::string Clause::pattern() const {
  std::string out;
  for (const Condition& c : conditions_) out += (out.empty() ? "" : " AND ") + c.text;
  return out;
}

// Numbers run on across conditions: with first = 3, "a >= ? AND a < ?" and "b = ?" give "a >= $3
// AND a < $4 AND b = $5". Each "?" character is replaced, even inside a quoted literal, so
// conditions must use it for parameters only.
std::string Clause::text(int first) const {
  std::string out;
  int next = first;
  for (const Condition& c : conditions_) {
    if (!out.empty()) out += " AND ";
    for (char ch : c.text) {
      if (ch == '?')
        out += "$" + std::to_string(next++);
      else
        out += ch;
    }
  }
  return out;
}

// Filters left empty add no condition, and those that are set must all hold.
Clause order_clause(const OrderFilter& f, View view) {
  Clause c;
  if (!f.order_number.empty())
    c.add("btrim(Production_Order_Principal.pror_docu_numb::text) = ?",
          {db::Value(f.order_number)});
  if (!f.classification.empty())
    c.add("Production_Order_Principal.pror_classificacao LIKE ? ESCAPE '\\'",
          {db::Value(sql::like_escaped(f.classification) + "%")});
  if (!f.sales_order.empty()) {
    if (view == View::Programmings)
      c.add("vivi_docu_numb LIKE ?", {db::Value(f.sales_order)});
    else
      c.add(std::string("EXISTS (SELECT 1 FROM Production_Order_Dependency fd JOIN Sell_Order fs"
                        " ON fs.vivi_pkey = fd.podp_vivi_fkey WHERE fd.podp_pror_fkey = ") +
                kOrder + " AND fs.vivi_docu_numb LIKE ?)",
            {db::Value(f.sales_order)});
  }
  if (!f.customer_order.empty()) {
    if (joins_sell_item(view))
      c.add("seli_cust_invo = ?", {db::Value(f.customer_order)});
    else
      c.add(std::string("EXISTS (SELECT 1 FROM Production_Order_Dependency fd JOIN Sell_Order_Iten"
                        " fsi ON fsi.seli_pkey = fd.podp_seli_fkey WHERE fd.podp_pror_fkey = ") +
                kOrder + " AND fsi.seli_cust_invo = ?)",
            {db::Value(f.customer_order)});
  }
  // An end date without a start is ignored.
  if (f.period_start && f.period != OrderFilter::Period::None) {
    if (f.period == OrderFilter::Period::Issue) {
      add_period(c, "Production_Order_Principal.pror_regi_date", *f.period_start, f.period_end);
    } else if (f.period == OrderFilter::Period::Delivery) {
      add_period(c, "Production_Order_Principal.pror_prev_date", *f.period_start, f.period_end);
    } else if (joins_programming(view)) {
      add_period(c, "prom_end__date", *f.period_start, f.period_end);
    } else {
      // The range is built in a separate clause so that its text can go inside the EXISTS while
      // its two values follow in the same order.
      Clause inner;
      add_period(inner, "fm.prom_end__date", *f.period_start, f.period_end);
      c.add(std::string("EXISTS (SELECT 1 FROM Production_Order_Moviment fm WHERE"
                        " fm.prom_pror_fkey = ") +
                kOrder + " AND " + inner.pattern() + ")",
            inner.params());
    }
  }
  // Positions 1, 3 and 4 compare the produced total with the ordered quantity and add a condition
  // in the Synthetic view only; 2 and 5 apply in every view.
  switch (f.position) {
    case 1:
      if (view == View::Synthetic)
        c.add(std::string(kProduced) + " >= Production_Order_Principal.pror_qty");
      break;
    case 2:
      c.add(std::string(kProduced) +
            " = 0 AND COALESCE(Production_Order_Principal.pror_romaneio_concluido, 0) = 0");
      break;
    case 3:
      if (view == View::Synthetic)
        c.add(std::string(kProduced) + " > 0 AND " + kProduced +
              " < Production_Order_Principal.pror_qty");
      break;
    case 4:
      if (view == View::Synthetic)
        c.add(std::string(kProduced) + " < Production_Order_Principal.pror_qty");
      break;
    case 5:
      c.add(std::string(kProduced) + " > 0");
      break;
    default:
      break;
  }
  const std::string any_programming =
      std::string("EXISTS (SELECT 1 FROM Production_Order_Moviment fm WHERE fm.prom_pror_fkey = ") +
      kOrder + ")";
  if (f.programmed == OrderFilter::Programmed::Yes) c.add(any_programming);
  if (f.programmed == OrderFilter::Programmed::No) c.add("NOT " + any_programming);
  if (!f.products.empty()) {
    if (!f.product_is_component) {
      // grade_parent matters only here, when the products are those of the order itself and not
      // components.
      add_in(c,
             f.grade_parent ? "Product_Pai.prod_grade_pai_prod_fkey"
                            : "Production_Order_Principal.pror_prod_fkey",
             f.products);
    } else if (view == View::Analytic) {
      add_in(c, "Product_Filhos.prod_pkey", f.products);
    } else if (view == View::Appointments || view == View::AverageTime) {
      add_in(c, "prmd_prod_fkey", f.products);
    } else {
      std::vector<db::Value> values;
      const std::string list = list_of(f.products, values);
      c.add(on_lines("fi.poit_prod_fkey IN " + list), std::move(values));
    }
  }
  if (!f.descriptions.empty()) {
    if (!f.product_is_component)
      add_descriptions(c, "Product_Pai.prod_desc", f.descriptions, f.exclude_descriptions, false);
    else if (view == View::Analytic)
      add_descriptions(c, "Product_Filhos.prod_desc", f.descriptions, f.exclude_descriptions,
                       false);
    else
      add_descriptions(c, "fp.prod_desc", f.descriptions, f.exclude_descriptions, true);
  }
  // A memo text takes precedence: followup_only is looked at only when no text is given.
  if (!f.followup_memo.empty()) {
    const db::Value pattern(sql::like_escaped(f.followup_memo) + "%");
    if (view == View::Analytic)
      c.add("poit_followup_memo LIKE ? ESCAPE '\\'", {pattern});
    else
      c.add(on_lines("fi.poit_followup_memo LIKE ? ESCAPE '\\'"), {pattern});
  } else if (f.followup_only) {
    if (view == View::Analytic)
      c.add("ISNULL(poit_followup_memo, '') <> ''");
    else
      c.add(on_lines("ISNULL(fi.poit_followup_memo, '') <> ''"));
  }
  if (!f.factories.empty()) add_in(c, "Product_Pai.prod_fact_fkey", f.factories);
  // The index only picks the case: 1 asks for orders without a type, above 1 compares with f.type,
  // and 0 adds nothing. The status filter below works the same way.
  if (f.type_index == 1) c.add("Production_Order_Principal.pror_poty_fkey IS NULL");
  if (f.type_index > 1) c.add("Production_Order_Principal.pror_poty_fkey = ?", {db::Value(f.type)});
  if (f.quarantine) {
    // In Programmings the lot must belong to the listed programming itself; elsewhere a lot from
    // any movement of the order is enough.
    const std::string programming = view == View::Programmings
                                        ? "ql.klot_prom_fkey = Prom_Principal.prom_pkey"
                                        : std::string(
                                              "ql.klot_prom_fkey IN (SELECT fm.prom_pkey"
                                              " FROM Production_Order_Moviment fm WHERE"
                                              " fm.prom_pror_fkey = ") +
                                              kOrder + ")";
    // The balance adds 'E' rows and subtracts the rest, for the lot and the order's product in
    // warehouses flagged almx_quarentena. Entries of 100 against 40 out leave 60, so the order
    // stays; 100 against 100 leave 0 and it does not.
    c.add("EXISTS (SELECT 1 FROM Kardex_Lote ql WHERE " + programming +
          " AND ql.klot_tipo = 'E' AND (SELECT COALESCE(SUM(CASE WHEN b.klot_tipo = 'E' THEN"
          " b.klot_qtde ELSE -b.klot_qtde END), 0) FROM Kardex_Lote b JOIN Kardex k ON"
          " k.kard_pkey = b.klot_kard_fkey JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey"
          " WHERE b.klot_lote_numero_fkey = ql.klot_lote_numero_fkey AND b.klot_prod_fkey ="
          " Production_Order_Principal.pror_prod_fkey AND a.almx_quarentena) > 0)"
          " AND Product_Pai.prod_desc NOT LIKE 'MOLDE %'");
  }
  if (f.status_index == 1) c.add("Production_Order_Principal.pror_post_fkey IS NULL");
  if (f.status_index > 1)
    c.add("Production_Order_Principal.pror_post_fkey = ?", {db::Value(f.status)});
  const std::string routing =
      std::string("EXISTS (SELECT 1 FROM Process_Flow_Report fr WHERE fr.flcr_pror_fkey = ") +
      kOrder + ")";
  // Values other than 1 and 2 leave routing unfiltered.
  if (f.routing == 1) c.add(routing);
  if (f.routing == 2) c.add("NOT " + routing);
  return c;
}

Clause appointment_clause(const AppointmentFilter& f, View view) {
  Clause c;
  if (f.start) add_period(c, "prmd_apon_date", *f.start, f.end);
  if (!f.equipments.empty()) add_in(c, "prmd_ouqu_fkey", f.equipments);
  if (!f.technicians.empty()) add_in(c, "prmd_tcpr_fkey", f.technicians);
  if (!f.activities.empty()) add_in(c, "prmd_oper_fkey", f.activities);
  if (f.open_only)
    c.add(
        "prmd_pkey IN (SELECT pmdt_prmd_fkey FROM Production_Order_Moviment_Detail_Times WHERE"
        " pmdt_fim IS NULL)");
  // An empty clause must return here, since wrapping it would leave a dangling AND inside the
  // EXISTS.
  if (c.empty() || view != View::LabourCost) return c;
  // The labour-cost consult lists orders: it keeps those with an appointment that passes.
  Clause wrapped;
  // All conditions share one EXISTS, so a single appointment has to meet them all; matches spread
  // over several appointments do not count.
  wrapped.add(std::string("EXISTS (SELECT 1 FROM Production_Order_Moviment_Detail JOIN"
                          " Production_Order_Moviment fam ON fam.prom_pkey = prmd_prom_fkey WHERE"
                          " fam.prom_pror_fkey = ") +
                  kOrder + " AND " + c.pattern() + ")",
              c.params());
  return wrapped;
}

// taken is the number of parameters the statement already uses: with 2 taken, numbering starts at
// $3. Without conditions a single space comes back, so the result can be placed between other
// parts of the statement.
std::string where_text(const Clause& orders, const Clause& appointments, int taken) {
  Clause all = orders;
  all.append(appointments);
  return all.empty() ? std::string(" ") : " WHERE " + all.text(taken + 1) + " ";
}

// These values are bound after the ones counted in where_text's taken.
std::vector<db::Value> where_params(const Clause& orders, const Clause& appointments) {
  Clause all = orders;
  all.append(appointments);
  return all.params();
}

}  // namespace production::console
