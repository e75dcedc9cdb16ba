/*
 * Shows the lines of one count in a grid and works on those loaded records afterwards. SetInv_Pkey
 * has to come first, since it supplies the process and the warehouse the other methods query with.
 * Load_Grid rebuilds the grid from the database; cmdDiferencas_Click then overwrites three columns
 * in the grid alone, so the next Load_Grid brings the stored figures back. The Column enum, the
 * kLooks table and the fields of the count_detail recordset are matched purely by position and
 * must keep the same order.
 */
#include "stock/screens/inventory/frmInventory_Detail.h"

#include <vector>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/session_context.h"
#include "core/text/records_found.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"
#include "security/rights/Cls_Security.h"
#include "stock/inventory/count_store.h"
#include "stock/inventory/inventory_store.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {
namespace {

constexpr const char* kQty = "#,###,##0.0000";
constexpr const char* kMoney = "Currency";
// Equals the number of entries in the Column enum, from kCode at 0 to kProductKey at 14; a new
// column has to be added to the enum, the table and the query alike.
constexpr int kColumns = 15;

struct ColumnLook {
  int width;
  int alignment;
  const char* format;  // nullptr: as the grid shows the value
};
// Entry i describes Column i. The two keys at the end have width 0 and are also hidden by
// Load_Grid.
constexpr ColumnLook kLooks[kColumns] = {
    {140, ui::vbLeftJustify, nullptr},  {240, ui::vbLeftJustify, nullptr},
    {110, ui::vbRightJustify, kQty},    {90, ui::vbRightJustify, kQty},
    {110, ui::vbRightJustify, kMoney},  {145, ui::vbCenter, nullptr},
    {120, ui::vbCenter, "dd/MM/yyyy"},  {140, ui::vbCenter, nullptr},
    {110, ui::vbRightJustify, nullptr}, {110, ui::vbRightJustify, kQty},
    {110, ui::vbRightJustify, kMoney},  {100, ui::vbCenter, nullptr},
    {200, ui::vbLeftJustify, nullptr},  {0, ui::vbLeftJustify, nullptr},
    {0, ui::vbLeftJustify, nullptr}};

// Null and empty values count as zero, so a line without a cost or difference adds nothing to a
// total.
double number(const db::Value& v) { return v.is_null() || v.is_empty() ? 0 : v.to_double(); }

// The cell keeps the full double and only the caption is rounded: 12.34567 is shown with four
// decimals under kQty, yet later sums use 12.34567. Setting both matters because the caption is
// separate text that would otherwise still show the old figure.
void set_cell(ui::ReportRecord& r, int column, double value) {
  ui::ReportRecordItem& item = r.Item(column);
  item.SetValue(value);
  item.SetCaption(
      vb::Format(vb::Variant(value), kLooks[column].format ? kLooks[column].format : kQty));
}

}  // namespace

