#include "purchasing/inbound/store/inbound_store.h"

#include <map>
#include <utility>

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/text/value_helpers.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/store/store_reads.h"

namespace purchasing::inbound::store {

namespace {

// An empty text goes to the column as NULL.
db::Value text_or_null(const std::string& s) {
  const std::string t = vb::Trim(s);
  return t.empty() ? db::Value::null() : db::Value(t);
}

// The saved taxes keep two decimals, rounded as the screen shows them.
vb::Currency rounded(vb::Currency c) { return vb::round_half_away(c, 2); }

std::string user_description(db::Connection& conn, const std::string& user_key) {
  const std::string key = vb::Trim(user_key);
  if (key.empty()) return {};
  db::Recordset rs = conn.open("SELECT cuse_desc FROM VOQ_User WHERE cuse_pkey = $1", {key});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "cuse_desc");
}

std::string city_caption(db::Connection& conn, const std::string& code) {
  if (code.empty()) return {};
  db::Recordset rs = conn.open(
      "SELECT city_uf, city_desc FROM Cities WHERE city_ibge_code = $1 ORDER BY city_ibge_code"
      " LIMIT 1",
      {code});
  if (rs.EOF_()) return {};
  return core::text_of(rs, "city_uf") + " - " + core::text_of(rs, "city_desc");
}

void fill_header(db::Connection& conn, const db::Recordset& rs, InboundDocument& doc) {
  InboundDocumentValues& v = doc.values;
  doc.key = core::text_of(rs, "fiin_pkey");
  v.filial = core::trimmed(rs, "fiin_site");
  doc.numero = core::text_of(rs, "fiin_code");
  doc.serie = core::trimmed(rs, "fiin_type");
  doc.dist_fkey = core::trimmed(rs, "fiin_dist_fkey");
  doc.cust_fkey = core::trimmed(rs, "fiin_cust_fkey");
  v.emitente_fornecedor = rs.Fields("fiin_cust_fkey").Value().is_null();
  v.emitente_codigo = vb::Mid(v.emitente_fornecedor ? core::text_of(rs, "fiin_dist_fkey")
                                                    : core::text_of(rs, "fiin_cust_fkey"),
                              3);
  doc.moty = core::trimmed(rs, "fiin_moty_fkey");
  doc.clas = core::trimmed(rs, "fiin_clas_fkey");
  if (auto d = date_or_none(rs, "fiin_in___date")) doc.data_entrada = *d;
  if (auto d = date_or_none(rs, "fiin_date")) doc.data_emissao = *d;

  v.total_produtos = currency_of(rs, "fiin_prod_valu");
  v.icms_valor = currency_of(rs, "fiin_tax1_valu");
  v.ipi_valor = currency_of(rs, "fiin_tax2_valu");
  v.iss_valor = currency_of(rs, "fiin_tax3_valu");
  v.icms_st_valor = currency_of(rs, "fiin_tax4_valu");
  v.icms_base = currency_of(rs, "fiin_tax1_basi");
  v.ipi_base = currency_of(rs, "fiin_tax2_basi");
  v.iss_base = currency_of(rs, "fiin_tax3_basi");
  v.icms_st_base = currency_of(rs, "fiin_tax4_basi");
  v.frete = currency_of(rs, "fiin_tran_valu");
  v.seguro = currency_of(rs, "fiin_insu_valu");
  v.desconto = currency_of(rs, "fiin_disc_valu");
  v.total_documento = currency_of(rs, "fiin_valu");
  v.despesas = currency_of(rs, "fiin_disp_valu");
  doc.doc_arquivo = core::trimmed(rs, "fiin_doc_arquivo");
  v.bases.icms_financeiro = core::flag(rs, "fiin_fina_base_icms");
  v.bases.icms_frete = core::flag(rs, "fiin_fret_base_icms");
  v.bases.icms_seguro = core::flag(rs, "fiin_segu_base_icms");
  v.bases.icms_ipi = core::flag(rs, "fiin_ipi_base_icms");
  v.bases.ipi_frete = core::flag(rs, "fiin_frete_base_ipi");
  doc.memo = core::trimmed(rs, "fiin_memo");
  doc.nfe_chave_acesso = core::trimmed(rs, "fiin_nfe_chave_acesso");
  doc.nfe_protocolo = core::trimmed(rs, "fiin_nfe_protocolo");
  doc.nfe_xml_filename = core::trimmed(rs, "fiin_nfe_xml_filename");
  doc.has_nfe_xml = !core::trimmed(rs, "fiin_nfe_xml").empty();
  doc.cert_qual = core::flag(rs, "fiin_cert_qual");
  // A stored false is freight billed apart; true or nothing, freight on the document.
  const db::Value embutido = rs.Fields("fiin_frete_embutido").Value();
  const bool apart = !embutido.is_null() && !embutido.is_empty() && embutido.to_long() == 0;
  doc.frete_embutido = !apart;
  v.frete_conhecimento = apart;
  doc.almoxarifado = core::trimmed(rs, "fiin_almx_fkey");
  doc.modelo = core::trimmed(rs, "fiin_fimo_fkey");
  doc.classe_energia = core::trimmed(rs, "fiin_sccee_id");
  doc.classe_gas = core::trimmed(rs, "fiin_sccgs_id");
  doc.classe_agua = core::trimmed(rs, "fiin_sccag_id");
  doc.tipo_ligacao = core::trimmed(rs, "fiin_sctpl_id");
  doc.grupo_tensao = core::trimmed(rs, "fiin_scgrt_id");
  doc.inspecao_data = core::trimmed(rs, "fiin_inspecao_data");
  doc.inspecao = core::flag(rs, "fiin_inspecao") || !doc.inspecao_data.empty();
  doc.inspecao_usuario = user_description(conn, core::text_of(rs, "fiin_inspecao_cuse_fkey"));
  doc.inspecao_memo = core::trimmed(rs, "fiin_inspecao_memo");
  doc.cod_mun_orig = core::trimmed(rs, "fiin_sped_d100_cod_mun_orig");
  doc.cod_mun_dest = core::trimmed(rs, "fiin_sped_d100_cod_mun_dest");
  doc.mun_orig_caption = city_caption(conn, doc.cod_mun_orig);
  doc.mun_dest_caption = city_caption(conn, doc.cod_mun_dest);
  doc.criacao = date_or_none(rs, "fiin_creation_date");
  doc.criacao_usuario = user_description(conn, core::text_of(rs, "fiin_creation_cuse_fkey"));
  doc.atualizacao = date_or_none(rs, "fiin_upda_date");
  doc.atualizacao_usuario = user_description(conn, core::text_of(rs, "fiin_upda_cuse_fkey"));
}

std::optional<InboundService> load_service(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT * FROM Fiscal_Document_In_Service WHERE finsv_fiin_fkey = $1 ORDER BY finsv_pkey"
      " LIMIT 1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  static constexpr const char* kNames[kWithholdings] = {"ISSQN",  "INSS", "PIS",
                                                        "COFINS", "IR",   "CSLL"};
  InboundService s;
  for (int i = 0; i < kWithholdings; ++i) {
    const std::string base = std::string("finsv_retencao_") + kNames[i];
    s.retencoes[i].valor = currency_of(rs, base.c_str());
    s.retencoes[i].codigo = core::trimmed(rs, (base + "_codigo").c_str());
    s.retencoes[i].aliquota = rs.Fields((base + "_Aliq").c_str()).Value().is_null()
                                  ? 0
                                  : rs.Fields((base + "_Aliq").c_str()).Value().to_double();
  }
  s.lista_servico = core::trimmed(rs, "finsv_lisv_fkey");
  s.forma_tributacao = core::trimmed(rs, "finsv_issft_id");
  s.local = core::trimmed(rs, "finsv_isslc_id");
  return s;
}

