/*
 * Reads and writes purchase orders with their items and account shares. save is the main path:
 * inside one transaction it settles the key and number, writes the header, decides the approval
 * state, replaces the account shares and writes the items, and a missing row rolls all of it back.
 * Columns gathers names and values so that the same column lists serve both INSERT and UPDATE.
 * load fills an order object through the readers for NULL-able fields, update_item changes a
 * single item outside that path, and print_facts fetches a short summary by order key.
 */
#include "purchasing/buy_orders/buy_order_store.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/buy_order_approval.h"
#include "purchasing/buy_orders/buy_order_notices.h"

namespace purchasing::buy_orders {
namespace {

constexpr const char* kSaveSource = "Cls_Buy_Order.Save_BuyOrder()";

// The columns of one INSERT or UPDATE with their values, sent as parameters.
class Columns {
 public:
  // The nth column added becomes parameter $n in both statements, so a name and its value must
  // share the same index.
  void add(const char* name, db::Value value) {
    names_.emplace_back(name);
    values_.push_back(std::move(value));
  }
  // Columns a and b on table T give "INSERT INTO T (a, b) VALUES ($1, $2)".
  std::string insert_sql(const char* table) const {
    std::string cols, params;
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (i) {
        cols += ", ";
        params += ", ";
      }
      cols += names_[i];
      params += fmt::format("${}", i + 1);
    }
    return fmt::format("INSERT INTO {} ({}) VALUES ({})", table, cols, params);
  }
  // The key goes last among the values.
  std::string update_sql(const char* table, const char* key_column) const {
    std::string sets;
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (i) sets += ", ";
      sets += fmt::format("{} = ${}", names_[i], i + 1);
    }
    // With two columns set, the key is $3. The caller must push it onto values() after the last
    // add, or this placeholder has no value.
    return fmt::format("UPDATE {} SET {} WHERE {} = ${}", table, sets, key_column,
                       names_.size() + 1);
  }
  // Handed out for writing because the key of an UPDATE is a value without a column name in
  // names_.
  std::vector<db::Value>& values() { return values_; }

 private:
  std::vector<std::string> names_;
  std::vector<db::Value> values_;
};

