/*
 * Splits one quantity among the children of a grade parent in a modal grid. split_over_grade runs
 * the steps in order: Load, VoqLoad to set the total and fill the rows, ShowModal, and then
 * distributed once the dialog is hidden. The grid cells hold the working state. pending and
 * distributed read them afresh on each call, so there is no running sum to keep in step with the
 * edits.
 */
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Item_Grade.h"

#include "core/data/marn_generic_sql.h"
#include "core/session/app_title.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form_store/grade_store.h"

namespace purchasing::inbound {
namespace {

constexpr const char* kMask = "#,###,##0.00##";
constexpr ui::Color kShade = 14737632;

// A quantity as the split counts it: two decimals, exactly.
vb::Currency two_decimals(const std::string& text) {
  // The value goes through to_fixed(2) and back so that sums and comparisons work on exact
  // hundredths, not binary fractions: a cell holding 1.234 counts as 1.23.
  const double value = vb::Val(Marn_Generic::SqlNumber(vb::Variant(text), 2));
  return *vb::Currency::parse(vb::Currency::from_double(value).to_fixed(2));
}

std::string plain(vb::Currency value) { return vb::Format(value, "0.00##"); }

}  // namespace

frm_Fiscal_Document_In_Item_Grade::frm_Fiscal_Document_In_Item_Grade()
    : ui::Form("frm_Fiscal_Document_In_Item_Grade") {
  SetCaption(kCaption);
  static const char* kCaptions[kColumns] = {"Código", "Descrição", "UN", "Quantidade", "", ""};
  // Width 0 hides the price and the product key; distributed reads the key back from its hidden
  // column. Both arrays follow the order of Col.
  static const int kWidths[kColumns] = {1800, 3600, 600, 1500, 0, 0};
  rptProduto.SetFixedCols(0);
  for (int c = 0; c < kColumns; ++c) {
    rptProduto.SetTextMatrix(0, c, kCaptions[c]);
    rptProduto.SetColWidth(c, kWidths[c]);
  }
  rptProduto.SetColAlignment(kUN, ui::flexAlignCenterCenter);
  rptProduto.SetColAlignment(kQuantidade, ui::flexAlignRightCenter);
  rptProduto.SetColEdit(kQuantidade, ui::CellEdit::Free);
  for (ui::Panel* p : {&panQtde_Total, &panQtde_Pendente}) p->SetAlignment(ui::vbRightJustify);
  // Checks the text before it reaches the cell. With a total of 10 and 6 given to other children,
  // a row still at 0 accepts 4 and refuses 4.01.
  rptProduto.ValidateCell = [this](int row, int col, std::string& text, bool& accept) {
    if (col != kQuantidade) return;
    if (!vb::IsNumeric(vb::Variant(text))) {
      message("Quantidade inválida.");
      accept = false;
      return;
    }
    const vb::Currency typed = two_decimals(text);
    // What is pending still counts the cell's quantity as distributed.
    if (pending() - typed < vb::Currency()) {
      message("A quantidade informada excede o total pendente.");
      accept = false;
      return;
    }
    (void)row;
    text = vb::Format(vb::Val(Marn_Generic::SqlNumber(vb::Variant(text), 4)), kMask);
  };
  // The cell holds its new text by now, so the totals can be summed again from the grid.
  rptProduto.AfterEdit = [this](int, int) { show_totals(); };

  ui::Placement form(*this);
  form.wide(rptProduto)
      .row()
      .field("Quantidade Total:", panQtde_Total)
      .field("Pendente:", panQtde_Pendente)
      .done()
      .buttons({cmdOk, cmdCancelar});
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

int frm_Fiscal_Document_In_Item_Grade::message(const std::string& text) {
  return ui::MsgBox(text, ui::vbExclamation, core::kAppTitle);
}

void frm_Fiscal_Document_In_Item_Grade::VoqLoad(const std::string& parent_pkey, double quantity,
                                                int price_list) {
  total_ = vb::Currency::from_double(quantity);
  // Keeps the heading row alone, so a second load does not append to the children of the first.
  rptProduto.SetRows(1);
  for (const form_store::GradeChild& child : form_store::grade_children(parent_pkey, price_list)) {
    const int r = rptProduto.Rows();
    rptProduto.SetRows(r + 1);
    rptProduto.SetTextMatrix(r, kCodigo, child.codigo);
    rptProduto.SetTextMatrix(r, kDescricao, child.descricao);
    rptProduto.SetTextMatrix(r, kUN, child.unidade);
    rptProduto.SetTextMatrix(r, kQuantidade, vb::Format(0, kMask));
    rptProduto.SetTextMatrix(r, kPreco, child.preco.to_string());
    rptProduto.SetTextMatrix(r, kProdPkey, child.prod_pkey);
    // The back colour applies to the current cell, so row and column are moved there first. The
    // shade marks the column open to typing.
    rptProduto.SetRow(r);
    rptProduto.SetCol(kQuantidade);
    rptProduto.SetCellBackColor(kShade);
  }
  show_totals();
}

vb::Currency frm_Fiscal_Document_In_Item_Grade::pending() const {
  // Starts at zero and adds the rows below the heading: a total of 10 with cells of 4 and 2.5
  // leaves 3.5.
  vb::Currency given;
  for (int r = 1; r < rptProduto.Rows(); ++r)
    given += two_decimals(rptProduto.TextMatrix(r, kQuantidade));
  return total_ - given;
}

void frm_Fiscal_Document_In_Item_Grade::show_totals() {
  panQtde_Total.SetCaption(plain(total_));
  panQtde_Pendente.SetCaption(plain(pending()));
}

std::vector<std::pair<std::string, double>> frm_Fiscal_Document_In_Item_Grade::distributed() const {
  std::vector<std::pair<std::string, double>> out;
  for (int r = 1; r < rptProduto.Rows(); ++r) {
    const vb::Currency qty = two_decimals(rptProduto.TextMatrix(r, kQuantidade));
    // Children left at zero are dropped. A total of zero therefore confirms with an empty list,
    // which is not the same as the nullopt of a cancel.
    if (qty > vb::Currency())
      out.emplace_back(rptProduto.TextMatrix(r, kProdPkey), qty.to_double());
  }
  return out;
}

void frm_Fiscal_Document_In_Item_Grade::cmdOk_Click() {
  // A refusal leaves the dialog open with the typed quantities in place.
  if (pending() > vb::Currency()) {
    message(kPending);
    return;
  }
  success_ = true;
  Hide();
}

void frm_Fiscal_Document_In_Item_Grade::cmdCancelar_Click() {
  success_ = false;
  Hide();
}

std::optional<std::vector<std::pair<std::string, double>>> split_over_grade(
    const std::string& parent_pkey, double quantity) {
  frm_Fiscal_Document_In_Item_Grade dialog;
  dialog.Load();
  dialog.VoqLoad(parent_pkey, quantity, 1);
  dialog.ShowModal();
  std::optional<std::vector<std::pair<std::string, double>>> out;
  // The quantities live in the grid, so they are copied out before Unload. success_ starts as
  // false, so closing the window without confirming also gives nullopt.
  if (dialog.Success()) out = dialog.distributed();
  if (dialog.loaded()) dialog.Unload();
  return out;
}

}  // namespace purchasing::inbound
