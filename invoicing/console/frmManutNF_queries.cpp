// The console's filter read from its panel, the two list queries and the command states.
#include "core/marn_generic_error.h"
#include "core/marn_generic_work.h"
#include "core/mod_shared_branch.h"
#include "forms/base/Cls_CodeJock.h"
#include "invoicing/console/console_commands.h"
#include "invoicing/console/console_queries.h"
#include "invoicing/console/console_store.h"
#include "invoicing/console/frmManutNF.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

std::vector<std::string> chosen(const ui::PersistCombo& combo) {
  std::vector<std::string> keys;
  for (int i = 0; i < combo.ListCount(); ++i) keys.push_back(combo.GetPkey(i));
  return keys;
}

// The key kept with a list's chosen entry, or the entry's last `width` characters, trimmed.
std::string list_key(const ui::ComboBox& combo, int width) {
  const std::string key = ui::selected_key(combo);
  return key.empty() ? vb::Trim(vb::Right(combo.Text(), width)) : key;
}

console::ConsolePage page_of(int tab) {
  switch (tab) {
    case frmManutNF::kTabSintetico:
      return console::ConsolePage::Documents;
    case frmManutNF::kTabAnalitico:
      return console::ConsolePage::Items;
    case frmManutNF::kTabConsultas:
      return console::ConsolePage::Analyses;
    default:
      return console::ConsolePage::Other;
  }
}

console::FilterPanel read_panel(frmManutNF& f) {
  console::FilterPanel p;
  p.branch_position = f.cboFilial.ListIndex();
  p.branch_count = f.cboFilial.ListCount();
  if (p.branch_position > 0) p.branch = mod_Shared::BranchCodeOf(f.cboFilial);
  p.period_start = f.dtrPeriodo.StartDate();
  p.period_end = f.dtrPeriodo.EndDate();
  p.period_date = f.optNF_Emissao.Value()      ? console::PeriodDate::Issue
                  : f.optNF_Saida.Value()      ? console::PeriodDate::Exit
                  : f.optNF_Saida_Real.Value() ? console::PeriodDate::RealExit
                                               : console::PeriodDate::None;
  p.status_text = f.cboStatus.Text();
  p.series_position = f.cboSerie.ListIndex();
  if (p.series_position > 0) p.series = list_key(f.cboSerie, 10);
  p.terms_position = f.cboCond_Pagto.ListIndex();
  if (p.terms_position > 1) p.terms = list_key(f.cboCond_Pagto, 10);
  p.addressees_are_suppliers = f.optFornecedor.Value();
  p.addressees = chosen(f.perDestinatario);
  p.seller_restricted = f.sSellerRestriction.active;
  p.seller_restriction = f.sSellerRestriction.keys;
  p.sellers_by_register = f.optVendedor_Cadastro.Value();
  p.sellers = chosen(f.perVendedor);
  p.note_number = f.txtNota.Text();
  p.movement_position = f.cboTipoMovimento.ListIndex();
  if (p.movement_position > 3) p.movement_type = list_key(f.cboTipoMovimento, 6);
  p.product = vb::Trim(f.perProdutos.Key());
  p.partial_description = f.txtDesc_Parcial.Text();
  p.cfop = vb::Trim(f.perCFOP.Key());
  p.invoicing_cfops = f.chkCFOP_Venda.Value() == ui::vbChecked;
  p.makers = chosen(f.perFabricante);
  p.unit_position = f.cboUnidade.ListIndex();
  if (p.unit_position > 0) p.unit = vb::Trim(vb::Left(f.cboUnidade.Text(), 2));
  p.sales_order = vb::Trim(f.txtPedido.Text());
  p.voucher = vb::Trim(f.txtVale.Text());
  p.state_position = f.cboUF.ListIndex();
  if (p.state_position > 0) p.state = f.cboUF.Text();
  p.customer_type_position = f.cboTipoCliente.ListIndex();
  if (p.customer_type_position > 0) p.customer_type = list_key(f.cboTipoCliente, 10);
  p.carriers = chosen(f.perTransportadora);
  p.vehicles = chosen(f.perNossoVeiculo);
  p.ex_works = f.optExWorks_Sim.Value()   ? console::ExWorks::Only
               : f.optExWorks_Nao.Value() ? console::ExWorks::None
                                          : console::ExWorks::All;
  p.product_type_position = f.cboTipo_Produto.ListIndex();
  if (p.product_type_position > 1) p.product_type = vb::Trim(vb::Left(f.cboTipo_Produto.Text(), 5));
  p.page = page_of(f.tabNF.Tab());
  return p;
}

