#include "fiscal/nfe_admin/invoice_services.h"

#include <string>
#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/strings.h"

namespace fiscal {

BoletoGenerator& boleto_generator() { return Session().State<BoletoGenerator>(); }

void Cls_NotaFiscal::Imprimir_Boletos_666(const std::string& sFiou_Pkey,
                                          const std::string& sCaminho_Exportacao_PDF) {
  db::Recordset rs = Session().Connection().open(
      "SELECT t.tore_pkey, t.tore_acpa_fkey, t.tore_boleto_bacc_fkey FROM Account_ToReceive t"
      " JOIN Account_Payment_Type p ON p.acpa_pkey = t.tore_acpa_fkey"
      " WHERE t.tore_fiou_fkey = $1 AND p.acpa_cobr_bancaria = 1"
      " AND NOT EXISTS (SELECT 1 FROM Account_ToReceive_Renegotiation r"
      "   WHERE r.rere_new__tore_fkey = t.tore_pkey)"
      " ORDER BY t.tore_pkey",
      {db::Value(sFiou_Pkey)});
  const BoletoGenerator& generator = boleto_generator();
  std::string account;
  // The generator chooses the account on the first title only; the rest use the same one,
  // and none gets a boleto once no account was chosen.
  for (bool first = true; !rs.EOF_(); rs.MoveNext(), first = false) {
    if (core::trimmed(rs, 1).empty() || !core::trimmed(rs, 2).empty()) continue;
    if ((account.empty() && !first) || !generator.generate) continue;
    generator.generate(core::text_of(rs, 0), account, sCaminho_Exportacao_PDF);
  }
}

double Cls_NotaFiscal::Pegar_Valor_Retencao_Fonte(const std::string& sFiou_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT c.cust_retem_issqn, s.site_aliquota_issqn,"
      " (SELECT SUM(i.fiot_qty * i.fiot_unit_pric) FROM Fiscal_Document_Out_Item i"
      "   JOIN Product p ON p.prod_pkey = i.fiot_prod_fkey"
      "   WHERE i.fiot_fiou_fkey = d.fiou_pkey AND p.prod_service = 1) AS services"
      " FROM Fiscal_Document_Out d JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey"
      " LEFT JOIN Site s ON s.site_code = d.fiou_site"
      " WHERE d.fiou_pkey = $1 ORDER BY s.site_pkey LIMIT 1",
      {db::Value(sFiou_Pkey)});
  if (rs.EOF_() || !core::flag(rs, 0)) return 0;
  const double rate = vb::Val(Marn_Generic::SqlNumber(rs.Fields(1).Value(), 2));
  if (rate <= 0) return 0;
  const db::Value services = rs.Fields(2).Value();
  if (services.is_null()) return 0;
  const vb::Currency total = services.to_currency();
  if (total <= vb::Currency()) return 0;
  // rate × services / 100 to the cent, halves away from zero as the number format rounds.
  const vb::Currency rate_c = vb::Currency::from_double(rate);
  const __int128 scaled = static_cast<__int128>(total.raw()) * rate_c.raw();  // 1e8 scale
  const __int128 cents_e6 = scaled / 100;  // (total * rate / 100) at scale 1e8
  __int128 cents = cents_e6 / 1000000;
  if ((cents_e6 % 1000000) * 2 >= 1000000) cents += 1;
  return static_cast<double>(static_cast<long long>(cents)) / 100.0;
}

void Cls_NotaFiscal::Interceptar_Fluxo_Apos(const std::string& sFiou_Pkey) {
  // The setting is a switch: only the one procedure is ever run, never a name it holds.
  if (Marn_Generic::GetSetting("ERP_FAT_FIOU_CREATE_SP_FLUXO_APOS") != kAfterInvoiceProcedure)
    return;
  Session().Connection().open(
      std::string("SELECT * FROM ") + kAfterInvoiceProcedure + "($1::integer, $2::char(18))",
      {vb::Trim(Session().SessionId).empty() ? db::Value::null()
                                             : db::Value(vb::Val(Session().SessionId)),
       db::Value(sFiou_Pkey)});
}

}  // namespace fiscal
