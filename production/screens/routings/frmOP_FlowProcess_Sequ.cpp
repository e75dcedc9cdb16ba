/*
 * Runs the screen that edits an order's routing sheet: a main sequence on tab 0 and branch
 * sequences on the later tabs, each branch tied to a divergent and a convergent operation. VoqLoad
 * sets the order, and LoadSheet rebuilds the grid for the current tab from the rs functions. The
 * editing handlers pass their change to rs and then reload what it affects, so the grid is a view
 * of stored data. The link pair in divergent_ and convergent_ is shared by the loading, adding,
 * moving and relinking code. The flags loading_, first_load_ and creating_ steer what a reload
 * does.
 */
#include "production/screens/routings/frmOP_FlowProcess_Sequ.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "production/routings/critical_route_store.h"
#include "production/routings/routing_ruvo.h"
#include "production/routings/routing_sheet_store.h"
#include "production/screens/orders/frmOP_Detalhes.h"
#include "production/screens/routings/frmCritical_Process_Flow_Add_Custom.h"
#include "production/screens/routings/report_filters.h"
#include "production/screens/routings/routing_sheet_ui.h"
#include "production/screens/routings/sequence_form_parts.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace rs = routing_sequence;

using namespace sequence_form;

frmOP_FlowProcess_Sequ::frmOP_FlowProcess_Sequ() : ui::Form("frmOP_FlowProcess_Sequ") {
  SetCaption("Ficha Circulante");
  // The option is set before its Click handler is attached, so the constructor does not start
  // filling lists for an order that is not known yet.
  optRota_VoqMarn.SetValue(true);
  optRota_VoqMarn.Click = [this] { optRota_VoqMarn_Click(); };
  optRota_ZIROK.Click = [this] { optRota_ZIROK_Click(); };
  lvwItens.ItemClick = [this](ui::ListItem&) { lvwItens_ItemClick(); };
  // Changing the group reruns the item handler, because the group narrows the operations offered
  // for the selected product and leaves the product list itself alone.
  cboGrupo.Click = [this] { lvwItens_ItemClick(); };
  cboFichaParcial.Click = [this] { cboFichaParcial_Click(); };
  tabSequencia.TabClick = [this](int) { tabSequencia_Click(); };
  cmdMarcar.Click = [this] { cmdMarcar_Desmarcar_Click(0); };
  cmdDesmarcar.Click = [this] { cmdMarcar_Desmarcar_Click(1); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdAddFlow.Click = [this] { cmdAddFlow_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover_Ficha.Click = [this] { cmdRemover_Ficha_Click(); };
  cmdUp.Click = [this] { cmdUP_Click(); };
  cmdDown.Click = [this] { cmdDown_Click(); };
  cmdRefazer_Sequencia.Click = [this] { cmdRefazer_Sequencia_Click(); };
  cmdRestartFicha.Click = [this] { cmdRestartFicha_Click(); };
  cmdNova_Sequencia.Click = [this] { cmdNova_Sequencia_Click(); };
  cmdOperacao_Divergente_Procurar.Click = [this] { cmdOperacao_Procurar_Click(true); };
  cmdOperacao_Convergente_Procurar.Click = [this] { cmdOperacao_Procurar_Click(false); };
  cmdAdicionar_Materiais.Click = [this] { cmdAdicionar_Materiais_Click(); };
  cmdAdicionar_Materiais_Restantes.Click = [this] { cmdAdicionar_Materiais_Restantes_Click(); };
  cmdLimpar_Materiais.Click = [this] { cmdLimpar_Materiais_Click(); };
  cmdRemover_Materiais.Click = [this] { cmdRemover_Materiais_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  // A pop-up menu only, never on the menu bar.
  mnuImprimir.SetVisible(false);
  cmdImprimir.Click = [this] {
    mnuImprimir.SetVisible(true);
    PopupMenu(mnuImprimir);
    mnuImprimir.SetVisible(false);
  };
  mnuImprimir_Ficha.Click = [this] { print(0); };
  mnuImprimir_Codbar_1.Click = [this] { print(1); };
  mnuImprimir_Codbar_2.Click = [this] { print(2); };
  mnuImprimir_Codbar_3.Click = [this] { print(3); };
  cmdEtiqueta.Click = [this] { cmdEtiqueta_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdUp.SetToolTipText("Movimentar operação para cima");
  cmdDown.SetToolTipText("Movimentar operação para baixo");
  rptFicha.SelectionChanged = [this] { rptFicha_SelectionChanged(); };
  rptFicha.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                      ui::ReportRecordItem&) {
    rptFicha_CellButtonClick(row, column);
  };
  // For an accepted time, the value about to be stored is replaced by the one
  // rptFicha_ValueChanging left in the record. Without that, the grid would put the typed text
  // back over the number cut to two decimals. A refused edit sets cancel.
  rptFicha.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    if (row.Record() &&
        !rptFicha_ValueChanging(*row.Record(), column.ItemIndex(), value.text_or_empty()))
      cancel = true;
    else if (row.Record() && column.ItemIndex() == kColTempo)
      value = row.Record()->Item(kColTempo).Value();
  };
  // The tab index doubles as the sequence number, so the loop includes 0, the main sequence, as
  // well as kMaxSequence.
  for (int t = 0; t <= rs::kMaxSequence; ++t)
    tabSequencia.SetTabCaption(t, "Sequência [" + std::to_string(t) + "]");
  lvwItens.SetView(ui::lvwReport);
  lvwItens.SetFullRowSelect(true);
  // SubItems(1) and SubItems(2) of an entry hold the two zero-width columns. The second is filled
  // just for manufacturing routes, where lvwItens_ItemClick needs it to find the steps.
  lvwItens.AddColumn(-1, {}, "Fluxo Para", 3600);
  lvwItens.AddColumn(-1, {}, "prod_pkey", 0);
  lvwItens.AddColumn(-1, {}, "rotaf_id", 0);
  lvwOperacoes.SetView(ui::lvwReport);
  lvwOperacoes.SetCheckboxes(true);
  lvwOperacoes.SetFullRowSelect(true);
  // The column order fixes the SubItems numbers that lvwItens_ItemClick writes and
  // cmdAddFlow_Click reads back: text 0, description 1, times 2 to 4, hidden keys 5 to 9 and the
  // work centre flag 10. Inserting a column means changing both methods and the column number in
  // UpdateTotalMinutes.
  lvwOperacoes.AddColumn(-1, {}, "Sequ", 700);
  lvwOperacoes.AddColumn(-1, {}, "Operação", 2400);
  for (const char* time : {"Tempo Padrão", "Tempo Setup", "Tempo Ocios."})
    lvwOperacoes.AddColumn(-1, {}, time, 1100, ui::lvwColumnRight);
  for (const char* hidden : {"ouqu_pkey", "oper_pkey", "prod_pkey", "prfl_pkey", "rotaf_id",
                             "Col_Ignorar_Centro_Trabalho"})
    lvwOperacoes.AddColumn(-1, {}, hidden, 0);
  ui::Placement(fraRotas)
      .field(optRota_VoqMarn)
      .field(optRota_ZIROK)
      .field("Exibir Rotas do Grupo:", cboGrupo)
      .field("Total de Minutos Previstos:", panTotal_Oper_Minutos)
      .field("Rotas Disponíveis Para", lvwItens)
      .field("Atividades da Rota", lvwOperacoes)
      .buttons({cmdMarcar, cmdDesmarcar, cmdRemover, cmdAddFlow});
  // The link panels live on every branch tab; they are shown while a branch tab is.
  ui::Placement(fraFicha)
      .field("Exibir apenas ficha circulante cuja rota pertence a:", cboFichaParcial)
      .wide(tabSequencia)
      .row()
      .field("Oper. Divergente:", panOperacao_Divergente)
      .field(cmdOperacao_Divergente_Procurar)
      .field("Oper. Convergente:", panOperacao_Convergente)
      .field(cmdOperacao_Convergente_Procurar)
      .done()
      .wide(rptFicha)
      .buttons({cmdUp, cmdDown, cmdNova_Sequencia, cmdAdicionar})
      .buttons({cmdRemover_Ficha, cmdRefazer_Sequencia, cmdRestartFicha})
      .row()
      .field("Cliente:", ttxtCliente)
      .field("UF:", txtUF)
      .field("Pedido de Venda:", ttxtPedidoVenda)
      .done();
  ui::Placement(fraMateriais)
      .wide(rptProduto)
      .field("Componentes Pendentes de Atribuição", panPendencias)
      .buttons({cmdAdicionar_Materiais, cmdAdicionar_Materiais_Restantes, cmdLimpar_Materiais,
                cmdRemover_Materiais});
  ui::Placement(*this)
      .wide(fraFicha)
      .row()
      .field(fraRotas)
      .field(fraMateriais)
      .done()
      .buttons({cmdImprimir, cmdEtiqueta, cmdDetalhes, cmdFechar});
  panTotal_Oper_Minutos.SetCaption(standard(0));
  for (ui::TextBox* t : {&ttxtCliente, &txtUF, &ttxtPedidoVenda}) t->SetLocked(true);
  ttxtCliente.SetMaxLength(30);
  txtUF.SetMaxLength(2);
  ttxtPedidoVenda.SetMaxLength(15);
  panPendencias.SetCaption("0");
  cmdUp.SetEnabled(false);
  cmdDown.SetEnabled(false);
  struct Col {
    const char* caption;
    int share;
  };
  // A share is multiplied by four to give the width, so 25 becomes 100. A share of 0 hides the
  // column, which still carries the id that cmdRemover_Materiais_Click reads from item 4.
  for (const Col c :
       {Col{"Código", 25}, Col{"Produto", 47}, Col{"UN", 8}, Col{"Qtde", 20}, Col{"flcri_id", 0}}) {
    ui::ReportColumn& col =
        rptProduto.Columns().Add(rptProduto.Columns().Count(), c.caption, c.share * 4);
    col.SetVisible(c.share > 0);
  }
  rptProduto.Columns().Column(2).SetAlignment(ui::vbCenter);
  rptProduto.Columns().Column(3).SetAlignment(ui::vbRightJustify);
}

// Leaves the form empty but ready for VoqLoad: the grid has its columns, just tab 0 shows, and
// first_load_ makes the first LoadSheet fill the product filter. Running it again discards the
// grid's rows.
void frmOP_FlowProcess_Sequ::Form_Load() {
  Voq_Proc::CenterForm(*this);
  SetupGrid();
  ShowTabs(0);
  first_load_ = true;
  creating_ = false;
  cboGrupo.Clear();
  cboGrupo.AddItem(kAllGroups);
  for (const std::string& g : routings::route_groups()) cboGrupo.AddItem(g);
  cboGrupo.SetListIndex(0);
}

// Binds the form to one order. The key is stored first because FillSourceProducts and
// UpdatePending read it from the member. The tabs are set before the sheet is loaded, so that
// LoadSheet works on a tab that exists for this order.
void frmOP_FlowProcess_Sequ::VoqLoad(const std::string& pror_pkey) {
  ui::BusyPointer busy;
  pror_pkey_ = pror_pkey;
  // Kept for later use: the custom operation dialog receives it, and print looks up tool notes
  // with it.
  order_product_ = routing_sheet::order_product(conn(), pror_pkey);
  routing_sheet_ui::show_order_customer(pror_pkey, ttxtCliente, txtUF, ttxtPedidoVenda);
  if (optRota_VoqMarn.Value()) FillSourceProducts();
  ShowTabs(rs::highest_sequence(conn(), scope()));
  LoadSheet(-1, true);
  UpdatePending();
}

// Removes records and columns and builds the columns anew. LoadSheet calls it on each load, so
// record pointers and row objects taken from the grid earlier must not be used after a reload.
void frmOP_FlowProcess_Sequ::SetupGrid() {
  rptFicha.Records().DeleteAll();
  rptFicha.Columns().DeleteAll();
  struct Col {
    const char* caption;
    int width, alignment;
  };
  // The entries follow the kCol indexes, and the records filled in LoadSheet must keep the same
  // order. A width of 0 hides a column but keeps its item, which is how the operation key travels
  // with the row.
  const Col cols[kCols] = {{"Produto", 250, ui::vbLeftJustify},
                           {"Seq", 70, ui::vbCenter},
                           {"Atividade", 200, ui::vbLeftJustify},
                           {"Equipamento", 200, ui::vbLeftJustify},
                           {"Tempo Padrão", 90, ui::vbRightJustify},
                           {"Tempo Setup", 90, ui::vbRightJustify},
                           {"Ignorar CT", 90, ui::vbCenter},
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
    col.SetVisible(cols[c].width > 0);
    // Two columns accept input: the equipment, chosen through its cell button, and the standard
    // time, checked by rptFicha_ValueChanging.
    col.SetEditable(c == kColEquipamento || c == kColTempo);
  }
  rptFicha.Populate();
}

// Shows tabs 1 to count and hides the rest, with tab 0 left as it is. A count above kMaxSequence
// is lowered to it. If the current tab is being hidden, tab 0 is selected: with tab 5 open and a
// count of 3, the form returns to the main sequence.
void frmOP_FlowProcess_Sequ::ShowTabs(int count) {
  count = std::min(count, rs::kMaxSequence);
  for (int t = 1; t <= rs::kMaxSequence; ++t) tabSequencia.SetTabVisible(t, t <= count);
  if (tabSequencia.Tab() > count) tabSequencia.SetTab(0);
  ShowLinkPanels();
}

// The main sequence has no divergent or convergent operation to choose, so the panels and their
// search buttons appear from sequence 1 upwards.
void frmOP_FlowProcess_Sequ::ShowLinkPanels() {
  const bool branch = Sequence() > 0;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &panOperacao_Divergente, &panOperacao_Convergente, &cmdOperacao_Divergente_Procurar,
           &cmdOperacao_Convergente_Procurar})
    c->SetVisible(branch);
}

