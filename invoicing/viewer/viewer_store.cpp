#include "invoicing/viewer/viewer_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"

namespace invoicing::viewer::store {
namespace {

db::Connection& conn() { return Session().Connection(); }

db::Recordset by_key(const char* sql, const std::string& key) {
  return conn().open(sql, {db::Value(key)});
}

std::string first_text(const char* sql, const std::string& key) {
  db::Recordset rs = by_key(sql, key);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// One sum over the document's items, 0 when there is nothing to sum.
#define VOQ_ITEM_SUM(column, alias)       \
  " (SELECT COALESCE(SUM(i." column       \
  "), 0) FROM Fiscal_Document_Out_Item i" \
  " WHERE i.fiot_fiou_fkey = f.fiou_pkey) AS " alias
#define VOQ_IBSCBS_SUM(column, alias)                                       \
  " (SELECT COALESCE(SUM(t." column                                         \
  "), 0) FROM Fiscal_Document_Out_Item i"                                   \
  " JOIN Fiscal_Document_Out_Item_IBSCBS t ON t.fiotic_fiot_id = i.fiot_id" \
  " WHERE i.fiot_fiou_fkey = f.fiou_pkey) AS " alias

constexpr const char* kHeader =
    "SELECT c.cust_is___ente, d.dist_is___ente, f.*, s.sell_alia, c.cust_retem_issqn, x.*, dl.*,"
    VOQ_ITEM_SUM("fiot_desoneracao_icms", "Total_ICMS_Desonerado") ","
    VOQ_ITEM_SUM("fiot_icms_vBCFCP", "Total_vBCFCP") ","
    VOQ_ITEM_SUM("fiot_icms_vFCP", "Total_vFCP") ","
    VOQ_ITEM_SUM("fiot_icms_vBCFCPST", "Total_vBCFCPST") ","
    VOQ_ITEM_SUM("fiot_icms_vFCPST", "Total_vFCPST") ","
    VOQ_ITEM_SUM("fiot_pisst_vBC", "Total_pisst_vBC") ","
    VOQ_ITEM_SUM("fiot_pisst_vPIS", "Total_pisst_vPIS") ","
    VOQ_ITEM_SUM("fiot_cofinsst_vBC", "Total_cofinsst_vBC") ","
    VOQ_ITEM_SUM("fiot_cofinsst_vCOFINS", "Total_cofinsst_vCOFINS") ","
    VOQ_ITEM_SUM("fiot_vIPIDevol", "Total_vIPIDevol") ","
    VOQ_IBSCBS_SUM("fiotic_gIBSCBS_vBC", "Total_gIBSCBS_vBC") ","
    VOQ_IBSCBS_SUM("fiotic_gIBSCBS_gIBSUF_vIBSUF", "Total_vIBSUF") ","
    VOQ_IBSCBS_SUM("fiotic_gIBSCBS_gIBSMun_vIBSMun", "Total_vIBSMun") ","
    VOQ_IBSCBS_SUM("fiotic_gIBSCBS_gCBS_vCBS", "Total_vCBS")
    " FROM Fiscal_Document_Out f"
    " LEFT JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = f.fiou_pkey"
    " LEFT JOIN Fiscal_Document_Out_Delivery dl ON dl.fdodl_fiou_fkey = f.fiou_pkey"
    " LEFT JOIN Seller s ON f.fiou_sell_fkey = s.sell_pkey"
    " LEFT JOIN Customer c ON f.fiou_cust_fkey = c.cust_pkey"
    " LEFT JOIN Distributor d ON f.fiou_dist_fkey = d.dist_pkey"
    " WHERE f.fiou_pkey = $1";

#undef VOQ_ITEM_SUM
#undef VOQ_IBSCBS_SUM

// The product marks that tint the rows come with the items, so a row needs no look-ups.
constexpr const char* kItems =
    "SELECT (SELECT COUNT(0) FROM Kardex_Lote WHERE klot_kard_fkey::text = i.fiot_kard_fkey)"
    " AS Lotes, i.*, t.*, p.prod_fisc_clas,"
    " COALESCE(a.almx_desc, '<NÃO MOVIMENTADO>') AS almx_desc,"
    " p.prod_type, p.prod_prmo_fkey, p.prod_prco_fkey,"
    " EXISTS (SELECT 1 FROM Product_Receita r WHERE r.prre_prod_fkey = i.fiot_prod_fkey)"
    " AS has_receita"
    " FROM Fiscal_Document_Out_Item i"
    " JOIN Product p ON i.fiot_prod_fkey = p.prod_pkey"
    " LEFT JOIN Kardex k ON k.kard_pkey::text = i.fiot_kard_fkey"
    " LEFT JOIN Almoxarifados a ON k.kard_almx_fkey = a.almx_pkey"
    " LEFT JOIN Fiscal_Document_Out_Item_IBSCBS t ON t.fiotic_fiot_id = i.fiot_id"
    " WHERE i.fiot_fiou_fkey = $1 ORDER BY i.fiot_sequ, i.fiot_pkey";

}  // namespace

db::Recordset header(const std::string& key) { return by_key(kHeader, key); }

db::Recordset extension(const std::string& key) {
  return by_key("SELECT * FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1", key);
}

db::Recordset items(const std::string& key) { return by_key(kItems, key); }

db::Recordset receivables(const std::string& key) {
  return by_key(
      "SELECT tore_docu_numb AS \"Documento\", tore_orig_due__date AS \"Vencimento\","
      " tore_valu AS \"Valor Emissão\", tore_valu_liqu AS \"Valor Líquido\", tore_pkey"
      " FROM Account_ToReceive WHERE tore_fiou_fkey = $1"
      " ORDER BY tore_docu_numb, tore_orig_due__date, tore_pkey",
      key);
}

db::Recordset events(const std::string& key) {
  return by_key(
      "SELECT fdov_descEvento AS \"Tipo Evento\", fdov_dhRegEvento AS \"Data Registro\","
      " fdov_xEvento AS \"Descrição Evento\","
      " fdov_cStat || ' - ' || COALESCE(nfes_descricao, 'ERRO! NÃO ENCONTRADO!') AS \"Status\","
      " fdov_nProt AS \"N° Protocolo\", fdov_xCorrecao"
      " FROM Fiscal_Document_Out_Events LEFT JOIN NFe_Stat ON fdov_cStat = nfes_cStat"
      " WHERE fdov_fiou_fkey = $1 ORDER BY fdov_tpEvento, fdov_nSeqEvento",
      key);
}

bool last_event_printable(const std::string& key) {
  db::Recordset rs = by_key(
      "SELECT nfes_rejeicao, nfes_denegacao FROM Fiscal_Document_Out_Events"
      " JOIN NFe_Stat ON fdov_cStat = nfes_cStat WHERE fdov_fiou_fkey = $1"
      " ORDER BY fdov_nSeqEvento DESC LIMIT 1",
      key);
  if (rs.EOF_()) return false;
  const db::Value rejected = rs.Fields(0).Value();
  const db::Value denied = rs.Fields(1).Value();
  if (rejected.is_null() || denied.is_null()) return false;
  return rejected.to_long() == 0 && denied.to_long() == 0;
}

db::Recordset referenced(const std::string& key) {
  return by_key(
      "SELECT CASE WHEN COALESCE(r.fdorf_referenciada_fiou_fkey, '') <> '' THEN 'Nossa Nota'"
      " WHEN COALESCE(r.fdorf_referenciada_fiin_fkey, '') <> '' THEN 'Nota de Terceiros'"
      " WHEN COALESCE(r.fdorf_referenciada_chave_acesso_avulsa, '') <> '' THEN 'Chv Manual'"
      " ELSE '?? DESCONHECIDO ??' END AS \"Origem\","
      " CASE WHEN COALESCE(r.fdorf_referenciada_fiou_fkey, '') <> '' THEN o.fiou_docu_numb::text"
      " WHEN COALESCE(r.fdorf_referenciada_fiin_fkey, '') <> '' THEN n.fiin_code::text"
      " WHEN COALESCE(r.fdorf_referenciada_chave_acesso_avulsa, '') <> '' THEN 'Chv Manual'"
      " ELSE '?? DESCONHECIDO ??' END AS \"Numero\","
      " CASE WHEN COALESCE(r.fdorf_referenciada_fiou_fkey, '') <> '' THEN o.fiou_date"
      " WHEN COALESCE(r.fdorf_referenciada_fiin_fkey, '') <> '' THEN n.fiin_date"
      " ELSE timestamp '1900-01-01' END AS \"Emissão\","
      " CASE WHEN COALESCE(r.fdorf_referenciada_chave_acesso_avulsa, '') <> ''"
      " THEN r.fdorf_referenciada_chave_acesso_avulsa::text ELSE '*' END AS \"Emitente\","
      " r.fdorf_referenciada_fiou_fkey, r.fdorf_referenciada_fiin_fkey, r.fdorf_pkey"
      " FROM Fiscal_Document_Out_Referenciada r"
      " LEFT JOIN Fiscal_Document_Out o ON r.fdorf_referenciada_fiou_fkey = o.fiou_pkey"
      " LEFT JOIN Fiscal_Document_In n ON r.fdorf_referenciada_fiin_fkey = n.fiin_pkey"
      " WHERE r.fdorf_fiou_fkey = $1 ORDER BY r.fdorf_pkey",
      key);
}

db::Recordset collection_documents(const std::string& key) {
  return by_key(
      "SELECT CASE WHEN btrim(topa_doc_arrecadacao_codigo) = '0'"
      " THEN '0 - Documento Estadual de Arrecadação'"
      " WHEN btrim(topa_doc_arrecadacao_codigo) = '1' THEN '1 - GNRE' END AS \"Tipo\","
      " topa_doc_arrecadacao_uf AS \"UF\", topa_doc_arrecadacao_documento AS \"Documento\","
      " topa_due__date AS \"Vencimento\", topa_valu AS \"Valor\", topa_pkey"
      " FROM Account_ToPay WHERE topa_fiou_fkey = $1"
      " AND COALESCE(topa_doc_arrecadacao_codigo, '') <> '' ORDER BY topa_pkey",
      key);
}

db::Recordset entry_packing_lists(const std::string& key) {
  return by_key(
      "SELECT rment_documento, rment_data_criacao, rment_id FROM Romaneio_Entrada"
      " WHERE rment_fiou_fkey = $1 ORDER BY rment_id",
      key);
}

db::Recordset production_packing_lists(const std::string& key) {
  return by_key(
      "SELECT o.pror_docu_numb, m.prom_qty_sequencia, m.prom_pkey"
      " FROM Production_Order_Moviment m LEFT JOIN Production_Order o"
      " ON m.prom_pror_fkey = o.pror_pkey WHERE m.prom_romaneio_fiou_fkey = $1"
      " ORDER BY m.prom_pkey",
      key);
}

std::vector<std::string> xml_readers(const std::string& key) {
  return core::first_column(
      by_key("SELECT btrim(fdoax_cnpj_cpf) FROM Fiscal_Document_Out_Acesso_XML"
             " WHERE fdoax_fiou_fkey = $1 ORDER BY fdoax_cnpj_cpf",
             key));
}

std::vector<OriginDocument> origin_documents(const std::string& key) {
  std::vector<OriginDocument> out;
  db::Recordset rs = by_key(
      "SELECT btrim(v.vivi_docu_numb), 'PEDIDO DE VENDA', s.fise_vivi_fkey FROM"
      " (SELECT DISTINCT fise_vivi_fkey FROM Fiscal_Document_Out_Sell_Order"
      " WHERE fise_fiou_fkey = $1::text) s LEFT JOIN Sell_Order v ON v.vivi_pkey = s.fise_vivi_fkey"
      " UNION ALL"
      " SELECT btrim(b.buac_code), 'VALE', a.fiba_buac_fkey FROM"
      " (SELECT DISTINCT fiba_buac_fkey FROM Fiscal_Document_Out_Buyer_Account"
      " WHERE fiba_fiou_fkey = $1::text) a LEFT JOIN Buyer_Account b ON b.buac_pkey = "
      "a.fiba_buac_fkey",
      key);
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  return out;
}

std::string branch_of(const std::string& key) {
  return first_text("SELECT fiou_site FROM Fiscal_Document_Out WHERE fiou_pkey = $1", key);
}

std::string branch_country(const std::string& site_code) {
  return first_text("SELECT site_coun FROM site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
                    site_code);
}

Branch branch(const std::string& site_pkey) {
  db::Recordset rs =
      by_key("SELECT site_alia, site_docu_01 FROM site WHERE site_pkey = $1", site_pkey);
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::text_of(rs, 1)};
}

Series series(const std::string& seri_pkey) {
  db::Recordset rs = by_key(
      "SELECT seri_modelo, seri_name,"
      " COALESCE(seri_nfse_item_unico, 0) <> 0 AND seri_modelo = 'NFSE'"
      " FROM Fiscal_Series WHERE seri_pkey = $1",
      seri_pkey);
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1), rs.Fields(2).Value().to_bool()};
}

