// The line rows of a saved order: new lines inserted with their batch, reservation and
// technical-sheet copy; kept lines have their editable columns rewritten and nothing else.
#include "sales/sell_orders/sell_order_lines.h"

#include <fmt/format.h>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "stock/lots/lot_movements.h"

namespace sales {
namespace {

// The columns rewritten on every save of a line (new and kept), in the insert's order. The
// caller adds the product description, written apart for a kept line.
void price_columns(const Cls_Sell_Order_Item& i, ColumnValues& c) {
  c.add("seli_orig_pric", i.Orig_Pric);
  c.add("seli_unit_pric", i.Unit_Pric);
  c.add("seli_perc_ipi", i.Perc_IPI);
  c.add("seli_perc_icms", i.Perc_ICMS);
  c.add("seli_perc_icms_base", i.Perc_Icms_Base);
}

void edited_columns(const Cls_Sell_Order_Item& i, ColumnValues& c) {
  c.add("seli_prod_sell_price", i.Prod_Sell_Price);
  c.add("seli_pre_preco_lista", i.Pre_Preco_Lista);
  c.add("seli_deli_date", i.Deli_Date);
}

void commission_columns(const Cls_Sell_Order_Item& i, ColumnValues& c) {
  c.add("seli_memo", i.Memo);
  c.add("seli_embalagem", i.Memo_Embalagem);
  c.add("seli_comi_base_perc", i.Base_Comissao);
  c.add("seli_comi_base_perc_v2", i.Base_Comissao_V2);
  c.add("seli_comi_base_perc_v3", i.Base_Comissao_V3);
  c.add("seli_comi_base_perc_v4", i.Base_Comissao_V4);
  c.add("seli_sell1_comi", i.Comissao_1);
  c.add("seli_sell2_comi", i.Comissao_2);
  c.add("seli_sell3_comi", i.Comissao_3);
  c.add("seli_sell4_comi", i.Comissao_4);
  c.add("seli_fator_liquidez", i.Fator_Liquidez);
}

void currency_columns(const Cls_Sell_Order_Item& i, ColumnValues& c) {
  c.add("seli_num_item_pc", i.Numero_Item_PC);
  c.add("seli_pric_list", std::to_string(i.Pric_List));
  c.add("seli_preco_moeda_estrangeira_orig", i.Preco_Moeda_Estrangeira_Orig);
  c.add("seli_preco_moeda_estrangeira", i.Preco_Moeda_Estrangeira);
  c.add("seli_cotacao_moeda", i.Cotacao_Moeda);
}

void tax_columns(const Cls_Sell_Order_Item& i, ColumnValues& c) {
  c.add("seli_perc_iva", i.Perc_IVA);
  c.add("seli_icms_valor_base_st", i.ICMS_Valor_Base_ST);
  c.add("seli_icms_valor_st", i.ICMS_Valor_ST);
  c.add("seli_criticidade", i.Criticidade);
}

void free_number_columns(const Cls_Sell_Order_Item& i, const ProductFacts& p, ColumnValues& c) {
  for (int n = 0; n < 20; ++n) {
    c.add(fmt::format("seli_joke_numeric_{:02}", n + 1), cut_decimals(i.Joke_Numeric[n], 2));
  }
  c.add("seli_prod_peso_liquido", p.net_weight.is_null() ? db::Value(0) : p.net_weight);
  c.add_text_or_null("seli_proj_id", i.Projeto_ID);
}

vb::DateTime factory_date(const Cls_Sell_Order_Item& i) {
  return i.Data_Entrega_Fabrica == no_date() ? i.Deli_Date : i.Data_Entrega_Fabrica;
}

// The columns of a new line under its key.
ColumnValues new_line_columns(SaveContext& ctx, Cls_Sell_Order_Item& i, const std::string& key) {
  const ProductFacts& p = ctx.product(i.Prod_Fkey);
  if (i.Almx_Pkey.empty()) i.Almx_Pkey = ctx.default_warehouse;
  ColumnValues c;
  c.add("seli_pkey", key);
  c.add("seli_vivi_fkey", ctx.key);
  c.add("seli_prod_fkey", i.Prod_Fkey);
  c.add("seli_orde", i.Orde);
  c.add_text_or_null("seli_seri_numb", i.Seri_Numb);
  c.add("seli_qty", i.Qty);
  c.add("seli_comprimento", i.Comprimento);
  c.add("seli_largura", i.Largura);
  c.add("seli_qty_total", i.Qty_Total);
  c.add("seli_qty_faturar", 0);
  c.add("seli_qty_faturado", i.Qty_Faturado);
  price_columns(i, c);
  c.add("seli_prod_desc", i.Prod_Desc);
  c.add("seli_prod_desc_tecn", i.Prod_Desc_Tecn_Pt);
  c.add("seli_prod_desc_tecn_en", i.Prod_Desc_Tecn_En);
  c.add("seli_prod_desc_tecn_es", i.Prod_Desc_Tecn_Es);
  c.add("seli_prod_alia", i.Prod_Alia);
  c.add("seli_prod_unit", i.Prod_Unit);
  c.add("seli_prod_bar__code", i.Prod_Bar__Code);
  c.add("seli_prod_trib_situ_a", i.Prod_Trib_Situ_A);
  c.add("seli_prod_trib_situ", i.Prod_Trib_Situ);
  edited_columns(i, c);
  c.add("seli_deli_date_original", i.Deli_Date);
  c.add("seli_entrega_fabrica", factory_date(i));
  commission_columns(i, c);
  c.add_text_or_null("seli_cust_invo", i.Cust_Invo);
  c.add_text_or_null("seli_tipo", i.Tipo);
  currency_columns(i, c);
  c.add("seli_acompanhamento", i.Acompanhamento);
  c.add("seli_almx_fkey", i.Almx_Pkey);
  c.add("seli_prod_buy__pric", p.buy_price.is_null() ? db::Value(0) : p.buy_price);
  tax_columns(i, c);
  c.add_text_or_null("seli_explosao_pai_prod_fkey", i.Explosao_Pai_Prod_Fkey);
  c.add_text_or_null("seli_explosao_chave", i.Explosao_Chave);
  c.add("seli_explosao_pai_qtde", i.Explosao_Pai_Qtde);
  c.add_text_or_null("seli_sell2_fkey", i.Sell_2_Pkey);
  c.add("seli_sell_2_participacao_perc", cut_decimals(i.Sell_2_Participacao, 2));
  c.add_text_or_null("seli_sell3_fkey", i.Sell_3_Pkey);
  c.add("seli_sell_3_participacao_perc", cut_decimals(i.Sell_3_Participacao, 2));
  c.add_text_or_null("seli_sell4_fkey", i.Sell_4_Pkey);
  c.add("seli_sell_4_participacao_perc", cut_decimals(i.Sell_4_Participacao, 2));
  free_number_columns(i, p, c);
  // The customer's state and final-consumer mark, read once for the whole save.
  c.add("seli_cust_nao_contribuinte", ctx.customer_final_consumer);
  c.add("seli_cust_stat", ctx.customer_state);
  return c;
}

// Inserts the new lines in a few multi-row statements; returns their keys in the lines' order.
// A line without a suggested key gets a fresh one from the server, all asked in one read.
// The rows go in blocks of fixed sizes, so each statement text is prepared once and reused.
std::vector<std::string> insert_lines(SaveContext& ctx,
                                      const std::vector<Cls_Sell_Order_Item*>& lines) {
  std::vector<std::string> keys;
  if (lines.empty()) return keys;
  long fresh = 0;
  for (const Cls_Sell_Order_Item* i : lines) fresh += i->Pkey_Sugerida.empty() ? 1 : 0;
  std::vector<std::string> made;
  if (fresh > 0) {
    db::Recordset rs =
        ctx.conn.open("SELECT NEWID() FROM generate_series(1, $1::int)", {db::Value(fresh)});
    for (; !rs.EOF_(); rs.MoveNext()) made.push_back(core::text_of(rs, 0));
  }
  std::size_t next_made = 0;
  std::vector<ColumnValues> rows;
  for (Cls_Sell_Order_Item* i : lines) {
    keys.push_back(i->Pkey_Sugerida.empty() ? made.at(next_made++) : i->Pkey_Sugerida);
    rows.push_back(new_line_columns(ctx, *i, keys.back()));
  }
  constexpr std::size_t kBlocks[] = {64, 16, 4, 1};
  std::size_t done = 0;
  for (std::size_t block : kBlocks) {
    while (rows.size() - done >= block) {
      const std::vector<ColumnValues> part(rows.begin() + static_cast<long>(done),
                                           rows.begin() + static_cast<long>(done + block));
      std::vector<db::Value> params;
      const std::string sql = ColumnValues::insert_rows_sql("Sell_Order_Iten", part, params);
      ctx.conn.execute(sql, params);
      done += block;
    }
  }
  return keys;
}

void update_line(SaveContext& ctx, const Cls_Sell_Order_Item& i) {
  const ProductFacts& p = ctx.product(i.Prod_Fkey);
  ColumnValues c;
  c.add("seli_orde", i.Orde);
  price_columns(i, c);
  // One installation keeps line descriptions as the product register has them.
  const bool register_description = vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI";
  c.add("seli_prod_desc", register_description && !i.Texts_Edited ? p.description : i.Prod_Desc);
  if (i.Texts_Edited) {
    c.add("seli_prod_desc_tecn", i.Prod_Desc_Tecn_Pt);
    c.add_text_or_null("seli_cust_invo", i.Cust_Invo);
  }
  edited_columns(i, c);
  commission_columns(i, c);
  currency_columns(i, c);
  tax_columns(i, c);
  free_number_columns(i, p, c);
  c.add_param(i.Pkey);
  ctx.conn.execute(c.update_sql("Sell_Order_Iten", "seli_pkey"), c.params());
}

// The batch chosen for invoicing the line.
void record_batch(SaveContext& ctx, const Cls_Sell_Order_Item& i, const std::string& key) {
  if (vb::Trim(i.Numero_Serie).empty()) return;
  ctx.conn.execute("DELETE FROM Sell_Order_Iten_Fat_Series WHERE sift_seli_fkey = $1",
                   {db::Value(key)});
  stock::LotMovement m;
  m.sProd_Pkey = i.Prod_Fkey;
  m.sLote = vb::Trim(i.Numero_Serie);
  m.dData_Registro = ctx.conn.server_now();
  m.dQtde = 1;
  m.sSeli_Pkey = key;
  m.bLimpar_Lotes_Fantasmas = true;
  stock::Stock_Lots().Make_Moviment_Lote(m);
  ctx.batches_written = true;
}

// The lines saved under the keys of lines this save dropped get back their parked rows, all
// of them by one statement for each table.
void take_back_parked_rows(SaveContext& ctx, const std::vector<Cls_Sell_Order_Item*>& lines,
                           const std::vector<std::string>& keys) {
  std::vector<std::string> suggested;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (!lines[n]->Pkey_Sugerida.empty()) suggested.push_back(keys[n]);
  }
  if (suggested.empty()) return;
  const db::Value list(key_list(suggested));
  ctx.conn.execute(
      "UPDATE Sell_Order_Iten_Prorrogation SET soip_seli_fkey = k.key, soip_seli_fkey_temp = NULL,"
      " soip_vivi_fkey_temp = NULL FROM unnest(string_to_array($1, chr(31))::citext[]) AS k (key)"
      " WHERE soip_seli_fkey_temp = k.key",
      {list});
  ctx.conn.execute(
      "UPDATE Solicitacao_Liberacao_Itens SET solbi_seli_fkey = k.key, solbi_seli_fkey_temp = NULL"
      " FROM unnest(string_to_array($1, chr(31))::citext[]) AS k (key)"
      " WHERE solbi_seli_fkey_temp = k.key",
      {list});
}

std::string reservation_refusal(const std::string& error) {
  return "Não foi possível salvar o pedido devido a um produto que não pôde ser empenhado. "
         "Provavelmente ele foi empenhado por outro usuário antes que você pudesse "
         "confirmar a gravação do pedido. Tente salvar novamente e o sistema informará "
         "quais produtos estão sem saldo e devem ser revistos.\r\n\r\n" +
         error;
}

// The reservation of a new line's open quantity, when it reserves anything.
void add_reservation(SaveContext& ctx, const Cls_Sell_Order_Item& i, const std::string& key,
                     std::vector<LineReservation>& lines) {
  const double open = i.Qty_Total - i.Qty_Total_Faturado;
  if (i.Qty_Total <= 0 || open <= 0 || !ctx.reserves(i)) return;
  lines.push_back({.product = i.Prod_Fkey,
                   .quantity = open,
                   .serial = i.Seri_Numb,
                   .line_key = key,
                   .planned_date = factory_date(i),
                   .warehouse = i.Almx_Pkey,
                   .requisition_memo = i.OBSERVACAO_Exclusao_Requisicao,
                   .project = i.Projeto_ID,
                   .sequence = i.Orde});
}

bool has_production_order(SaveContext& ctx, const std::string& key) {
  const auto& orders = sell_order_services().line_production_orders;
  return orders && !orders(ctx.conn, key).empty();
}

}  // namespace

