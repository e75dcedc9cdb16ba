/*
 * Runs the replenishment criticality screen in two stages. The first tab processes the needs by
 * the chosen options and keeps the tag of that run in tag_; the second filters the rows stored
 * under the tag and fills the grid. A successful run reveals the filter tab and refreshes at once,
 * and going back to the first tab hides it again until the next run. The refresh rebuilds the
 * columns from the query, writes the captions, adds what is in production, drops rows and marks
 * the late ones. Toolbar commands work on the product of the selected row, and a small modal form
 * explains the columns.
 */
#include "purchasing/screens/replenishment/frmCriticidade_Reposicao.h"

#include <exception>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/user_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "products/screens/form/frmProduct_New.h"
#include "purchasing/replenishment/criticality_processing.h"
#include "purchasing/replenishment/criticality_store.h"
#include "purchasing/screens/replenishment/screen_tools.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace purchasing::replenishment {

namespace {

// First entry of both the warehouse and the order type lists; the code recognizes it by its index
// 0, not by its text.
constexpr const char* kAll = "<TODOS>";
constexpr const char* kUnclassified = "<NÃO CLASSIFICADO>";
// At least two decimals and at most six: 1.5 shows two, 0.1234567 is rounded to six.
constexpr const char* kQuantityFormat = "#,###,##0.00####";

// Alignment and width of one grid column. An alignment of -1 is skipped by set_columns, which
// leaves the column as the grid made it.
struct ColumnLook {
  int alignment;  // -1: the grid's
  int width;
};
// One entry for each of positions 0 to 17, in the column order of the criticality query.
// set_columns treats everything from 18 on as a key, so an entry added here calls for a change of
// that number as well.
constexpr ColumnLook kColumns[] = {{ui::vbCenter, 8},
                                   {ui::vbCenter, 11},
                                   {-1, 9},
                                   {-1, 18},
                                   {ui::vbRightJustify, 7},
                                   {ui::vbCenter, 10},
                                   {ui::vbRightJustify, 7},
                                   {ui::vbCenter, 9},
                                   {ui::vbRightJustify, 7},
                                   {ui::vbCenter, 9},
                                   {ui::vbRightJustify, 5},
                                   {ui::vbCenter, 10},
                                   {-1, 10},
                                   {ui::vbRightJustify, 10},
                                   {ui::vbRightJustify, 10},
                                   {ui::vbCenter, 10},
                                   {-1, 10},
                                   {ui::vbRightJustify, 10}};

// True for the date 1 January 2100, at whatever time of that day, which the refresh shows as "N/A"
// instead of a limit. Null is not such a date and gives false.
bool far(const db::Value& v) {
  return !v.is_null() && v.to_date().date_part() == vb::DateTime::from_parts(2100, 1, 1);
}

// A null counts as zero and reads "0 Dias".
std::string days(const db::Value& v) {
  return std::to_string(v.is_null() ? 0 : v.to_long()) + " Dias";
}

}  // namespace

frmCriticidade_Reposicao::frmCriticidade_Reposicao() : ui::Form("frmCriticidade_Reposicao") {
  SetCaption("Criticidade de Reposição de Materiais");
  tabNecessidade.SetTabCaption(0, "Pré-Processamento");
  tabNecessidade.SetTabCaption(1, "Filtros");
  chkBruto_Intermediario.SetValue(ui::vbChecked);
  perTipoProduto.SetCodeWidth(5);
  perTipoProduto.SetZeroFill(true);
  tmrResize.SetInterval(100);
  tmrResize.SetEnabled(false);
  // These names match the fourth field of the toolbar buttons in Criar_CommandBars.
  for (const char* key : {"Detalhes", "Empenhos", "Pedido_Compra", "Kardex", "Fechar"})
    imgList.Add(-1, key);
  build_layout();
  wire();
  optEntidade_OP.SetValue(true);
  pgbStatus.SetVisible(false);
}

