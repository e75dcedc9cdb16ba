// The goals folder: the analyses and presentations, the refresh with its seller check, and the
// deliveries available, the one analysis the screen fills itself.
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/services/installed_service.h"
#include "core/session/mod_shared_branch.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/goal_analyses/Cls_CRM_Consultas.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/sell_orders/quenda_services.h"

namespace sales {

namespace {

// Links an analysis to one of its presentations. Both numbers are compared with the item keys of
// the two combos, and together they select the query and name the saved layout.
struct Presentation {
  int analysis;
  int code;
  const char* caption;
};
// The order here is the order in the combo, and the first entry of an analysis becomes its
// default: analysis 3 offers nine, starting with 310. A new entry also needs a case in
// cboApresentacao_Click for its filters and one in run_goal_analysis for its query.
constexpr Presentation kPresentations[] = {
    {1, 100, "Sintética por Cliente"},
    {2, 200, "Meta de Venda Personalizada - Sintética"},
    {2, 210, "Meta de Venda Mensal"},
    {3, 310, "Sobre Orçamentos e Por Orçamento Analítico"},
    {3, 320, "Sobre Orçamentos e Por Orçamento Sintético"},
    {3, 330, "Sobre Orçamentos e Por Vendedor"},
    {3, 340, "Sobre Pedidos de Venda e Por Pedido Analítico"},
    {3, 350, "Sobre Pedidos de Venda e Por Pedido Sintético"},
    {3, 360, "Sobre Pedidos de Venda e Por Vendedor"},
    {3, 370, "Sobre Faturamento e Por Nota Analítico"},
    {3, 380, "Sobre Faturamento e Por Nota Sintético"},
    {3, 390, "Sobre Faturamento e Por Vendedor"},
    {4, 410, "Meta de Faturamento Mensal"},
    {5, 600, "Pedidos Disponíveis para Entrega"}};

// Gives 0 when nothing is selected, and also when the item key does not start with a number. No
// presentation uses 0, so it falls through to the default cases.
int code_of(const ui::ComboBox& c) {
  return c.ListIndex() < 0 ? 0 : std::atoi(c.ItemKey(c.ListIndex()).c_str());
}

// Copies the keys in list order; an empty list gives an empty vector.
std::vector<std::string> keys_of(const ui::PersistCombo& combo) {
  std::vector<std::string> out;
  for (int i = 0; i < combo.ListCount(); ++i) out.push_back(combo.GetPkey(i));
  return out;
}

}  // namespace

// Refills the presentations for the chosen analysis. With nothing chosen the code is 0, no entry
// matches and the combo stays empty.
void frmFluxoVendas_New::cboMeta_Consulta_Click() {
  cboApresentacao.Clear();
  const int analysis = code_of(cboMeta_Consulta);
  for (const Presentation& p : kPresentations)
    if (p.analysis == analysis) {
      cboApresentacao.AddItem(p.caption);
      // NewIndex points at the item just added, so the key must be set before the next AddItem.
      cboApresentacao.SetItemKey(cboApresentacao.NewIndex(), std::to_string(p.code));
    }
  if (cboApresentacao.ListCount() > 0) cboApresentacao.SetListIndex(0);
}

// Turns the cost and manufacturer filters off first, then each case enables what its query
// accepts. The groups have to agree with the arguments passed in run_goal_analysis: for example
// 310 passes both cost and manufacturers, 340 just manufacturers.
void frmFluxoVendas_New::cboApresentacao_Click() {
  cboCusto.SetEnabled(false);
  // The box is disabled before this reset because cboCusto_Click moves index 0 to 1 while it is
  // enabled.
  if (cboCusto.ListCount() > 0) cboCusto.SetListIndex(0);
  perFabricante.SetEnabled(false);
  const int code = code_of(cboApresentacao);
  // Swaps the year box and the date range, of which one is visible at a time. The goal tick is
  // cleared before it is hidden, because run_goal_analysis reads its value whether or not it can
  // be seen.
  const auto period = [this](bool by_year) {
    cboAno.SetVisible(by_year);
    dtrPeriodo_Meta.SetVisible(!by_year);
    if (by_year) chkCliente_Com_Meta.SetValue(0);
    chkCliente_Com_Meta.SetVisible(!by_year);
  };
  const auto cost = [this](bool on) {
    cboCusto.SetEnabled(on);
    // Skips entry 0, which run_goal_analysis treats as no cost chosen.
    if (on && cboCusto.ListCount() > 1) cboCusto.SetListIndex(1);
  };
  switch (code) {
    case 100:
    case 200:
    case 350:
    case 360:
      period(false);
      break;
    // The monthly goals work on a whole year, which the query receives in place of the two dates.
    case 210:
    case 410:
      period(true);
      break;
    case 310:
    case 370:
      period(false);
      cost(true);
      perFabricante.SetEnabled(true);
      break;
    case 320:
    case 330:
    case 380:
    case 390:
      period(false);
      cost(true);
      break;
    case 340:
      period(false);
      perFabricante.SetEnabled(true);
      break;
    // Reached by 600, the deliveries, and by 0; the year and period boxes keep the state the
    // previous presentation gave them.
    default:
      break;
  }
}

// Entry 0 cannot stay selected while the box is enabled, so a presentation that needs a cost gets
// a real one. With a single entry there is nothing to move to and it stands.
void frmFluxoVendas_New::cboCusto_Click() {
  if (cboCusto.Enabled() && cboCusto.ListIndex() == 0 && cboCusto.ListCount() > 1)
    cboCusto.SetListIndex(1);
}

// The grid and the filter panel take turns: the grid's visibility before the click decides which
// one is shown and which caption the button gets.
void frmFluxoVendas_New::cmdFiltros_Meta_Click() {
  const bool open = rptMeta.Visible();
  rptMeta.SetVisible(!open);
  fraMaisFiltros_Meta.SetVisible(open);
  cmdFiltros_Meta.SetCaption(open ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

// Empties the manufacturer, customer and beneficiary lists and puts the line of business back on
// its first entry; seller, period and cost keep their values.
void frmFluxoVendas_New::cmdLimpar_Meta_Click() {
  perFabricante.RemoveAll();
  perCustomer_Meta.RemoveAll();
  perBeneficiario.RemoveAll();
  if (cboRamo_CRM.ListCount() > 0) cboRamo_CRM.SetListIndex(0);
}

// Brings the grid back, checks the seller, then splits: deliveries are optionally rebuilt and
// loaded here, and the other pairs go to run_goal_analysis.
void frmFluxoVendas_New::cmdRefreshGrid_Meta_Click() {
  // A hidden grid means the filter panel is open, so the toggle closes it and the result will be
  // visible.
  if (!rptMeta.Visible()) cmdFiltros_Meta_Click();
  const int analysis = code_of(cboMeta_Consulta);
  const int presentation = code_of(cboApresentacao);
  const bool deliveries = analysis == 5 && presentation == 600;
  // Entry 0 stands for all sellers and is refused to a restricted user. Deliveries are exempt
  // because Carregar_Disponiveis_Entrega hands scope_ to its query.
  if (cboVendedor_Meta.ListIndex() < 0 ||
      (cboVendedor_Meta.ListIndex() == 0 && scope_.restricted() && !deliveries)) {
    Voq_Proc::ShowTaskDialog(
        &tskDialog, "Vendedor Inválido",
        "Selecione um vendedor específico ou a opção <TODOS> antes de executar esta consulta. "
        "Se você não consegue fazer a seleção peça ao admiministrador que reveja suas "
        "permissões.",
        "", Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
        Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    return;
  }
  frmFieldChooser::CloseUnlessActive();
  if (!deliveries) {
    run_goal_analysis(analysis, presentation);
    return;
  }
  const int answer = ui::MsgBox(
      "Deseja reprocessar os dados? Caso escolha 'NÃO', serão utilizados os dados do último "
      "processamento realizado.",
      ui::vbYesNo + ui::vbQuestion, Voq_Proc::kMessageTitle);
  // "No" skips the rebuild and loads what the last processing left. A failed rebuild stops here,
  // already reported, and the grid is not reloaded.
  if (answer == ui::vbYes && !rebuild_deliveries()) return;
  Carregar_Disponiveis_Entrega(keys_of(perCustomer_Meta));
  // The layout name is the two codes joined, here "5600".
  Cls_CodeJock().Load_Layout(*this, rptMeta,
                             std::to_string(analysis) + std::to_string(presentation));
  rptMeta.Populate();
}

// Runs the analysis of the chosen pair into the goals grid, then the user's layout of it. A
// failure is reported, leaves the grid as far as it was filled and always ends the busy state.
void frmFluxoVendas_New::run_goal_analysis(int analysis, int presentation) {
  // Cleared to -1 so that column positions from the previous analysis do not outlive it; the
  // queries below are handed the ones that apply to them.
  iCol_Prod_Pkey = iCol_Cust_Pkey = iCol_Fiou_Pkey = -1;
  // An empty seller stands for all of them.
  const std::string seller = cboVendedor_Meta.ListIndex() > 0
                                 ? vb::Trim(cboVendedor_Meta.ItemKey(cboVendedor_Meta.ListIndex()))
                                 : std::string();
  const std::optional<vb::DateTime> start = dtrPeriodo_Meta.StartDate();
  const std::optional<vb::DateTime> end = dtrPeriodo_Meta.EndDate();
  // Without a start date the range runs from 1900 to 2100; with a start alone it runs from that
  // day to the end of 2100. rebuild_deliveries uses the same defaults, so change both together.
  const vb::DateTime first = start ? *start : vb::DateTime::from_parts(1900, 1, 1);
  const vb::DateTime last = start && end ? *end : vb::DateTime::from_parts(2100, 12, 31);
  const bool with_goal = chkCliente_Com_Meta.Value() != 0;
  // -1 means no cost chosen, which covers both entry 0 and an empty selection.
  const int cost = cboCusto.ListIndex() > 0 ? code_of(cboCusto) : -1;
  const std::vector<std::string> customers = keys_of(perCustomer_Meta);
  const std::vector<std::string> beneficiaries = keys_of(perBeneficiario);
  const std::vector<std::string> factories = keys_of(perFabricante);
  // Takes the last four characters, so a year at the end of a longer text is still found.
  const std::string year = vb::Right(cboAno.Text(), 4);
  const std::string line = cboRamo_CRM.ListIndex() > 0
                               ? vb::Trim(cboRamo_CRM.ItemKey(cboRamo_CRM.ListIndex()))
                               : std::string();
  ui::BusyPointer busy;
  // Pending events are handled here, after the filters were copied above, so a change made by one
  // of them does not reach this query.
  ui::DoEvents();
  bool ran = true;
  try {
    Cls_CRM_Consultas q;
    // Joins the pair into one number: analysis 3 with 310 gives 3 * 1000 + 310 = 3310.
    // Presentation codes must stay below 1000, or two pairs could collide.
    switch (analysis * 1000 + presentation) {
      case 1100:
        q.Meta_Venda_Cliente_Sintetico(rptMeta, seller, first, last, with_goal, iCol_Cust_Pkey,
                                       line);
        break;
      case 2200:
        q.Meta_Venda_Vendedor_Sintetico_Personalizado(rptMeta, seller, first, last, with_goal);
        break;
      case 2210:
        q.Meta_Venda_Vendedor_Sintetico_Mensal(rptMeta, seller, year, with_goal);
        break;
      case 4410:
        q.Meta_Faturamento_Vendedor_Sintetico_Mensal(rptMeta, seller, year, with_goal);
        break;
      case 3310:
        q.Meta_MarkUp_ORC_Por_Orcamento_Analitico(rptMeta, seller, first, last, with_goal, cost,
                                                  factories, iCol_Prod_Pkey, iCol_Cust_Pkey);
        break;
      case 3340:
        q.Meta_MarkUp_PV_Por_Pedido_Analitico(rptMeta, seller, first, last, with_goal, factories,
                                              iCol_Prod_Pkey, iCol_Cust_Pkey);
        break;
      case 3370:
        q.Meta_MarkUp_FAT_Por_Nota_Analitico(rptMeta, seller, first, last, with_goal, cost,
                                             factories, customers, beneficiaries, iCol_Prod_Pkey,
                                             iCol_Cust_Pkey, iCol_Fiou_Pkey);
        break;
      case 3320:
        q.Meta_MarkUp_ORC_Por_Orcamento_Sintetico(rptMeta, seller, first, last, with_goal, cost,
                                                  iCol_Cust_Pkey);
        break;
      case 3330:
        q.Meta_MarkUp_ORC_Por_Vendedor(rptMeta, seller, first, last, with_goal, cost);
        break;
      case 3350:
        q.Meta_MarkUp_PV_Por_Pedido_Sintetico(rptMeta, seller, first, last, with_goal,
                                              iCol_Cust_Pkey);
        break;
      case 3360:
        q.Meta_MarkUp_PV_Por_Vendedor(rptMeta, seller, first, last, with_goal);
        break;
      case 3380:
        q.Meta_MarkUp_FAT_Por_Nota_Sintetico(rptMeta, seller, first, last, with_goal, cost,
                                             customers, beneficiaries, iCol_Cust_Pkey,
                                             iCol_Fiou_Pkey);
        break;
      case 3390:
        q.Meta_MarkUp_FAT_Por_Vendedor(rptMeta, seller, first, last, with_goal, cost, customers,
                                       beneficiaries);
        break;
      // A pair without a query leaves the grid alone and is reported once the busy state has
      // ended.
      default:
        ran = false;
        break;
    }
    // The layout is applied before the grid is populated, and the commands are refreshed last,
    // when the new rows are in place.
    if (ran) {
      Cls_CodeJock().Load_Layout(*this, rptMeta,
                                 std::to_string(analysis) + std::to_string(presentation));
      rptMeta.Populate();
      Atualizar_Comandos_CRM();
    }
  } catch (const Cls_CRM_Consultas::Refused& refused) {
    // A refusal carries its own text for the user, so it is shown as it is instead of going to the
    // general error handler. The busy state ends first so that it does not cover the message.
    Marn_Generic::EndWork();
    ui::MsgBox(refused.what(), ui::vbExclamation, Voq_Proc::kMessageTitle);
  } catch (const std::exception&) {
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, false, "frmFluxoVendas_New.cmdRefreshGrid_Meta_Click()");
  }
  Marn_Generic::EndWork();
  // An exception leaves ran true, so a failure already reported does not bring up this second
  // message.
  if (!ran) unavailable("Consulta \"" + cboApresentacao.Text() + "\"");
}

// Rebuilds the orders available for delivery for the tab's period and the branch chosen; false
// when the rebuild failed (the error was reported).
bool frmFluxoVendas_New::rebuild_deliveries() {
  const std::optional<vb::DateTime> start = dtrPeriodo_Meta.StartDate();
  const std::optional<vb::DateTime> end = dtrPeriodo_Meta.EndDate();
  const vb::DateTime first = start ? *start : vb::DateTime::from_parts(1900, 1, 1);
  const vb::DateTime last = start && end ? *end : vb::DateTime::from_parts(2100, 12, 31);
  const auto& rebuild = core::require_installed(
      quenda_services().delivery_availability, "O reprocessamento dos pedidos disponíveis",
      "o preparo da instalação não foi instalado", "frmFluxoVendas_New.rebuild_deliveries()");
  Marn_Generic::BusyWork busy("Processando pedidos disponíveis para entrega...");
  try {
    rebuild(first, last, mod_Shared::BranchCodeOf(cboFilial), {});
  } catch (const std::exception&) {
    // Ended by hand because the object would otherwise last until the function returns, after the
    // error message.
    busy.end();
    Marn_Generic::HandleError(true, false, "frmFluxoVendas_New.rebuild_deliveries()");
    return false;
  }
  return true;
}

// Seller entry 0, or none, gives an empty seller, and scope_ goes to the query in each case.
// Errors are reported here and not passed on, so the caller carries on with the layout.
void frmFluxoVendas_New::Carregar_Disponiveis_Entrega(const std::vector<std::string>& customers) {
  const int i = cboVendedor_Meta.ListIndex();
  const std::string seller = i > 0 ? cboVendedor_Meta.ItemKey(i) : std::string();
  try {
    db::Recordset rs = flow::open(flow::deliveries(seller, scope_, customers));
    flow::present_deliveries(rptMeta, rs);
    rptMeta.Populate();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmFluxoVendas_New.Carregar_Disponiveis_Entrega()");
  }
}

}  // namespace sales
