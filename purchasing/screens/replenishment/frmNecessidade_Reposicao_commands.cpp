// The replenishment screen's toolbar and commands: processing, command availability, the
// documents made from marked needs, the saved lists and the grid tools.
#include <exception>
#include <stdexcept>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "purchasing/production_link.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/replenishment/frmNecessidade_Reposicao.h"
#include "purchasing/screens/replenishment/screen_tools.h"

namespace purchasing::replenishment {

namespace {

// Carries out the toolbar commands and keeps their availability in step with the pages.
// CommandBars_Execute compares the upper-cased parameter of a button, the third value here, while
// Atualizar_Comandos works by the id, so a new button needs an entry in both. The three generators
// share one path: generation_grid picks the grid in front, chosen_rows its records, and the grid
// then decides which columns hold product and quantity. Saving and deleting a list refill the list
// choice afterwards.
constexpr tools::ToolbarButton kButtons[] = {
    {10, "Detalhar Produto", "Detalhes", "Detalhes", false, true},
    {20, "Visualizar Empenhos", "Empenhos", "Empenhos", true, true},
    {30, "Visualizar Encomendas", "Pedido_Compra", "Pedido_Compra", false, true},
    {40, "Consultar Ficha Kardex", "Kardex", "Kardex", false, true},
    {50, "Solicitar Cotação", "Gerar_SC", "Gerar_SC", true, false},
    {60, "Gerar Pedido Compra", "Gerar_PC", "Gerar_PC", true, true},
    {70, "Gerar OP (Por Necessidade)", "Gerar_OP_Necessidade", "Gerar_OP", true, true},
    {80, "Gerar OP (Por Empenho)", "Gerar_OP_Empenho", "Gerar_OP", false, true},
    {83, "Salvar Listagem", "Template_Salvar", "Template_Salvar", true, true},
    {87, "Excluir Listagem", "Template_Excluir", "Template_Excluir", false, true},
    {90, "Sair", "Sair", "Fechar", true, true}};

constexpr const char* kNothingChosen =
    "Nenhum item foi selecionado ou marcado para geração do pedido.";

// Null and empty cells count as 0, so a row without a quantity does not stop a generator at the
// conversion.
double number_of(const ui::ReportRecordItem& item) {
  const db::Value& v = item.Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

ui::ReportRow* first_selected(ui::ReportControl& grid) {
  return grid.SelectedRows().Count() > 0 ? &grid.SelectedRows().Row(0) : nullptr;
}

// Group rows and rows without a record carry no product. Null is accepted, so the result of
// first_selected can be passed straight in.
bool data_row(const ui::ReportRow* row) {
  return row != nullptr && !row->GroupRow() && row->Record() != nullptr;
}

}  // namespace

void frmNecessidade_Reposicao::Make_Toolbar() {
  tools::build_toolbar(CommandBars, imgList, kButtons);
}

// Works out the whole command state anew from the pages, the list choice and the selected row,
// without relying on the previous state. The checks run from the most restrictive down, and the
// first that applies decides.
void frmNecessidade_Reposicao::Atualizar_Comandos() {
  auto enable = [this](std::initializer_list<int> ids) {
    // Everything is switched off first, so an id left out of the list ends up disabled whatever it
    // was before.
    for (const tools::ToolbarButton& b : kButtons)
      if (ui::CommandBarControl* c = bar_control(b.id)) c->SetEnabled(false);
    for (int id : ids)
      if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(true);
  };
  if (tabNecessidade.Tab() == 0) return enable({90});
  // A saved list is a snapshot: its rows can be consulted or the list deleted, but no documents
  // are generated from it. The breakdown page is left before it is disabled, so the user is not
  // stranded on it.
  if (cboListagem.ListIndex() > 0) {
    tabPedido.SetTab(0);
    tabPedido.SetTabEnabled(1, false);
    return enable({10, 87, 90});
  }
  tabPedido.SetTabEnabled(1, true);
  if (tabPedido.Tab() == 0) {
    if (data_row(first_selected(rptNecessidade)))
      return enable({10, 20, 30, 40, 50, 60, 70, 80, 83, 90});
    return enable({10, 90});
  }
  // Rows of the breakdown allow only the three generators and Sair; the product commands work on
  // the row selected in the need list.
  if (data_row(first_selected(rptNecessidade_Anal))) return enable({60, 70, 80, 90});
  enable({90});
}

// Runs the calculation with the options on screen, then reloads the list and brings its page to
// the front. When the run fails the method returns before the reload, so the grid keeps its former
// rows.
void frmNecessidade_Reposicao::cmdProcessar_Click() {
  if (!tools::confirm_processing(tskDialog)) return;
  NeedOptions o;
  // Tested in order, so the first chosen option wins; without any choice the kind is None.
  o.kind = optMaximo.Value()    ? store::NeedKind::Maximum
           : optMinimo.Value()  ? store::NeedKind::Minimum
           : optDemanda.Value() ? store::NeedKind::Demand
                                : store::NeedKind::None;
  o.raw_intermediate = chkBruto_Intermediario.Value() == ui::vbChecked;
  o.warehouse = warehouse_key();
  o.indirect = chkEmpenho_Indireto.Value() == ui::vbChecked;
  o.restrict_production = chkRestringirProducao.Value() == ui::vbChecked;
  o.restrict_on_order = chkRestringirEncomendado.Value() == ui::vbChecked;
  o.depreciation = Marn_Generic::SqlNumberValue(db::Value(txtDepreciarProducao.Value()), 2);
  o.minimum_lot = chkLote_Minimo.Value() == ui::vbChecked;
  pgbStatus.SetVisible(true);
  lblStatus.SetVisible(true);
  NeedProgress progress;
  progress.stage = [this](const std::string& text) { lblStatus.SetCaption(text); };
  // The maximum is set before the value, so that the value falls within the new range when a stage
  // starts with a larger one. DoEvents lets the bar repaint while the run occupies this thread.
  progress.position = [this](int value, int max) {
    pgbStatus.SetMax(max);
    pgbStatus.SetValue(value);
    ui::DoEvents();
  };
  // An invalid_argument is caught ahead of the general handler because its text is meant for the
  // user and is shown as a plain warning. Being derived from std::exception, it would never reach
  // its own handler if the order were reversed.
  try {
    Cls_Necessidade_Compra need;
    need.Gera_Necessidade(o, progress);
    // Needs the result of Gera_Necessidade, so it comes second and uses the same object.
    if (chkMRP1.Value() == ui::vbChecked) need.Processar_MRP_1(progress);
  } catch (const std::invalid_argument& e) {
    pgbStatus.SetVisible(false);
    lblStatus.SetVisible(false);
    tell(e.what(), ui::vbExclamation);
    return;
  } catch (const std::exception&) {
    pgbStatus.SetVisible(false);
    lblStatus.SetVisible(false);
    Marn_Generic::HandleError(true, false, "frmNecessidade_Reposicao.cmdProcessar_Click");
    return;
  }
  pgbStatus.SetVisible(false);
  lblStatus.SetVisible(false);
  // The grid is filled before its page is enabled and shown.
  cmdRefreshGrid_Click();
  tabPedido.SetTab(0);
  tabNecessidade.SetTabEnabled(1, true);
  tabNecessidade.SetTab(1);
  tabNecessidade_Click();
}

// Product commands get the first chance at the key, with the product of the selected need row,
// which is empty when there is none. Only keys they do not take are compared below. An unknown key
// does nothing.
void frmNecessidade_Reposicao::CommandBars_Execute(ui::CommandBarControl& control) {
  Forms().unload<products::frmProduct_New>();
  const std::string key = vb::UCase(control.Parameter());
  if (tools::run_product_command(key, selected_product())) return;
  if (key == "GERAR_PC") {
    Gerar_Pedido_Compra();
  } else if (key == "GERAR_OP_NECESSIDADE") {
    Gerar_OPs_Por_Necessidade();
  } else if (key == "GERAR_OP_EMPENHO") {
    Gerar_OPs_Por_Empenho(warehouse_key());
  } else if (key == "TEMPLATE_SALVAR") {
    Salvar_Listagem();
  } else if (key == "TEMPLATE_EXCLUIR") {
    Excluir_Listagem();
  } else if (key == "SAIR") {
    Unload();
  }
}

// Null for any other page; the generators treat that like an empty choice and show their message.
ui::ReportControl* frmNecessidade_Reposicao::generation_grid() {
  if (tabPedido.Tab() == 0) return &rptNecessidade;
  if (tabPedido.Tab() == 1) return &rptNecessidade_Anal;
  return nullptr;
}

// Ticked rows take precedence over the selection: with three rows ticked and a fourth selected,
// the three are returned. Only when nothing is ticked does the first selected row count. Child
// rows are passed over in the search for ticks.
std::vector<ui::ReportRecord*> frmNecessidade_Reposicao::chosen_rows(ui::ReportControl& grid) {
  std::vector<ui::ReportRecord*> ticked;
  for (ui::ReportRow* row : grid.Rows()) {
    if (!data_row(row) || row->ParentRow() != nullptr) continue;
    ui::ReportRecordItem* mark = row->Record()->find_item(kMark);
    if (mark != nullptr && mark->HasCheckbox() && mark->Checked()) ticked.push_back(row->Record());
  }
  if (!ticked.empty()) return ticked;
  ui::ReportRow* selected = first_selected(grid);
  if (data_row(selected)) return {selected->Record()};
  return {};
}

void frmNecessidade_Reposicao::tell(const std::string& text, int icon) {
  ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle);
}

// Makes one entry per chosen row, without merging: two breakdown rows of the same product with 4
// and 6 give two entries. The order form is opened modally with these entries already filled in.
void frmNecessidade_Reposicao::Gerar_Pedido_Compra() {
  ui::ReportControl* grid = generation_grid();
  std::vector<Cls_Buy_Order_Necessidade> needs;
  if (grid != nullptr) {
    const bool analytic = grid == &rptNecessidade_Anal;
    for (ui::ReportRecord* r : chosen_rows(*grid)) {
      Cls_Buy_Order_Necessidade n;
      n.Prod_Pkey = vb::Trim(r->Item(analytic ? kMrpProduct : kProduct).Value().text_or_empty());
      n.Quandiade = number_of(r->Item(analytic ? kRequired : kNeed));
      needs.push_back(std::move(n));
    }
  }
  if (needs.empty()) return tell(kNothingChosen, ui::vbExclamation);
  // Drops any instance left open, so the entries go into a fresh form.
  Forms().unload<frmProduct_Request>();
  frmProduct_Request& order = Forms().get<frmProduct_Request>();
  order.Load();
  order.Necessidade_To_Buy_Order(needs, Session().BranchCode);
  order.ShowModal();
  // Success has to be read before the form is unloaded on the next line.
  const bool saved = order.Success;
  Forms().unload<frmProduct_Request>();
  // The listed needs were computed before this order existed, so the user is advised to run the
  // calculation again.
  if (saved)
    tell(
        "Após geração do Pedido de Compra as informações contidas nesse processamento se "
        "tornam obsoletas. Considere executar novamente para avaliar a posição atualizada das "
        "necessidades de reposição.",
        ui::vbInformation);
}

// From the breakdown it takes the replenishment quantity, not the required one that the purchase
// order uses. Rows with 0 or less there are skipped: quantities 0, 4 and 2.5 give two lines, for 4
// and 2.5.
void frmNecessidade_Reposicao::Gerar_OPs_Por_Necessidade() {
  ui::ReportControl* grid = generation_grid();
  std::vector<std::pair<std::string, double>> rows;
  if (grid != nullptr) {
    const bool analytic = grid == &rptNecessidade_Anal;
    for (ui::ReportRecord* r : chosen_rows(*grid)) {
      const double quantity = number_of(r->Item(analytic ? kReplenishment : kNeed));
      if (analytic && quantity <= 0) continue;
      rows.emplace_back(
          vb::Trim(r->Item(analytic ? kMrpProduct : kProduct).Value().text_or_empty()), quantity);
    }
  }
  if (rows.empty())
    return tell(
        "Nenhum item com CONSUMO DA REPOSIÇÃO > 0 foi selecionado ou marcado para geração do "
        "pedido.",
        ui::vbExclamation);
  std::vector<BatchOrderLine> lines;
  // The three text values stay empty because these lines come from a need and not from a
  // particular reservation.
  for (const auto& [product, quantity] : rows) lines.push_back({product, quantity, "", "", ""});
  production_screens().batch_orders(lines);
}

// The chosen rows supply only products here; quantities come from the reservations query. One
// product with three reservations therefore gives three order lines, and the need shown in the
// grid plays no part.
void frmNecessidade_Reposicao::Gerar_OPs_Por_Empenho(const std::string& warehouse) {
  ui::ReportControl* grid = generation_grid();
  std::vector<std::string> products;
  if (grid != nullptr) {
    const bool analytic = grid == &rptNecessidade_Anal;
    for (ui::ReportRecord* r : chosen_rows(*grid))
      products.push_back(
          vb::Trim(r->Item(analytic ? kMrpProduct : kProduct).Value().text_or_empty()));
  }
  if (products.empty()) return tell(kNothingChosen, ui::vbExclamation);
  db::Recordset rs = screen::reservations(Session().Connection(), warehouse, products);
  // Without reservations for these products in the warehouse there is nothing to prepare, and the
  // method ends without a message.
  if (rs.EOF_()) return;
  auto text = [&](int field) { return vb::Trim(rs.Fields(field).Value().text_or_empty()); };
  std::vector<BatchOrderLine> lines;
  // Field 4 is the product and field 0 the quantity; fields 1 to 3 fill the texts that
  // Gerar_OPs_Por_Necessidade leaves empty.
  for (; !rs.EOF_(); rs.MoveNext())
    lines.push_back({text(4), Marn_Generic::SqlNumberValue(rs.Fields(0).Value(), 2), text(1),
                     text(2), text(3)});
  production_screens().batch_orders(lines);
}

void frmNecessidade_Reposicao::Carregar_Listagens() {
  list_busy_ = true;
  cboListagem.Clear();
  // Has to be added first: other methods take index 0 for the current run and any higher index for
  // a saved list.
  ui::add_keyed(cboListagem, kCurrent, "");
  for (const screen::SavedList& l : screen::saved_lists(Session().Connection()))
    ui::add_keyed(cboListagem,
                  vb::Format(vb::Variant(l.saved), "dd/MM/yyyy HH:mm:ss") + " - " + l.user_name,
                  l.id);
  list_busy_ = false;
  cboListagem.SetListIndex(0);
}

// The snapshot is made by a query with the filters as they stand now, not from the grid's rows.
// Filters changed since the last refresh therefore affect what is saved.
void frmNecessidade_Reposicao::Salvar_Listagem() {
  if (ui::MsgBox("Confirma gravação da lista atual?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  Marn_Generic::BeginWork("Salvando listagem...");
  long long rows = 0;
  try {
    rows = screen::save_list(Session().Connection(), MakeWhere(), Session().UserKey);
  } catch (const std::exception&) {
    // The work notice is ended before the error is handled, and again on the normal path before
    // the closing message.
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, false, "frmNecessidade_Reposicao.Salvar_Listagem");
    return;
  }
  list_busy_ = true;
  Carregar_Listagens();
  list_busy_ = false;
  Marn_Generic::EndWork();
  // Zero rows means no list was created, so the user gets a warning in place of the success
  // message.
  if (rows == 0)
    return tell("A listagem atual não possui registros: nenhuma lista foi salva.",
                ui::vbExclamation);
  tell("Listagem salva com sucesso.", ui::vbInformation);
}

void frmNecessidade_Reposicao::Excluir_Listagem() {
  const std::string list = list_key();
  // Index 0 is the current run, which cannot be deleted; -1, no choice, is stopped by the same
  // test.
  if (cboListagem.ListIndex() < 1 || list.empty()) return;
  if (ui::MsgBox("Confirma exclusão da lista selecionada?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  Marn_Generic::BeginWork("Excluindo listagem...");
  try {
    screen::delete_list(Session().Connection(), list);
  } catch (const std::exception&) {
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, false, "frmNecessidade_Reposicao.Excluir_Listagem");
    return;
  }
  // Refilling removes the deleted entry and puts the choice back on the current run.
  Carregar_Listagens();
  Marn_Generic::EndWork();
}

void frmNecessidade_Reposicao::export_csv(ui::ReportControl& grid) {
  tools::export_csv(cdlDialog, tskDialog, grid);
}

void frmNecessidade_Reposicao::preview(ui::ReportControl& grid, const std::string& title,
                                       bool hide_mark) {
  tools::preview(grid, title, Caption(), hide_mark);
}

}  // namespace purchasing::replenishment