void frmCriticidade_Reposicao::build_layout() {
  ui::Placement(GroupBox1)
      .field(optEntidade_PC)
      .row()
      .field(optEntidade_OP)
      .field(cboTipoOP)
      .done()
      .field(chkBruto_Intermediario);
  ui::Placement(tabNecessidade, 0)
      .wide(lblLabel)
      .wide(lblLabel2)
      .wide(GroupBox1)
      .wide(lblLeadTime)
      .wide(lblStatus)
      .wide(pgbStatus)
      .buttons({cmdProcessar});
  ui::Placement(fraTipoProduto).wide(perTipoProduto);
  ui::Placement(fraDescricao).field(txtDescricao);
  ui::Placement(fraCodigo).field(txtCodigo);
  ui::Placement(fraPosicao)
      .row()
      .field(lblExibir)
      .field(chkSaldoDisponivel)
      .field(chkSaldoDisponivelProducao)
      .done()
      .field(lblAlmoxarifados, cboAlmoxarifado);
  ui::Placement(fraBotoes).buttons({cmdRefreshGrid, cmdLimpar, cmdMaisFiltros});
  ui::Placement(tabNecessidade, 1)
      .row()
      .field(fraTipoProduto)
      .field(fraDescricao)
      .field(fraCodigo)
      .done()
      .wide(fraPosicao)
      .wide(fraBotoes);
  ui::Placement(panRpt)
      .row()
      .field(cmdRptPreview)
      .field(cmdExportCSV)
      .field(cmdField)
      .field(cmdCollapse)
      .field(cmdExpand)
      .field(cmdLegenda);
  ui::Placement(fraResultado).wide(panRpt).wide(rptCriticidade);
  ui::Placement(*this).wide(CommandBars).wide(tabNecessidade).wide(fraResultado).wide(stdStatus);
}

void frmCriticidade_Reposicao::wire() {
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  cmdLegenda.Click = [this] { cmdLegenda_Click(); };
  tabNecessidade.TabClick = [this](int) { tabNecessidade_Click(); };
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  // Goes the same way as the toolbar's button 10, "Detalhar Produto". Group headings need no test
  // here, since selected_product gives an empty text for them.
  rptCriticidade.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem* item) {
    if (item == nullptr) return;
    if (ui::CommandBarControl* details = bar_control(10)) CommandBars_Execute(*details);
  };
  for (ui::TextBox* box : {&txtCodigo, &txtDescricao})
    box->KeyPress = [this](int& key) {
      if (key == ui::vbKeyReturn) cmdRefreshGrid_Click();
    };
  perTipoProduto.Search = [this](std::string& key, bool& found, int mode) {
    tools::resolve_product_type(perTipoProduto, key, found, mode);
  };
  tmrResize.Tick = [this] { tmrResize.SetEnabled(false); };
  cmdRptPreview.Click = [this] {
    tools::preview(rptCriticidade, "Criticidade de Reposição", Caption(), false);
  };
  cmdExportCSV.Click = [this] { tools::export_csv(cdlDialog, tskDialog, rptCriticidade); };
  cmdField.Click = [this] { frmFieldChooser::ShowFor(*this, rptCriticidade); };
  cmdCollapse.Click = [this] {
    ui::BusyPointer busy;
    Cls_CodeJock().Report_CollapseGroups(rptCriticidade.Rows());
  };
  cmdExpand.Click = [this] {
    ui::BusyPointer busy;
    Cls_CodeJock().Report_ExpandGroups(rptCriticidade);
  };
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdCollapse.SetToolTipText("Recolher grupos");
  cmdExpand.SetToolTipText("Expandir grupos");
}

