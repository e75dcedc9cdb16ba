#include "invoicing/viewer/item_edit_store.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer::item_store {
namespace {

db::Connection& conn() { return Session().Connection(); }

Money money(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? Money() : v.to_currency();
}

db::Value money_value(Money m) { return db::Value(m.to_fixed(4)); }

const char* column_of(ItemField f) {
  switch (f) {
    case ItemField::Code:
      return "fiot_prod_bar__code";
    case ItemField::Description:
      return "fiot_prod_desc";
    case ItemField::Quantity:
      return "fiot_qty";
    case ItemField::UnitPrice:
      return "fiot_unit_pric";
    case ItemField::Cfop:
      return "fiot_clas_fkey";
    case ItemField::CustomerOrder:
      return "fiot_cust_invo";
    case ItemField::OrderItemNumber:
      return "fiot_num_item_pc";
    case ItemField::TaxSituationA:
      return "fiot_prod_trib_situ_a";
    case ItemField::TaxSituationB:
      return "fiot_prod_trib_situ";
    case ItemField::CstIpi:
      return "fiot_csti_fkey";
    case ItemField::CstPis:
      return "fiot_cstp_fkey";
    case ItemField::CstCofins:
      return "fiot_cstc_fkey";
    case ItemField::CustomsValue:
      return "fiot_ii_valor_aduaneiro";
    case ItemField::CommissionBase:
      return "fiot_comi_base_perc";
    case ItemField::Commission1:
      return "fiot_sell1_comi";
    case ItemField::Commission2:
      return "fiot_sell2_comi";
    case ItemField::TechnicalDescription:
      return "fiot_prod_desc_tecn";
    case ItemField::PrintTechnical:
      return "fiot_prod_desc_tecn_print";
    case ItemField::Memo:
      return "fiot_memo";
  }
  return "";
}

}  // namespace

Money cut2(Money value) {
  constexpr std::int64_t kStep = 100;  // raw units of 1/10000: a cent is 100
  return Money::from_raw(value.raw() / kStep * kStep);
}

std::optional<Money> number_of(const std::string& text) {
  const auto n = Marn_Generic::sql_number_text(db::Value(vb::Trim(text)), 2,
                                               Marn_Generic::DecimalsRule::KeepAll);
  if (!n) return std::nullopt;
  // Beyond the money columns' four decimals nothing is kept anyway.
  std::string s = *n;
  if (const auto dot = s.find('.'); dot != std::string::npos && s.size() > dot + 5)
    s.resize(dot + 5);
  return Money::parse(s);
}

void write_panel_values(const std::string& key, const PanelValues& v) {
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_tran_valu = $2::numeric, fiou_disc_valu = $3::numeric,"
      " fiou_desp_acce = $4::numeric, fiou_insu_valu = $5::numeric WHERE fiou_pkey = $1",
      {db::Value(key), money_value(v.freight), money_value(v.discount), money_value(v.expenses),
       money_value(v.insurance)});
  conn().execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_nfe_indFinal = $2::smallint"
      " WHERE fiex_fiou_fkey = $1",
      {db::Value(key), db::Value(v.final_consumer ? 1 : 0)});
}

