#include "invoicing/manual_document/manual_document_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace invoicing::manual {

namespace {

using core::flag;
using core::text_of;
using core::trimmed;

db::Connection& conn() { return Session().Connection(); }

std::vector<Entry> entries(db::Recordset rs) {
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({trimmed(rs, 0), trimmed(rs, 1)});
  return out;
}

std::string first_text(std::string_view sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? std::string() : trimmed(rs, 0);
}

double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

}  // namespace

std::optional<MovementType> movement_type(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT moty_tipo, moty_movi_esto, moty_controle_remessas, moty_devo, moty_devo_compra,"
      " moty_gera_dupl, moty_sugerir_entrada_almx_fkey, moty_sugerir_saida_almx_fkey"
      " FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  MovementType m;
  m.tipo = trimmed(rs, "moty_tipo");
  m.movi_esto = flag(rs, "moty_movi_esto");
  m.controle_remessas = flag(rs, "moty_controle_remessas");
  m.devo = flag(rs, "moty_devo");
  m.devo_compra = flag(rs, "moty_devo_compra");
  m.gera_dupl = flag(rs, "moty_gera_dupl");
  m.sugerir_entrada = trimmed(rs, "moty_sugerir_entrada_almx_fkey");
  m.sugerir_saida = trimmed(rs, "moty_sugerir_saida_almx_fkey");
  return m;
}

std::vector<std::string> movement_type_entries() {
  db::Recordset rs = conn().open(
      "SELECT grp, code, moty_desc FROM (SELECT CASE WHEN COALESCE(moty_devo, 0) <> 0 THEN 2"
      " WHEN COALESCE(moty_devo_compra, 0) <> 0 THEN 3 WHEN upper(btrim(moty_tipo::text)) = 'S'"
      " THEN 1 ELSE 4 END AS grp, substr(moty_pkey::text, 3) AS code, moty_desc"
      " FROM Moviment_Type WHERE COALESCE(moty_stat, 0) = 0 AND COALESCE(moty_gera_nota, 0) <> 0"
      " AND COALESCE(moty_inclusao_manual, 0) <> 0"
      " AND left(moty_pkey::text, length($1::text)) = $1::text) t"
      " ORDER BY grp, code",
      {db::Value(Session().CompanyCode)});
  static const char* const kSections[] = {
      "", "<******************** MOVIMENTOS DE VENDA (FATURAMENTO) *********>",
      "<******************** DEVOLUÇÕES DE VENDA *********>",
      "<******************** DEVOLUÇÕES DE COMPRA *********>",
      "<******************** OUTROS MOVIMENTOS *********>"};
  std::vector<std::string> out;
  long group = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const long g = rs.Fields("grp").Value().to_long();
    if (g != group) out.emplace_back(kSections[g]);
    group = g;
    out.push_back(vb::Left(trimmed(rs, "code") + "    ", 4) + " - " + trimmed(rs, "moty_desc"));
  }
  return out;
}

std::vector<Entry> warehouses() {
  return entries(conn().open(
      "SELECT almx_desc, upper(btrim(almx_pkey::text)) FROM Almoxarifados ORDER BY almx_desc,"
      " almx_pkey"));
}

std::vector<Entry> warehouses_held_by_others(bool others) {
  return entries(conn().open(
      others ? "SELECT almx_desc, upper(btrim(almx_pkey::text)) FROM Almoxarifados WHERE"
               " almx_terceiros AND NOT COALESCE(almx_venda, false) AND NOT"
               " COALESCE(almx_recebimento, false) AND NOT COALESCE(almx_wip, false) AND NOT"
               " COALESCE(almx_quarentena, false) ORDER BY almx_desc, almx_pkey"
             : "SELECT almx_desc, upper(btrim(almx_pkey::text)) FROM Almoxarifados WHERE NOT"
               " COALESCE(almx_terceiros, false) ORDER BY almx_desc, almx_pkey"));
}

std::string branch_default_warehouse(const std::string& site_code) {
  return vb::UCase(first_text(
      "SELECT site_almx_padrao FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
      {db::Value(site_code)}));
}

std::string series_model(const std::string& series_key) {
  return first_text("SELECT seri_modelo FROM Fiscal_Series WHERE seri_pkey = $1",
                    {db::Value(series_key)});
}

std::string series_report(const std::string& series_key) {
  return first_text("SELECT seri_rpt FROM Fiscal_Series WHERE seri_pkey = $1",
                    {db::Value(series_key)});
}

