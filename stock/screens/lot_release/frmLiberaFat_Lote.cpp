/*
 * Lists lots on two tabs, one fed by production_lots and one by stock_lots, and takes a quantity
 * to invoice typed on a row. Each refresh handler runs its query, rebuilds its grid through bind
 * and then dresses the rows. Typed quantities pass through check_quantity before the grid accepts
 * them. cmdLiberar_Click collects the rows of rptOP that have a quantity, asks for confirmation,
 * checks the user's right, calls release_lots and opens the workbench on the orders that call
 * returns.
 */
#include "stock/screens/lot_release/frmLiberaFat_Lote.h"

#include <set>
#include <stdexcept>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/records_found.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "stock/lot_release/lot_release_store.h"
#include "stock/queries/screen_openers.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace stock::lot_release {

namespace {

constexpr const char* kNumber = "#,###,##0.00##";
constexpr ui::Color kRed = 255;
// Colours are packed as red plus green times 256 plus blue times 65536, so this one is red 191,
// green 219, blue 255. By the same rule 255 alone is pure red.
constexpr ui::Color kStatusBlue = 191 + 219 * 256 + 255 * 65536;
constexpr ui::Color kEditable = 224 + 224 * 256 + 224 * 65536;
constexpr const char* kNoRight = "Você não possui permissão para executar esta função.";

struct Shape {
  int width;
  int alignment;  // ui::vbLeftJustify, vbRightJustify or vbCenter
  bool hidden;
};

// Binds the grid to the result: one column per field, captioned by its name.
void bind(ui::ReportControl& grid, db::Recordset& rs, const std::vector<Shape>& shapes,
          int editable) {
  // Rows and columns are both rebuilt, so the grid follows the fields of the current result and a
  // second refresh does not add to the first.
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  for (int i = 0; i < rs.field_count(); ++i) {
    // Fields beyond the given shapes still get a column, with zero width and hidden. Handlers can
    // then read them by index, while nothing needs to be declared for their display.
    const Shape s = i < static_cast<int>(shapes.size()) ? shapes[i] : Shape{0, 0, true};
    ui::ReportColumn& c = grid.Columns().Add(i, rs.Fields(i).Name(), s.width * 12);
    c.SetAlignment(s.alignment);
    c.SetHeaderAlignment(s.alignment);
    // Editing is opened on the column here and on its items below, and closed on the others.
    // Grid-wide editing is switched on in the constructor, so these flags are what confine typing
    // to one column.
    c.SetEditable(i == editable);
    if (s.hidden) {
      c.SetVisible(false);
      // Hiding alone would leave the column on offer in the field chooser, from where the user
      // could bring it back.
      c.SetShowInFieldChooser(false);
    }
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = grid.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) {
      ui::ReportRecordItem& item = r.AddItem(rs.Fields(i).Value());
      item.SetEditable(i == editable);
    }
  }
}

// Null and empty cells get a blank caption rather than 0.00. The value is left as it is, because
// cmdLiberar_Click reads values and not captions.
void show_number(ui::ReportRecordItem& item) {
  const db::Value& v = item.Value();
  item.SetCaption(v.is_null() || v.is_empty() ? ""
                                              : vb::Format(vb::Variant(v.to_double()), kNumber));
}

std::string text_of(const ui::ReportRecord& r, int column) {
  return vb::Trim(r.Item(column).Value().text_or_empty());
}

bool ask(const char* question) {
  return ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, Voq_Proc::kMessageTitle) == ui::vbYes;
}

}  // namespace