std::string nfe_protocol(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT fiou_nfe_protocolo FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

ItemSums item_sums(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(SUM(fiot_icms_valor_base), 0) AS Base_ICMS,"
      " COALESCE(SUM(fiot_icms_valor), 0) AS Valor_ICMS,"
      " COALESCE(SUM(fiot_icms_valor_base_subst_trib), 0) AS Base_ICMS_ST,"
      " COALESCE(SUM(fiot_icms_valor_subst_trib), 0) AS Valor_ICMS_ST,"
      " COALESCE(SUM(fiot_ipi_valor), 0) AS Valor_IPI,"
      " COALESCE(SUM(fiot_pis_valor_bc), 0) AS Base_PIS,"
      " COALESCE(SUM(fiot_pis_valor), 0) AS Valor_PIS,"
      " COALESCE(SUM(fiot_cofins_valor_bc), 0) AS Base_COFINS,"
      " COALESCE(SUM(fiot_cofins_valor), 0) AS Valor_COFINS,"
      " COALESCE(SUM(CASE WHEN prod_service = 1 THEN ROUND(fiot_qty * fiot_unit_pric, 2)"
      "   ELSE 0 END), 0) AS Total_Servico,"
      " COALESCE(SUM(CASE WHEN prod_service = 0 THEN ROUND(fiot_qty * fiot_unit_pric, 2)"
      "   ELSE 0 END), 0) AS Total_Produto,"
      " COALESCE(SUM(fiot_icms_vICMSUFDest), 0) AS vICMSUFDest,"
      " COALESCE(SUM(fiot_icms_vICMSUFRemet), 0) AS vICMSUFRemet,"
      " COALESCE(SUM(fiot_icms_vFCPUFDest), 0) AS vFCPUFDest,"
      " COALESCE(SUM(fiot_vIPIDevol), 0) AS vIPIDevol,"
      " COALESCE(SUM(fiot_icms_vFCPST), 0) AS vFCPST"
      " FROM Fiscal_Document_Out_Item INNER JOIN Product ON fiot_prod_fkey = prod_pkey"
      " WHERE fiot_fiou_fkey = $1",
      {db::Value(key)});
  ItemSums s;
  s.base_icms = money(rs, "Base_ICMS");
  s.icms = money(rs, "Valor_ICMS");
  s.base_st = money(rs, "Base_ICMS_ST");
  s.st = money(rs, "Valor_ICMS_ST");
  s.ipi = money(rs, "Valor_IPI");
  s.base_pis = money(rs, "Base_PIS");
  s.pis = money(rs, "Valor_PIS");
  s.base_cofins = money(rs, "Base_COFINS");
  s.cofins = money(rs, "Valor_COFINS");
  s.services = money(rs, "Total_Servico");
  s.products = money(rs, "Total_Produto");
  s.icms_uf_dest = money(rs, "vICMSUFDest");
  s.icms_uf_remet = money(rs, "vICMSUFRemet");
  s.fcp_uf_dest = money(rs, "vFCPUFDest");
  s.ipi_devol = money(rs, "vIPIDevol");
  s.fcp_st = money(rs, "vFCPST");
  return s;
}

void write_header_sums(const std::string& key, const ItemSums& s) {
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_tax1_basi_valo = $2::numeric,"
      " fiou_tax1_valu = $3::numeric, fiou_tax4_basi = $4::numeric, fiou_tax4_valu = $5::numeric,"
      " fiou_base_icms_subst_trib = $4::numeric, fiou_valor_icms_subst_trib = $5::numeric,"
      " fiou_tax2_valu = $6::numeric, fiou_pis_valor = $7::numeric,"
      " fiou_pis_valor_bc = $8::numeric, fiou_cofins_valor = $9::numeric,"
      " fiou_cofins_valor_bc = $10::numeric, fiou_prod_valu = $11::numeric,"
      " fiou_serv_valu = $12::numeric WHERE fiou_pkey = $1",
      {db::Value(key), money_value(s.base_icms), money_value(s.icms), money_value(s.base_st),
       money_value(s.st), money_value(s.ipi), money_value(s.pis), money_value(s.base_pis),
       money_value(s.cofins), money_value(s.base_cofins), money_value(s.products),
       money_value(s.services)});
}

void write_extension_sums(const std::string& key, const ItemSums& s) {
  conn().execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_icms_vICMSUFRemet = $2::numeric,"
      " fiex_icms_vICMSUFDest = $3::numeric, fiex_icms_vFCPUFDest = $4::numeric"
      " WHERE fiex_fiou_fkey = $1",
      {db::Value(key), money_value(s.icms_uf_remet), money_value(s.icms_uf_dest),
       money_value(s.fcp_uf_dest)});
}

void write_total_from_columns(const std::string& key, Money extra) {
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_valu = COALESCE(fiou_prod_valu, 0)"
      " + COALESCE(fiou_serv_valu, 0) - COALESCE(fiou_disc_valu, 0)"
      " + COALESCE(fiou_tran_valu, 0) + COALESCE(fiou_desp_acce, 0)"
      " + COALESCE(fiou_tax2_valu, 0) + COALESCE(fiou_valor_icms_subst_trib, 0) + $2::numeric"
      " WHERE fiou_pkey = $1",
      {db::Value(key), money_value(extra)});
}