std::vector<Entry> histories() {
  db::Recordset rs = conn().open(
      "SELECT btrim(hifs_code::text) || ' - ' || COALESCE(NULLIF(btrim(hifs_nome::text), ''),"
      " btrim(hifs_desc::text), ''), hifs_id::text FROM Historicos_Fiscais"
      " WHERE btrim(COALESCE(hifs_code::text, '')) <> '' ORDER BY hifs_code, hifs_id");
  return entries(std::move(rs));
}

std::string history_text(const std::string& hifs_id) {
  if (hifs_id.empty() || hifs_id.find_first_not_of("0123456789") != std::string::npos) return {};
  return first_text("SELECT hifs_desc FROM Historicos_Fiscais WHERE hifs_id = $1::bigint",
                    {db::Value(hifs_id)});
}

std::vector<std::string> state_aliases() {
  return core::first_column(
      conn().open("SELECT DISTINCT btrim(stap_alia::text) AS a FROM State_Province WHERE"
                  " btrim(COALESCE(stap_alia::text, '')) <> '' ORDER BY a"));
}

namespace {
std::vector<std::pair<int, std::string>> situations(const char* sql) {
  std::vector<std::pair<int, std::string>> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.emplace_back(static_cast<int>(rs.Fields(0).Value().to_long()),
                     rs.Fields(1).Value().text_or_empty());
  return out;
}
}  // namespace

std::vector<std::pair<int, std::string>> pis_situations() {
  return situations(
      "SELECT btrim(cstp_pkey::text)::int, btrim(cstp_pkey::text) || ' - ' ||"
      " COALESCE(cstp_descricao::text, '') FROM Situacao_Tributaria_PIS"
      " WHERE btrim(cstp_pkey::text) ~ '^[0-9]{1,9}$' ORDER BY cstp_pkey");
}

std::vector<std::pair<int, std::string>> cofins_situations() {
  return situations(
      "SELECT btrim(cstc_pkey::text)::int, btrim(cstc_pkey::text) || ' - ' ||"
      " COALESCE(cstc_descricao::text, '') FROM Situacao_Tributaria_COFINS"
      " WHERE btrim(cstc_pkey::text) ~ '^[0-9]{1,9}$' ORDER BY cstc_pkey");
}

bool cfop_exists(const std::string& cfop) {
  return !conn().open("SELECT 1 FROM Fiscal_Classification WHERE clas_pkey = $1", {cfop}).EOF_();
}

bool cst_ipi_exists(const std::string& cst) {
  return !conn().open("SELECT 1 FROM Situacao_Tributaria_IPI WHERE csti_pkey = $1", {cst}).EOF_();
}

bool csosn_exists(const std::string& csosn) {
  return !conn().open("SELECT 1 FROM Simples_Nacional_CSON WHERE cson_pkey = $1", {csosn}).EOF_();
}

std::optional<Carrier> carrier(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT carr_code, carr_desc, carr_docu_01, carr_docu_02, carr_adrr, carr_numb, carr_comp,"
      " carr_neib, carr_zip, carr_city, carr_stat FROM Carrier WHERE carr_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  Carrier c;
  c.code = trimmed(rs, "carr_code");
  c.name = trimmed(rs, "carr_desc");
  c.docu_01 = trimmed(rs, "carr_docu_01");
  c.docu_02 = trimmed(rs, "carr_docu_02");
  c.adrr = trimmed(rs, "carr_adrr");
  c.numb = trimmed(rs, "carr_numb");
  c.comp = trimmed(rs, "carr_comp");
  c.neib = trimmed(rs, "carr_neib");
  c.zip = trimmed(rs, "carr_zip");
  c.city = trimmed(rs, "carr_city");
  c.stat = trimmed(rs, "carr_stat");
  return c;
}

std::string carrier_name(const std::string& key) {
  const std::optional<Carrier> c = carrier(key);
  return c ? c->name : std::string();
}

std::vector<std::string> freight_modes() {
  return core::first_column(
      conn().open("SELECT stfrt_id::text || ' - ' || COALESCE(stfrt_nome::text, '') FROM"
                  " SPED_Tipo_Frete WHERE stfrt_id IS NOT NULL ORDER BY stfrt_id"));
}

