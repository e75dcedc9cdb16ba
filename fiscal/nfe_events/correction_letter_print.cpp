// The printable correction letter of an NF-e: its last letter (highest sequence, whatever its
// status) previewed through the report "CCe.rpt" with the access key's barcode, the
// registration time, the protocol, the correction and the branch's name.
#include <string>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/Converte128c.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace fiscal {

void Cls_NotaFiscal::Print_CCe(const std::string& sFiou_Pkey) {
  vb::BusyPointer busy;
  vb::DoEvents();
  db::Recordset rs = Session().Connection().open(
      "SELECT d.fiou_nfe_chave_acesso, to_char(e.fdov_dhRegEvento, 'DD/MM/YYYY HH24:MI'),"
      " e.fdov_nProt, e.fdov_xCorrecao, s.site_desc"
      " FROM Fiscal_Document_Out_Events e"
      " JOIN Fiscal_Document_Out d ON d.fiou_pkey = e.fdov_fiou_fkey"
      " JOIN Site s ON s.site_code = d.fiou_site"
      " WHERE e.fdov_fiou_fkey = $1 AND e.fdov_tpEvento = $2"
      " ORDER BY e.fdov_nSeqEvento DESC, s.site_pkey LIMIT 1",
      {db::Value(sFiou_Pkey), db::Value(TP_EVENTO_CCE)});
  if (rs.EOF_()) {
    Marn_Generic::EndWork();
    vb::MsgBox(
        "O documento fiscal selecionado não possui evento de Carta de Correção Eletrônica "
        "atrelado a ele.",
        vb::vbExclamation, core::kAppTitle);
    return;
  }
  Cls_Crystal report;
  report.WindowTitle("CC-e - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("CCe.rpt");
  report.SelectionFormula("{Fiscal_Document_Out.fiou_pkey} = '" +
                          vb::Replace(sFiou_Pkey, "'", "''") + "'");
  report.AddFormula("f_codbar_chave_acesso",
                    formula_text(Converte128c::EncodeCode128C(core::trimmed(rs, 0))));
  report.AddFormula("f_evento_data", formula_text(core::text_of(rs, 1)));
  report.AddFormula("f_protocolo", formula_text(core::text_of(rs, 2)));
  report.AddFormula("f_correcao", formula_text(core::text_of(rs, 3)));
  report.AddFormula("f_RazaoSocial", formula_text(core::text_of(rs, 4)));
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

}  // namespace fiscal