// Blank text becomes NULL, which keeps empty strings out of key columns; other text is passed on
// untrimmed.
db::Value text_or_null(const std::string& text) {
  return vb::Trim(text).empty() ? db::Value::null() : db::Value(text);
}
// Undoes what date() does on loading: there NULL becomes kBuyOrderNoDate, here that marker becomes
// NULL again.
db::Value date_or_null(const vb::DateTime& date) {
  return date == kBuyOrderNoDate ? db::Value::null() : db::Value(date);
}
// "dd/MM/yyyy" as a date; NULL for anything else.
db::Value day_text_as_date(const std::string& text) {
  int d = 0, m = 0, y = 0;
  if (std::sscanf(vb::Trim(text).c_str(), "%d/%d/%d", &d, &m, &y) != 3) return db::Value::null();
  // The parts are handed over as year, month, day, the reverse of the text. Parts that form no
  // date give NULL instead of an error.
  const auto date = vb::DateTime::try_from_parts(y, m, d);
  return date ? db::Value(*date) : db::Value::null();
}
bool is_digits(const std::string& text) {
  const std::string t = vb::Trim(text);
  // Nine digits at most, so that the std::stoi in item_columns cannot overflow: 999999999 fits a
  // 32-bit int, while ten digits may not.
  if (t.empty() || t.size() > 9) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Readers of the loaded row.
vb::Currency amount(const db::Recordset& rs, const char* column) {
  // NULL reads as zero. Since save writes the amounts back from the object, a NULL amount that is
  // loaded and saved is stored as 0 from then on.
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}
vb::DateTime date(const db::Recordset& rs, const char* column) {
  // NULL reads as kBuyOrderNoDate, so callers compare with that marker instead of testing for
  // NULL.
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() || v.is_empty() ? kBuyOrderNoDate : v.to_date();
}

// Expects the row of the query in load: carrier_name is an alias made there, not a column of
// Buy_Order.
void load_header(const db::Recordset& rs, Cls_Buy_Order& o) {
  using core::text_of;
  using core::trimmed;
  o.Pkey = text_of(rs, "buyo_pkey");
  o.mvarFilial = trimmed(rs, "buyo_site");
  o.Code = trimmed(rs, "buyo_docu_numb");
  o.Moty_Pkey = text_of(rs, "buyo_moty_fkey");
  o.Requ_Fkey = text_of(rs, "buyo_requ_fkey");
  o.Dist_Fkey = text_of(rs, "buyo_dist_fkey");
  o.Buye_Empl_Fkey = text_of(rs, "buyo_buye_empl_fkey");
  o.Regi_Date = date(rs, "buyo_regi_date");
  o.Cont_Name = trimmed(rs, "buyo_cont_name");
  o.Tota_Valu = amount(rs, "buyo_tota_valu");
  o.Init_Deli_Date = date(rs, "buyo_init_deli_date");
  o.Actu_Deli_Date = date(rs, "buyo_actu_deli_date");
  o.Stat = text_of(rs, "buyo_stat");
  o.Memo = trimmed(rs, "buyo_memo");
  o.Cond_Paym = trimmed(rs, "buyo_cond_paym");
  o.Docu_numb = trimmed(rs, "buyo_docu_numb");
  o.Sufixo = trimmed(rs, "buyo_sufixo");
  o.Carr_Fkey = text_of(rs, "buyo_carr_fkey");
  o.Disp_Valu = amount(rs, "buyo_disp_valu");
  const db::Value tran = rs.Fields("buyo_tran").Value();
  // NULL and unknown values become 2, the case in which header_columns keeps the order's own
  // buyo_tran_desc; for 0 and 1 it writes a fixed text.
  const long t = tran.is_null() ? 2 : tran.to_long();
  o.Tran = (t == 0 || t == 1 || t == 2) ? static_cast<int>(t) : 2;
  o.Tran_Desc = trimmed(rs, "buyo_tran_desc");
  // Taken from the joined carrier, not from the buyo_carr_desc stored with the order.
  // header_columns writes this field to that column, so a carrier's changed description reaches
  // the order at its next save unless the caller sets another.
  o.Carr_Desc = text_of(rs, "carrier_name");
  o.Disp_Perc = amount(rs, "buyo_disp_perc");
  o.Tall_Fkey = text_of(rs, "buyo_tall_fkey");
  o.Impo = core::flag(rs, "buyo_impo");
  o.Impo_Agen = trimmed(rs, "buyo_impo_agen");
  o.Impo_Phon = trimmed(rs, "buyo_impo_phon");
  o.Impo_Fax = trimmed(rs, "buyo_impo_fax");
  o.Impo_Mail = trimmed(rs, "buyo_impo_mail");
  o.Impo_Carr = trimmed(rs, "buyo_impo_carr");
  o.Impo_Mone_Fkey = trimmed(rs, "buyo_impo_mone_fkey");
  o.Cafl_Fkey = text_of(rs, "buyo_cafl_fkey");
  o.Buyo_jo31 = trimmed(rs, "buyo_jo31");
  o.Deli_Addr = trimmed(rs, "buyo_deli_addr");
  o.Deli_Numb = trimmed(rs, "buyo_deli_numb");
  o.Deli_Comp = trimmed(rs, "buyo_deli_comp");
  o.Deli_Zip = trimmed(rs, "buyo_deli_zip");
  o.Deli_Neib = trimmed(rs, "buyo_deli_neib");
  o.Deli_City = trimmed(rs, "buyo_deli_city");
  o.Deli_Stat = trimmed(rs, "buyo_deli_stat");
  o.Deli_Coun = trimmed(rs, "buyo_deli_coun");
  o.Almx_Pkey = trimmed(rs, "buyo_almx_fkey");
  o.Frete = amount(rs, "buyo_frete");
  o.Desp_Acess = amount(rs, "buyo_desp_acess");
  o.Seguro = amount(rs, "buyo_seguro");
  o.Desconto = amount(rs, "buyo_desconto");
  o.Impo_transporte = trimmed(rs, "buyo_impo_transporte");
  o.Impo_canal = trimmed(rs, "buyo_impo_canal");
  o.Impo_previsao_embarque = date(rs, "buyo_impo_previsao_embarque");
  o.Impo_previsao_chegada = date(rs, "buyo_impo_previsao_chegada");
  o.Impo_observacoes = trimmed(rs, "buyo_impo_observacoes");
  o.Acpo_Fkey = trimmed(rs, "buyo_acpo_fkey");
  o.Buypo_id = trimmed(rs, "buyo_buypo_id");
  o.Inspecao = core::flag(rs, "buyo_inspecao");
  o.Vivi_Pkey = trimmed(rs, "buyo_vivi_fkey");
  o.Filial_Faturamento = trimmed(rs, "buyo_filial_faturamento");
  o.buyo_frete_bc_ipi = core::flag(rs, "buyo_frete_bc_ipi");
  o.Data_Criacao = date(rs, "buyo_data_criacao");
  o.Usuario_Criacao = trimmed(rs, "buyo_cuse_fkey");
  // NULL reads as 2, the same default that print_facts applies in its query.
  o.Aprovacao = static_cast<int>(rs.Fields("buyo_aprovacao").Value().is_null()
                                     ? 2
                                     : rs.Fields("buyo_aprovacao").Value().to_long());
}

BuyOrderItem load_item(const db::Recordset& rs) {
  using core::text_of;
  using core::trimmed;
  // Each row gets an object of its own, held by shared pointer, which load then hands to the
  // order.
  auto i = std::make_shared<Cls_Buy_Order_Iten>();
  i->Buoi_Pkey = text_of(rs, "buoi_pkey");
  i->buoi_prod_fkey = text_of(rs, "buoi_prod_fkey");
  i->buoi_stat = text_of(rs, "buoi_stat");
  i->buoi_type = text_of(rs, "buoi_type");
  i->buoi_unit_pric = amount(rs, "buoi_unit_pric");
  i->buoi_unit_pric_final = amount(rs, "buoi_unit_pric_final");
  i->buoi_qty = amount(rs, "buoi_qty");
  i->buoi_deli_qty = amount(rs, "buoi_deli_qty");
  i->buoi_canc_qty = amount(rs, "buoi_canc_qty");
  i->buoi_indicador_unitario = amount(rs, "buoi_indicador_unitario");
  i->buoi_tamanho = amount(rs, "buoi_tamanho");
  i->buoi_peso_liquido_unitario = amount(rs, "buoi_peso_liquido_unitario");
  i->buoi_perc_iva = amount(rs, "buoi_perc_iva");
  i->buoi_icms_valor_base_subst_trib = amount(rs, "buoi_icms_valor_base_subst_trib");
  i->buoi_icms_valor_subst_trib = amount(rs, "buoi_icms_valor_subst_trib");
  i->buoi_frete = amount(rs, "buoi_frete");
  i->buoi_desp_acess = amount(rs, "buoi_desp_acess");
  i->buoi_seguro = amount(rs, "buoi_seguro");
  i->buoi_desconto_rateado = amount(rs, "buoi_desconto_rateado");
  i->buoi_tota_pric = amount(rs, "buoi_tota_pric");
  i->buoi_tota_tax2 = amount(rs, "buoi_tota_tax2");
  i->buoi_disc_valu = amount(rs, "buoi_disc_valu");
  i->buoi_tota_disc_valu = amount(rs, "buoi_tota_disc_valu");
  i->buoi_tax2_valu = amount(rs, "buoi_tax2_valu");
  i->buoi_tax1_rate = amount(rs, "buoi_tax1_rate");
  i->buoi_tax1_redu = amount(rs, "buoi_tax1_redu");
  i->buoi_disp_valu = amount(rs, "buoi_disp_valu");
  i->buoi_tran_valu = amount(rs, "buoi_tran_valu");
  // The time of day is dropped from these three dates, so they compare and save as plain days.
  i->buoi_deli_date = date(rs, "buoi_deli_date").date_part();
  i->buoi_data_entrega_forn = date(rs, "buoi_data_entrega_forn").date_part();
  i->buoi_data_entrega_orig_forn = date(rs, "buoi_data_entrega_orig_forn").date_part();
  const db::Value orig = rs.Fields("buoi_orig_deli_date").Value();
  // Held as text, in the day/month/year form that day_text_as_date parses on saving. NULL becomes
  // an empty string, which is saved as NULL again.
  i->buoi_orig_deli_date = orig.is_null() ? std::string() : vb::Format(orig, "dd/mm/yyyy");
  i->buoi_sell_code = text_of(rs, "buoi_sell_code");
  i->buoi_sell_fkey = text_of(rs, "buoi_sell_fkey");
  i->buoi_memo = text_of(rs, "buoi_memo");
  i->buoi_pumc_fkey = text_of(rs, "buoi_pumc_fkey");
  i->buoi_prod_desc = trimmed(rs, "buoi_prod_desc");
  i->buoi_part_numb = trimmed(rs, "buoi_part_numb");
  i->buoi_cust_desc = trimmed(rs, "buoi_cust_desc");
  i->buoi_sc_atendida = trimmed(rs, "buoi_sc_atendida");
  i->buoi_proq_id_atendido = trimmed(rs, "buoi_proq_id_atendido");
  i->buoi_seli_fkey = trimmed(rs, "buoi_seli_fkey");
  i->buoi_proj_id = trimmed(rs, "buoi_proj_id");
  i->buoi_indicador_buoi_fkey = trimmed(rs, "buoi_indicador_buoi_fkey");
  const db::Value tran = rs.Fields("buoi_tran").Value();
  // -1 stands for NULL or a value other than 0 and 1. item_columns leaves the column out for it,
  // so saving a loaded item does not overwrite what is stored.
  const long t = tran.is_null() ? -1 : tran.to_long();
  i->buoi_tran = (t == 0 || t == 1) ? static_cast<int>(t) : -1;
  i->buoi_prod_stoc = core::flag(rs, "buoi_prod_stoc");
  return i;
}

// The columns every save writes.
void header_columns(const Cls_Buy_Order& o, Columns& c) {
  c.add("buyo_regi_date", o.Regi_Date);
  // A blank key here is left out of the statement, so an UPDATE keeps the stored one. The same
  // holds for buyo_moty_fkey, buyo_tall_fkey and buyo_cafl_fkey, whereas the columns passed
  // through text_or_null are cleared by a blank. Choose between the two when adding a key column.
  if (!vb::Trim(o.Requ_Fkey).empty()) c.add("buyo_requ_fkey", o.Requ_Fkey);
  if (!o.Moty_Pkey.empty()) c.add("buyo_moty_fkey", o.Moty_Pkey);
  c.add("buyo_dist_fkey", text_or_null(o.Dist_Fkey));
  c.add("buyo_buye_empl_fkey", o.Buye_Empl_Fkey);
  c.add("buyo_cont_name", o.Cont_Name);
  c.add("buyo_tota_valu", o.Tota_Valu);
  c.add("buyo_init_deli_date", o.Init_Deli_Date);
  c.add("buyo_actu_deli_date", o.Actu_Deli_Date);
  c.add("buyo_stat", o.Stat);
  c.add("buyo_memo", o.Memo);
  c.add("buyo_cond_paym", o.Cond_Paym);
  // A carrier cleared on the form is cleared in the order too.
  c.add("buyo_carr_fkey", text_or_null(o.Carr_Fkey));
  c.add("buyo_disp_valu", o.Disp_Valu);
  // load_header yields 0, 1 or 2, so -1 comes from a caller and means that the stored value stays.
  if (o.Tran != -1) c.add("buyo_tran", o.Tran);
  // For 0 and 1 the fixed text replaces whatever Tran_Desc holds; otherwise Tran_Desc is written
  // as it stands.
  c.add("buyo_tran_desc", o.Tran == 0   ? std::string("CIF")
                          : o.Tran == 1 ? std::string("FOB")
                                        : o.Tran_Desc);
  c.add("buyo_carr_desc", o.Carr_Desc);
  c.add("buyo_disp_perc", o.Disp_Perc);
  if (!vb::Trim(o.Tall_Fkey).empty()) c.add("buyo_tall_fkey", o.Tall_Fkey);
  c.add("buyo_impo", o.Impo);
  c.add("buyo_impo_agen", o.Impo_Agen);
  c.add("buyo_impo_phon", o.Impo_Phon);
  c.add("buyo_impo_fax", o.Impo_Fax);
  c.add("buyo_impo_mail", o.Impo_Mail);
  c.add("buyo_impo_carr", o.Impo_Carr);
  c.add("buyo_impo_mone_fkey", text_or_null(o.Impo_Mone_Fkey));
  if (!vb::Trim(o.Cafl_Fkey).empty()) c.add("buyo_cafl_fkey", o.Cafl_Fkey);
  c.add("buyo_jo31", o.Buyo_jo31);
  c.add("buyo_deli_addr", o.Deli_Addr);
  c.add("buyo_deli_numb", o.Deli_Numb);
  c.add("buyo_deli_comp", o.Deli_Comp);
  c.add("buyo_deli_zip", o.Deli_Zip);
  c.add("buyo_deli_neib", o.Deli_Neib);
  c.add("buyo_deli_city", o.Deli_City);
  c.add("buyo_deli_stat", o.Deli_Stat);
  c.add("buyo_deli_coun", o.Deli_Coun);
  c.add("buyo_almx_fkey", text_or_null(o.Almx_Pkey));
  c.add("buyo_frete", o.Frete);
  c.add("buyo_desp_acess", o.Desp_Acess);
  c.add("buyo_seguro", o.Seguro);
  c.add("buyo_desconto", o.Desconto);
  c.add("buyo_impo_transporte", o.Impo_transporte);
  c.add("buyo_impo_canal", o.Impo_canal);
  c.add("buyo_impo_previsao_embarque", date_or_null(o.Impo_previsao_embarque));
  c.add("buyo_impo_previsao_chegada", date_or_null(o.Impo_previsao_chegada));
  c.add("buyo_impo_observacoes", o.Impo_observacoes);
  c.add("buyo_acpo_fkey", text_or_null(o.Acpo_Fkey));
  c.add("buyo_buypo_id", text_or_null(o.Buypo_id));
  c.add("buyo_inspecao", o.Inspecao);
  c.add("buyo_vivi_fkey", text_or_null(o.Vivi_Pkey));
  c.add("buyo_filial_faturamento", text_or_null(o.Filial_Faturamento));
  c.add("buyo_frete_bc_ipi", o.buyo_frete_bc_ipi);
  // Set to NULL on each save, as are the matching columns of the items and the account shares.
  c.add("buyo_expo_date", db::Value::null());
}

// Shared by INSERT and UPDATE, so it leaves out the item's own key and its order key, which
// save_items adds for new rows. buoi_deli_qty is loaded by load_item but is absent here, so a save
// does not write it back.
void item_columns(const Cls_Buy_Order_Iten& i, int position, Columns& c) {
  // Goes back to 0 whenever the item is saved, whatever was stored before.
  c.add("buoi_indicador_auditado", 0);
  // The place in the order, counted from 1 and padded so that text sorts like numbers: "002" comes
  // before "010". load sorts by this column, so the items come back in the order they were saved.
  // Three digits cover positions up to 999.
  c.add("buoi_sequ", fmt::format("{:03d}", position));
  c.add("buoi_prod_fkey", i.buoi_prod_fkey);
  c.add("buoi_stat", i.buoi_stat);
  c.add("buoi_type", i.buoi_type);
  c.add("buoi_sell_code", i.buoi_sell_code);
  c.add("buoi_prod_desc", i.buoi_prod_desc);
  c.add("buoi_part_numb", i.buoi_part_numb);
  c.add("buoi_cust_desc", i.buoi_cust_desc);
  c.add("buoi_memo", i.buoi_memo);
  c.add("buoi_sc_atendida", i.buoi_sc_atendida);
  c.add("buoi_unit_pric", i.buoi_unit_pric);
  c.add("buoi_unit_pric_final", i.buoi_unit_pric_final);
  c.add("buoi_qty", i.buoi_qty);
  c.add("buoi_canc_qty", i.buoi_canc_qty);
  c.add("buoi_tamanho", i.buoi_tamanho);
  c.add("buoi_tota_pric", i.buoi_tota_pric);
  c.add("buoi_tota_tax2", i.buoi_tota_tax2);
  c.add("buoi_disc_valu", i.buoi_disc_valu);
  c.add("buoi_tota_disc_valu", i.buoi_tota_disc_valu);
  c.add("buoi_tax2_valu", i.buoi_tax2_valu);
  c.add("buoi_tax1_rate", i.buoi_tax1_rate);
  c.add("buoi_tax1_redu", i.buoi_tax1_redu);
  c.add("buoi_disp_valu", i.buoi_disp_valu);
  c.add("buoi_tran_valu", i.buoi_tran_valu);
  c.add("buoi_peso_liquido_unitario", i.buoi_peso_liquido_unitario);
  c.add("buoi_perc_iva", i.buoi_perc_iva);
  c.add("buoi_icms_valor_base_subst_trib", i.buoi_icms_valor_base_subst_trib);
  c.add("buoi_icms_valor_subst_trib", i.buoi_icms_valor_subst_trib);
  c.add("buoi_frete", i.buoi_frete);
  c.add("buoi_desp_acess", i.buoi_desp_acess);
  c.add("buoi_seguro", i.buoi_seguro);
  c.add("buoi_desconto_rateado", i.buoi_desconto_rateado);
  c.add("buoi_indicador_unitario", i.buoi_indicador_unitario);
  c.add("buoi_deli_date", i.buoi_deli_date);
  c.add("buoi_orig_deli_date", day_text_as_date(i.buoi_orig_deli_date));
  c.add("buoi_data_entrega_forn", i.buoi_data_entrega_forn);
  c.add("buoi_data_entrega_orig_forn", i.buoi_data_entrega_orig_forn);
  // -1 leaves the column out, so an UPDATE keeps the stored value and an INSERT leaves it to the
  // table's default.
  if (i.buoi_tran != -1) c.add("buoi_tran", i.buoi_tran != 0 ? 1 : 0);
  c.add("buoi_prod_stoc", i.buoi_prod_stoc);
  // These two keys are left out when empty and so survive an UPDATE; the keys further down are set
  // to NULL instead.
  if (!i.buoi_sell_fkey.empty()) c.add("buoi_sell_fkey", i.buoi_sell_fkey);
  if (!i.buoi_pumc_fkey.empty()) c.add("buoi_pumc_fkey", i.buoi_pumc_fkey);
  // is_digits has to pass before the conversion, because std::stoi throws on text without a
  // number. " 0042 " is stored as 42, while "12a" and a blank become NULL.
  c.add("buoi_proq_id_atendido", is_digits(i.buoi_proq_id_atendido)
                                     ? db::Value(std::stoi(vb::Trim(i.buoi_proq_id_atendido)))
                                     : db::Value::null());
  c.add("buoi_seli_fkey", text_or_null(i.buoi_seli_fkey));
  c.add("buoi_proj_id", text_or_null(i.buoi_proj_id));
  c.add("buoi_indicador_buoi_fkey", i.buoi_indicador_buoi_fkey.empty()
                                        ? db::Value::null()
                                        : db::Value(i.buoi_indicador_buoi_fkey));
  c.add("buoi_expo_date", db::Value::null());
}

// The number part of a document number: without the suffix it ends with.
std::string without_suffix(const std::string& number, const std::string& suffix) {
  const std::string n = vb::Trim(number);
  const std::string s = vb::Trim(suffix);
  // The length test comes first because substr would throw if the suffix were longer than the
  // number. Case is ignored: "000123-a" with suffix "-A" gives "000123". A blank suffix leaves the
  // trimmed number whole.
  if (!s.empty() && n.size() >= s.size() &&
      vb::UCase(n.substr(n.size() - s.size())) == vb::UCase(s))
    return n.substr(0, n.size() - s.size());
  return n;
}

// The holder's reserved code or custom number of the table; empty when none.
std::string reserved(const Holder& who, const char* table) {
  // Reservations belong to a user at one workstation, so the same user elsewhere does not see this
  // one. With several, the lowest code wins.
  db::Recordset rs = who.conn().open(
      "SELECT coda_code FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_cuse_fkey = $2"
      " AND coda_comp_name = $3 ORDER BY coda_code LIMIT 1",
      {table, who.user_key, who.workstation});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// A new order: the key and number it is stored under, and its insert-only columns.
void begin_new_order(Cls_Buy_Order& o, const Holder& who, Columns& c) {
  db::Connection& conn = who.conn();
  const int year = current_year();
  // Read before the code is settled, so that the number test below can recognise a number taken
  // from the reserved key even when the order ends up under another code.
  const std::string shown_key = reserved(who, kOrderCodeTable);
  const std::string code = code_for_new_order(who, o.mvarFilial, year);
  // The key is put into the order itself, because the approval, account and item steps of save all
  // read o.Pkey.
  o.Pkey = order_key_prefix(who.company, o.mvarFilial, year) + code;
  // The number shown is the number stored: a number taken from the code follows the code the
  // order is stored under; a typed or custom number stays as the caller gives it.
  const std::string number = without_suffix(o.Docu_numb, o.Sufixo);
  const bool custom = custom_numbers_on(conn);
  // In a 15-character key the code starts at position 9, so one ending in "000123" gives that as
  // the number shown. If the order is stored under code "000124", a number of "000123" or an empty
  // one becomes "000124" plus the suffix. With custom numbers on, a number is drawn only when none
  // was given.
  if (!custom && (number.empty() || number == code ||
                  (shown_key.size() == 15 && number == shown_key.substr(9))))
    o.Docu_numb = code + vb::Trim(o.Sufixo);
  else if (custom && number.empty())
    o.Docu_numb = custom_number(who, o.mvarFilial, false) + vb::Trim(o.Sufixo);
  // These columns are set at creation and are not in header_columns, so later saves leave them
  // alone, except for the number and suffix, which begin_existing_order may change.
  c.add("buyo_pkey", o.Pkey);
  c.add("buyo_ente", who.company);
  c.add("buyo_site", o.mvarFilial);
  c.add("buyo_year", std::to_string(year));
  c.add("buyo_code", code);
  c.add("buyo_docu_numb", o.Docu_numb);
  c.add("buyo_sufixo", vb::Trim(o.Sufixo));
  c.add("buyo_aprovacao", kAwaitingApproval);
  // The database server's clock, so workstations with differing clocks do not matter.
  c.add("buyo_data_criacao", conn.server_now());
  c.add("buyo_cuse_fkey", who.user_key);
}

// An existing order: a changed suffix replaces the stored one at the end of the number.
void begin_existing_order(Cls_Buy_Order& o, db::Connection& conn, Columns& c) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(buyo_sufixo::text, '')), btrim(COALESCE(buyo_docu_numb::text, ''))"
      " FROM Buy_Order WHERE buyo_pkey = $1",
      {o.Pkey});
  // Nothing is added for a missing order; the UPDATE in save then changes no row and the result is
  // OrderGone.
  if (rs.EOF_()) return;
  const std::string stored_suffix = core::text_of(rs, 0);
  // With the suffix unchanged the number is not written at all, so a different o.Docu_numb has no
  // effect on the stored order.
  if (stored_suffix == o.Sufixo) return;
  // Starts from the stored number, not the one in the object. "000123-A" stored with suffix "-A"
  // and saved with "-B" becomes "000123-B"; an empty stored suffix just gets the new one appended.
  std::string number = core::text_of(rs, 1);
  if (!stored_suffix.empty() && number.size() >= stored_suffix.size())
    number.resize(number.size() - stored_suffix.size());
  o.Docu_numb = number + o.Sufixo;
  c.add("buyo_docu_numb", o.Docu_numb);
  c.add("buyo_sufixo", o.Sufixo);
}