frmLiberaFat_Lote::frmLiberaFat_Lote() : ui::Form("frmLiberaFat_Lote") {
  set_mdi_child(true);
  SetCaption("Liberação para Faturamento baseado em Lotes, Corrida ou N° Série");
  tabLiberacao.SetTabCaption(0, "Lotes Gerados por OP");
  tabLiberacao.SetTabCaption(1, "!!PROTÓTIPO!!");
  cmdRptPreview_OP.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cboAlmoxarifados.SetToolTipText("Ordenação dos Campos dentro do Relatório");
  ui::Placement(tabLiberacao, 0)
      .row()
      .field(chkFormatar)
      .field(cmdRefreshGrid_OP)
      .field(cmdRptPreview_OP)
      .done()
      .wide(rptOP);
  ui::Placement(fraAlmoxarifado).wide(cboAlmoxarifados);
  ui::Placement(fraOrigem).row().field(optLote_Todos).field(optLote_NF).field(optLote_OP);
  ui::Placement(tabLiberacao, 1)
      .row()
      .field(fraAlmoxarifado)
      .field(fraOrigem)
      .field(chkMesclar_Campos)
      .field(cmdRefreshGrid_LT)
      .done()
      .wide(rptItens);
  ui::Placement(*this).wide(tabLiberacao).buttons({cmdLiberar, cmdFechar}).wide(stdStatus);
  // The status bar's single panel; it is addressed as Panel(1) when the counts are written.
  stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  optLote_Todos.SetValue(true);
  for (ui::ReportControl* grid : {&rptOP, &rptItens}) {
    grid->SetAllowEdit(true);
    grid->SetEditOnClick(true);
  }
  cmdRefreshGrid_OP.Click = [this] { cmdRefreshGrid_OP_Click(); };
  cmdRefreshGrid_LT.Click = [this] { cmdRefreshGrid_LT_Click(); };
  cmdRptPreview_OP.Click = [this] { cmdRptPreview_OP_Click(); };
  cmdLiberar.Click = [this] { cmdLiberar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  // Both grids share check_quantity and differ in the key column they pass. That column also tells
  // the method which grid it is serving, so it must belong to the same grid as the record.
  rptOP.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column, ui::ReportRecordItem& item,
                               vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() == kOpFaturar) check_quantity(item.Record(), kOpSeliKey, value, cancel);
  };
  rptItens.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column,
                                  ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() == kLtFaturar) check_quantity(item.Record(), kLtSeliKey, value, cancel);
  };
}

void frmLiberaFat_Lote::Form_Load() {
  LoadCombo_Almoxarifados_New(cboAlmoxarifados, "", WarehouseFilters{}, "");
  if (cboAlmoxarifados.ListCount() > 0) cboAlmoxarifados.SetListIndex(0);
  core::RestoreWindowState(*this);
  stdStatus.SetBackColor(kStatusBlue);
  core::set_main_watermark(rptOP);
  core::set_main_watermark(rptItens);
  // Tab indexes start at zero, so the window opens on the second tab, the one holding rptItens.
  tabLiberacao.SetTab(1);
}

void frmLiberaFat_Lote::Form_Activate() { show_count(); }

void frmLiberaFat_Lote::Form_Unload(int&) { core::SaveWindowState(*this); }

void frmLiberaFat_Lote::show_count() {
  // Counts the rows of rptOP; the refresh of the other grid writes its own count into the same
  // panel.
  stdStatus.Panel(1).SetText(Voq_Proc::LocatedText(rptOP.Records().Count(), {"item", "itens"}));
}

void frmLiberaFat_Lote::cmdRefreshGrid_OP_Click() {
  Marn_Generic::BusyWork busy("");
  try {
    db::Recordset rs = production_lots(Session().Connection());
    const int L = ui::vbLeftJustify, R = ui::vbRightJustify, C = ui::vbCenter;
    // Shapes are matched by position to the fields of production_lots. Reordering that query means
    // reordering this list and the kOp column constants with it.
    bind(rptOP, rs,
         {{3, C, false},
          {7, L, false},
          {10, L, false},
          {7, C, false},
          {6, R, false},
          {7, C, false},
          {6, C, false},
          {6, R, false},
          {6, R, false},
          {6, R, false},
          {7, C, false},
          {7, C, false},
          {7, R, false},
          {7, R, false},
          {8, L, false}},
         kOpFaturar);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmLiberaFat_Lote.cmdRefreshGrid_OP_Click()");
    // Leaves before the dressing loop, which relies on a complete set of columns in the rows.
    return;
  }
  for (int i = 0; i < rptOP.Records().Count(); ++i) {
    ui::ReportRecord& r = rptOP.Records().Record(i);
    // bind adds plain items, so the checkbox, captions, colours and bold type have to be applied
    // again after each refresh.
    r.Item(kOpCheck).SetHasCheckbox(true);
    for (int c : {kOpSaldoLote, kOpFabricado, kOpPendente, kOpFaturar, kOpPvQtde, kOpPvPendente})
      show_number(r.Item(c));
    const db::Value& day = r.Item(kOpEmissao).Value();
    // The caption carries the day format; a null date is skipped and stays blank.
    if (!day.is_null()) r.Item(kOpEmissao).SetCaption(vb::Format(day, "dd/mm/yyyy"));
    r.Item(kOpPendente).SetForeColor(kRed);
    r.Item(kOpPendente).SetBold(true);
    r.Item(kOpFaturar).SetBold(true);
    r.Item(kOpFaturar).SetBackColor(kEditable);
  }
  rptOP.Populate();
  // Merging is optional. It comes after Populate, and the Redraw that follows brings its effect to
  // the screen.
  if (chkFormatar.Value() == 1) {
    Cls_CodeJock grid;
    grid.Merge_Rows(rptOP, kOpCodigo, true, {kOpProduto});
    grid.Merge_Rows(rptOP, kOpLote, true, {kOpSaldoLote});
  }
  rptOP.Redraw();
}