// The purchase-order links of all the document's items, by item key, in writing order.
std::map<std::string, Fiin_Buyo_Links> load_links(db::Connection& conn, const std::string& key) {
  std::map<std::string, Fiin_Buyo_Links> links;
  for (db::Recordset rs = conn.open(
           "SELECT fioi_fiit_fkey, fioi_buyo_fkey, fioi_buoi_fkey, fioi_qty::text AS fioi_qty"
           " FROM Fiscal_Document_In_Item_Buy_Order_Item"
           " WHERE fioi_fiit_fkey IN (SELECT fiit_pkey FROM Fiscal_Document_In_Item"
           "                          WHERE fiit_fiin_fkey = $1)"
           " ORDER BY fioi_seq",
           {key});
       !rs.EOF_(); rs.MoveNext()) {
    const db::Value q = rs.Fields("fioi_qty").Value();
    links[vb::LCase(core::trimmed(rs, "fioi_fiit_fkey"))].push_back(
        {core::text_of(rs, "fioi_buyo_fkey"), core::text_of(rs, "fioi_buoi_fkey"),
         q.is_null() ? vb::Currency() : vb::Currency::parse(q.to_text()).value_or(vb::Currency())});
  }
  return links;
}

Cls_Fiin_Fiit_XML read_source(const FieldReader& rs) {
  Cls_Fiin_Fiit_XML x;
  x.XML_nItem = static_cast<int>(vb::Round(read_number(rs, "fitsr_nItem", 2)));
  x.XML_cProd = trimmed(rs, "fitsr_cProd");
  x.XML_cEan = trimmed(rs, "fitsr_cEAN");
  x.XML_xProd = trimmed(rs, "fitsr_xProd");
  x.XML_NCM = trimmed(rs, "fitsr_NCM");
  x.XML_CFOP = trimmed(rs, "fitsr_CFOP");
  x.XML_uCom = trimmed(rs, "fitsr_uCom");
  x.XML_qCom = read_number(rs, "fitsr_qCom", 2);
  x.XML_vUnCom = read_number(rs, "fitsr_vUnCom", 2);
  x.XML_uTrib = trimmed(rs, "fitsr_uTrib");
  x.XML_qTrib = read_number(rs, "fitsr_qTrib", 2);
  x.XML_vUnTrib = read_number(rs, "fitsr_vUnTrib", 2);
  x.XML_vProd = read_number(rs, "fitsr_vProd", 2);
  x.XML_vFrete = read_number(rs, "fitsr_vFrete", 2);
  x.XML_vSeg = read_number(rs, "fitsr_vSeg", 2);
  x.XML_vDesc = read_number(rs, "fitsr_vDesc", 2);
  x.XML_vOutro = read_number(rs, "fitsr_vOutro", 2);
  // The retained ST values come back too, so a second save keeps what the first stored.
  x.XML_vBCSTRet = read_number(rs, "fitsr_vBCSTRet", 2);
  x.XML_vICMSSTRet = read_number(rs, "fitsr_vICMSSTRet", 2);
  return x;
}

InboundItemValues read_item(const FieldReader& rs, std::map<std::string, Fiin_Buyo_Links>& links) {
  InboundItemValues i;
  i.codigo = trimmed(rs, "fiit_prod_bar__code");
  i.descricao = trimmed(rs, "fiit_prod_desc");
  i.qtde = read_number(rs, "fiit_qty", 2);
  i.recebido = read_number(rs, "fiit_recebido", 2);
  i.unitario = read_number(rs, "fiit_unit_pric", 2);
  i.total = vb::Currency::from_double(read_number(rs, "fiit_qty", 3) *
                                      read_number(rs, "fiit_unit_pric", 3));
  i.cfop = trimmed(rs, "fiit_clas_fkey");
  i.peso_liquido_unitario = read_number(rs, "fiit_peso_liquido_unitario", 2);
  i.cst_a = trimmed(rs, "fiit_prod_trib_situ_a");
  i.cst_b = trimmed(rs, "fiit_prod_trib_situ");
  i.ncm = text_of(rs, "prod_fisc_clas");
  i.icms_rate = read_number(rs, "fiit_tax1_rate", 2);
  i.icms_reduction = read_number(rs, "fiit_tax1_redu", 2);
  i.ipi_rate = read_number(rs, "fiit_tax2_rate", 2);
  // The IPI value shown is the one the rate gives on the total, not the stored one.
  const db::Value ipi_rate = rs.value("fiit_tax2_rate");
  i.valor_ipi = vb::Currency::from_double((ipi_rate.is_null() ? 0.0 : ipi_rate.to_double()) /
                                          100.0 * i.total.to_double());
  i.frete_rat = read_money(rs, "fiit_unit_pric_tran", 2);
  i.desconto_rat = read_money(rs, "fiit_desc_rate", 2);
  i.desp_acess_rat = read_money(rs, "fiit_fina_rate", 2);
  i.seguro_rat = read_money(rs, "fiit_segu_rate", 2);
  i.base_icms_st = read_money(rs, "fiit_valor_base_icms_st", 2);
  i.icms_st = read_money(rs, "fiit_subst_trib_rate", 2);
  i.perc_iva = read_number(rs, "fiit_perc_iva", 2);
  i.acrescimo = read_number(rs, "fiit_diferenca_icms", 2);
  i.custo_total = read_money(rs, "fiit_custo_total", 2);
  i.custo_unit = read_number(rs, "fiit_unit_cust", 2);
  const db::Value upda = rs.value("fiit_upda_cust");
  i.atualiza_custo = upda.is_null() || upda.is_empty() || upda.to_long() != 0;
  i.custo_atual = read_money(rs, "prod_buy__pric", 2);
  i.produto = trimmed(rs, "fiit_prod_fkey");
  i.valor_icms = read_money(rs, "fiit_icms_valor", 2);
  i.base_icms = read_money(rs, "fiit_icms_valor_base", 2);
  i.valor_cred_icms = read_money(rs, "fiit_icms_credito_valor", 2);
  i.base_cred_icms = read_money(rs, "fiit_icms_credito_valor_base", 2);
  i.base_ipi = read_money(rs, "fiit_ipi_valor_base", 2);
  i.valor_cred_ipi = read_money(rs, "fiit_ipi_credito_valor", 2);
  i.base_cred_ipi = read_money(rs, "fiit_ipi_credito_valor_base", 2);
  i.item_key = trimmed(rs, "fiit_pkey");
  i.cst_ipi = trimmed(rs, "fiit_csti_fkey");
  i.cst_pis = trimmed(rs, "fiit_cstp_fkey");
  i.base_cred_pis = read_money(rs, "fiit_pis_credito_base_valor", 2);
  i.pis_rate = read_number(rs, "fiit_pis_aliquota", 2);
  i.valor_cred_pis = read_money(rs, "fiit_pis_credito_valor", 2);
  i.cst_cofins = trimmed(rs, "fiit_cstc_fkey");
  i.base_cred_cofins = read_money(rs, "fiit_cofins_credito_base_valor", 2);
  i.cofins_rate = read_number(rs, "fiit_cofins_aliquota", 2);
  i.valor_cred_cofins = read_money(rs, "fiit_cofins_credito_valor", 2);
  i.moviment_type = trimmed(rs, "fiit_moty_fkey");
  i.numero_fci = vb::Replace(vb::Replace(trimmed(rs, "fiit_numero_fci"), "{", ""), "}", "");
  if (auto it = links.find(vb::LCase(i.item_key)); it != links.end())
    i.pedidos = std::move(it->second);
  if (!trimmed(rs, "fitsr_fiit_pkey").empty()) i.xml = read_source(rs);
  return i;
}