// The approval decision of a save; notices inside the transaction.
void approval_step(Cls_Buy_Order& o, bool is_new, const Holder& who,
                   const std::string& database_upper) {
  db::Connection& conn = who.conn();
  Decision d{.order_key = o.Pkey, .user_key = who.user_key, .database_upper = database_upper};
  // The header UPDATE has already run by now, but it does not write buyo_aprovacao, so this still
  // reads the state from before the save. A new order has no earlier state and counts as awaiting.
  const int before = is_new ? kAwaitingApproval : stored_state(conn, o.Pkey);
  const std::string number = vb::Trim(o.Docu_numb);
  if (!approvers_registered(conn)) {
    // Approved on saving, except a rejected order: only an approver undoes a rejection.
    if (!is_new && before == kRejected) return;
    // With no approvers registered, a new order and an existing one in any state but rejected are
    // recorded as approved.
    d.position = kApproved;
    d.memo = kAutomaticApprovalMemo;
    record_decision(conn, d);
    return;
  }
  // Changing an order that was already decided, rejected ones included, sends it back for
  // approval. The notice goes out while the earlier decision is still the stored one. An existing
  // order still awaiting approval matches neither branch, so no further decision is recorded.
  if (!is_new && before != kAwaitingApproval) {
    notify(conn, OrderNotice::ApprovalReset, number, o.Pkey);
    d.position = kAwaitingApproval;
    record_decision(conn, d);
  } else if (is_new) {
    d.position = kAwaitingApproval;
    record_decision(conn, d);
  }
  // The setting is compared with exactly "1". The state is read back from the database, and an
  // order that stays undecided raises this alert again at each save.
  if (Marn_Generic::GetSetting("BUYO_ALERTA_APROVADORES", &conn) == "1" &&
      stored_state(conn, o.Pkey) == kAwaitingApproval)
    notify(conn, OrderNotice::AwaitingApproval, number, o.Pkey);
}

