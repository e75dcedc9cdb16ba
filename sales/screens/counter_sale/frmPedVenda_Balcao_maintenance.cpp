// The counter form's maintenance tab: the professionals of an order, the order list's filter,
// the customer's history, the deliveries board and the branch's sellers.
#include <fmt/format.h>

#include <cmath>
#include <tuple>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/services/hook_registry.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/db/literal.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/party/party_kind.h"
#include "registers/screens/common/browser_tools.h"
#include "sales/counter_sale/counter_numbering.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento.h"
#include "security/rights/Cls_Security.h"
#include "shell/screens/menu/mdiMain.h"

namespace sales::counter_sale {

// Runs the counter form's lists around the sale itself: an order's professionals, the filter of
// the document list, a customer's purchase history, the delivery dashboard and the sellers of a
// branch. Professionals live in professionals_ and dashboard rows in dashboard_; the grids and
// charts are drawn from those lists, so a change goes to the list first and the display follows.
// The branch handlers rebuild the seller combos, and cboFilial_Click also swaps the reserved
// number of a new document. Sellers without free access are held to their own entries.
void frmPedVenda_Balcao::FormataGrid_Profissionais() {
  rptProfissionais.ClearItems();
  rptProfissionais.ClearColumns();
  rptProfissionais.AddColumn(-1, {}, "Profissional", 3600);
  rptProfissionais.AddColumn(-1, {}, "Cond. Pagto.", 2000);
  rptProfissionais.AddColumn(-1, {}, "%Comissão", 1200, ui::lvwColumnRight);
  rptProfissionais.AddColumn(-1, {}, "Valor", 1200, ui::lvwColumnRight);
  professionals_.clear();
}

// Redraws the grid from professionals_ in list order, so row n shows element n - 1.
// cmdRemove_Profissional_Click relies on that match.
void frmPedVenda_Balcao::show_professionals() {
  rptProfissionais.ClearItems();
  for (const Professional& p : professionals_) {
    ui::ListItem& r = rptProfissionais.AddItem(-1, {}, p.name);
    r.SetSubItems(1, p.condition_name);
    r.SetSubItems(2, standard(p.percent) + "%");
    r.SetSubItems(3, currency(vb::Currency::from_double(p.value)));
  }
}

// Adds the professional typed in to the list in memory and redraws the grid; nothing is written to
// the database here. The checks run before the record is built, so a refusal leaves both the list
// and the typed fields as they were.
void frmPedVenda_Balcao::cmdAdd_Profissional_Click() {
  const auto warn = [](const std::string& text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, kTitle);
  };
  // The description is tested rather than the code, so a code whose lookup found nobody does not
  // count as a selection.
  if (perProfissional.Description().empty()) {
    warn("Selecione um profissional primeiro.");
    return;
  }
  // One installation, recognised by the first 13 characters of its database name, has its own
  // rules: the payment condition is optional, but the professional's type is checked.
  const bool cambui = vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI";
  // Stored keys are the company code followed by the code shown in the field.
  const std::string professional = Session().CompanyCode + perProfissional.Code();
  if (!cambui && perPartic_CondPagto.Description().empty()) {
    warn("Informe a Condição de Pagamento primeiro.");
    return;
  }
  if (cambui) {
    const std::string type = professional_facts(professional).type;
    if (type != "00003" && type != "00002") {
      warn(
          "As configurações atuais exigem que o Profissional esteja classificado em seu "
          "cadastro como sendo [Tipo de Fornecedor = Profissional]. O profissional selecionado "
          "atualmente não satisfaz essa condição.");
      return;
    }
  }
  Professional p;
  p.key = professional;
  p.name = vb::Trim(perProfissional.Description());
  // No condition given (allowed in one installation): none is stored, not a bare company code.
  if (!perPartic_CondPagto.Description().empty())
    p.condition = Session().CompanyCode + perPartic_CondPagto.Code();
  p.condition_name = vb::Trim(perPartic_CondPagto.Description());
  p.percent = read_number(txtProfissional_Comissao.Text());
  p.value = read_number(txtProfissional_Valor.Text());
  professionals_.push_back(p);
  show_professionals();
  // The payment condition is not cleared, so it carries over to the next professional added.
  perProfissional.ClearField();
  txtProfissional_Comissao.SetText("0");
  txtProfissional_Valor.SetText("0");
  Voq_Proc::SafeSetFocus(&perProfissional);
}