// Sets the member and its panel together so that they agree. The member is assigned last because
// the link is moved into it, and its key and caption are needed for the panel before that. An
// empty key shows kNone, whatever the caption holds.
void frmOP_FlowProcess_Sequ::SetLink(bool divergent, rs::Link link) {
  ui::Panel& panel = divergent ? panOperacao_Divergente : panOperacao_Convergente;
  panel.SetCaption(link.key.empty() ? kNone : link.caption);
  panel.SetTag(link.key);
  (divergent ? divergent_ : convergent_) = std::move(link);
}

// Rebuilds the grid for the current tab and product filter. A row_index of -1 asks for no focused
// row. With reset_links false the pair in memory is kept, which a branch under creation needs
// because its pair was just chosen in the dialog.
void frmOP_FlowProcess_Sequ::LoadSheet(int row_index, bool reset_links) {
  // Populate and SetFocusedRow can change the selection while the grid is half built. The flag
  // makes rptFicha_SelectionChanged return at once, and it is called once at the end instead.
  loading_ = true;
  const int filter = cboFichaParcial.ListIndex();
  // Entry 0 is the whole sheet and gives an empty product. The upper bound also covers the first
  // load, when filter_keys_ may not have been filled yet.
  const std::string product =
      filter > 0 && filter < static_cast<int>(filter_keys_.size()) ? filter_keys_[filter] : "";
  SetupGrid();
  if (reset_links) {
    // Built from the whole sequence, whatever the product filter hides: a link rewrite then
    // keeps the links of operations not shown.
    auto [divergent, convergent] = rs::links(conn(), scope(), Sequence());
    SetLink(true, std::move(divergent));
    SetLink(false, std::move(convergent));
  }
  double total = 0, setup = 0;
  for (const rs::Operation& o : rs::operations(conn(), scope(), Sequence(), product)) {
    ui::ReportRecord& r = rptFicha.Records().Add();
    // Items are appended by position, thirteen per record, matching the columns of SetupGrid. A
    // missing or extra item would shift the key and the position that other handlers read by
    // index.
    r.AddItem(vb::Variant(o.product_desc));
    r.AddItem(vb::Variant(o.code + o.marks));
    r.AddItem(vb::Variant(o.operation_desc));
    r.AddItem(vb::Variant(o.equipment_text)).SetButtonCaption("...");
    // The item keeps the number as its value and shows the formatted text as its caption, so
    // formatting does not change what is stored in the cell.
    r.AddItem(vb::Variant(o.standard_time)).SetCaption(standard(o.standard_time));
    r.AddItem(vb::Variant(o.setup_time)).SetCaption(standard(o.setup_time));
    r.AddItem(vb::Variant(std::string(o.ignore_work_centre ? "S" : "N")));
    r.AddItem(vb::Variant(o.id));
    r.AddItem(vb::Variant(o.key));
    r.AddItem(vb::Variant(o.equipment));
    r.AddItem(vb::Variant(o.operation));
    r.AddItem(vb::Variant(o.step));
    r.AddItem(vb::Variant(std::to_string(o.position)));
    if (o.blocked) {
      for (int c : {kColProduto, kColSeq, kColAtividade, kColEquipamento, kColTempo, kColId}) {
        r.Item(c).SetForeColor(255);
        r.Item(c).SetBold(true);
      }
    }
    // The sums cover the listed operations. With a product filter on, the footer therefore shows
    // that product's minutes and not those of the whole sequence.
    total += o.standard_time;
    setup += o.setup_time;
  }
  rptFicha.FooterRecords().DeleteAll();
  ui::ReportRecord& footer = rptFicha.FooterRecords().Add();
  // The footer gets an item for each column, including those without a total, so that the two sums
  // land under their own columns.
  for (int c = 0; c < kCols; ++c) {
    ui::ReportRecordItem& item = footer.AddItem();
    if (c == kColTempo) item.SetCaption(standard(total));
    if (c == kColSetup) item.SetCaption(standard(setup));
  }
  rptFicha.SetShowFooterRows(true);
  rptFicha.Populate();
  // The range check lets move ask for the row after the last one or before the first. Such a
  // request leaves the focus unset and does no harm.
  if (row_index >= 0 && row_index < rptFicha.Rows().Count())
    rptFicha.SetFocusedRow(&rptFicha.Rows().Row(row_index));
  loading_ = false;
  // The filter is filled on the first load after Form_Load. Later reloads leave it alone, so the
  // user's choice survives unless the calling handler refills it.
  if (first_load_) {
    FillProductFilter();
    first_load_ = false;
  }
  rptFicha_SelectionChanged();
  // A branch is expected to rejoin the sheet, so one without a convergent operation is reported at
  // each load. The warning is held back while cmdNova_Sequencia_Click is still setting the branch
  // up.
  if (Sequence() > 0 && convergent_.key.empty() && !creating_)
    warn("ATENÇÃO! A sequência está sem operação convergente.");
}

