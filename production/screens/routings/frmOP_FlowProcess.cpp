/*
 * Shows the route steps available to an order beside the sheet stored for one programming, and
 * passes edits on to the routing_sheet store. The caller sets the programming key through
 * Prom_Pkey before VoqLoad, because the sheet is read and changed by that key. Picking a product
 * or group refills the list of steps; checked steps go from there to the store, and LoadSheet then
 * rebuilds the grid from what was stored. The hidden grid columns carry the keys that later edits
 * need. Two flags steer loading: loading_ silences selection events, and refill_filter_ asks for
 * the product filter to be filled once.
 */
#include "production/screens/routings/frmOP_FlowProcess.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/routings/critical_route_store.h"
#include "production/screens/routings/frmCritical_Process_Flow_Add_Custom.h"
#include "production/screens/routings/frmOP_FlowProcess_Alt_Equip.h"
#include "production/screens/routings/report_filters.h"
#include "production/screens/routings/routing_sheet_ui.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

// Asks the session for the connection at each use, so the form keeps no reference of its own.
db::Connection& conn() { return Session().Connection(); }
std::string standard(double v) { return vb::Format(vb::Variant(v), "Standard"); }
// This entry and kWholeSheet sit at index 0 of their combo boxes. The code tests for an index
// above 0 and does not compare the text, so they must remain the first entries.
constexpr const char* kAllGroups = "<TODOS>";
constexpr const char* kWholeSheet = "<EXIBIR FICHA CIRCULANTE COMPLETA>";

}  // namespace

