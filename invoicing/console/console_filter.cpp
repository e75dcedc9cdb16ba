#include "invoicing/console/console_filter.h"

#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"

namespace invoicing::console {

namespace {

// How an item condition is written on the current page.
enum class ItemForm { Document, Item, None };

ItemForm product_form(ConsolePage page, bool item_level) {
  if (page == ConsolePage::Documents) return ItemForm::Document;
  if (page == ConsolePage::Items || page == ConsolePage::Analyses) return ItemForm::Item;
  return item_level ? ItemForm::Item : ItemForm::Document;
}
ItemForm listed_form(ConsolePage page) {  // CFOP, unit and product type
  if (page == ConsolePage::Documents) return ItemForm::Document;
  return page == ConsolePage::Items ? ItemForm::Item : ItemForm::None;
}
ItemForm makers_form(ConsolePage page) {
  if (page == ConsolePage::Documents) return ItemForm::Document;
  return page == ConsolePage::Other ? ItemForm::None : ItemForm::Item;
}

// The documents having an item that meets `condition` (over the item, its CFOP or product).
std::string having_item(const std::string& joins, const std::string& condition) {
  return "EXISTS (SELECT 1 FROM Fiscal_Document_Out_Item" + joins +
         " WHERE fiot_fiou_fkey = Fiou.fiou_pkey AND " + condition + ")";
}

void add_item_condition(Conditions& c, ItemForm form, const std::string& joins,
                        const std::string& condition, std::vector<db::Value> values) {
  if (form == ItemForm::None) return;
  c.add(form == ItemForm::Item ? condition : having_item(joins, condition), std::move(values));
}

constexpr const char* kAnyKey = "ANY(string_to_array(?, chr(31))::citext[])";
std::string any_of(const std::string& column) { return column + " = " + kAnyKey; }

void add_period(Conditions& c, const FilterPanel& p) {
  if (!p.period_start) return;
  const char* column = nullptr;
  switch (p.period_date) {
    case PeriodDate::Issue:
      column = "fiou_date";
      break;
    case PeriodDate::Exit:
      column = "fiou_out__date";
      break;
    case PeriodDate::RealExit:
      column = "fiex_data_saida_real";
      break;
    case PeriodDate::None:
      return;
  }
  auto [from, to] = day_bounds(*p.period_start, p.period_end);
  c.add(std::string("(") + column + " >= ? AND " + column + " < ?)",
        {db::Value(from), db::Value(to)});
}

void add_sellers(Conditions& c, const FilterPanel& p) {
  if (p.seller_restricted || !p.seller_restriction.empty()) {
    const db::Value list = key_list(p.seller_restriction);
    c.add("(" + any_of("fiou_sell_fkey") + " OR " + any_of("fiou_sell2_fkey") + ")", {list, list});
    return;
  }
  if (p.sellers.empty()) return;
  const db::Value list = key_list(p.sellers);
  if (p.sellers_by_register)
    c.add("(" + any_of("cust_sell_fkey") + " OR " + any_of("cust_sell2_fkey") + ")", {list, list});
  else
    c.add("(" + any_of("fiou_sell_fkey") + " OR " + any_of("fiou_sell2_fkey") + ")", {list, list});
}

void add_movement(Conditions& c, const FilterPanel& p) {
  switch (p.movement_position) {
    case 0:
      return;
    case 1:
      c.add("moty_venda = 1 AND moty_gera_nota = 1");
      return;
    case 2:
      c.add("moty_devo = 1 AND moty_gera_nota = 1");
      return;
    case 3:
      c.add("(moty_devo = 1 OR moty_venda = 1) AND moty_gera_nota = 1");
      return;
    default:
      c.add("moty_pkey = ?", {db::Value(p.movement_type)});
  }
}

void add_item_conditions(Conditions& c, const FilterPanel& p, const FilterOptions& o) {
  const ItemForm product = product_form(p.page, o.item_level);
  if (!p.product.empty())
    add_item_condition(c, product, "", "fiot_prod_fkey = ?", {db::Value(p.product)});
  const std::string description = vb::Trim(p.partial_description);
  // Wildcards typed keep their meaning; no escape character, as the typed text is plain.
  if (!description.empty())
    add_item_condition(c, product, "", "fiot_prod_desc LIKE ? ESCAPE ''",
                       {db::Value(description + "%")});
  const ItemForm listed = listed_form(p.page);
  if (!p.cfop.empty())
    add_item_condition(c, listed, "", "fiot_clas_fkey = ?", {db::Value(p.cfop)});
  else if (p.invoicing_cfops)
    add_item_condition(c, listed, " INNER JOIN Fiscal_Classification ON fiot_clas_fkey = clas_pkey",
                       "clas_faturamento = 1", {});
  if (!o.skip_makers && !p.makers.empty())
    add_item_condition(c, makers_form(p.page), "", any_of("fiot_prod_fact_fkey"),
                       {key_list(p.makers)});
  if (p.unit_position != 0)
    add_item_condition(c, listed, "", "fiot_prod_unit = ?", {db::Value(p.unit)});
}

void add_product_type(Conditions& c, const FilterPanel& p) {
  if (p.product_type_position <= 0) return;
  const std::string joins = " INNER JOIN Product ON fiot_prod_fkey = prod_pkey";
  if (p.product_type_position == 1)
    add_item_condition(c, listed_form(p.page), joins, "prod_tipr_fkey IS NULL", {});
  else
    add_item_condition(c, listed_form(p.page), joins, "prod_tipr_fkey = ?",
                       {db::Value(p.product_type)});
}

}  // namespace

std::string Conditions::text() const {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += " AND ";
    out += part;
  }
  return out;
}