std::optional<Party> customer(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT cust_code, cust_desc, cust_adrr, cust_numb, cust_comp, cust_neib, cust_city,"
      " cust_coun, cust_stat, cust_zip, cust_bill_adrr, cust_bill_numb, cust_bill_comp,"
      " cust_bill_neib, cust_bill_city, cust_bill_coun, cust_bill_stat, cust_bill_zip,"
      " cust_docu_01, cust_docu_02, cust_docu_03, cust_suframa, cust_is___ente,"
      " cust_consumidor_final, cust_status FROM Customer WHERE cust_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  Party p;
  p.code = trimmed(rs, "cust_code");
  p.name = trimmed(rs, "cust_desc");
  p.adrr = trimmed(rs, "cust_adrr");
  p.numb = trimmed(rs, "cust_numb");
  p.comp = trimmed(rs, "cust_comp");
  p.neib = trimmed(rs, "cust_neib");
  p.city = trimmed(rs, "cust_city");
  p.coun = trimmed(rs, "cust_coun");
  p.stat = trimmed(rs, "cust_stat");
  p.zip = text_of(rs, "cust_zip");
  p.bill_adrr = trimmed(rs, "cust_bill_adrr");
  p.bill_numb = trimmed(rs, "cust_bill_numb");
  p.bill_comp = trimmed(rs, "cust_bill_comp");
  p.bill_neib = trimmed(rs, "cust_bill_neib");
  p.bill_city = trimmed(rs, "cust_bill_city");
  p.bill_coun = trimmed(rs, "cust_bill_coun");
  p.bill_stat = trimmed(rs, "cust_bill_stat");
  p.bill_zip = text_of(rs, "cust_bill_zip");
  p.docu_01 = trimmed(rs, "cust_docu_01");
  p.docu_02 = trimmed(rs, "cust_docu_02");
  p.docu_03 = trimmed(rs, "cust_docu_03");
  p.suframa = trimmed(rs, "cust_suframa");
  p.legal_entity = trimmed(rs, "cust_is___ente") == "1";
  p.final_consumer = flag(rs, "cust_consumidor_final");
  p.status = trimmed(rs, "cust_status");
  return p;
}

std::optional<Party> distributor(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT dist_code, dist_desc, dist_adrr, dist_numb, dist_comp, dist_neib, dist_city,"
      " dist_coun, dist_stat, dist_zip, dist_docu_01, dist_docu_02, dist_suframa,"
      " dist_is___ente FROM Distributor WHERE dist_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  Party p;
  p.code = trimmed(rs, "dist_code");
  p.name = trimmed(rs, "dist_desc");
  p.adrr = p.bill_adrr = trimmed(rs, "dist_adrr");
  p.numb = p.bill_numb = trimmed(rs, "dist_numb");
  p.comp = p.bill_comp = trimmed(rs, "dist_comp");
  p.neib = p.bill_neib = trimmed(rs, "dist_neib");
  p.city = p.bill_city = trimmed(rs, "dist_city");
  p.coun = p.bill_coun = trimmed(rs, "dist_coun");
  p.stat = p.bill_stat = trimmed(rs, "dist_stat");
  p.zip = p.bill_zip = text_of(rs, "dist_zip");
  p.docu_01 = trimmed(rs, "dist_docu_01");
  p.docu_02 = trimmed(rs, "dist_docu_02");
  p.suframa = trimmed(rs, "dist_suframa");
  p.legal_entity = trimmed(rs, "dist_is___ente") == "1";
  return p;
}

std::string distributor_code_by_document(const std::string& digits) {
  return first_text(
      "SELECT dist_code FROM Distributor WHERE dist_docu_01 = $1 ORDER BY dist_pkey LIMIT 1",
      {db::Value(digits)});
}

std::string customer_code_by_document(const std::string& digits) {
  return first_text(
      "SELECT cust_code FROM Customer WHERE cust_docu_01 = $1 ORDER BY cust_pkey LIMIT 1",
      {db::Value(digits)});
}

std::string seller_name(const std::string& key) {
  return first_text("SELECT sell_alia FROM Seller WHERE sell_pkey = $1", {db::Value(key)});
}

std::string cash_flow_name(const std::string& key) {
  return first_text("SELECT cafl_desc FROM Cash_Flow WHERE cafl_pkey = $1", {db::Value(key)});
}

