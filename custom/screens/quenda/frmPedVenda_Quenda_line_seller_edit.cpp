// A budget's second seller per product line edited in the grid's cells: a share above 0 and
// below 100 (and not below the line's least share), the branch's own row writing through to
// the document's seller 2 and the two participations; its seller may only be cleared in the
// cell, a line's seller is set through "Definir".
#include <string>

#include "core/text/voq_proc_text.h"
#include "custom/quenda/quenda_seller_store.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace custom {

using namespace sales::order_entry::cells;

namespace {

// Columns of the second-seller grid, and the tag of the branch's own row.
constexpr int kLineCol = 0, kSellerCol = 1, kShareCol = 2;
constexpr const char* kOwnLineTag = "X";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, sales::frmPedVenda::kTitle);
}

}  // namespace

void frmPedVenda_Quenda::wire_line_seller_edits() {
  rptVendedor_2.SetAllowEdit(true);
  rptVendedor_2.Columns().Find(kLineCol)->SetEditable(false);
  rptVendedor_2.Columns().Find(kSellerCol)->SetEditable(true);
  rptVendedor_2.Columns().Find(kShareCol)->SetEditable(true);
  rptVendedor_2.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                       ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    rptVendedor_2_ValueChanging(row, column.ItemIndex(), value, cancel);
  };
  // Once stored: the share shown in its format, and the items show their lines' sellers again.
  rptVendedor_2.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn& column,
                                      ui::ReportRecordItem& item) {
    if (column.ItemIndex() == kShareCol)
      item.SetCaption(vb::Format(item.Value().to_double(), "Standard"));
    refresh_line_columns();
  };
}

void frmPedVenda_Quenda::rptVendedor_2_ValueChanging(ui::ReportRow& row, int col,
                                                     vb::Variant& new_value, bool& cancel) {
  ui::ReportRecord* r = row.Record();
  if (r == nullptr) return;
  if (!Updatable()) {
    cancel = true;
    return;
  }
  const bool own = r->Tag().to_text() == kOwnLineTag;
  const std::string typed = vb::Trim(new_value.text_or_empty());
  if (col == kSellerCol) {
    // A line's seller is chosen through "Definir" only; the own row's may be cleared.
    if (!own || !typed.empty()) {
      cancel = true;
      return;
    }
    set_cell(*r, kSellerCol, std::string());
    r->Item(kSellerCol).SetCaption("");
    set_cell(*r, kShareCol, 0.0, "Standard");
    new_value = vb::Variant(std::string());
    perSeller_2.SetCode("");
    perSeller_2.SetDescription("");
    Quenda_Seller_Reset(2);
    txtParticipacao_V2_Perc.SetText(vb::Format(0, "Standard"));
    txtParticipacao_V1_Perc.SetText(vb::Format(100, "Standard"));
    return;
  }
  if (col != kShareCol) return;
  if (!Voq_Proc::IsNumber(db::Value(typed))) {
    warn("Percnetual inválido.");
    cancel = true;
    return;
  }
  const double share = read_number(typed);
  if (share <= 0 || share >= 100) {
    warn("Percentual inválido.");
    cancel = true;
    return;
  }
  const long line = static_cast<long>(vb::Val(text(*r, kLineCol)));
  if (!own) {
    const double least = quenda::store::line_minimum_share(line);
    if (least > 0 && share < least) {
      warn("O percentual mínimo de compartilhamento para esta linha é de " +
           vb::Format(least, "Standard") + "%.");
      cancel = true;
      return;
    }
  }
  new_value = vb::Variant(share);
  r->Item(kShareCol).SetCaption(vb::Format(share, "Standard"));
  if (own) {
    txtParticipacao_V2_Perc.SetText(vb::Format(share, "Standard"));
    txtParticipacao_V1_Perc.SetText(vb::Format(100 - share, "Standard"));
  } else {
    // The grid is rebuilt from the choices held per line: the share edited is one of them.
    line_sellers_[line].share = share;
  }
}

}  // namespace custom
