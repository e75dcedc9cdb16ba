#include "fiscal/printing/nota_fiscal_promissory.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/interop/mod_api.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

void preview(const std::string& title, const std::string& file, const std::string& folder,
             const std::string& selection) {
  Cls_Crystal report;
  report.WindowTitle(title);
  report.WindowState(2);
  report.Report_Filename(file);
  report.Report_Directory(folder);
  report.SelectionFormula(selection);
  report.ShowReport(false, false, false);
}

}  // namespace

std::string formula_text(const std::string& text) {
  return "'" + vb::Replace(text, "'", "''") + "'";
}

void Cls_NotaFiscal::Imprimir_Promissorias(const std::string& sFiou_Pkey) {
  db::Connection& conn = Session().Connection();
  std::vector<std::pair<std::string, vb::Currency>> notes;
  {
    db::Recordset rs = conn.open(
        "SELECT t.tore_pkey, t.tore_valu FROM Account_ToReceive t JOIN Account_Payment_Type a "
        "ON t.tore_acpa_fkey = a.acpa_pkey WHERE t.tore_fiou_fkey = $1 AND "
        "a.acpa_print_promissoria = 1 ORDER BY t.tore_due__date, t.tore_pkey",
        {db::Value(sFiou_Pkey)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const db::Value v = rs.Fields(1).Value();
      const vb::Currency value = v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
      // The amount in words is that of the value cut to cents.
      notes.emplace_back(core::text_of(rs, 0), vb::Currency::from_raw(value.raw() / 100 * 100));
    }
  }
  if (notes.empty()) return;
  {
    Marn_Generic::TransactionScope tx("Cls_NotaFiscal.Imprimir_Promissorias()");
    for (const auto& [key, value] : notes) {
      const std::string words =
          Marn_Generic::NumberToWords(value.to_double(), 1, "Real", "Reais", "Centavo", "Centavos");
      conn.execute("UPDATE Account_ToReceive SET tore_extenso = $2 WHERE tore_pkey = $1",
                   {db::Value(key), db::Value(vb::Left(words, 255))});
    }
    tx.commit();
  }

  std::string folder = Marn_Generic::GetSetting("Report_Directory");
  if (vb::Trim(folder).empty()) folder = mod_API::program_report_folder();
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  preview("Notas Promissórias - PREVIEW", "Finance_Promissoria.rpt", folder,
          "{Account_ToReceive.tore_fiou_fkey}=" + formula_text(sFiou_Pkey) +
              " AND {Account_Payment_Type.acpa_print_promissoria}=true");
  if (std::filesystem::exists(std::filesystem::path(folder) / "Termo_Confissao_Dvida.rpt")) {
    preview("Termo de Confissão de Dívida - PREVIEW", "Termo_Confissao_Dvida.rpt", folder,
            "{Fiscal_Document_Out.fiou_pkey}=" + formula_text(sFiou_Pkey));
  }
}

}  // namespace fiscal
