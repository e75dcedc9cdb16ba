// The header and export rows of a saved order, and what the save reads once before it writes.
#include <fmt/format.h>

#include <charconv>

#include "core/data/recordset_fields.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_numbering.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "stock/posting/Cls_Stock.h"

namespace sales {

// --- ColumnValues ---

void ColumnValues::add(std::string_view column, db::Value value) {
  params_.push_back(std::move(value));
  columns_.emplace_back(column);
  values_.push_back(fmt::format("${}", params_.size()));
}

void ColumnValues::add_text_or_null(std::string_view column, const std::string& text, bool trim) {
  const bool empty = trim ? vb::Trim(text).empty() : text.empty();
  add(column, empty ? db::Value::null() : db::Value(text));
}

void ColumnValues::add_date_or_null(std::string_view column, const vb::DateTime& date) {
  add(column, date == no_date() ? db::Value::null() : db::Value(date));
}

void ColumnValues::add_wrapped(std::string_view column, db::Value value,
                               std::string_view expression) {
  params_.push_back(std::move(value));
  columns_.emplace_back(column);
  values_.push_back(fmt::format(fmt::runtime(expression), fmt::format("${}", params_.size())));
}

void ColumnValues::add_expression(std::string_view column, std::string_view expression) {
  columns_.emplace_back(column);
  values_.emplace_back(expression);
}

std::string ColumnValues::insert_sql(std::string_view table) const {
  return fmt::format("INSERT INTO {} ({}) VALUES ({})", table, fmt::join(columns_, ", "),
                     fmt::join(values_, ", "));
}

std::string ColumnValues::insert_rows_sql(std::string_view table,
                                          const std::vector<ColumnValues>& rows,
                                          std::vector<db::Value>& params) {
  params.clear();
  std::string tuples;
  for (const ColumnValues& row : rows) {
    // The row's own "$n" become the numbers its parameters take in the whole statement.
    const std::size_t offset = params.size();
    std::vector<std::string> values;
    for (const std::string& v : row.values_) {
      std::string out;
      for (std::size_t i = 0; i < v.size(); ++i) {
        std::size_t end = i + 1;
        while (v[i] == '$' && end < v.size() && v[end] >= '0' && v[end] <= '9') ++end;
        if (end > i + 1) {
          out += fmt::format("${}", std::stoul(v.substr(i + 1, end - i - 1)) + offset);
          i = end - 1;
        } else {
          out += v[i];
        }
      }
      values.push_back(std::move(out));
    }
    params.insert(params.end(), row.params_.begin(), row.params_.end());
    tuples += fmt::format("{}({})", tuples.empty() ? "" : ", ", fmt::join(values, ", "));
  }
  return fmt::format("INSERT INTO {} ({}) VALUES {}", table, fmt::join(rows.front().columns_, ", "),
                     tuples);
}

std::string ColumnValues::update_sql(std::string_view table, std::string_view key_column) const {
  std::string set;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i) set += ", ";
    set += columns_[i] + " = " + values_[i];
  }
  return fmt::format("UPDATE {} SET {} WHERE {} = ${}", table, set, key_column, params_.size());
}

// --- shared helpers ---

