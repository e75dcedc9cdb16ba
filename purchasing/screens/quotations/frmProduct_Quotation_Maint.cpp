/*
 * Runs the quotation list from filter to command. The constructor places and wires the controls
 * and sets the starting filters; the command bar is built when the form loads. A refresh turns the
 * filter controls into a BrowseFilter, queries the store and rebuilds the grid's columns and
 * records from the result, so field positions in that query are a contract shared with the column
 * constants and the look table. Commands then read the grid: some act on the first selected row,
 * the two generating ones on the ticked rows. Each needs a filled grid, except for entering a new
 * quotation and leaving.
 */
#include "purchasing/screens/quotations/frmProduct_Quotation_Maint.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/records_found.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/quotations/Cls_Product_Quotation.h"
#include "purchasing/quotations/quotation_store.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/quotations/frmSC_Maintenance.h"
#include "purchasing/screens/quotations/quotation_commands.h"
#include "purchasing/screens/quotations/quotation_fields.h"

namespace purchasing::quotations {

namespace {

// An alignment of -1 means that the column keeps the grid's own alignment.
struct ColumnLook {
  int alignment;
  int width;
};
// Indexed by field position in the browse result, so a field inserted in the query needs an entry
// inserted here. The 16 entries cover fields 0 to 15; later ones, among them the key (16) and the
// supplier (17), are hidden and kept out of the field chooser.
constexpr ColumnLook kColumns[] = {{-1, 2},
                                   {ui::vbCenter, 4},
                                   {ui::vbCenter, 8},
                                   {ui::vbCenter, 8},
                                   {-1, 10},
                                   {-1, 14},
                                   {-1, 12},
                                   {ui::vbRightJustify, 8},
                                   {ui::vbRightJustify, 8},
                                   {ui::vbRightJustify, 8},
                                   {ui::vbCenter, 9},
                                   {ui::vbCenter, 9},
                                   {ui::vbRightJustify, 10},
                                   {ui::vbRightJustify, 10},
                                   {ui::vbRightJustify, 10},
                                   {-1, 10}};

}  // namespace

// The bar's images are loaded here because Criar_CommandBars, run at load, finds them by key. The
// starting filters come last, once the controls are placed and wired.
frmProduct_Quotation_Maint::frmProduct_Quotation_Maint() : ui::Form("frmProduct_Quotation_Maint") {
  SetCaption("Manutenção de Cotações de Produtos e Serviços");
  forms::search::attach_product_lookup(perProduto);
  perDistributor.SetCodeWidth(6);
  perDistributor.SetZeroFill(true);
  // The lookup works on the very field it belongs to, so the lambda holds this and must not
  // outlive the form.
  perDistributor.Search = [this](std::string& key, bool& found, int mode) {
    resolve_supplier(perDistributor, key, found, mode);
  };
  tmrResize.SetInterval(100);
  tmrResize.SetEnabled(false);
  // These names must match the image column of the button table in Criar_CommandBars; the exit
  // button uses "Fechar" although its command is "Sair".
  for (const char* key : {"Novo", "Detalhes", "Excluir", "Solicitar_SC", "Gerar_PC", "SC_Emitidas",
                          "PC_Emitidos", "Fechar"})
    imgList.Add(-1, key);
  build_layout();
  wire();
  defaults();
}

// Fills the frames first and then places the frames on the form: filters on top, the buttons below
// them, then the results and the status bar.
void frmProduct_Quotation_Maint::build_layout() {
  ui::Placement(fraProduto).wide(perProduto);
  ui::Placement(fraFornecedor).wide(perDistributor);
  ui::Placement(fraPeriodo)
      .row()
      .field(optData_Cotacao)
      .field(optData_Emissao)
      .done()
      .field(drgCadastro);
  ui::Placement(fraPosicao)
      .field(optPosicao_Aberto)
      .field(optPosicao_Cotado)
      .field(optPosicao_Todas);
  ui::Placement(fraSC).field(optSC_Emitida).field(optSC_Nao_Emitida).field(optSC_Todas);
  ui::Placement(fraPC).field(optPC_Emitida).field(optPC_Nao_Emitida).field(optPC_Todas);
  ui::Placement(fraLabel)
      .row()
      .field(txtRequisicao)
      .field(cmdRequ_Add)
      .field(cmdRequ_Remove)
      .done()
      .field(cboRequisicao);
  ui::Placement(fraBotoes).buttons({cmdMaisFiltros, cmdRefreshGrid, cmdLimpar});
  ui::Placement(panRpt)
      .row()
      .field(cmdMarcar)
      .field(cmdDesmarcar)
      .field(cmdCollapse)
      .field(cmdExpand)
      .field(cmdField)
      .field(cmdRptPreview)
      .field(cmdExportCSV);
  ui::Placement(fraResultado).wide(panRpt).wide(rptCotacao);
  ui::Placement(*this)
      .wide(CommandBars)
      .row()
      .field(fraProduto)
      .field(fraFornecedor)
      .field(fraPeriodo)
      .done()
      .row()
      .field(fraPosicao)
      .field(fraSC)
      .field(fraPC)
      .field(fraLabel)
      .done()
      .wide(fraBotoes)
      .wide(fraResultado)
      .wide(stdStatus);
}

// The handlers capture this, which holds because the controls are members of the form and go away
// with it.
void frmProduct_Quotation_Maint::wire() {
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  cmdRequ_Add.Click = [this] { cmdRequ_Add_Click(); };
  cmdRequ_Remove.Click = [this] { cmdRequ_Remove_Click(); };
  // Enter in the requisition box works like the Add button, so several can be typed without the
  // mouse.
  txtRequisicao.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) cmdRequ_Add_Click();
  };
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  rptCotacao.SelectionChanged = [this] { Habilitar_Comandos(); };
  // Several rows can be selected, but selected() takes the first one only; commands on many
  // quotations go by the ticks.
  rptCotacao.SetMultipleSelection(true);
  tmrResize.Tick = [this] { tmrResize.SetEnabled(false); };
  // Works on the same column that ticked_for reads, so marking every row makes all of them
  // candidates for the generated document.
  cmdMarcar.Click = [this] { Cls_CodeJock().Marcar(rptCotacao, kMark); };
  cmdDesmarcar.Click = [this] { Cls_CodeJock().Desmarcar(rptCotacao, kMark); };
  cmdCollapse.Click = [this] {
    ui::BusyPointer busy;
    Cls_CodeJock().Report_CollapseGroups(rptCotacao.Rows());
  };
  cmdExpand.Click = [this] {
    ui::BusyPointer busy;
    Cls_CodeJock().Report_ExpandGroups(rptCotacao);
  };
  cmdField.Click = [this] { frmFieldChooser::ShowFor(*this, rptCotacao); };
  cmdRptPreview.Click = [this] {
    grid_print::GridPrintOptions o;
    o.title = "Manutenção de Cotações de Produtos e Serviços";
    o.preview_caption = Caption();
    grid_print::print_grid(rptCotacao, o);
  };
  cmdExportCSV.Click = [this] {
    cdlDialog.SetDialogTitle("Indique o local para salvar o arquivo...");
    cdlDialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
    // Blanked so that an earlier export's path isn't taken for a new choice when the dialog is
    // cancelled; the test below then returns without writing.
    cdlDialog.SetFileName("");
    cdlDialog.ShowSave();
    std::string path = cdlDialog.FileName();
    if (cdlDialog.FileTitle().empty() || path.empty()) return;
    ui::BusyPointer busy;
    if (Cls_CodeJock().ExportCSV(rptCotacao, path))
      Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                               "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                               Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                               Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
  };
  struct Tip {
    ui::CommandButton* button;
    const char* text;
  };
  for (Tip t :
       {Tip{&cmdRptPreview, "Imprimir em tela o resultado do da pesquisa"},
        Tip{&cmdField, "Personalizar exibição de campos"}, Tip{&cmdCollapse, "Recolher grupos"},
        Tip{&cmdExpand, "Expandir grupos"}, Tip{&cmdExportCSV, "Exportar para arquivo tipo CSV"},
        Tip{&cmdMarcar, "Marcar Todos os Registros"},
        Tip{&cmdDesmarcar, "Desmarcar Todos os Registros"}})
    t.button->SetToolTipText(t.text);
}

