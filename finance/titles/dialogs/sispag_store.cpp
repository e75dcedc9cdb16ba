#include "finance/titles/dialogs/sispag_store.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::titles {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string id_text(const db::Value& v) {
  return v.is_null() || v.is_empty() ? std::string() : std::to_string(v.as_integer());
}

}  // namespace

std::vector<ListEntry> sispag_forms_of_type(const std::string& type_id) {
  std::vector<ListEntry> forms;
  if (vb::Trim(type_id).empty()) return forms;
  for (db::Recordset rs = conn().open(
           "SELECT f.cnsfp_codigo, f.cnsfp_descricao, f.cnsfp_id FROM CNAB_Sispag_Forma_Pagamento f"
           " JOIN CNAB_Sispag_Tipo_Pagamento_x_Forma_Pagamento x ON x.sptfp_cnsfp_id = f.cnsfp_id"
           " WHERE x.sptfp_cnstp_id = $1 ORDER BY f.cnsfp_codigo, f.cnsfp_id",
           {db::Value(std::stoll(vb::Trim(type_id)))});
       !rs.EOF_(); rs.MoveNext())
    forms.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()) + " - " +
                         vb::Trim(rs.Fields(1).Value().text_or_empty()),
                     id_text(rs.Fields(2).Value())});
  return forms;
}

std::optional<SispagRow> stored_sispag_row(const std::string& payable) {
  db::Recordset rs = conn().open(
      "SELECT topsp_cnstp_id, topsp_cnsfp_id, topsp_cnsdc_id, topsp_cnted_id,"
      " topsp_data_pagamento_agendado, topsp_favorecido_bank_fkey, topsp_favorecido_agencia,"
      " topsp_favorecido_conta_sem_dac, topsp_favorecido_conta_dac, topsp_codigo_barras,"
      " topsp_valor_descontos, topsp_valor_acrescimos FROM Account_ToPay_Sispag"
      " WHERE topsp_topa_fkey = $1 ORDER BY topsp_pkey LIMIT 1",
      {db::Value(payable)});
  if (rs.EOF_()) return std::nullopt;
  const auto text = [&](int i) { return vb::Trim(rs.Fields(i).Value().text_or_empty()); };
  const auto money = [&](int i) {
    const db::Value v = rs.Fields(i).Value();
    return v.is_null() ? vb::Currency() : v.to_currency();
  };
  SispagRow row;
  row.type_id = id_text(rs.Fields(0).Value());
  row.form_id = id_text(rs.Fields(1).Value());
  row.doc_purpose_id = id_text(rs.Fields(2).Value());
  row.ted_purpose_id = id_text(rs.Fields(3).Value());
  if (!rs.Fields(4).Value().is_null()) row.payment_date = rs.Fields(4).Value().to_date();
  row.payee_bank = text(5);
  row.agency = text(6);
  row.account = text(7);
  row.account_digit = text(8);
  row.bar_code = text(9);
  row.discounts = money(10);
  row.additions = money(11);
  return row;
}

std::vector<SispagHistoryEntry> sispag_history(const std::string& payable) {
  std::vector<SispagHistoryEntry> entries;
  for (db::Recordset rs = conn().open(
           "SELECT tpspr_data_emissao, tpspr_tipo, tpspr_id FROM Account_ToPay_Sispag_Remessa"
           " WHERE tpspr_topa_fkey = $1 ORDER BY tpspr_data_emissao, tpspr_id",
           {db::Value(payable)});
       !rs.EOF_(); rs.MoveNext()) {
    SispagHistoryEntry e;
    if (!rs.Fields(0).Value().is_null()) e.when = rs.Fields(0).Value().to_date();
    e.sending = vb::Trim(rs.Fields(1).Value().text_or_empty()) == "E";
    e.id = rs.Fields(2).Value().as_integer();
    entries.push_back(e);
  }
  return entries;
}

}  // namespace finance::titles