void save_accounts(db::Connection& conn, const Cls_Buy_Order& o) {
  // The shares are replaced as a whole, so o.accounts() must be complete before a save; an empty
  // list leaves the order without shares.
  conn.execute("DELETE FROM QIX_Buy_Order_Account WHERE borc_buyo_fkey = $1", {o.Pkey});
  for (const auto& share : o.accounts())
    conn.execute(
        "INSERT INTO QIX_Buy_Order_Account (borc_pkey, borc_buyo_fkey, borc_acco_fkey,"
        " borc_percent, borc_expo_date) VALUES ($1, $2, $3, $4, NULL)",
        {share_key(o.Pkey, share), o.Pkey, share.Account_Pkey, share.Percentual});
}

// Writes the items in document order; false at the first one whose row or bound requisition
// is missing.
bool save_items(db::Connection& conn, const Cls_Buy_Order& o) {
  // Fetched at the first new item and counted up here from then on. If it starts at 4, two new
  // items take the codes for 4 and 5, and an order without new items runs no query for it.
  std::optional<int> next;
  int position = 0;
  for (const auto& item : o.items()) {
    ++position;
    Columns c;
    std::string key = item->Buoi_Pkey;
    std::string sql;
    if (key.empty()) {
      if (!next) next = next_item_number(conn, o.Pkey);
      // The new key stays in this local variable and is not copied to the item, whose Buoi_Pkey
      // remains empty. Load the order again before saving it a second time, since an empty key
      // means an INSERT.
      key = o.Pkey + item_code((*next)++);
      c.add("buoi_pkey", key);
      c.add("buoi_buyo_fkey", o.Pkey);
      item_columns(*item, position, c);
      sql = c.insert_sql("Buy_Order_Iten");
    } else {
      item_columns(*item, position, c);
      // Must follow item_columns, because update_sql numbers the key one past the last column.
      c.values().push_back(key);
      sql = c.update_sql("Buy_Order_Iten", "buoi_pkey");
    }
    std::int64_t changed = conn.execute(sql, std::span<const db::Value>(c.values()));
    if (!vb::Trim(item->Vincular_na_Requisicao).empty())
      changed = conn.execute(
          "UPDATE Requisition SET requ_buyo_fkey = $1, requ_buoi_fkey = $2 WHERE requ_pkey = $3",
          {o.Pkey, key, vb::Trim(item->Vincular_na_Requisicao)});
    // Items written before this one are still in the open transaction; save undoes them by rolling
    // back when it gets false.
    if (changed == 0) return false;
  }
  return true;
}

}  // namespace

