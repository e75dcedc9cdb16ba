// The NF-e model of a stored outgoing document: one query per group of rows (header with its
// branch, customer, carrier and movement type; items with their IBS/CBS rows; titles;
// references), each value taken from the document's own columns.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/data/recordset_fields.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe/xml/nfe_document_xml.h"
#include "fiscal/nfe/xml/nfe_instant.h"
#include "fiscal/nfe/xml/nfe_totals_check.h"
#include "fiscal/nfe/xml/nfe_xml_text.h"
#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/strings.h"

namespace fiscal::nfe::xml {
namespace {

// A column as text: numbers with "." as the decimal mark whatever the regional settings (the
// amounts go into the XML and into exact sums), texts trimmed.
std::string t(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  switch (v.kind()) {
    case db::Value::Kind::Currency:
      return v.as_currency().to_string();
    case db::Value::Kind::Double: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.10f", v.as_double());
      std::string out = buf;
      while (!out.empty() && out.back() == '0') out.pop_back();
      if (!out.empty() && out.back() == '.') out.pop_back();
      return out;
    }
    default:
      return core::trimmed(rs, field);
  }
}

bool zero_or_empty(const std::string& v) {
  return v.find_first_of("123456789") == std::string::npos;
}

// The sum of decimal texts, exact to four decimals.
std::string add(std::initializer_list<std::string> values) {
  vb::Currency sum;
  for (const std::string& v : values)
    if (auto c = vb::Currency::parse(v.empty() ? "0" : v)) sum += *c;
  return sum.to_fixed(4);
}

// The freight payer as the document stores it ("E", "D", "T", "3", "4", "S" or a digit).
int freight_mode(const std::string& paid) {
  if (paid == "E" || paid == "0") return 0;
  if (paid == "D" || paid == "1") return 1;
  if (paid == "T" || paid == "2") return 2;
  if (paid == "3") return 3;
  if (paid == "4") return 4;
  return 9;
}

// A GTIN with a right check digit, else "SEM GTIN" (the layout's text for none).
std::string gtin(const std::string& code) {
  const std::string d = digits(code);
  if (d != code || (d.size() != 8 && d.size() != 12 && d.size() != 13 && d.size() != 14))
    return "SEM GTIN";
  int sum = 0;
  for (std::size_t i = 0; i + 1 < d.size(); ++i) {
    const int weight = ((d.size() - 1 - i) % 2 == 1) ? 3 : 1;
    sum += (d[i] - '0') * weight;
  }
  return (10 - sum % 10) % 10 == d.back() - '0' ? d : "SEM GTIN";
}

// Eight digits of the document's key, stable between builds of one document (so a rebuild
// keeps its access key) and never equal to the number.
std::string random_code(const std::string& fiou_pkey, const std::string& number) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : fiou_pkey) h = (h ^ c) * 1099511628211ULL;
  std::string code = std::to_string(10000000 + h % 90000000);
  std::string padded = std::string(8 - std::min<std::size_t>(8, digits(number).size()), '0') +
                       digits(number).substr(0, 8);
  if (code == padded) code[7] = code[7] == '9' ? '0' : static_cast<char>(code[7] + 1);
  return code;
}

