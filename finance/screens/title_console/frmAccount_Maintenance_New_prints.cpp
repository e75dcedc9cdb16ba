// The console's prints: the mirror of the selected title and the trade-bill duplicate of the
// marked receivables (or the selected one), previewed through the report runtime.
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "finance/dialogs/portfolio_store.h"
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "platform/vb/strings.h"

namespace col = finance::title_console::col;

namespace {

// Makes a string literal for a report formula. Apostrophes inside the key are doubled so they
// cannot end the literal early: D'AVILA becomes 'D''AVILA'.
std::string quoted(const std::string& key) {
  std::string out = "'";
  for (char c : key) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

}  // namespace

// Prints the one title given by key. The nature picks both the report file and the table whose key
// is compared, 1 for titles to pay and any other nonzero value for titles to receive; with nature
// 0 nothing is opened.
void frmAccount_Maintenance_New::Imprimir_Espelho(const std::string& key) {
  const int nature = Natureza();
  if (nature == 0) return;
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  if (nature == 1) {
    report.Report_Filename("Finance_Account_ToPay.rpt");
    report.SelectionFormula("{Account_ToPay.topa_pkey} = " + quoted(key));
  } else {
    report.Report_Filename("Finance_Account_ToReceive.rpt");
    report.SelectionFormula("{Account_ToReceive.tore_pkey} = " + quoted(key));
  }
  report.ShowReport(false, false, false);
}

// Works in two passes: the titles are collected first, then each one gets its amount in words
// stored and its term added to the selection formula. When records are marked, key is ignored.
void frmAccount_Maintenance_New::Imprimir_Duplicata(const std::string& key) {
  // The titles and the issue value shown for each: the marked ones, else the selected one.
  std::vector<std::pair<std::string, db::Value>> titles;
  for (const ui::ReportRecord* r : marked_records())
    titles.emplace_back(vb::Trim(r->Item(col::kKey).Value().text_or_empty()),
                        r->Item(col::kValorEmissao).Value());
  if (titles.empty()) {
    // A group row has no record, so it is refused here just as an empty selection is, before any
    // write begins.
    if (rptTitulo.SelectedRows().Count() == 0 || !rptTitulo.SelectedRows().Row(0).Record()) return;
    titles.emplace_back(key,
                        rptTitulo.SelectedRows().Row(0).Record()->Item(col::kValorEmissao).Value());
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  // Every title's amount in words is written before the preview, all or none.
  std::string selection;
  {
    // The inner block closes the transaction before the report is opened. An exception in the loop
    // skips the commit and the preview as well.
    Marn_Generic::TransactionScope tx("frmAccount_Maintenance_New.Imprimir_Duplicata()");
    for (const auto& [title, value] : titles) {
      const double amount = vb::Variant(Marn_Generic::SqlNumber(value, 2)).to_double();
      finance::dialogs::write_value_in_words(
          title, Marn_Generic::NumberToWords(amount, 1, "Real", "Reais", "Centavo", "Centavos"));
      // Titles A1 and B2 give {Account_ToReceive.tore_pkey} = 'A1' OR
      // {Account_ToReceive.tore_pkey} = 'B2'. The first term finds the selection empty and so gets
      // no OR before it.
      selection += (selection.empty() ? "" : " OR ") +
                   std::string("{Account_ToReceive.tore_pkey} = ") + quoted(title);
    }
    tx.commit();
  }
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Filename("Finance_Account_ToReceive_Dupl.rpt");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  // At least one title was collected by this point, so the parentheses always enclose a term.
  report.SelectionFormula("(" + selection + ")");
  report.ShowReport(false, false, false);
}
