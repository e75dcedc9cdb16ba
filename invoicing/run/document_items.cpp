// The document's items from the released order items (summed per product when grouping, one
// per order item otherwise), each with its stock exit, its links to the order items and the
// order items' released quantity moved into their invoiced quantity.
//
// Item keys are "##" and 32 digits from the core's numbering, which holds the number's lock
// until the run's transaction ends: two runs never make the same key. The released order items
// give up their reservation before their exit is posted, and the orders' reservations are
// rebuilt to what stays open when the run closes, so the stock's free and reserved balances
// agree with the orders whatever part of them is invoiced.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/saved_document/nota_fiscal_numbering.h"
#include "invoicing/run/row_insert.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/strings.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "registers/movement_type/moviment_type_lookups.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/reservation/reservation.h"

namespace invoicing {

namespace {

// An order item's quantity to invoice times its length and width where they are above 0; NULL
// for a NULL or negative dimension, which stops the run.
constexpr const char* kMeasured =
    "CASE WHEN seli_comprimento > 0 AND seli_largura > 0 THEN"
    " seli_qty_faturar * seli_comprimento * seli_largura"
    " WHEN seli_comprimento > 0 AND seli_largura = 0 THEN seli_qty_faturar * seli_comprimento"
    " WHEN seli_comprimento = 0 AND seli_largura > 0 THEN seli_qty_faturar * seli_largura"
    " WHEN seli_comprimento = 0 AND seli_largura = 0 THEN seli_qty_faturar END";

// Lines of one product are merged only where they bill alike: the same price and tax rates, so
// the merged item's quantity times its price is the lines' own value to the cent (a mean of
// different prices would bill another total). Lines that differ stay items of their own.
constexpr const char* kGroupedLine =
    "GROUP BY seli_prod_fkey, seli_unit_pric, seli_orig_pric, seli_perc_ipi, seli_perc_icms,"
    " seli_perc_icms_base";

std::string item_query(bool grouping, const std::string& in) {
  const std::string m = kMeasured;
  if (grouping) {
    return "SELECT COUNT(seli_prod_fkey) AS Numero_Itens, SUM(" + m +
           ") AS seli_qty_faturar, COUNT(" + m +
           ") AS medidos, MAX(seli_prod_fkey) AS seli_prod_fkey,"
           " SUM(seli_orig_pric)/COUNT(seli_prod_fkey) AS seli_orig_pric,"
           " SUM(seli_unit_pric)/COUNT(seli_prod_fkey) AS seli_unit_pric,"
           " SUM(seli_perc_ipi)/COUNT(seli_prod_fkey) AS seli_perc_ipi,"
           " SUM(seli_perc_icms)/COUNT(seli_prod_fkey) AS seli_perc_icms,"
           " 100 - (SUM(seli_perc_icms_base)/COUNT(seli_prod_fkey)) AS ICMS_Reducao,"
           " MAX(seli_cust_invo) AS seli_cust_invo, MAX(seli_num_item_pc) AS seli_num_item_pc,"
           " MAX(seli_sell1_comi) AS seli_sell1_comi, MAX(seli_sell2_comi) AS seli_sell2_comi,"
           " MAX(seli_comi_base_perc) AS seli_comi_base_perc, MAX(seli_memo) AS seli_memo,"
           " MAX(seli_prod_desc) AS prod_desc, MAX(seli_prod_alia) AS prod_alia,"
           " MAX(seli_prod_bar__code) AS prod_bar__code, MAX(prod_unit) AS prod_unit,"
           " MAX(prod_peso_bruto) AS prod_peso_bruto, MAX(prod_peso_liquido) AS prod_peso_liquido,"
           " MAX(prod_trib_situ_a) AS prod_trib_situ_a, MAX(prod_cson_fkey) AS prod_cson_fkey,"
           " MAX(prod_trib_situ) AS prod_trib_situ, MAX(prod_fact_fkey) AS prod_fact_fkey,"
           " MAX(prod_buy__pric) AS prod_buy__pric, MAX(prod_pontuacao) AS prod_pontuacao,"
           " MAX(prod_cest) AS prod_cest,"
           " 100 - MAX(prod_defa_tax2_base) AS Tax2_Redu, 100 - MAX(prod_defa_tax3_base) AS "
           "Tax3_Redu,"
           " MAX(seli_almx_fkey::text) AS seli_almx_fkey,"
           " MAX(seli_preco_moeda_estrangeira) AS seli_preco_moeda_estrangeira,"
           " MAX(seli_cotacao_moeda) AS seli_cotacao_moeda, NULL AS seli_pkey, NULL AS "
           "seli_vivi_fkey,"
           " string_agg(seli_pkey::text, chr(31) ORDER BY seli_vivi_fkey, seli_orde, seli_pkey)"
           " AS grupo_seli"
           " FROM Sell_Order_Iten INNER JOIN Product ON seli_prod_fkey = prod_pkey"
           " WHERE seli_vivi_fkey IN (" +
           in + ") AND seli_qty_faturar > 0 " + kGroupedLine +
           " ORDER BY MIN(seli_orde), lower(seli_prod_fkey::text), seli_unit_pric";
  }
  return "SELECT 1 AS Numero_Itens, " + m +
         " AS seli_qty_faturar, 1 AS medidos, seli_prod_fkey,"
         " seli_orig_pric, seli_unit_pric, seli_perc_ipi, seli_perc_icms,"
         " 100 - seli_perc_icms_base AS ICMS_Reducao, seli_cust_invo, seli_num_item_pc,"
         " seli_sell1_comi, seli_sell2_comi, seli_comi_base_perc, seli_memo,"
         " seli_prod_desc AS prod_desc, seli_prod_alia AS prod_alia,"
         " seli_prod_bar__code AS prod_bar__code, prod_unit, prod_peso_bruto, prod_peso_liquido,"
         " prod_trib_situ_a, prod_cson_fkey, prod_trib_situ, prod_fact_fkey, prod_buy__pric,"
         " prod_pontuacao, prod_cest, 100 - prod_defa_tax2_base AS Tax2_Redu,"
         " 100 - prod_defa_tax3_base AS Tax3_Redu, seli_almx_fkey::text AS seli_almx_fkey,"
         " seli_preco_moeda_estrangeira, seli_cotacao_moeda, seli_pkey, seli_vivi_fkey"
         " FROM Sell_Order_Iten INNER JOIN Product ON seli_prod_fkey = prod_pkey"
         " WHERE seli_vivi_fkey IN (" +
         in + ") AND seli_qty_faturar > 0 ORDER BY seli_vivi_fkey, seli_orde";
}

vb::Currency money(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}
double real(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}
db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}

// The released order items by their lower-cased key: the key, order and released quantity.
using ReleasedLines = std::map<std::string, std::array<db::Value, 3>>;

// The released order items give up their reservations, after the posting locks of every
// product and warehouse they touch are taken in one sorted order. The items read are given
// back for their links: nothing the run does before those changes what is released.
ReleasedLines release_reservations(db::Connection& conn, const RunState& s) {
  db::Recordset rs = open_with_keys(
      conn, s.orders,
      "SELECT seli_pkey, seli_prod_fkey, seli_almx_fkey, seli_vivi_fkey, seli_qty_faturar FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey IN (",
      ") AND seli_qty_faturar > 0 ORDER BY seli_prod_fkey, seli_almx_fkey");
  std::vector<stock::LockRelease> releases;
  ReleasedLines lines;
  for (; !rs.EOF_(); rs.MoveNext()) {
    releases.push_back(
        {core::text_of(rs, 1), {.sSeli_Pkey = core::text_of(rs, 0)}, core::text_of(rs, 2)});
    lines[vb::LCase(core::text_of(rs, 0))] = {rs.Fields(0).Value(), rs.Fields(3).Value(),
                                              rs.Fields(4).Value()};
  }
  stock::Stock_Reservations().Clear_Locks(releases);
  return lines;
}

// Whether a purchase requisition was made for one of the orders, whose use the items record.
bool has_requisitions(db::Connection& conn, const RunState& s) {
  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  return !conn.open("SELECT 1 FROM Requisition WHERE requ_vivi_fkey IN (" + in + ") LIMIT 1",
                    std::span<const db::Value>(p))
              .EOF_();
}

// One item of the document as read from the released order items, before its key, cost and
// stock exit are known.
struct ItemRow {
  std::string product, warehouse;
  std::string seli, vivi;            // the order item when not grouping
  std::vector<std::string> grouped;  // the order items merged into it when grouping
  long order_items = 1;              // order items summed into it
  double measured = 0;
  vb::Currency unit_price;
  double average_cost = 0;
  std::string cust_invo;
  std::vector<db::Value> columns;  // the values of kReadColumns
};

// The item columns in the order ItemRow::columns holds them, after the ones every item
// computes (key, document, product, mask, purchase orders, average cost, kardex key).
const std::vector<std::string> kComputedColumns = {
    "fiot_pkey",      "fiot_fiou_fkey",   "fiot_prod_fkey", "fiot_prod_desc_mascara",
    "fiot_cust_invo", "fiot_custo_medio", "fiot_kard_fkey",
};
const std::vector<std::string> kReadColumns = {
    "fiot_prod_desc",
    "fiot_prod_alia",
    "fiot_prod_unit",
    "fiot_prod_bar__code",
    "fiot_prod_fact_fkey",
    "fiot_qty",
    "fiot_unit_pric",
    "fiot_tax1_rate",
    "fiot_tax1_redu",
    "fiot_prod_trib_situ",
    "fiot_prod_trib_situ_a",
    "fiot_cson_fkey",
    "fiot_tax2_rate",
    "fiot_tax2_redu",
    "fiot_tax3_rate",
    "fiot_tax3_redu",
    "fiot_disc_perc",
    "fiot_sell_fkey",
    "fiot_sell_fkey_efet",
    "fiot_sequ",
    "fiot_prod_buy__pric",
    "fiot_comi_base_perc",
    "fiot_sell1_comi",
    "fiot_sell2_comi",
    "fiot_num_item_pc",
    "fiot_memo",
    "fiot_prod_pontuacao_unitaria",
    "fiot_preco_moeda_estrangeira",
    "fiot_cotacao_moeda",
    "fiot_cest",
    "fiot_motdesicms",
};

// The document's items as the released order items give them, in the document's order.
std::vector<ItemRow> read_items(RunState& s, db::Connection& conn) {
  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  db::Recordset rs = conn.open(item_query(s.grouping, in), std::span<const db::Value>(p));
  const std::string moty_motdesicms = vb::Trim(s.moty_text("moty_motDesICMS"));
  std::vector<ItemRow> items;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const int sequence = static_cast<int>(items.size()) + 1;
    if (sequence > 32767) {
      throw RunStop("O documento não pode ter mais de 32.767 itens. Nada foi faturado.");
    }
    ItemRow row;
    row.product = core::text_of(rs, "seli_prod_fkey");
    row.warehouse = core::text_of(rs, "seli_almx_fkey");
    row.seli = core::text_of(rs, "seli_pkey");
    row.vivi = core::text_of(rs, "seli_vivi_fkey");
    if (s.grouping) row.grouped = vb::Split(core::text_of(rs, "grupo_seli"), "\x1f");
    row.order_items = rs.Fields("Numero_Itens").Value().to_long();
    const db::Value measured = rs.Fields("seli_qty_faturar").Value();
    if (measured.is_null() || rs.Fields("medidos").Value().to_long() < row.order_items) {
      throw RunStop(fmt::format(
          "O item \"{}\" do pedido tem comprimento ou largura nulos ou negativos. Corrija as "
          "medidas do item; nada foi faturado.",
          row.product));
    }
    row.measured = measured.to_double();
    row.unit_price = money(rs, "seli_unit_pric");
    row.cust_invo = core::trimmed(rs, "seli_cust_invo");
    s.gross_weight +=
        cut_cents(money(rs, "prod_peso_bruto")) * vb::Currency::from_double(row.measured);
    s.net_weight +=
        cut_cents(money(rs, "prod_peso_liquido")) * vb::Currency::from_double(row.measured);
    const double orig = real(rs, "seli_orig_pric");
    row.columns = {
        db::Value(vb::Left(core::trimmed(rs, "prod_desc"), 120)),
        db::Value(vb::Left(core::trimmed(rs, "prod_alia"), 120)),
        db::Value(core::text_of(rs, "prod_unit")),
        db::Value(core::text_of(rs, "prod_bar__code")),
        db::Value(core::text_of(rs, "prod_fact_fkey")),
        db::Value(row.measured),
        db::Value(row.unit_price),
        db::Value(money(rs, "seli_perc_icms")),
        db::Value(money(rs, "ICMS_Reducao")),
        db::Value(core::text_of(rs, "prod_trib_situ")),
        db::Value(core::text_of(rs, "prod_trib_situ_a")),
        db::Value(core::text_of(rs, "prod_cson_fkey")),
        db::Value(money(rs, "seli_perc_ipi")),
        db::Value(money(rs, "Tax2_Redu")),
        db::Value(s.iss_rate),
        db::Value(money(rs, "Tax3_Redu")),
        db::Value(orig > 0 ? (1 - row.unit_price.to_double() / orig) * 100 : 0.0),
        text_or_null(s.first_text("vivi_sell_fkey")),
        text_or_null(s.first_text("vivi_sell_efet_fkey")),
        db::Value(fmt::format("{:04d}", sequence)),
        db::Value(money(rs, "prod_buy__pric")),
        db::Value(money(rs, "seli_comi_base_perc")),
        db::Value(money(rs, "seli_sell1_comi")),
        db::Value(money(rs, "seli_sell2_comi")),
        db::Value(core::trimmed(rs, "seli_num_item_pc")),
        text_or_null(core::trimmed(rs, "seli_memo")),
        db::Value(money(rs, "prod_pontuacao")),
        db::Value(cut_cents(money(rs, "seli_preco_moeda_estrangeira"))),
        db::Value(cut_cents(money(rs, "seli_cotacao_moeda"))),
        db::Value(core::trimmed(rs, "prod_cest")),
        db::Value(moty_motdesicms),
    };
    items.push_back(std::move(row));
  }
  return items;
}