std::optional<Terms> installmenting(const std::string& key) {
  db::Recordset head =
      conn().open("SELECT tall_util_day, tall_desvio FROM Installmenting WHERE tall_pkey = $1",
                  {db::Value(key)});
  if (head.EOF_()) return std::nullopt;
  Terms t;
  const db::Value rule = head.Fields("tall_util_day").Value();
  t.util_day = rule.is_null() ? 1 : static_cast<int>(rule.to_long());
  t.desvio = trimmed(head, "tall_desvio");
  db::Recordset rs = conn().open(
      "SELECT tald_days, tald_perc FROM Installmenting_Day WHERE tald_tall_fkey = $1"
      " ORDER BY tald_sequ, tald_pkey",
      {db::Value(key)});
  for (; !rs.EOF_(); rs.MoveNext())
    t.days.push_back({static_cast<long>(number(rs, "tald_days")), number(rs, "tald_perc")});
  return t;
}

std::string installmenting_name(const std::string& key) {
  return first_text(
      "SELECT tall_desc FROM Installmenting WHERE tall_pkey = $1 AND COALESCE(tall_inativo, 0)"
      " = 0",
      {db::Value(key)});
}

std::vector<Entry> payment_types(bool days_ahead, const std::string& customer_key) {
  return entries(
      conn().open("SELECT acpa_pkey::text || ' - ' || btrim(acpa_nome::text), acpa_pkey::text"
                  " FROM Account_Payment_Type WHERE acpa_tipo_uso IN (1, $1)"
                  " AND (NOT EXISTS (SELECT 1 FROM Customer_Account_Payment_Type WHERE"
                  " cupt_cust_fkey = $2) OR acpa_pkey IN (SELECT cupt_acpa_fkey FROM"
                  " Customer_Account_Payment_Type WHERE cupt_cust_fkey = $2)) ORDER BY acpa_pkey",
                  {db::Value(days_ahead ? 2 : 3), db::Value(customer_key)}));
}

std::set<std::string> billable_cfops(const std::set<std::string>& cfops) {
  std::set<std::string> out;
  if (cfops.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT btrim(clas_pkey::text) FROM Fiscal_Classification WHERE clas_pkey = ANY($1::text[])"
      " AND COALESCE(clas_faturamento, 0) <> 0",
      {db::Value(core::text_array({cfops.begin(), cfops.end()}))});
  for (; !rs.EOF_(); rs.MoveNext()) out.insert(vb::UCase(text_of(rs, 0)));
  return out;
}

