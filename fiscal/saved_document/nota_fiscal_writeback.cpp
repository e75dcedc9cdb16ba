#include "fiscal/saved_document/nota_fiscal_writeback.h"

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_data.h"
#include "core/data/record_rows.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "fiscal/saved_document/nota_fiscal_ibscbs_rows.h"
#include "platform/vb/strings.h"

namespace fiscal::nf {
namespace {

void run(const std::string& sql) {
  Marn_Generic::ExecuteSQL(sql, nullptr, Marn_Generic::adExecuteNoRecords);
}

void money(Cls_Record& r, const char* field, vb::Currency v) {
  r.Fd(field, db::Value(v), Cls_Record::kCurrency);
}
void real(Cls_Record& r, const char* field, double v) {
  r.Fd(field, db::Value(v), Cls_Record::kDouble);
}
void text(Cls_Record& r, const char* field, const std::string& v) {
  r.Fd(field, db::Value(v), Cls_Record::kText);
}
// A code that is empty after trimming is stored as NULL; otherwise as the item returns it.
void code_or_null(Cls_Record& r, const char* field, const std::string& v) {
  if (vb::Trim(v).empty())
    r.Fd(field, db::Value("NULL"), Cls_Record::kRawSql);
  else
    text(r, field, v);
}

void null_text(Cls_Record& r, const char* field) {
  r.Fd(field, db::Value("NULL"), Cls_Record::kRawSql);
}

// The same kinds for the rows of a whole document written at once.
void money(core::RecordRows& r, const char* field, vb::Currency v) {
  r.number(field, db::Value(v));
}
void real(core::RecordRows& r, const char* field, double v) { r.number(field, db::Value(v)); }
void text(core::RecordRows& r, const char* field, const std::string& v) {
  r.text(field, db::Value(v));
}
void null_text(core::RecordRows& r, const char* field) { r.null_text(field); }
void code_or_null(core::RecordRows& r, const char* field, const std::string& v) {
  if (vb::Trim(v).empty())
    r.null_text(field);
  else
    text(r, field, v);
}

// The first column of the first row of `sql`, as text; "" without a row or for NULL.
std::string first_text(const std::string& sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(sql, params);
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

}  // namespace

namespace {

// The item's computed columns, its shares when given and its transparency values zeroed with
// `zero_transparency`, into one statement of its own or a document's rows.
template <class Row>
void item_columns(Row& r, Cls_NotaFiscal_Item& i, const ItemShares* shares,
                  bool zero_transparency) {
  const vb::Currency zero;
  money(r, "fiot_tax1_redu", i.ICMS_Reducao_Aliquota());
  money(r, "fiot_tax1_rate", i.ICMS_Aliquota());
  money(r, "fiot_tax2_rate", i.IPI_Aliquota());
  real(r, "fiot_tax2_redu", i.IPI_Aliquota() > zero ? 0 : 100);
  money(r, "fiot_tax3_rate", i.ISS_Aliquota());
  real(r, "fiot_tax3_redu", i.ISS_Aliquota() > zero ? 0 : 100);
  text(r, "fiot_clas_fkey", i.CFOP());
  text(r, "fiot_clas_desc", i.CFOP_Desc());
  money(r, "fiot_icms_valor_base", i.ICMS_Valor_Base());
  money(r, "fiot_icms_valor", i.ICMS_Valor());
  money(r, "fiot_ipi_valor", i.IPI_Valor());
  money(r, "fiot_ipi_valor_bc", i.IPI_Valor_Base());
  money(r, "fiot_iss_valor", i.ISS_Valor());
  money(r, "fiot_iss_valor_retido_fonte", i.ISS_Valor_Retido_Fonte());
  money(r, "fiot_icms_valor_base_subst_trib", i.ICMS_Valor_Base_Subst_Tributaria());
  money(r, "fiot_icms_valor_subst_trib", i.ICMS_Valor_Subst_Tributaria());
  text(r, "fiot_prod_trib_situ_a", i.Situacao_Tributaria_A());
  text(r, "fiot_prod_trib_situ", i.Situacao_Tributaria_B());
  if (i.CSOSN().empty())
    null_text(r, "fiot_cson_fkey");
  else
    text(r, "fiot_cson_fkey", i.CSOSN());
  money(r, "fiot_perc_iva", i.IVA_Aliquota());
  money(r, "fiot_pis_valor", i.PIS_Valor());
  money(r, "fiot_pis_valor_bc", i.PIS_Valor_Base());
  money(r, "fiot_pis_aliq", i.PIS_Aliquota());
  money(r, "fiot_pisst_vBC", i.PIS_ST_Valor_Base());
  money(r, "fiot_pisst_vPIS", i.PIS_ST_Valor());
  money(r, "fiot_cofins_valor", i.COFINS_Valor());
  money(r, "fiot_cofins_valor_bc", i.COFINS_Valor_Base());
  money(r, "fiot_cofins_aliq", i.COFINS_Aliquota());
  money(r, "fiot_cofinsst_vBC", i.COFINS_ST_Valor_Base());
  money(r, "fiot_cofinsst_vCOFINS", i.COFINS_ST_Valor());
  code_or_null(r, "fiot_cstp_fkey", i.CST_PIS());
  code_or_null(r, "fiot_cstc_fkey", i.CST_COFINS());
  code_or_null(r, "fiot_csti_fkey", i.CST_IPI());
  text(r, "fiot_spcei_id", vb::Trim(i.CENQ_IPI()).empty() ? std::string("999") : i.CENQ_IPI());
  money(r, "fiot_pis_valor_retido_fonte", i.PIS_Valor_Retido_Fonte());
  money(r, "fiot_pis_aliq_retido_fonte", i.PIS_Aliquota_Fonte());
  money(r, "fiot_cofins_valor_retido_fonte", i.COFINS_Valor_Retido_Fonte());
  money(r, "fiot_cofins_aliq_retido_fonte", i.COFINS_Aliquota_Fonte());
  money(r, "fiot_csll_valor_retido_fonte", i.CSLL_Valor_Retido_Fonte());
  money(r, "fiot_csll_aliq_retido_fonte", i.CSLL_Aliquota_Fonte());
  money(r, "fiot_desoneracao_icms", i.Desconto_ZFM_ICMS());
  money(r, "fiot_desoneracao_pis", i.Desconto_ZFM_PIS());
  money(r, "fiot_desoneracao_cofins", i.Desconto_ZFM_COFINS());
  real(r, "fiot_icms_vBCUFDest", i.ICMS_Partilha_vBCUFDest());
  real(r, "fiot_icms_pFCPUFDest", i.ICMS_Partilha_pFCPUFDest());
  real(r, "fiot_icms_pICMSUFDest", i.ICMS_Partilha_pICMSUFDest());
  real(r, "fiot_icms_pICMSInter", i.ICMS_Partilha_pICMSInter());
  real(r, "fiot_icms_pICMSInterPart", i.ICMS_Partilha_pICMSInterPart());
  real(r, "fiot_icms_vFCPUFDest", i.ICMS_Partilha_vFCPUFDest());
  real(r, "fiot_icms_vICMSUFDest", i.ICMS_Partilha_vICMSUFDest());
  real(r, "fiot_icms_vICMSUFRemet", i.ICMS_Partilha_vICMSUFRemet());
  real(r, "fiot_icms_vBCFCP", i.ICMS_vBCFCP());
  real(r, "fiot_icms_pFCP", i.ICMS_pFCP());
  real(r, "fiot_icms_vFCP", i.ICMS_vFCP());
  real(r, "fiot_icms_vBCFCPST", i.ICMS_vBCFCPST());
  real(r, "fiot_icms_pFCPST", i.ICMS_pFCPST());
  real(r, "fiot_icms_pICMSST", i.ICMS_pICMSST());
  real(r, "fiot_icms_vFCPST", i.ICMS_vFCPST());
  real(r, "fiot_icms_pCredSN", i.ICMS_pCredSN());
  real(r, "fiot_icms_vCredICMSSN", i.ICMS_vCredICMSSN());
  real(r, "fiot_ipi_qUnid", i.IPI_qUnid());
  real(r, "fiot_ipi_vUnid", i.IPI_vUnid());
  if (shares) {
    money(r, "fiot_frete_rateado_valor", shares->freight);
    money(r, "fiot_desconto_rateado_valor", shares->discount);
    money(r, "fiot_desp_acc_rateado_valor", shares->expenses);
  }
  if (zero_transparency) {
    real(r, "fiot_aliquota_transparencia", 0);
    real(r, "fiot_valor_transparencia", 0);
  }
}

}  // namespace

std::string item_update_sql(Cls_NotaFiscal_Item& i, const ItemShares* shares,
                            bool zero_transparency) {
  Cls_Record r;
  r.Edit("Fiscal_Document_Out_Item", {{"fiot_pkey", db::Value(i.Fiot_Pkey)}});
  item_columns(r, i, shares, zero_transparency);
  r.CreateSQL();
  return r.SQL();
}

void write_items(Cls_NotaFiscal& model, bool write_ibscbs, const std::vector<ItemShares>* shares,
                 bool zero_transparency) {
  core::RecordRows rows("Fiscal_Document_Out_Item", "fiot_pkey");
  std::vector<Cls_NotaFiscal_Item*> items;
  for (long i = 1; i <= model.Count(); ++i) {
    Cls_NotaFiscal_Item& item = *model.Item(i);
    rows.row(db::Value(item.Fiot_Pkey));
    item_columns(rows, item, shares ? &(*shares)[static_cast<std::size_t>(i - 1)] : nullptr,
                 zero_transparency);
    items.push_back(&item);
  }
  rows.update(Session().Connection());
  write_ibscbs_rows(items, write_ibscbs);
}

std::string nature_of_operation(const std::string& fiou_pkey) {
  std::string nature;
  db::Recordset own = Marn_Generic::ExecuteSQL(
      "SELECT COUNT(*) AS n, MAX(moty_cfop_desc) AS descr FROM Fiscal_Document_Out_Item"
      " JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
      " JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " WHERE fiot_fiou_fkey = $1 AND fiot_clas_fkey IN (moty_cfop_code, moty_cfop_oust,"
      " moty_cfop_ouco)",
      {db::Value(fiou_pkey)});
  if (!own.EOF_() && own.Fields("n").Value().to_long() > 0) nature = core::trimmed(own, "descr");
  // Descriptions that differ only in case are one: each is spelled as on the item of the lowest
  // key, whatever order the server reads the items in.
  db::Recordset others = Marn_Generic::ExecuteSQL(
      "SELECT DISTINCT ON (fiot_clas_desc) fiot_clas_desc FROM Fiscal_Document_Out_Item"
      " JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
      " JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " WHERE fiot_fiou_fkey = $1 AND fiot_clas_fkey <> moty_cfop_code"
      " AND fiot_clas_fkey <> moty_cfop_oust AND fiot_clas_fkey <> moty_cfop_ouco"
      " ORDER BY fiot_clas_desc, fiot_pkey",
      {db::Value(fiou_pkey)});
  for (; !others.EOF_(); others.MoveNext()) {
    const std::string d = core::trimmed(others, "fiot_clas_desc");
    if (d.empty() || vb::InStr(1, nature, d, vb::vbTextCompare) > 0) continue;
    nature += "/" + d;
  }
  if (!nature.empty() && nature[0] == '/') nature.erase(0, 1);
  return nature;
}

db::Connection::Read series_model_read(const std::string& seri_pkey) {
  return {"SELECT seri_modelo FROM Fiscal_Series WHERE seri_pkey = $1 LIMIT 1",
          {db::Value(seri_pkey)}};
}

std::string series_model(const std::string& seri_pkey) {
  const db::Connection::Read read = series_model_read(seri_pkey);
  return series_model_of(Marn_Generic::ExecuteSQL(read.sql, read.params));
}

std::string series_model_of(const db::Recordset& rs) {
  return vb::Trim(rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty());
}

namespace {

// The official codes of the document's places, read together: the delivery and billing
// cities (the first matching row in code order, when a name is registered more than once)
// and the delivery country; "" for a name not registered.
struct PlaceCodes {
  std::string delivery_city, billing_city, country;
};

PlaceCodes place_codes(const SavedDocument& s) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT (SELECT city_ibge_code FROM Cities WHERE city_desc = $1 AND city_uf = $2"
      " ORDER BY city_ibge_code LIMIT 1), (SELECT city_ibge_code FROM Cities WHERE city_desc ="
      " $3 AND city_uf = $4 ORDER BY city_ibge_code LIMIT 1), (SELECT coun_codigo_bacen FROM"
      " Country WHERE coun_desc = $5 ORDER BY coun_pkey LIMIT 1)",
      {db::Value(s.fiou_deli_city), db::Value(s.fiou_deli_stat), db::Value(s.fiou_bill_city),
       db::Value(s.fiou_bill_stat), db::Value(s.fiou_deli_coun)});
  return {rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty(),
          rs.Fields(2).Value().text_or_empty()};
}

}  // namespace

void write_header(const SavedDocument& s, Cls_NotaFiscal& m, const MemoTexts& memo,
                  const std::optional<std::string>& seri_modelo) {
  const std::string nature = nature_of_operation(s.key);
  // Bound, not written out as literals: the statement is prepared once for every document.
  core::RecordRows r("Fiscal_Document_Out", "fiou_pkey");
  r.row(db::Value(s.key));
  if (!nature.empty()) text(r, "fiou_clas_desc", vb::Left(nature, 255));
  money(r, "fiou_tax1_basi_valo", m.Base_ICMS_Valor());
  money(r, "fiou_tax1_valu", m.ICMS_Valor());
  money(r, "fiou_tax2_valu", m.IPI_Valor());
  money(r, "fiou_ipi_valor_bc", m.Base_IPI_Valor());
  money(r, "fiou_tax3_valu", m.ISS_Valor());
  money(r, "fiou_serv_valu", m.Total_Servico());
  money(r, "fiou_prod_valu", m.Total_Produto());
  money(r, "fiou_valu", m.Total_Nota());
  if (memo.write) {
    text(r, "fiou_memo", memo.memo1);
    text(r, "fiou_memo2", memo.memo2);
  }
  money(r, "fiou_tax4_basi", m.Base_ICMS_Substituicao_Valor());
  money(r, "fiou_tax4_valu", m.ICMS_Valor_Substituicao());
  money(r, "fiou_base_icms_subst_trib", m.Base_ICMS_Substituicao_Valor());
  money(r, "fiou_valor_icms_subst_trib", m.ICMS_Valor_Substituicao());
  money(r, "fiou_iss_valor_retido_fonte", m.ISS_Valor_Retido_Fonte());
  money(r, "fiou_pis_valor", m.PIS_Valor());
  money(r, "fiou_pis_valor_bc", m.Base_PIS_Valor());
  money(r, "fiou_cofins_valor", m.COFINS_Valor());
  money(r, "fiou_cofins_valor_bc", m.Base_COFINS_Valor());
  money(r, "fiou_pis_valor_retido_fonte", m.PIS_Valor_Retido_Fonte());
  money(r, "fiou_cofins_valor_retido_fonte", m.COFINS_Valor_Retido_Fonte());
  money(r, "fiou_csll_valor_retido_fonte", m.CSLL_Valor_Retido_Fonte());
  const PlaceCodes places = place_codes(s);
  text(r, "fiou_city_ibge_code", places.delivery_city);
  text(r, "fiou_cobranca_city_ibge_code", places.billing_city);
  text(r, "fiou_entrega_city_ibge_code", places.delivery_city);
  text(r, "fiou_coun_bacen_code", places.country);
  const std::string model = seri_modelo ? *seri_modelo : series_model(s.fiou_seri);
  if (model != "55" && model != "65") {
    r.number("fiou_nfe_tipo_emissao", db::Value(1));
    r.number("fiou_nfe_ambiente", db::Value(1));
  } else {
    const std::string type = vb::Trim(s.fiou_nfe_tipo_emissao);
    if (type != "1" && type != "2" && type != "6" && type != "7")
      r.number("fiou_nfe_tipo_emissao", db::Value(1));
    const std::string mode = Marn_Generic::GetSetting("NFE_MODO_OPERACAO", nullptr, s.fiou_site);
    r.number("fiou_nfe_ambiente", db::Value(mode == "1" ? 1 : 2));
  }
  r.update(Session().Connection());
}

void write_extension_totals(const SavedDocument& s, Cls_NotaFiscal& m,
                            const std::string& seri_modelo, bool customer_final_consumer,
                            int moty_nfe_indFinal) {
  const int ind_final = seri_modelo == "65" || customer_final_consumer ? 1 : moty_nfe_indFinal;
  const std::string ie_st = first_text(
      "SELECT siest_ie_st FROM Site_IE_ST WHERE siest_site = $1 AND siest_uf = $2"
      " ORDER BY siest_pkey LIMIT 1",
      {db::Value(s.fiou_site), db::Value(vb::Trim(s.fiou_deli_stat))});
  core::RecordRows r("fiscal_document_out_ex", "fiex_fiou_fkey");
  r.row(db::Value(s.key));
  real(r, "fiex_icms_vFCPUFDest", m.Total_ICMS_Partilha_vFCPUFDest());
  real(r, "fiex_icms_vICMSUFDest", m.Total_ICMS_Partilha_vICMSUFDest());
  real(r, "fiex_icms_vICMSUFRemet", m.Total_ICMS_Partilha_vICMSUFRemet());
  r.number("fiex_nfe_indFinal", db::Value(ind_final));
  text(r, "fiex_ie_st", ie_st);
  r.update(Session().Connection());
}

void write_other_taxes(const std::string& fiou_pkey, Cls_NotaFiscal& m) {
  Marn_Generic::ExecuteSQL("DELETE FROM Fiscal_Document_Out_Tax WHERE fitx_fiou_fkey = $1",
                           {db::Value(fiou_pkey)}, nullptr, Marn_Generic::adExecuteNoRecords);
  for (long i = 1; i <= m.Other_Taxes_Count(); ++i) {
    const Cls_NotaFiscal_Taxes& t = m.Other_Taxes(i);
    Cls_Record r;
    r.AddNew("Fiscal_Document_Out_Tax");
    text(r, "fitx_fiou_fkey", fiou_pkey);
    text(r, "fitx_taxd_fkey", t.Tax_Pkey);
    money(r, "fitx_base_calculo", t.Tax_Base_Calculo);
    real(r, "fitx_fonte_perc", t.Tax_Fonte_Perc);
    money(r, "fitx_fonte_valor", t.Tax_Fonte_Valor);
    real(r, "fitx_mensal_perc", t.Tax_Mensal_Perc);
    money(r, "fitx_mensal_valor", t.Tax_Mensal_Valor);
    real(r, "fitx_trimestral_perc", t.Tax_Trimestral_Perc);
    money(r, "fitx_trimestral_valor", t.Tax_Trimestral_Valor);
    r.CreateSQL();
    run(r.SQL());
  }
}

}  // namespace fiscal::nf