// Fills the object it is given without clearing it first, so pass a fresh one. An unknown key
// raises no error here: the header fields keep their values and no items are added. The LEFT JOIN
// keeps orders that have no carrier.
void load(db::Connection& conn, const std::string& key, Cls_Buy_Order& order) {
  db::Recordset header = conn.open(
      "SELECT o.*, c.carr_desc AS carrier_name FROM Buy_Order o"
      " LEFT JOIN Carrier c ON c.carr_pkey = o.buyo_carr_fkey WHERE o.buyo_pkey = $1",
      {key});
  if (!header.EOF_()) load_header(header, order);
  db::Recordset items = conn.open(
      "SELECT * FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1 ORDER BY buoi_sequ, buoi_pkey",
      {key});
  for (; !items.EOF_(); items.MoveNext()) order.Add_Iten(load_item(items));
}

// A narrower write than save: one item and a fixed set of columns, with no approval step and no
// new order version. It opens no transaction of its own. False means that no item has this key.
bool update_item(db::Connection& conn, const std::string& item_key, const Cls_Buy_Order_Iten& i) {
  // Values are matched to placeholders by position, so a column added to the text needs its value
  // at the same place in the list, with item_key kept last.
  return conn.execute(
             "UPDATE Buy_Order_Iten SET buoi_unit_pric = $1, buoi_qty = $2, buoi_tamanho = $3,"
             " buoi_tota_pric = $4, buoi_tota_tax2 = $5, buoi_disc_valu = $6,"
             " buoi_tota_disc_valu = $7, buoi_tax2_valu = $8, buoi_deli_date = $9,"
             " buoi_orig_deli_date = $10, buoi_type = $11, buoi_sell_code = $12,"
             " buoi_tax1_rate = $13, buoi_part_numb = $14, buoi_tax1_redu = $15,"
             " buoi_disp_valu = $16, buoi_peso_liquido_unitario = $17, buoi_perc_iva = $18,"
             " buoi_icms_valor_base_subst_trib = $19, buoi_icms_valor_subst_trib = $20,"
             " buoi_sc_atendida = $21 WHERE buoi_pkey = $22",
             {i.buoi_unit_pric,
              i.buoi_qty,
              i.buoi_tamanho,
              i.buoi_tota_pric,
              i.buoi_tota_tax2,
              i.buoi_disc_valu,
              i.buoi_tota_disc_valu,
              i.buoi_tax2_valu,
              i.buoi_deli_date,
              day_text_as_date(i.buoi_orig_deli_date),
              i.buoi_type,
              i.buoi_sell_code,
              i.buoi_tax1_rate,
              i.buoi_part_numb,
              i.buoi_tax1_redu,
              i.buoi_disp_valu,
              i.buoi_peso_liquido_unitario,
              i.buoi_perc_iva,
              i.buoi_icms_valor_base_subst_trib,
              i.buoi_icms_valor_subst_trib,
              i.buoi_sc_atendida,
              item_key}) > 0;
}