std::vector<InboundItemValues> load_items(db::Connection& conn, const std::string& key) {
  std::map<std::string, Fiin_Buyo_Links> links = load_links(conn, key);
  std::vector<InboundItemValues> items;
  db::Recordset rows = conn.open(
      "SELECT i.*, i.fiit_qty - i.fiit_qtde_pend AS fiit_recebido,"
      "       i.fiit_qty * i.fiit_unit_cust AS fiit_custo_total, s.*,"
      "       p.prod_fisc_clas, p.prod_buy__pric"
      " FROM Fiscal_Document_In_Item i"
      " LEFT JOIN LATERAL (SELECT * FROM Fiscal_Document_In_Item_Source"
      "                    WHERE fitsr_fiit_pkey = i.fiit_pkey"
      "                    ORDER BY fitsr_pkey LIMIT 1) s ON true"
      " LEFT JOIN Product p ON p.prod_pkey = i.fiit_prod_fkey"
      " WHERE i.fiit_fiin_fkey = $1 ORDER BY i.fiit_pkey::text COLLATE \"C\"",
      {key});
  const FieldReader fields(rows);
  for (; !rows.EOF_(); rows.MoveNext()) items.push_back(read_item(fields, links));
  return items;
}

std::vector<InboundInstallment> load_titles(db::Connection& conn, const std::string& key) {
  std::vector<InboundInstallment> titles;
  int n = 0;
  for (db::Recordset rs =
           conn.open("SELECT topa_orig_due__date, topa_valu, topa_pkey FROM Account_ToPay"
                     " WHERE topa_fiin_fkey = $1"
                     " ORDER BY voq_digit_number(btrim(topa_sequ::text)), topa_sequ, topa_pkey",
                     {key});
       !rs.EOF_(); rs.MoveNext()) {
    InboundInstallment t;
    t.numero = std::to_string(++n);
    if (auto d = date_or_none(rs, "topa_orig_due__date")) t.vencimento = *d;
    t.valor = currency_of(rs, "topa_valu");
    t.topa_pkey = core::text_of(rs, "topa_pkey");
    titles.push_back(std::move(t));
  }
  return titles;
}

// A list of columns with their values, turned into an insert or an update with every value a
// parameter; an expression goes into the statement as written by this store.
class Columns {
 public:
  void add(std::string column, db::Value value) {
    names_.push_back(std::move(column));
    params_.push_back(std::move(value));
    sql_.push_back("$" + std::to_string(params_.size()));
  }
  void add_expression(std::string column, std::string expression) {
    names_.push_back(std::move(column));
    sql_.push_back(std::move(expression));
  }
  std::string insert(const std::string& table) const {
    return "INSERT INTO " + table + " (" + joined(names_) + ") VALUES (" + joined(sql_) + ")";
  }
  // The same insert taking its values from a FROM clause written by this store.
  std::string insert_select(const std::string& table, const std::string& from) const {
    return "INSERT INTO " + table + " (" + joined(names_) + ") SELECT " + joined(sql_) + " FROM " +
           from;
  }
  // The update of the row whose `key_column` equals the last parameter added after this.
  std::string update(const std::string& table, const std::string& key_column) {
    std::string sets;
    for (std::size_t i = 0; i < names_.size(); ++i)
      sets += (i ? ", " : "") + names_[i] + " = " + sql_[i];
    params_.push_back(db::Value());  // placeholder, set by the caller through key()
    return "UPDATE " + table + " SET " + sets + " WHERE " + key_column + " = $" +
           std::to_string(params_.size());
  }
  void key(db::Value v) { params_.back() = std::move(v); }
  // A further parameter of the statement, by its placeholder.
  std::string param(db::Value v) {
    params_.push_back(std::move(v));
    return "$" + std::to_string(params_.size());
  }
  std::span<const db::Value> params() const { return params_; }

 private:
  static std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
    return out;
  }
  std::vector<std::string> names_, sql_;
  std::vector<db::Value> params_;
};

db::Value flag_value(bool b) { return db::Value(b ? 1 : 0); }

}  // namespace