void frmCriticidade_Reposicao::Criar_CommandBars() {
  // The third field is the command text and the fourth the icon: the last button is drawn with
  // "Fechar" but arrives in CommandBars_Execute as "Sair".
  static constexpr tools::ToolbarButton kButtons[] = {
      {10, "Detalhar Produto", "Detalhes", "Detalhes", false},
      {20, "Visualizar Empenhos", "Empenhos", "Empenhos", true},
      {30, "Visualizar Encomendas", "Pedido_Compra", "Pedido_Compra", false},
      {40, "Consultar Ficha Kardex", "Kardex", "Kardex", false},
      {70, "Sair", "Sair", "Fechar", true}};
  tools::build_toolbar(CommandBars, imgList, kButtons);
}

// Prepares the lists and settings without querying the grid, as there is no run to show yet.
void frmCriticidade_Reposicao::Form_Load() {
  // The first tab is selected before the second is hidden, so the hidden one is never the current
  // one.
  tabNecessidade.SetTab(0);
  tabNecessidade.SetTabVisible(1, false);
  core::RestoreWindowState(*this);
  lblStatus.SetCaption("");
  Criar_CommandBars();
  stock::WarehouseFilters filters;
  filters.terceiros = stock::FlagFilter::Clear;
  stock::LoadCombo_Almoxarifados_New(cboAlmoxarifado, "", filters, "");
  // Inserted at the top after the warehouses are loaded, so that index 0 stands for no
  // restriction; the refresh relies on this when it tests for an index above 0.
  cboAlmoxarifado.AddItem(kAll, 0);
  cboAlmoxarifado.SetListIndex(0);
  cboTipoOP.Clear();
  // Both fixed entries have an empty key, so only their positions, 0 and 1, tell them apart.
  // cmdProcessar_Click depends on that order, and the stored types must come after them.
  ui::add_keyed(cboTipoOP, kAll, "");
  ui::add_keyed(cboTipoOP, kUnclassified, "");
  for (const auto& [key, description] : criticality::order_types(Session().Connection()))
    ui::add_keyed(cboTipoOP, description, key);
  cboTipoOP.SetListIndex(0);
  // Read once per load: the label shows this number and every run is given the same one, even if
  // the stored value changes while the form is open.
  admin_lead_time_ = criticality::admin_lead_time();
  lblLeadTime.SetCaption("Lead-Time Administrativo Atual: " + std::to_string(admin_lead_time_) +
                         " Dias.");
  // Only "1" turns the production balance on. When it is off, its check box is cleared and hidden
  // here, set_columns keeps its column out of the field chooser, and the refresh skips the sum.
  production_balance_ = vb::Trim(Marn_Generic::GetSetting("CRITICIDADE_SALDO_EM_PRODUCAO")) == "1";
  if (!production_balance_) {
    chkSaldoDisponivelProducao.SetValue(ui::vbUnchecked);
    chkSaldoDisponivelProducao.SetVisible(false);
  }
  core::set_main_watermark(rptCriticidade);
  stdStatus.ClearPanels();
  stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  stdStatus.SetBackColor(ui::RGB(191, 219, 255));
}

void frmCriticidade_Reposicao::Form_Activate() {
  tmrResize.SetEnabled(true);
  show_count(0);
}

void frmCriticidade_Reposicao::Form_Deactivate() { frmFieldChooser::CloseUnlessActive(); }

void frmCriticidade_Reposicao::Form_Unload(int&) { core::SaveWindowState(*this); }

void frmCriticidade_Reposicao::show_count(int count) { tools::show_count(stdStatus, count); }