void write_total(const std::string& key, Money total) {
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_valu = $2::numeric WHERE fiou_pkey = $1",
                 {db::Value(key), money_value(total)});
}

bool has_import_items(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT COUNT(0) AS Total FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1"
      " AND LEFT(fiot_clas_fkey, 2) = '3.'",
      {db::Value(key)});
  return rs.Fields(0).Value().to_long() > 0;
}

void write_item_text(const std::string& fiot_pkey, ItemField field,
                     const std::optional<std::string>& value) {
  conn().execute(std::string("UPDATE Fiscal_Document_Out_Item SET ") + column_of(field) +
                     " = $2 WHERE fiot_pkey = $1",
                 {db::Value(fiot_pkey), value ? db::Value(*value) : db::Value::null()});
}

void write_item_number(const std::string& fiot_pkey, ItemField field, Money value) {
  conn().execute(std::string("UPDATE Fiscal_Document_Out_Item SET ") + column_of(field) +
                     " = $2::numeric WHERE fiot_pkey = $1",
                 {db::Value(fiot_pkey), money_value(value)});
}

bool code_exists(Register reg, const std::string& code) {
  const char* sql = "";
  switch (reg) {
    case Register::Cfop:
      sql = "SELECT 1 FROM Fiscal_Classification WHERE clas_pkey = $1 LIMIT 1";
      break;
    case Register::SituationA:
      sql = "SELECT 1 FROM Situacao_Tributaria_A WHERE stra_pkey = $1 LIMIT 1";
      break;
    case Register::SituationB:
      sql = "SELECT 1 FROM Situacao_Tributaria WHERE sitr_pkey = $1 LIMIT 1";
      break;
    case Register::CstIpi:
      sql = "SELECT 1 FROM Situacao_Tributaria_IPI WHERE csti_pkey = $1 LIMIT 1";
      break;
    case Register::CstPis:
      sql = "SELECT 1 FROM Situacao_Tributaria_PIS WHERE cstp_pkey = $1 LIMIT 1";
      break;
    case Register::CstCofins:
      sql = "SELECT 1 FROM Situacao_Tributaria_COFINS WHERE cstc_pkey = $1 LIMIT 1";
      break;
  }
  return !conn().open(sql, {db::Value(code)}).EOF_();
}

void write_product_ncm(const std::string& prod_pkey, const std::string& ncm) {
  conn().execute("UPDATE Product SET prod_fisc_clas = $2 WHERE prod_pkey = $1",
                 {db::Value(prod_pkey), db::Value(ncm)});
}

std::vector<OrderLink> order_links(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT fise_seli_fkey, seli_prod_fkey, seli_almx_fkey, seli_comprimento, seli_largura,"
      " fise_qty FROM Fiscal_Document_Out_Sell_Order"
      " INNER JOIN Sell_Order_Iten ON fise_seli_fkey = seli_pkey WHERE fise_fiou_fkey = $1"
      " ORDER BY fise_seli_fkey",
      {db::Value(key)});
  std::vector<OrderLink> links;
  for (; !rs.EOF_(); rs.MoveNext()) {
    links.push_back({core::trimmed(rs, "fise_seli_fkey"), core::trimmed(rs, "seli_prod_fkey"),
                     core::trimmed(rs, "seli_almx_fkey"), cut2(money(rs, "seli_comprimento")),
                     cut2(money(rs, "seli_largura")), cut2(money(rs, "fise_qty"))});
  }
  return links;
}

std::optional<bool> movement_moves_stock(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(moty_movi_esto, 0) <> 0 FROM Fiscal_Document_Out"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey WHERE fiou_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().to_bool();
}

void give_back_invoiced(const std::string& seli_pkey, Money quantity) {
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_qty_faturado = COALESCE(seli_qty_faturado, 0) - $2::numeric"
      " WHERE seli_pkey = $1",
      {db::Value(seli_pkey), money_value(quantity)});
}