// Used at construction and by the clear button. The result is today's quotations by issue date,
// without a price and used by neither a request nor an order. It leaves the product, supplier and
// requisition lists alone.
void frmProduct_Quotation_Maint::defaults() {
  drgCadastro.SetStartDate(vb::Date());
  drgCadastro.SetEndDate(vb::Date());
  optData_Emissao.SetValue(true);
  optPosicao_Aberto.SetValue(true);
  optSC_Nao_Emitida.SetValue(true);
  optPC_Nao_Emitida.SetValue(true);
}

// Old bars are deleted first, so calling this again doesn't double the buttons. The ids are what
// Habilitar_Comandos switches on and off; the key becomes the parameter that CommandBars_Execute
// compares in upper case, e.g. "Gerar_PC" arrives there as "GERAR_PC". Rename either one in both
// places.
void frmProduct_Quotation_Maint::Criar_CommandBars() {
  CommandBars.DeleteAll();
  CommandBars.SetIcons(&imgList);
  ui::CommandBar& bar = CommandBars.Add("Cotacao", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  bar.SetShowTextBelowIcons(true);
  struct Button {
    int id;
    const char* caption;
    const char* key;
    const char* image;
    bool group;
  };
  // Display order is table order, not id order; with the group flags the bar reads 10 20 30, then
  // 40 60, then 50 70, then 80.
  for (const Button& b : {Button{10, "Nova Cotação", "Novo", "Novo", false},
                          Button{20, "Detalhar Cotação", "Detalhes", "Detalhes", false},
                          Button{30, "Excluir Cotação", "Excluir", "Excluir", false},
                          Button{40, "Solicitar Cotação", "Solicitar_SC", "Solicitar_SC", true},
                          Button{60, "Gerar Pedido", "Gerar_PC", "Gerar_PC", false},
                          Button{50, "Cotações Solicitadas", "SC_Emitidas", "SC_Emitidas", true},
                          Button{70, "Pedidos Emitidos", "PC_Emitidos", "PC_Emitidos", false},
                          Button{80, "Sair", "Sair", "Fechar", true}}) {
    ui::CommandBarControl& c = bar.Controls().Add(ui::xtpControlButton, b.id, b.caption);
    c.SetParameter(b.key);
    c.SetIconId(imgList.IndexOf(b.image));
    c.SetStyle(ui::xtpButtonIconAndCaption);
    c.SetBeginGroup(b.group);
  }
}

// The bar must exist before Habilitar_Comandos runs, since that skips ids it can't find and the
// buttons would keep their initial state.
void frmProduct_Quotation_Maint::Form_Load() {
  core::RestoreWindowState(*this);
  Criar_CommandBars();
  Habilitar_Comandos();
  core::set_main_watermark(rptCotacao, 2);
  // Leaves exactly one panel, the one in which a refresh shows the number of quotations found.
  stdStatus.ClearPanels();
  stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  stdStatus.SetBackColor(ui::RGB(191, 219, 255));
}

void frmProduct_Quotation_Maint::Form_Activate() { tmrResize.SetEnabled(true); }

void frmProduct_Quotation_Maint::Form_Deactivate() { frmFieldChooser::CloseUnlessActive(); }

void frmProduct_Quotation_Maint::Form_Unload(int&) { core::SaveWindowState(*this); }

// The query runs before the grid is cleared, so a failing query leaves the previous rows in place.
// Errors are handled here and don't reach the callers, which include the commands that refresh
// after a change.
void frmProduct_Quotation_Maint::cmdRefreshGrid_Click() {
  ui::BusyPointer busy;
  try {
    store::BrowseFilter f;
    for (int i = 0; i < perProduto.ListCount(); ++i) f.products.push_back(perProduto.GetPkey(i));
    for (int i = 0; i < perDistributor.ListCount(); ++i)
      f.suppliers.push_back(perDistributor.GetPkey(i));
    f.from = drgCadastro.StartDate();
    // A missing end falls back to the start, and a missing start to today: a start of 10 March
    // without an end asks for that one day.
    f.to = drgCadastro.EndDate().value_or(f.from.value_or(vb::Date()));
    // With neither date option chosen, no start goes into the filter, whatever the range control
    // shows.
    if (!optData_Cotacao.Value() && !optData_Emissao.Value()) f.from.reset();
    f.by_quotation_date = optData_Cotacao.Value();
    // In these three fields 2 means no restriction and is also the result when no option is set.
    // For price, 0 is open and 1 quoted; for request and order, 0 is issued and 1 not issued. The
    // starting filters therefore give 0, 1 and 1.
    f.price = optPosicao_Aberto.Value() ? 0 : optPosicao_Cotado.Value() ? 1 : 2;
    f.request = optSC_Emitida.Value() ? 0 : optSC_Nao_Emitida.Value() ? 1 : 2;
    f.order = optPC_Emitida.Value() ? 0 : optPC_Nao_Emitida.Value() ? 1 : 2;
    for (int i = 0; i < cboRequisicao.ListCount(); ++i)
      f.requisitions.push_back(cboRequisicao.List(i));
    db::Recordset rs = store::browse(Session().Connection(), f);
    rptCotacao.Records().DeleteAll();
    rptCotacao.Columns().DeleteAll();
    const int count = rs.field_count();
    for (int i = 0; i < count; ++i) {
      ui::ReportColumn& c = rptCotacao.Columns().Add(i, rs.Fields(i).Name(), 8);
      if (i < static_cast<int>(std::size(kColumns))) {
        if (kColumns[i].alignment >= 0) {
          c.SetAlignment(kColumns[i].alignment);
          c.SetHeaderAlignment(kColumns[i].alignment);
        }
        c.SetWidth(kColumns[i].width);
        // Fields 0 to 11 show at first; 12 to 15 start hidden but aren't taken out of the field
        // chooser.
        c.SetVisible(i < 12);
      } else {
        c.SetVisible(false);
        c.SetShowInFieldChooser(false);
      }
      // The tick column stays a plain narrow column: sorting or grouping by it would mean nothing
      // to the user.
      if (i == kMark) {
        c.SetSortable(false);
        c.SetGroupable(false);
        c.SetResizable(false);
      }
    }
    for (; !rs.EOF_(); rs.MoveNext()) {
      ui::ReportRecord& r = rptCotacao.Records().Add();
      // Items are added in field order, so an item's index equals its field's index; kKey and
      // kSupplier rely on it, and the query must return at least 18 fields.
      for (int i = 0; i < count; ++i) r.AddItem(rs.Fields(i).Value());
    }
    // Needs the columns just added, so it can't move up before the loop that creates them.
    Cls_CodeJock().Load_Layout(*this, rptCotacao);
    // The results may be hidden behind the extra filters; running the toggle shows them and keeps
    // its caption in step.
    if (!fraResultado.Visible()) cmdMaisFiltros_Click();
    for (int i = 0; i < rptCotacao.Records().Count(); ++i) {
      ui::ReportRecord& r = rptCotacao.Records().Record(i);
      r.Item(kMark).SetHasCheckbox(true);
      // Only captions are formatted. The values stay as queried, which is what selected() and
      // ticked_for read.
      auto show = [&](int c, const std::string& text) { r.Item(c).SetCaption(text); };
      auto format = [&](int c, const char* f) {
        const db::Value& v = r.Item(c).Value();
        show(c, v.is_null() ? std::string() : vb::Format(v, f));
      };
      format(2, "dd/MM/yyyy");
      format(3, "dd/MM/yyyy");
      format(7, "Currency");
      format(8, "##,###,##0.000");
      const db::Value& days = r.Item(9).Value();
      // A null counts as zero and a fraction is cut off, not rounded: 7.9 shows as "7 Dias" and
      // null as "0 Dias".
      show(9, std::to_string(days.is_null() ? 0 : static_cast<long>(days.to_double())) + " Dias");
      for (int c : {12, 13}) {
        const db::Value& v = r.Item(c).Value();
        // A null leaves the cell blank instead of showing a lone percent sign.
        show(c, v.is_null() ? std::string() : vb::Format(v, "Standard") + "%");
      }
    }
    rptCotacao.Populate();
    // The rebuilt grid may have lost its selection, so the buttons are set again from what is
    // selected now.
    Habilitar_Comandos();
    if (stdStatus.PanelCount() == 0) stdStatus.AddPanel();
    stdStatus.Panel(1).SetText(
        Voq_Proc::LocatedText(rptCotacao.Records().Count(), {"cotação", "cotações", true}));
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmProduct_Quotation_Maint.cmdRefreshGrid_Click");
  }
}

// Resets the filters only; the rows on screen stay until the next refresh.
void frmProduct_Quotation_Maint::cmdLimpar_Click() {
  perProduto.RemoveAll();
  perDistributor.RemoveAll();
  defaults();
  txtRequisicao.SetText("");
  cboRequisicao.Clear();
}

// The button's caption is the state: ending in ">>" means the results are showing and this click
// hides them. Changing either text without the test breaks the toggle, and the initial caption
// must keep its ">>" ending too.
void frmProduct_Quotation_Maint::cmdMaisFiltros_Click() {
  const bool more = cmdMaisFiltros.Caption().ends_with(">>");
  fraResultado.SetVisible(!more);
  panRpt.SetVisible(!more);
  cmdMaisFiltros.SetCaption(more ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

// Selects the new entry so that it shows in the closed list, and puts the cursor back for the next
// one. The focus is moved only if the box can take it.
void frmProduct_Quotation_Maint::cmdRequ_Add_Click() {
  cboRequisicao.AddItem(txtRequisicao.Text());
  txtRequisicao.SetText("");
  cboRequisicao.SetListIndex(cboRequisicao.ListCount() - 1);
  if (txtRequisicao.can_take_focus()) txtRequisicao.SetFocus();
}

// Empties the whole list, not just the entry shown.
void frmProduct_Quotation_Maint::cmdRequ_Remove_Click() { cboRequisicao.Clear(); }

// Group headings give the empty pair, so callers only need to test the key. A null number becomes
// 0. The const_cast is there for the grid's non-const accessors; nothing is changed through it.
std::pair<std::string, long long> frmProduct_Quotation_Maint::selected() const {
  auto& grid = const_cast<ui::ReportControl&>(rptCotacao);
  if (grid.SelectedRows().Count() == 0) return {};
  ui::ReportRow& row = grid.SelectedRows().Row(0);
  if (row.GroupRow() || row.Record() == nullptr) return {};
  return {
      vb::Trim(row.Record()->Item(kKey).Value().text_or_empty()),
      row.Record()->Item(kId).Value().is_null() ? 0 : row.Record()->Item(kId).Value().to_long()};
}

// Entering a new quotation needs no row; the other listed commands need a selected quotation, even
// the two that go by the ticks. The exit button (80) is not touched.
void frmProduct_Quotation_Maint::Habilitar_Comandos() {
  if (ui::CommandBarControl* c = bar_control(10)) c->SetEnabled(true);
  const bool any = !selected().first.empty();
  for (int id : {20, 30, 40, 50, 60, 70})
    if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(any);
}

void frmProduct_Quotation_Maint::invalid(const std::string& text) {
  Voq_Proc::ShowTaskDialog(&tskDialog, "Seleção Inválida", text, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

// All or nothing: the first ticked row that breaks a rule shows its message and gives an empty
// list, so no document is started with part of the ticks.
std::vector<std::string> frmProduct_Quotation_Maint::ticked_for(bool purchase_order) {
  std::vector<std::string> keys;
  std::string supplier;
  db::Connection& conn = Session().Connection();
  for (ui::ReportRow* row : rptCotacao.Rows()) {
    if (row->GroupRow() || row->Record() == nullptr) continue;
    ui::ReportRecord& r = *row->Record();
    if (!r.Item(kMark).Checked()) continue;
    const std::string its = vb::Trim(r.Item(kSupplier).Value().text_or_empty());
    // Suppliers are compared without regard to case, so "d01" and "D01" are the same one.
    if (!supplier.empty() && vb::UCase(its) != vb::UCase(supplier)) {
      invalid(
          "As cotações marcadas para geração da solicitação não pertencem ao mesmo fornecedor. "
          "Marque cotações do mesmo fornecedor para que a solicitação possa ser gerada.");
      return {};
    }
    if (supplier.empty()) supplier = its;
    const long long id = r.Item(kId).Value().is_null() ? 0 : r.Item(kId).Value().to_long();
    // Asked of the database for each ticked row, so a use recorded since the last refresh is
    // noticed as well. Being used by a request doesn't block an order, nor the other way round.
    if (purchase_order ? store::used_by_order(conn, id) : store::used_by_request(conn, id)) {
      invalid(purchase_order
                  ? "Uma ou mais cotações marcadas já geraram um pedido de compra, não sendo "
                    "permitido uma nova geração."
                  : "Uma ou mais cotações marcadas já geraram uma solicitação de cotação, não "
                    "sendo permitido uma nova geração.");
      return {};
    }
    keys.push_back(vb::Trim(r.Item(kKey).Value().text_or_empty()));
  }
  // Reached with no keys only when nothing was ticked, because the refusals above return on their
  // own.
  if (keys.empty())
    invalid(
        "Nenhuma cotação foi marcada para que a solicitação pudesse ser gerada. Marque uma ou "
        "mais cotações do mesmo fornecedor e tente novamente.");
  return keys;
}

// An empty list has already been explained to the user by ticked_for. The request form is loaded
// before it gets the keys and shown once it is filled.
void frmProduct_Quotation_Maint::Gerar_SC_Marcadas() {
  const std::vector<std::string> keys = ticked_for(false);
  if (keys.empty()) return;
  Forms().unload<frmProduct_Request>();
  frmProduct_Request& form = Forms().get<frmProduct_Request>();
  form.Load();
  form.Cotacao_To_SC(keys);
  form.ShowModal();
  Forms().unload<frmProduct_Request>();
}

// Uses the same form as Gerar_SC_Marcadas, but has the ticks checked against orders and the form
// prepared as a purchase order.
void frmProduct_Quotation_Maint::Gerar_PC_Marcadas() {
  const std::vector<std::string> keys = ticked_for(true);
  if (keys.empty()) return;
  Forms().unload<frmProduct_Request>();
  frmProduct_Request& form = Forms().get<frmProduct_Request>();
  form.Load();
  form.Cotacao_To_Buy_Order(keys);
  form.ShowModal();
  Forms().unload<frmProduct_Request>();
}

// The selection is read once, before a command can refresh the grid and change it. The list is
// refreshed only when the entry form or the deletion reports true.
void frmProduct_Quotation_Maint::CommandBars_Execute(ui::CommandBarControl& control) {
  const auto [key, id] = selected();
  const std::string command = vb::UCase(control.Parameter());
  if (command == "NOVO") {
    if (open_quotation_entry("", "")) cmdRefreshGrid_Click();
  } else if (command == "DETALHES") {
    if (!key.empty() && open_quotation_entry("", key)) cmdRefreshGrid_Click();
  } else if (command == "EXCLUIR") {
    // Checked again here, so the command does nothing without a quotation even if it is run while
    // its button should be disabled.
    if (key.empty()) return;
    if (Voq_Proc::ShowTaskDialog(
            &tskDialog, "Excluir Cotação", "Deseja excluir esse registro de cotação?", "",
            core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
            Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
      return;
    try {
      if (Cls_Product_Quotation().Delete(key)) cmdRefreshGrid_Click();
    } catch (const std::exception&) {
      Marn_Generic::HandleError(true, false, "frmProduct_Quotation_Maint.Excluir");
    }
  } else if (command == "SOLICITAR_SC") {
    Gerar_SC_Marcadas();
  } else if (command == "GERAR_PC") {
    Gerar_PC_Marcadas();
  } else if (command == "SC_EMITIDAS") {
    if (key.empty()) return;
    Forms().unload<frmSC_Maintenance>();
    frmSC_Maintenance& requests = Forms().get<frmSC_Maintenance>();
    requests.Load();
    // The other window filters by the quotation's number, not its key. Its start date is cleared
    // so that the default period can't leave out older requests, and it is refreshed once the
    // filters are set. It is shown without blocking this form.
    requests.txtID_Cotacao.SetValue(static_cast<double>(id));
    requests.dtrPeriodo.SetStartDate(std::nullopt);
    requests.Show();
    requests.cmdRefreshGrid_Click();
  } else if (command == "PC_EMITIDOS") {
    if (key.empty()) return;
    Forms().unload<frmProduct_Request_Maintenance>();
    frmProduct_Request_Maintenance& orders = Forms().get<frmProduct_Request_Maintenance>();
    orders.Load();
    orders.txtID_Cotacao.SetValue(static_cast<double>(id));
    // Cleared for the same reason as for the requests: an order from any earlier date should be
    // listed.
    orders.dtrPeriodo.SetStartDate(std::nullopt);
    orders.Show();
    orders.cmdRefreshGrid_Click();
  } else if (command == "SAIR") {
    // Kept as the last step, as nothing should use the form once it is unloaded; Form_Unload saves
    // the window's state on the way.
    Unload();
  }
}

}  // namespace purchasing::quotations