std::string write_lines(SaveContext& ctx) {
  // Read here, before the locks reserve_new_lines takes.
  ctx.remind_without_production = Marn_Generic::GetSetting("VIVI_REMIND_NO_PROR") == "1";
  const auto& sheet = sell_order_services().record_technical_sheet;
  std::vector<Cls_Sell_Order_Item*> fresh;
  for (const auto& item : ctx.order.Items()) {
    if (item->Pkey.empty()) fresh.push_back(item.get());
  }
  const std::vector<std::string> keys = insert_lines(ctx, fresh);
  std::vector<LineReservation> reservations;
  for (std::size_t n = 0; n < fresh.size(); ++n) {
    const Cls_Sell_Order_Item& i = *fresh[n];
    if (!i.Sebi_To_Down.empty()) {
      ctx.conn.execute(
          "UPDATE Sell_Order_Budget_Iten SET sebi_qty_converted ="
          " COALESCE(sebi_qty_converted, 0) + $1 WHERE sebi_pkey = $2",
          {db::Value(cut_decimals(i.Qty, 2)), db::Value(i.Sebi_To_Down)});
    }
    record_batch(ctx, i, keys[n]);
    add_reservation(ctx, i, keys[n], reservations);
  }
  ctx.new_reservations = std::move(reservations);
  take_back_parked_rows(ctx, fresh, keys);
  if (sheet) {
    for (std::size_t n = 0; n < fresh.size(); ++n) sheet(ctx.conn, fresh[n]->Prod_Fkey, keys[n]);
  }
  ctx.line_keys.clear();
  std::size_t next_fresh = 0;
  for (const auto& item : ctx.order.Items()) {
    Cls_Sell_Order_Item& i = *item;
    ctx.line_keys.push_back(i.Pkey.empty() ? keys[next_fresh++] : i.Pkey);
    if (!i.Pkey.empty()) update_line(ctx, i);
  }
  return {};
}