frmInventory_Detail::frmInventory_Detail() : ui::Form("frmInventory_Detail") {
  SetCaption("Detalhes da Contagem");
  // The list starts restricted to active products that are not disposable; clearing a box widens
  // it at the next Load_Grid.
  chkAtivo.SetValue(1);
  chkDescartavel.SetValue(1);
  ui::Placement(fraContagem)
      .row()
      .field(optContagem[0])
      .field(optContagem[1])
      .field(optContagem[2]);
  ui::Placement(*this)
      .row()
      .field("Inventário:", panInventario)
      .field("Almoxarifado:", panAlmoxarifado)
      .done()
      .wide(fraContagem)
      .row()
      .field(chkAtivo)
      .field(chkDescartavel)
      .done()
      .wide(rptProduct)
      .wide(panMemo)
      .row()
      .field(lblQtde)
      .field("Custo Total:", panTotal)
      .done()
      .buttons({cmdRefresh_Grid, cmdDiferencas, cmdExportCSV, cmdPrint, cmdRemove, cndCancelar});
  rptProduct.SelectionChanged = [this] {
    // There may be no focused row, or one without a record; the memo then keeps its last text.
    ui::ReportRow* row = rptProduct.FocusedRow();
    if (row && row->Record())
      panMemo.SetCaption(row->Record()->Item(kMemo).Value().text_or_empty());
  };
  cmdRefresh_Grid.Click = [this] { Load_Grid(); };
  cmdDiferencas.Click = [this] { cmdDiferencas_Click(); };
  cmdExportCSV.Click = [this] {
    if (registers::browser_tools::export_csv(rptProduct))
      Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                               "O arquivo CSV foi gerado com sucesso!", "", Voq_Proc::kMessageTitle,
                               Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                               Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
  };
  cmdPrint.Click = [this] { grid_print::print_grid(rptProduct, Caption()); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cndCancelar.Click = [this] { Unload(); };
}

// The warehouse is remembered because cmdDiferencas_Click asks for balances in it. An unknown
// process leaves it empty.
void frmInventory_Detail::SetInv_Pkey(const std::string& key) {
  process_ = key;
  const auto p = inventory::load_process(Session().Connection(), key);
  warehouse_ = p ? p->warehouse : std::string();
  panAlmoxarifado.SetCaption(inventory::warehouse_description(Session().Connection(), warehouse_));
}

// Turns the zero-based option button into the count number the store expects: the second button
// gives 2. With no button set it falls back to the first count.
int frmInventory_Detail::count() const {
  for (int i = 0; i < 3; ++i)
    if (optContagem[i].Value()) return i + 1;
  return 1;
}

void frmInventory_Detail::Load_Grid() {
  Marn_Generic::BeginWork("Carregando listagem...");
  panMemo.SetCaption("");
  rptProduct.Records().DeleteAll();
  // Columns are recreated on each load because their headings come from the recordset.
  rptProduct.Columns().DeleteAll();
  db::Recordset rs = inventory::count_detail(Session().Connection(), process_, count(),
                                             chkAtivo.Value() == 1, chkDescartavel.Value() == 1);
  for (int i = 0; i < kColumns; ++i) {
    // The field name becomes the heading, so renaming a field in the query changes what the user
    // reads.
    auto& c = rptProduct.Columns().Add(i, rs.Fields(i).Name(), kLooks[i].width);
    c.SetAlignment(kLooks[i].alignment);
    c.SetHeaderAlignment(kLooks[i].alignment);
    // Both keys stay in each record though hidden: cmdRemove_Click needs the two of them and
    // cmdDiferencas_Click the product key. A visible column therefore has to go before kLineKey.
    if (i >= kLineKey) c.SetVisible(false);
  }
  // Currency adds in fixed decimals, so ten lines of 0.10 total exactly 1.00, which a running
  // double would not guarantee.
  vb::Currency total;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = rptProduct.Records().Add();
    for (int i = 0; i < kColumns; ++i) {
      const db::Value v = rs.Fields(i).Value();
      ui::ReportRecordItem& item = r.AddItem(v);
      if (kLooks[i].format && !v.is_null()) item.SetCaption(vb::Format(v, kLooks[i].format));
    }
    total = total + vb::Currency::from_double(number(rs.Fields(kTotal).Value()));
  }
  rptProduct.Populate();
  lblQtde.SetCaption(Voq_Proc::FoundText(rptProduct.Records().Count(), {"Produto", "Produtos"}));
  panTotal.SetCaption(vb::Format(vb::Variant(total), kMoney));
  show_total_difference();
  Marn_Generic::EndWork();
}

// Adds up kDiffCost over the loaded records, whether the values came from the database or were
// just calculated, and rebuilds the single footer row. It ends with Populate, which
// cmdDiferencas_Click relies on to display its changed cells.
void frmInventory_Detail::show_total_difference() {
  double sum = 0;
  for (int i = 0; i < rptProduct.Records().Count(); ++i)
    sum += number(rptProduct.Records().Record(i).Item(kDiffCost).Value());
  rptProduct.FooterRecords().DeleteAll();
  ui::ReportRecord& footer = rptProduct.FooterRecords().Add();
  // The footer gets an item for each column, empty ones included, so that the sum sits under its
  // own column.
  for (int i = 0; i < kColumns; ++i)
    footer.AddItem(i == kDiffCost ? vb::Variant(sum) : vb::Variant());
  footer.Item(kDiffCost).SetCaption(vb::Format(vb::Variant(sum), kMoney));
  rptProduct.SetShowFooterRows(true);
  rptProduct.Populate();
}