void Conditions::add(std::string condition, std::vector<db::Value> values) {
  parts.push_back(std::move(condition));
  for (db::Value& v : values) params.push_back(std::move(v));
}

std::pair<vb::DateTime, vb::DateTime> day_bounds(vb::DateTime start,
                                                 std::optional<vb::DateTime> end) {
  const vb::DateTime last = end.value_or(start).date_part();
  return {start.date_part(), vb::DateTime::from_day_number(last.day_number() + 1)};
}

Conditions Montar_Filtro(const FilterPanel& p, const FilterOptions& o) {
  Conditions c;
  if (p.branch_position != 0 && p.branch_count > 2)
    c.add("fiou_site = ?", {db::Value(vb::Trim(p.branch))});
  if (!o.skip_period) add_period(c, p);
  const std::string status = vb::Left(p.status_text, 1);
  if (Voq_Proc::IsNumber(db::Value(status))) c.add("fiou_stat = ?", {db::Value(status)});
  if (p.series_position > 0) c.add("fiou_seri = ?", {db::Value(p.series)});
  if (p.terms_position == 1)
    c.add("fiou_tall_fkey IS NULL");
  else if (p.terms_position > 1)
    c.add("fiou_tall_fkey = ?", {db::Value(vb::Trim(p.terms))});
  if (!p.addressees.empty())
    c.add(any_of(p.addressees_are_suppliers ? "fiou_dist_fkey" : "fiou_cust_fkey"),
          {key_list(p.addressees)});
  add_sellers(c, p);
  if (!vb::Trim(p.note_number).empty()) {
    c.padded_note = Voq_Proc::ZeroFill(p.note_number, 10);
    c.add("fiou_docu_numb = ?", {db::Value(c.padded_note)});
  }
  if (!o.skip_movement) add_movement(c, p);
  add_item_conditions(c, p, o);
  if (!vb::Trim(p.sales_order).empty())
    c.add(
        "fiou_pkey IN (SELECT fise_fiou_fkey FROM Fiscal_Document_Out_Sell_Order"
        " INNER JOIN Sell_Order ON fise_vivi_fkey = vivi_pkey WHERE vivi_docu_numb = ?)",
        {db::Value(p.sales_order)});
  if (!vb::Trim(p.voucher).empty())
    c.add(
        "fiou_pkey IN (SELECT fiba_fiou_fkey FROM Fiscal_Document_Out_Buyer_Account"
        " INNER JOIN Buyer_Account ON fiba_buac_fkey = buac_pkey WHERE buac_code = ?)",
        {db::Value(p.voucher)});
  if (p.state_position != 0) c.add("fiou_deli_stat = ?", {db::Value(p.state)});
  if (p.customer_type_position != 0)
    c.add("cust_cuty_fkey = ?", {db::Value(vb::Trim(p.customer_type))});
  if (!p.carriers.empty()) c.add(any_of("fiou_carr_fkey"), {key_list(p.carriers)});
  if (!p.vehicles.empty()) c.add(any_of("fiou_veic_fkey"), {key_list(p.vehicles)});
  if (p.ex_works == ExWorks::Only) c.add("fiex_cust_retira = 1");
  if (p.ex_works == ExWorks::None) c.add("fiex_cust_retira = 0");
  add_product_type(c, p);
  return c;
}

std::vector<std::string> seller_restriction_keys(const std::string& literals) {
  std::vector<std::string> keys;
  std::string key;
  bool quoted = false;
  for (std::size_t i = 0; i < literals.size(); ++i) {
    const char ch = literals[i];
    if (!quoted) {
      if (ch == '\'') quoted = true;
      continue;
    }
    if (ch == '\'' && i + 1 < literals.size() && literals[i + 1] == '\'') {
      key += '\'';
      ++i;
    } else if (ch == '\'') {
      keys.push_back(key);
      key.clear();
      quoted = false;
    } else {
      key += ch;
    }
  }
  return keys;
}

// A unit separator never occurs in a key.
db::Value key_list(const std::vector<std::string>& keys) {
  std::string joined;
  for (const std::string& k : keys) {
    if (!joined.empty()) joined += '\x1f';
    joined += k;
  }
  return db::Value(joined);
}

std::string numbered_statement(const std::string& sql) {
  std::string out;
  int n = 0;
  bool quoted = false;
  for (char ch : sql) {
    if (ch == '\'') quoted = !quoted;
    if (ch == '?' && !quoted)
      out += "$" + std::to_string(++n);
    else
      out += ch;
  }
  return out;
}

}  // namespace invoicing::console