void frmPedVenda_Balcao::cmdRemove_Profissional_Click() {
  ui::ListItem* row = rptProfissionais.SelectedItem();
  if (row == nullptr) return;
  // Row indexes start at 1 and the vector at 0: the third row removes element 2.
  professionals_.erase(professionals_.begin() + (row->Index() - 1));
  show_professionals();
}

}  // namespace sales::counter_sale

namespace sales::counter_sale {

// Puts the filter back to its starting state: the first entry of the lists, no number or customer,
// and today as both ends of the period. The branch is left as chosen.
void frmPedVenda_Balcao::cmdMAN_Limpar_Click() {
  // Entry 0 means no restriction, since Montar_Filtro_Pedidos takes a value only from an index
  // above 0. An empty list is skipped because it has no entry to select.
  for (ui::ComboBox* c : {&cboMAN_Tipo_Movimento, &cboMAN_Serie, &cboMAN_Condicao_Pagamento})
    if (c->ListCount() > 0) c->SetListIndex(0);
  // Called directly to rebuild the sellers and their default selection for the branch that stays
  // chosen.
  cboMAN_Filial_Click();
  txtMAN_Pedido.SetText({});
  perMAN_Customer.RemoveAll();
  const vb::DateTime today = Marn_Generic::GetServerDate();
  dtpMAN_Inicio.SetValue(today);
  dtpMAN_Fim.SetValue(today);
  dtpMAN_Fim.SetEnabled(true);
  chkExibir_Nao_Faturados.SetValue(1);
}

// Rebuilds the seller list of the maintenance tab. Entry 0 of the branch list becomes an empty
// branch code, and with no branch selected the sellers are left untouched.
void frmPedVenda_Balcao::cboMAN_Filial_Click() {
  if (cboMAN_Filial.ListIndex() < 0) return;
  const std::string site =
      cboMAN_Filial.ListIndex() == 0 ? std::string() : mod_Shared::BranchCodeOf(cboMAN_Filial);
  cboMAN_Vendedor.Clear();
  cboMAN_Vendedor.AddItem("<TODOS OS VENDEDORES>");
  cboMAN_Vendedor.SetListIndex(0);
  // Without free access the combo is disabled; Montar_Filtro_Pedidos applies the same restriction
  // again when the filter is built.
  cboMAN_Vendedor.SetEnabled(mvarBalcao_Free);
  for (const Entry& e : maintenance_sellers(site, optVendedor_Todos.Value())) {
    cboMAN_Vendedor.AddItem(e.text);
    cboMAN_Vendedor.SetItemKey(cboMAN_Vendedor.NewIndex(), e.key);
  }
  // Runs after the list is filled, to put the logged employee in place of the all-sellers entry.
  select_combo_key(cboMAN_Vendedor, vb::Trim(Session().EmployeeKey));
}

// Turns the maintenance fields into the filter for the document list. A list left at entry 0, or
// with nothing selected, leaves its field at the default.
DocumentFilter frmPedVenda_Balcao::Montar_Filtro_Pedidos() const {
  DocumentFilter f;
  // With one branch only there is nothing to choose between.
  if (cboMAN_Filial.ListIndex() > 0 && cboMAN_Filial.ListCount() > 2)
    f.site = mod_Shared::BranchCodeOf(cboMAN_Filial);
  if (cboMAN_Tipo_Movimento.ListIndex() > 0) f.movement = combo_key(cboMAN_Tipo_Movimento);
  if (cboMAN_Serie.ListIndex() > 0)
    f.series = vb::Trim(vb::Left(cboMAN_Serie.List(cboMAN_Serie.ListIndex()), 2));
  if (cboMAN_Vendedor.ListIndex() > 0) f.seller = combo_key(cboMAN_Vendedor);
  // A restricted seller lists their own documents only, whatever the list shows.
  if (!mvarBalcao_Free) f.seller = vb::Trim(Session().EmployeeKey);
  if (cboMAN_Condicao_Pagamento.ListIndex() > 0) f.condition = combo_key(cboMAN_Condicao_Pagamento);
  f.number = txtMAN_Pedido.Text();
  for (int i = 0; i < perMAN_Customer.ListCount(); ++i)
    f.customers.push_back(perMAN_Customer.GetPkey(i));
  f.from = dtpMAN_Inicio.Value();
  f.to = dtpMAN_Fim.Date();
  // The box for orders not yet invoiced has no effect while budgets are listed.
  f.pending_only = optMAN_Pedido.Value() && chkExibir_Nao_Faturados.Value() == 1;
  return f;
}

}  // namespace sales::counter_sale