std::string seller_alias(const std::string& pkey) {
  return first_text("SELECT sell_alia FROM Seller WHERE sell_pkey = $1", pkey);
}

std::string user_name(const std::string& pkey) {
  return first_text("SELECT cuse_desc FROM VOQ_User WHERE cuse_pkey = $1", pkey);
}

std::string movement_description(const std::string& pkey) {
  return first_text("SELECT moty_desc FROM Moviment_Type WHERE moty_pkey = $1", pkey);
}

std::string movement_kind(const std::string& pkey) {
  return first_text("SELECT moty_tipo FROM Moviment_Type WHERE moty_pkey = $1", pkey);
}

std::string customer_name(const std::string& pkey) {
  return first_text("SELECT cust_desc FROM Customer WHERE cust_pkey = $1", pkey);
}

std::string supplier_name(const std::string& pkey) {
  return first_text("SELECT dist_desc FROM Distributor WHERE dist_pkey = $1", pkey);
}

std::string customer_code(const std::string& pkey) {
  return first_text("SELECT cust_code FROM Customer WHERE cust_pkey = $1", pkey);
}

std::string supplier_code(const std::string& pkey) {
  return first_text("SELECT dist_code FROM Distributor WHERE dist_pkey = $1", pkey);
}

Carrier carrier(const std::string& pkey) {
  db::Recordset rs = by_key(
      "SELECT carr_desc, carr_code, carr_docu_01, carr_docu_02, carr_adrr, carr_numb,"
      " carr_comp, carr_neib, carr_zip, carr_city, carr_stat FROM carrier WHERE carr_pkey = $1",
      pkey);
  if (rs.EOF_()) return {};
  Carrier c;
  c.name = core::trimmed(rs, 0);
  c.found = !c.name.empty();
  std::string* fields[] = {&c.code, &c.docu_01, &c.docu_02, &c.adrr, &c.numb,
                           &c.comp, &c.neib,    &c.zip,     &c.city, &c.stat};
  for (int i = 0; i < 10; ++i) *fields[i] = core::trimmed(rs, i + 1);
  return c;
}