// Processes the needs and moves on to the result. The button, the status label and the progress
// bar are changed for the run, and both ways out put them back, so a new exit must do so too.
void frmCriticidade_Reposicao::cmdProcessar_Click() {
  if (!tools::confirm_processing(tskDialog)) return;
  criticality::RunOptions o;
  o.purchases = optEntidade_PC.Value();
  // Three cases: index 0 leaves order_type untouched, so no type is asked for; index 1 sets an
  // empty text, meaning orders without a type; higher ones set the chosen key. An empty text is
  // therefore not the same as no choice.
  if (cboTipoOP.ListIndex() == 1)
    o.order_type = std::string();
  else if (cboTipoOP.ListIndex() > 1)
    o.order_type = ui::selected_key(cboTipoOP);
  o.consolidate = chkBruto_Intermediario.Value() == ui::vbChecked;
  o.admin_lead_time = admin_lead_time_;
  // At this point tag_ is still that of the preceding run; the new one replaces it only when
  // process returns.
  o.previous_tag = tag_;
  NeedProgress progress;
  // The callbacks write straight to this form's controls while process is running.
  progress.stage = [this](const std::string& text) { lblStatus.SetCaption(text); };
  progress.position = [this](int value, int max) {
    pgbStatus.SetMax(max);
    pgbStatus.SetValue(value);
  };
  // Keeps a second run from being started by the button while this one is going on.
  cmdProcessar.SetEnabled(false);
  pgbStatus.SetVisible(true);
  try {
    // If process throws, the assignment does not happen and tag_ goes on naming the earlier
    // result.
    tag_ = criticality::process(o, progress);
  } catch (const std::exception&) {
    cmdProcessar.SetEnabled(true);
    lblStatus.SetCaption("");
    pgbStatus.SetVisible(false);
    Marn_Generic::HandleError(true, false, "frmCriticidade_Reposicao.cmdProcessar_Click");
    return;
  }
  cmdProcessar.SetEnabled(true);
  lblStatus.SetCaption("");
  pgbStatus.SetValue(0);
  pgbStatus.SetVisible(false);
  // The tab is made visible before it is selected. Should the selection raise TabClick,
  // tabNecessidade_Click returns at once for any tab but the first.
  tabNecessidade.SetTabVisible(1, true);
  tabNecessidade.SetTab(1);
  cmdRefreshGrid_Click();
}

// Applies look and visibility to columns just rebuilt by the refresh, so it has to run after they
// are added and before the saved layout is loaded.
void frmCriticidade_Reposicao::set_columns(bool purchases) {
  for (int i = 0; i < rptCriticidade.Columns().Count(); ++i) {
    ui::ReportColumn& c = rptCriticidade.Columns().Column(i);
    // The query may return more columns than the table describes; the test keeps the extra ones
    // from reading past its end.
    if (i < static_cast<int>(std::size(kColumns))) {
      if (kColumns[i].alignment >= 0) {
        c.SetAlignment(kColumns[i].alignment);
        c.SetHeaderAlignment(kColumns[i].alignment);
      }
      c.SetWidth(kColumns[i].width);
    }
    const bool key = i >= 18;
    // For purchases the document column is hidden because the refresh groups the rows by it, and
    // the group heading already shows it.
    c.SetVisible(i < kPurchaseDelivery && !(purchases && i == kDocument));
    if (key || (i == kBalanceProduction && !production_balance_)) c.SetShowInFieldChooser(false);
  }
  rptCriticidade.SetIcons(&imgColumn);
}

