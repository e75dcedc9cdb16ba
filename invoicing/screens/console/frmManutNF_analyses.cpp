// The "Consultas" tab: the chosen analysis run over the period and the console's filters, the
// product behind a row of the per-product analyses, and the analyses grid's preview.
#include "invoicing/screens/console/frmManutNF_analyses.h"

#include "core/screens/forms/branch_combo.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "invoicing/console/console_form_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "stock/queries/kardex_screen_hook.h"

namespace invoicing {

namespace {

// Runs the analysis picked in cboConsulta and fills rptNF_Cons with its result. The work is done
// by a function kept in the session state: install_billing_analyses stores it, and run_analysis
// gathers the period, filters and makers into a request and hands it over with the emptied grid.
// The row button and the preview work later from that grid and from what the combos and the period
// show at that moment, not from the request of the last run.
BillingAnalysisRunner& runner() { return Session().State<BillingAnalysisRunner>(); }

constexpr int kLastInvoicings = 20;
constexpr int kNcmCfop = 21;

// These are positions in cboConsulta, so reordering that list means changing the numbers here too.
bool maker_analysis(int index) { return index == 5 || index == 6 || index == 11; }

}  // namespace

void install_billing_analyses(BillingAnalysisRunner r) { runner() = std::move(r); }
const BillingAnalysisRunner& billing_analyses() { return runner(); }

void frmManutNF::run_analysis() {
  const int index = cboConsulta.ListIndex();
  if (index <= 0) {
    ui::MsgBox("Nenhuma consulta foi selecionada na lista de opções.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // The old rows and columns go before the remaining checks, so a run stopped for want of a maker
  // or of a runner leaves an empty grid, not the previous analysis under a new name.
  rptNF_Cons.Records().DeleteAll();
  rptNF_Cons.HeaderRecords().DeleteAll();
  rptNF_Cons.FooterRecords().DeleteAll();
  rptNF_Cons.Columns().DeleteAll();
  rptNF_Cons.Populate();
  if (index == kLastInvoicings) {
    Gerar_Ultimo_Faturamento();
    return;
  }
  BillingAnalysisRequest request;
  request.index = index;
  request.analysis = cboConsulta.Text();
  request.start = dtrPeriodo.StartDate();
  request.end = dtrPeriodo.EndDate();
  if (maker_analysis(index)) {
    for (int i = 0; i < perFabricante.ListCount(); ++i)
      request.makers.push_back(perFabricante.GetPkey(i));
    if (request.makers.empty()) {
      ui::MsgBox("Esta consulta exige a filtragem de ao menos 1 fabricante.", ui::vbExclamation,
                 core::kAppTitle);
      return;
    }
    request.condition_without_makers = Montar_Filtro(false, false, false, true);
  }
  if (index == kNcmCfop) {
    // Set before the condition is built, so that Montar_Filtro sees these choices. They replace
    // the user's own on screen and are not put back afterwards.
    cboTipoMovimento.SetListIndex(3);
    cboStatus.SetListIndex(2);
  }
  request.condition = Montar_Filtro(false, false, false, false);
  const BillingAnalysisRunner& run = billing_analyses();
  if (!run) {
    unavailable(request.analysis);
    return;
  }
  run(rptNF_Cons, request);
}

// The per-product analyses keep the product key in their last column.
void frmManutNF::rptNF_Cons_InplaceButtonDown(ui::ReportRow& row) {
  const int index = cboConsulta.ListIndex();
  if (index != 1 && index != 2) return;
  // An empty record must stop here, since the last item is taken at ItemCount() - 1, which would
  // be -1.
  if (row.Record() == nullptr || row.Record()->ItemCount() == 0) return;
  const ui::ReportRecord& record = *row.Record();
  stock::open_product_detail(vb::Trim(record.Item(record.ItemCount() - 1).Value().text_or_empty()));
}

void frmManutNF::cmdRptPreview_Cons_Click() {
  std::string title = vb::UCase(cboConsulta.Text());
  if (dtrPeriodo.StartDate())
    title += " - Período de " + vb::Format(vb::Variant(*dtrPeriodo.StartDate()), "dd/MM/yyyy") +
             " a " +
             (dtrPeriodo.EndDate() ? vb::Format(vb::Variant(*dtrPeriodo.EndDate()), "dd/MM/yyyy")
                                   : std::string());
  if (cboFilial.ListIndex() > 0)
    title += " - " + console_form::branch_alias(mod_Shared::BranchCodeOf(cboFilial));
  grid_print::print_grid(rptNF_Cons, title);
}

}  // namespace invoicing