// filter_keys_ runs parallel to the combo: entry 0 is the whole sheet with an empty key, and each
// product adds one entry to both. Refilling also resets the choice to the whole sheet, so handlers
// that call this before LoadSheet show the sequence unfiltered.
void frmOP_FlowProcess_Sequ::FillProductFilter() {
  cboFichaParcial.Clear();
  filter_keys_.assign(1, "");
  cboFichaParcial.AddItem(kWholeSheet);
  cboFichaParcial.SetListIndex(0);
  for (const auto& [key, desc] : rs::products(conn(), scope())) {
    cboFichaParcial.AddItem(desc);
    filter_keys_.push_back(key);
  }
}

void frmOP_FlowProcess_Sequ::UpdatePending() {
  panPendencias.SetCaption(std::to_string(rs::pending_count(conn(), pror_pkey_)));
}

// Switching tabs normally rereads the links of the sequence shown. While a branch is being created
// the pair set by cmdNova_Sequencia_Click is kept, since rereading would replace it.
void frmOP_FlowProcess_Sequ::tabSequencia_Click() {
  ShowLinkPanels();
  LoadSheet(-1, !creating_);
}

void frmOP_FlowProcess_Sequ::cboFichaParcial_Click() {
  // Filling the list from code reloads nothing.
  if (!cboFichaParcial.has_focus() || cboFichaParcial.ListIndex() < 0) return;
  LoadSheet(-1, true);
}