std::string share_key(const std::string& order_key, const Cls_Finance_Moviment_TOPA_A& share) {
  // The percentage is rounded to a whole number and padded to five digits: 12.4 ends the key with
  // "00012". Two shares of one account in an order whose percentages round alike would therefore
  // get the same key.
  const auto whole = vb::Round(share.Percentual.to_double(), 0);
  return order_key + share.Account_Pkey + fmt::format("{:05d}", static_cast<int>(whole));
}

SaveResult save(Cls_Buy_Order& o, const Holder& who, const std::string& database_upper) {
  db::Connection& conn = who.conn();
  // Has to come before begin_new_order, which builds the order key and code from the branch.
  if (o.mvarFilial.empty()) o.mvarFilial = who.branch;
  // Decided once, here, because begin_new_order fills o.Pkey and a later test would take the new
  // order for a stored one.
  const bool is_new = vb::Trim(o.Pkey).empty();

  Marn_Generic::TransactionScope tx(conn, kSaveSource);
  Columns c;
  if (is_new)
    begin_new_order(o, who, c);
  else
    begin_existing_order(o, conn, c);
  header_columns(o, c);
  std::int64_t changed = 0;
  if (is_new) {
    changed = conn.execute(c.insert_sql("Buy_Order"), std::span<const db::Value>(c.values()));
    // Released after the INSERT, since begin_new_order still needs the reservation to settle the
    // code and number. It is part of the transaction, as the item step can still fail.
    release_reservations(who);
  } else {
    c.values().push_back(o.Pkey);
    changed = conn.execute(c.update_sql("Buy_Order", "buyo_pkey"),
                           std::span<const db::Value>(c.values()));
  }
  // For a stored order this means that the key no longer exists, for instance because someone
  // deleted the order while it was open.
  if (changed == 0) {
    tx.rollback();
    return {SaveOutcome::OrderGone, 2};
  }
  // The order's version: an approval decided on an earlier one is refused.
  conn.execute("UPDATE Buy_Order SET buyo_data_alteracao = clock_timestamp() WHERE buyo_pkey = $1",
               {o.Pkey});
  // Comes after the header is written because the stored state is looked up by key, which for a
  // new order needs the row to exist.
  approval_step(o, is_new, who, database_upper);
  save_accounts(conn, o);
  if (!save_items(conn, o)) {
    // Takes back the header, the account shares and the approval decision along with the items.
    tx.rollback();
    return {SaveOutcome::ItemFailed, 2};
  }
  // Read back before the commit, so the result carries the state that approval_step left in the
  // database and the number as stored, which may differ from the one in the object.
  db::Recordset after = conn.open(
      "SELECT buyo_aprovacao, buyo_confirmado_data, buyo_docu_numb FROM Buy_Order"
      " WHERE buyo_pkey = $1",
      {o.Pkey});
  const int state = static_cast<int>(after.Fields(0).Value().to_long());
  // A new order never counts as confirmed, so creating one sends no change notice.
  const bool confirmed = !is_new && !after.Fields(1).Value().is_null();
  const std::string stored_number = core::trimmed(after, 2);
  tx.commit();
  // Set after the commit, so a save that fails leaves the caller's approval state as it was.
  o.Aprovacao = state;
  if (confirmed) {
    // The notice has a transaction of its own after the order is committed, so a failure here
    // cannot undo the saved order.
    Marn_Generic::TransactionScope notice(conn, kSaveSource);
    notify(conn, OrderNotice::ConfirmedChange, stored_number, o.Pkey);
    notice.commit();
  }
  return {SaveOutcome::Saved, state};
}