std::optional<InboundDocument> load(db::Connection& conn, const std::string& key) {
  db::Recordset rs =
      conn.open("SELECT * FROM Fiscal_Document_In WHERE fiin_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  InboundDocument doc;
  fill_header(conn, rs, doc);
  doc.values.items = load_items(conn, doc.key);
  doc.servico = load_service(conn, doc.key);
  doc.duplicatas = load_titles(conn, doc.key);
  doc.cte_referencias = load_cte_references(conn, doc.key);
  doc.romaneios = load_packing_lists(conn, doc.key);
  if (doc.servico) doc.values.total_retido = doc.servico->total_retido();
  return doc;
}

std::vector<InboundPackingList> load_packing_lists(db::Connection& conn, const std::string& key) {
  std::vector<InboundPackingList> lists;
  for (db::Recordset rs =
           conn.open("SELECT rment_id, rment_documento, rment_data_criacao FROM Romaneio_Entrada"
                     " WHERE rment_fiin_fkey = $1 ORDER BY rment_id",
                     {key});
       !rs.EOF_(); rs.MoveNext()) {
    InboundPackingList l;
    l.id = rs.Fields("rment_id").Value().to_long();
    l.documento = core::trimmed(rs, "rment_documento");
    if (auto d = date_or_none(rs, "rment_data_criacao")) l.criacao = *d;
    lists.push_back(std::move(l));
  }
  return lists;
}

std::vector<InboundCteReference> load_cte_references(db::Connection& conn, const std::string& key) {
  std::vector<InboundCteReference> refs;
  for (db::Recordset rs =
           conn.open("SELECT fiin_code, fiin_valu, fiin_pkey, dist_alia"
                     " FROM Fiscal_Document_In_CTe_Dependency"
                     " INNER JOIN Fiscal_Document_In ON fdicd_referenciada_fiin_fkey = fiin_pkey"
                     " INNER JOIN Distributor ON fiin_dist_fkey = dist_pkey"
                     " WHERE fdicd_fiin_fkey = $1 ORDER BY fdicd_seq",
                     {key});
       !rs.EOF_(); rs.MoveNext())
    refs.push_back({"NF Terceiros", core::trimmed(rs, "fiin_code"), core::trimmed(rs, "dist_alia"),
                    vb::Currency::from_double(read_number(rs, "fiin_valu", 2)),
                    core::text_of(rs, "fiin_pkey"), ""});
  for (db::Recordset rs =
           conn.open("SELECT fiou_docu_numb, fiou_valu, fiou_pkey, fiou_cust_desc"
                     " FROM Fiscal_Document_In_CTe_Dependency"
                     " INNER JOIN Fiscal_Document_Out ON fdicd_referenciada_fiou_fkey = fiou_pkey"
                     " WHERE fdicd_fiin_fkey = $1 ORDER BY fdicd_seq",
                     {key});
       !rs.EOF_(); rs.MoveNext())
    refs.push_back({"NF Própria", core::trimmed(rs, "fiou_docu_numb"),
                    core::trimmed(rs, "fiou_cust_desc"),
                    vb::Currency::from_double(read_number(rs, "fiou_valu", 2)), "",
                    core::text_of(rs, "fiou_pkey")});
  return refs;
}

std::string next_document_key(db::Connection& conn) {
  const std::int64_t n = core::next_number(conn, {.table = "Fiscal_Document_In",
                                                  .column = "fiin_pkey",
                                                  .kind = core::NumberColumn::DigitText,
                                                  .key_prefix = "##"});
  return "##" + Voq_Proc::ZeroFill(std::to_string(n), 20);
}

std::vector<std::string> next_item_keys(db::Connection& conn, int count) {
  std::vector<std::string> keys;
  if (count <= 0) return keys;
  const std::int64_t first = core::next_number(conn, {.table = "Fiscal_Document_In_Item",
                                                      .column = "fiit_pkey",
                                                      .kind = core::NumberColumn::DigitText,
                                                      .key_prefix = "##"});
  for (int i = 0; i < count; ++i)
    keys.push_back("##" + Voq_Proc::ZeroFill(std::to_string(first + i), 36));
  return keys;
}

std::string issuer_code(const InboundDocument& doc) {
  return Voq_Proc::ZeroFill(vb::Trim(doc.values.emitente_codigo), 6);
}

std::string issuer_supplier_key(const InboundDocument& doc, const std::string& company) {
  return doc.issuer_is_customer() ? "01000000" : company + issuer_code(doc);
}

std::optional<DuplicateInbound> locked_duplicate(db::Connection& conn, const InboundDocument& doc,
                                                 const std::string& company) {
  // The same normal forms as the unique indexes of Fiscal_Document_In.
  const db::Value dist(issuer_supplier_key(doc, company));
  const db::Value cust(doc.issuer_is_customer() ? company + issuer_code(doc) : std::string());
  const db::Value serie(vb::Trim(doc.serie)), numero(vb::Trim(doc.numero));
  const db::Value access(vb::Trim(doc.nfe_chave_acesso)), own(vb::Trim(doc.key));
  conn.execute(
      "SELECT pg_advisory_xact_lock(hashtextextended('fiin' || chr(1) || lower($1::text) ||"
      " chr(1) || lower($2::text) || chr(1) || upper(ltrim(btrim($3::text), '0')) || chr(1) ||"
      " upper(ltrim(btrim($4::text), '0')), 0)), CASE WHEN $5::text <> '' THEN"
      " pg_advisory_xact_lock(hashtextextended('fiin-chave' || chr(1) || upper($5::text), 0))"
      " END",
      {dist, cust, serie, numero, access});
  db::Recordset rs = conn.open(
      "SELECT fiin_pkey, btrim(fiin_code) AS numero, btrim(COALESCE(fiin_nfe_chave_acesso, ''))"
      " <> '' AND upper(btrim(fiin_nfe_chave_acesso)) = upper($5::text) AS by_key"
      " FROM Fiscal_Document_In WHERE fiin_pkey <> $6 AND ((fiin_dist_fkey = $1 AND"
      " COALESCE(fiin_cust_fkey, '') = $2 AND upper(ltrim(btrim(COALESCE(fiin_type, '')), '0'))"
      " = upper(ltrim(btrim($3::text), '0')) AND upper(ltrim(btrim(COALESCE(fiin_code, '')),"
      " '0')) = upper(ltrim(btrim($4::text), '0')) AND ltrim(btrim($4::text), '0') <> '') OR"
      " ($5::text <> '' AND upper(btrim(fiin_nfe_chave_acesso)) = upper($5::text)))"
      " ORDER BY fiin_pkey LIMIT 1",
      {dist, cust, serie, numero, access, own});
  if (rs.EOF_()) return std::nullopt;
  return DuplicateInbound{core::text_of(rs, "fiin_pkey"), core::text_of(rs, "numero"),
                          core::flag(rs, "by_key")};
}

bool write_header(db::Connection& conn, const InboundDocument& doc, bool is_new,
                  const HeaderWrite& how) {
  const InboundDocumentValues& v = doc.values;
  Columns c;
  if (is_new) {
    c.add("fiin_pkey", doc.key);
    c.add("fiin_ente", how.company);
    c.add("fiin_site", v.filial);
    c.add("fiin_dist_code", issuer_code(doc));
    c.add("fiin_type", vb::Trim(doc.serie));
    c.add("fiin_code", Voq_Proc::ZeroFill(vb::Trim(doc.numero), 10));
    c.add("fiin_dist_fkey", issuer_supplier_key(doc, how.company));
    c.add("fiin_cust_fkey",
          doc.issuer_is_customer() ? db::Value(how.company + issuer_code(doc)) : db::Value::null());
    c.add("fiin_moty_fkey",
          v.items.empty() ? std::string() : vb::Trim(v.items.front().moviment_type));
    c.add_expression("fiin_creation_date", "GETDATE()");
    c.add("fiin_creation_cuse_fkey", how.user);
  }
  c.add("fiin_clas_fkey", v.items.empty() ? std::string() : vb::Trim(v.items.front().cfop));
  c.add("fiin_date", doc.data_emissao);
  if (how.entry_date_now)
    c.add_expression("fiin_in___date", "GETDATE()");
  else
    c.add("fiin_in___date", doc.data_entrada);
  c.add("fiin_tax1_basi", v.icms_base);
  c.add("fiin_tax2_basi", v.ipi_base);
  c.add("fiin_tax3_basi", v.iss_base);
  c.add("fiin_tax4_basi", v.icms_st_base);
  c.add("fiin_tax1_valu", v.icms_valor);
  c.add("fiin_tax2_valu", v.ipi_valor);
  c.add("fiin_tax3_valu", v.iss_valor);
  c.add("fiin_tax4_valu", v.icms_st_valor);
  c.add("fiin_prod_valu", v.total_produtos);
  c.add("fiin_insu_valu", v.seguro);
  c.add("fiin_tran_valu", v.frete);
  c.add("fiin_disc_valu", v.desconto);
  c.add("fiin_disp_valu", v.despesas);
  c.add("fiin_valu", v.total_documento);
  c.add("fiin_doc_arquivo", doc.doc_arquivo);
  c.add("fiin_fina_base_icms", flag_value(v.bases.icms_financeiro));
  c.add("fiin_fret_base_icms", flag_value(v.bases.icms_frete));
  c.add("fiin_segu_base_icms", flag_value(v.bases.icms_seguro));
  c.add("fiin_ipi_base_icms", flag_value(v.bases.icms_ipi));
  c.add("fiin_frete_base_ipi", flag_value(v.bases.ipi_frete));
  c.add_expression("fiin_expo_date", "NULL");
  if (doc.frete_embutido) c.add("fiin_frete_embutido", flag_value(*doc.frete_embutido));
  c.add("fiin_almx_fkey", doc.almoxarifado);
  c.add("fiin_fimo_fkey", doc.modelo);
  c.add("fiin_memo", vb::Trim(doc.memo));
  c.add("fiin_nfe_chave_acesso", vb::Trim(doc.nfe_chave_acesso));
  c.add("fiin_cert_qual", flag_value(doc.cert_qual));
  c.add("fiin_sccee_id", text_or_null(doc.classe_energia));
  c.add("fiin_sccgs_id", text_or_null(doc.classe_gas));
  c.add("fiin_sccag_id", text_or_null(doc.classe_agua));
  c.add("fiin_sctpl_id", text_or_null(doc.tipo_ligacao));
  c.add("fiin_scgrt_id", text_or_null(doc.grupo_tensao));
  // A recorded inspection is never rewritten by a save.
  if (vb::Trim(doc.inspecao_data).empty())
    c.add("fiin_inspecao", flag_value(how.force_inspection || doc.inspecao));
  c.add("fiin_sped_d100_cod_mun_orig", text_or_null(doc.cod_mun_orig));
  c.add("fiin_sped_d100_cod_mun_dest", text_or_null(doc.cod_mun_dest));
  c.add_expression("fiin_upda_date", "GETDATE()");
  c.add("fiin_upda_cuse_fkey", how.user);
  if (is_new) {
    conn.execute(c.insert("Fiscal_Document_In"), c.params());
    return true;
  }
  const std::string sql = c.update("Fiscal_Document_In", "fiin_pkey");
  c.key(doc.key);
  return conn.execute(sql, c.params()) > 0;
}

void write_service(db::Connection& conn, const std::string& key, const InboundService& s) {
  conn.execute("DELETE FROM Fiscal_Document_In_Service WHERE finsv_fiin_fkey = $1", {key});
  static constexpr const char* kNames[kWithholdings] = {"ISSQN",  "INSS", "PIS",
                                                        "COFINS", "IR",   "CSLL"};
  Columns c;
  c.add("finsv_fiin_fkey", key);
  for (int i = 0; i < kWithholdings; ++i)
    c.add(std::string("finsv_retencao_") + kNames[i], s.retencoes[i].valor);
  for (int i = 0; i < kWithholdings; ++i)
    c.add(std::string("finsv_retencao_") + kNames[i] + "_codigo", s.retencoes[i].codigo);
  c.add("finsv_lisv_fkey", text_or_null(s.lista_servico));
  const std::string forma = vb::Trim(s.forma_tributacao), local = vb::Trim(s.local);
  c.add("finsv_issft_id", forma.empty() ? db::Value::null() : db::Value(vb::Val(forma)));
  c.add("finsv_isslc_id", local.empty() ? db::Value::null() : db::Value(vb::Val(local)));
  for (int i = 0; i < kWithholdings; ++i)
    c.add(std::string("finsv_retencao_") + kNames[i] + "_Aliq", s.retencoes[i].aliquota);
  conn.execute(c.insert("Fiscal_Document_In_Service"), c.params());
}

namespace {

// The insert of the item's supplier XML values (zeros and empty texts without a record).
std::string source_insert(Columns& c, const std::string& item_key,
                          const std::optional<Cls_Fiin_Fiit_XML>& xml,
                          const std::string& session_id) {
  const Cls_Fiin_Fiit_XML x = xml.value_or(Cls_Fiin_Fiit_XML{});
  auto n2 = [](double d) { return db::Value(vb::Val(Marn_Generic::SqlNumber(db::Value(d), 2))); };
  const std::vector<db::Value> values = {
      item_key,
      session_id.empty() ? db::Value::null() : db::Value(vb::Val(session_id)),
      x.XML_nItem,
      x.XML_cProd,
      x.XML_cEan,
      x.XML_xProd,
      x.XML_NCM,
      x.XML_CFOP,
      x.XML_uCom,
      n2(x.XML_qCom),
      n2(x.XML_vUnCom),
      x.XML_uTrib,
      n2(x.XML_qTrib),
      n2(x.XML_vProd),
      n2(x.XML_vUnTrib),
      n2(x.XML_vFrete),
      n2(x.XML_vSeg),
      n2(x.XML_vDesc),
      n2(x.XML_vOutro),
      n2(x.XML_vBCSTRet),
      n2(x.XML_vICMSSTRet)};
  std::string placeholders;
  for (const db::Value& v : values) placeholders += (placeholders.empty() ? "" : ", ") + c.param(v);
  return "INSERT INTO Fiscal_Document_In_Item_Source (fitsr_fiit_pkey, fitsr_sessa_id,"
         " fitsr_nItem, fitsr_cProd, fitsr_cEAN, fitsr_xProd, fitsr_NCM, fitsr_CFOP, fitsr_uCom,"
         " fitsr_qCom, fitsr_vUnCom, fitsr_uTrib, fitsr_qTrib, fitsr_vProd, fitsr_vUnTrib,"
         " fitsr_vFrete, fitsr_vSeg, fitsr_vDesc, fitsr_vOutro, fitsr_vBCSTRet, fitsr_vICMSSTRet)"
         " VALUES (" +
         placeholders + ") RETURNING 1";
}

}  // namespace

bool write_item(db::Connection& conn, const std::string& document_key, const std::string& item_key,
                const InboundItemValues& i, bool is_new, const std::string* source_session) {
  Columns c;
  if (is_new) {
    c.add("fiit_pkey", item_key);
    c.add("fiit_fiin_fkey", document_key);
    c.add("fiit_prod_fkey", i.produto);
    // The product's register texts, as they are when the item is first saved.
    c.add_expression("fiit_prod_desc", "left(btrim(p.prod_desc), 120)");
    c.add_expression("fiit_prod_alia", "left(btrim(p.prod_alia), 80)");
    c.add_expression("fiit_prod_unit", "btrim(p.prod_unit)");
    c.add_expression("fiit_prod_bar__code", "btrim(p.prod_bar__code)");
    c.add_expression("fiit_prod_fact_fkey", "btrim(p.prod_fact_fkey)");
    c.add("fiit_qtde_pend", i.qtde);
  }
  c.add("fiit_prod_sell_price", 0);
  c.add("fiit_suge_sell_price", 0);
  c.add("fiit_clas_fkey", i.cfop);
  c.add("fiit_prod_trib_situ_a", i.cst_a);
  c.add("fiit_prod_trib_situ", i.cst_b);
  c.add("fiit_qty", i.qtde);
  c.add("fiit_tamanho", 0);
  c.add("fiit_unit_pric", i.unitario);
  c.add_expression("fiit_buoi_fkey", "NULL");
  c.add("fiit_tax1_rate", i.icms_rate);
  c.add("fiit_tax2_rate", i.ipi_rate);
  c.add("fiit_tax3_rate", 0);
  c.add("fiit_tax4_rate", 0);
  c.add("fiit_tax1_redu", i.icms_reduction);
  c.add("fiit_tax2_redu", 0);
  c.add("fiit_tax3_redu", 0);
  c.add("fiit_tax4_redu", 0);
  c.add("fiit_unit_pric_tran", i.frete_rat);
  c.add("fiit_fret_rate", i.frete_rat);
  c.add("fiit_fina_rate", i.desp_acess_rat);
  c.add("fiit_segu_rate", i.seguro_rat);
  c.add("fiit_desc_rate", i.desconto_rat);
  c.add("fiit_diferenca_icms", i.acrescimo);
  c.add("fiit_subst_trib_rate", i.icms_st);
  c.add("fiit_valor_base_icms_st", i.base_icms_st);
  c.add("fiit_perc_iva", i.perc_iva);
  c.add("fiit_unit_cust", i.custo_unit);
  c.add("fiit_upda_cust", i.atualiza_custo ? 1 : 0);
  c.add("fiit_peso_liquido_unitario", i.peso_liquido_unitario);
  c.add("fiit_icms_valor", rounded(i.valor_icms));
  c.add("fiit_icms_valor_base", rounded(i.base_icms));
  c.add("fiit_icms_credito_valor", rounded(i.valor_cred_icms));
  c.add("fiit_icms_credito_valor_base", rounded(i.base_cred_icms));
  c.add("fiit_ipi_valor", rounded(i.valor_ipi));
  c.add("fiit_ipi_valor_base", rounded(i.base_ipi));
  c.add("fiit_ipi_credito_valor", rounded(i.valor_cred_ipi));
  c.add("fiit_ipi_credito_valor_base", rounded(i.base_cred_ipi));
  c.add("fiit_csti_fkey", text_or_null(i.cst_ipi));
  c.add("fiit_cstp_fkey", vb::Trim(i.cst_pis));
  c.add("fiit_pis_aliquota", i.pis_rate);
  c.add("fiit_pis_credito_valor", rounded(i.valor_cred_pis));
  c.add("fiit_pis_credito_base_valor", rounded(i.base_cred_pis));
  c.add("fiit_cstc_fkey", vb::Trim(i.cst_cofins));
  c.add("fiit_cofins_aliquota", i.cofins_rate);
  c.add("fiit_cofins_credito_valor", rounded(i.valor_cred_cofins));
  c.add("fiit_cofins_credito_base_valor", rounded(i.base_cred_cofins));
  c.add("fiit_moty_fkey", vb::Trim(i.moviment_type));
  c.add("fiit_numero_fci", text_or_null(i.numero_fci));
  c.add_expression("fiit_expo_date", "NULL");
  std::string sql;
  if (is_new) {
    sql = c.insert_select("Fiscal_Document_In_Item",
                          "(SELECT 1) AS one LEFT JOIN Product p ON p.prod_pkey = $3");
  } else {
    sql = c.update("Fiscal_Document_In_Item", "fiit_pkey");
    c.key(item_key);
  }
  // The product takes the row's NCM always and its net weight when above zero.
  const std::string weight = c.param(i.peso_liquido_unitario);
  sql = "WITH item AS (" + sql +
        " RETURNING 1), product AS (UPDATE Product SET prod_fisc_clas = " + c.param(i.ncm) +
        ", prod_peso_liquido = CASE WHEN " + weight + "::numeric > 0 THEN " + weight +
        "::numeric ELSE prod_peso_liquido END WHERE prod_pkey = " + c.param(i.produto) +
        " RETURNING 1)";
  if (source_session)
    sql += ", source AS (" + source_insert(c, item_key, i.xml, *source_session) + ")";
  db::Recordset rs = conn.open(sql + " SELECT count(*) FROM item", c.params());
  return rs.Fields(0).Value().to_long() > 0;
}

void write_cte_references(db::Connection& conn, const std::string& key,
                          const std::vector<InboundCteReference>& refs) {
  conn.execute("DELETE FROM Fiscal_Document_In_CTe_Dependency WHERE fdicd_fiin_fkey = $1", {key});
  for (const InboundCteReference& r : refs) {
    if (!vb::Trim(r.fiin_pkey).empty())
      conn.execute(
          "INSERT INTO Fiscal_Document_In_CTe_Dependency (fdicd_fiin_fkey,"
          " fdicd_referenciada_fiin_fkey) VALUES ($1, $2)",
          {key, r.fiin_pkey});
    else if (!vb::Trim(r.fiou_pkey).empty())
      conn.execute(
          "INSERT INTO Fiscal_Document_In_CTe_Dependency (fdicd_fiin_fkey,"
          " fdicd_referenciada_fiou_fkey) VALUES ($1, $2)",
          {key, r.fiou_pkey});
  }
}

std::vector<std::string> title_keys(db::Connection& conn, const std::string& key) {
  return core::first_column(conn.open(
      "SELECT topa_pkey FROM Account_ToPay WHERE topa_fiin_fkey = $1 ORDER BY topa_pkey", {key}));
}

std::vector<std::string> received_order_numbers(db::Connection& conn, const std::string& key) {
  std::vector<std::string> out;
  for (db::Recordset rs =
           conn.open("SELECT buyo_docu_numb, min(fioi_seq) AS first_seq"
                     " FROM Fiscal_Document_In_Item_Buy_Order_Item"
                     " INNER JOIN Buy_Order ON fioi_buyo_fkey = buyo_pkey"
                     " WHERE fioi_fiin_fkey = $1 GROUP BY buyo_docu_numb ORDER BY first_seq",
                     {key});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(core::trimmed(rs, "buyo_docu_numb"));
  return out;
}

std::optional<std::string> find_document(db::Connection& conn, const std::string& dist_fkey,
                                         const std::string& cust_fkey, const std::string& serie,
                                         const std::string& numero) {
  db::Recordset rs = conn.open(
      "SELECT fiin_pkey FROM Fiscal_Document_In"
      " WHERE fiin_dist_fkey = $1 AND COALESCE(fiin_cust_fkey, '') = $2"
      "   AND btrim(COALESCE(fiin_type, '')) = $3 AND btrim(fiin_code) = $4"
      " ORDER BY fiin_pkey LIMIT 1",
      {dist_fkey, cust_fkey, vb::Trim(serie), vb::Trim(numero)});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, "fiin_pkey");
}

std::optional<std::string> find_by_access_key(db::Connection& conn, const std::string& access_key) {
  const std::string k = vb::Trim(access_key);
  if (k.empty()) return std::nullopt;
  db::Recordset rs = conn.open(
      "SELECT fiin_pkey FROM Fiscal_Document_In WHERE fiin_nfe_chave_acesso = $1"
      " ORDER BY fiin_pkey LIMIT 1",
      {k});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, "fiin_pkey");
}

