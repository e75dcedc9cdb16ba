// The document's totals: freight, insurance and discount of the orders behind the release
// requests, the partial freight, the tax recalculation of the saved document (which also gives
// the run its tax buffer), the memo texts of the calculation, the document total the
// receivables split and the weights summed over the items.
#include <fmt/format.h>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/invoice_model/nota_fiscal_memo.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

vb::Currency sum_of(db::Connection& conn, const std::string& sql, std::span<const db::Value> p) {
  db::Recordset rs = conn.open(sql, p);
  const db::Value v = rs.EOF_() ? db::Value() : rs.Fields(0).Value();
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

void release_request_values(RunState& s, db::Connection& conn) {
  if (s.release_requests->empty()) return;
  std::vector<db::Value> p;
  const std::string in = key_params(p, *s.release_requests);
  db::Recordset rs = conn.open(
      "SELECT COALESCE(SUM(vivi_seguro_valo), 0), COALESCE(SUM(vivi_carr_valo), 0),"
      " COALESCE(SUM(vivi_disc_valo), 0) FROM Sell_Order WHERE vivi_pkey IN (SELECT DISTINCT"
      " seli_vivi_fkey FROM Solicitacao_Liberacao_Itens INNER JOIN Sell_Order_Iten ON"
      " solbi_seli_fkey = seli_pkey INNER JOIN Solicitacao_Liberacao ON solbp_pkey ="
      " solbi_solbp_fkey WHERE solbp_id::text IN (" +
          in + "))",
      std::span<const db::Value>(p));
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_insu_valu = $1, fiou_tran_valu = $2,"
      " fiou_disc_valu = $3 WHERE fiou_pkey = $4",
      {rs.Fields(0).Value(), rs.Fields(1).Value(), rs.Fields(2).Value(),
       db::Value(s.document_key)});
}

void partial_freight(RunState& s, db::Connection& conn) {
  if (Marn_Generic::GetSetting("ERP_FAT_FRETE_PARCIAL_VALOR") != "1") return;
  const db::Value key(s.document_key);
  const vb::Currency invoiced =
      sum_of(conn,
             "SELECT SUM(fiot_qty * fiot_unit_pric) FROM Fiscal_Document_Out_Item"
             " WHERE fiot_fiou_fkey = $1",
             std::span<const db::Value>(&key, 1));
  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  const vb::Currency freight =
      sum_of(conn, "SELECT SUM(vivi_carr_valo) FROM Sell_Order WHERE vivi_pkey IN (" + in + ")",
             std::span<const db::Value>(p));
  const vb::Currency ordered = sum_of(
      conn,
      "SELECT SUM(seli_qty * seli_unit_pric) FROM Sell_Order_Iten WHERE seli_vivi_fkey IN (" + in +
          ")",
      std::span<const db::Value>(p));
  if (ordered <= vb::Currency() || freight <= vb::Currency()) return;
  conn.execute("UPDATE Fiscal_Document_Out SET fiou_tran_valu = $1 WHERE fiou_pkey = $2",
               {round_cents(invoiced / ordered * freight), key});
}

// The calculation's memo entries: those for the second memo and those for the tax authority,
// each appended after the text already stored.
void memo_texts(RunState& s, db::Connection& conn) {
  const fiscal::Cls_NotaFiscal& nf = *s.tax_buffer;
  if (nf.Memo_Count() <= 0) return;
  std::string second, authority;
  for (long i = 1; i <= nf.Memo_Count(); ++i) {
    int target = 0;
    const std::string text = nf.Memo(i)->GetMemo(target, &nf, s.billing_branch);
    (target == 2 ? second : authority) += text + "\r\n";
  }
  auto trim_crlf = [](std::string& t) {
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
  };
  trim_crlf(second);
  trim_crlf(authority);
  const db::Value key(s.document_key);
  if (!vb::Trim(authority).empty()) {
    conn.execute(
        "UPDATE Fiscal_Document_Out_Ex SET fiex_memo_infAdFisco = CASE WHEN"
        " COALESCE(fiex_memo_infAdFisco, '') = '' THEN $1 ELSE fiex_memo_infAdFisco || E'\\r\\n'"
        " || $1 END WHERE fiex_fiou_fkey = $2",
        {db::Value(authority), key});
  }
  if (!vb::Trim(second).empty()) {
    conn.execute(
        "UPDATE Fiscal_Document_Out SET fiou_memo2 = CASE WHEN COALESCE(fiou_memo2, '') = ''"
        " THEN $1 ELSE fiou_memo2 || E'\\r\\n' || $1 END WHERE fiou_pkey = $2",
        {db::Value(second), key});
  }
}

