#include "sales/sales_flow/flow_filter.h"

#include "core/data/mod_general_trevandolio_sql.h"
#include "core/data/sql_arrays.h"
#include "platform/vb/strings.h"

namespace sales::flow {

namespace {

using mod_General_Trevandolio::LikeLiteral;

db::Value text(const std::string& s) { return db::Value(s); }
db::Value keys(const std::vector<std::string>& list) { return db::Value(core::text_array(list)); }

// The period of whole days: from the first day's start to before the day after the last; an
// empty last day leaves the period open.
void add_period(SqlFilter& f, const std::string& column, const std::optional<vb::DateTime>& from,
                const std::optional<vb::DateTime>& to,
                const std::optional<vb::DateTime>& earliest = std::nullopt) {
  if (!from) return;
  vb::DateTime start = from->date_part();
  if (earliest && start < *earliest) start = *earliest;
  if (!to) {
    f.add(column + " >= ?", {db::Value(start)});
    return;
  }
  f.add("(" + column + " >= ? AND " + column + " < ?)",
        {db::Value(start), db::Value(vb::DateTime::from_day_number(to->day_number() + 1))});
}

// Ends with / contains the typed text, its wildcards read as themselves.
std::string ends_with(const std::string& column) { return column + " LIKE '%' || ? ESCAPE '\\'"; }
std::string contains(const std::string& column) {
  return column + " LIKE '%' || ? || '%' ESCAPE '\\'";
}

std::string any_of(const std::string& column) { return column + " = ANY(?::text[])"; }

bool branch_chosen(const CommonPanel& p) { return p.branch.chosen() && p.branch_count > 2; }

// The seller conditions: one seller, or the sellers the user may see.
void add_seller(SqlFilter& f, const CommonPanel& p, const SellerScope& scope,
                const std::string& column) {
  if (p.seller.chosen())
    f.add(column + " = ?", {text(p.seller.key)});
  else if (scope.restricted())
    f.add(any_of(column), {keys(scope.keys)});
}

}  // namespace

void SqlFilter::add(const std::string& condition, std::vector<db::Value> values) {
  std::string out;
  std::size_t used = 0;
  for (char c : condition) {
    if (c == '?' && used < values.size()) {
      out += "$" + std::to_string(next() + static_cast<int>(used));
      ++used;
    } else {
      out += c;
    }
  }
  parts_.push_back(std::move(out));
  for (auto& v : values) params_.push_back(std::move(v));
}

std::string SqlFilter::text() const {
  std::string out;
  for (const std::string& p : parts_) {
    if (!out.empty()) out += " AND ";
    out += p;
  }
  return out;
}

std::string position_condition(int tab) {
  switch (tab) {
    case 1:
    case 2:
      return "CAST(seli_qty AS NUMERIC(15,2)) > CAST(seli_qty_cancelado + seli_qty_faturar + "
             "seli_qty_faturado AS NUMERIC(15,2))";
    case 3:
      return "CAST(seli_qty_faturar AS NUMERIC(15,2)) > 0";
    case 4:
      return "CAST(seli_qty_faturado AS NUMERIC(15,2)) > 0";
    case 5:
      return "(CAST(seli_qty_cancelado AS NUMERIC(15,2)) > 0 OR CAST(seli_qty AS NUMERIC(15,2)) = "
             "0)";
    default:
      return {};
  }
}

std::string position_quantity(int tab) {
  switch (tab) {
    case 1:
    case 2:
      return "(seli_qty - (seli_qty_cancelado + seli_qty_faturar + seli_qty_faturado))";
    case 3:
      return "seli_qty_faturar";
    case 4:
      return "seli_qty_faturado";
    case 5:
      return "seli_qty_cancelado";
    default:
      return "(seli_qty - seli_qty_cancelado)";
  }
}

std::string item_value_expression(int tab, const std::string& share) {
  // A dimension multiplies only when above 0, so a negative one never turns the value Null.
  std::string v = "COALESCE(" + position_quantity(tab) +
                  ", 0) * COALESCE(seli_unit_pric, 0)"
                  " * CASE WHEN seli_comprimento > 0 THEN seli_comprimento ELSE 1 END"
                  " * CASE WHEN seli_largura > 0 THEN seli_largura ELSE 1 END";
  if (!share.empty()) v += " * (COALESCE(" + share + ", 0) / 100.0)";
  return "CAST(" + v + " AS NUMERIC(15,2))";
}

SqlFilter Montar_Filtro_Pedidos(const OrderPanel& p, const SellerScope& scope, bool second_seller,
                                int first_param) {
  SqlFilter f(first_param);
  if (branch_chosen(p))
    f.add(std::string(second_seller ? "vivi_site_2" : "vivi_site") + " = ?", {text(p.branch.key)});
  if (!p.customers.empty()) f.add(any_of("vivi_cust_fkey"), {keys(p.customers)});
  if (!p.products.empty())
    f.add(any_of(p.grade_parent ? "Product.prod_grade_pai_prod_fkey" : "seli_prod_fkey"),
          {keys(p.products)});
  if (p.movement.index == 1)
    f.add("vivi_moty_fkey IN (SELECT moty_pkey FROM Moviment_Type WHERE moty_venda = 1)");
  else if (p.movement.chosen())
    f.add("vivi_moty_fkey = ?", {text(p.movement.key)});
  add_seller(f, p, scope, second_seller ? "vivi_sell2_fkey" : "vivi_sell_fkey");
  if (p.period == PeriodOn::Issue) add_period(f, "vivi_regi_date", p.start, p.end, p.earliest);
  if (p.period == PeriodOn::Delivery) add_period(f, "seli_deli_date", p.start, p.end, p.earliest);
  if (!vb::Trim(p.our_number).empty())
    f.add(ends_with("vivi_docu_numb"), {text(LikeLiteral(p.our_number))});
  if (!vb::Trim(p.number_from).empty() && !vb::Trim(p.number_to).empty())
    f.add("vivi_docu_numb BETWEEN ? AND ?",
          {text(vb::Trim(p.number_from)), text(vb::Trim(p.number_to))});
  if (!vb::Trim(p.customer_order).empty()) {
    const std::string typed = LikeLiteral(p.customer_order);
    f.add("(" + ends_with("seli_cust_invo") + " OR " + ends_with("vivi_pedi_refe") + ")",
          {text(typed), text(typed)});
  }
  if (p.order_type.index == 1)
    f.add("btrim(COALESCE(vivi_sopo_fkey, '')) = ''");
  else if (p.order_type.chosen())
    f.add("vivi_sopo_fkey = ?", {text(p.order_type.key)});
  if (const std::string c = position_condition(p.position); !c.empty()) f.add(c);
  if (p.position == 2)
    f.add(
        "seli_pkey IN (SELECT MAX(CAST(podp_seli_fkey AS CHAR(36))) FROM "
        "Production_Order_Dependency INNER JOIN Production_Order ON podp_pror_fkey = pror_pkey "
        "INNER JOIN Production_Order_Moviment ON podp_pror_fkey = prom_pror_fkey GROUP BY "
        "prom_pror_fkey HAVING MAX(pror_qty) - SUM(prom_qty_produzido) > 0)");
  if (p.creator.chosen()) f.add("vivi_owne_cuse_fkey = ?", {text(p.creator.key)});
  if (p.last_editor.chosen()) f.add("vivi_cuse_fkey = ?", {text(p.last_editor.key)});
  if (p.administrator.chosen()) f.add("vivi_adm_empl_fkey = ?", {text(p.administrator.key)});
  if (p.line_of_business.chosen()) f.add("cust_ramo_fkey = ?", {text(p.line_of_business.key)});
  if (!vb::Trim(p.technical).empty())
    f.add(contains("seli_prod_desc_tecn"), {text(LikeLiteral(vb::Trim(p.technical)))});
  add_period(f, "vivi_owne_date_time", p.created_start, p.created_end);
  if (!p.families.empty())
    f.add(any_of(p.family_level == 1   ? "fal2_fal1_fkey"
                 : p.family_level == 2 ? "fal3_fal2_fkey"
                                       : "prod_fal3_fkey"),
          {keys(p.families)});
  if (p.seller_group.index == 1)
    f.add("btrim(COALESCE(Seller_1.sell_grupo, '')) = ''");
  else if (p.seller_group.chosen())
    f.add("Seller_1.sell_grupo = ?", {text(p.seller_group.key)});
  return f;
}

namespace {

std::string item_count(const std::string& condition, bool with_product = false) {
  return "(SELECT COUNT(0) FROM Sell_Order_Budget_Iten" +
         std::string(with_product ? " INNER JOIN Product AS Prod_Filtro ON sebi_prod_fkey = "
                                    "Prod_Filtro.prod_pkey"
                                  : "") +
         " WHERE sebi_sebu_fkey = sebu_pkey AND " + condition + ") > 0";
}

void add_revision(SqlFilter& f, Revision r, bool with_first) {
  if (r == Revision::Revised) f.add("NULLIF(btrim(sebu_revisao_proxima::text), '') IS NOT NULL");
  if (r == Revision::Last) f.add("NULLIF(btrim(sebu_revisao_proxima::text), '') IS NULL");
  if (r == Revision::First && with_first)
    f.add("NULLIF(btrim(sebu_revisao_anterior::text), '') IS NULL");
}

void add_position(SqlFilter& f, const Choice& position) {
  if (position.index == 1)
    f.add("btrim(COALESCE(sebu_bupo_fkey, '')) = ''");
  else if (position.chosen())
    f.add("sebu_bupo_fkey = ?", {text(position.key)});
}

}  // namespace

SqlFilter Montar_Filtro_Orcamentos(const BudgetPanel& p, const SellerScope& scope, bool shared) {
  SqlFilter f;
  if (!p.products.empty())
    f.add(p.grade_parent ? item_count(any_of("Prod_Filtro.prod_grade_pai_prod_fkey"), true)
                         : item_count(any_of("sebi_prod_fkey")),
          {keys(p.products)});
  if (!vb::Trim(p.technical).empty())
    f.add(item_count(contains("sebi_prod_desc_tecn")), {text(LikeLiteral(vb::Trim(p.technical)))});
  if (branch_chosen(p) && (!shared || !p.seller.chosen()))
    f.add("sebu_site = ?", {text(p.branch.key)});
  if (!p.customers.empty()) f.add(any_of("sebu_cust_fkey"), {keys(p.customers)});
  // In shared mode each row is one seller's share: the seller filter reads that seller.
  add_seller(f, p, scope, shared ? "asobsl_sell_fkey" : "sebu_sell_fkey");
  if (p.period == PeriodOn::Issue) add_period(f, "sebu_regi_date", p.start, p.end, p.earliest);
  if (p.period == PeriodOn::Delivery && p.start) {
    SqlFilter inner(f.next());
    add_period(inner, "(sebu_regi_date + COALESCE(sebi_deli_days, 0) * INTERVAL '1 day')", p.start,
               p.end, p.earliest);
    f.add(item_count(inner.text()), inner.params());  // numbered already
  }
  if (!vb::Trim(p.our_number).empty())
    f.add(ends_with("sebu_docu_numb"), {text(LikeLiteral(p.our_number))});
  if (!vb::Trim(p.customer_order).empty())
    f.add("(" + item_count(contains("sebi_cust_invo")) + " OR " + contains("sebu_orca_refe") + ")",
          {text(LikeLiteral(vb::Trim(p.customer_order))), text(LikeLiteral(p.customer_order))});
  add_position(f, p.position);
  add_revision(f, p.revision, true);
  if (p.creator.chosen()) f.add("sebu_owne_cuse_fkey = ?", {text(p.creator.key)});
  if (p.last_editor.chosen()) f.add("sebu_cuse_fkey = ?", {text(p.last_editor.key)});
  if (p.action_start) {
    SqlFilter inner(f.next());
    add_period(inner,
               "(SELECT sbpo_data_proxima_acao FROM Sell_Order_Budget_History WHERE "
               "sbpo_sebu_fkey = sebu_pkey ORDER BY sbpo_regi_date DESC, sbpo_pkey LIMIT 1)",
               p.action_start, p.action_end);
    f.add(inner.text(), inner.params());
  }
  if (p.approval == 1) f.add("COALESCE(sebu_aprovado, 0) = 0");
  if (p.approval == 2) f.add("sebu_aprovado = 1");
  if (p.printed == Printed::Yes) f.add("sebu_impresso = 1");
  if (p.printed == Printed::No) f.add("COALESCE(sebu_impresso, 0) = 0");
  return f;
}

SqlFilter Montar_Filtro_Itens_Orcamentos(const BudgetPanel& p, const SellerScope& scope) {
  SqlFilter f;
  if (branch_chosen(p)) f.add("sebu_site = ?", {text(p.branch.key)});
  if (!p.products.empty())
    f.add(any_of(p.grade_parent ? "prod_grade_pai_prod_fkey" : "sebi_prod_fkey"),
          {keys(p.products)});
  if (!p.customers.empty()) f.add(any_of("sebu_cust_fkey"), {keys(p.customers)});
  add_seller(f, p, scope, "sebu_sell_fkey");
  if (p.period == PeriodOn::Issue) add_period(f, "sebu_regi_date", p.start, p.end, p.earliest);
  if (p.period == PeriodOn::Delivery) add_period(f, "sebi_deli_date", p.start, p.end, p.earliest);
  if (!vb::Trim(p.our_number).empty())
    f.add(ends_with("sebu_docu_numb"), {text(LikeLiteral(p.our_number))});
  if (!vb::Trim(p.customer_order).empty()) {
    const std::string typed = LikeLiteral(p.customer_order);
    f.add("(" + ends_with("sebi_cust_invo") + " OR " + ends_with("sebu_orca_refe") + ")",
          {text(typed), text(typed)});
  }
  add_position(f, p.position);
  if (p.creator.chosen()) f.add("sebu_owne_cuse_fkey = ?", {text(p.creator.key)});
  if (p.last_editor.chosen()) f.add("sebu_cuse_fkey = ?", {text(p.last_editor.key)});
  add_revision(f, p.revision, false);
  if (!vb::Trim(p.technical).empty())
    f.add(contains("sebi_prod_desc_tecn"), {text(LikeLiteral(vb::Trim(p.technical)))});
  return f;
}

}  // namespace sales::flow