// The filter's conditions with their "?" marks; the note box shows the number they used.
console::Conditions panel_conditions(frmManutNF& f, const console::FilterOptions& options) {
  console::Conditions c = console::Montar_Filtro(read_panel(f), options);
  if (!c.padded_note.empty()) f.txtNota.SetText(c.padded_note);
  return c;
}

// What the grid shows of its first selected row, for the command states.
console::SelectedDocument selected_document(ui::ReportControl& grid, bool synthetic) {
  console::SelectedDocument d;
  if (grid.SelectedRows().Count() == 0) return d;
  d.has_row = true;
  const ui::ReportRecord* r = grid.SelectedRows().Row(0).Record();
  if (r == nullptr) return d;
  d.has_record = true;
  const auto text = [r](int i) {
    return i < r->ItemCount() ? vb::Trim(r->Item(i).Value().text_or_empty()) : std::string();
  };
  d.status = text(frmManutNF::kColStatus);
  if (!synthetic) return d;
  d.ecf = text(console::kSynEcf);
  d.protocol = text(console::kSynProtocol);
  d.xml_file = text(console::kSynXmlFile);
  d.series_model = text(console::kSynSeriesModel);
  return d;
}

// The list queries trap every error: the handler reports it and, on retry, the query runs again.
template <class Work>
void run_query(Work work, const char* source) {
  for (;;) {
    try {
      work();
      return;
    } catch (const std::exception&) {
      Marn_Generic::EndWork();
      if (Marn_Generic::HandleError(true, true, source) != Marn_Generic::kErrorRetry) return;
    }
  }
}

}  // namespace

ConsoleCondition frmManutNF::Montar_Filtro(bool bSem_Periodo, bool bSem_Tipo_Movimento, bool bItem,
                                           bool bSem_Fabricante) {
  const console::Conditions c = panel_conditions(*this, {.skip_period = bSem_Periodo,
                                                         .skip_movement = bSem_Tipo_Movimento,
                                                         .item_level = bItem,
                                                         .skip_makers = bSem_Fabricante});
  return {console::numbered_statement(c.text()), c.params};
}

void frmManutNF::Consultar_Sintetico() {
  run_query(
      [this] {
        Marn_Generic::BusyWork busy("Processando consulta, aguarde...");
        db::Recordset rs = console::open_synthetic(panel_conditions(*this, {}));
        const console::SyntheticTotals totals =
            console::present_synthetic(rptNF, rs, imgList.IndexOf("CRM"));
        Cls_CodeJock().Load_Layout(*this, rptNF);
        rptNF.Populate();
        stdStatus.Panel(2).SetText(std::to_string(totals.documents) + " notas localizadas...");
        console::synthetic_footer(rptNF, totals);
      },
      "frmManutNF.Consultar_Sintetico()");
}

void frmManutNF::Consultar_Analitico() {
  run_query(
      [this] {
        Marn_Generic::BusyWork busy("Processando consulta, aguarde...");
        const bool with_costs = console::may_see_costs();
        db::Recordset rs = console::open_analytic(panel_conditions(*this, {}), with_costs);
        console::present_analytic(rptNF_Anal, rs, with_costs);
        Cls_CodeJock().Load_Layout(*this, rptNF_Anal, "17042013_1408");
        rptNF_Anal.Populate();
        Definir_Subtotais_Analitico();
        stdStatus.Panel(2).SetText(std::to_string(rptNF_Anal.Records().Count()) +
                                   " itens localizados...");
      },
      "frmManutNF.Consultar_Analitico()");
}

void frmManutNF::Atualizar_Comandos() {
  console::CommandStates states;
  for (int id : console::kCommandIds)
    if (ui::CommandBarControl* c = bar_control(id)) states.enabled[id] = c->Enabled();
  const console::ConsolePage page = page_of(tabNF.Tab());
  ui::ReportControl& grid = page == console::ConsolePage::Items ? rptNF_Anal : rptNF;
  const int marked = Contar_Marcados(grid, kColCheck);
  console::Atualizar_Comandos(page,
                              selected_document(grid, page == console::ConsolePage::Documents),
                              marked, console::console_rights(), states);
  for (const auto& [id, on] : states.enabled)
    if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(on);
  if (ui::CommandBarControl* print = bar_control(console::kCmdDanfe)) {
    print->SetCaption(states.print_caption);
    print->SetDescriptionText(states.print_description);
  }
}

}  // namespace invoicing