namespace {

// The notice to the employee the installation names of the lines saved without a
// production order.
void add_reminder_event(SaveContext& ctx) {
  const auto& add = sell_order_services().add_crm_event;
  if (add) {
    const vb::DateTime today = ctx.conn.server_now();
    const std::string employee_setting = Marn_Generic::GetSetting("VIVI_REMIND_NO_PROR_EMPL");
    db::Recordset rs = ctx.conn.open("SELECT empl_pkey FROM employee WHERE empl_pkey = $1",
                                     {db::Value(employee_setting)});
    CrmEvent r;
    r.vivi_pkey = ctx.key;
    r.start = today.date_part();
    r.end = vb::DateTime::from_day_number(
        vb::DateTime::day_number_of(today.year(), today.month(), today.day()) + 1);
    r.subject =
        "VOQMARN 5.0: ATENÇÃO! Pedido de venda emitido com produtos que não possuem Ordem de "
        "Produção atrelada.";
    r.memo = "Os produtos abaixo foram salvos às " + today.to_sql_text() + " pelo usuário " +
             vb::UCase(Session().UserLogin) +
             " neste pedido sem Ordem de Produção atrelada:" + ctx.reminder;
    r.employee_key = rs.EOF_() ? std::string() : core::text_of(rs, 0);
    r.owner_key = Session().UserKey;
    r.alert = true;
    add(ctx.conn, r);
  }
}

}  // namespace