// Every goods item leaves the tax calculation with its ICMS code (a CST, or a CSOSN for a Simples
// issuer): one without would reach the NF-e stating a taxation nobody chose, so the run stops
// naming the first such item.
void require_icms_codes(const RunState& s, db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT fiot_sequ, btrim(COALESCE(nullif(btrim(i.fiot_prod_bar__code), ''),"
      " nullif(btrim(p.prod_bar__code), ''), i.fiot_prod_fkey)), btrim(i.fiot_prod_desc)"
      " FROM Fiscal_Document_Out_Item i LEFT JOIN Product p ON p.prod_pkey = i.fiot_prod_fkey"
      " WHERE i.fiot_fiou_fkey = $1 AND COALESCE(i.fiot_tax3_rate, 0) = 0"
      " AND COALESCE(btrim(i.fiot_cson_fkey), '') = ''"
      " AND length(regexp_replace(COALESCE(i.fiot_prod_trib_situ, ''), '[^0-9]', '', 'g')) < 2"
      " ORDER BY i.fiot_sequ, i.fiot_pkey LIMIT 1",
      {db::Value(s.document_key)});
  if (rs.EOF_()) return;
  throw RunStop(fmt::format(
      "O item {} ({} - {}) ficou sem CST do ICMS: confira a tributação do produto e do tipo de"
      " movimento. Nada foi faturado.",
      std::stoi("0" + core::text_of(rs, 0)), core::text_of(rs, 1), core::text_of(rs, 2)));
}

}  // namespace

void finish_document_totals(RunState& s) {
  db::Connection& conn = Session().Connection();
  release_request_values(s, conn);
  partial_freight(s, conn);

  fiscal::Cls_NotaFiscal nf;
  nf.Recalcular(s.document_key, true, false, &s.tax_buffer, true, true);
  require_icms_codes(s, conn);
  if (!s.tax_buffer) s.tax_buffer = std::make_unique<fiscal::Cls_NotaFiscal>();
  // The lots picked on the orders go onto the kardex rows of the document's items.
  fiscal::Cls_NotaFiscal::Lancar_Corridas_Pedidos(s.document_key, s.orders);
  memo_texts(s, conn);

  if (Marn_Generic::GetSetting("FAT_FORCE_COD_RESUMIDO") == "1") {
    conn.execute(
        "UPDATE Fiscal_Document_Out_Item i SET fiot_prod_bar__code = p.prod_codigo_resumido,"
        " fiot_prod_desc = LEFT(btrim(i.fiot_prod_bar__code) || ' - ' || btrim(i.fiot_prod_desc),"
        " 120) FROM Product p WHERE i.fiot_prod_fkey = p.prod_pkey AND i.fiot_fiou_fkey = $1",
        {db::Value(s.document_key)});
  }

  db::Recordset total = conn.open("SELECT fiou_valu FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                                  {db::Value(s.document_key)});
  s.total = total.EOF_() || total.Fields(0).Value().is_null()
                ? vb::Currency()
                : total.Fields(0).Value().to_currency();

  if (Marn_Generic::GetSetting("ERP_NF_SOMA_PESO_ITEM") == "1" &&
      (s.gross_weight > vb::Currency() || s.net_weight > vb::Currency())) {
    conn.execute(
        "UPDATE Fiscal_Document_Out SET fiou_carr_peso_brut = CASE WHEN $1::numeric > 0 THEN"
        " $1::numeric ELSE fiou_carr_peso_brut END, fiou_carr_peso_liqu = CASE WHEN"
        " $2::numeric > 0 THEN $2::numeric ELSE fiou_carr_peso_liqu END WHERE fiou_pkey = $3",
        {s.gross_weight, s.net_weight, db::Value(s.document_key)});
  }
}

}  // namespace invoicing