std::string state_code(db::Connection& conn, const std::string& uf) {
  db::Recordset rs = conn.open(
      "SELECT btrim(stap_ibge_code) FROM State_Province WHERE stap_alia = $1"
      " ORDER BY stap_ibge_code LIMIT 1",
      {db::Value(uf)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string city_code(db::Connection& conn, const std::string& city, const std::string& uf) {
  db::Recordset rs = conn.open(
      "SELECT btrim(city_ibge_code) FROM Cities WHERE city_desc = $1 AND city_uf = $2"
      " ORDER BY city_ibge_code LIMIT 1",
      {db::Value(city), db::Value(uf)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

constexpr const char* kHeader =
    "SELECT d.fiou_docu_numb, d.fiou_seri, btrim(s.seri_modelo) AS modelo, s.seri_serie,"
    " to_char(d.fiou_date, 'YYYY-MM-DD\"T\"HH24:MI:SS') AS emitted,"
    " to_char(coalesce(x.fiex_data_saida_real, d.fiou_out__date), 'YYYY-MM-DD\"T\"HH24:MI:SS')"
    " AS leaving, d.fiou_clas_desc, d.fiou_site, d.fiou_nfe_finalidade, d.fiou_nfe_tipo_emissao,"
    " d.fiou_nfe_chave_acesso, d.fiou_cust_fkey, d.fiou_cust_desc, d.fiou_cust_docu_01,"
    " d.fiou_cust_docu_02, d.fiou_cust_phon, d.fiou_cust_suframa, d.fiou_deli_adrr,"
    " d.fiou_deli_numb, d.fiou_deli_comp, d.fiou_deli_neib, d.fiou_deli_city, d.fiou_deli_stat,"
    " d.fiou_deli_zip, d.fiou_deli_coun, d.fiou_city_ibge_code, d.fiou_coun_bacen_code,"
    " d.fiou_tax1_basi_valo, d.fiou_tax1_valu, d.fiou_tax4_basi, d.fiou_tax4_valu,"
    " d.fiou_prod_valu, d.fiou_tran_valu, d.fiou_insu_valu, d.fiou_disc_valu, d.fiou_tax2_valu,"
    " d.fiou_pis_valor, d.fiou_cofins_valor, d.fiou_desp_acce, d.fiou_valu, d.fiou_memo,"
    " d.fiou_memo2, d.fiou_pedido_cliente, d.fiou_devo_fiou_fkey, d.fiou_carr_paid,"
    " d.fiou_carr_qty, d.fiou_carr_espe, d.fiou_carr_marc, d.fiou_carr_nume,"
    " d.fiou_carr_peso_brut, d.fiou_carr_peso_liqu, d.fiou_carr_placa, d.fiou_carr_placa_uf,"
    " d.fiou_carr_docu_01, d.fiou_carr_docu_02, d.fiou_carr_adrr, d.fiou_carr_city,"
    " d.fiou_carr_stat, t.carr_desc, t.carr_is___ente, t.carr_docu_01 AS t_docu_01,"
    " t.carr_docu_02 AS t_docu_02, t.carr_adrr, t.carr_city, t.carr_stat,"
    " x.fiex_icms_vFCPUFDest, x.fiex_icms_vICMSUFDest, x.fiex_icms_vICMSUFRemet,"
    " x.fiex_nfe_indFinal, x.fiex_nfe_indPres, x.fiex_ie_st, x.fiex_memo_infAdFisco,"
    " coalesce(m.moty_devo, 0) AS moty_devo, coalesce(m.moty_devo_compra, 0) AS moty_devo_compra,"
    " m.moty_tipo, c.cust_is___ente, c.cust_email_nfe, c.cust_docu_02 AS c_docu_02,"
    " si.site_desc, si.site_alia, si.site_addr, si.site_numb, si.site_comp, si.site_neib,"
    " si.site_city, si.site_stat, si.site_zip, si.site_phon, si.site_docu_01, si.site_docu_02,"
    " si.site_docu_03, si.site_cnae, coalesce(si.site_icms_simples, 0) AS simples,"
    " si.site_cod_reg_trib"
    " FROM Fiscal_Document_Out d LEFT JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = "
    "d.fiou_pkey"
    " LEFT JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri"
    " LEFT JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey"
    " LEFT JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey"
    " LEFT JOIN Carrier t ON t.carr_pkey = d.fiou_carr_fkey"
    " LEFT JOIN LATERAL (SELECT * FROM Site WHERE Site.site_site = d.fiou_site"
    " ORDER BY site_pkey LIMIT 1) si ON true"
    " WHERE d.fiou_pkey = $1";

constexpr const char* kItems =
    "SELECT i.fiot_id, coalesce(nullif(btrim(i.fiot_prod_bar__code), ''),"
    " nullif(btrim(p.prod_bar__code), ''), nullif(btrim(p.prod_code), ''), i.fiot_prod_fkey)"
    " AS code, i.fiot_prod_bar__code,"
    " p.prod_bar__code, i.fiot_prod_desc, coalesce(i.fiot_prod_ncm, p.prod_fisc_clas) AS ncm,"
    " i.fiot_cest, i.fiot_cBenef, i.fiot_clas_fkey, coalesce(i.fiot_prod_unit, p.prod_unit) AS"
    " unit, i.fiot_qty, i.fiot_unit_pric, i.fiot_total, i.fiot_frete_rateado_valor,"
    " i.fiot_desconto_rateado_valor, i.fiot_desp_acc_rateado_valor, i.fiot_cust_invo,"
    " i.fiot_num_item_pc, i.fiot_numero_fci, i.fiot_valor_transparencia,"
    " i.fiot_prod_trib_situ_a, i.fiot_prod_trib_situ, i.fiot_cson_fkey, i.fiot_tax1_rate,"
    " i.fiot_tax1_redu, i.fiot_icms_valor_base, i.fiot_icms_valor,"
    " i.fiot_icms_valor_base_subst_trib, i.fiot_icms_valor_subst_trib, i.fiot_perc_iva,"
    " i.fiot_icms_pICMSST, i.fiot_icms_vBCFCP, i.fiot_icms_pFCP, i.fiot_icms_vFCP,"
    " i.fiot_icms_vBCFCPST, i.fiot_icms_pFCPST, i.fiot_icms_vFCPST, i.fiot_desoneracao_icms,"
    " i.fiot_icms_pCredSN, i.fiot_icms_vCredICMSSN,"
    " i.fiot_motdesicms, i.fiot_icms_vBCUFDest, i.fiot_icms_pFCPUFDest,"
    " i.fiot_icms_pICMSUFDest, i.fiot_icms_pICMSInter, i.fiot_icms_pICMSInterPart,"
    " i.fiot_icms_vFCPUFDest, i.fiot_icms_vICMSUFDest, i.fiot_icms_vICMSUFRemet,"
    " i.fiot_csti_fkey, i.fiot_ipi_valor_bc, i.fiot_tax2_rate, i.fiot_ipi_valor,"
    " i.fiot_spcei_id, i.fiot_cstp_fkey, i.fiot_pis_valor_bc, i.fiot_pis_aliq,"
    " i.fiot_pis_valor, i.fiot_cstc_fkey, i.fiot_cofins_valor_bc, i.fiot_cofins_aliq,"
    " i.fiot_cofins_valor, i.fiot_pDevol, i.fiot_vIPIDevol, i.fiot_ii_valor,"
    " i.fiot_nfe_inf_adic, b.fiotic_cst, b.fiotic_cClassTrib, b.fiotic_gIBSCBS_vBC,"
    " b.fiotic_gIBSCBS_gIBSUF_pIBSUF, b.fiotic_gIBSCBS_gIBSUF_vIBSUF,"
    " b.fiotic_gIBSCBS_gIBSMun_pIBSMun, b.fiotic_gIBSCBS_gIBSMun_vIBSMun,"
    " b.fiotic_gIBSCBS_gCBS_pCBS, b.fiotic_gIBSCBS_gCBS_vCBS"
    " FROM Fiscal_Document_Out_Item i LEFT JOIN Product p ON p.prod_pkey = i.fiot_prod_fkey"
    " LEFT JOIN Fiscal_Document_Out_Item_IBSCBS b ON b.fiotic_fiot_id = i.fiot_id"
    " WHERE i.fiot_fiou_fkey = $1 ORDER BY i.fiot_sequ, i.fiot_pkey";

void read_item(const db::Recordset& rs, Item& it) {
  it.code = t(rs, "code");
  it.gtin = gtin(t(rs, "fiot_prod_bar__code").empty() ? t(rs, "prod_bar__code")
                                                      : t(rs, "fiot_prod_bar__code"));
  it.description = t(rs, "fiot_prod_desc");
  it.ncm = digits(t(rs, "ncm"));
  if (it.ncm.empty()) it.ncm = "00";
  it.cest = t(rs, "fiot_cest");
  it.benefit_code = t(rs, "fiot_cBenef");
  it.cfop = digits(t(rs, "fiot_clas_fkey"));
  it.unit = t(rs, "unit").empty() ? "UN" : t(rs, "unit");
  it.quantity = t(rs, "fiot_qty");
  it.unit_price = t(rs, "fiot_unit_pric");
  it.total = t(rs, "fiot_total");
  if (zero_or_empty(it.total)) {
    const auto q = vb::Currency::parse(it.quantity.empty() ? "0" : it.quantity);
    const auto p = vb::Currency::parse(it.unit_price.empty() ? "0" : it.unit_price);
    it.total = q && p ? (*q * *p).to_fixed(4) : "0";
  }
  it.freight = t(rs, "fiot_frete_rateado_valor");
  it.discount = t(rs, "fiot_desconto_rateado_valor");
  it.other = t(rs, "fiot_desp_acc_rateado_valor");
  it.order_number = t(rs, "fiot_cust_invo");
  it.order_item = t(rs, "fiot_num_item_pc");
  it.fci = t(rs, "fiot_numero_fci");
  it.approximate_taxes = t(rs, "fiot_valor_transparencia");
  it.additional = t(rs, "fiot_nfe_inf_adic");

  IcmsGroup& g = it.icms;
  g.origin = t(rs, "fiot_prod_trib_situ_a").empty() ? "0" : t(rs, "fiot_prod_trib_situ_a");
  g.csosn = digits(t(rs, "fiot_cson_fkey"));
  g.cst = digits(t(rs, "fiot_prod_trib_situ"));
  if (g.cst.size() > 2) g.cst = g.cst.substr(g.cst.size() - 2);
  g.rate = t(rs, "fiot_tax1_rate");
  g.base_reduction = t(rs, "fiot_tax1_redu");
  g.base = t(rs, "fiot_icms_valor_base");
  g.value = t(rs, "fiot_icms_valor");
  g.st_base = t(rs, "fiot_icms_valor_base_subst_trib");
  g.st_value = t(rs, "fiot_icms_valor_subst_trib");
  g.st_mva = t(rs, "fiot_perc_iva");
  g.st_rate = t(rs, "fiot_icms_pICMSST");
  g.fcp_base = t(rs, "fiot_icms_vBCFCP");
  g.fcp_rate = t(rs, "fiot_icms_pFCP");
  g.fcp_value = t(rs, "fiot_icms_vFCP");
  g.fcp_st_base = t(rs, "fiot_icms_vBCFCPST");
  g.fcp_st_rate = t(rs, "fiot_icms_pFCPST");
  g.fcp_st_value = t(rs, "fiot_icms_vFCPST");
  g.sn_credit_rate = t(rs, "fiot_icms_pCredSN");
  g.sn_credit_value = t(rs, "fiot_icms_vCredICMSSN");
  g.relief_value = t(rs, "fiot_desoneracao_icms");
  g.relief_reason = t(rs, "fiot_motdesicms");

  if (!zero_or_empty(t(rs, "fiot_icms_vBCUFDest"))) {
    DifalGroup d;
    d.base = t(rs, "fiot_icms_vBCUFDest");
    d.fcp_base = d.base;
    d.fcp_rate = t(rs, "fiot_icms_pFCPUFDest");
    d.dest_rate = t(rs, "fiot_icms_pICMSUFDest");
    d.inter_rate = t(rs, "fiot_icms_pICMSInter");
    d.share_rate = zero_or_empty(t(rs, "fiot_icms_pICMSInterPart"))
                       ? "100"
                       : t(rs, "fiot_icms_pICMSInterPart");
    d.fcp_value = t(rs, "fiot_icms_vFCPUFDest");
    d.dest_value = t(rs, "fiot_icms_vICMSUFDest");
    d.origin_value = t(rs, "fiot_icms_vICMSUFRemet");
    it.difal = d;
  }
  const std::string ipi_cst = digits(t(rs, "fiot_csti_fkey"));
  if (!ipi_cst.empty() || !zero_or_empty(t(rs, "fiot_ipi_valor"))) {
    SimpleTax ipi;
    ipi.cst = ipi_cst.empty() ? "50" : ipi_cst;
    ipi.base = t(rs, "fiot_ipi_valor_bc");
    ipi.rate = t(rs, "fiot_tax2_rate");
    ipi.value = t(rs, "fiot_ipi_valor");
    ipi.enquadramento = t(rs, "fiot_spcei_id").empty() ? "999" : t(rs, "fiot_spcei_id");
    it.ipi = ipi;
  }
  const auto contribution = [&](SimpleTax& tax, const char* cst, const char* base, const char* rate,
                                const char* value) {
    tax.cst = digits(t(rs, cst));
    if (tax.cst.empty()) tax.cst = zero_or_empty(t(rs, value)) ? "07" : "01";
    tax.base = t(rs, base);
    tax.rate = t(rs, rate);
    tax.value = t(rs, value);
  };
  contribution(it.pis, "fiot_cstp_fkey", "fiot_pis_valor_bc", "fiot_pis_aliq", "fiot_pis_valor");
  contribution(it.cofins, "fiot_cstc_fkey", "fiot_cofins_valor_bc", "fiot_cofins_aliq",
               "fiot_cofins_valor");
  it.returned_percent = t(rs, "fiot_pDevol");
  it.returned_ipi = t(rs, "fiot_vIPIDevol");
  if (!t(rs, "fiotic_cst").empty()) {
    IbsCbsGroup b;
    b.cst = digits(t(rs, "fiotic_cst"));
    b.class_code = digits(t(rs, "fiotic_cClassTrib"));
    b.base = t(rs, "fiotic_gIBSCBS_vBC");
    b.ibs_uf_rate = t(rs, "fiotic_gIBSCBS_gIBSUF_pIBSUF");
    b.ibs_uf_value = t(rs, "fiotic_gIBSCBS_gIBSUF_vIBSUF");
    b.ibs_mun_rate = t(rs, "fiotic_gIBSCBS_gIBSMun_pIBSMun");
    b.ibs_mun_value = t(rs, "fiotic_gIBSCBS_gIBSMun_vIBSMun");
    b.cbs_rate = t(rs, "fiotic_gIBSCBS_gCBS_pCBS");
    b.cbs_value = t(rs, "fiotic_gIBSCBS_gCBS_vCBS");
    it.ibs_cbs = b;
  }
}

// The means of payment of a title's payment type.
std::string payment_means(const db::Recordset& rs) {
  if (core::text_of(rs, "acpa_pkey").empty()) return "99";
  if (t(rs, "acpa_dinheiro") == "1") return "01";
  if (t(rs, "acpa_cheque_av") == "1" || t(rs, "acpa_cheque_pre") == "1") return "02";
  if (t(rs, "acpa_cartao") == "t" || t(rs, "acpa_cartao") == "true" || t(rs, "acpa_cartao") == "1")
    return "03";
  if (t(rs, "acpa_cobr_bancaria") == "1") return "15";
  if (t(rs, "acpa_carteira") == "1") return "05";
  return "99";
}

void read_titles(db::Connection& conn, const std::string& key, NfeModel& m) {
  db::Recordset rs = conn.open(
      "SELECT r.tore_valu, to_char(r.tore_orig_due__date, 'YYYY-MM-DD') AS due, a.acpa_pkey,"
      " a.acpa_nome, a.acpa_dinheiro, a.acpa_cheque_av, a.acpa_cheque_pre, a.acpa_cartao::text"
      " AS acpa_cartao, a.acpa_cobr_bancaria, a.acpa_carteira FROM Account_ToReceive r"
      " LEFT JOIN Account_Payment_Type a ON a.acpa_pkey = r.tore_acpa_fkey"
      " WHERE r.tore_fiou_fkey = $1 AND r.tore_pkey NOT IN (SELECT rere_new__tore_fkey FROM"
      " Account_ToReceive_Renegotiation WHERE rere_new__tore_fkey IS NOT NULL)"
      " ORDER BY r.tore_orig_due__date, r.tore_pkey",
      {db::Value(key)});
  int n = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string value = t(rs, "tore_valu");
    Instalment d;
    d.number = std::string(n + 1 < 10 ? "00" : n + 1 < 100 ? "0" : "") + std::to_string(n + 1);
    d.due = t(rs, "due");
    d.value = value;
    if (!d.due.empty()) m.instalments.push_back(d);
    ++n;
    const std::string means = payment_means(rs);
    auto same = std::find_if(m.payments.begin(), m.payments.end(),
                             [&](const Payment& p) { return p.means == means; });
    if (same == m.payments.end()) {
      Payment p;
      p.means = means;
      p.value = value;
      p.description = t(rs, "acpa_nome");
      m.payments.push_back(p);
    } else {
      same->value = add({same->value, value});
    }
  }
  if (!m.instalments.empty()) {
    m.invoice_number = digits(m.ide.number).empty()
                           ? m.ide.number
                           : std::to_string(std::stol(digits(m.ide.number)));
    vb::Currency total;
    for (const Instalment& d : m.instalments)
      total += vb::Currency::parse(d.value).value_or(vb::Currency());
    m.invoice_original = total.to_fixed(4);
    m.invoice_discount = "0";
    m.invoice_net = m.invoice_original;
  }
}

void read_references(db::Connection& conn, const std::string& key, const std::string& returned,
                     NfeModel& m) {
  db::Recordset rs = conn.open(
      "SELECT coalesce(nullif(btrim(o.fiou_nfe_chave_acesso), ''), "
      "nullif(btrim(i.fiin_nfe_chave_acesso),"
      " ''), btrim(r.fdorf_referenciada_chave_acesso_avulsa)) AS chave"
      " FROM Fiscal_Document_Out_Referenciada r"
      " LEFT JOIN Fiscal_Document_Out o ON o.fiou_pkey = r.fdorf_referenciada_fiou_fkey"
      " LEFT JOIN Fiscal_Document_In i ON i.fiin_pkey = r.fdorf_referenciada_fiin_fkey"
      " WHERE r.fdorf_fiou_fkey = $1"
      " UNION SELECT btrim(fiou_nfe_chave_acesso) FROM Fiscal_Document_Out WHERE fiou_pkey = $2",
      {db::Value(key), db::Value(returned)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string k = digits(t(rs, "chave"));
    if (k.size() != 44) continue;
    bool seen = false;
    for (const Reference& r : m.ide.references) seen = seen || r.access_key == k;
    if (!seen) m.ide.references.push_back(Reference{k});
  }
}

}  // namespace

DocumentModel read_document_model(db::Connection& conn, const std::string& key) {
  DocumentModel out;
  NfeModel& m = out.model;
  db::Recordset h = conn.open(kHeader, {db::Value(key)});
  if (h.EOF_()) {
    out.problems.push_back("A nota fiscal " + key + " não foi encontrada.");
    return out;
  }
  out.found = true;
  const std::string site = t(h, "fiou_site");
  const auto problem = [&](const std::string& p) { out.problems.push_back(p); };

  // Issuer: the branch.
  Issuer& e = m.issuer;
  const std::string site_doc = digits(t(h, "site_docu_01"));
  (site_doc.size() == 11 ? e.cpf : e.cnpj) = site_doc;
  e.name = t(h, "site_desc");
  e.trade_name = t(h, "site_alia");
  e.address.street = t(h, "site_addr");
  e.address.number = t(h, "site_numb");
  e.address.complement = t(h, "site_comp");
  e.address.district = t(h, "site_neib");
  e.address.city = t(h, "site_city");
  e.address.state = vb::UCase(t(h, "site_stat"));
  e.address.zip = t(h, "site_zip");
  e.address.phone = t(h, "site_phon");
  e.address.city_code = city_code(conn, e.address.city, e.address.state);
  e.ie = t(h, "site_docu_02");
  e.im = t(h, "site_docu_03");
  e.cnae = t(h, "site_cnae");
  e.ie_st = t(h, "fiex_ie_st");
  const std::string crt = digits(t(h, "site_cod_reg_trib"));
  e.crt = crt.size() == 1 && crt >= "1" && crt <= "4" ? crt[0] - '0'
          : t(h, "simples") == "1"                    ? 1
                                                      : 3;
  if (site_doc.size() != 14 && site_doc.size() != 11)
    problem("A filial emitente não tem CNPJ válido no cadastro.");
  if (e.address.city_code.empty())
    problem("A cidade da filial emitente não foi encontrada na tabela de municípios do IBGE.");

  // Identification.
  Ide& i = m.ide;
  i.state_code = state_code(conn, e.address.state);
  if (i.state_code.empty()) problem("A UF da filial emitente não tem código do IBGE.");
  i.model = t(h, "modelo") == "65" ? "65" : "55";
  // The series number the register gives the series ("Número da Série"), else the series'
  // own code: an NF-e and an NFC-e may both be series 1 under two codes.
  const std::string number = vb::Trim(t(h, "seri_serie"));
  i.series = !number.empty() && number.size() <= 3 && digits(number) == number
                 ? std::to_string(std::stoi(number))
                 : digits(t(h, "fiou_seri"));
  if (i.series.empty()) problem("A série da nota fiscal não é numérica.");
  i.number = t(h, "fiou_docu_numb");
  if (digits(i.number).empty()) problem("A nota fiscal ainda não foi numerada.");
  i.random_code = random_code(key, i.number);
  const std::string stored = digits(t(h, "fiou_nfe_chave_acesso"));
  if (stored.size() == 44) i.random_code = stored.substr(35, 8);
  i.issued_at = branch_instant(conn, t(h, "emitted"), site);
  if (t(h, "emitted").empty()) problem("A nota fiscal não tem data de emissão.");
  if (!t(h, "leaving").empty() && i.model == "55")
    i.left_at = branch_instant(conn, t(h, "leaving"), site);
  i.nature = t(h, "fiou_clas_desc").empty() ? "VENDA" : vb::Left(t(h, "fiou_clas_desc"), 60);
  i.operation = vb::UCase(t(h, "moty_tipo")) == "E" ? 0 : 1;
  const std::string dest_state = vb::UCase(t(h, "fiou_deli_stat"));
  i.destination = dest_state == "EX"                                      ? 3
                  : (dest_state.empty() || dest_state == e.address.state) ? 1
                                                                          : 2;
  i.city_code = e.address.city_code;
  i.print_format = i.model == "65" ? 4 : 1;
  const std::string emission = t(h, "fiou_nfe_tipo_emissao");
  i.emission_type = emission.empty() ? 1 : std::stoi(emission);
  const std::string environment = Marn_Generic::GetSetting("NFE_MODO_OPERACAO", nullptr, site);
  i.environment = environment == "1" ? 1 : 2;
  const std::string purpose = t(h, "fiou_nfe_finalidade");
  i.purpose = (purpose >= "1" && purpose <= "4" && purpose.size() == 1)       ? purpose[0] - '0'
              : (t(h, "moty_devo") == "1" || t(h, "moty_devo_compra") == "1") ? 4
                                                                              : 1;
  i.final_consumer = i.model == "65" || t(h, "fiex_nfe_indFinal") == "1" ? 1 : 0;
  const std::string presence = t(h, "fiex_nfe_indPres");
  i.presence = !presence.empty() && presence != "0" ? std::stoi(presence) : 1;
  if (i.purpose == 4 || i.purpose == 2 || i.purpose == 3)
    read_references(conn, key, t(h, "fiou_devo_fiou_fkey"), m);
  if (i.purpose == 4 && i.references.empty())
    problem("A nota de devolução não referencia a nota fiscal devolvida (chave de acesso).");
  // Recipient: as written on the document, its register for what the document lacks.
  Recipient& d = m.recipient;
  const std::string doc = digits(t(h, "fiou_cust_docu_01"));
  const bool legal = t(h, "cust_is___ente") == "1" || doc.size() == 14;
  if (dest_state == "EX")
    d.foreign_id = doc;
  else if (legal)
    d.cnpj = doc;
  else
    d.cpf = doc.substr(0, 11);
  d.name = vb::Left(t(h, "fiou_cust_desc"), 60);
  // An NFC-e names its consumer only when the operator gave a CPF or CNPJ (the consumer
  // dialog writes it into the document, for the counter's default consumer too); a document
  // of zeros is none.
  const bool consumer = t(h, "fiou_cust_fkey") == "01000000";
  if (i.model == "65" && doc.find_first_not_of('0') == std::string::npos) d.present = false;
  Address a;
  a.street = t(h, "fiou_deli_adrr");
  a.number = t(h, "fiou_deli_numb");
  a.complement = t(h, "fiou_deli_comp");
  a.district = t(h, "fiou_deli_neib");
  a.city = t(h, "fiou_deli_city");
  a.state = dest_state;
  a.zip = t(h, "fiou_deli_zip");
  a.phone = t(h, "fiou_cust_phon");
  a.city_code = t(h, "fiou_city_ibge_code");
  if (a.city_code.empty()) a.city_code = city_code(conn, a.city, a.state);
  if (dest_state == "EX") a.city_code = "9999999", a.city = "EXTERIOR";
  a.country_code = t(h, "fiou_coun_bacen_code").empty() ? "1058" : t(h, "fiou_coun_bacen_code");
  a.country = t(h, "fiou_deli_coun").empty() ? "BRASIL" : vb::UCase(t(h, "fiou_deli_coun"));
  // The default consumer's register address is no consumer's: its NFC-e goes without one.
  if (!(i.model == "65" && (a.street.empty() || consumer))) d.address = a;
  const std::string ie =
      vb::UCase(t(h, "fiou_cust_docu_02").empty() ? t(h, "c_docu_02") : t(h, "fiou_cust_docu_02"));
  if (dest_state == "EX" || i.model == "65")
    d.ie_indicator = 9;
  else if (ie.find("ISENT") != std::string::npos)
    d.ie_indicator = 2;
  else if (!digits(ie).empty())
    d.ie_indicator = 1, d.ie = digits(ie);
  else
    d.ie_indicator = 9;
  d.suframa = t(h, "fiou_cust_suframa");
  d.email = t(h, "cust_email_nfe");
  if (d.email.find('@') == std::string::npos || d.email.find(';') != std::string::npos)
    d.email.clear();
  if (d.present && !d.address && i.model == "55")
    problem("O endereço do destinatário não foi preenchido.");

  // Items.
  db::Recordset it = conn.open(kItems, {db::Value(key)});
  for (; !it.EOF_(); it.MoveNext()) {
    Item item;
    read_item(it, item);
    const std::string named =
        "O item " + std::to_string(m.items.size() + 1) + " (" + item.code + ")";
    if (item.cfop.size() != 4) problem(named + " não tem CFOP.");
    // Written without a code, an item would go as CST 90 and state a taxation nobody chose.
    if (item.icms.csosn.empty() && item.icms.cst.size() != 2)
      problem(named + " não tem CST do ICMS.");
    m.items.push_back(std::move(item));
  }
  if (m.items.empty()) problem("A nota fiscal não tem itens.");

  // Totals: the document's own, the item sums for what the header does not keep.
  Totals& tot = m.totals;
  tot.icms_base = t(h, "fiou_tax1_basi_valo");
  tot.icms = t(h, "fiou_tax1_valu");
  tot.st_base = t(h, "fiou_tax4_basi");
  tot.st = t(h, "fiou_tax4_valu");
  tot.products = t(h, "fiou_prod_valu");
  tot.freight = t(h, "fiou_tran_valu");
  tot.insurance = t(h, "fiou_insu_valu");
  tot.discount = t(h, "fiou_disc_valu");
  tot.ipi = t(h, "fiou_tax2_valu");
  tot.pis = t(h, "fiou_pis_valor");
  tot.cofins = t(h, "fiou_cofins_valor");
  tot.other = t(h, "fiou_desp_acce");
  tot.total = t(h, "fiou_valu");
  tot.fcp_dest = t(h, "fiex_icms_vFCPUFDest");
  tot.icms_dest = t(h, "fiex_icms_vICMSUFDest");
  tot.icms_origin = t(h, "fiex_icms_vICMSUFRemet");
  std::string relief = "0", fcp = "0", fcp_st = "0", ipi_returned = "0", taxes = "0",
              ibs_base = "0", ibs_uf = "0", ibs_mun = "0", cbs = "0";
  for (const Item& x : m.items) {
    relief = add({relief, x.icms.relief_value});
    fcp = add({fcp, x.icms.fcp_value});
    fcp_st = add({fcp_st, x.icms.fcp_st_value});
    ipi_returned = add({ipi_returned, x.returned_ipi});
    taxes = add({taxes, x.approximate_taxes});
    if (x.ibs_cbs) {
      ibs_base = add({ibs_base, x.ibs_cbs->base});
      ibs_uf = add({ibs_uf, x.ibs_cbs->ibs_uf_value});
      ibs_mun = add({ibs_mun, x.ibs_cbs->ibs_mun_value});
      cbs = add({cbs, x.ibs_cbs->cbs_value});
    }
  }
  tot.icms_relief = relief;
  tot.fcp = fcp;
  tot.fcp_st = fcp_st;
  tot.ipi_returned = ipi_returned;
  tot.approximate_taxes = taxes;
  tot.ibs_cbs_base = ibs_base;
  tot.ibs_uf = ibs_uf;
  tot.ibs_mun = ibs_mun;
  tot.cbs = cbs;
  // Insurance is kept on the header only: spread over the items by their value, the last item
  // taking what the rounding leaves, so that the items add up to the total.
  if (!zero_or_empty(tot.insurance) && !m.items.empty()) {
    const vb::Currency insurance = vb::Currency::parse(tot.insurance).value_or(vb::Currency());
    const vb::Currency products = vb::Currency::parse(add({tot.products})).value_or(vb::Currency());
    vb::Currency given;
    for (std::size_t n = 0; n < m.items.size(); ++n) {
      vb::Currency share = insurance - given;
      if (n + 1 < m.items.size() && products > vb::Currency()) {
        const vb::Currency value = vb::Currency::parse(m.items[n].total).value_or(vb::Currency());
        share = vb::Currency::parse((insurance * value / products).to_fixed(2))
                    .value_or(vb::Currency());
      }
      given += share;
      m.items[n].insurance = share.to_fixed(2);
    }
  }

  // Transport.
  Transport& tr = m.transport;
  tr.freight_mode = freight_mode(vb::UCase(t(h, "fiou_carr_paid")));
  if (i.model == "65") tr.freight_mode = 9;
  const std::string carrier_doc =
      digits(t(h, "fiou_carr_docu_01").empty() ? t(h, "t_docu_01") : t(h, "fiou_carr_docu_01"));
  (carrier_doc.size() == 11 ? tr.carrier_cpf : tr.carrier_cnpj) = carrier_doc;
  tr.carrier_name = vb::Left(t(h, "carr_desc"), 60);
  const std::string carrier_ie =
      digits(t(h, "fiou_carr_docu_02").empty() ? t(h, "t_docu_02") : t(h, "fiou_carr_docu_02"));
  tr.carrier_ie = carrier_ie;
  tr.carrier_address =
      vb::Left(t(h, "fiou_carr_adrr").empty() ? t(h, "carr_adrr") : t(h, "fiou_carr_adrr"), 60);
  tr.carrier_city = t(h, "fiou_carr_city").empty() ? t(h, "carr_city") : t(h, "fiou_carr_city");
  tr.carrier_state =
      vb::UCase(t(h, "fiou_carr_stat").empty() ? t(h, "carr_stat") : t(h, "fiou_carr_stat"));
  if (tr.carrier_name.empty() && carrier_doc.empty()) tr.carrier_ie.clear();
  tr.plate = vb::UCase(t(h, "fiou_carr_placa"));
  tr.plate.erase(std::remove(tr.plate.begin(), tr.plate.end(), '-'), tr.plate.end());
  tr.plate_state = vb::UCase(t(h, "fiou_carr_placa_uf"));
  Volume v;
  v.quantity = t(h, "fiou_carr_qty");
  v.species = t(h, "fiou_carr_espe");
  v.brand = t(h, "fiou_carr_marc");
  v.numbering = t(h, "fiou_carr_nume");
  v.net_weight = t(h, "fiou_carr_peso_liqu");
  v.gross_weight = t(h, "fiou_carr_peso_brut");
  if (i.model == "55" && (!zero_or_empty(v.quantity) || !v.species.empty() ||
                          !zero_or_empty(v.gross_weight) || !zero_or_empty(v.net_weight)))
    tr.volumes.push_back(v);

  // Billing and payment.
  if (i.purpose == 1 || i.purpose == 2) read_titles(conn, key, m);
  if (m.payments.empty() && (i.purpose == 1 || i.purpose == 2) && !zero_or_empty(tot.total)) {
    // Paid at sight without titles.
    Payment p;
    p.means = i.model == "65" ? "01" : "99";
    p.value = tot.total;
    p.description = "A vista";
    m.payments.push_back(p);
  }
  if (i.model == "65") m.instalments.clear(), m.invoice_number.clear();

  // Additional information and the technical responsible.
  m.fisco_info = t(h, "fiex_memo_infAdFisco");
  m.additional_info = t(h, "fiou_memo");
  if (!t(h, "fiou_memo2").empty())
    m.additional_info += (m.additional_info.empty() ? "" : " ") + t(h, "fiou_memo2");
  TechnicalResponsible r;
  r.cnpj = Marn_Generic::GetSetting("NFE_RESP_TEC_CNPJ", nullptr, site);
  r.contact = Marn_Generic::GetSetting("NFE_RESP_TEC_CONTATO", nullptr, site);
  r.email = Marn_Generic::GetSetting("NFE_RESP_TEC_EMAIL", nullptr, site);
  r.phone = Marn_Generic::GetSetting("NFE_RESP_TEC_FONE", nullptr, site);
  if (!digits(r.cnpj).empty()) m.technical = r;
  return out;
}

NfeXmlResult build_document_nfe(db::Connection& conn, const std::string& fiou_pkey) {
  DocumentModel read = read_document_model(conn, fiou_pkey);
  if (!read.found) {
    NfeXmlResult r;
    r.problems = std::move(read.problems);
    return r;
  }
  NfeXmlResult r = build_nfe_xml(read.model);
  r.problems.insert(r.problems.begin(), read.problems.begin(), read.problems.end());
  // The totals come from the document's header: one that differs from the items is refused by
  // the authority, so it is stopped here, naming the total.
  for (std::string& p : totals_against_items(r.xml)) r.problems.push_back(std::move(p));
  // The builder's own "no items" line repeats the reader's.
  std::sort(r.problems.begin(), r.problems.end());
  r.problems.erase(std::unique(r.problems.begin(), r.problems.end()), r.problems.end());
  return r;
}

}  // namespace fiscal::nfe::xml
