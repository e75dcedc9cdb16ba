#include "purchasing/inbound/form_store/inbound_drafts.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"

namespace purchasing::inbound::form_store {
namespace {

db::Value text_or_null(const std::optional<std::string>& text) {
  return text ? db::Value(*text) : db::Value::null();
}

// A stored number as the form reads it back: through SqlNumber with two decimals.
double number(const db::Recordset& rs, const char* field) {
  return vb::Val(Marn_Generic::SqlNumber(rs.Fields(field).Value(), 2));
}
vb::Currency amount(const db::Recordset& rs, const char* field) {
  return vb::Currency::parse(Marn_Generic::SqlNumber(rs.Fields(field).Value(), 2))
      .value_or(vb::Currency());
}

}  // namespace

void write_draft(const DraftIssuer& issuer, const InboundItemValues& item,
                 const vb::Currency& valor_ipi) {
  Session().Connection().execute(
      "INSERT INTO Fiscal_Document_In_Item_Draft (fitdr_data_registro, fitdr_cuse_fkey,"
      " fitdr_dist_fkey, fitdr_cust_fkey, fitdr_numero, fitdr_prod_fkey, fitdr_qtde,"
      " fitdr_unitario, fitdr_icms_aliquota, fitdr_icms_valor, fitdr_icms_valor_base,"
      " fitdr_icms_credito_valor, fitdr_icms_credito_valor_base, fitdr_ipi_aliquota,"
      " fitdr_ipi_valor, fitdr_ipi_valor_base, fitdr_ipi_credito_valor,"
      " fitdr_ipi_credito_valor_base, fitdr_perc_iva, fitdr_valor_base_icms_st, fitdr_moty_fkey,"
      " fitdr_cstp_fkey, fitdr_cstc_fkey, fitdr_pis_aliquota, fitdr_pis_credito_valor,"
      " fitdr_pis_credito_base_valor, fitdr_cofins_aliquota, fitdr_cofins_credito_valor,"
      " fitdr_cofins_credito_base_valor, fitdr_csti_fkey, fitdr_icms_credito_aliquota,"
      " fitdr_ipi_credito_aliquota, fitdr_pis_credito_aliquota, fitdr_cofins_credito_aliquota,"
      " fitdr_numero_fci, fitdr_clas_fkey, fitdr_icms_valor_st) VALUES (GETDATE(), $1, $2, $3,"
      " $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22,"
      " $23, $24, $25, $26, $27, $28, $29, $8, $13, $23, $26, $30, $31, $32)",
      {db::Value(Session().UserKey),
       text_or_null(issuer.dist_pkey),
       text_or_null(issuer.cust_pkey),
       db::Value(issuer.numero),
       db::Value(item.produto),
       db::Value(item.qtde),
       db::Value(item.unitario),
       db::Value(item.icms_rate),
       db::Value(item.valor_icms),
       db::Value(item.base_icms),
       db::Value(item.valor_cred_icms),
       db::Value(item.base_cred_icms),
       db::Value(item.ipi_rate),
       db::Value(valor_ipi),
       db::Value(item.base_ipi),
       db::Value(item.valor_cred_ipi),
       db::Value(item.base_cred_ipi),
       db::Value(item.perc_iva),
       db::Value(item.base_icms_st),
       db::Value(item.moviment_type),
       db::Value(item.cst_pis),
       db::Value(item.cst_cofins),
       db::Value(item.pis_rate),
       db::Value(item.valor_cred_pis),
       db::Value(item.base_cred_pis),
       db::Value(item.cofins_rate),
       db::Value(item.valor_cred_cofins),
       db::Value(item.base_cred_cofins),
       db::Value(item.cst_ipi),
       item.numero_fci.empty() ? db::Value::null() : db::Value(item.numero_fci),
       db::Value(item.cfop),
       db::Value(item.icms_st)});
}

std::vector<DraftRow> read_drafts(bool supplier, const std::string& issuer_key,
                                  const std::string& numero) {
  db::Recordset rs = Session().Connection().open(
      std::string("SELECT d.*, u.cuse_desc, p.prod_bar__code, p.prod_desc, p.prod_peso_liquido,"
                  " p.prod_trib_situ_a, p.prod_trib_situ, p.prod_fisc_clas, p.prod_defa_tax1_base,"
                  " p.prod_buy__pric FROM Fiscal_Document_In_Item_Draft d"
                  " INNER JOIN VOQ_User u ON u.cuse_pkey = d.fitdr_cuse_fkey"
                  " INNER JOIN Product p ON p.prod_pkey = d.fitdr_prod_fkey WHERE ") +
          (supplier ? "d.fitdr_dist_fkey" : "d.fitdr_cust_fkey") +
          " = $1 AND d.fitdr_numero = $2 ORDER BY d.fitdr_data_registro",
      {db::Value(issuer_key), db::Value(numero)});
  std::vector<DraftRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    DraftRow row;
    InboundItemValues& it = row.item;
    it.produto = core::text_of(rs, "fitdr_prod_fkey");
    it.qtde = number(rs, "fitdr_qtde");
    it.unitario = number(rs, "fitdr_unitario");
    it.cfop = core::trimmed(rs, "fitdr_clas_fkey");
    it.icms_rate = number(rs, "fitdr_icms_aliquota");
    it.ipi_rate = number(rs, "fitdr_ipi_aliquota");
    it.valor_ipi = amount(rs, "fitdr_ipi_valor");
    it.base_icms_st = amount(rs, "fitdr_valor_base_icms_st");
    it.icms_st = amount(rs, "fitdr_icms_valor_st");
    it.perc_iva = number(rs, "fitdr_perc_iva");
    it.valor_icms = amount(rs, "fitdr_icms_valor");
    it.base_icms = amount(rs, "fitdr_icms_valor_base");
    it.valor_cred_icms = amount(rs, "fitdr_icms_credito_valor");
    it.base_cred_icms = amount(rs, "fitdr_icms_credito_valor_base");
    it.base_ipi = amount(rs, "fitdr_ipi_valor_base");
    it.valor_cred_ipi = amount(rs, "fitdr_ipi_credito_valor");
    it.base_cred_ipi = amount(rs, "fitdr_ipi_credito_valor_base");
    it.cst_ipi = core::text_of(rs, "fitdr_csti_fkey");
    it.cst_pis = core::text_of(rs, "fitdr_cstp_fkey");
    it.base_cred_pis = amount(rs, "fitdr_pis_credito_base_valor");
    it.pis_rate = number(rs, "fitdr_pis_aliquota");
    it.valor_cred_pis = amount(rs, "fitdr_pis_credito_valor");
    it.cst_cofins = core::text_of(rs, "fitdr_cstc_fkey");
    it.base_cred_cofins = amount(rs, "fitdr_cofins_credito_base_valor");
    it.cofins_rate = number(rs, "fitdr_cofins_aliquota");
    it.valor_cred_cofins = amount(rs, "fitdr_cofins_credito_valor");
    it.moviment_type = core::text_of(rs, "fitdr_moty_fkey");
    it.numero_fci = core::trimmed(rs, "fitdr_numero_fci");
    DraftProduct& p = row.product;
    p.codigo = core::trimmed(rs, "prod_bar__code");
    p.descricao = core::text_of(rs, "prod_desc");
    p.peso_liquido = number(rs, "prod_peso_liquido");
    p.cst_a = core::trimmed(rs, "prod_trib_situ_a");
    p.cst_b = core::trimmed(rs, "prod_trib_situ");
    p.ncm = core::trimmed(rs, "prod_fisc_clas");
    p.base_icms = number(rs, "prod_defa_tax1_base");
    p.custo = amount(rs, "prod_buy__pric");
    row.dist_pkey = core::trimmed(rs, "fitdr_dist_fkey");
    row.cust_pkey = core::trimmed(rs, "fitdr_cust_fkey");
    row.user_name = core::text_of(rs, "cuse_desc");
    row.registered = rs.Fields("fitdr_data_registro").Value().to_date();
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace purchasing::inbound::form_store