// Both lists are cleared first, so an order without products leaves no operations of an earlier
// one behind. List items count from 1, hence Item(1) for the first. The closing call fills the
// operations of that product, or just updates the total when the list is empty.
void frmOP_FlowProcess_Sequ::FillSourceProducts() {
  lvwItens.ClearItems();
  lvwOperacoes.ClearItems();
  for (const auto& [key, desc] : routing_sheet::route_products(conn(), pror_pkey_)) {
    ui::ListItem& item = lvwItens.AddItem(-1, {}, desc);
    item.SetSubItems(1, key);
  }
  if (lvwItens.ItemCount() > 0) lvwItens.SetSelectedItem(&lvwItens.Item(1));
  lvwItens_ItemClick();
}

void frmOP_FlowProcess_Sequ::optRota_VoqMarn_Click() {
  cboGrupo.SetEnabled(true);
  FillSourceProducts();
}

// Fills the same list with manufacturing routes. The group box is disabled because
// route_operations takes a route and a product but no group.
void frmOP_FlowProcess_Sequ::optRota_ZIROK_Click() {
  ui::BusyPointer busy;
  cboGrupo.SetEnabled(false);
  lvwItens.ClearItems();
  lvwOperacoes.ClearItems();
  for (const rs::RouteEntry& r : rs::manufacturing_routes(conn(), pror_pkey_)) {
    ui::ListItem& item = lvwItens.AddItem(-1, {}, r.caption);
    item.SetSubItems(1, r.product);
    item.SetSubItems(2, std::to_string(r.route));
  }
  if (lvwItens.ItemCount() > 0) lvwItens.SetSelectedItem(&lvwItens.Item(1));
  lvwItens_ItemClick();
}

// Refills the operation list from the selected entry, using whichever source is active. With
// nothing selected it ends with an empty list and a refreshed total.
void frmOP_FlowProcess_Sequ::lvwItens_ItemClick() {
  lvwOperacoes.ClearItems();
  const ui::ListItem* item = lvwItens.SelectedItem();
  // The critical route's steps start unmarked, a manufacturing route's marked.
  const bool routes = optRota_ZIROK.Value();
  if (item && (routes || optRota_VoqMarn.Value())) {
    const std::string group = cboGrupo.ListIndex() > 0 ? cboGrupo.Text() : "";
    const std::vector<rs::SourceOperation> offered =
        routes ? rs::route_operations(conn(), static_cast<int>(vb::Val(item->SubItems(2))),
                                      item->SubItems(1))
               : rs::source_operations(conn(), item->SubItems(1), group);
    const bool assembly = routes && routing_ruvo::by_customisation();
    for (const rs::SourceOperation& s : offered) {
      ui::ListItem& entry = lvwOperacoes.AddItem(-1, {}, s.code);
      entry.SetSubItems(1, s.operation_desc);
      // A route's step takes its minutes cut to cents, plus the order's assembly minutes of
      // the stage it stands for in the installation that keeps them.
      const double minutes =
          routes
              ? vb::truncate_to(s.standard_time, 2) +
                    (assembly ? routing_ruvo::assembly_minutes(conn(), pror_pkey_, s.operation) : 0)
              : s.standard_time;
      // For a route step of 12.349 minutes with 5 assembly minutes the entry is based on 12.34 + 5
      // = 17.34. cmdAddFlow_Click reads this text back, so the assembly minutes become part of the
      // activity's standard time.
      entry.SetSubItems(2, standard(minutes));
      entry.SetSubItems(3, standard(s.setup_time));
      entry.SetSubItems(4, standard(s.idle_time));
      entry.SetSubItems(5, s.equipment);
      entry.SetSubItems(6, s.operation);
      entry.SetSubItems(7, s.product);
      entry.SetSubItems(8, s.step);
      // The cell stays empty for an operation that belongs to no route, and cmdAddFlow_Click then
      // leaves route_id unset instead of writing 0.
      if (s.route > 0) entry.SetSubItems(9, std::to_string(s.route));
      entry.SetSubItems(10, s.ignore_work_centre ? "True" : "False");
      entry.SetChecked(routes);
    }
  }
  UpdateTotalMinutes();
}