// The customer's own description of each product, "" where it has none.
std::map<std::string, std::string> customer_descriptions(db::Connection& conn, const RunState& s,
                                                         const std::vector<std::string>& products) {
  db::Recordset rs = conn.open(
      "SELECT DISTINCT ON (lower(cusp_prod_fkey::text)) lower(cusp_prod_fkey::text),"
      " cusp_prod_desc FROM Customer_Product WHERE cusp_cust_fkey = $1 AND cusp_prod_fkey ="
      " ANY(string_to_array($2, chr(31))::citext[]) ORDER BY lower(cusp_prod_fkey::text),"
      " cusp_pkey",
      {db::Value(s.customer), db::Value(sales::key_list(products))});
  std::map<std::string, std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) out[core::text_of(rs, 0)] = core::trimmed(rs, 1);
  return out;
}

// The customers' purchase-order numbers of each product over several orders, joined by "/".
std::map<std::string, std::string> purchase_orders(db::Connection& conn, const RunState& s) {
  db::Recordset rs = open_with_keys(
      conn, s.orders,
      "SELECT lower(seli_prod_fkey::text), seli_cust_invo FROM (SELECT DISTINCT seli_prod_fkey,"
      " seli_cust_invo FROM Sell_Order_Iten WHERE seli_vivi_fkey IN (",
      ")) d ORDER BY 1, 2");
  std::map<std::string, std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string v = core::trimmed(rs, 1);
    std::string& joined = out[core::text_of(rs, 0)];
    if (!v.empty()) joined += (joined.empty() ? "" : "/") + v;
  }
  return out;
}