void frmLiberaFat_Lote::cmdRefreshGrid_LT_Click() {
  Marn_Generic::BusyWork busy("");
  const std::string warehouse = ui::selected_key(cboAlmoxarifados);
  // The inbound option is tested first, then production; with neither set, which includes the
  // option for all lots, the origin is Any.
  const LotOrigin origin = optLote_NF.Value()   ? LotOrigin::Inbound
                           : optLote_OP.Value() ? LotOrigin::Production
                                                : LotOrigin::Any;
  try {
    db::Recordset rs = stock_lots(Session().Connection(), warehouse, origin);
    const int L = ui::vbLeftJustify, R = ui::vbRightJustify, C = ui::vbCenter;
    // Fourteen shapes for the leading fields of stock_lots, by position; later fields, if there
    // are any, become hidden columns.
    bind(rptItens, rs,
         {{9, L, false},
          {16, L, false},
          {6, R, false},
          {6, C, false},
          {6, C, false},
          {6, C, false},
          {6, R, false},
          {6, R, false},
          {6, C, false},
          {6, C, false},
          {6, R, false},
          {6, R, false},
          {6, R, false},
          {9, L, false}},
         kLtFaturar);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmLiberaFat_Lote.cmdRefreshGrid_LT_Click()");
    return;
  }
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    ui::ReportRecord& r = rptItens.Records().Record(i);
    // Number formatting touches captions alone, so it must be repeated for the new records of each
    // refresh.
    for (int c : {kLtSaldoLote, kLtFaturar, kLtPvQtde, kLtPvPendente}) show_number(r.Item(c));
    r.Item(kLtPvPendente).SetForeColor(kRed);
    r.Item(kLtPvPendente).SetBold(true);
    r.Item(kLtFaturar).SetBold(true);
    r.Item(kLtFaturar).SetBackColor(kEditable);
  }
  rptItens.Populate();
  if (chkMesclar_Campos.Value() == 1) {
    Cls_CodeJock grid;
    grid.Merge_Rows(rptItens, kLtCodigo, true, {kLtProduto, kLtSaldoFisico});
    grid.Merge_Rows(rptItens, kLtLote, true, {kLtSaldoLote});
  }
  rptItens.Redraw();
  // Written here because show_count counts the other grid.
  stdStatus.Panel(1).SetText(Voq_Proc::LocatedText(rptItens.Records().Count(), {"item", "itens"}));
}

// Vets a typed quantity before the grid stores it. A refusal shows a warning and sets cancel; an
// accepted entry is replaced through value, which is passed by reference for that purpose.
void frmLiberaFat_Lote::check_quantity(ui::ReportRecord& record, int seli_column,
                                       vb::Variant& value, bool& cancel) {
  const std::string typed = vb::Trim(value.text_or_empty());
  const auto refuse = [&](const char* instruction, const char* content) {
    Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", Voq_Proc::kMessageTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, 0);
    cancel = true;
  };
  // Empty text is refused along with non-numeric text, so a quantity is taken back by typing 0,
  // which passes here and is skipped by cmdLiberar_Click.
  if (typed.empty() || !vb::IsNumeric(vb::Variant(typed)))
    return refuse("Conteúdo Inválido", "A quantidade informada é invalida");
  // Without a key in the SELI column there is no sales order to invoice against, so the row cannot
  // take a quantity at all.
  if (text_of(record, seli_column).empty())
    return refuse("Não há Pedido",
                  "O registro selecionado faz menção a uma OP que não possui pedido de venda "
                  "atrelado, não sendo possível faturá-lo.");
  const double shown = vb::CDbl(vb::Variant(typed));
  // The stored value is cut to two decimals, not rounded: 1.239 becomes 1.23, and that is what the
  // release uses. The caption is formatted from the typed number and reads 1.239.
  value = vb::Variant(vb::round_by_rule(shown, 2, vb::RoundingRule::Cut));
  // The key column passed in decides which grid's quantity column receives the caption.
  record.Item(seli_column == kOpSeliKey ? kOpFaturar : kLtFaturar)
      .SetCaption(vb::Format(vb::Variant(shown), kNumber));
}

