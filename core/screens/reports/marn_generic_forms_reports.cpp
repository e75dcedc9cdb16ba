/*
 * Feeds forms with report settings, user filters and rights read from the database, and forwards
 * preview and grid printing to functions registered at run time. FillReportList hides each
 * report's file name at the end of its combo entry, and GetReportCustomization reads it back from
 * there to fetch the report's row and the user's filter. The rights list and the registered
 * functions live in the session, so loading and registering must come before their use.
 */
#include "core/screens/reports/marn_generic_forms_reports.h"

#include "core/data/marn_generic_data.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/data/recordset_fields.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"

namespace Marn_Generic {

using core::text_of;
using core::trimmed;

void FillReportList(ui::ComboBox& combo, std::string_view form_name) {
  combo.Clear();
  db::Recordset rs = ExecuteSQL(
      "SELECT rptl_desc_rpt, rptl_nome_rpt FROM VOQ_Report_List WHERE rptl_nome_form = $1"
      " ORDER BY rptl_order, rptl_desc_rpt, rptl_nome_rpt",
      {db::Value(std::string(form_name))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    combo.AddItem(text_of(rs, "rptl_desc_rpt") + vb::Space(200) + text_of(rs, "rptl_nome_rpt"));
  }
  combo.SetListIndex(-1);
}

void GetReportCustomization(const ui::ComboBox& combo, std::string_view form_name,
                            std::string& formula, std::string& sql_query, std::string& sql_order,
                            std::string& report_file, std::string& run_before,
                            std::string& run_after) {
  // The 200 blanks put in by FillReportList keep the description out of these 100 characters: for
  // "vendas.rpt" they are 90 blanks and the 10 of the name. A name longer than 100 would lose its
  // start.
  report_file = vb::Trim(vb::Right(combo.Text(), 100));
  const db::Value form{std::string(form_name)};
  db::Recordset rs = ExecuteSQL(
      "SELECT rptl_custom_crystal_formula, rptl_custom_sql_query, rptl_custom_sql_order,"
      " rptl_run_func_antes, rptl_run_func_depois FROM VOQ_Report_List"
      " WHERE rptl_nome_rpt = $1 AND rptl_nome_form = $2",
      {db::Value(report_file), form});
  if (!rs.EOF_()) {
    formula = trimmed(rs, "rptl_custom_crystal_formula");
    sql_query = trimmed(rs, "rptl_custom_sql_query");
    sql_order = trimmed(rs, "rptl_custom_sql_order");
    run_before = trimmed(rs, "rptl_run_func_antes");
    run_after = trimmed(rs, "rptl_run_func_depois");
  }
  // The user's filter for this report, else the one for every report of the form.
  db::Recordset own = ExecuteSQL(
      "SELECT cufi_custom_crystal_formula FROM VOQ_User_Custom_Filters"
      " WHERE cufi_cuse_fkey = $1 AND cufi_nome_form = $2"
      " AND (cufi_nome_rpt = $3 OR cufi_nome_rpt IS NULL)"
      " ORDER BY cufi_nome_rpt IS NULL, cufi_id LIMIT 1",
      {db::Value(Session().UserKey), form, db::Value(report_file)});
  // False sorts before true, so a filter naming this report precedes one with a null name, and the
  // lowest cufi_id wins among equals.
  if (own.EOF_()) return;
  const std::string user_formula = trimmed(own, "cufi_custom_crystal_formula");
  // Without a report row, formula still holds what the caller passed in, and the filter is joined
  // to that. A string reused between calls can therefore gather the filter twice.
  if (formula.empty()) {
    formula = user_formula;
  } else if (!user_formula.empty()) {
    formula = "(" + formula + ") AND (" + user_formula + ")";
  }
}

namespace {

constexpr const char* kProductCode = "VOQMAR";

// The signed-in user's detailed rights as last loaded, and the registered previewer.
struct DetailedRightsCache {
  db::Recordset rights;
};

// Session state is fetched by type, so this struct gives the two functions a slot apart from the
// rights.
struct PreviewerRegistration {
  ReportPreviewer previewer;
  GridPrinter grid_printer;
};

db::Recordset& rights_list() { return Session().State<DetailedRightsCache>().rights; }

ReportPreviewer& previewer() { return Session().State<PreviewerRegistration>().previewer; }

}  // namespace

bool LoadDetailedRights() {
  // Being a reference, the assignment replaces the list that DetailedRights() hands out.
  db::Recordset& rights = rights_list();
  rights = ExecuteSQL(
      "SELECT * FROM VOQ_DetailedRight WHERE deri_fkey = $1 AND deri_modu = $2"
      " ORDER BY deri_form_name, deri_menu_name",
      {db::Value(Session().UserKey), db::Value(kProductCode)});
  return !rights.EOF_();
}

db::Recordset& DetailedRights() { return rights_list(); }

bool DetailedRightsHoldForm(std::string_view form_name) {
  db::Recordset& rights = rights_list();
  if (!rights.is_open() || rights.RecordCount() == 0) return false;
  const std::string wanted = vb::UCase(form_name);
  // The search moves the shared list's own cursor: it rests on the matching row, or at the end
  // after a miss. Code walking DetailedRights() must reposition after calling this. Both names are
  // upper-cased, so case does not matter.
  for (rights.MoveFirst(); !rights.EOF_(); rights.MoveNext()) {
    if (vb::UCase(trimmed(rights, "deri_form_name")) == wanted) return true;
  }
  return false;
}

// A later registration replaces the earlier one, and an empty function brings the refusal message
// back.
void register_report_previewer(ReportPreviewer p) { previewer() = std::move(p); }

void register_grid_printer(GridPrinter printer) {
  Session().State<PreviewerRegistration>().grid_printer = std::move(printer);
}

void PrintGrid(ui::ReportControl& grid, const std::string& title) {
  const GridPrinter& printer = Session().State<PreviewerRegistration>().grid_printer;
  if (!printer) {
    ui::MsgBox("A impressão da listagem não está disponível nesta versão do sistema.",
               ui::vbInformation, Voq_Proc::kMessageTitle);
    return;
  }
  printer(grid, title);
}

void Print_Boleto_Mask(std::string_view title_key) {
  if (!previewer()) {
    ui::MsgBox("A visualização de relatórios não está disponível nesta versão do sistema.",
               ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  std::string folder = GetSetting("Report_Directory");
  // "/srv/rpt" gains a slash, while a folder already ending in either kind is kept. An empty
  // setting stays empty, giving a relative name instead of one at the root.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += "/";
  ReportPreviewRequest request;
  request.report_file = folder + "Finance_Boleto.rpt";
  request.selection_formula =
      "{Account_ToReceive.tore_pkey} = '" + mod_General_Trevandolio::SqlQuote(title_key) + "'";
  request.window_title = "Máscara para Boleto Pré-Impresso - PREVIEW";
  request.maximized = true;
  // The main window may be absent; the preview then runs without status text.
  core::MainWindowServices* main = core::main_window();
  if (main) main->set_status_text(1, "Imprimindo o Relatório ...");
  previewer()(request);
  if (main) main->set_status_text(1, "");
}

}  // namespace Marn_Generic
