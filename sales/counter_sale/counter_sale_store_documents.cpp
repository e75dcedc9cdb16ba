// The counter-sale store's documents: the deliveries' start and end, a stored document loaded
// whole, service orders, kits, notes, the customer's history and the deliveries board.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "core/data/marn_generic_transaction.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "sales/budgets/budget_store.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/counter_sale/counter_sale_store_rows.h"
#include "sales/sell_orders/sell_order_numbering.h"
#include "stock/posting/Cls_Stock.h"

namespace sales::counter_sale {

using namespace store_rows;

namespace {

// Explains why an update in start_delivery or finish_delivery touched no row. The start is tested
// before the end, so an order without a start reports NotStarted even if an end is recorded.
DeliveryStep delivery_state(const std::string& order_key) {
  db::Recordset rs = row_of(
      "SELECT vivi_delivery_start IS NOT NULL, vivi_delivery_end IS NOT NULL FROM Sell_Order"
      " WHERE vivi_pkey = $1",
      order_key);
  if (rs.EOF_()) return DeliveryStep::NoOrder;
  if (!rs.Fields(0).Value().to_bool()) return DeliveryStep::NotStarted;
  return rs.Fields(1).Value().to_bool() ? DeliveryStep::AlreadyFinished
                                        : DeliveryStep::AlreadyStarted;
}

}  // namespace

// Records the start once: a repeated call matches no row and leaves the first time as it was. The
// count of updated rows decides the answer, and the order is read again only when that count is
// zero.
DeliveryStep start_delivery(const std::string& order_key) {
  // The test and the record are one statement: of two workstations, one records.
  const long n = conn().execute(
      "UPDATE Sell_Order SET vivi_delivery_start = GETDATE() WHERE vivi_pkey = $1 AND"
      " vivi_delivery_start IS NULL",
      {db::Value(order_key)});
  if (n > 0) return DeliveryStep::Recorded;
  // For a caller who wants to start, a finished delivery is just one that has already started, so
  // the two states are merged. NoOrder passes through unchanged.
  const DeliveryStep s = delivery_state(order_key);
  return s == DeliveryStep::AlreadyFinished ? DeliveryStep::AlreadyStarted : s;
}

// The condition accepts only a delivery that was started and not yet ended, so the end can neither
// precede a start nor be overwritten. When no row matches, delivery_state tells a missing order, a
// missing start and an earlier end apart.
DeliveryStep finish_delivery(const std::string& order_key) {
  const long n = conn().execute(
      "UPDATE Sell_Order SET vivi_delivery_end = GETDATE() WHERE vivi_pkey = $1 AND"
      " vivi_delivery_start IS NOT NULL AND vivi_delivery_end IS NULL",
      {db::Value(order_key)});
  if (n > 0) return DeliveryStep::Recorded;
  return delivery_state(order_key);
}

// Mode 0 reads a budget and any other mode an order. The header is read first, then the items,
// instalments and participants in one query each, all by the same document key. An unknown key
// returns before the other queries with found still unset, so callers must test found before using
// the rest.
LoadedDocument load_document(int mode, const std::string& key, bool serial_numbers) {
  const bool budget = mode == 0;
  const char* a = budget ? "sebu" : "vivi";
  LoadedDocument d;
  // An order names its service orders in the same statement, joined by the unit separator
  // (a key never holds it).
  db::Recordset rs =
      row_of(budget ? std::string("SELECT * FROM Sell_Order_Budget WHERE sebu_pkey = $1")
                    : std::string("SELECT *, (SELECT string_agg(oser_pkey::text, chr(31) ORDER BY"
                                  " oser_pkey) FROM OS WHERE oser_vivi_fkey = vivi_pkey) AS"
                                  " linked_service_orders FROM Sell_Order WHERE vivi_pkey = $1"),
             key);
  if (rs.EOF_()) return d;
  // Budget and order headers share most column names after their prefix, so one list of short
  // names serves both tables: "site" reads sebu_site or vivi_site. A column that exists in only
  // one of the tables must stay inside the matching branch below.
  const auto t = [&](const char* column) {
    return core::trimmed(rs, fmt::format("{}_{}", a, column).c_str());
  };
  const auto n = [&](const char* column) {
    return number_of(rs, fmt::format("{}_{}", a, column).c_str());
  };
  d.found = true;
  d.key = t("pkey");
  d.number = t("docu_numb");
  const db::Value issued = rs.Fields(fmt::format("{}_regi_date", a)).Value();
  if (!issued.is_null() && !issued.is_empty()) d.issued = issued.as_date();
  d.site = t("site");
  d.movement = t("moty_fkey");
  d.series = t("seri");
  d.customer = t("cust_fkey");
  d.seller = t("sell_fkey");
  d.condition = t("tall_fkey");
  d.carrier = t("carr_fkey");
  d.carr_paid = t("carr_paid");
  d.carr_placa = t("carr_placa");
  d.carr_placa_uf = t("carr_placa_uf");
  d.carr_marc = t("carr_marc");
  d.carr_nume = t("carr_nume");
  d.carr_espe = t("carr_espe");
  // Only orders record where the goods are taken from.
  if (!budget) d.local_retirada = core::text_of(rs, "vivi_local_retirada");
  d.contato = t("contato_cliente");
  d.prazo = t("prazo_entrega");
  d.memo = t("memo");
  d.memo_interno = t("memo_interno");
  d.embalagem = t("embalagem");
  d.garantia = t("garantia");
  d.channel = t("cana_fkey");
  d.expenses = n("desp_acce");
  d.freight = n("carr_valo");
  d.discount = n("disc_valo");
  d.carr_qty = n("carr_qty");
  d.peso_brut = n("carr_peso_brut");
  d.peso_liqu = n("carr_peso_liqu");
  if (budget) {
    d.referencia = t("orca_refe");
    d.validade = t("validade");
    d.nome_pgto = t("nome_pgto");
  } else {
    d.referencia = t("pedi_refe");
    d.position = t("sopo_fkey");
    const db::Value r = rs.Fields("vivi_data_recebimento").Value();
    // A date in 1900 or earlier stands for "no date" in this column and leaves received unset.
    // document_notes applies the same test, so the two must change together.
    if (!r.is_null() && !r.is_empty() && r.as_date().year() > 1900) d.received = r.as_date();
    const std::string linked = core::text_of(rs, "linked_service_orders");
    // Splits the joined keys at the separator. For "A", separator, "B" the size is 3: the first
    // pass takes "A" and moves to 2, the second finds no separator, takes "B" up to the end and
    // moves to 4, which stops the loop. The empty test matters because an empty text would
    // otherwise yield one blank key.
    for (size_t from = 0; !linked.empty() && from <= linked.size();) {
      const size_t end = std::min(linked.find('\x1f', from), linked.size());
      d.service_orders.push_back(linked.substr(from, end - from));
      from = end + 1;
    }
  }
  // The items with their product's unit and manufacturer, in one statement.
  const char* it = budget ? "Sell_Order_Budget_Iten" : "Sell_Order_Iten";
  const char* i = budget ? "sebi" : "seli";
  // Argument {1} is the item prefix and {4} the document prefix, which together name the foreign
  // key, such as seli_vivi_fkey. A budget stores delivery days, so its date is counted from the
  // day of loading: 5 days read on 10/03 gives 15/03, and no days gives today. An order shows its
  // stored date. The left joins keep a line whose product or factory row is gone.
  db::Recordset items = row_of(
      fmt::format("SELECT {1}_pkey, {1}_prod_fkey, {1}_prod_bar__code, {1}_prod_desc, p.prod_unit,"
                  " f.fact_desc, {1}_qty, {1}_unit_pric, {1}_orig_pric, {1}_perc_icms,"
                  " {1}_perc_icms_base, {1}_perc_ipi, {1}_icms_valor_st, {1}_icms_valor_base_st,"
                  " {1}_perc_iva, {1}_pric_list, {2} AS billed, {3} AS delivery,"
                  " {1}_explosao_pai_prod_fkey, {1}_explosao_chave, {1}_explosao_pai_qtde, {5}"
                  " FROM {0} LEFT JOIN Product p ON p.prod_pkey = {1}_prod_fkey"
                  " LEFT JOIN Factory f ON f.fact_pkey = p.prod_fact_fkey"
                  " WHERE {1}_{4}_fkey = $1 ORDER BY {1}_orde, {1}_pkey",
                  it, i, budget ? "sebi_qty_converted" : "seli_qty_faturado",
                  budget ? "to_char(GETDATE()::date + COALESCE(sebi_deli_days, 0), 'DD/MM/YYYY')"
                         : "to_char(seli_deli_date, 'DD/MM/YYYY')",
                  a,
                  !budget && serial_numbers
                      ? "(SELECT sift_lote_numero_fkey FROM Sell_Order_Iten_Fat_Series"
                        " WHERE sift_seli_fkey = seli_pkey ORDER BY sift_regi_date, sift_pkey "
                        "LIMIT 1) AS serial"
                      : "NULL AS serial"),
      key);
  // The columns are read by position, 0 to 21, in the order of the SELECT above; a column inserted
  // in the middle shifts every later field. The last one is the line's earliest serial record, and
  // is NULL for budgets or when serial numbers were not asked for.
  for (; !items.EOF_(); items.MoveNext()) {
    LoadedItem l;
    l.key = core::trimmed(items, 0);
    l.product = core::trimmed(items, 1);
    l.code = core::trimmed(items, 2);
    l.description = core::text_of(items, 3);
    l.unit = core::trimmed(items, 4);
    l.manufacturer = core::trimmed(items, 5);
    l.qty = number_at(items, 6);
    l.unit_price = number_at(items, 7);
    l.list_price = number_at(items, 8);
    l.icms = number_at(items, 9);
    l.icms_base = number_at(items, 10);
    l.ipi = number_at(items, 11);
    l.st = number_at(items, 12);
    l.st_base = number_at(items, 13);
    l.iva = number_at(items, 14);
    l.list = static_cast<int>(number_at(items, 15));
    l.billed = number_at(items, 16);
    l.delivery = core::trimmed(items, 17);
    l.kit_parent = core::trimmed(items, 18);
    l.kit_key = core::trimmed(items, 19);
    l.kit_qty = number_at(items, 20);
    l.serial = core::trimmed(items, 21);
    d.items.push_back(l);
  }
  const char* inst = budget ? "Sell_Order_Budget_ToReceive" : "Sell_Order_ToReceive";
  const char* s = budget ? "setb" : "seto";
  // The left join keeps an instalment that has no payment type. The sequence column sets the order
  // of the plan, and the foreign key is again built from two prefixes: setb_sebu_fkey for a
  // budget, seto_vivi_fkey for an order.
  db::Recordset plan =
      row_of(fmt::format("SELECT {1}_days, {1}_perc, btrim(COALESCE({1}_acpa_fkey::text, '')),"
                         " acpa_nome FROM {0} LEFT JOIN Account_Payment_Type ON acpa_pkey ="
                         " {1}_acpa_fkey WHERE {1}_{2}_fkey = $1 ORDER BY {1}_sequ",
                         inst, s, a),
             key);
  for (; !plan.EOF_(); plan.MoveNext()) {
    const db::Value days = plan.Fields(0).Value(), perc = plan.Fields(1).Value();
    d.instalments.push_back({days.is_null() ? 0 : static_cast<int>(days.to_double()),
                             perc.is_null() ? 0 : perc.to_double(), core::trimmed(plan, 2),
                             core::trimmed(plan, 3)});
  }
  const char* part = budget ? "Sell_Order_Budget_Participantes" : "Sell_Order_Participantes";
  const char* pa = budget ? "seba" : "sepa";
  // The inner join drops a participant whose Distributor row no longer exists, while the left join
  // keeps one without a payment condition.
  db::Recordset people = row_of(
      fmt::format("SELECT dist_pkey, dist_alia, {1}_comissao, tall_pkey, tall_desc, {1}_valor"
                  " FROM {0} INNER JOIN Distributor ON {1}_dist_fkey = dist_pkey"
                  " LEFT JOIN Installmenting ON {1}_tall_fkey = tall_pkey"
                  " WHERE {1}_{2}_fkey = $1 ORDER BY {1}_pkey",
                  part, pa, a),
      key);
  for (; !people.EOF_(); people.MoveNext()) {
    // Cuts to two decimals toward zero instead of rounding: 12.349 becomes 12.34. NULL and empty
    // values count as 0.
    const auto num = [&](int c) {
      const db::Value v = people.Fields(c).Value();
      return v.is_null() || v.is_empty() ? 0 : std::trunc(v.to_double() * 100) / 100;
    };
    // The commission (column 2) and the value (column 5) go last, after the four texts, so the
    // positions here do not follow the SELECT.
    d.professionals.push_back({core::trimmed(people, 0), core::trimmed(people, 1),
                               core::trimmed(people, 3), core::trimmed(people, 4), num(2), num(5)});
  }
  return d;
}

// Tests the sum over the order's items, not single lines. An order without items, or with only
// NULL quantities, sums to 0 through COALESCE and gives false.
bool order_has_cancelled_items(const std::string& order_key) {
  db::Recordset rs = row_of(
      "SELECT COALESCE(SUM(seli_qty_cancelado), 0) > 0 FROM Sell_Order_Iten WHERE"
      " seli_vivi_fkey = $1",
      order_key);
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

// Returns the lines with osit_sai_nota zero or NULL and a price above zero; a NULL price fails the
// test too. WITH ORDINALITY numbers the given keys, so the lines come back in the caller's order
// of service orders and by item key within each. A key given twice brings its lines twice.
std::vector<ServiceOrderLine> service_order_lines(const std::vector<std::string>& oser_keys) {
  std::vector<ServiceOrderLine> out;
  if (oser_keys.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT osit_oser_fkey, osit_prod_fkey, prod_bar__code, prod_desc, prod_unit, osit_lote,"
      " fact_desc, osit_qtde, osit_unit_price, prod_sell_price, prod_defa_tax1,"
      " prod_defa_tax1_base, prod_defa_tax2 FROM OS_Itens"
      " INNER JOIN Product ON osit_prod_fkey = prod_pkey"
      " INNER JOIN Factory ON prod_fact_fkey = fact_pkey"
      " INNER JOIN unnest($1::text[]) WITH ORDINALITY AS k(oser, pos)"
      " ON osit_oser_fkey = k.oser::citext"
      " WHERE COALESCE(osit_sai_nota, 0) = 0 AND osit_unit_price > 0"
      " ORDER BY k.pos, osit_pkey",
      {db::Value(core::text_array(oser_keys))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ServiceOrderLine l;
    l.service_order = core::trimmed(rs, "osit_oser_fkey");
    l.product_key = core::trimmed(rs, "osit_prod_fkey");
    l.code = core::trimmed(rs, "prod_bar__code");
    l.description = core::trimmed(rs, "prod_desc");
    l.unit = core::trimmed(rs, "prod_unit");
    l.lot = core::trimmed(rs, "osit_lote");
    l.manufacturer = core::trimmed(rs, "fact_desc");
    l.qty = number_of(rs, "osit_qtde");
    l.unit_price = number_of(rs, "osit_unit_price");
    l.list_price = number_of(rs, "prod_sell_price");
    l.icms = number_of(rs, "prod_defa_tax1");
    l.icms_base = number_of(rs, "prod_defa_tax1_base");
    l.ipi = number_of(rs, "prod_defa_tax2");
    out.push_back(std::move(l));
  }
  return out;
}

// The vehicle, its make and the employee are left joins, so a service order lacking any of them
// still returns its other facts. An unknown key returns a default ServiceOrderFacts and no error.
ServiceOrderFacts service_order_facts(const std::string& oser_key) {
  db::Recordset rs = row_of(
      "SELECT oser_docu_numb, oser_cust_fkey, oser_empl_fkey, oser_atend_contato,"
      " oser_tacografo_numero, oser_tacografo_marca, oser_tacografo_modelo, oser_solicitante,"
      " veitr_placa, veitr_modelo, veitr_renavan, vemrc_nome, empl_desc, oser_memo FROM OS"
      " LEFT JOIN Veiculos_Terceiros ON oser_veitr_id = veitr_id"
      " LEFT JOIN Veiculos_Marca ON veitr_vemrc_id = vemrc_id"
      " LEFT JOIN Employee ON oser_empl_fkey = empl_pkey WHERE oser_pkey = $1",
      oser_key);
  ServiceOrderFacts f;
  if (rs.EOF_()) return f;
  const auto text = [&](const char* c) { return core::text_of(rs, c); };
  f.number = core::trimmed(rs, "oser_docu_numb");
  f.customer_key = core::trimmed(rs, "oser_cust_fkey");
  f.employee_key = core::trimmed(rs, "oser_empl_fkey");
  f.contact = text("oser_atend_contato");
  f.tachograph_number = text("oser_tacografo_numero");
  f.tachograph_make = text("oser_tacografo_marca");
  f.tachograph_model = text("oser_tacografo_modelo");
  f.requester = text("oser_solicitante");
  f.plate = text("veitr_placa");
  f.model = text("veitr_modelo");
  f.renavam = text("veitr_renavan");
  f.make = text("vemrc_nome");
  f.employee_name = text("empl_desc");
  f.memo = text("oser_memo");
  return f;
}

// Falls back to 1 when the kit has no mount row or its multiple is zero or negative, so the result
// is above zero in every case and a caller can divide by it.
double kit_multiple(const std::string& kit_key) {
  db::Recordset rs = row_of(
      "SELECT prmo_embalagem_multiplo FROM Product INNER JOIN product_mount ON"
      " prmo_pkey = prod_prmo_fkey WHERE prod_pkey = $1",
      kit_key);
  const double m = rs.EOF_() ? 0 : number_of(rs, "prmo_embalagem_multiplo");
  return m > 0 ? m : 1;
}

// The inner join to Factory means that a product without a manufacturer row gives nullopt, just as
// an unknown product does.
std::optional<KitComponent> kit_component(const std::string& product_key) {
  db::Recordset rs = row_of(
      "SELECT prod_bar__code, prod_desc, prod_unit, prod_defa_tax1, prod_defa_tax1_base,"
      " prod_defa_tax2, prod_defa_tax3, prod_trib_situ_a, prod_trib_situ, prod_sell_price,"
      " fact_desc FROM Product INNER JOIN Factory ON prod_fact_fkey = fact_pkey"
      " WHERE prod_pkey = $1",
      product_key);
  if (rs.EOF_()) return std::nullopt;
  KitComponent k;
  k.code = core::trimmed(rs, "prod_bar__code");
  k.description = core::trimmed(rs, "prod_desc");
  k.unit = core::trimmed(rs, "prod_unit");
  k.manufacturer = core::trimmed(rs, "fact_desc");
  // Filled by position: first tax, its base, second tax, third tax, then the two tax situation
  // codes. The order must follow the members of the tax structure.
  k.tax = {number_of(rs, "prod_defa_tax1"),       number_of(rs, "prod_defa_tax1_base"),
           number_of(rs, "prod_defa_tax2"),       number_of(rs, "prod_defa_tax3"),
           core::trimmed(rs, "prod_trib_situ_a"), core::trimmed(rs, "prod_trib_situ")};
  k.sell_price = number_of(rs, "prod_sell_price");
  return k;
}

// The key is produced by the database's NEWID(), so each call is a round trip to the server and
// needs an open connection.
std::string new_kit_key() { return core::trimmed(conn().open("SELECT NEWID()"), 0); }

std::vector<Entry> service_order_types() {
  return entries("SELECT osti_pkey, osti_desc FROM OS_Tipo ORDER BY osti_desc, osti_pkey");
}

// A status tied to no type is offered for every type; once it has ties, it is offered only for
// those. A status tied to types A and B shows for A but not for C, and deleting its last tie makes
// it show everywhere.
std::vector<Entry> service_order_statuses(const std::string& type_key) {
  db::Recordset rs = conn().open(
      "SELECT osst_pkey, osst_desc FROM OS_Status s WHERE NOT EXISTS (SELECT 1 FROM"
      " OS_Status_Tipo x WHERE x.osxx_osst_fkey = s.osst_pkey) OR EXISTS (SELECT 1 FROM"
      " OS_Status_Tipo x WHERE x.osxx_osst_fkey = s.osst_pkey AND x.osxx_osti_fkey = $1)"
      " ORDER BY osst_desc, osst_pkey",
      {db::Value(type_key)});
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  return out;
}

// Returns an empty text for an unknown key. As in load_document, mode 0 means a budget and any
// other mode an order.
std::string document_number(int mode, const std::string& key) {
  db::Recordset rs =
      row_of(mode == 0 ? "SELECT sebu_docu_numb FROM Sell_Order_Budget WHERE"
                         " sebu_pkey = $1"
                       : "SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1",
             key);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Counts item lines, not quantities. A product whose service flag is NULL counts as goods, and a
// line whose product row is gone is counted in neither kind because of the inner join.
long order_items_of_kind(const std::string& order_key, bool service) {
  db::Recordset rs = conn().open(
      "SELECT count(*) FROM Sell_Order_Iten INNER JOIN Product ON seli_prod_fkey = prod_pkey"
      " WHERE seli_vivi_fkey = $1 AND COALESCE(prod_service, 0) = $2",
      {db::Value(order_key), db::Value(service ? 1 : 0)});
  return rs.EOF_() ? 0 : static_cast<long>(number_at(rs, 0));
}

// Like order_has_cancelled_items but over the invoiced quantity: true as soon as the order's lines
// sum above zero, so a partly invoiced order already counts.
bool order_has_invoiced_items(const std::string& order_key) {
  db::Recordset rs = row_of(
      "SELECT COALESCE(SUM(seli_qty_faturado), 0) > 0 FROM Sell_Order_Iten WHERE"
      " seli_vivi_fkey = $1",
      order_key);
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

// The model is returned in upper case, so callers can compare it without minding how it was typed.
// An invoice whose series has no Fiscal_Series row gives an empty text, the same as an unknown
// invoice.
std::string invoice_series_model(const std::string& fiou_key) {
  db::Recordset rs = row_of(
      "SELECT seri_modelo FROM Fiscal_Document_Out INNER JOIN Fiscal_Series ON"
      " fiou_seri = seri_pkey WHERE fiou_pkey = $1",
      fiou_key);
  return rs.EOF_() ? std::string() : vb::UCase(core::trimmed(rs, 0));
}

// Sums the receivables that point at the order itself, not those that reach it only through its
// invoices. The sum is rounded to the cent after conversion to double, and is 0 when there are
// none.
double order_receivables(const std::string& order_key) {
  db::Recordset rs =
      row_of("SELECT COALESCE(SUM(tore_valu), 0) FROM Account_ToReceive WHERE tore_vivi_fkey = $1",
             order_key);
  return rs.EOF_() ? 0 : std::round(rs.Fields(0).Value().to_double() * 100) / 100;
}

// Takes $1 the escaped search text, $2 the family to leave out, $3 the warehouse and $4 the
// service flag, where a negative value turns that test off. Description, alias and distributor
// references match anywhere; bar code, GTIN and manufacturer's code match from their start. The
// lateral joins yield at most one row each, so a product with several references is listed once.
// COALESCE on the family keeps products without one, which a plain <> against NULL would drop.
const char* price_list_search_sql() {
  return "SELECT p.prod_pkey, btrim(COALESCE(p.prod_bar__code::text, '')),"
         " CASE WHEN btrim(COALESCE(p.prod_codigo_fabricante::text, '')) <> '' THEN"
         " btrim(p.prod_codigo_fabricante::text) || ' | ' || COALESCE(r.refe, '') ELSE"
         " COALESCE(r.refe, '') END, p.prod_desc, p.prod_unit, f.fact_desc,"
         " COALESCE(s.actu, 0), COALESCE(s.lock, 0), p.prod_localizacao, p.prod_sell_price,"
         " p.prod_memo, p.prod_picture_small IS NOT NULL"
         " FROM Product p INNER JOIN Factory f ON p.prod_fact_fkey = f.fact_pkey"
         " LEFT JOIN LATERAL (SELECT SUM(stoc_actu_qty) AS actu, SUM(stoc_lock_qty) AS lock"
         "   FROM Stock WHERE stoc_prod_fkey = p.prod_pkey AND stoc_almx_fkey = $3) s ON true"
         " LEFT JOIN LATERAL (SELECT btrim(disp_refe::text) AS refe FROM Distributor_Product"
         "   WHERE disp_prod_fkey = p.prod_pkey ORDER BY disp_pkey LIMIT 1) r ON true"
         " WHERE (voq_unaccent(p.prod_desc::text) LIKE '%' || voq_unaccent($1) || '%' ESCAPE '\\'"
         "   OR voq_unaccent(COALESCE(p.prod_alia::text, '')) LIKE '%' || voq_unaccent($1) || '%'"
         "   ESCAPE '\\' OR p.prod_bar__code::text ILIKE $1 || '%' ESCAPE '\\'"
         "   OR p.prod_codigo_gtin::text ILIKE $1 || '%' ESCAPE '\\'"
         "   OR p.prod_codigo_fabricante::text ILIKE $1 || '%' ESCAPE '\\'"
         "   OR p.prod_pkey IN (SELECT disp_prod_fkey FROM Distributor_Product WHERE"
         "     disp_refe::text ILIKE '%' || $1 || '%' ESCAPE '\\'))"
         " AND COALESCE(btrim(p.prod_fal3_fkey::text), '') <> $2"
         " AND COALESCE(p.prod_sc_produto, 0) = 0 AND p.prod_type = '2'"
         " AND ($4::int < 0 OR COALESCE(p.prod_service, 0) = $4::int)"
         " ORDER BY p.prod_desc, p.prod_pkey";
}

// Runs price_list_search_sql with its four parameters in order. The text passes through
// LikeLiteral because the statement sets it inside LIKE patterns that use the backslash as escape
// character.
std::vector<PriceListRow> price_list_search(const std::string& text, PriceListKind kind,
                                            const std::string& warehouse) {
  const std::string literal = mod_General_Trevandolio::LikeLiteral(vb::Trim(text));
  // Products ask for flag 0 and services for flag 1; any other kind sends -1, which lets both
  // through.
  const int service = kind == PriceListKind::Products   ? 0
                      : kind == PriceListKind::Services ? 1
                                                        : -1;
  db::Recordset rs =
      conn().open(price_list_search_sql(), {db::Value(literal), db::Value(stock::kDirectSaleFamily),
                                            db::Value(warehouse), db::Value(service)});
  std::vector<PriceListRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The positions are out of sequence on purpose: location (8) and memo (10) come before the two
    // stock sums (6, 7) and the price (9), following the order of the PriceListRow members.
    out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), core::trimmed(rs, 4), core::trimmed(rs, 5),
                   core::trimmed(rs, 8), core::trimmed(rs, 10), number_at(rs, 6), number_at(rs, 7),
                   number_at(rs, 9), rs.Fields(11).Value().to_bool()});
  }
  return out;
}

// Gives one entry per stock row, largest quantity first, without adding rows up. The price list
// sums the same columns for a single warehouse, so its figure can cover several entries here. An
// empty product key is answered without a query.
std::vector<WarehouseStock> warehouse_stock(const std::string& product_key) {
  std::vector<WarehouseStock> out;
  if (product_key.empty()) return out;
  db::Recordset rs = row_of(
      "SELECT almx_pkey, almx_desc, stoc_actu_qty, stoc_lock_qty FROM Stock INNER JOIN"
      " Almoxarifados ON stoc_almx_fkey = almx_pkey WHERE stoc_prod_fkey = $1"
      " ORDER BY stoc_actu_qty DESC, almx_pkey",
      product_key);
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), number_of(rs, "stoc_actu_qty"),
                   number_of(rs, "stoc_lock_qty")});
  return out;
}