void frmInventory_Detail::cmdDiferencas_Click() {
  if (ui::MsgBox("Confirma cálculo das diferenças de saldo e custo entre o que foi contado e o "
                 "existente atualmente em estoque?\r\n\r\nATENÇÃO: Dependendo do número de itens "
                 "esse cálculo pode demorar vários minutos.",
                 ui::vbYesNo | ui::vbQuestion, Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  // Today's balance and average cost of every listed product, read at once.
  std::vector<std::string> products;
  for (int i = 0; i < rptProduct.Records().Count(); ++i)
    products.push_back(rptProduct.Records().Record(i).Item(kProductKey).Value().text_or_empty());
  // The products were collected in record order, repeats included, so figure i belongs to record
  // i. The loop below depends on getting one figure per product in that same order.
  const std::vector<Cls_Stock::RetroactiveFigure> figures = Cls_Stock().GetTotals_Qty_Retroative(
      products, Marn_Generic::GetServerDate(), warehouse_, "23:59:59");
  for (int i = 0; i < rptProduct.Records().Count(); ++i) {
    ui::ReportRecord& r = rptProduct.Records().Record(i);
    const Cls_Stock::RetroactiveFigure& f = figures[static_cast<std::size_t>(i)];
    const double counted = number(r.Item(kCounted).Value());
    set_cell(r, kKardexQty, f.balance);
    // The two differences run in opposite directions: quantity is stock minus count, cost is
    // counted value minus stock value. With 8 counted at 5.00 and a stock of 10 at an average of
    // 4.50, the quantity shows 2 and the cost 40.00 - 45.00 = -5.00.
    set_cell(r, kDiffQty, f.balance - counted);
    set_cell(r, kDiffCost, number(r.Item(kCost).Value()) * counted - f.average * f.balance);
  }
  show_total_difference();
}

void frmInventory_Detail::cmdRemove_Click() {
  ui::ReportRow* row = rptProduct.FocusedRow();
  if (!row || !row->Record()) return;
  // The count of a product is lost with it: only a user who may delete on the console does it.
  if (!Cls_Security().rights_on_form("frmInventoryMaintenance", Session().UserKey).Exclusao) {
    ui::MsgBox("Você não possui permissão para excluir itens da contagem.",
               ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  // Any answer other than Yes, including closing the dialog, leaves the product in the count.
  if (Voq_Proc::ShowTaskDialog(
          &tskDialog, "Exclusão de Item",
          "Confirma exclusão do item da relação de produtos contados? ATENÇÃO, toda a informação "
          "de contagem do produto será perdida.",
          "", Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
          Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  // This refers to the record inside the grid, so it must not be used once RemoveAt has taken that
  // record out.
  const ui::ReportRecord& r = *row->Record();
  bool removed = false;
  try {
    removed = inventory::remove_counted(Session().Connection(), process_, count(),
                                        r.Item(kLineKey).Value().text_or_empty(),
                                        r.Item(kProductKey).Value().text_or_empty());
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmInventory_Detail.cmdRemove_Click()");
    return;
  }
  // False means nothing was deleted, so the row stays in the grid until the user refreshes it.
  if (!removed) {
    ui::MsgBox("Este item já foi removido ou o inventário já foi atualizado.",
               ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  // The grid is touched only after the database delete succeeded. Taking out this one record
  // instead of reloading keeps the differences already calculated for the others.
  rptProduct.Records().RemoveAt(r.Index());
  rptProduct.Populate();
  panMemo.SetCaption("");
}

}  // namespace stock