std::string reserve_new_lines(SaveContext& ctx) {
  // Every new line's reservation at once: one refused line refuses the whole save.
  if (std::string error; !Empenhar_Itens(ctx, ctx.new_reservations, error))
    return reservation_refusal(error);
  // Asked after the reservations, which may have made a line's production order.
  if (ctx.remind_without_production) {
    const auto& items = ctx.order.Items();
    for (std::size_t n = 0; n < items.size() && n < ctx.line_keys.size(); ++n)
      if (!has_production_order(ctx, ctx.line_keys[n]))
        ctx.reminder += "\r\n" + items[n]->Prod_Bar__Code + " - " + items[n]->Prod_Desc;
  }
  if (!ctx.reminder.empty()) add_reminder_event(ctx);
  return {};
}

void after_lines(SaveContext& ctx) {
  if (ctx.batches_written) {
    ctx.conn.execute(
        "WITH tag AS (SELECT NEWID() AS t), o AS (UPDATE Sell_Order SET vivi_selected_tag ="
        " (SELECT t FROM tag) WHERE vivi_pkey = $1)"
        " UPDATE Sell_Order_Iten_Fat_Series f SET sift_selected_tag = (SELECT t FROM tag)"
        " FROM Sell_Order_Iten i WHERE i.seli_pkey = f.sift_seli_fkey AND i.seli_vivi_fkey = $1",
        {db::Value(ctx.key)});
  }
  // The batch rows of the lines this save removed; other orders' rows are theirs to keep.
  if (!ctx.dropped_lines.empty()) {
    ctx.conn.execute(
        "DELETE FROM Sell_Order_Iten_Fat_Series WHERE sift_seli_fkey ="
        " ANY(string_to_array($1, chr(31))::citext[])",
        {db::Value(key_list(ctx.dropped_lines))});
  }
  // Postponements of dropped lines that no new line took back.
  if (!ctx.dropped_lines.empty()) {
    ctx.conn.execute("DELETE FROM Sell_Order_Iten_Prorrogation WHERE soip_vivi_fkey_temp = $1",
                     {db::Value(ctx.key)});
  }
}

}  // namespace sales