double open_quantity(const std::string& seli_pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(seli_qty_total, 0) - (COALESCE(seli_qty_faturado, 0)"
      " + COALESCE(seli_qty_cancelado, 0)) FROM Sell_Order_Iten WHERE seli_pkey = $1",
      {db::Value(seli_pkey)});
  return rs.EOF_() ? 0.0 : rs.Fields(0).Value().to_double();
}

void delete_order_links(const std::string& key) {
  conn().execute("DELETE FROM Fiscal_Document_Out_Sell_Order WHERE fise_fiou_fkey = $1",
                 {db::Value(key)});
}

PendingPosting pending_items(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT fiot_pkey, fiot_prod_fkey, fiot_qty, fiot_unit_pric, fiot_moty_fkey,"
      " fiot_prod_bar__code, fiot_prod_desc, fiou_moty_fkey, fiou_docu_numb, fiou_date"
      " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
      " WHERE fiot_fiou_fkey = $1 AND (fiot_kard_fkey IS NULL OR btrim(fiot_kard_fkey) IN ('', "
      "'0'))"
      " ORDER BY fiot_sequ, fiot_pkey",
      {db::Value(key)});
  PendingPosting p;
  for (; !rs.EOF_(); rs.MoveNext()) {
    if (p.items.empty()) {
      p.document_moty = core::trimmed(rs, "fiou_moty_fkey");
      p.number = core::trimmed(rs, "fiou_docu_numb");
      p.date = rs.Fields("fiou_date").Value().to_date();
    }
    std::string moty = core::trimmed(rs, "fiot_moty_fkey");
    if (moty.empty()) moty = p.document_moty;
    p.items.push_back({core::trimmed(rs, "fiot_pkey"), core::trimmed(rs, "fiot_prod_fkey"), moty,
                       core::trimmed(rs, "fiot_prod_bar__code"),
                       core::trimmed(rs, "fiot_prod_desc"), money(rs, "fiot_qty"),
                       money(rs, "fiot_unit_pric")});
  }
  return p;
}

void link_kardex(const std::string& fiot_pkey, const std::string& kard_pkey) {
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_kard_fkey = $2 WHERE fiot_pkey = $1",
                 {db::Value(fiot_pkey), db::Value(kard_pkey)});
}

MovementType movement_type(const std::string& moty_pkey) {
  db::Recordset rs = conn().open(
      "SELECT upper(btrim(COALESCE(moty_tipo, ''))), COALESCE(moty_movi_esto, 0) <> 0"
      " FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(moty_pkey)});
  if (rs.EOF_()) return {};
  return {true, rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().to_bool()};
}

bool product_keeps_stock(const std::string& prod_pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(prod_service, 0) = 0 AND btrim(COALESCE(prod_fal3_fkey, '')) <> '01999999'"
      " FROM Product WHERE prod_pkey = $1",
      {db::Value(prod_pkey)});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

void apply_export_rate(const std::string& key, Money rate) {
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item SET fiot_cotacao_moeda = $2::numeric"
      " WHERE fiot_fiou_fkey = $1",
      {db::Value(key), money_value(rate)});
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item SET fiot_unit_pric ="
      " CAST(COALESCE(fiot_preco_moeda_estrangeira, 0) * fiot_cotacao_moeda AS NUMERIC(20,4))"
      " WHERE fiot_fiou_fkey = $1",
      {db::Value(key)});
}

void write_import_expenses(const std::string& key, Money expenses) {
  conn().execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_valor_despesas_importacao ="
      " trunc($2::numeric, 3) WHERE fiex_fiou_fkey = $1",
      {db::Value(key), money_value(expenses)});
}

