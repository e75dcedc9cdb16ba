/*
 * Reads a payable for the bank's return and records what the bank answered, with one SQL statement
 * per method over the connection passed in. The payable found by lock is handed to add_return,
 * which copies its amounts into a row of kind 'R'; paid_before later looks for such rows. No
 * method begins or commits a transaction, so the lock and the new row last as long as the caller's
 * transaction decides.
 */
#include "finance/banking/sispag_return_store.h"

#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

// NULL and empty amounts count as zero, so a title without discounts or additions still adds up.
vb::Currency money(const db::Value& v) {
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

}  // namespace

// The LEFT JOIN keeps a payable whose supplier is missing, with an empty alias; an unknown key
// gives nothing.
std::optional<std::array<std::string, 3>> SispagReturnStore::listed(const std::string& topa_pkey) {
  db::Recordset rs = conn_->open(
      "SELECT t.topa_pkey, t.topa_docu_numb, d.dist_alia FROM Account_ToPay t"
      " LEFT JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE t.topa_pkey = $1",
      {db::Value(topa_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return std::array<std::string, 3>{vb::Trim(rs.Fields(0).Value().text_or_empty()),
                                    rs.Fields(1).Value().text_or_empty(),
                                    vb::Trim(rs.Fields(2).Value().text_or_empty())};
}

std::string SispagReturnStore::occurrence_text(const std::string& code) {
  db::Recordset rs = conn_->open(
      "SELECT sisrt_descricao FROM SISPAG_Codigo_Retorno WHERE sisrt_codigo = $1"
      " ORDER BY sisrt_codigo LIMIT 1",
      {db::Value(code)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

// The inner joins make a payable without SISPAG data or without a supplier come back as nothing.
// FOR UPDATE OF t locks the Account_ToPay row alone and leaves the supplier's row free for others.
std::optional<SispagTitle> SispagReturnStore::lock(const std::string& topa_pkey) {
  db::Recordset rs = conn_->open(
      "SELECT t.topa_pkey, t.topa_docu_numb, d.dist_code, d.dist_alia, s.topsp_cnstp_id,"
      " s.topsp_cnsfp_id, t.topa_valu_liqu, s.topsp_valor_descontos, s.topsp_valor_acrescimos"
      " FROM Account_ToPay t JOIN Account_ToPay_Sispag s ON s.topsp_topa_fkey = t.topa_pkey"
      " JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE t.topa_pkey = $1"
      " ORDER BY s.topsp_topa_fkey LIMIT 1 FOR UPDATE OF t",
      {db::Value(topa_pkey)});
  if (rs.EOF_()) return std::nullopt;
  SispagTitle t;
  t.key = vb::Trim(rs.Fields(0).Value().text_or_empty());
  t.document = rs.Fields(1).Value().text_or_empty();
  t.supplier_code = rs.Fields(2).Value().text_or_empty();
  t.supplier_alias = rs.Fields(3).Value().text_or_empty();
  const db::Value type = rs.Fields(4).Value(), form = rs.Fields(5).Value();
  t.payment_type = type.is_null() ? 0 : type.to_long();
  t.payment_form = form.is_null() ? 0 : form.to_long();
  t.net = money(rs.Fields(6).Value());
  t.discounts = money(rs.Fields(7).Value());
  t.additions = money(rs.Fields(8).Value());
  return t;
}

// The occurrence must be exactly '00' on a row of kind 'R'; sent rows are passed over.
bool SispagReturnStore::paid_before(const std::string& topa_pkey) {
  return !conn_
              ->open(
                  "SELECT 1 FROM Account_ToPay_Sispag_Remessa WHERE tpspr_topa_fkey = $1"
                  " AND tpspr_tipo = 'R' AND tpspr_ocorrencia = '00' LIMIT 1",
                  {db::Value(topa_pkey)})
              .EOF_();
}

void SispagReturnStore::add_return(const SispagTitle& t, vb::DateTime pay_date,
                                   const std::string& occurrence) {
  // A type or form of 0, which lock uses for NULL, goes back to NULL through NULLIF. The payment
  // is net less discounts plus additions: 100.00, 10.00 and 2.00 store 92.00.
  conn_->execute(
      "INSERT INTO Account_ToPay_Sispag_Remessa (tpspr_topa_fkey, tpspr_tipo, tpspr_codigo_lote,"
      " tpspr_data_emissao, tpspr_cnstp_id, tpspr_cnsfp_id, tpspr_data_pagamento_agendado,"
      " tpspr_valor_titulo, tpspr_valor_descontos, tpspr_valor_acrescimos, tpspr_valor_pagamento,"
      " tpspr_ocorrencia) VALUES ($1, 'R', 0, GETDATE(), NULLIF($2, 0), NULLIF($3, 0), $4, $5, $6,"
      " $7, $8, $9)",
      {db::Value(t.key), db::Value(t.payment_type), db::Value(t.payment_form), db::Value(pay_date),
       db::Value(t.net), db::Value(t.discounts), db::Value(t.additions),
       db::Value(t.net - t.discounts + t.additions), db::Value(occurrence)});
}

}  // namespace finance::banking