std::map<std::string, Product> products(const std::set<std::string>& keys) {
  std::map<std::string, Product> out;
  if (keys.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT btrim(prod_pkey::text) AS k, prod_bar__code, prod_desc, prod_unit, prod_fisc_clas,"
      " prod_peso_bruto, prod_peso_liquido FROM Product WHERE prod_pkey = ANY($1::text[])",
      {db::Value(core::text_array({keys.begin(), keys.end()}))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    Product p;
    p.key = text_of(rs, "k");
    p.code = trimmed(rs, "prod_bar__code");
    p.description = trimmed(rs, "prod_desc");
    p.unit = trimmed(rs, "prod_unit");
    p.ncm = trimmed(rs, "prod_fisc_clas");
    p.gross_weight = number(rs, "prod_peso_bruto");
    p.net_weight = number(rs, "prod_peso_liquido");
    out.emplace(vb::UCase(p.key), p);
  }
  return out;
}

std::string product_code(const std::string& key) {
  return first_text("SELECT prod_bar__code FROM Product WHERE prod_pkey = $1", {db::Value(key)});
}

std::map<std::string, ImportProduct> products_by_code(const std::vector<std::string>& codes) {
  std::map<std::string, ImportProduct> out;
  if (codes.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT DISTINCT ON (prod_bar__code) prod_bar__code::text AS code, prod_pkey, prod_desc,"
      " prod_unit, prod_fisc_clas, prod_desc_tecn, prod_prmo_fkey, prod_trib_situ_a,"
      " prod_trib_situ, prod_buy__pric, prod_sell_price, prod_defa_tax1, prod_defa_tax1_base,"
      " prod_defa_tax2, prod_defa_tax3 FROM Product WHERE prod_bar__code = ANY($1::text[])"
      " ORDER BY prod_bar__code, prod_pkey",
      {db::Value(core::text_array(codes))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ImportProduct p;
    p.key = trimmed(rs, "prod_pkey");
    p.code = trimmed(rs, "code");
    p.description = trimmed(rs, "prod_desc");
    p.unit = trimmed(rs, "prod_unit");
    p.ncm = trimmed(rs, "prod_fisc_clas");
    p.tecn = trimmed(rs, "prod_desc_tecn");
    p.prmo = trimmed(rs, "prod_prmo_fkey");
    p.sit_a = trimmed(rs, "prod_trib_situ_a");
    p.sit_b = trimmed(rs, "prod_trib_situ");
    p.buy_price = number(rs, "prod_buy__pric");
    p.sell_price = number(rs, "prod_sell_price");
    p.icms = number(rs, "prod_defa_tax1");
    p.icms_base = number(rs, "prod_defa_tax1_base");
    p.ipi = number(rs, "prod_defa_tax2");
    p.iss = number(rs, "prod_defa_tax3");
    out.emplace(vb::UCase(text_of(rs, "code")), p);
  }
  return out;
}

ValidationFacts validation_facts(const std::string& moty_key, const std::string& user_key,
                                 bool customer_recipient, const std::string& recipient_key,
                                 const std::string& series, const std::string& deli_city,
                                 const std::string& bill_city, const std::string& country,
                                 const std::string& deli_state, const std::string& bill_state) {
  db::Recordset rs = conn().open(
      "SELECT (SELECT count(*) FROM Moviment_Type_User WHERE mtyu_moty_fkey = $1 AND"
      "  mtyu_nota = 1) AS type_rows,"
      " (SELECT count(*) FROM Moviment_Type_User WHERE mtyu_moty_fkey = $1 AND mtyu_nota = 1"
      "  AND mtyu_cuse_fkey = $2) AS user_rows,"
      " (SELECT COALESCE(moty_controle_remessas, 0) FROM Moviment_Type WHERE moty_pkey = $1)"
      "  AS remessas,"
      " CASE WHEN $3::boolean THEN (SELECT cust_is___ente::text FROM Customer WHERE"
      "  cust_pkey = $4) ELSE (SELECT dist_is___ente::text FROM Distributor WHERE"
      "  dist_pkey = $4) END AS ente,"
      " (SELECT seri_modelo FROM Fiscal_Series WHERE seri_pkey = $5) AS modelo,"
      " (SELECT city_ibge_code FROM Cities WHERE city_desc = $6 ORDER BY city_ibge_code DESC"
      "  NULLS LAST LIMIT 1) AS deli_ibge,"
      " (SELECT city_ibge_code FROM Cities WHERE city_desc = $7 ORDER BY city_ibge_code DESC"
      "  NULLS LAST LIMIT 1) AS bill_ibge,"
      " (SELECT coun_codigo_bacen FROM Country WHERE coun_desc = $8 ORDER BY coun_codigo_bacen"
      "  DESC NULLS LAST LIMIT 1) AS bacen,"
      " EXISTS (SELECT 1 FROM State_Province WHERE stap_alia = $9) AS deli_state,"
      " EXISTS (SELECT 1 FROM State_Province WHERE stap_alia = $10) AS bill_state",
      {db::Value(moty_key), db::Value(user_key), db::Value(customer_recipient),
       db::Value(recipient_key), db::Value(series), db::Value(deli_city), db::Value(bill_city),
       db::Value(country), db::Value(deli_state), db::Value(bill_state)});
  ValidationFacts f;
  f.type_user_rows = rs.Fields("type_rows").Value().to_long();
  f.type_user_for_user = rs.Fields("user_rows").Value().to_long();
  f.controle_remessas = flag(rs, "remessas");
  f.legal_entity = trimmed(rs, "ente") == "1";
  f.series_model = trimmed(rs, "modelo");
  f.deli_ibge = trimmed(rs, "deli_ibge");
  f.bill_ibge = trimmed(rs, "bill_ibge");
  f.bacen = trimmed(rs, "bacen");
  f.deli_state = rs.Fields("deli_state").Value().to_bool();
  f.bill_state = rs.Fields("bill_state").Value().to_bool();
  return f;
}

std::optional<Vehicle> vehicle(const std::string& key) {
  db::Recordset rs = conn().open("SELECT veic_chapa, veic_uf FROM Veiculos WHERE veic_pkey = $1",
                                 {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Vehicle{trimmed(rs, "veic_chapa"), trimmed(rs, "veic_uf")};
}

namespace {
std::vector<std::string> used_values(const char* sql) {
  std::vector<std::string> out;
  db::Recordset rs = conn().open(sql);
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string v = trimmed(rs, 0);
    if (!v.empty()) out.push_back(v);
  }
  return out;
}
}  // namespace

std::vector<std::string> used_species() {
  return used_values("SELECT DISTINCT fiou_carr_espe FROM Fiscal_Document_Out");
}

std::vector<std::string> used_brands() {
  return used_values("SELECT DISTINCT fiou_carr_marc FROM Fiscal_Document_Out");
}

}  // namespace invoicing::manual