// The cost every exit records: the rule of the movement type, read once for the document.
struct ExitCost {
  bool unit_price = false;  // "@UNITARIO_NOTA": the item's price, kept through recalculation
  bool average = true;      // none or "@CUSTO_MEDIO": the product's average cost
};
ExitCost exit_cost_rule(db::Connection& conn, const RunState& s, const std::string& movement_type) {
  // The run has already read the row of its own movement type.
  const std::string formula = movement_type == s.moty_key
                                  ? s.moty_text("moty_mov_custo_formula")
                                  : registers::moviment_type_cost_formula(conn, movement_type);
  const std::string rule = vb::UCase(vb::Trim(formula));
  if (rule == "@UNITARIO_NOTA") return {true, false};
  return {false, rule.empty() || rule == "@CUSTO_MEDIO"};
}

// The items' stock exits (entries in return mode) in one posting; their kardex keys, "" where
// nothing was posted.
std::vector<std::string> post_stock(RunState& s, db::Connection& conn,
                                    const std::vector<ItemRow>& items, bool deferred,
                                    vb::DateTime when) {
  std::vector<std::string> kardex(items.size());
  if (!s.return_mode && deferred) return kardex;
  const std::string sale_type = vb::Trim(s.first_text("vivi_moty_fkey"));
  const ExitCost rule = s.return_mode ? ExitCost{} : exit_cost_rule(conn, s, sale_type);
  std::vector<stock::StockMovement> movements;
  for (const ItemRow& row : items) {
    stock::StockMovement m;
    m.dData_Movimento = when;
    m.sProd_Pkey = row.product;
    m.sFiou_Pkey = s.document_key;
    m.dQtdeRef = row.measured;
    m.sAlmx_Pkey = row.warehouse;
    if (s.return_mode) {
      m.sMovimentType = s.moty_key;
      m.dCusto = vb::Currency::from_double(row.average_cost);
    } else {
      m.sMovimentType = sale_type;
      m.dCusto = rule.unit_price ? cut_cents(row.unit_price)
                 : rule.average  ? vb::Currency::from_double(row.average_cost)
                                 : vb::Currency();
      m.bIgnorar_Recalculo_Custo = rule.unit_price;
    }
    movements.push_back(std::move(m));
  }
  stock::Cls_Stock().Make_Moviments_New(movements);
  for (std::size_t i = 0; i < movements.size(); ++i) kardex[i] = movements[i].sKardPkey;
  return kardex;
}