void frmOP_FlowProcess_Sequ::UpdateTotalMinutes() {
  panTotal_Oper_Minutos.SetCaption(routing_sheet_ui::total_minutes(lvwOperacoes, 2));
}

void frmOP_FlowProcess_Sequ::cmdMarcar_Desmarcar_Click(int index) {
  routing_sheet_ui::mark_all(lvwOperacoes, index == 0);
}

// Takes the entry out of the offered list on screen, not out of the sheet or the route. Selecting
// the product or route again brings it back.
void frmOP_FlowProcess_Sequ::cmdRemover_Click() {
  if (ui::ListItem* item = lvwOperacoes.SelectedItem()) lvwOperacoes.RemoveItem(item->Index());
  UpdateTotalMinutes();
}

bool frmOP_FlowProcess_Sequ::ask(const std::string& instruction, const std::string& content) {
  return routing_sheet_ui::ask(tskDialog, instruction, content);
}

// Handlers that change the sheet call this before they write anything. Most of them test the
// selection first, so that an action with no target ends before the permission is asked for.
bool frmOP_FlowProcess_Sequ::may_change() { return routing_sheet_ui::may_change(); }

const ui::ReportRecord* frmOP_FlowProcess_Sequ::selected_record() const {
  return routing_sheet_ui::selected_record(rptFicha);
}

// Gives an empty string when no row is selected, which callers test in place of a null record.
std::string frmOP_FlowProcess_Sequ::selected_key() const {
  const ui::ReportRecord* r = selected_record();
  return r ? record_text(*r, kColKey) : std::string();
}

// Turns the checked entries into new activities of the current sequence. They are read from the
// list's text columns, so minutes and keys are the ones the user saw, and entries removed from the
// list are left out.
void frmOP_FlowProcess_Sequ::cmdAddFlow_Click() {
  if (!may_change()) return;
  if (!ask("Inserir Atividade", "Confirma a adição das atividades marcadas à ficha circulante?"))
    return;
  std::vector<routing_sheet::NewActivity> marked;
  for (int i = 1; i <= lvwOperacoes.ItemCount(); ++i) {
    const ui::ListItem& item = lvwOperacoes.Item(i);
    if (!item.Checked()) continue;
    routing_sheet::NewActivity a;
    // The welding specification is looked up from the operation's description and the order,
    // because the list carries no key for it.
    a.welding_spec = routing_sheet_ui::welding_spec(item.SubItems(1), pror_pkey_);
    a.standard_time = Marn_Generic::SqlNumberValue(db::Value(item.SubItems(2)), 2);
    a.setup_time = Marn_Generic::SqlNumberValue(db::Value(item.SubItems(3)), 2);
    a.idle_time = Marn_Generic::SqlNumberValue(db::Value(item.SubItems(4)), 2);
    a.equipment = item.SubItems(5);
    a.operation = item.SubItems(6);
    a.product = item.SubItems(7);
    a.route_step = item.SubItems(8);
    if (!item.SubItems(9).empty()) a.route_id = static_cast<int>(vb::Val(item.SubItems(9)));
    a.ignore_work_centre = item.SubItems(10) == "True";
    marked.push_back(std::move(a));
  }
  {
    ui::BusyPointer busy;
    // The link pair goes along with the activities. For a branch just created this is where the
    // pair chosen in the dialog is handed over, since until then it lives in the two members.
    rs::add(conn(), scope(), Sequence(), std::move(marked), divergent_.key, convergent_.key);
    // The materials are distributed after the activities have been added, so that the new
    // operations can take part. The pending count below is refreshed under the same condition.
    if (routing_ruvo::by_database()) routing_ruvo::distribute_materials(conn(), scope());
  }
  FillProductFilter();
  LoadSheet(-1, true);
  if (routing_ruvo::by_database()) UpdatePending();
}

void frmOP_FlowProcess_Sequ::cmdAdicionar_Click() {
  if (!may_change()) return;
  // A form left over from an earlier use is dropped first, so that get returns one without old
  // input. The result is read before the closing unload, because the reference must not be used
  // after it.
  Forms().unload<frmCritical_Process_Flow_Add_Custom>();
  auto& dialog = Forms().get<frmCritical_Process_Flow_Add_Custom>();
  dialog.Prod_Pkey(order_product_);
  dialog.Pror_Pkey(pror_pkey_);
  dialog.Prom_Pkey(prom_pkey_);
  dialog.Sequencia(std::to_string(Sequence()));
  dialog.Flcr_Fkey_Operacao_Convergente(convergent_.key);
  dialog.Flcr_Fkey_Operacao_Divergente(divergent_.key);
  dialog.ShowModal();
  if (dialog.Sucess()) {
    // The links are rewritten from the pair in memory before LoadSheet runs, because LoadSheet
    // with reset_links true replaces that pair with what is stored.
    rs::relink(conn(), scope(), Sequence(), divergent_.key, convergent_.key);
    FillProductFilter();
    LoadSheet(-1, true);
    UpdatePending();
  }
  Forms().unload<frmCritical_Process_Flow_Add_Custom>();
}

void frmOP_FlowProcess_Sequ::cmdRemover_Ficha_Click() {
  const std::string key = selected_key();
  if (key.empty() || !may_change()) return;
  if (!ask("Remover Atividade", "Confirma exclusão da atividade na ficha?")) return;
  // An operation that others diverge from or converge to is refused, as is one with production
  // appointments. Both cases return without a reload, since the sheet has not changed.
  switch (rs::delete_operation(conn(), scope(), key)) {
    case rs::Result::LinkTarget:
      warn(
          "Existem operações que divergem ou convergem para a operação selecionada, não sendo "
          "possível excluí-la.");
      return;
    case rs::Result::HasAppointments:
      warn("A atividade possui apontamentos de produção e não pode ser excluída.");
      return;
    default:
      break;
  }
  // Deleting an operation can free its components and can remove the last operation of a product,
  // so the pending count and the product filter are refreshed along with the grid.
  UpdatePending();
  FillProductFilter();
  LoadSheet(-1, true);
}

