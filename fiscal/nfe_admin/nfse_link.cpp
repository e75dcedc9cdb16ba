#include "fiscal/nfe_admin/nfse_link.h"

#include <string>

#include "core/data/recordset_fields.h"
#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/strings.h"

namespace fiscal {

PageOpener& page_opener() {
  PageOpener& p = Session().State<PageOpener>();
  if (!p.open) p.open = [](const std::string& a) { mod_General_Trevandolio::ShellStart(a); };
  return p;
}

bool Cls_NotaFiscal::Abrir_Link_NFSe(const std::string& sFiou_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT x.fiex_nfse_url, d.fiou_nfe_protocolo, d.fiou_docu_numb, x.fiex_nfse_id,"
      " s.seri_url_nfse, t.site_docu_03"
      " FROM Fiscal_Document_Out d"
      " LEFT JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = d.fiou_pkey"
      " LEFT JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri"
      " JOIN Site t ON t.site_site = d.fiou_site"
      " WHERE d.fiou_pkey = $1 ORDER BY t.site_pkey LIMIT 1",
      {db::Value(sFiou_Pkey)});
  if (rs.EOF_()) return false;
  const std::string stored = core::trimmed(rs, 0);
  if (!stored.empty()) {
    // Only a page on the web is opened, never a file or a program the row names.
    if (!mod_General_Trevandolio::IsWebAddress(stored)) return false;
    page_opener().open(stored);
    return true;
  }
  const std::string code = core::trimmed(rs, 1);
  const std::string number = core::trimmed(rs, 2);
  if (code.empty() || number.empty()) return false;
  std::string address = core::text_of(rs, 4);
  address = vb::Replace(address, "@CODIGO_VERIFICACAO", code);
  address = vb::Replace(address, "@NUMERO_NOTA", number);
  address = vb::Replace(address, "@ID_NOTA", core::trimmed(rs, 3));
  address = vb::Replace(address, "@IM", Marn_Generic::OnlyDigits(db::Value(core::trimmed(rs, 5))));
  if (!mod_General_Trevandolio::IsWebAddress(address)) return false;
  page_opener().open(address);
  conn.execute("UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_url = $2 WHERE fiex_fiou_fkey = $1",
               {db::Value(sFiou_Pkey), db::Value(address)});
  return true;
}

}  // namespace fiscal