// Only a distributor with status '2' is found. Any other status returns the same empty result as
// an unknown key, with the leading flag false.
ProfessionalFacts professional_facts(const std::string& supplier_key) {
  db::Recordset rs = row_of(
      "SELECT dist_alia, dist_dity_fkey FROM Distributor WHERE dist_pkey = $1 AND"
      " btrim(COALESCE(dist_status::text, '')) = '2'",
      supplier_key);
  if (rs.EOF_()) return {};
  return {true, core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

std::string condition_description(const std::string& condition_key) {
  db::Recordset rs =
      row_of("SELECT tall_desc FROM Installmenting WHERE tall_pkey = $1", condition_key);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// The customer is a left join, so a document whose customer row is gone still returns its number.
DocumentIdentity document_identity(int mode, const std::string& key) {
  db::Recordset rs = row_of(
      mode == 0 ? "SELECT sebu_docu_numb, cust_desc FROM Sell_Order_Budget LEFT JOIN Customer ON"
                  " sebu_cust_fkey = cust_pkey WHERE sebu_pkey = $1"
                : "SELECT vivi_docu_numb, cust_desc FROM Sell_Order LEFT JOIN Customer ON"
                  " vivi_cust_fkey = cust_pkey WHERE vivi_pkey = $1",
      key);
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

// Gives all the listed documents to one seller inside a transaction. For orders it also clears the
// delivery end, which brings a finished order back onto delivery_dashboard, and deletes the
// questions sent and their answers. The delivery start stays, so the elapsed minutes go on
// counting from it.
void change_seller(int mode, const std::vector<std::string>& keys, const std::string& seller) {
  Marn_Generic::TransactionScope tx("frmPedVenda_Balcao.Alterar_Vendedor()");
  const db::Value list(core::text_array(keys));
  if (mode == 0) {
    conn().execute(
        "UPDATE Sell_Order_Budget SET sebu_sell_fkey = $1 WHERE sebu_pkey ="
        " ANY($2::citext[])",
        {db::Value(seller), list});
  } else {
    conn().execute(
        "UPDATE Sell_Order SET vivi_sell_fkey = $1, vivi_delivery_end = NULL WHERE"
        " vivi_pkey = ANY($2::citext[])",
        {db::Value(seller), list});
    // The answers must go before the questions: they are found through the Pronto_Envio rows, and
    // with those deleted first the subquery would select nothing and the answers would stay
    // behind.
    conn().execute(
        "DELETE FROM Pronto_Retorno WHERE prrt_prsd_fkey IN (SELECT prsd_pkey FROM"
        " Pronto_Envio WHERE prsd_vivi_fkey = ANY($1::citext[]))",
        {list});
    conn().execute("DELETE FROM Pronto_Envio WHERE prsd_vivi_fkey = ANY($1::citext[])", {list});
  }
  tx.commit();
}

// Budgets have no receipt date, so their statement selects a NULL in its place. Both statements
// then have two columns, and the code below can read position 1 in either mode.
DocumentNotes document_notes(int mode, const std::string& key) {
  db::Recordset rs =
      row_of(mode == 0 ? "SELECT sebu_memo_interno, NULL::timestamp FROM Sell_Order_Budget WHERE"
                         " sebu_pkey = $1"
                       : "SELECT vivi_memo_interno, vivi_data_recebimento FROM Sell_Order WHERE"
                         " vivi_pkey = $1",
             key);
  DocumentNotes n;
  if (rs.EOF_()) return n;
  n.memo_interno = core::trimmed(rs, 0);
  const db::Value d = rs.Fields(1).Value();
  if (!d.is_null() && !d.is_empty() && d.as_date().year() > 1900) n.received = d.as_date();
  return n;
}

// An unknown key updates no row and raises nothing here; the row count is not passed on to the
// caller.
void set_internal_notes(int mode, const std::string& key, const std::string& notes) {
  conn().execute(mode == 0 ? "UPDATE Sell_Order_Budget SET sebu_memo_interno = $1 WHERE"
                             " sebu_pkey = $2"
                           : "UPDATE Sell_Order SET vivi_memo_interno = $1 WHERE vivi_pkey = $2",
                 {db::Value(notes), db::Value(key)});
}

// Writes the column that load_document and document_notes return as received. Both ignore years up
// to 1900, so such a date would be stored but read back as no date.
void set_delivery_date(const std::string& order_key, vb::DateTime date) {
  conn().execute("UPDATE Sell_Order SET vivi_data_recebimento = $1 WHERE vivi_pkey = $2",
                 {db::Value(date), db::Value(order_key)});
}

// Both statements select date, number, description, quantity, price and amount in the same order,
// so one loop reads either. The limit of 20 counts item lines, not documents: a latest order of 25
// lines fills the whole history. Only movement types marked as sales count, and invoices must also
// have status '4'. The document key breaks ties, so lines of two documents of the same date do not
// mix.
std::vector<HistoryRow> purchase_history(const std::string& customer_key, bool invoiced) {
  db::Recordset rs = row_of(
      invoiced ? "SELECT fiou_date, fiou_docu_numb, fiot_prod_desc, fiot_qty, fiot_unit_pric,"
                 " fiot_qty * fiot_unit_pric FROM Fiscal_Document_Out_Item INNER JOIN"
                 " Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey INNER JOIN Moviment_Type ON"
                 " fiou_moty_fkey = moty_pkey WHERE moty_venda = 1 AND fiou_stat = '4' AND"
                 " fiou_cust_fkey = $1 ORDER BY fiou_date DESC, fiou_pkey DESC LIMIT 20"
               : "SELECT vivi_regi_date, vivi_docu_numb, seli_prod_desc, seli_qty_total,"
                 " seli_unit_pric, seli_qty_total * seli_unit_pric FROM Sell_Order_Iten INNER"
                 " JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey INNER JOIN Moviment_Type ON"
                 " vivi_moty_fkey = moty_pkey WHERE moty_venda = 1 AND vivi_cust_fkey = $1"
                 " ORDER BY vivi_regi_date DESC, vivi_pkey DESC LIMIT 20",
      customer_key);
  std::vector<HistoryRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value d = rs.Fields(0).Value();
    out.push_back(
        {d.is_null() || d.is_empty() ? std::nullopt : std::optional<vb::DateTime>(d.as_date()),
         core::trimmed(rs, 1), core::text_of(rs, 2), number_at(rs, 3), number_at(rs, 4),
         number_at(rs, 5)});
  }
  return out;
}

// Lists orders without a delivery end, dated from the start of the given day; an empty seller
// means all sellers. The longest wait comes first, and 1438560 is 999 days of 1440 minutes, which
// puts unstarted orders near the top. The lateral join picks the latest answer and keeps orders
// that have none. The minutes are computed in a lateral of their own so that the column list and
// the ORDER BY can share them.
std::vector<DashboardRow> delivery_dashboard(vb::DateTime from, const std::string& seller) {
  // The elapsed minutes as the server counts them (minute boundaries crossed); an order dated
  // later than now, or without a start, counts 999 days (a future order already started: -1).
  db::Recordset rs = conn().open(
      "SELECT o.vivi_pkey, a.answer, o.vivi_docu_numb, o.vivi_regi_date,"
      " btrim(COALESCE(c.cust_alia::text, '')), btrim(COALESCE(s.sell_alia::text, '')),"
      " o.vivi_delivery_start, e.minutes"
      " FROM Sell_Order o"
      " LEFT JOIN Customer c ON c.cust_pkey = o.vivi_cust_fkey"
      " LEFT JOIN Seller s ON s.sell_pkey = o.vivi_sell_fkey"
      " LEFT JOIN LATERAL (SELECT r.prrt_prrp_fkey::text || ' - ' || p.prrp_desc AS answer"
      "   FROM Pronto_Retorno r INNER JOIN Pronto_Envio n ON r.prrt_prsd_fkey = n.prsd_pkey"
      "   INNER JOIN Pronto_Respostas p ON r.prrt_prrp_fkey = p.prrp_pkey"
      "   WHERE n.prsd_vivi_fkey = o.vivi_pkey ORDER BY r.prrt_data_retorno DESC LIMIT 1) a"
      "   ON true"
      " CROSS JOIN LATERAL (SELECT CASE"
      "   WHEN o.vivi_regi_date > GETDATE() AND (o.vivi_delivery_start IS NULL OR"
      "     o.vivi_delivery_start::date = DATE '1900-01-01') THEN 1438560"
      "   WHEN o.vivi_regi_date > GETDATE() THEN -1"
      "   WHEN o.vivi_delivery_start IS NULL THEN 1438560"
      "   ELSE DATEDIFF('minute', o.vivi_delivery_start, GETDATE()) END AS minutes) e"
      " WHERE o.vivi_delivery_end IS NULL AND o.vivi_regi_date >= $1::timestamp"
      " AND ($2 = '' OR o.vivi_sell_fkey = $2)"
      " ORDER BY e.minutes DESC, o.vivi_pkey",
      {db::Value(vb::DateTime::from_day_number(from.day_number())), db::Value(seller)});
  std::vector<DashboardRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto date = [&](int c) -> std::optional<vb::DateTime> {
      const db::Value v = rs.Fields(c).Value();
      if (v.is_null() || v.is_empty()) return std::nullopt;
      return v.as_date();
    };
    const db::Value minutes = rs.Fields(7).Value();
    // The order date (3) and the delivery start (6) are passed after the texts, so the positions
    // differ from the SELECT. Either date may be absent.
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   core::trimmed(rs, 4), core::trimmed(rs, 5), date(3), date(6),
                   minutes.is_null() ? 0 : static_cast<long long>(minutes.to_double())});
  }
  return out;
}

// Sets both the quantity to invoice and the checked quantity of every line to the full ordered
// quantity, overwriting what was there. Running it again changes nothing unless seli_qty has
// changed.
void release_items(const std::string& order_key) {
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = seli_qty, seli_qty_conferido = seli_qty"
      " WHERE seli_vivi_fkey = $1",
      {db::Value(order_key)});
}

// Binds an exchange invoice to the order. The order list subtracts the value of invoices bound
// this way when it shows net totals, so this call can lower the order's listed total. It only
// updates: an invoice without a Fiscal_Document_Out_Ex row is left unbound.
void tie_exchange_document(const std::string& fiou_key, const std::string& order_key) {
  conn().execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_troca_vivi_fkey = $1"
      " WHERE fiex_fiou_fkey = $2",
      {db::Value(order_key), db::Value(fiou_key)});
}

}  // namespace sales::counter_sale