// Swaps the selected operation with a neighbour and keeps the focus on it. An operation at
// position 0 cannot be moved up.
void frmOP_FlowProcess_Sequ::move(bool up) {
  const ui::ReportRecord* record = selected_record();
  if (!record) return;
  const std::string key = record_text(*record, kColKey);
  const int position = static_cast<int>(vb::Val(record_text(*record, kColOrd)));
  if (key.empty() || (up && position < 1) || !may_change()) return;
  // Key and row index are copied before the reload, which destroys the record they come from.
  // Moving row 3 up reloads with row 2 focused, and moving it down with row 4.
  const int index = rptFicha.SelectedRows().Row(0).Index();
  if (rs::move(conn(), scope(), Sequence(), key, up, divergent_.key, convergent_.key) !=
      rs::Result::Done)
    return;
  LoadSheet(up ? index - 1 : index + 1, true);
}

void frmOP_FlowProcess_Sequ::cmdUP_Click() { move(true); }
void frmOP_FlowProcess_Sequ::cmdDown_Click() { move(false); }

void frmOP_FlowProcess_Sequ::cmdRefazer_Sequencia_Click() {
  if (!may_change()) return;
  if (!confirm("Deseja resetar a sequencia de numeração das operações abaixo?")) return;
  // The keys are gathered in the order of the grid's rows, and that order is what renumber
  // receives. Rows without a record are skipped.
  std::vector<std::string> keys;
  for (const ui::ReportRow* row : rptFicha.Rows())
    if (row->Record()) keys.push_back(record_text(*row->Record(), kColKey));
  {
    ui::BusyPointer busy;
    rs::renumber(conn(), scope(), keys);
  }
  LoadSheet(-1, true);
}

void frmOP_FlowProcess_Sequ::cmdRestartFicha_Click() {
  if (!may_change()) return;
  const std::string n = std::to_string(Sequence());
  if (!confirm("Confirma redefinição total da ficha existente na Sequência [" + n +
               "] ? ATENÇÃO: Esta operação é irreversível!"))
    return;
  // Three results block the restart, each with its own message: branches diverging from the main
  // sequence, other sequences linked to this one, and recorded production. They return before the
  // refresh, so the screen stays as it was.
  switch (rs::restart(conn(), scope(), Sequence())) {
    case rs::Result::Branches:
      warn(
          "Existem sequencias divergindo de uma ou mais operações da Sequência [0]. Elimine "
          "essas sequências primeiro.");
      return;
    case rs::Result::LinkTarget:
      warn("Existem sequências ligadas a operações da Sequência [" + n +
           "]. Elimine essas sequências primeiro.");
      return;
    case rs::Result::HasAppointments:
      warn(
          "A sequência possui atividades com apontamentos de produção e não pode ser "
          "redefinida.");
      return;
    default:
      break;
  }
  UpdatePending();
  FillProductFilter();
  LoadSheet(-1, true);
}

// Opens a new branch from the selected operation. The dialog supplies the convergent operation,
// and the branch then appears as an empty tab whose link pair waits in memory for the first added
// activity.
void frmOP_FlowProcess_Sequ::cmdNova_Sequencia_Click() {
  const ui::ReportRecord* record = selected_record();
  if (!record) {
    warn("Selecione a operação divergente primeiro.");
    return;
  }
  if (!may_change()) return;
  // The new branch takes the number after the highest in use, so gaps are not reused: with
  // sequences 0, 1 and 3 the next is 4.
  const int next = rs::highest_sequence(conn(), scope()) + 1;
  if (next > rs::kMaxSequence) {
    warn("A ficha circulante já possui o número máximo de sequências (12).");
    return;
  }
  // From the grid's first row the branch diverges from no operation.
  const bool first = rptFicha.SelectedRows().Row(0).Index() == 0;
  const std::string divergent = first ? std::string() : record_text(*record, kColKey);
  Forms().unload<frmOP_FlowProcess_Sequ_Novo>();
  auto& dialog = Forms().get<frmOP_FlowProcess_Sequ_Novo>();
  dialog.Load();
  dialog.VoqLoad(divergent, scope());
  dialog.ShowModal();
  // Both results are copied out before the dialog is unloaded.
  const bool ok = dialog.Success();
  const std::string convergent = dialog.Flcr_Pkey_Convergente();
  Forms().unload<frmOP_FlowProcess_Sequ_Novo>();
  if (!ok) {
    ShowTabs(rs::highest_sequence(conn(), scope()));
    return;
  }
  // The order of these steps matters. The flag keeps the reload from rereading links, ShowTabs
  // makes the new tab visible before it is selected, and the pair is set before SetTab so that a
  // load triggered by it finds the pair in place. The flag is cleared last, so later tab changes
  // read stored links again.
  creating_ = true;
  ShowTabs(next);
  // An empty divergent key means the branch starts from no operation. No caption is looked up for
  // it, and SetLink shows kNone.
  SetLink(true, {divergent, divergent.empty() ? "" : rs::caption(conn(), divergent)});
  SetLink(false, {convergent, rs::caption(conn(), convergent)});
  tabSequencia.SetTab(next);
  creating_ = false;
}