namespace sales::counter_sale {

// Shows what a customer bought, from invoices or from orders according to the option chosen. With
// neither option set the grid is left alone.
void frmPedVenda_Balcao::Carregar_Historico(const std::string& sCust_Pkey) {
  const bool invoiced = optHistorico_Faturamento.Value();
  if (!invoiced && !optHistorico_Vendas.Value()) return;
  ui::BusyPointer busy;
  // Clears the old rows and sets the headings, so it has to come before the first row is added.
  format_history(invoiced);
  for (const HistoryRow& h : purchase_history(sCust_Pkey, invoiced)) {
    ui::ListItem& r =
        rptHistorico.AddItem(-1, {}, h.date ? vb::Format(*h.date, "dd/MM/yyyy") : std::string());
    r.SetSubItems(1, h.document);
    r.SetSubItems(2, h.description);
    // Quantities show at least three decimals and a fourth when there is one, while the prices
    // beside them use the currency format.
    r.SetSubItems(3, vb::Format(h.qty, "#,##0.000#"));
    r.SetSubItems(4, currency(vb::Currency::from_double(h.unit)));
    r.SetSubItems(5, currency(vb::Currency::from_double(h.total)));
  }
}

// Both layouts have six columns in the same positions and differ only in headings, which lets
// Carregar_Historico fill them with the same indexes.
void frmPedVenda_Balcao::format_history(bool invoiced) {
  rptHistorico.ClearItems();
  rptHistorico.ClearColumns();
  rptHistorico.AddColumn(-1, {}, "Emissão", 1300, ui::lvwColumnCenter);
  rptHistorico.AddColumn(-1, {}, invoiced ? "Nota" : "Pedido", 1300, ui::lvwColumnCenter);
  rptHistorico.AddColumn(-1, {}, "Produto ou Serviço", 3800);
  rptHistorico.AddColumn(-1, {}, "Qtde", 1100, ui::lvwColumnRight);
  rptHistorico.AddColumn(-1, {}, "Unitário", 1400, ui::lvwColumnRight);
  rptHistorico.AddColumn(-1, {}, invoiced ? "Total Produtos" : "Total Produto", 1400,
                         ui::lvwColumnRight);
}

}  // namespace sales::counter_sale

namespace sales::counter_sale {
namespace {

// A waiting-time class of the dashboard. Its position in kBands is the number that delivery_band
// returns, so the table and that method must change together.
struct Band {
  const char* name;
  ui::Color color;
};
// Packs a colour with red in the lowest byte, then green, then blue: (255, 0, 255) gives 255 + 0 +
// 255 * 65536 = 16711935. It is constexpr so that the table below can be a constant.
constexpr ui::Color rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }
// The bands in the order rows are tested.
constexpr Band kBands[] = {
    {"Não Informados", rgb(0, 0, 255)},     {"Agendados", rgb(255, 0, 255)},
    {"De 0 a 15 Minutos", rgb(0, 255, 0)},  {"De 15 a 20 Minutos", rgb(255, 255, 0)},
    {"De 20 a 30 Minutos", rgb(255, 0, 0)}, {"Acima de 30 Minutos", rgb(0, 0, 0)}};

}  // namespace