// Links every item to the order items it came from and moves their released quantities into
// the invoiced ones, in one statement each.
void link_and_move(RunState& s, db::Connection& conn, const std::vector<ItemRow>& items,
                   const std::vector<std::string>& keys, const ReleasedLines& by_line) {
  RowsInsert links(
      "Fiscal_Document_Out_Sell_Order",
      {"fise_fiot_fkey", "fise_seli_fkey", "fise_fiou_fkey", "fise_vivi_fkey", "fise_qty"});
  std::vector<std::string> moved;
  if (!s.grouping) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      links.add({db::Value(keys[i]), db::Value(items[i].seli), db::Value(s.document_key),
                 db::Value(items[i].vivi), db::Value(items[i].measured)});
      moved.push_back(items[i].seli);
    }
  } else {
    for (std::size_t i = 0; i < items.size(); ++i) {
      const ItemRow& row = items[i];
      for (const std::string& line : row.grouped) {
        const auto found = by_line.find(vb::LCase(line));
        if (found == by_line.end()) continue;
        const auto& [seli, vivi, qty] = found->second;
        // One order item carries the measured quantity; several keep their own.
        links.add({db::Value(keys[i]), seli, db::Value(s.document_key), vivi,
                   row.order_items == 1 ? db::Value(row.measured) : qty});
      }
      moved.push_back(row.product);
    }
  }
  links.execute(conn);

  const std::string assignments =
      std::string("SET seli_qty_faturado = COALESCE(seli_qty_faturado, 0) + ") +
      (s.return_mode ? "(seli_qty_faturar * -1)" : "seli_qty_faturar") +
      ", seli_qty_faturar = 0, seli_qty_conferido = 0, seli_expo_date = NULL";
  if (!s.grouping) {
    conn.execute("UPDATE Sell_Order_Iten " + assignments +
                     " WHERE seli_pkey = ANY(string_to_array($1, chr(31))::citext[])",
                 {db::Value(sales::key_list(moved))});
    return;
  }
  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  p.emplace_back(sales::key_list(moved));
  conn.execute(
      "UPDATE Sell_Order_Iten " + assignments + " WHERE seli_vivi_fkey IN (" + in +
          fmt::format(") AND seli_prod_fkey = ANY(string_to_array(${}, chr(31))::citext[])",
                      p.size()),
      std::span<const db::Value>(p));
}