// Reads the rows of the current run and rebuilds the grid in passes: columns and records,
// production keys, captions and sums, removals, then layout and grouping. Record positions must
// not change before the removals, since keys and in_production are matched to the records by
// index. Both the error path and the normal one end the progress message.
void frmCriticidade_Reposicao::cmdRefreshGrid_Click() {
  ui::BusyPointer busy;
  Marn_Generic::BeginWork("Carregando registros...");
  try {
    criticality::GridFilter f;
    for (int i = 0; i < perTipoProduto.ListCount(); ++i)
      f.product_types.push_back(perTipoProduto.GetPkey(i));
    f.code = txtCodigo.Text();
    f.description = txtDescricao.Text();
    f.only_without_balance = chkSaldoDisponivel.Value() == ui::vbChecked;
    f.warehouse = cboAlmoxarifado.ListIndex() > 0 ? ui::selected_key(cboAlmoxarifado) : "";
    db::Recordset rs = criticality::grid(Session().Connection(), tag_, f);
    // The columns go as well as the rows, because they are made anew from the fields the query
    // returns.
    rptCriticidade.Records().DeleteAll();
    rptCriticidade.GroupsOrder().DeleteAll();
    rptCriticidade.Columns().DeleteAll();
    const int count = rs.field_count();
    for (int i = 0; i < count; ++i) rptCriticidade.Columns().Add(i, rs.Fields(i).Name(), 8);
    std::vector<std::string> producing;
    for (; !rs.EOF_(); rs.MoveNext()) {
      ui::ReportRecord& record = rptCriticidade.Records().Add();
      // Item i holds field i, so the column constants serve for records and columns alike.
      for (int i = 0; i < count; ++i) record.AddItem(rs.Fields(i).Value());
    }
    const bool purchases = optEntidade_PC.Value();
    set_columns(purchases);
    Marn_Generic::BeginWork("Formatando...");
    // What is in production counts for the product coded "*X", or for the pair of "X".
    std::vector<std::string> keys;
    // Collects exactly one key per record, in record order, even when the key is empty, so that
    // one call can fetch the balances for all the rows.
    for (int r = 0; r < rptCriticidade.Records().Count(); ++r) {
      ui::ReportRecord& rec = rptCriticidade.Records().Record(r);
      const std::string code = rec.Item(2).Value().text_or_empty();
      keys.push_back(code.starts_with("*") ? rec.Item(kProduct).Value().text_or_empty()
                                           : rec.Item(kPair).Value().text_or_empty());
    }
    // With the setting off, a list of zeros of the same length stands in, which keeps the indexes
    // below valid without asking production. With it on, the result has to hold one balance per
    // key in the same order.
    const std::vector<double> in_production = production_balance_
                                                  ? production::Cls_OP().Get_Saldos_EmProducao(keys)
                                                  : std::vector<double>(keys.size(), 0.0);
    std::vector<int> removed;
    for (int r = 0; r < rptCriticidade.Records().Count(); ++r) {
      ui::ReportRecord& rec = rptCriticidade.Records().Record(r);
      auto caption = [&](int c, const std::string& text) { rec.Item(c).SetCaption(text); };
      // Writes the caption from the cell's value and leaves the value itself as it is; null gives
      // an empty caption.
      auto formatted = [&](int c, const char* format) {
        const db::Value& v = rec.Item(c).Value();
        caption(c, v.is_null() ? std::string() : vb::Format(v, format));
      };
      for (int c : {kPending, kQuantity, kBalance}) formatted(c, kQuantityFormat);
      for (int c : {kDelivery, kPurchaseDelivery, kStart}) formatted(c, "dd/MM/yyyy");
      for (int c : {kLead, kOwnLead}) caption(c, days(rec.Item(c).Value()));
      // A limit on the 2100 date means there is none, so the days left would be meaningless too,
      // and both cells read "N/A".
      const bool open_ended = far(rec.Item(kLimit).Value());
      if (open_ended)
        caption(kLimit, "N/A");
      else
        formatted(kLimit, "dd/MM/yyyy");
      caption(kDeadline, open_ended ? "N/A" : days(rec.Item(kDeadline).Value()));
      if (production_balance_) {
        const db::Value balance = rec.Item(kBalance).Value();
        // Without a balance there is nothing to add to: the cell stays blank, and the row is kept
        // even when the check box asks for removals.
        if (balance.is_null()) {
          caption(kBalanceProduction, "");
        } else {
          // A balance of -5 with 8 in production gives 3, and the row goes if the check box is
          // ticked. With 5 in production the sum is 0 and the row stays, as only sums above zero
          // count as covered. A row with an empty key adds nothing.
          const double sum = balance.to_double() + (keys[r].empty() ? 0.0 : in_production[r]);
          // Stored as a number as well as a caption, since the column arrives from the query
          // without this sum.
          rec.Item(kBalanceProduction).SetValue(sum);
          formatted(kBalanceProduction, kQuantityFormat);
          if (chkSaldoDisponivelProducao.Value() == ui::vbChecked && sum > 0) removed.push_back(r);
        }
      }
      const db::Value& deadline = rec.Item(kDeadline).Value();
      // A deadline of 0 days or less turns the whole row red, so 0 is red and 1 is not. A null
      // deadline reads "0 Dias" but is not coloured.
      if (!deadline.is_null() && deadline.to_long() <= 0)
        for (int c = 0; c < rec.ItemCount(); ++c) rec.Item(c).SetForeColor(ui::RGB(255, 0, 0));
    }
    // Removes from the highest position down, so the positions still to come stay right: for 2 and
    // 5, taking 2 out first would move the other row to 4.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
      rptCriticidade.Records().RemoveAt(*it);
    Cls_CodeJock().Load_Layout(*this, rptCriticidade);
    // Added once the saved layout has been applied, so purchases are grouped by document in
    // addition to what the layout brought.
    if (purchases) rptCriticidade.GroupsOrder().Add(rptCriticidade.Columns().Column(kDocument));
    // The result may be hidden behind the stretched filters, and the toggle brings it back. The
    // text must be exactly the one cmdMaisFiltros_Click sets.
    if (cmdMaisFiltros.Caption() == "<< &Mais Filtros") cmdMaisFiltros_Click();
    rptCriticidade.Populate();
    // The first row is taken only when there is one, as front() on an empty list is undefined.
    if (rptCriticidade.Rows().Count() > 0)
      rptCriticidade.SetFocusedRow(rptCriticidade.Rows().rows().front());
    // Counted after the removals, so the number agrees with the rows shown.
    show_count(rptCriticidade.Records().Count());
  } catch (const std::exception&) {
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, false, "frmCriticidade_Reposicao.cmdRefreshGrid_Click");
    return;
  }
  Marn_Generic::EndWork();
}