// The LEFT JOINs keep the order when it has no matching distributor or sales order; the texts
// taken from those tables are then empty rather than NULL. An unknown key gives nullopt.
std::optional<PrintFacts> print_facts(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(o.buyo_aprovacao, 2), btrim(COALESCE(o.buyo_docu_numb::text, '')),"
      " btrim(COALESCE(d.dist_inet_mail::text, '')), COALESCE(o.buyo_impo, 0) <> 0,"
      " btrim(COALESCE(o.buyo_moty_fkey::text, '')),"
      " btrim(COALESCE(s.vivi_emitente_comissao_cust_fkey::text, ''))"
      " FROM Buy_Order o LEFT JOIN Distributor d ON d.dist_pkey = btrim(o.buyo_dist_fkey::text)"
      " LEFT JOIN Sell_Order s ON s.vivi_pkey = o.buyo_vivi_fkey WHERE o.buyo_pkey = $1",
      {order_key});
  if (rs.EOF_()) return std::nullopt;
  // Filled by position, so the SELECT list, the field indexes and the members of PrintFacts must
  // stay in the same order.
  return PrintFacts{static_cast<int>(rs.Fields(0).Value().to_long()),
                    core::text_of(rs, 1),
                    core::text_of(rs, 2),
                    rs.Fields(3).Value().to_bool(),
                    core::text_of(rs, 4),
                    core::text_of(rs, 5)};
}

}  // namespace purchasing::buy_orders