std::string billing_group(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT fiex_grupo_fiou_fkey FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1",
      {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

ImportContext import_context(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT fiou_moty_fkey, fiou_site, upper(btrim(COALESCE(moty_tipo, ''))) AS kind,"
      " COALESCE(moty_movi_esto, 0) <> 0 AS moves FROM Fiscal_Document_Out"
      " LEFT JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey WHERE fiou_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, "fiou_moty_fkey"), core::trimmed(rs, "fiou_site"),
          core::text_of(rs, "kind"), core::flag(rs, "moves")};
}

bool customer_final_consumer(const std::string& cust_pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(cust_consumidor_final, 0) <> 0 FROM Customer WHERE cust_pkey = $1",
      {db::Value(cust_pkey)});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

std::vector<std::pair<std::string, std::string>> import_movement_types(const std::string& kind) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(moty_code, '')) || ' - ' || btrim(COALESCE(moty_desc, '')), moty_pkey"
      " FROM Moviment_Type WHERE moty_gera_nota = 1 AND COALESCE(moty_stat, 0) = 0"
      " AND upper(btrim(COALESCE(moty_tipo, ''))) = $1 ORDER BY moty_code, moty_pkey",
      {db::Value(kind)});
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(core::text_of(rs, 0), core::trimmed(rs, 1));
  return out;
}

void insert_imported_item(const std::string& key, const ImportedItem& i) {
  const auto optional_code = [](const std::string& code) {
    const std::string t = vb::Trim(code);
    return t.empty() ? db::Value::null() : db::Value(t);
  };
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
      " fiot_unit_pric, fiot_tax2_redu, fiot_tax3_redu, fiot_tax4_rate, fiot_tax4_redu,"
      " fiot_prod_desc, fiot_prod_alia, fiot_prod_unit, fiot_prod_bar__code, fiot_prod_fact_fkey,"
      " fiot_prod_buy__pric, fiot_sell_fkey, fiot_sell_fkey_efet, fiot_sequ, fiot_buac_qty,"
      " fiot_prod_desc_tecn, fiot_clas_fkey, fiot_tax1_rate, fiot_tax1_redu, fiot_tax2_rate,"
      " fiot_tax3_rate, fiot_pis_aliq, fiot_cofins_aliq, fiot_icms_valor_base, fiot_icms_valor,"
      " fiot_ipi_valor, fiot_pis_valor_bc, fiot_pis_valor, fiot_cofins_valor_bc,"
      " fiot_cofins_valor, fiot_perc_iva, fiot_icms_valor_base_subst_trib,"
      " fiot_icms_valor_subst_trib, fiot_ii_valor_base_calculo, fiot_ii_valor_desp_aduaneiras,"
      " fiot_ii_valor_iof, fiot_ii_valor, fiot_ii_valor_aduaneiro, fiot_prod_trib_situ_a,"
      " fiot_prod_trib_situ, fiot_cson_fkey, fiot_csti_fkey, fiot_cstp_fkey, fiot_cstc_fkey,"
      " fiot_entra_total_nf, fiot_numero_fci, fiot_spcei_id, fiot_cest, fiot_moty_fkey)"
      " SELECT $1, $2, p.prod_pkey, $3::numeric, $4::numeric, 0, 0, 0, 0, btrim(p.prod_desc),"
      " btrim(p.prod_alia), btrim(p.prod_unit), btrim(p.prod_bar__code), btrim(p.prod_fact_fkey),"
      " trunc(COALESCE(p.prod_buy__pric, 0), 2), f.fiou_sell_fkey, f.fiou_sell_fkey, '001', 0, '',"
      " $5, $6::numeric, $7::numeric, $8::numeric, $9::numeric, $10::numeric, $11::numeric,"
      " $12::numeric, $13::numeric, $14::numeric, $15::numeric, $16::numeric, $17::numeric,"
      " $18::numeric, $19::numeric, $20::numeric, $21::numeric, 0, 0, 0, 0, 0, $22, $23, $24,"
      " $25, $26, $27, 1, NULL, '999', NULL, $28"
      " FROM Product p, Fiscal_Document_Out f WHERE p.prod_pkey = $29 AND f.fiou_pkey = $2",
      {db::Value(i.fiot_pkey),     db::Value(key),
       money_value(i.qty),         money_value(i.unit_price),
       db::Value(i.cfop),          money_value(i.icms_rate),
       money_value(i.icms_redu),   money_value(i.ipi_rate),
       money_value(i.iss_rate),    money_value(i.pis_rate),
       money_value(i.cofins_rate), money_value(i.icms_base),
       money_value(i.icms),        money_value(i.ipi),
       money_value(i.pis_base),    money_value(i.pis),
       money_value(i.cofins_base), money_value(i.cofins),
       money_value(i.iva),         money_value(i.st_base),
       money_value(i.st),          db::Value(i.cst_a),
       db::Value(i.cst_b),         optional_code(i.csosn),
       optional_code(i.cst_ipi),   db::Value(i.cst_pis),
       db::Value(i.cst_cofins),    db::Value(i.moty),
       db::Value(i.product)});
}