// The items' keys: "##" and 32 digits, all of the document's in one ask of the numbering.
std::vector<std::string> item_keys(db::Connection& conn, std::size_t count) {
  return fiscal::take_item_keys(conn, count);
}

}  // namespace

void write_document_items(RunState& s) {
  db::Connection& conn = Session().Connection();
  const bool deferred = Marn_Generic::GetSetting("FAT_ESTOQUE_DT_SAIDA_REAL") == "1" &&
                        !Cls_Sell_Order().Possui_Saldo_Fisico_Atendido(s.orders);
  const ReleasedLines released = release_reservations(conn, s);

  std::vector<ItemRow> items = read_items(s, conn);
  // Orders whose released quantities another run has just invoiced: no empty document.
  if (items.empty()) throw RunStop(kNoItemsMessage);

  std::vector<stock::ProductWarehouse> pairs;
  std::vector<std::string> products;
  for (const ItemRow& row : items) {
    pairs.push_back({row.product, row.warehouse});
    products.push_back(row.product);
  }
  const auto costs = stock::Cls_Stock().GetCustos(pairs);
  for (std::size_t i = 0; i < items.size(); ++i) items[i].average_cost = costs[i].first;
  const auto masks = customer_descriptions(conn, s, products);
  const bool joined_purchase_orders = s.grouping && s.orders.size() > 1;
  const auto purchase =
      joined_purchase_orders ? purchase_orders(conn, s) : std::map<std::string, std::string>{};

  // Every exit of the document bears the server's time of its first one.
  const std::vector<std::string> kardex =
      post_stock(s, conn, items, deferred, Marn_Generic::GetServerDate());

  // The keys last, just before the rows that hold them: the numbering's lock is held from here
  // to the end of the run's transaction.
  const std::vector<std::string> keys = item_keys(conn, items.size());
  std::vector<std::string> columns = kComputedColumns;
  columns.insert(columns.end(), kReadColumns.begin(), kReadColumns.end());
  RowsInsert rows("Fiscal_Document_Out_Item", std::move(columns));
  for (std::size_t i = 0; i < items.size(); ++i) {
    ItemRow& row = items[i];
    const std::string lower = vb::LCase(row.product);
    const auto mask = masks.find(lower);
    const std::string cust_invo = joined_purchase_orders ? purchase.at(lower) : row.cust_invo;
    std::vector<db::Value> values = {
        db::Value(keys[i]),      db::Value(s.document_key),
        db::Value(row.product),  text_or_null(mask == masks.end() ? "" : mask->second),
        text_or_null(cust_invo), db::Value(row.average_cost),
        text_or_null(kardex[i]),
    };
    std::move(row.columns.begin(), row.columns.end(), std::back_inserter(values));
    rows.add(std::move(values));
  }
  rows.execute(conn);
  s.items = static_cast<long>(items.size());

  if (has_requisitions(conn, s)) {
    for (const ItemRow& row : items) {
      purchasing::Cls_Buy_Requisition().Set_Requisition_Use(
          s.orders, row.product, vb::Currency::from_double(row.measured));
    }
  }
  link_and_move(s, conn, items, keys, released);
}

}  // namespace invoicing
