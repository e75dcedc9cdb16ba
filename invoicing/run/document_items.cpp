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
#include <map>

#include "core/marn_generic_server_date.h"
#include "core/marn_generic_settings.h"
#include "core/numbering.h"
#include "core/recordset_fields.h"
#include "core/session_context.h"
#include "fiscal/formula/cost_formula.h"
#include "invoicing/run/row_insert.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/strings.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "stock/Cls_Stock.h"
#include "stock/reservation.h"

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
           "seli_vivi_fkey"
           " FROM Sell_Order_Iten INNER JOIN Product ON seli_prod_fkey = prod_pkey"
           " WHERE seli_vivi_fkey IN (" +
           in + ") AND seli_qty_faturar > 0 GROUP BY seli_prod_fkey ORDER BY MIN(seli_orde)";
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

std::string next_item_key(db::Connection& conn) {
  const std::int64_t n = core::next_number(conn, {.table = "Fiscal_Document_Out_Item",
                                                  .column = "fiot_pkey",
                                                  .kind = core::NumberColumn::DigitText,
                                                  .key_prefix = "##"});
  return fmt::format("##{:032d}", n);
}

// The customers' purchase-order numbers of a product over several orders, joined by "/".
std::string purchase_orders(db::Connection& conn, const RunState& s, const std::string& product) {
  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  p.emplace_back(product);
  db::Recordset rs = conn.open(
      "SELECT DISTINCT seli_cust_invo FROM Sell_Order_Iten WHERE seli_vivi_fkey IN (" + in +
          fmt::format(") AND seli_prod_fkey = ${} ORDER BY seli_cust_invo", p.size()),
      std::span<const db::Value>(p));
  std::string out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string v = core::trimmed(rs, 0);
    if (!v.empty()) out += (out.empty() ? "" : "/") + v;
  }
  return out;
}

// The released order items give up their reservations, after the posting locks of every
// product and warehouse they touch are taken in one sorted order.
void release_reservations(db::Connection& conn, const RunState& s) {
  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  db::Recordset rs = conn.open(
      "SELECT seli_pkey, seli_prod_fkey, seli_almx_fkey FROM Sell_Order_Iten WHERE seli_vivi_fkey"
      " IN (" +
          in + ") AND seli_qty_faturar > 0 ORDER BY seli_prod_fkey, seli_almx_fkey",
      std::span<const db::Value>(p));
  std::vector<stock::ProductWarehouse> pairs;
  std::vector<std::array<std::string, 3>> lines;
  for (; !rs.EOF_(); rs.MoveNext()) {
    lines.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
    pairs.push_back({lines.back()[1], lines.back()[2]});
  }
  stock::lock_postings(pairs);
  stock::Stock_Reservations reservations;
  for (const auto& [line, product, warehouse] : lines) {
    std::string serial;
    reservations.Clear_Lock(product, serial, "", "", line, "", "", warehouse);
  }
}

// Whether a purchase requisition was made for one of the orders, whose use the items record.
bool has_requisitions(db::Connection& conn, const RunState& s) {
  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  return !conn.open("SELECT 1 FROM Requisition WHERE requ_vivi_fkey IN (" + in + ") LIMIT 1",
                    std::span<const db::Value>(p))
              .EOF_();
}

struct ItemRow {
  std::string key, product, warehouse;
  double measured = 0;
  vb::Currency unit_price;
  double average_cost = 0;
};

// The row's stock exit; the kardex key, or "" when nothing was posted.
std::string post_stock(RunState& s, const ItemRow& row, bool deferred, vb::DateTime when) {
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
    if (deferred) return {};
    m.sMovimentType = vb::Trim(s.first_text("vivi_moty_fkey"));
    bool fixed = false;
    m.dCusto = mod_Fiscal::Get_Custo_Movimento(
        m.sMovimentType, vb::Trim(row.product), vb::Trim(row.warehouse),
        vb::DateTime::from_parts(1900, 1, 1), cut_cents(row.unit_price), fixed);
    m.bIgnorar_Recalculo_Custo = fixed;
  }
  stock::Cls_Stock().Make_Moviment_New(m);
  return m.sKardPkey;
}