std::optional<std::string> find_by_filing_number(db::Connection& conn, const std::string& filing,
                                                 const std::string& except_key) {
  const std::string f = vb::Trim(filing);
  if (f.empty()) return std::nullopt;
  db::Recordset rs = conn.open(
      "SELECT fiin_pkey FROM Fiscal_Document_In WHERE btrim(fiin_doc_arquivo) = $1"
      " AND fiin_pkey <> $2 ORDER BY fiin_pkey LIMIT 1",
      {f, except_key});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, "fiin_pkey");
}

std::vector<PendingReceipt> pending_receipts(db::Connection& conn, const std::string& key) {
  std::vector<PendingReceipt> out;
  for (db::Recordset rs = conn.open(
           "SELECT fiit_pkey, fiit_prod_fkey, fiit_moty_fkey, fiit_qtde_pend::float8 AS pend,"
           " COALESCE(fiit_unit_cust, 0)::text AS cost FROM Fiscal_Document_In_Item"
           " WHERE fiit_fiin_fkey = $1 AND fiit_qtde_pend > 0 ORDER BY fiit_pkey::text COLLATE "
           "\"C\"",
           {key});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "fiit_pkey"), core::trimmed(rs, "fiit_prod_fkey"),
                   core::trimmed(rs, "fiit_moty_fkey"), rs.Fields("pend").Value().to_double(),
                   vb::Currency::parse(core::text_of(rs, "cost")).value_or(vb::Currency())});
  return out;
}