// Returns the index into kBands. The limits are tested in rising order and each upper limit
// belongs to the next band: 14 minutes gives 2, 15 gives 3, 29 gives 4 and 30 gives 5. A delivery
// without a start is 0 whatever its elapsed time, and a negative time counts as scheduled.
int frmPedVenda_Balcao::delivery_band(bool started, long long elapsed) {
  if (!started) return 0;
  if (elapsed < 0) return 1;
  if (elapsed < 15) return 2;
  if (elapsed < 20) return 3;
  if (elapsed < 30) return 4;
  return 5;
}

// Reads the deliveries for the chosen day and seller, then draws the grid and the charts from that
// same result, so the two agree. With no date chosen the server's date is used.
void frmPedVenda_Balcao::Atualizar_Gerenciamento() {
  ui::BusyPointer busy;
  const std::string seller =
      cboGerencial_Vendedor.ListIndex() > 0 ? combo_key(cboGerencial_Vendedor) : std::string();
  dashboard_ = delivery_dashboard(
      dtpGerenciamento_Inicio.Value().value_or(Marn_Generic::GetServerDate()), seller);
  rptGerenciamento.ClearItems();
  for (const DashboardRow& d : dashboard_) {
    const int band = delivery_band(d.delivery_start.has_value(), d.elapsed);
    ui::ListItem& r = rptGerenciamento.AddItem(-1, {}, "●");
    r.SetForeColor(kBands[band].color);
    r.SetSubItems(1, d.answer);
    r.SetSubItems(2, d.number);
    r.SetSubItems(3, d.issued ? vb::Format(*d.issued, "dd/MM/yyyy hh:mm") : std::string());
    // A start in the year 1900 or earlier is treated as no date and shows a dash, like a delivery
    // with no start.
    const bool shown = band != 0 && d.delivery_start && d.delivery_start->year() > 1900;
    r.SetSubItems(4, d.customer);
    r.SetSubItems(5, d.seller);
    r.SetSubItems(6, shown ? vb::Format(*d.delivery_start, "dd/MM/yyyy hh:mm") : "-");
    // Minutes appear only above zero, so a scheduled delivery with negative time and one that has
    // just started at 0 both show a dash.
    r.SetSubItems(7, band != 0 && d.elapsed > 0 ? std::to_string(d.elapsed) + " Min" : "-");
    // The order's key travels in the row's tag, where delivery_step picks it up.
    r.SetTag(d.key);
  }
  Atualizar_Graficos_Entregas();
}

// Counts the rows of dashboard_ per band and redraws both charts without a new query. The bands
// come from delivery_band, as in the grid, so the bars add up to the number of rows listed.
void frmPedVenda_Balcao::Atualizar_Graficos_Entregas() {
  int counts[std::size(kBands)] = {};
  for (const DashboardRow& d : dashboard_)
    ++counts[delivery_band(d.delivery_start.has_value(), d.elapsed)];
  chartBarras.ClearSeries();
  chartPizza.ClearSeries();
  chartPizza.AddSeries("Pizza");
  // The bars in the order the dashboard shows them: scheduled first.
  for (int band : {1, 0, 2, 3, 4, 5}) {
    ui::ChartSeries& series = chartBarras.AddSeries(kBands[band].name);
    series.color = kBands[band].color;
    // The bar chart has one series per band, so the point goes to the series just added. The pie
    // has a single series, number 0, which receives a slice per band.
    chartBarras.AddPoint(chartBarras.SeriesCount() - 1, kBands[band].name, counts[band]);
    chartPizza.AddPoint(0, kBands[band].name, counts[band]);
  }
  chartBarras.Refresh();
  chartPizza.Refresh();
}

