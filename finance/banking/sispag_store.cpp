/*
 * Runs one SQL statement per public method over a borrowed connection, which must outlive the
 * store. For a remittance, send_listed and check_data read a payable without locking it;
 * lock_for_sending reads it again under a lock, and its result goes to add_sent, which writes a
 * row of kind 'E'. For a return, lock feeds add_return, which writes a row of kind 'R' that
 * paid_before can find afterwards. The store neither begins nor commits a transaction, so each
 * lock holds until the caller's transaction ends.
 */
#include "finance/banking/sispag_store.h"

#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

// Missing amounts become zero here, so the callers can subtract and add without testing for NULL.
vb::Currency money(const db::Value& v) {
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

std::string text(const db::Recordset& rs, int column) {
  return vb::Trim(rs.Fields(column).Value().text_or_empty());
}

// Keeps a missing date apart from a real one; add_sent writes the missing one back as NULL.
std::optional<vb::DateTime> day_of(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

// A stored value entered as NULL when it is blank.
db::Value or_null(const std::string& v) { return v.empty() ? db::Value::null() : db::Value(v); }

// Money as the remittance reads it: to two decimals.
vb::Currency cents(const db::Value& v) {
  // Going through text drops the decimals past the second, so a payment worked out from these
  // amounts agrees with them to the cent. Text that does not parse gives zero.
  return vb::Currency::parse(money(v).to_fixed(2)).value_or(vb::Currency());
}

// Takes the first row by column position: key, code, description and, if there is a fourth column,
// the agency. Both SELECT constants below must keep that order.
std::optional<SispagCoded> coded(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  SispagCoded c{text(rs, 0), text(rs, 1), text(rs, 2), {}};
  // Bank queries return three columns and leave the agency empty; account queries return four.
  if (rs.field_count() > 3) c.agency = text(rs, 3);
  return c;
}

// Both texts end in "WHERE " so that a lookup can append its own condition, with the value bound
// as $1.
constexpr const char* kBankColumns = "SELECT bank_pkey, bank_code, bank_desc FROM Bank WHERE ";
constexpr const char* kAccountColumns =
    "SELECT bacc_pkey, bacc_code, bacc_owne_name, bacc_site FROM Bank_Account WHERE ";

}  // namespace

// A payable without a supplier is still listed, with an empty name, because of the LEFT JOIN.
std::optional<SispagListed> SispagStore::send_listed(const std::string& topa_pkey) {
  db::Recordset rs = conn_->open(
      "SELECT t.topa_pkey, t.topa_docu_numb, d.dist_desc, t.topa_valu_liqu FROM Account_ToPay t"
      " LEFT JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE t.topa_pkey = $1",
      {db::Value(topa_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return SispagListed{text(rs, 0), text(rs, 1), text(rs, 2), cents(rs.Fields(3).Value())};
}

// An unknown payable is not told apart by an error: it gives the defaults, with net zero, no
// SISPAG data and no sent rows.
SispagCheckData SispagStore::check_data(const std::string& topa_pkey) {
  // The LATERAL subquery takes at most one SISPAG row, so the payable yields a single row even if
  // several exist, and ON true keeps it when there is none. The count has no condition on the
  // kind, so sent and returned rows both add to it.
  db::Recordset rs = conn_->open(
      "SELECT t.topa_valu_liqu, s.topsp_topa_fkey IS NOT NULL, s.topsp_cnstp_id, s.topsp_cnsfp_id,"
      " s.topsp_data_pagamento_agendado, (SELECT count(*) FROM Account_ToPay_Sispag_Remessa r"
      " WHERE r.tpspr_topa_fkey = t.topa_pkey) FROM Account_ToPay t LEFT JOIN LATERAL (SELECT *"
      " FROM Account_ToPay_Sispag x WHERE x.topsp_topa_fkey = t.topa_pkey LIMIT 1) s ON true"
      " WHERE t.topa_pkey = $1",
      {db::Value(topa_pkey)});
  SispagCheckData d;
  if (rs.EOF_()) return d;
  d.net = cents(rs.Fields(0).Value());
  // The column is the result of IS NOT NULL, so it is true or false and never NULL, even without a
  // SISPAG row.
  d.has_sispag = rs.Fields(1).Value().as_bool();
  const db::Value type = rs.Fields(2).Value(), form = rs.Fields(3).Value();
  d.payment_type = type.is_null() ? 0 : type.to_long();
  d.payment_form = form.is_null() ? 0 : form.to_long();
  d.scheduled = day_of(rs.Fields(4).Value());
  d.sent_rows = rs.Fields(5).Value().to_long();
  return d;
}

// A missing supplier, form or type leaves its texts empty, but the inner join on the SISPAG data
// makes a payable without it come back as nothing. The lock must name t: PostgreSQL refuses FOR
// UPDATE on the optional side of an outer join.
std::optional<SispagSendTitle> SispagStore::lock_for_sending(const std::string& topa_pkey) {
  db::Recordset rs = conn_->open(
      "SELECT t.topa_pkey, t.topa_site, d.dist_docu_01, d.dist_desc, t.topa_valu_liqu,"
      " s.topsp_valor_descontos, s.topsp_valor_acrescimos, t.topa_due__date,"
      " s.topsp_data_pagamento_agendado, s.topsp_cnstp_id, s.topsp_cnsfp_id, s.topsp_cnsdc_id,"
      " s.topsp_cnted_id, s.topsp_favorecido_bank_fkey, s.topsp_favorecido_agencia,"
      " s.topsp_favorecido_conta_sem_dac, s.topsp_favorecido_conta_dac, s.topsp_codigo_barras,"
      " f.cnsfp_codigo, f.cnsfp_segmento, p.cnstp_codigo FROM Account_ToPay t"
      " LEFT JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey"
      " JOIN Account_ToPay_Sispag s ON s.topsp_topa_fkey = t.topa_pkey"
      " LEFT JOIN CNAB_Sispag_Forma_Pagamento f ON f.cnsfp_id = s.topsp_cnsfp_id"
      " LEFT JOIN CNAB_Sispag_Tipo_Pagamento p ON p.cnstp_id = s.topsp_cnstp_id"
      " WHERE t.topa_pkey = $1 ORDER BY s.topsp_topa_fkey LIMIT 1 FOR UPDATE OF t",
      {db::Value(topa_pkey)});
  if (rs.EOF_()) return std::nullopt;
  SispagSendTitle t;
  // The column numbers follow the SELECT list above; a column added in the middle shifts all those
  // after it.
  t.key = text(rs, 0);
  t.site = text(rs, 1);
  t.supplier_document = text(rs, 2);
  t.supplier_name = text(rs, 3);
  t.net = cents(rs.Fields(4).Value());
  t.discounts = cents(rs.Fields(5).Value());
  t.additions = cents(rs.Fields(6).Value());
  t.due = day_of(rs.Fields(7).Value());
  t.scheduled = day_of(rs.Fields(8).Value());
  t.type_id = text(rs, 9);
  t.form_id = text(rs, 10);
  t.doc_id = text(rs, 11);
  t.ted_id = text(rs, 12);
  t.payee_bank = text(rs, 13);
  t.payee_agency = text(rs, 14);
  t.payee_account = text(rs, 15);
  t.payee_dac = text(rs, 16);
  t.bar_code = text(rs, 17);
  t.form_code = text(rs, 18);
  // Upper case lets a segment stored as "j" compare equal to "J".
  t.segment = vb::UCase(text(rs, 19));
  t.type_code = text(rs, 20);
  return t;
}

// Copies the payable as it was locked into the sent row, so later edits to its SISPAG data do not
// alter what was recorded as sent.
void SispagStore::add_sent(const SispagSendTitle& t, int batch) {
  // Ids travel as text, with "" for none, which becomes NULL. Text that does not start with a
  // number makes std::stoll throw before the INSERT runs.
  const auto id = [](const std::string& v) {
    return v.empty() ? db::Value::null() : db::Value(std::stoll(v));
  };
  // The last value is the payment: a net of 100.00 with discounts of 10.50 and additions of 2.25
  // stores 91.75. The occurrence column is not set, since it belongs to the return rows.
  conn_->execute(
      "INSERT INTO Account_ToPay_Sispag_Remessa (tpspr_topa_fkey, tpspr_tipo, tpspr_codigo_lote,"
      " tpspr_data_emissao, tpspr_cnstp_id, tpspr_cnsfp_id, tpspr_cnsdc_id, tpspr_cnted_id,"
      " tpspr_data_pagamento_agendado, tpspr_favorecido_bank_fkey, tpspr_favorecido_agencia,"
      " tpspr_favorecido_conta_sem_dac, tpspr_favorecido_conta_dac, tpspr_codigo_barras,"
      " tpspr_valor_titulo, tpspr_valor_descontos, tpspr_valor_acrescimos, tpspr_valor_pagamento)"
      " VALUES ($1, 'E', $2, GETDATE(), $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15,"
      " $16)",
      {db::Value(t.key), db::Value(static_cast<long long>(batch)), id(t.type_id), id(t.form_id),
       id(t.doc_id), id(t.ted_id), t.scheduled ? db::Value(*t.scheduled) : db::Value::null(),
       or_null(t.payee_bank), or_null(t.payee_agency), or_null(t.payee_account),
       or_null(t.payee_dac), or_null(t.bar_code), db::Value(t.net), db::Value(t.discounts),
       db::Value(t.additions), db::Value(t.payment())});
}

SispagCompany SispagStore::company(const std::string& branch) {
  db::Recordset rs = conn_->open(
      "SELECT site_docu_01, site_desc, site_addr, site_numb, site_comp, site_city, site_zip,"
      " site_stat FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
      {db::Value(branch)});
  // An unknown branch gives a company with empty fields, not an error.
  if (rs.EOF_()) return {};
  // Strips the punctuation from the document and the postal code: "01001-000" becomes "01001000".
  const auto digits = [](std::string v) {
    std::erase_if(v, [](char c) { return c < '0' || c > '9'; });
    return v;
  };
  return SispagCompany{digits(text(rs, 0)), text(rs, 1), text(rs, 2),         text(rs, 3),
                       text(rs, 4),         text(rs, 5), digits(text(rs, 6)), text(rs, 7)};
}

std::optional<SispagCoded> SispagStore::bank(const std::string& key) {
  return coded(conn_->open(std::string(kBankColumns) + "bank_pkey = $1", {db::Value(key)}));
}

// Where several banks share a code, the one with the lowest key is taken.
std::optional<SispagCoded> SispagStore::bank_by_code(const std::string& code) {
  return coded(conn_->open(std::string(kBankColumns) + "bank_code = $1 ORDER BY bank_pkey LIMIT 1",
                           {db::Value(code)}));
}

std::optional<SispagCoded> SispagStore::account(const std::string& key) {
  return coded(conn_->open(std::string(kAccountColumns) + "bacc_pkey = $1", {db::Value(key)}));
}

// Trailing blanks are dropped from the stored code as well as the given one, so "12345-6  " finds
// "12345-6". Leading blanks are dropped from the given code only.
std::optional<SispagCoded> SispagStore::account_by_code(const std::string& code) {
  return coded(
      conn_->open(std::string(kAccountColumns) + "rtrim(bacc_code) = $1 ORDER BY bacc_pkey LIMIT 1",
                  {db::Value(vb::Trim(code))}));
}

std::optional<std::array<std::string, 3>> SispagStore::listed(const std::string& topa_pkey) {
  db::Recordset rs = conn_->open(
      "SELECT t.topa_pkey, t.topa_docu_numb, d.dist_alia FROM Account_ToPay t"
      " LEFT JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE t.topa_pkey = $1",
      {db::Value(topa_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return std::array<std::string, 3>{vb::Trim(rs.Fields(0).Value().text_or_empty()),
                                    rs.Fields(1).Value().text_or_empty(),
                                    vb::Trim(rs.Fields(2).Value().text_or_empty())};
}

// A code the table does not know gives an empty text.
std::string SispagStore::occurrence_text(const std::string& code) {
  db::Recordset rs = conn_->open(
      "SELECT sisrt_descricao FROM SISPAG_Codigo_Retorno WHERE sisrt_codigo = $1"
      " ORDER BY sisrt_codigo LIMIT 1",
      {db::Value(code)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

// Unlike lock_for_sending, this needs the supplier to exist, and it keeps the amounts as stored
// instead of cutting them to two decimals. A second session locking the same payable waits until
// this transaction ends.
std::optional<SispagTitle> SispagStore::lock(const std::string& topa_pkey) {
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
  // NULL becomes 0 here, and add_return turns 0 back into NULL.
  t.payment_type = type.is_null() ? 0 : type.to_long();
  t.payment_form = form.is_null() ? 0 : form.to_long();
  t.net = money(rs.Fields(6).Value());
  t.discounts = money(rs.Fields(7).Value());
  t.additions = money(rs.Fields(8).Value());
  return t;
}

// Looks for a returned row whose occurrence is exactly '00'; sent rows and other occurrences do
// not count.
bool SispagStore::paid_before(const std::string& topa_pkey) {
  return !conn_
              ->open(
                  "SELECT 1 FROM Account_ToPay_Sispag_Remessa WHERE tpspr_topa_fkey = $1"
                  " AND tpspr_tipo = 'R' AND tpspr_ocorrencia = '00' LIMIT 1",
                  {db::Value(topa_pkey)})
              .EOF_();
}

void SispagStore::add_return(const SispagTitle& t, vb::DateTime pay_date,
                             const std::string& occurrence) {
  // A return row belongs to no batch of ours and carries batch 0, and the day the caller passes
  // goes into the scheduled date column.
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