void mark_received(db::Connection& conn, const std::string& item_key,
                   const std::string& kardex_key) {
  conn.execute(
      "UPDATE Fiscal_Document_In_Item SET fiit_qtde_pend = 0, fiit_kard_fkey = $2"
      " WHERE fiit_pkey = $1",
      {item_key, text_or_null(kardex_key)});
}

std::string receiving_warehouse(db::Connection& conn, const std::string& chosen,
                                bool quarantine_off) {
  if (quarantine_off) return chosen;
  db::Recordset rs = conn.open(
      "SELECT (SELECT almx_pkey FROM Almoxarifados WHERE almx_quarentena ORDER BY almx_pkey"
      "        LIMIT 1) AS quarantine"
      " FROM Almoxarifados WHERE almx_pkey = $1 AND almx_exige_quarentena",
      {chosen});
  if (rs.EOF_()) return chosen;
  const std::string q = core::trimmed(rs, "quarantine");
  return q.empty() ? chosen : q;
}

std::array<bool, 5> movement_type_cost_flags(db::Connection& conn,
                                             const std::vector<std::string>& types) {
  // The keys travel as one text, split on a character no key holds.
  std::string list;
  for (std::size_t i = 0; i < types.size(); ++i) list += (i ? "\x01" : "") + vb::Trim(types[i]);
  db::Recordset rs = conn.open(
      "SELECT COALESCE(bool_or(moty_forcar_custo_medio <> 0), false) AS medio,"
      " COALESCE(bool_or(moty_forcar_custo_zero <> 0), false) AS zero,"
      " COALESCE(bool_or(moty_show_updte_custo <> 0), false) AS show,"
      " COALESCE(bool_or(moty_auto_upd_custo_cad_prod <> 0), false) AS auto,"
      " COALESCE(bool_or(moty_quarentena_desligada <> 0), false) AS quarentena"
      " FROM Moviment_Type WHERE moty_pkey = ANY(string_to_array($1, chr(1))::citext[])",
      {list});
  return {core::flag(rs, "medio"), core::flag(rs, "zero"), core::flag(rs, "show"),
          core::flag(rs, "auto"), core::flag(rs, "quarentena")};
}