std::vector<std::string> freight_modes() {
  std::vector<std::string> out;
  db::Recordset rs =
      conn().open("SELECT stfrt_id, stfrt_nome FROM sped_tipo_frete ORDER BY stfrt_id");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1));
  return out;
}

std::vector<std::pair<std::string, std::string>> note_types() {
  std::vector<std::pair<std::string, std::string>> out;
  db::Recordset rs = conn().open(
      "SELECT sopo_desc, sopo_pkey FROM Sell_Order_Position ORDER BY sopo_desc, sopo_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(core::trimmed(rs, 0), core::trimmed(rs, 1));
  return out;
}

std::vector<std::string> purposes() {
  std::vector<std::string> out;
  db::Recordset rs =
      conn().open("SELECT finNFe_id, finNFe_descricao FROM SPED_NFe_finNFe ORDER BY finNFe_id");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1));
  return out;
}

std::vector<std::string> foreign_states() {
  std::vector<std::string> out;
  db::Recordset rs = conn().open(
      "SELECT stap_alia, stap_desc FROM State_Province WHERE stap_coun_fkey <> '01001'"
      " ORDER BY stap_ibge_code");
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(core::trimmed(rs, 0));
  return out;
}

std::vector<FiscalHistory> fiscal_histories() {
  std::vector<FiscalHistory> out;
  db::Recordset rs = conn().open(
      "SELECT hifs_id, hifs_code, hifs_desc, hifs_nome FROM Historicos_Fiscais"
      " WHERE RTRIM(LTRIM(ISNULL(hifs_code, ''))) <> '' ORDER BY hifs_code, hifs_id");
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::string name = core::trimmed(rs, "hifs_nome");
    if (name.empty()) name = core::trimmed(rs, "hifs_desc");
    out.push_back({core::trimmed(rs, "hifs_id"), core::trimmed(rs, "hifs_code"), name});
  }
  return out;
}

}  // namespace invoicing::viewer::store
