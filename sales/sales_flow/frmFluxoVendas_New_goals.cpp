// The goals folder: the analyses and presentations, the refresh with its seller check, and the
// deliveries available, the one analysis the screen fills itself.
#include "core/marn_generic_error.h"
#include "core/voq_proc_forms.h"
#include "forms/base/Cls_CodeJock.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "sales/sales_flow/flow_grids.h"
#include "sales/sales_flow/frmFluxoVendas_New.h"
#include "sales/sales_flow/sales_flow_store.h"

namespace sales {

namespace {

struct Presentation {
  int analysis;
  int code;
  const char* caption;
};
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

int code_of(const ui::ComboBox& c) {
  return c.ListIndex() < 0 ? 0 : std::atoi(c.ItemKey(c.ListIndex()).c_str());
}

std::vector<std::string> keys_of(const ui::PersistCombo& combo) {
  std::vector<std::string> out;
  for (int i = 0; i < combo.ListCount(); ++i) out.push_back(combo.GetPkey(i));
  return out;
}

}  // namespace

void frmFluxoVendas_New::cboMeta_Consulta_Click() {
  cboApresentacao.Clear();
  const int analysis = code_of(cboMeta_Consulta);
  for (const Presentation& p : kPresentations)
    if (p.analysis == analysis) {
      cboApresentacao.AddItem(p.caption);
      cboApresentacao.SetItemKey(cboApresentacao.NewIndex(), std::to_string(p.code));
    }
  if (cboApresentacao.ListCount() > 0) cboApresentacao.SetListIndex(0);
}

void frmFluxoVendas_New::cboApresentacao_Click() {
  cboCusto.SetEnabled(false);
  if (cboCusto.ListCount() > 0) cboCusto.SetListIndex(0);
  perFabricante.SetEnabled(false);
  const int code = code_of(cboApresentacao);
  const auto period = [this](bool by_year) {
    cboAno.SetVisible(by_year);
    dtrPeriodo_Meta.SetVisible(!by_year);
    if (by_year) chkCliente_Com_Meta.SetValue(0);
    chkCliente_Com_Meta.SetVisible(!by_year);
  };
  const auto cost = [this](bool on) {
    cboCusto.SetEnabled(on);
    if (on && cboCusto.ListCount() > 1) cboCusto.SetListIndex(1);
  };
  switch (code) {
    case 100:
    case 200:
    case 350:
    case 360:
      period(false);
      break;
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
    default:
      break;
  }
}

void frmFluxoVendas_New::cboCusto_Click() {
  if (cboCusto.Enabled() && cboCusto.ListIndex() == 0 && cboCusto.ListCount() > 1)
    cboCusto.SetListIndex(1);
}

void frmFluxoVendas_New::cmdFiltros_Meta_Click() {
  const bool open = rptMeta.Visible();
  rptMeta.SetVisible(!open);
  fraMaisFiltros_Meta.SetVisible(open);
  cmdFiltros_Meta.SetCaption(open ? "<< &Menos Filtros" : "&Mais Filtros >>");
}

void frmFluxoVendas_New::cmdLimpar_Meta_Click() {
  perFabricante.RemoveAll();
  perCustomer_Meta.RemoveAll();
  perBeneficiario.RemoveAll();
  if (cboRamo_CRM.ListCount() > 0) cboRamo_CRM.SetListIndex(0);
}

void frmFluxoVendas_New::cmdRefreshGrid_Meta_Click() {
  if (!rptMeta.Visible()) cmdFiltros_Meta_Click();
  const int analysis = code_of(cboMeta_Consulta);
  const int presentation = code_of(cboApresentacao);
  const bool deliveries = analysis == 5 && presentation == 600;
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
  if (!deliveries) {
    // The goal analyses belong to the goals and mark-up subsystem, installed later.
    unavailable("Consulta \"" + cboApresentacao.Text() + "\"");
    return;
  }
  const int answer = ui::MsgBox(
      "Deseja reprocessar os dados? Caso escolha 'NÃO', serão utilizados os dados do último "
      "processamento realizado.",
      ui::vbYesNo + ui::vbQuestion, Voq_Proc::kMessageTitle);
  if (answer == ui::vbYes) unavailable("Reprocessamento dos pedidos disponíveis para entrega");
  Carregar_Disponiveis_Entrega(keys_of(perCustomer_Meta));
  Cls_CodeJock().Load_Layout(*this, rptMeta,
                             std::to_string(analysis) + std::to_string(presentation));
  rptMeta.Populate();
}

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