// Links the document item to the order items it came from and moves their quantities.
void link_and_move(RunState& s, db::Connection& conn, const db::Recordset& rs, const ItemRow& row) {
  const long count = rs.Fields("Numero_Itens").Value().to_long();
  const std::string assignments =
      std::string("SET seli_qty_faturado = COALESCE(seli_qty_faturado, 0) + ") +
      (s.return_mode ? "(seli_qty_faturar * -1)" : "seli_qty_faturar") +
      ", seli_qty_faturar = 0, seli_qty_conferido = 0, seli_expo_date = NULL";
  auto link = [&](const std::string& seli, const std::string& vivi, db::Value qty) {
    RowInsert("Fiscal_Document_Out_Sell_Order")
        .set("fise_fiot_fkey", row.key)
        .set("fise_seli_fkey", seli)
        .set("fise_fiou_fkey", s.document_key)
        .set("fise_vivi_fkey", vivi)
        .set("fise_qty", std::move(qty))
        .execute(conn);
  };
  if (!s.grouping) {
    const std::string seli = core::text_of(rs, "seli_pkey");
    link(seli, core::text_of(rs, "seli_vivi_fkey"), row.measured);
    conn.execute("UPDATE Sell_Order_Iten " + assignments + " WHERE seli_pkey = $1",
                 {db::Value(seli)});
    return;
  }
  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  p.emplace_back(row.product);
  const std::string where =
      " WHERE seli_vivi_fkey IN (" + in + fmt::format(") AND seli_prod_fkey = ${}", p.size());
  db::Recordset items =
      conn.open("SELECT seli_pkey, seli_vivi_fkey, seli_qty_faturar FROM Sell_Order_Iten" + where +
                    " AND seli_qty_faturar > 0 ORDER BY seli_vivi_fkey, seli_orde, seli_pkey",
                std::span<const db::Value>(p));
  for (; !items.EOF_(); items.MoveNext()) {
    link(core::text_of(items, 0), core::text_of(items, 1),
         count == 1 ? db::Value(row.measured) : items.Fields(2).Value());
    if (count == 1) break;
  }
  conn.execute("UPDATE Sell_Order_Iten " + assignments + where, std::span<const db::Value>(p));
}

}  // namespace

