// The mirror of one document through its report template, with up to eight receivables, and
// the count of a grid's marked rows.
#include "core/data/marn_generic_work.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/console/console_form_store.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

// A report formula holds an expression, not raw text, so each value must arrive as a quoted
// literal. The text goes through SqlQuote first so that a quote inside it does not end the literal
// early.
std::string formula_text(const std::string& text) {
  return "'" + mod_General_Trevandolio::SqlQuote(text) + "'";
}

// The template and title of a mirror: the delivery-receipt installation picks its template by
// the document's movement type.
std::pair<std::string, std::string> mirror_template(const std::string& fiou_pkey, int layout) {
  // Layout 2 is decided before the database is looked at, so it applies to every installation. Any
  // other layout number is treated as layout 1.
  if (layout == 2) return {"Seller_Fiou_Mirror_2.rpt", "Espelho de Nota Fiscal - Layout 2"};
  // Only the first 13 characters are compared, so a database name that adds a suffix to this
  // prefix matches too.
  if (vb::Left(Session().DatabaseUpper(), 13) != "QUENDA_TIRVAL")
    return {"Seller_Fiou_Mirror_1.rpt", "Espelho de Nota Fiscal - Layout 1"};
  // A movement type not listed here falls back to the ordinary layout 1 template but still gets
  // the delivery-receipt title.
  const std::string moty = console_form::document_series(fiou_pkey).moty;
  const char* file = moty == "010015"   ? "Seller_Fiou_Mirror_1_Demonstracao.rpt"
                     : moty == "010016" ? "Seller_Fiou_Mirror_1_Demonstracao_Ret.rpt"
                     : moty == "010086" ? "Seller_Fiou_Mirror_1_Laudo.rpt"
                                        : "Seller_Fiou_Mirror_1.rpt";
  return {file, "Comprovante de Entrega"};
}

}  // namespace

void frmManutNF::Imprimir_Espelho(const std::string& sFiou_Pkey, int iLayout) {
  Cls_Crystal report;
  Marn_Generic::BusyWork busy("Imprimindo Relatório... Aguarde...");
  const auto [cnpj, ie] =
      console_form::branch_documents(Session().CompanyCode + Session().BranchCode);
  report.AddFormula("f_CNPJ", formula_text(cnpj));
  report.AddFormula("f_IE", formula_text(ie));
  // The counter is raised before use, so the formula names start at 1: the third receivable fills
  // f_DUP_Doc_3, f_DUP_Vencto_3 and f_DUP_Valor_3. Slots beyond the last receivable are not set
  // here.
  int n = 0;
  for (const console_form::Receivable& r : console_form::receivables(sFiou_Pkey, 8)) {
    const std::string i = std::to_string(++n);
    report.AddFormula("f_DUP_Doc_" + i, formula_text(r.number));
    // A receivable without a due date sends an empty literal, so its slot still gets a valid
    // formula.
    report.AddFormula("f_DUP_Vencto_" + i,
                      formula_text(r.due ? vb::Format(vb::Variant(*r.due), "dd/MM/yyyy") : ""));
    report.AddFormula("f_DUP_Valor_" + i,
                      formula_text(vb::Format(vb::Variant(r.value), "STANDARD")));
  }
  busy.message("Carregando Dados do Relatório... Aguarde...");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("REPORT_DIRECTORY"));
  const auto [file, title] = mirror_template(sFiou_Pkey, iLayout);
  report.Report_Filename(file);
  report.WindowTitle(title);
  // Limits the template's data to this one document by its key.
  report.SelectionFormula("{fiscal_document_out.fiou_pkey} = " + formula_text(sFiou_Pkey));
  report.ShowReport(false, false, false);
}

int frmManutNF::Contar_Marcados(const ui::ReportControl& grid, int column) {
  int count = 0;
  for (ui::ReportRow* row : grid.Rows()) {
    // A row can stand without a record, as group rows do, and such rows are not counted. A record
    // with no item in the column counts as unmarked.
    if (row->Record() == nullptr) continue;
    const ui::ReportRecordItem* item = row->Record()->find_item(column);
    if (item != nullptr && item->Checked()) ++count;
  }
  return count;
}

}  // namespace invoicing