// Replaces one end of the branch's link pair with an operation of the main sequence, which is why
// main_operations is asked for sequence 0 and not for the current one.
void frmOP_FlowProcess_Sequ::cmdOperacao_Procurar_Click(bool divergent) {
  if (!selected_record()) {
    warn("É necessário que a sequencia possua ao menos uma operação.");
    return;
  }
  if (!may_change()) return;
  Forms().unload<frmGeneric_Combo>();
  auto& dialog = Forms().get<frmGeneric_Combo>();
  dialog.Load();
  // The keys run parallel to the combo entries. The divergent list has one more entry at the front
  // with an empty key, so index 2 means the second main operation there but the third in the
  // convergent list.
  std::vector<std::string> keys;
  if (divergent) {
    dialog.cboGeneric.AddItem("N/A - Sem Operação Divergente");
    keys.emplace_back();
  }
  for (const rs::Link& l : rs::main_operations(conn(), scope(), 0)) {
    dialog.cboGeneric.AddItem(l.caption);
    keys.push_back(l.key);
  }
  if (divergent) dialog.cboGeneric.SetListIndex(0);
  dialog.ShowModal();
  const int chosen = dialog.cboGeneric.ListIndex();
  // The index check rejects a confirmed dialog with nothing chosen, which can happen in the
  // convergent list because no entry is preselected there.
  const bool ok = dialog.Sucess() && chosen >= 0 && chosen < static_cast<int>(keys.size());
  Forms().unload<frmGeneric_Combo>();
  if (!ok) return;
  (divergent ? divergent_ : convergent_).key = keys[chosen];
  // Just the key was replaced, so the caption in memory is out of date at this point. Relinking
  // stores the pair, and the reload then brings back both links with matching captions.
  rs::relink(conn(), scope(), Sequence(), divergent_.key, convergent_.key);
  LoadSheet(-1, true);
}

// Adapts the move buttons and the material list to the selected row. It also serves as the refresh
// after a material change, because it reloads the materials without rebuilding the sheet or losing
// the selection.
void frmOP_FlowProcess_Sequ::rptFicha_SelectionChanged() {
  if (loading_) return;
  const ui::ReportRecord* record = selected_record();
  const int position = record ? static_cast<int>(vb::Val(record_text(*record, kColOrd))) : 0;
  bool up = false, down = false;
  // Position is the operation's place in the sequence, index its row in the grid. With five rows,
  // position 1 can go down, the row at index 4 can go up, and those between can do both. Position
  // 0, or no selection, disables both buttons.
  if (position > 0) {
    const int index = rptFicha.SelectedRows().Row(0).Index();
    if (position == 1) {
      down = true;
    } else if (index == rptFicha.Rows().Count() - 1) {
      up = true;
    } else {
      up = down = true;
    }
  }
  cmdUp.SetEnabled(up);
  cmdDown.SetEnabled(down);
  // A position above 0 implies a record, so the pointer is not read when nothing is selected. In
  // the other case the empty key clears the material list.
  LoadMaterials(position > 0 ? record_text(*record, kColKey) : std::string());
}

// An empty key leaves the grid cleared. The item order is fixed by the columns built in the
// constructor, with the material's id last, in the hidden one.
void frmOP_FlowProcess_Sequ::LoadMaterials(const std::string& flcr_pkey) {
  rptProduto.Records().DeleteAll();
  if (!flcr_pkey.empty()) {
    for (const rs::Material& m : rs::materials(conn(), flcr_pkey)) {
      ui::ReportRecord& r = rptProduto.Records().Add();
      r.AddItem(vb::Variant(m.code));
      r.AddItem(vb::Variant(m.desc));
      r.AddItem(vb::Variant(m.unit));
      r.AddItem(vb::Variant(m.quantity)).SetCaption(quantity(m.quantity));
      r.AddItem(vb::Variant(m.id));
    }
  }
  rptProduto.Populate();
}

void frmOP_FlowProcess_Sequ::rptFicha_CellButtonClick(ui::ReportRow& row,
                                                      ui::ReportColumn& column) {
  if (column.ItemIndex() != kColEquipamento || !row.Record() || !may_change()) return;
  ui::ReportRecord& record = *row.Record();
  frmSearch& search = Forms().get<frmSearch>();
  search.sTable = "Our_Equipments";
  // COALESCE is needed because joining a null memo with || would make the whole text null and
  // leave the equipment without a caption. In the condition it lets rows with a null flag count
  // the same as those with 0.
  search.sField = "ouqu_desc || ' [' || COALESCE(ouqu_memo, '') || ']'";
  search.sReturnField = "ouqu_pkey";
  search.sWhereClause = "COALESCE(ouqu_inativo, 0) = 0";
  // The return value is shared between searches. Clearing it first means that closing the search
  // without a choice gives an empty key here and not the result of an earlier search.
  core::SearchReturnValue().clear();
  search.ShowModal();
  const std::string key = core::SearchReturnValue();
  if (key.empty()) return;
  rs::set_equipment(conn(), record_text(record, kColKey), key);
  // The row is focused again after the reload. The links are left as they are, since changing the
  // equipment does not touch them.
  LoadSheet(row.Index(), false);
}

// Returns false to make the grid reject the edit. Columns other than the standard time pass
// unchecked. The numeric test comes before the conversion below, which would fail on text that is
// not a number.
bool frmOP_FlowProcess_Sequ::rptFicha_ValueChanging(ui::ReportRecord& record, int column,
                                                    const std::string& text) {
  if (column != kColTempo) return true;
  if (vb::Trim(text).empty() || !vb::IsNumeric(vb::Variant(text))) {
    warn("O valor preenchido é inválido para este campo.");
    return false;
  }
  if (!may_change()) return false;
  // Written with two decimals, the rest cut; shown as typed with four.
  const double minutes = Marn_Generic::SqlNumberValue(db::Value(text), 2);
  // If 12.349 is typed, the value and the stored time become 12.34, while the caption reads
  // 12.3490 until the next reload formats the stored number.
  record.Item(kColTempo).SetValue(vb::Variant(minutes));
  record.Item(kColTempo).SetCaption(
      vb::Format(vb::Variant(vb::CDbl(vb::Variant(text))), "###,###,##0.0000"));
  rs::set_standard_time(conn(), record_text(record, kColKey), minutes);
  return true;
}