std::string product_unit(const std::string& prod_pkey) {
  db::Recordset rs =
      conn().open("SELECT prod_unit FROM Product WHERE prod_pkey = $1", {db::Value(prod_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string document_status(const std::string& key) {
  db::Recordset rs = conn().open("SELECT fiou_stat FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                                 {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

ProductUnits product_units(const std::string& prod_pkey) {
  // The NCM is compared by its digits alone, as products and the register may write the dots
  // or not.
  db::Recordset rs = conn().open(
      "SELECT p.prod_unit, p.prod_peso_liquido, (SELECT c.clfi_unidade_ex FROM"
      " Classificacao_Fiscal c WHERE regexp_replace(c.clfi_clas, '[^0-9]', '', 'g') ="
      " regexp_replace(COALESCE(p.prod_fisc_clas, ''), '[^0-9]', '', 'g')"
      " ORDER BY c.clfi_clas LIMIT 1) AS ncm_unit FROM Product p WHERE p.prod_pkey = $1",
      {db::Value(prod_pkey)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, "prod_unit"), core::trimmed(rs, "ncm_unit"),
          money(rs, "prod_peso_liquido")};
}

std::vector<std::vector<std::vector<LotRow>>> repeated_product_lots(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT i.fiot_prod_fkey, i.fiot_pkey, l.klot_pkey::text AS klot_pkey,"
      " btrim(COALESCE(l.klot_lote_numero_fkey, '')) AS lot"
      " FROM Fiscal_Document_Out_Item i LEFT JOIN Kardex_Lote l ON l.klot_fiot_fkey = i.fiot_pkey"
      " WHERE i.fiot_fiou_fkey = $1 AND i.fiot_prod_fkey IN (SELECT fiot_prod_fkey FROM"
      " Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1 GROUP BY fiot_prod_fkey"
      " HAVING COUNT(0) > 1)"
      " ORDER BY i.fiot_prod_fkey, i.fiot_pkey, l.klot_pkey",
      {db::Value(key)});
  std::vector<std::vector<std::vector<LotRow>>> products;
  std::string product, item;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string p = core::text_of(rs, "fiot_prod_fkey");
    const std::string i = core::text_of(rs, "fiot_pkey");
    if (products.empty() || p != product) {
      products.emplace_back();
      product = p;
      item.clear();
    }
    if (products.back().empty() || i != item) {
      products.back().emplace_back();
      item = i;
    }
    if (!rs.Fields("klot_pkey").Value().is_null())
      products.back().back().push_back({core::text_of(rs, "klot_pkey"), core::text_of(rs, "lot")});
  }
  return products;
}

std::vector<std::string> documents_with_repeated_lots() {
  return core::first_column(conn().open(
      "SELECT klot_fiou_fkey FROM (SELECT klot_lote_numero_fkey, klot_fiou_fkey FROM Kardex_Lote"
      " INNER JOIN Fiscal_Document_Out ON klot_fiou_fkey = fiou_pkey WHERE klot_tipo = 'S'"
      " AND klot_fiot_fkey IS NOT NULL GROUP BY klot_lote_numero_fkey, klot_fiou_fkey"
      " HAVING COUNT(0) > 1) AS x GROUP BY x.klot_fiou_fkey ORDER BY x.klot_fiou_fkey"));
}

std::string document_movement_type(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT fiou_moty_fkey FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

namespace {
std::vector<PackingListPosting> postings(db::Recordset rs) {
  std::vector<PackingListPosting> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return out;
}
// A list id typed or shown as text: only digits reach the statement.
db::Value list_id(const std::string& id) {
  const std::string digits = vb::Trim(id);
  return db::Value(digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos
                       ? std::string("-1")
                       : digits);
}
}  // namespace

std::vector<PackingListPosting> entry_list_postings(const std::string& rment_id) {
  return postings(
      conn().open("SELECT rmeit_id::text, rmeit_kard_fkey::text FROM Romaneio_Entrada_Itens"
                  " INNER JOIN Romaneio_Entrada ON rmeit_rment_id = rment_id"
                  " INNER JOIN Kardex ON rmeit_kard_fkey = kard_pkey"
                  " WHERE rment_id = $1::bigint ORDER BY rmeit_id",
                  {list_id(rment_id)}));
}

void delete_entry_list_item(const std::string& rmeit_id) {
  conn().execute("DELETE FROM Romaneio_Entrada_Itens WHERE rmeit_id = $1::bigint",
                 {list_id(rmeit_id)});
}

void delete_entry_list(const std::string& rment_id) {
  conn().execute("DELETE FROM Romaneio_Entrada WHERE rment_id = $1::bigint", {list_id(rment_id)});
}

std::vector<PackingListPosting> production_list_postings(const std::string& prom_pkey,
                                                         const std::string& key) {
  return postings(
      conn().open("SELECT h.prhy_pkey::text, h.prhy_baixa_kard_fkey::text"
                  " FROM Production_Order_Moviment_History h"
                  " INNER JOIN Production_Order_Moviment m ON h.prhy_prom_fkey = m.prom_pkey"
                  " INNER JOIN Kardex k ON h.prhy_baixa_kard_fkey = k.kard_pkey"
                  " WHERE m.prom_pkey = $1 AND m.prom_romaneio_fiou_fkey = $2 ORDER BY h.prhy_pkey",
                  {db::Value(prom_pkey), db::Value(key)}));
}

void clear_consumption(const std::string& prhy_pkey) {
  conn().execute(
      "UPDATE Production_Order_Moviment_History SET prhy_saldo_utilizado = 0, prhy_custo = 0,"
      " prhy_baixa_kard_fkey = NULL WHERE prhy_pkey::text = $1",
      {db::Value(prhy_pkey)});
}

std::string unship_schedule(const std::string& prom_pkey) {
  db::Recordset rs = conn().open(
      "UPDATE Production_Order_Moviment SET prom_end__date = NULL, prom_romaneio_fiou_fkey = NULL"
      " WHERE prom_pkey = $1 RETURNING prom_pror_fkey",
      {db::Value(prom_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string schedule_order(const std::string& prom_pkey) {
  db::Recordset rs =
      conn().open("SELECT prom_pror_fkey FROM Production_Order_Moviment WHERE prom_pkey::text = $1",
                  {db::Value(prom_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::vector<std::string> lot_rows_of_kardex(const std::string& kard_pkey) {
  return core::first_column(conn().open(
      "SELECT klot_pkey FROM Kardex_Lote WHERE klot_kard_fkey::text = $1 ORDER BY klot_pkey",
      {db::Value(kard_pkey)}));
}

bool receivable_settled(const std::string& tore_pkey) {
  db::Recordset rs =
      conn().open("SELECT COUNT(0) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1",
                  {db::Value(tore_pkey)});
  return rs.Fields(0).Value().to_long() > 1;
}

void delete_receivable(const std::string& tore_pkey) {
  for (const char* sql : {
           "DELETE FROM Invoice_Moviment_Day WHERE invd_tore_fkey = $1",
           "DELETE FROM Cnab_file_tore WHERE cnft_tore_fkey = $1",
           "DELETE FROM Report_Account_Retroative WHERE acre_tore_fkey = $1",
           "DELETE FROM Checks_Account WHERE chac_tore_fkey = $1",
           "DELETE FROM Account_ToReceive_Renegotiation WHERE rere_new__tore_fkey = $1"
           " OR rere_old__tore_fkey = $1",
           "DELETE FROM Account_Comission WHERE acom_tore_fkey = $1",
           "DELETE FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1",
           "DELETE FROM Account_ToReceive WHERE tore_pkey = $1",
       })
    conn().execute(sql, {db::Value(tore_pkey)});
}

}  // namespace invoicing::viewer::item_store