// Clears the code, the description and the product types. The warehouse and the balance boxes keep
// their state, and the grid waits for the next refresh.
void frmCriticidade_Reposicao::cmdLimpar_Click() {
  txtCodigo.SetText("");
  txtDescricao.SetText("");
  perTipoProduto.RemoveAll();
}

void frmCriticidade_Reposicao::cmdMaisFiltros_Click() {
  // The filters take the whole window while the result is out of the way.
  const bool stretch = cmdMaisFiltros.Caption().ends_with(">>");
  fraResultado.SetVisible(!stretch);
  cmdMaisFiltros.SetCaption(stretch ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

// Acts only on a return to the first tab. The result frame is restored before the filter tab is
// hidden, because the button that would bring it back is on that tab.
void frmCriticidade_Reposicao::tabNecessidade_Click() {
  if (tabNecessidade.Tab() != 0) return;
  if (cmdMaisFiltros.Caption() == "<< &Mais Filtros") cmdMaisFiltros_Click();
  tabNecessidade.SetTabVisible(1, false);
}

void frmCriticidade_Reposicao::cmdLegenda_Click() {
  // A fresh legend each time; ShowModal returns when its close button hides the form, and the
  // unload after it frees the instance.
  Forms().unload<frmCriticidade_Reposicao_Legenda>();
  Forms().get<frmCriticidade_Reposicao_Legenda>().ShowModal();
  Forms().unload<frmCriticidade_Reposicao_Legenda>();
}

// Product key of the first selected row, trimmed; empty when nothing is selected or when the row
// is a group heading or has no record.
std::string frmCriticidade_Reposicao::selected_product() {
  ui::ReportRow* row =
      rptCriticidade.SelectedRows().Count() > 0 ? &rptCriticidade.SelectedRows().Row(0) : nullptr;
  if (row == nullptr || row->GroupRow() || row->Record() == nullptr) return {};
  return vb::Trim(row->Record()->Item(kProduct).Value().text_or_empty());
}

// Any product form still open is unloaded before a command runs. The command text is upper-cased,
// so "Sair" is compared as "SAIR", and product commands are tried first; a true answer means the
// command is dealt with.
void frmCriticidade_Reposicao::CommandBars_Execute(ui::CommandBarControl& control) {
  Forms().unload<products::frmProduct_New>();
  const std::string key = vb::UCase(control.Parameter());
  if (tools::run_product_command(key, selected_product())) return;
  if (key == "SAIR") Unload();
}

frmCriticidade_Reposicao_Legenda::frmCriticidade_Reposicao_Legenda()
    : ui::Form("frmCriticidade_Reposicao_Legenda") {
  SetCaption(" Legenda Colunas");
  txtLegenda.SetMultiLine(true);
  txtLegenda.SetLocked(true);
  txtLegenda.SetText(
      "Lead-Time Seg: Informa, em dias, a SOMA de todos os Lead-Times dos processos SEGUINTES ao "
      "atual. Os lead-times seguintes variam dependendo do documento que está sendo analisado e "
      "de quem está precisando deste material, conforme segue:\r\n\r\n"
      "PEDIDO DE COMPRA: Se uma Ordem de Produção necessita deste material, os Lead-Times "
      "seguintes serão o Lead-Time de produção (origina-se do produto fabricado por esta OP) e o "
      "Lead-Time administrativo (fixo e parametrizável). Sendo assim, essa coluna irá exibir "
      "LEAD-TIME PRODUÇÃO + LEAD-TIME ADMINISTRATIVO.\r\n"
      "Se outro documento necessita deste material (pedido de venda, ordem de serviço, etc.), "
      "haverá apenas o Lead-Time administrativo como seguinte. Sendo assim, essa coluna irá "
      "exibir o LEAD-TIME ADMINISTRATIVO.\r\n"
      "Se nenhum documento necessita deste material (compra para estoque), não existe Lead-Time "
      "seguinte. Sendo assim, essa coluna irá exibir o valor \"0\".\r\n\r\n"
      "ORDEM DE PRODUÇÃO: Se outra Ordem de Produção necessita deste material, os Lead-Times "
      "seguintes serão o Lead-Time de produção desta outra OP (origina-se do produto fabricado "
      "por esta outra OP) e o Lead-Time administrativo (fixo e parametrizável). Sendo assim, essa "
      "coluna irá exibir LEAD-TIME PRODUÇÃO SEGUINTE + LEAD-TIME ADMINISTRATIVO.\r\n"
      "Se outro documento necessita deste material (pedido de venda, ordem de serviço, etc.), "
      "haverá apenas o Lead-Time administrativo como seguinte. Sendo assim, essa coluna irá "
      "exibir o LEAD-TIME ADMINISTRATIVO.\r\n"
      "Se nenhum documento necessita deste material (produção para estoque), não existe "
      "Lead-Time seguinte. Sendo assim, essa coluna irá exibir o valor \"0\".\r\n\r\n"
      "Data Limite: Data limite para a chegada do material (no caso de Pedidos de Compra) ou "
      "conclusão da fabricação (no caso de Ordem de Produção). É obtido através da [Data de "
      "Entrega] acordada no Pedido de Venda MENOS o [Lead-Time Seg] explicado acima.");
  // Hiding rather than unloading ends the modal display and leaves the unload to cmdLegenda_Click,
  // which still holds the form.
  cmdClose.Click = [this] { Hide(); };
  ui::Placement(*this).wide(txtLegenda).buttons({cmdClose});
}

void frmCriticidade_Reposicao_Legenda::Form_Load() { Voq_Proc::CenterForm(*this); }

}  // namespace purchasing::replenishment