// The dialog assigns materials to the operation itself and gives no result back here, so the
// pending count and the material list are refreshed however it was closed.
void frmOP_FlowProcess_Sequ::cmdAdicionar_Materiais_Click() {
  const std::string key = selected_key();
  if (key.empty() || !may_change()) return;
  Forms().unload<frmOP_FlowProcess_Sequ_Prod>();
  auto& dialog = Forms().get<frmOP_FlowProcess_Sequ_Prod>();
  dialog.Load();
  dialog.VoqLoad(scope(), key);
  dialog.ShowModal();
  Forms().unload<frmOP_FlowProcess_Sequ_Prod>();
  UpdatePending();
  rptFicha_SelectionChanged();
}

void frmOP_FlowProcess_Sequ::cmdAdicionar_Materiais_Restantes_Click() {
  const std::string key = selected_key();
  if (key.empty() || !may_change()) return;
  if (!confirm("Deseja atribuir os materiais restantes à operação selecionada?")) return;
  ui::BusyPointer busy;
  rs::assign_remaining(conn(), scope(), key);
  UpdatePending();
  rptFicha_SelectionChanged();
}

void frmOP_FlowProcess_Sequ::cmdLimpar_Materiais_Click() {
  const ui::ReportRecord* record = selected_record();
  // Rows at position 0 or below are passed over, in line with rptFicha_SelectionChanged, which
  // shows no materials for them.
  if (!record || vb::Val(record_text(*record, kColOrd)) <= 0) return;
  const std::string key = vb::Trim(record_text(*record, kColKey));
  if (key.empty() || !may_change()) return;
  if (!confirm("Deseja remover todos os itens atribuídos?")) return;
  rs::clear_materials(conn(), key);
  UpdatePending();
  rptFicha_SelectionChanged();
}

void frmOP_FlowProcess_Sequ::cmdRemover_Materiais_Click() {
  auto& selected = rptProduto.SelectedRows();
  if (selected.Count() == 0 || !selected.Row(0).Record()) return;
  // Item 4 is the hidden id column of the material grid. It identifies the single assignment to
  // remove, so the operation key is not needed.
  const std::string id = record_text(*selected.Row(0).Record(), 4);
  if (id.empty() || !may_change()) return;
  if (!confirm("Deseja remover o item?")) return;
  rs::remove_material(conn(), id);
  UpdatePending();
  rptFicha_SelectionChanged();
}

void frmOP_FlowProcess_Sequ::cmdDetalhes_Click() {
  Forms().unload<frmOP_Detalhes>();
  auto& details = Forms().get<frmOP_Detalhes>();
  {
    ui::BusyPointer busy;
    details.Load();
    details.VoqLoad(pror_pkey_, prom_pkey_);
  }
  details.ShowModal();
  Forms().unload<frmOP_Detalhes>();
}

// Builds a record filter for the chosen layout and opens the preview. The layout number indexes
// kFiles, so the menu handlers must pass 0 to 3. The filter starts from the order's programming
// key, hence the early return when that is empty.
void frmOP_FlowProcess_Sequ::print(int layout) {
  if (prom_pkey_.empty()) {
    warn("A ficha circulante da própria ordem não possui programação para ser impressa.");
    return;
  }
  static const char* const kFiles[] = {"Process_Flow.rpt", "Process_Flow_CodBar.rpt",
                                       "Process_Flow_Codbar_2.rpt", "Process_Flow_Codbar_3.rpt"};
  std::string sequences;
  // The plain sheet offers the current sequence, for example the condition ending in "= 2" on tab
  // 2, and a refusal leaves the text empty. The bar code layouts take their condition from the
  // dialog. An empty text adds no condition on the sequence.
  if (layout == 0) {
    if (confirm("Deseja imprimir somente a sequencia atual?"))
      sequences = "{Process_Flow_Report.flcr_sequencia} = " + std::to_string(Sequence());
  } else {
    Forms().unload<frmOP_FlowProcess_Sequ_Print>();
    auto& dialog = Forms().get<frmOP_FlowProcess_Sequ_Print>();
    dialog.Load();
    dialog.VoqLoad(scope());
    dialog.ShowModal();
    sequences = dialog.Sequencias_Crystal();
    Forms().unload<frmOP_FlowProcess_Sequ_Print>();
  }
  std::string formula =
      "{Production_Order_Moviment.Prom_Pkey} = '" + routing_sheet_ui::formula_key(prom_pkey_) + "'";
  const int filter = cboFichaParcial.ListIndex();
  // The product filter of the screen also applies to the printout. Quotes in the key are doubled
  // so that they stay inside the formula's text: A'B becomes 'A''B'.
  if (filter > 0 && filter < static_cast<int>(filter_keys_.size()))
    formula += " AND {Product.prod_pkey} = '" + vb::Replace(filter_keys_[filter], "'", "''") + "'";
  if (!sequences.empty()) formula += " AND " + sequences;
  std::vector<std::pair<std::string, std::string>> formulas;
  if (layout == 2) {
    // Model 2 prints the notes of the order product's tool while it is unavailable.
    std::string date, time;
    Marn_Generic::GetServerDate(&date, &time);
    const std::string notes = rs::tool_notes(conn(), order_product_, date + " " + time);
    // The notes become a quoted formula text, with each line break closing the quote, adding the
    // two characters and opening it again: a line a followed by b gives 'a'+ChrW(10)+ChrW(13)+'b'.
    // The quotes of the notes are doubled first, because doing it afterwards would double the
    // inserted ones too.
    if (!notes.empty())
      formulas.emplace_back(
          "f_memo_ferramenta",
          "'" + vb::Replace(vb::Replace(notes, "'", "''"), "\r\n", "'+ChrW(10)+ChrW(13)+'") + "'");
  }
  report_filters::preview(kFiles[layout], formula, Caption(), formulas);
}

// Labels need the programming key just as the printed sheet does. Unlike print, this also asks
// may_change before going on.
void frmOP_FlowProcess_Sequ::cmdEtiqueta_Click() {
  if (prom_pkey_.empty()) {
    warn("A ficha circulante da própria ordem não possui programação para gerar etiquetas.");
    return;
  }
  if (!may_change()) return;
  routing_sheet_ui::print_labels(prom_pkey_, Caption());
}

}  // namespace production