void frmLiberaFat_Lote::cmdRptPreview_OP_Click() {
  grid_print::GridPrintOptions o;
  o.title = "Lotes Gerados por OP x Faturamento Pendente";
  o.landscape = true;
  o.preview_caption = Caption();
  grid_print::print_grid(rptOP, o);
}

// Gathers, asks, checks the right and only then writes. Any exit before release_lots leaves the
// database untouched by this method, and the typed quantities stay in the grid.
void frmLiberaFat_Lote::cmdLiberar_Click() {
  std::vector<ReleaseLine> lines;
  std::set<std::string> series, types;
  for (int i = 0; i < rptOP.Rows().Count(); ++i) {
    const ui::ReportRecord* r = rptOP.Rows().Row(i).Record();
    // Rows without a record have no cells to read.
    if (r == nullptr) continue;
    const db::Value& q = r->Item(kOpFaturar).Value();
    const double quantity = q.is_null() || q.is_empty() ? 0.0 : q.to_double();
    // Null and empty quantities were turned into zero above, so they drop out here together with
    // typed zeros and negative numbers.
    if (quantity <= 0) continue;
    // Filled by position: lot, quantity, SELI key, VIVI key. A change in the order of the
    // ReleaseLine fields must be followed here, as three of them are plain text and could be
    // swapped unnoticed.
    lines.push_back(
        {text_of(*r, kOpLote), quantity, text_of(*r, kOpSeliKey), text_of(*r, kOpViviKey)});
    // Series and types are gathered as raw text and a blank counts as a value of its own: a row
    // with a blank series beside one with series 1 makes two and raises the question below.
    series.insert(r->Item(kOpSerie).Value().text_or_empty());
    types.insert(r->Item(kOpMoty).Value().text_or_empty());
  }
  if (lines.empty()) {
    ui::MsgBox(kNothingTyped, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  // These two questions appear only when the chosen rows mix series or types; the general
  // confirmation is asked in each case. A no to any of them ends the release.
  if (series.size() > 1 && !ask(kTwoSeries)) return;
  if (types.size() > 1 && !ask(kTwoTypes)) return;
  if (!ask(kConfirm)) return;
  // Releasing writes the orders as the workbench's own release does: the same right.
  if (!Cls_Security().rights_on_form("frmFaturamento", Session().UserKey).Inclusao) {
    ui::MsgBox(kNoRight, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  Release done;
  try {
    done = release_lots(Session().Connection(), lines);
  } catch (const std::runtime_error& e) {
    // Database errors are sorted out first and go to the common error handler. The remaining
    // runtime errors have their text shown to the user as it stands, so release_lots must word
    // them for the user.
    if (dynamic_cast<const db::Error*>(&e) != nullptr) {
      Marn_Generic::HandleError(true, false, "frmLiberaFat_Lote.cmdLiberar_Click()");
      return;
    }
    ui::MsgBox(e.what(), ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmLiberaFat_Lote.cmdLiberar_Click()");
    return;
  }
  // A fresh workbench listing exactly the released orders.
  const auto& open = stock_screen_openers().released_orders;
  // The release has already been done at this point; without an opener the user misses the
  // workbench, not the released orders.
  if (!open) return core::services::show_not_built("Faturamento");
  open(done.tag, done.orders);
}

void install_lot_release_screen() {
  // The workbench reaches this screen through a hook, which spares it a dependency on the stock
  // code. Repeated calls go to the shared instance rather than building a second window.
  core::services::install(invoicing::workbench_dialogs().lot_release,
                          [] { Forms().get<frmLiberaFat_Lote>().Show(); });
}

}  // namespace stock::lot_release