SaveCheckFacts save_check_facts(db::Connection& conn, const InboundDocument& doc) {
  std::string types, products;
  for (std::size_t i = 0; i < doc.values.items.size(); ++i) {
    types += (i ? "\x01" : "") + vb::Trim(doc.values.items[i].moviment_type);
    products += (i ? "\x01" : "") + vb::Trim(doc.values.items[i].produto);
  }
  db::Recordset rs = conn.open(
      "SELECT EXISTS (SELECT 1 FROM Moviment_Type"
      "               WHERE moty_pkey = ANY(string_to_array($1, chr(1))::citext[])"
      "                 AND moty_gera_dupl <> 0) AS allowed,"
      " (SELECT string_agg((p.n - 1)::text, ',' ORDER BY p.n)"
      "  FROM unnest(string_to_array($2, chr(1))) WITH ORDINALITY AS p(prod, n)"
      "  LEFT JOIN Product ON prod_pkey = p.prod::citext"
      "  WHERE btrim(COALESCE(prod_type, '')) <> '2') AS inactive,"
      " (SELECT btrim(fiin_code) FROM Fiscal_Document_In"
      "  WHERE $3 <> '' AND btrim(fiin_doc_arquivo) = $3 AND fiin_pkey <> $4"
      "  ORDER BY fiin_pkey LIMIT 1) AS filed",
      {types, products, vb::Trim(doc.doc_arquivo), doc.key});
  SaveCheckFacts f;
  f.installments_allowed = core::flag(rs, "allowed");
  for (const std::string& n : vb::Split(core::text_of(rs, "inactive"), ","))
    if (!n.empty()) f.inactive_items.push_back(static_cast<int>(vb::Val(n)));
  f.filing_number_used_by = core::text_of(rs, "filed");
  return f;
}