double number_of(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return 0;
  if (v.is_number()) return v.to_double();
  double n = 0;
  const std::string text = vb::Trim(v.text_or_empty());
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

double cut_decimals(double value, int decimals) { return vb::truncate_to(value, decimals); }

std::string key_list(const std::vector<std::string>& keys) {
  std::string joined;
  for (const std::string& k : keys) {
    if (!joined.empty()) joined += '\x1f';
    joined += k;
  }
  return joined;
}

const ProductFacts& SaveContext::product(const std::string& key) const {
  static const ProductFacts none{};
  auto it = products.find(vb::LCase(key));
  return it == products.end() ? none : it->second;
}

bool SaveContext::reserves(const Cls_Sell_Order_Item& item) const {
  const ProductFacts& p = product(item.Prod_Fkey);
  return moves_stock && !p.direct_sale && !p.service;
}

ShortageItem* SaveContext::shortage_of(const std::string& product_key) {
  for (ShortageItem& s : shortage) {
    if (vb::LCase(s.Prod_Pkey) == vb::LCase(product_key)) return &s;
  }
  return nullptr;
}

const std::string& SaveContext::order_number() {
  if (is_new) {
    number_new_order(*this);
  } else if (number.empty()) {
    db::Recordset rs =
        conn.open("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(key)});
    if (!rs.EOF_()) number = core::trimmed(rs, 0);
  }
  return number;
}

// --- facts read once ---

namespace {

void read_movement_type(SaveContext& ctx) {
  db::Recordset rs = ctx.conn.open(
      "SELECT moty_movi_esto, moty_stock_negative_force_vivi, moty_requisicao_compra_force_vivi,"
      " moty_stock_negative, moty_requisicao_compra, moty_ordem_producao"
      " FROM moviment_type WHERE moty_pkey = $1",
      {db::Value(ctx.order.Moty_Fkey)});
  if (rs.EOF_()) return;
  ctx.moves_stock = core::flag(rs, "moty_movi_esto");
  ctx.rules = {.force_negative = core::flag(rs, "moty_stock_negative_force_vivi"),
               .force_requisition = core::flag(rs, "moty_requisicao_compra_force_vivi"),
               .allow_negative = core::flag(rs, "moty_stock_negative"),
               .allow_requisition = core::flag(rs, "moty_requisicao_compra"),
               .allow_production = core::flag(rs, "moty_ordem_producao")};
}

// The customer's delivery address fills the members still holding "NULL"; without a customer
// row all of them become empty.
void read_customer(SaveContext& ctx) {
  Cls_Sell_Order& o = ctx.order;
  std::string* members[] = {&o.Cust_deli_adrr, &o.Cust_deli_numb, &o.Cust_deli_comp,
                            &o.Cust_deli_zip,  &o.Cust_deli_neib, &o.Cust_deli_city,
                            &o.Cust_deli_stat, &o.Cust_deli_coun};
  db::Recordset rs = ctx.conn.open(
      "SELECT cust_deli_adrr, cust_deli_numb, cust_deli_comp, cust_deli_zip, cust_deli_neib,"
      " cust_deli_city, cust_deli_stat, cust_deli_coun, cust_consumidor_final, cust_stat"
      " FROM Customer WHERE cust_pkey = $1",
      {db::Value(o.Cust_Fkey)});
  if (rs.EOF_()) {
    for (std::string* m : members) *m = "";
    ctx.customer_final_consumer = db::Value::null();
    ctx.customer_state = db::Value::null();
    return;
  }
  for (int i = 0; i < 8; ++i) {
    if (*members[i] == "NULL") *members[i] = core::text_of(rs, i);
  }
  ctx.customer_final_consumer = rs.Fields("cust_consumidor_final").Value();
  ctx.customer_state = rs.Fields("cust_stat").Value();
}

void read_products(SaveContext& ctx) {
  std::vector<std::string> keys;
  for (const auto& item : ctx.order.Items()) keys.push_back(item->Prod_Fkey);
  if (keys.empty()) return;
  db::Recordset rs = ctx.conn.open(
      "SELECT prod_pkey, prod_type, prod_sc_produto, prod_fal3_fkey, prod_service,"
      " prod_buy__pric, prod_peso_liquido, prod_desc, prod_memo_producao FROM product"
      " JOIN (SELECT DISTINCT unnest(string_to_array($1, chr(31))::citext[]) AS k) u"
      " ON prod_pkey = u.k",
      {db::Value(key_list(keys))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ProductFacts p;
    p.found = true;
    p.type = core::trimmed(rs, "prod_type");
    p.stock_product = !core::flag(rs, "prod_sc_produto");
    p.direct_sale = core::trimmed(rs, "prod_fal3_fkey") == stock::kDirectSaleFamily;
    p.service = core::flag(rs, "prod_service");
    p.buy_price = rs.Fields("prod_buy__pric").Value();
    p.net_weight = rs.Fields("prod_peso_liquido").Value();
    p.description = core::text_of(rs, "prod_desc");
    p.production_memo = core::trimmed(rs, "prod_memo_producao");
    ctx.products[vb::LCase(core::text_of(rs, "prod_pkey"))] = std::move(p);
  }
}

}  // namespace

void read_save_facts(SaveContext& ctx) {
  ctx.default_warehouse = Marn_Generic::GetSetting("VIVI_ALMX_PADRAO", nullptr, {},
                                                   "11111111-1111-1111-1111-111111111111");
  read_movement_type(ctx);
  read_customer(ctx);
  read_products(ctx);
}

std::string inactive_product_refusal(SaveContext& ctx) {
  for (const auto& item : ctx.order.Items()) {
    const ProductFacts& p = ctx.product(item->Prod_Fkey);
    if (p.found && p.stock_product && p.type == "4") {
      return "O item " + item->Prod_Bar__Code + " - " + item->Prod_Desc +
             " encontra-se em situação de INATIVO. Para poder utilizar este item, peça "
             "ao administrador do sistema a alteração da sua situação cadastral para ATIVO, "
             "ou remova-o deste pedido e tente salvar novamente.";
    }
  }
  return {};
}

// --- header ---

namespace {

std::string new_order_number(SaveContext& ctx) {
  Cls_Sell_Order& o = ctx.order;
  // No number typed: the next one, read under the branch's lock that the numbering takes.
  if (vb::Trim(o.Docu_numb).empty()) return next_order_number(ctx.conn, ctx.site);
  // The branch's lock first, so the check below and the number's writing that follows it are
  // one step for every other saver of the branch.
  lock_order_numbering(ctx.conn, ctx.site);
  if (!order_number_used(ctx.conn, ctx.site, o.Docu_numb)) return o.Docu_numb;
  if (o.Require_Docu_numb)
    throw OrderNumberTaken("O número " + std::string(vb::Trim(o.Docu_numb)) +
                           " já foi usado por outra estação de trabalho.");
  o.Docu_numb = mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocOrder, ctx.site);
  if (vb::Trim(o.Docu_numb).empty() || order_number_used(ctx.conn, ctx.site, o.Docu_numb)) {
    throw vb::RuntimeError(
        -1,
        "Ocorreram problemas envolvendo concorrência de acessos no servidor. Por motivos de "
        "segurança e para não gerar duplicidade de pedidos, o sistema irá abortar. Informe o "
        "responsável técnico sobre este problema.",
        "Cls_Sell_Order.Save()");
  }
  return o.Docu_numb;
}

db::Value flag_value(bool b) { return db::Value(b ? 1 : 0); }

db::Value number_or_null(const std::string& text) {
  return vb::Trim(text).empty() ? db::Value::null() : db::Value(vb::Trim(text));
}

// The columns every save writes, in the header's order.
void common_columns(SaveContext& ctx, ColumnValues& c) {
  Cls_Sell_Order& o = ctx.order;
  c.add("vivi_ipi_valo", o.Vivi_Ipi_Valo);
  c.add("vivi_desp_acce", o.Desp_Acess_Valo);
  c.add("vivi_seri", o.Seri);
  c.add("vivi_cust_fkey", o.Cust_Fkey);
  c.add_text_or_null("vivi_final_cust_fkey", o.Final_Cust_Fkey, true);
  c.add("vivi_regi_date", o.Regi_Date);
  c.add_date_or_null("vivi_data_solicitacao", o.Data_Solicitacao);
  c.add("vivi_moty_fkey", o.Moty_Fkey);
  c.add("vivi_valu", o.Valu);
  c.add("vivi_disc_perc", o.Disc_Perc);
  c.add("vivi_disc_valo", o.Disc_Valo);
  c.add("vivi_carr_valo", o.Carr_Valo);
  c.add("vivi_seguro_valo", o.Seguro_Valo);
  c.add("vivi_sell_fkey", o.Sell_Fkey);
  c.add_text_or_null("vivi_sell2_fkey", o.Sell2_Fkey);
  c.add_text_or_null("vivi_sell3_fkey", o.Sell3_Fkey);
  c.add_text_or_null("vivi_sell4_fkey", o.Sell4_Fkey);
  c.add("vivi_sepa", flag_value(o.Sepa));
  c.add("vivi_sell_efet_fkey", o.Sell_Efet_Fkey);
  c.add_text_or_null("vivi_tall_fkey", o.Tall_Fkey);
  c.add("vivi_tall_reca", flag_value(o.Tall_Reca));
  // Left as stored when not given.
  if (!o.Mofi_Fkey.empty()) c.add("vivi_mofi_fkey", o.Mofi_Fkey);
  if (!o.Acco_Fkey.empty()) c.add("vivi_acco_fkey", o.Acco_Fkey);
  if (!o.Cafl_Fkey.empty()) c.add("vivi_cafl_fkey", o.Cafl_Fkey);
  if (!o.Foac_Fkey.empty()) c.add("vivi_foac_fkey", o.Foac_Fkey);
  c.add_text_or_null("vivi_carr_fkey", o.Carr_Fkey);
  c.add("vivi_carr_paid", o.Carr_Paid);
  c.add("vivi_carr_placa", o.Carr_Placa);
  if (!o.Carr_Placa_UF.empty()) c.add("vivi_carr_placa_uf", o.Carr_Placa_UF);
  c.add("vivi_carr_adrr", o.Carr_Adrr);
  c.add("vivi_carr_numb", o.Carr_Numb);
  c.add("vivi_carr_comp", o.Carr_Comp);
  c.add("vivi_carr_zip", o.Carr_Zip);
  c.add("vivi_carr_neib", o.Carr_Neib);
  c.add("vivi_carr_city", o.Carr_City);
  c.add("vivi_carr_stat", o.Carr_Stat);
  c.add("vivi_carr_docu_01", o.Carr_Docu_01);
  c.add("vivi_carr_docu_02", o.Carr_Docu_02);
  c.add("vivi_carr_qty", o.Carr_Qty);
  c.add("vivi_carr_espe", o.Carr_Espe);
  c.add("vivi_carr_marc", o.Carr_Marc);
  c.add("vivi_carr_nume", o.Carr_Nume);
  c.add("vivi_carr_peso_brut", o.Carr_Peso_Brut);
  c.add("vivi_carr_peso_liqu", o.Carr_Peso_Liqu);
  c.add("vivi_carr_memo", o.Carr_Memo);
  c.add("vivi_cuse_fkey", Session().UserKey);
}

void later_columns(SaveContext& ctx, ColumnValues& c) {
  Cls_Sell_Order& o = ctx.order;
  c.add("vivi_cust_retira", flag_value(o.Cust_Retira));
  c.add("vivi_contato_cliente", o.Contato_Cliente);
  c.add_text_or_null("vivi_mone_fkey", o.Mone_Fkey);
  c.add("vivi_memo", o.Memo);
  c.add("vivi_memo_op", o.Memo_OP);
  c.add("vivi_local_retirada", o.Local_Retirada);
  c.add("vivi_fina_perc", o.Fina_Perc);
  c.add("vivi_memo_icms", o.Memo_Icms);
  c.add("vivi_prazo_entrega", o.Prazo_Entrega);
  c.add("vivi_contato_interno", o.Contato_Interno);
  c.add("vivi_pedi_refe", o.Pedido_Refe);
  c.add_expression("vivi_expo_date", "NULL");
  c.add("vivi_memo_ipi", o.Memo_IPI);
  c.add("vivi_embalagem", o.Embalagem);
  c.add("vivi_garantia", o.Garantia);
  c.add("vivi_certificado", o.Certificado);
  c.add("vivi_print_icms_incluso", flag_value(o.Print_ICMS_Incluso));
  c.add("vivi_print_ipi_incluso", flag_value(o.Print_IPI_Incluso));
  c.add("vivi_cust_comissao_base_perc", o.Comissao_Base_Perc);
  c.add("vivi_cust_comissao_base_perc_v2", o.Comissao_Base_Perc_v2);
  c.add("vivi_cust_comissao_base_perc_v3", o.Comissao_Base_Perc_v3);
  c.add("vivi_comissao_memo", o.Comissao_Memo);
  c.add_text_or_null("vivi_sopo_fkey", o.Sopo_Fkey);
  c.add("vivi_carr_valo_moeda_estrangeira", o.Carr_Estrangeiro_Valo);
  c.add("vivi_desp_acce_moeda_estrangeira", o.Desp_Acess_Estrangeiro_Valo);
  c.add("vivi_seguro_moeda_estrangeira", o.Seguro_Estrangeiro_Valo);
  c.add("vivi_cust_deli_adrr", o.Cust_deli_adrr);
  c.add("vivi_cust_deli_numb", o.Cust_deli_numb);
  c.add("vivi_cust_deli_comp", o.Cust_deli_comp);
  c.add("vivi_cust_deli_zip", o.Cust_deli_zip);
  c.add("vivi_cust_deli_neib", o.Cust_deli_neib);
  c.add("vivi_cust_deli_city", o.Cust_deli_city);
  c.add("vivi_cust_deli_stat", o.Cust_deli_stat);
  c.add("vivi_cust_deli_coun", o.Cust_deli_coun);
  if (!vb::Trim(o.Cust_Desc).empty()) c.add("vivi_cust_desc", o.Cust_Desc);
  if (!vb::Trim(o.Cust_Fone).empty()) c.add("vivi_cust_phon", o.Cust_Fone);
  c.add_expression("vivi_upda_date_time", "GETDATE()");
  c.add("vivi_memo_interno", o.Memo_Interno);
  c.add_text_or_null("vivi_pobe_fkey", o.Pobe_Pkey);
  c.add("vivi_jo01", o.Jo01);
  c.add_text_or_null("vivi_cana_fkey", o.Cana_Pkey);
  c.add_text_or_null("vivi_adm_empl_fkey", o.Adm_Empl_Fkey);
  c.add("vivi_clend_id", number_or_null(o.Clend_ID));
  c.add("vivi_tipo_fechamento", db::Value(o.Tipo_Fechamento == 1 ? 1 : 0));
  c.add_date_or_null("vivi_data_recebimento", o.Data_Recebimento);
  c.add("vivi_sell_1_comissao_perc", o.Sell_1_comissao_perc);
  c.add("vivi_sell_2_comissao_perc", o.Sell_2_comissao_perc);
  c.add("vivi_sell_3_comissao_perc", o.Sell_3_comissao_perc);
  c.add("vivi_sell_4_comissao_perc", o.Sell_4_comissao_perc);
  c.add_text_or_null("vivi_redespacho_carr_fkey", o.Redespacho_Carr_Fkey);
  c.add_text_or_null("vivi_ptran_id", o.Ptran_Id);
  c.add("vivi_sell_1_participacao_perc", o.Sell_1_participacao_perc);
  c.add("vivi_sell_2_participacao_perc", o.Sell_2_participacao_perc);
  c.add("vivi_sell_3_participacao_perc", o.Sell_3_participacao_perc);
  c.add("vivi_sell_4_participacao_perc", o.Sell_4_participacao_perc);
  c.add_date_or_null("vivi_data_fat_programado", o.Data_Faturamento_Programado);
  c.add_text_or_null("vivi_emitente_comissao_cust_fkey", o.Emitente_Comissao_Cust_Fkey, true);
  c.add("vivi_emitente_comissao_percentual", o.Emitente_Comissao_Percentual);
  c.add("vivi_cust_deli_cpf_cnpj", o.Cust_deli_cpf_cnpj);
  c.add("vivi_cust_deli_entrega_xml", flag_value(o.Cust_deli_entrega_xml));
  c.add("vivi_cust_deli_ident", o.Cust_deli_ident);
  c.add("vivi_crass_id", number_or_null(o.Crass_ID));
}

}  // namespace

bool lock_unchanged_order(SaveContext& ctx, std::int64_t stamp) {
  db::Recordset rs =
      ctx.conn.open("SELECT vivi_edit_stamp FROM Sell_Order WHERE vivi_pkey = $1 FOR UPDATE",
                    {db::Value(ctx.key)});
  return !rs.EOF_() && rs.Fields(0).Value().to_long() == stamp;
}

std::int64_t write_header(SaveContext& ctx, const std::string& owner) {
  Cls_Sell_Order& o = ctx.order;
  ColumnValues c;
  if (ctx.is_new) {
    c.add("vivi_pkey", ctx.key);
    c.add("vivi_ente", Session().CompanyCode);
    c.add("vivi_site", ctx.site);
    c.add("vivi_site_2", o.Filial_2);
    c.add("vivi_sebu_id", number_or_null(o.Vivi_Sebu_ID));
  } else {
    c.add("vivi_site", ctx.site);
    c.add("vivi_site_2", o.Filial_2);
  }
  common_columns(ctx, c);
  if (ctx.is_new) {
    c.add("vivi_owne_cuse_fkey", owner.empty() ? Session().UserKey : owner);
    c.add_expression("vivi_owne_date_time", "GETDATE()");
  }
  later_columns(ctx, c);
  if (ctx.is_new) {
    ctx.conn.execute(c.insert_sql("Sell_Order"), c.params());
    return 0;
  }
  c.add_expression("vivi_edit_stamp", "vivi_edit_stamp + 1");
  c.add_param(ctx.key);
  db::Recordset rs = ctx.conn.open(
      c.update_sql("Sell_Order", "vivi_pkey") + " RETURNING vivi_edit_stamp", c.params());
  return rs.EOF_() ? 0 : rs.Fields(0).Value().to_long();
}

void number_new_order(SaveContext& ctx) {
  if (!ctx.is_new || ctx.numbered) return;
  ctx.number = new_order_number(ctx);
  ctx.conn.execute("UPDATE Sell_Order SET vivi_docu_numb = $1 WHERE vivi_pkey = $2",
                   {db::Value(ctx.number), db::Value(ctx.key)});
  ctx.numbered = true;
}

void write_export_row(SaveContext& ctx) {
  Cls_Sell_Order& o = ctx.order;
  if (!ctx.is_new) {
    ctx.conn.execute("DELETE FROM Sell_Order_Exportacao WHERE seloe_vivi_fkey = $1",
                     {db::Value(ctx.key)});
  }
  ColumnValues c;
  c.add("seloe_vivi_fkey", ctx.key);
  c.add("seloe_tipo_transporte", o.Tipo_transporte);
  c.add("seloe_tipo_transporte_nome", o.Tipo_transporte_nome);
  c.add("seloe_data_partida", o.Data_partida);
  c.add("seloe_data_chegada", o.Data_chegada);
  c.add("seloe_aviso_embarque", o.Aviso_embarque);
  c.add("seloe_embarque_origem", o.Embarque_origem);
  c.add("seloe_embarque_destino", o.Embarque_destino);
  c.add("seloe_embarque_navio", o.Embarque_navio);
  c.add("seloe_data_invoice", o.Data_invoice);
  c.add("seloe_obs_condicoes_adicionais", o.Obs_condicoes_adicionais);
  c.add("seloe_obs_condicoes_pagamento", o.Obs_condicoes_pagamento);
  c.add("seloe_obs_politica_reclamacao", o.Obs_politica_reclamacao);
  c.add("seloe_obs_transf_pagamento", o.Obs_transf_pagamento);
  ctx.conn.execute(c.insert_sql("Sell_Order_Exportacao"), c.params());
}

}  // namespace sales