// Connects the controls to their handlers and lays out the form without reading any data. The
// column order of the two lists matters, since rows are later filled and read by subitem number.
frmOP_FlowProcess::frmOP_FlowProcess() : ui::Form("frmOP_FlowProcess") {
  SetCaption("Ficha Circulante");
  lvwItens.ItemClick = [this](ui::ListItem&) { lvwItens_ItemClick(); };
  cboGrupo.Click = [this] { cboGrupo_Click(); };
  cboFichaParcial.Click = [this] { cboFichaParcial_Click(); };
  // Both buttons share one handler and differ by the index: 0 checks the rows and 1 unchecks them.
  cmdMarcar.Click = [this] { cmdMarcar_Desmarcar_Click(0); };
  cmdDesmarcar.Click = [this] { cmdMarcar_Desmarcar_Click(1); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdAddFlow.Click = [this] { cmdAddFlow_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover_Ficha.Click = [this] { cmdRemover_Ficha_Click(); };
  cmdRestartFicha.Click = [this] { cmdRestartFicha_Click(); };
  cmdUp.Click = [this] { cmdUP_Click(); };
  cmdDown.Click = [this] { cmdDown_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdPint_Ficha.Click = [this] { cmdPint_Ficha_Click(); };
  cmdTemp.Click = [this] { cmdTemp_Click(); };
  PushButton1.Click = [this] { PushButton1_Click(); };
  cmdEtiqueta.Click = [this] { cmdEtiqueta_Click(); };
  cmdUp.SetToolTipText("Movimentar operação para cima");
  cmdDown.SetToolTipText("Movimentar operação para baixo");
  rptFicha.SelectionChanged = [this] { rptFicha_SelectionChanged(); };
  rptFicha.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                      ui::ReportRecordItem&) {
    rptFicha_CellButtonClick(row, column);
  };
  lvwItens.SetView(ui::lvwReport);
  lvwItens.SetFullRowSelect(true);
  lvwItens.AddColumn(-1, {}, "Fluxo Para", 3600);
  lvwItens.AddColumn(-1, {}, "prod_pkey", 0);
  lvwOperacoes.SetView(ui::lvwReport);
  lvwOperacoes.SetCheckboxes(true);
  lvwOperacoes.SetFullRowSelect(true);
  lvwOperacoes.AddColumn(-1, {}, "Sequ", 700);
  lvwOperacoes.AddColumn(-1, {}, "Operação", 2600);
  lvwOperacoes.AddColumn(-1, {}, "Tempo Padrão", 1200, ui::lvwColumnRight);
  // These zero-width columns become subitems 3 to 6, from which cmdAddFlow_Click takes the keys of
  // a checked step.
  for (const char* hidden : {"ouqu_pkey", "oper_pkey", "prod_pkey", "prfl_pkey"})
    lvwOperacoes.AddColumn(-1, {}, hidden, 0);
  ui::Placement(fraRotas)
      .field("Rotas Disponíveis Para", lvwItens)
      .field("Exibir Rotas do Grupo:", cboGrupo)
      .field("Atividades da Rota", lvwOperacoes)
      .field("Total de Minutos Previstos:", panTotal_Oper_Minutos)
      .buttons({cmdMarcar, cmdDesmarcar, cmdRemover, cmdAddFlow});
  ui::Placement(fraFicha)
      .field("Exibir apenas ficha circulante cuja rota pertence a:", cboFichaParcial)
      .wide(rptFicha)
      .buttons({cmdUp, cmdDown, cmdAdicionar, cmdRemover_Ficha, cmdRestartFicha})
      .buttons({cmdPint_Ficha, cmdTemp, PushButton1, cmdEtiqueta})
      .row()
      .field("Cliente:", ttxtCliente)
      .field("UF:", txtUF)
      .field("Pedido de Venda:", ttxtPedidoVenda)
      .done();
  ui::Placement(*this).wide(fraRotas).wide(fraFicha).buttons({cmdFechar});
  panTotal_Oper_Minutos.SetCaption(standard(0));
  for (ui::TextBox* t : {&ttxtCliente, &txtUF, &ttxtPedidoVenda}) t->SetLocked(true);
  ttxtCliente.SetMaxLength(30);
  txtUF.SetMaxLength(2);
  ttxtPedidoVenda.SetMaxLength(15);
  // No row is selected yet, so both arrows start disabled; rptFicha_SelectionChanged enables them
  // according to the row.
  cmdUp.SetEnabled(false);
  cmdDown.SetEnabled(false);
}

// Prepares an empty grid and the group list. The product filter has to wait, so refill_filter_
// makes the first LoadSheet fill it.
void frmOP_FlowProcess::Form_Load() {
  Voq_Proc::CenterForm(*this);
  SetupSheetGrid();
  refill_filter_ = true;
  cboGrupo.Clear();
  cboGrupo.AddItem(kAllGroups);
  for (const std::string& g : routings::route_groups()) cboGrupo.AddItem(g);
  cboGrupo.SetListIndex(0);
}

// Needs prom_pkey_ to be set already, because the LoadSheet call at the end reads the sheet by it.
// The order key given here serves the route products, the customer fields and the activities added
// later.
void frmOP_FlowProcess::VoqLoad(const std::string& pror_pkey) {
  ui::BusyPointer busy;
  pror_pkey_ = pror_pkey;
  order_product_ = routing_sheet::order_product(conn(), pror_pkey);
  routing_sheet_ui::show_order_customer(pror_pkey, ttxtCliente, txtUF, ttxtPedidoVenda);
  lvwItens.ClearItems();
  for (const auto& [key, desc] : routing_sheet::route_products(conn(), pror_pkey)) {
    ui::ListItem& item = lvwItens.AddItem(-1, {}, desc);
    item.SetSubItems(1, key);
  }
  // List items count from 1. The first product is selected and its handler called directly, so its
  // steps show without a click.
  if (lvwItens.ItemCount() > 0) {
    lvwItens.SetSelectedItem(&lvwItens.Item(1));
    lvwItens_ItemClick();
  }
  LoadSheet(-1);
}

// Drops records and columns and builds the grid again, which LoadSheet repeats on each load. The
// entries of cols must follow the order of the kCol enum, because the loop index becomes the
// column's item index.
void frmOP_FlowProcess::SetupSheetGrid() {
  rptFicha.Records().DeleteAll();
  rptFicha.Columns().DeleteAll();
  struct Col {
    const char* caption;
    int width, alignment;
  };
  const Col cols[kCols] = {{"Produto", 270, ui::vbLeftJustify},
                           {"Seq", 50, ui::vbCenter},
                           {"Atividade", 200, ui::vbLeftJustify},
                           {"Equipamento", 200, ui::vbLeftJustify},
                           {"Tempo Padrão", 90, ui::vbRightJustify},
                           {"ID", 90, ui::vbCenter},
                           {"", 0, ui::vbLeftJustify},
                           {"", 0, ui::vbLeftJustify},
                           {"", 0, ui::vbLeftJustify},
                           {"", 0, ui::vbLeftJustify},
                           {"Ord", 25, ui::vbLeftJustify}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptFicha.Columns().Add(c, cols[c].caption, cols[c].width);
    col.SetAlignment(cols[c].alignment);
    col.SetHeaderAlignment(cols[c].alignment);
    // Width 0 marks the columns from kColKey to kColPrfl, which hold keys for the handlers and
    // stay out of sight.
    col.SetVisible(cols[c].width > 0);
    col.SetEditable(c == kColEquipamento);
  }
  rptFicha.Populate();
}

// Rebuilds the grid from the store, limited to the product chosen in the filter. A row_index of -1
// asks for no focused row. Selection events are ignored through loading_ while the rows are
// replaced, so a caller that needs the arrows updated must do it afterwards.
void frmOP_FlowProcess::LoadSheet(int row_index) {
  loading_ = true;
  const int filter = cboFichaParcial.ListIndex();
  // An empty product stands for the whole sheet. It results from index 0, from no selection (-1)
  // and from a filter_keys_ that has not been filled yet, as on the first load.
  const std::string product =
      filter > 0 && filter < static_cast<int>(filter_keys_.size()) ? filter_keys_[filter] : "";
  SetupSheetGrid();
  double total = 0;
  for (const routing_sheet::SheetRow& s : routing_sheet::sheet(conn(), prom_pkey_, product)) {
    // Items are added by position, so their order must match the kCol enum; a swapped pair would
    // make the handlers read the wrong key.
    ui::ReportRecord& r = rptFicha.Records().Add();
    r.AddItem(vb::Variant(s.product_desc));
    r.AddItem(vb::Variant(s.code));
    r.AddItem(vb::Variant(s.operation_desc));
    r.AddItem(vb::Variant(vb::Trim(s.equipment_desc + " - " + s.equipment_memo)))
        .SetButtonCaption("...");
    const double time = Marn_Generic::SqlNumberValue(db::Value(s.standard_time), 2);
    // The number stays as the item's value and only the caption is formatted, so 7.5 shows two
    // decimals but is still 7.5 when read.
    r.AddItem(vb::Variant(time)).SetCaption(standard(time));
    r.AddItem(vb::Variant(s.id));
    r.AddItem(vb::Variant(s.key));
    r.AddItem(vb::Variant(s.equipment));
    r.AddItem(vb::Variant(s.operation));
    r.AddItem(vb::Variant(s.step));
    r.AddItem(vb::Variant(std::to_string(s.position)));
    // Blocked activities turn red (255 is pure red in this color format) and bold, in the columns
    // from product to ID.
    if (s.blocked) {
      for (int c = kColProduto; c <= kColId; ++c) {
        r.Item(c).SetForeColor(255);
        r.Item(c).SetBold(true);
      }
    }
    total += time;
  }
  rptFicha.FooterRecords().DeleteAll();
  ui::ReportRecord& footer = rptFicha.FooterRecords().Add();
  for (int c = 0; c < kCols; ++c) {
    ui::ReportRecordItem& item = footer.AddItem();
    // The footer needs an item for each column to keep the total under the time column. It sums
    // the loaded rows only: 12.5 and 7.25 give 19.75, even if the whole sheet has more.
    if (c == kColTempo) item.SetCaption(standard(total));
  }
  rptFicha.SetShowFooterRows(true);
  rptFicha.Populate();
  // An index outside the new rows is ignored, so callers may pass one past either end.
  if (row_index >= 0 && row_index < rptFicha.Rows().Count())
    rptFicha.SetFocusedRow(&rptFicha.Rows().Row(row_index));
  loading_ = false;
  // Runs once after Form_Load. Later loads skip it, because filling the filter selects the whole
  // sheet and would discard the user's choice.
  if (refill_filter_) {
    FillProductFilter();
    refill_filter_ = false;
  }
}

// Keeps filter_keys_ parallel to the combo box: entry 0 is the whole sheet with an empty key, and
// entry n has its product key at index n. Both must grow together. The selection goes back to the
// whole sheet, so a LoadSheet that follows shows all products.
void frmOP_FlowProcess::FillProductFilter() {
  cboFichaParcial.Clear();
  filter_keys_.assign(1, "");
  cboFichaParcial.AddItem(kWholeSheet);
  cboFichaParcial.SetListIndex(0);
  for (const auto& [key, desc] : routing_sheet::sheet_products(conn(), prom_pkey_)) {
    cboFichaParcial.AddItem(desc);
    filter_keys_.push_back(key);
  }
}

void frmOP_FlowProcess::cboFichaParcial_Click() {
  // The first entry chosen while the list is refilled reloads nothing.
  if (!cboFichaParcial.has_focus() || cboFichaParcial.ListIndex() < 0) return;
  LoadSheet(-1);
}

void frmOP_FlowProcess::lvwItens_ItemClick() {
  const ui::ListItem* item = lvwItens.SelectedItem();
  if (!item) return;
  LoadRouteActivities(item->SubItems(1));
}

// Runs the product handler again so that product and group apply together. With no product
// selected, that handler returns without loading.
void frmOP_FlowProcess::cboGrupo_Click() { lvwItens_ItemClick(); }

// Replaces the list with the product's steps, so check marks and rows removed by hand are lost.
// The group stays unset for the first entry, which asks for the steps of all groups.
void frmOP_FlowProcess::LoadRouteActivities(const std::string& prod_pkey) {
  std::optional<std::string> group;
  if (cboGrupo.ListIndex() > 0) group = cboGrupo.Text();
  steps_ = routing_sheet::route_steps(conn(), prod_pkey, group);
  lvwOperacoes.ClearItems();
  for (const routing_sheet::RouteStep& s : steps_) {
    ui::ListItem& item = lvwOperacoes.AddItem(-1, {}, s.code);
    item.SetSubItems(1, s.operation_desc);
    item.SetSubItems(2, standard(s.standard_time));
    item.SetSubItems(3, s.equipment);
    item.SetSubItems(4, s.operation);
    item.SetSubItems(5, s.product);
    item.SetSubItems(6, s.step);
  }
  UpdateTotalMinutes();
}

// Works from the rows in the list and not from steps_, so a row taken out by cmdRemover_Click no
// longer counts.
void frmOP_FlowProcess::UpdateTotalMinutes() {
  panTotal_Oper_Minutos.SetCaption(routing_sheet_ui::total_minutes(lvwOperacoes, 2));
}

void frmOP_FlowProcess::cmdMarcar_Desmarcar_Click(int index) {
  routing_sheet_ui::mark_all(lvwOperacoes, index == 0);
}

// Takes the row out of the list only; nothing is deleted in the store, and choosing the product
// again brings the step back.
void frmOP_FlowProcess::cmdRemover_Click() {
  if (ui::ListItem* item = lvwOperacoes.SelectedItem()) lvwOperacoes.RemoveItem(item->Index());
  UpdateTotalMinutes();
}

bool frmOP_FlowProcess::ask(const std::string& instruction, const std::string& content) {
  return routing_sheet_ui::ask(tskDialog, instruction, content);
}

bool frmOP_FlowProcess::may_change() { return routing_sheet_ui::may_change(); }

// The right is checked before the question, so a user without it is not asked to confirm. The
// checked rows are collected first and handed to the store in one call; with none checked, that
// call gets an empty list.
void frmOP_FlowProcess::cmdAddFlow_Click() {
  if (!may_change()) return;
  if (!ask("Inserir Atividade", "Confirma a adição das atividades marcadas à ficha circulante?"))
    return;
  std::vector<routing_sheet::NewActivity> marked;
  for (int i = 1; i <= lvwOperacoes.ItemCount(); ++i) {
    // Values come from the list row and not from steps_, whose indexes no longer match once
    // cmdRemover_Click has removed a row.
    const ui::ListItem& item = lvwOperacoes.Item(i);
    if (!item.Checked()) continue;
    routing_sheet::NewActivity a;
    a.welding_spec = routing_sheet_ui::welding_spec(item.SubItems(1), pror_pkey_);
    a.pror = pror_pkey_;
    a.prom = prom_pkey_;
    a.equipment = item.SubItems(3);
    a.operation = item.SubItems(4);
    a.product = item.SubItems(5);
    a.route_step = item.SubItems(6);
    // Read back from the displayed text, so only the two decimals shown are carried over: a route
    // time of 12.348 enters the sheet as 12.35.
    a.standard_time = Marn_Generic::SqlNumberValue(db::Value(item.SubItems(2)), 2);
    marked.push_back(std::move(a));
  }
  {
    // The inner block ends the busy pointer's life as soon as the store returns, before the
    // reload.
    ui::BusyPointer busy;
    routing_sheet::add_activities(conn(), marked);
  }
  // The new activities may bring in other products, so the filter is rebuilt first; LoadSheet then
  // reads the filter's new selection.
  FillProductFilter();
  LoadSheet(-1);
}

void frmOP_FlowProcess::cmdAdicionar_Click() {
  if (!may_change()) return;
  // Unloading first gives a new dialog without values from an earlier use. It is unloaded again
  // only after Sucess has been read.
  Forms().unload<frmCritical_Process_Flow_Add_Custom>();
  auto& dialog = Forms().get<frmCritical_Process_Flow_Add_Custom>();
  dialog.Prod_Pkey(order_product_);
  dialog.Pror_Pkey(pror_pkey_);
  dialog.Prom_Pkey(prom_pkey_);
  dialog.ShowModal();
  if (dialog.Sucess()) LoadSheet(-1);
  Forms().unload<frmCritical_Process_Flow_Add_Custom>();
}

const ui::ReportRecord* frmOP_FlowProcess::selected_record() const {
  return routing_sheet_ui::selected_record(rptFicha);
}

void frmOP_FlowProcess::cmdRemover_Ficha_Click() {
  const ui::ReportRecord* record = selected_record();
  // The key is copied out of the record. No selection and an empty key end the same way, before
  // any rights check or question.
  const std::string key = record ? record->Item(kColKey).Value().text_or_empty() : "";
  if (key.empty() || !may_change()) return;
  if (!ask("Remover Atividade", "Confirma exclusão da atividade na ficha?")) return;
  // An activity with production appointments is refused by the store; the message is shown and the
  // grid stays as it was.
  if (routing_sheet::delete_activity(conn(), key) == routing_sheet::Change::HasAppointments) {
    ui::MsgBox("A atividade possui apontamentos de produção e não pode ser excluída.",
               ui::vbExclamation, core::kAppTitle);
    return;
  }
  FillProductFilter();
  LoadSheet(-1);
}

// Works on the whole programming whatever the filter shows, and a single activity with
// appointments is enough to refuse it.
void frmOP_FlowProcess::cmdRestartFicha_Click() {
  if (!may_change()) return;
  if (ui::MsgBox("Confirma redefinição total da ficha? ATENÇÃO: Esta operação é irreversível!",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  if (routing_sheet::restart(conn(), prom_pkey_) == routing_sheet::Change::HasAppointments) {
    ui::MsgBox(
        "A ficha possui atividades com apontamentos de produção e não pode ser "
        "redefinida.",
        ui::vbExclamation, core::kAppTitle);
    return;
  }
  FillProductFilter();
  LoadSheet(-1);
}

// Moves the selected activity one place and keeps the focus on it. The rights check comes last in
// the condition, so it is skipped when there is nothing to move.
void frmOP_FlowProcess::move(bool up) {
  const ui::ReportRecord* record = selected_record();
  if (!record) return;
  const std::string key = record->Item(kColKey).Value().text_or_empty();
  const int position = static_cast<int>(vb::Val(record->Item(kColOrd).Value().text_or_empty()));
  if (key.empty() || (up && position < 1) || !may_change()) return;
  // Key and row index are taken before the reload, because LoadSheet deletes the records and the
  // record pointer is then no longer valid.
  const int index = rptFicha.SelectedRows().Row(0).Index();
  // Any result other than Done leaves the grid untouched and shows no message.
  if (routing_sheet::move(conn(), prom_pkey_, key, up) != routing_sheet::Change::Done) return;
  // The focus follows the activity: moved up from row 3, it is focused again at row 2.
  LoadSheet(up ? index - 1 : index + 1);
  // LoadSheet ignored the selection events, so the arrows are set here for the new row.
  rptFicha_SelectionChanged();
}

void frmOP_FlowProcess::cmdUP_Click() { move(true); }
void frmOP_FlowProcess::cmdDown_Click() { move(false); }

void frmOP_FlowProcess::rptFicha_SelectionChanged() {
  if (loading_) return;
  const ui::ReportRecord* record = selected_record();
  bool up = false, down = false;
  if (record) {
    const int position = static_cast<int>(vb::Val(record->Item(kColOrd).Value().text_or_empty()));
    const int index = rptFicha.SelectedRows().Row(0).Index();
    // In an unfiltered sheet of five activities, position 1 allows only down, the last row (index
    // 4) only up, and those between both.
    if (position == 1) {
      down = true;
    } else if (index == rptFicha.Rows().Count() - 1) {
      up = true;
    } else if (position > 0) {
      up = down = true;
    }
  }
  cmdUp.SetEnabled(up);
  cmdDown.SetEnabled(down);
}

// Reacts only to the equipment column and to rows that carry a record.
void frmOP_FlowProcess::rptFicha_CellButtonClick(ui::ReportRow& row, ui::ReportColumn& column) {
  if (column.ItemIndex() != kColEquipamento || !row.Record()) return;
  ui::ReportRecord& record = *row.Record();
  const std::string step = record.Item(kColPrfl).Value().text_or_empty();
  // An activity without a route step has no alternatives to look up, so it stops here with an
  // explanation.
  if (step.empty()) {
    Voq_Proc::ShowTaskDialog(
        &tskDialog, "Acesso Negado",
        "Essa atividade da ficha circulante foi inserido manualmente, sem relação com uma rota "
        "crítica cadastrada previamente. Nessas situações não é possível alterar o equipamento "
        "mediante clique no grid. Para tal, remova este registro e em seguida adicione um novo "
        "com o equipamento desejado.",
        "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
        Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    return;
  }
  if (!may_change()) return;
  Forms().unload<frmOP_FlowProcess_Alt_Equip>();
  auto& dialog = Forms().get<frmOP_FlowProcess_Alt_Equip>();
  dialog.Load();
  dialog.VoqLoad(step);
  dialog.ShowModal();
  // The results live in the dialog, so they must be copied into the row and the store before it is
  // unloaded below. The hidden equipment key changes along with the visible text to keep the row
  // consistent.
  if (dialog.Success()) {
    record.Item(kColEquipamento).SetValue(vb::Variant(dialog.Ouqu_Desc()));
    record.Item(kColEquipamento).SetCaption(dialog.Ouqu_Desc());
    record.Item(kColOuqu).SetValue(vb::Variant(dialog.Ouqu_Pkey()));
    record.Item(kColTempo).SetValue(vb::Variant(dialog.Tempo_Padrao()));
    record.Item(kColTempo).SetCaption(standard(dialog.Tempo_Padrao()));
    routing_sheet::set_equipment(conn(), record.Item(kColKey).Value().text_or_empty(),
                                 dialog.Ouqu_Pkey(), dialog.Tempo_Padrao());
    rptFicha.Redraw();
  }
  Forms().unload<frmOP_FlowProcess_Alt_Equip>();
}

void frmOP_FlowProcess::print(const std::string& file, const std::string& formula) {
  report_filters::preview(file, formula, Caption());
}

// Builds the report's selection formula from the programming key and, if a product is chosen, its
// key. Quotes in the product key are doubled so they do not end the literal: A'1 becomes 'A''1'.
void frmOP_FlowProcess::print_sheet(const std::string& file) {
  std::string formula =
      "{Production_Order_Moviment.Prom_Pkey} = '" + routing_sheet_ui::formula_key(prom_pkey_) + "'";
  const int filter = cboFichaParcial.ListIndex();
  if (filter > 0 && filter < static_cast<int>(filter_keys_.size()))
    formula += " AND {Product.prod_pkey} = '" + vb::Replace(filter_keys_[filter], "'", "''") + "'";
  print(file, formula);
}

void frmOP_FlowProcess::cmdPint_Ficha_Click() { print_sheet("Process_Flow.rpt"); }
void frmOP_FlowProcess::cmdTemp_Click() { print_sheet("Process_Flow_CodBar.rpt"); }
void frmOP_FlowProcess::PushButton1_Click() { print_sheet("Process_Flow_Codbar_2.rpt"); }

// Unlike the three sheet prints, the labels need the right to change, and they take the whole
// programming without regard to the product filter.
void frmOP_FlowProcess::cmdEtiqueta_Click() {
  if (!may_change()) return;
  routing_sheet_ui::print_labels(prom_pkey_, Caption());
}

}  // namespace production