bool orders_require_inspection(db::Connection& conn, const std::string& key) {
  return !conn.open(
                  "SELECT 1 FROM Fiscal_Document_In_Item_Buy_Order_Item"
                  " INNER JOIN Buy_Order ON fioi_buyo_fkey = buyo_pkey"
                  " WHERE fioi_fiin_fkey = $1 AND buyo_inspecao <> 0 LIMIT 1",
                  {key})
              .EOF_();
}

bool items_require_lots(db::Connection& conn, const std::string& key) {
  return !conn.open(
                  "SELECT 1 FROM Fiscal_Document_In_Item"
                  " INNER JOIN Moviment_Type ON fiit_moty_fkey = moty_pkey"
                  " WHERE fiit_fiin_fkey = $1 AND moty_exigir_lote <> 0 AND moty_movi_esto <> 0"
                  " LIMIT 1",
                  {key})
              .EOF_();
}

void mark_for_inspection(db::Connection& conn, const std::string& key) {
  conn.execute(
      "UPDATE Fiscal_Document_In SET fiin_inspecao = 1 WHERE fiin_pkey = $1"
      " AND btrim(COALESCE(fiin_inspecao_data, '')) = ''",
      {key});
}

std::vector<PackingListItem> packing_list_items(db::Connection& conn, std::int64_t list_id) {
  std::vector<PackingListItem> out;
  for (db::Recordset rs =
           conn.open("SELECT rmeit_id, rmeit_kard_fkey::text AS kard FROM Romaneio_Entrada_Itens"
                     " INNER JOIN Romaneio_Entrada ON rmeit_rment_id = rment_id"
                     " INNER JOIN Kardex ON rmeit_kard_fkey = kard_pkey"
                     " WHERE rment_id = $1 ORDER BY rmeit_id",
                     {list_id});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields("rmeit_id").Value().to_long(), core::text_of(rs, "kard")});
  return out;
}

void delete_packing_list_item(db::Connection& conn, std::int64_t item_id) {
  conn.execute("DELETE FROM Romaneio_Entrada_Itens WHERE rmeit_id = $1", {item_id});
}

void delete_packing_list(db::Connection& conn, std::int64_t list_id) {
  conn.execute("DELETE FROM Romaneio_Entrada WHERE rment_id = $1", {list_id});
}

std::string product_sheet(db::Connection& conn, const std::string& product) {
  db::Recordset rs =
      conn.open("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = $1", {product});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "prod_prmo_fkey");
}

std::map<std::string, ComponentProduct> component_products(db::Connection& conn,
                                                           const std::vector<std::string>& keys) {
  std::string list;
  for (std::size_t i = 0; i < keys.size(); ++i) list += (i ? "\x01" : "") + keys[i];
  std::map<std::string, ComponentProduct> out;
  for (db::Recordset rs = conn.open(
           "SELECT k.key, prod_bar__code, prod_desc, prod_trib_situ_a, prod_trib_situ,"
           " prod_fisc_clas, prod_csti_fkey, prod_cstp_fkey, prod_cstc_fkey, prod_defa_tax1,"
           " prod_defa_tax1_base, prod_defa_tax2, prod_peso_liquido, prod_sell_price,"
           " prod_buy__pric"
           " FROM unnest(string_to_array($1, chr(1))) AS k(key)"
           " INNER JOIN Product ON prod_pkey = k.key::citext",
           {list});
       !rs.EOF_(); rs.MoveNext()) {
    ComponentProduct p;
    p.bar_code = core::trimmed(rs, "prod_bar__code");
    p.description = core::trimmed(rs, "prod_desc");
    p.cst_a = core::trimmed(rs, "prod_trib_situ_a");
    p.cst_b = core::trimmed(rs, "prod_trib_situ");
    p.ncm = core::trimmed(rs, "prod_fisc_clas");
    p.cst_ipi = core::trimmed(rs, "prod_csti_fkey");
    p.cst_pis = core::trimmed(rs, "prod_cstp_fkey");
    p.cst_cofins = core::trimmed(rs, "prod_cstc_fkey");
    p.icms = read_number(rs, "prod_defa_tax1", 2);
    p.icms_base = read_number(rs, "prod_defa_tax1_base", 2);
    p.ipi = read_number(rs, "prod_defa_tax2", 2);
    p.weight = read_number(rs, "prod_peso_liquido", 2);
    p.sell_price = read_number(rs, "prod_sell_price", 2);
    p.buy_price = read_number(rs, "prod_buy__pric", 2);
    out[core::text_of(rs, "key")] = std::move(p);
  }
  return out;
}

void store_nfe_xml(db::Connection& conn, const std::string& key, const std::string& access_key,
                   const std::string& protocol, const std::string& file_name,
                   const std::string& xml) {
  conn.execute(
      "UPDATE Fiscal_Document_In SET fiin_nfe_chave_acesso = $2, fiin_nfe_protocolo = $3,"
      " fiin_nfe_xml_filename = $4, fiin_nfe_xml = $5 WHERE fiin_pkey = $1",
      {db::Value(key), db::Value(access_key), db::Value(protocol), db::Value(file_name),
       db::Value(xml)});
}

std::optional<StoredXml> stored_nfe_xml(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(fiin_nfe_xml_filename, '')) AS name, COALESCE(fiin_nfe_xml, '') AS"
      " xml FROM Fiscal_Document_In WHERE fiin_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  StoredXml x{core::text_of(rs, "name"), core::text_of(rs, "xml")};
  if (x.file_name.empty() || vb::Trim(x.xml).empty()) return std::nullopt;
  return x;
}

std::vector<XmlItemValues> xml_item_values(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT s.fitsr_nItem::int AS n, btrim(COALESCE(i.fiit_prod_bar__code, '')) AS codigo,"
      " btrim(COALESCE(i.fiit_prod_unit, '')) AS unidade, COALESCE(i.fiit_qty, 0)::float8 AS qtde,"
      " COALESCE(i.fiit_unit_pric, 0)::float8 AS unitario FROM Fiscal_Document_In_Item i"
      " JOIN Fiscal_Document_In_Item_Source s ON s.fitsr_fiit_pkey = i.fiit_pkey"
      " WHERE i.fiit_fiin_fkey = $1 AND s.fitsr_nItem > 0 ORDER BY s.fitsr_nItem",
      {db::Value(key)});
  std::vector<XmlItemValues> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({static_cast<int>(rs.Fields("n").Value().to_long()), core::text_of(rs, "codigo"),
                   core::text_of(rs, "unidade"), rs.Fields("qtde").Value().to_double(),
                   rs.Fields("unitario").Value().to_double()});
  return out;
}

void select_for_integration(db::Connection& conn, const std::string& key) {
  conn.execute(
      "UPDATE Fiscal_Document_In SET fiin_selected_tag = NULL WHERE fiin_selected_tag IS NOT NULL");
  conn.execute("UPDATE Fiscal_Document_In SET fiin_selected_tag = NEWID() WHERE fiin_pkey = $1",
               {db::Value(key)});
}

}  // namespace purchasing::inbound::store