// Starts or finishes the delivery of the selected row. The dashboard is read again only when the
// step was recorded, since a refused step changes nothing on it.
void frmPedVenda_Balcao::delivery_step(bool start) {
  ui::ListItem* row = rptGerenciamento.SelectedItem();
  if (row == nullptr) return;
  const std::string key = row->Tag().to_text();
  if (report_delivery_step(start ? start_delivery(key) : finish_delivery(key), start))
    Atualizar_Gerenciamento();
}

// Tells the user how a delivery step ended and returns true only when it was recorded. With
// tell_recorded false the success message is left out, but refusals are still shown.
bool frmPedVenda_Balcao::report_delivery_step(DeliveryStep step, bool start, bool tell_recorded) {
  const auto say = [](const char* text, int icon) {
    ui::MsgBox(text, ui::vbOKOnly | icon, kTitle);
  };
  switch (step) {
    case DeliveryStep::Recorded:
      if (tell_recorded)
        say(start ? "Entrega iniciada no pedido selecionado."
                  : "Entrega concluída no pedido selecionado.",
            ui::vbInformation);
      return true;
    case DeliveryStep::NotStarted:
      say("A entrega ainda não foi iniciada.", ui::vbExclamation);
      break;
    // Both results share one message, chosen by the step that was asked for: starting a delivery
    // that is already finished says that it was already started.
    case DeliveryStep::AlreadyStarted:
    case DeliveryStep::AlreadyFinished:
      say(start ? "A entrega já foi iniciada." : "A entrega já foi concluída.", ui::vbExclamation);
      break;
    // Without an order there is nothing to report, so the method returns false silently.
    case DeliveryStep::NoOrder:
      break;
  }
  return false;
}

}  // namespace sales::counter_sale

namespace sales::counter_sale {

// Refills the series and sellers for the chosen branch, including while a saved document is being
// loaded; only the numbering part is held back then.
void frmPedVenda_Balcao::cboFilial_Click() {
  // Emptied before the branch is tested, so that no series of the previous branch remains when
  // nothing is selected.
  cboDET_Serie.Clear();
  if (cboFilial.ListIndex() < 0) return;
  mod_Shared::FillSeriesComboByBranch(cboDET_Serie, false, branch_key());
  Carregar_Vendedores_Filial(branch_key());
  // A new document moves to the branch chosen, under a number of that branch; the number held
  // under the branch chosen before is given back. No number is taken before a document starts.
  if (mvarBalcao_Carregando || mvarBalcao_Numero_Reservado != 1) return;
  // Released before mvarBalcao_Numero_Filial is overwritten, while that field still names the
  // branch the old number was taken under.
  Liberar_Numero_Documento();
  mvarBalcao_Numero_Filial = branch_key();
  Definir_Numero_Documento(Gerar_Numero_Documento(mvarBalcao_Modo_Operacao, branch_key()));
}

// Lists the branch's sellers and preselects the logged employee when present. If the employee is
// unknown or not on the list, nothing is selected here and the combo's enabled state is not
// changed.
void frmPedVenda_Balcao::Carregar_Vendedores_Filial(const std::string& sFilial) {
  cboDET_Vendedor.Clear();
  for (const Entry& e : branch_sellers(sFilial)) {
    cboDET_Vendedor.AddItem(e.text);
    cboDET_Vendedor.SetItemKey(cboDET_Vendedor.NewIndex(), e.key);
  }
  const std::string employee = vb::Trim(Session().EmployeeKey);
  if (employee.empty()) return;
  for (int i = 0; i < cboDET_Vendedor.ListCount(); ++i) {
    if (vb::LCase(vb::Trim(cboDET_Vendedor.ItemKey(i))) != vb::LCase(employee)) continue;
    cboDET_Vendedor.SetListIndex(i);
    // The lock is applied only after the employee was found, so a seller without free sales is not
    // shut out with an empty selection.
    if (!mvarBalcao_Venda_Livre) cboDET_Vendedor.SetEnabled(false);
    break;
  }
}

}  // namespace sales::counter_sale
