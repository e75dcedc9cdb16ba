#include "fiscal/saved_document/nota_fiscal_loyalty.h"

#include <string>
#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

using vb::Currency;

Currency cut_to_cents(Currency c) { return Currency::from_raw(c.raw() / 100 * 100); }

Currency amount(const db::Value& v) {
  return v.is_null() || v.is_empty() ? Currency() : v.to_currency();
}

// The percentage as the workstation writes a number: regional decimal mark, no trailing zeros.
std::string percent_text(Currency percent) {
  std::string text = percent.to_fixed(2);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  const auto dot = text.find('.');
  if (dot != std::string::npos) text.replace(dot, 1, Marn_Generic::DecimalSeparator());
  return text;
}

// The site's default cost centre (its default account, else the account marked default);
// empty when there is none.
std::string default_cost_centre(db::Connection& conn, const std::string& site) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE((SELECT a.acco_pkey FROM Site s JOIN Account a ON a.acco_pkey = "
      "s.site_default_acco_fkey WHERE s.site_pkey = $1), (SELECT acco_pkey FROM Account WHERE "
      "acco_default = 1 ORDER BY acco_pkey LIMIT 1))",
      {db::Value(site)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace

Currency card_fee(Currency value, Currency percent) {
  // In cents times hundredths of a percent: cents × hundredths / 10,000, halves to even.
  const __int128 num =
      static_cast<__int128>(cut_to_cents(value).raw() / 100) * (cut_to_cents(percent).raw() / 100);
  __int128 q = num / 10000, r = num % 10000;
  if (r < 0) {
    q -= 1;
    r += 10000;
  }
  if (2 * r > 10000 || (2 * r == 10000 && q % 2 != 0)) q += 1;
  return Currency::from_raw(static_cast<std::int64_t>(q) * 100);
}

void Cls_NotaFiscal::Gera_Pontuacao(const std::string& sFiou_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset head = conn.open(
      "SELECT d.fiou_pobe_fkey, m.moty_tipo FROM Fiscal_Document_Out d LEFT JOIN Moviment_Type m "
      "ON m.moty_pkey = d.fiou_moty_fkey WHERE d.fiou_pkey = $1 AND d.fiou_pobe_fkey IS NOT NULL",
      {db::Value(sFiou_Pkey)});
  if (head.EOF_()) return;
  const std::string beneficiary = core::text_of(head, 0);
  const std::string kind = vb::UCase(core::trimmed(head, 1));

  Marn_Generic::TransactionScope tx("Gera_Pontuacao()");
  db::Recordset items = conn.open(
      "SELECT fiot_pkey, fiot_prod_bar__code, fiot_prod_desc, "
      "fiot_qty * fiot_prod_pontuacao_unitaria AS points FROM Fiscal_Document_Out_Item "
      "WHERE fiot_fiou_fkey = $1 ORDER BY fiot_pkey",
      {db::Value(sFiou_Pkey)});
  for (; !items.EOF_(); items.MoveNext()) {
    const db::Value q = items.Fields(3).Value();
    double points = q.is_null() || q.is_empty() ? 0 : q.to_double();
    if (kind == "E") points = -points;
    if (points == 0) continue;
    std::string history = core::trimmed(items, 1) + " - " + core::trimmed(items, 2);
    if (kind != "S") history = "DEVOLUÇÃO: " + history;
    conn.execute(
        "INSERT INTO Pontuacao_Extrato (poex_pkey, poex_pobe_fkey, poex_data, poex_fiot_fkey, "
        "poex_historico, poex_pontuacao) VALUES (NEWID()::uuid, $1, GETDATE(), $2, $3, "
        "$4::float8)",
        {db::Value(beneficiary), items.Fields(0).Value(), db::Value(history), db::Value(points)});
  }
  tx.commit();
}

void Cls_NotaFiscal::Gera_Taxa_Adm_Pagar(const std::string& sFiou_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT t.tore_pkey, t.tore_valu, a.acpa_taxa_dist_fkey, a.acpa_taxa_cafl_fkey, "
      "a.acpa_taxa_percentual, t.tore_site, a.acpa_nome, t.tore_due__date, t.tore_prin_date "
      "FROM Account_ToReceive t JOIN Account_Payment_Type a ON a.acpa_pkey = t.tore_acpa_fkey "
      "LEFT JOIN Account_ToPay p ON p.topa_taxa_tore_fkey = t.tore_pkey "
      "WHERE t.tore_fiou_fkey = $1 AND p.topa_taxa_tore_fkey IS NULL AND a.acpa_cartao "
      "AND a.acpa_taxa_dist_fkey IS NOT NULL AND a.acpa_taxa_cafl_fkey IS NOT NULL "
      "ORDER BY t.tore_due__date, t.tore_pkey",
      {db::Value(sFiou_Pkey)});
  if (rs.EOF_()) return;
  Marn_Generic::TransactionScope tx("Cls_NotaFiscal.Gera_Taxa_Adm_Pagar()");
  const std::string issue_code = Marn_Generic::GetSetting("SELLER_CODFIN_EMISSAO");
  std::string cost_centre;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string receivable = core::text_of(rs, "tore_pkey");
    const std::string site = core::text_of(rs, "tore_site");
    if (cost_centre.empty()) cost_centre = default_cost_centre(conn, site);
    const Currency percent = cut_to_cents(amount(rs.Fields("acpa_taxa_percentual").Value()));
    const Currency fee = card_fee(amount(rs.Fields("tore_valu").Value()), percent);
    const std::string name = core::text_of(rs, "acpa_nome");
    const db::Value printed = rs.Fields("tore_prin_date").Value();
    db::Recordset added = conn.open(
        "INSERT INTO Account_ToPay (topa_pkey, topa_regi_date, topa_site, topa_docu_numb, "
        "topa_desc, topa_dist_fkey, topa_prin_date, topa_emis_date, topa_due__date, topa_valu, "
        "topa_valu_liqu, topa_stde_fkey, topa_parcela, topa_memo, topa_cafl_fkey, topa_auditado, "
        "topa_taxa_tore_fkey) VALUES (NEWID(), GETDATE(), $1, 'TX ADM: @DOCUMENTO', $2, $3, $4, "
        "$4, $5, $6, $6, '2', $7, $8, $9, 0, $10) RETURNING topa_pkey",
        {db::Value(site),
         db::Value("TX ADM " + percent_text(percent) + "% REF [" + name + "] DOC [@DOCUMENTO]"),
         rs.Fields("acpa_taxa_dist_fkey").Value(), printed, rs.Fields("tore_due__date").Value(),
         db::Value(fee), db::Value(Voq_Proc::ZeroFill("1", 4)),
         db::Value("TAXA ADMINISTRATIVA REFERENTE PARCELA RECEBIDA EM CARTÃO [" + name +
                   "] DOC [@DOCUMENTO]"),
         rs.Fields("acpa_taxa_cafl_fkey").Value(), db::Value(receivable)});
    const std::string payable = core::text_of(added, 0);
    conn.execute(
        "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey, "
        "toac_percent) VALUES (NEWID(), $1, NULLIF($2, ''), 100)",
        {db::Value(payable), db::Value(cost_centre)});
    conn.execute(
        "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_topa_fkey, pamo_mofi_fkey, "
        "pamo_valu, pamo_movi_date) VALUES (NEWID(), $1, NULLIF($2, ''), $3, $4)",
        {db::Value(payable), db::Value(issue_code), db::Value(fee), printed});
  }
  tx.commit();
}

}  // namespace fiscal