void write_document_items(RunState& s) {
  db::Connection& conn = Session().Connection();
  const bool deferred = Marn_Generic::GetSetting("FAT_ESTOQUE_DT_SAIDA_REAL") == "1" &&
                        !Cls_Sell_Order().Possui_Saldo_Fisico_Atendido(s.orders);
  release_reservations(conn, s);

  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  db::Recordset rs = conn.open(item_query(s.grouping, in), std::span<const db::Value>(p));
  // Every exit of the document bears the server's time of its first one.
  const vb::DateTime posted_at = Marn_Generic::GetServerDate();
  const bool requisitions = has_requisitions(conn, s);
  const std::string moty_motdesicms = vb::Trim(s.moty_text("moty_motDesICMS"));
  int sequence = 1;
  for (; !rs.EOF_(); rs.MoveNext(), ++sequence) {
    if (sequence > 32767) {
      throw RunStop("O documento não pode ter mais de 32.767 itens. Nada foi faturado.");
    }
    ItemRow row;
    row.product = core::text_of(rs, "seli_prod_fkey");
    row.warehouse = core::text_of(rs, "seli_almx_fkey");
    const db::Value measured = rs.Fields("seli_qty_faturar").Value();
    if (measured.is_null() ||
        rs.Fields("medidos").Value().to_long() < rs.Fields("Numero_Itens").Value().to_long()) {
      throw RunStop(fmt::format(
          "O item \"{}\" do pedido tem comprimento ou largura nulos ou negativos. Corrija as "
          "medidas do item; nada foi faturado.",
          row.product));
    }
    row.measured = measured.to_double();
    row.unit_price = money(rs, "seli_unit_pric");
    row.key = next_item_key(conn);

    double last_cost = 0;
    stock::Cls_Stock().GetCusto(row.product, row.warehouse, row.average_cost, last_cost);
    s.gross_weight +=
        cut_cents(money(rs, "prod_peso_bruto")) * vb::Currency::from_double(row.measured);
    s.net_weight +=
        cut_cents(money(rs, "prod_peso_liquido")) * vb::Currency::from_double(row.measured);

    db::Recordset mask = conn.open(
        "SELECT cusp_prod_desc FROM Customer_Product WHERE cusp_prod_fkey = $1 AND"
        " cusp_cust_fkey = $2 ORDER BY cusp_pkey LIMIT 1",
        {db::Value(row.product), db::Value(s.customer)});
    const std::string mask_text = mask.EOF_() ? "" : core::trimmed(mask, 0);
    const double orig = real(rs, "seli_orig_pric");
    std::string cust_invo = s.grouping && s.orders.size() > 1
                                ? purchase_orders(conn, s, row.product)
                                : core::trimmed(rs, "seli_cust_invo");
    const std::string kardex = post_stock(s, row, deferred, posted_at);

    RowInsert item("Fiscal_Document_Out_Item");
    item.set("fiot_pkey", row.key)
        .set("fiot_fiou_fkey", s.document_key)
        .set("fiot_prod_fkey", row.product)
        .set("fiot_prod_desc", vb::Left(core::trimmed(rs, "prod_desc"), 120))
        .key("fiot_prod_desc_mascara", mask_text)
        .set("fiot_prod_alia", vb::Left(core::trimmed(rs, "prod_alia"), 120))
        .set("fiot_prod_unit", core::text_of(rs, "prod_unit"))
        .set("fiot_prod_bar__code", core::text_of(rs, "prod_bar__code"))
        .set("fiot_prod_fact_fkey", core::text_of(rs, "prod_fact_fkey"))
        .set("fiot_qty", row.measured)
        .set("fiot_unit_pric", row.unit_price)
        .set("fiot_tax1_rate", money(rs, "seli_perc_icms"))
        .set("fiot_tax1_redu", money(rs, "ICMS_Reducao"))
        .set("fiot_prod_trib_situ", core::text_of(rs, "prod_trib_situ"))
        .set("fiot_prod_trib_situ_a", core::text_of(rs, "prod_trib_situ_a"))
        .set("fiot_cson_fkey", core::text_of(rs, "prod_cson_fkey"))
        .set("fiot_tax2_rate", money(rs, "seli_perc_ipi"))
        .set("fiot_tax2_redu", money(rs, "Tax2_Redu"))
        .set("fiot_tax3_rate", s.iss_rate)
        .set("fiot_tax3_redu", money(rs, "Tax3_Redu"))
        .set("fiot_disc_perc", orig > 0 ? (1 - row.unit_price.to_double() / orig) * 100 : 0.0)
        .key("fiot_sell_fkey", s.first_text("vivi_sell_fkey"))
        .key("fiot_sell_fkey_efet", s.first_text("vivi_sell_efet_fkey"))
        .set("fiot_sequ", fmt::format("{:04d}", sequence))
        .set("fiot_prod_buy__pric", money(rs, "prod_buy__pric"))
        .set("fiot_custo_medio", row.average_cost)
        .set("fiot_comi_base_perc", money(rs, "seli_comi_base_perc"))
        .set("fiot_sell1_comi", money(rs, "seli_sell1_comi"))
        .set("fiot_sell2_comi", money(rs, "seli_sell2_comi"))
        .key("fiot_cust_invo", cust_invo)
        .set("fiot_num_item_pc", core::trimmed(rs, "seli_num_item_pc"))
        .key("fiot_memo", core::trimmed(rs, "seli_memo"))
        .set("fiot_prod_pontuacao_unitaria", money(rs, "prod_pontuacao"))
        .key("fiot_kard_fkey", kardex)
        .set("fiot_preco_moeda_estrangeira", cut_cents(money(rs, "seli_preco_moeda_estrangeira")))
        .set("fiot_cotacao_moeda", cut_cents(money(rs, "seli_cotacao_moeda")))
        .set("fiot_cest", core::trimmed(rs, "prod_cest"))
        .set("fiot_motdesicms", moty_motdesicms)
        .execute(conn);

    purchasing::Cls_Buy_Requisition().Set_Requisition_Use(s.orders, row.product,
                                                          vb::Currency::from_double(row.measured));
    link_and_move(s, conn, rs, row);
    ++s.items;
  }
  // Orders whose released quantities another run has just invoiced: no empty document.
  if (s.items == 0) throw RunStop(kNoItemsMessage);
}

}  // namespace invoicing
