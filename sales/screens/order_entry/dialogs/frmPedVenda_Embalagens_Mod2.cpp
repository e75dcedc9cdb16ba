/*
 * Shows the packaging kits in an editable grid where the number of kits and the total of units are
 * two views of one amount. An edit passes first through rptItens_ValueChanging, which refuses or
 * truncates it, and then through rptItens_ValueChanged, which derives the other cell. Both steps
 * take the units per kit from the row's code, so the form of that code matters to the calculation.
 * Saving needs at least one row with a positive number of kits.
 */
#include "sales/screens/order_entry/dialogs/frmPedVenda_Embalagens_Mod2.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/screens/dialogs/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/dialogs/entry_messages.h"
#include "sales/order_entry/store/packaging_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

using entry_messages::warn;

constexpr ui::Color kWhite = 0xFFFFFF;
constexpr ui::Color kGrey = 0xE0E0E0;

// The units of one kit: the number after the last "-" of its code, two decimals; 0 without one.
double kit_units(const std::string& code) {
  // The last dash is used because the code may contain others: CX-A-12 gives 12.
  const size_t dash = code.rfind('-');
  if (dash == std::string::npos) return 0;
  return frmPedVenda::read_number(code.substr(dash + 1));
}

}  // namespace

frmPedVenda_Embalagens_Mod2::frmPedVenda_Embalagens_Mod2()
    : ui::Form("frmPedVenda_Embalagens_Mod2") {
  SetCaption("Seleção de Embalagens (Kits de Embalagem)");
  ui::Placement form(*this);
  form.wide(rptItens);
  form.buttons({cmdSalvar, cmdCancelar});
  rptItens.SetAllowEdit(true);
  struct Col {
    int index;
    const char* caption;
    int width;
  };
  static constexpr Col kCols[] = {{kit_col::Tipo, "Tipo Produto", 2200},
                                  {kit_col::Codigo, "Código", 1500},
                                  {kit_col::Descricao, "Descrição", 5200},
                                  {kit_col::Quantidade, "Quantidade", 1400},
                                  {kit_col::Total, "Total", 1400}};
  for (const Col& c : kCols) {
    ui::ReportColumn& col = rptItens.Columns().Add(c.index, c.caption, c.width);
    // Only these two columns accept typing; the calculation after an edit handles exactly the same
    // pair.
    const bool typed = c.index == kit_col::Quantidade || c.index == kit_col::Total;
    col.SetEditable(typed);
    if (typed) col.SetAlignment(ui::vbRightJustify);
  }
  rptItens.Columns().Add(kit_col::ProdKey, "Prod_Pkey", 0).SetVisible(false);
  rptItens.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    rptItens_ValueChanging(row, column, value, cancel);
  };
  rptItens.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                 ui::ReportRecordItem&) { rptItens_ValueChanged(row, column); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdCancelar.SetCancel(true);
}

// Colouring reads the descriptions back from the records, so the grid has to be loaded first.
void frmPedVenda_Embalagens_Mod2::Form_Load() {
  Load_Kit_Grid();
  Colour_Rows();
}

void frmPedVenda_Embalagens_Mod2::Load_Kit_Grid() {
  rptItens.Records().DeleteAll();
  for (const oe::KitRow& k : oe::packaging_kits()) {
    ui::ReportRecord& r = rptItens.Records().Add();
    set_cell(r, kit_col::Tipo, k.type);
    set_cell(r, kit_col::Codigo, k.code);
    set_cell(r, kit_col::Descricao, k.desc);
    set_cell(r, kit_col::Quantidade, 0.0, "Standard");
    set_cell(r, kit_col::Total, 0.0, "Standard");
    set_cell(r, kit_col::ProdKey, k.key);
  }
  rptItens.Populate();
}

// Neighbouring kits of one description share a colour; the next description switches it.
void frmPedVenda_Embalagens_Mod2::Colour_Rows() {
  // Starting from grey makes the first described row white, since its description differs from the
  // empty previous one. Descriptions A, A, B then give white, white, grey.
  ui::Color colour = kGrey;
  std::string previous;
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    ui::ReportRecord& r = rptItens.Records().Record(i);
    const std::string desc = text(r, kit_col::Descricao);
    if (desc != previous) colour = colour == kGrey ? kWhite : kGrey;
    previous = desc;
    // The loop relies on the visible columns having consecutive indexes from Tipo to Total; the
    // hidden key is not coloured.
    for (int c = kit_col::Tipo; c <= kit_col::Total; ++c) r.Item(c).SetBackColor(colour);
  }
  rptItens.Populate();
}

// A number of kits or units is taken by its whole part; a kit whose code gives no units takes
// neither, since its total could not be worked out.
void frmPedVenda_Embalagens_Mod2::rptItens_ValueChanging(ui::ReportRow& row,
                                                         ui::ReportColumn& column,
                                                         vb::Variant& new_value, bool& cancel) {
  const int col = column.ItemIndex();
  if (col != kit_col::Quantidade && col != kit_col::Total) return;
  ui::ReportRecord* r = row.Record();
  const std::optional<std::string> n = Marn_Generic::sql_number_text(
      db::Value(vb::Trim(new_value.text_or_empty())), 2, Marn_Generic::DecimalsRule::KeepAll);
  // Text that is no number becomes -1, so the negative test below refuses it as well.
  const double v = n ? vb::Val(*n) : -1;
  // The record is tested first because the last condition dereferences it. Requiring positive
  // units here also protects the division in rptItens_ValueChanged.
  if (r == nullptr || v < 0 || kit_units(text(*r, kit_col::Codigo)) <= 0) {
    warn("Conteúdo Inválido");
    cancel = true;
    return;
  }
  // The value and its caption are both set to the whole part, so typing 7.9 stores 7 and shows it
  // with the standard format.
  new_value = std::floor(v);
  r->Item(col).SetCaption(vb::Format(std::floor(v), "Standard"));
}

// Makes the two amounts agree after an accepted edit, with the number of kits as the deciding one.
// At 12 units per kit, typing 3 kits gives a total of 36, while typing a total of 30 gives 2 kits
// and turns the total into 24.
void frmPedVenda_Embalagens_Mod2::rptItens_ValueChanged(ui::ReportRow& row,
                                                        ui::ReportColumn& column) {
  ui::ReportRecord* r = row.Record();
  const int col = column.ItemIndex();
  if (r != nullptr && (col == kit_col::Quantidade || col == kit_col::Total)) {
    const double units = kit_units(text(*r, kit_col::Codigo));
    double kits = number(*r, kit_col::Quantidade);
    if (col == kit_col::Total) {
      // The division relies on the earlier check that the units are above zero. The small addition
      // keeps an exact multiple from being floored one kit too low by a rounding error.
      kits = std::floor(number(*r, kit_col::Total) / units + 1e-9);
      set_cell(*r, kit_col::Quantidade, kits, "Standard");
    }
    // Recalculated even when the total was typed, so that it shows only the units of whole kits.
    set_cell(*r, kit_col::Total, units * kits, "Standard");
  }
  rptItens.Populate();
}

// The first row with kits is enough to accept; without one the dialog stays open. The quantities
// remain in the grid for the caller to read.
void frmPedVenda_Embalagens_Mod2::cmdSalvar_Click() {
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    if (number(rptItens.Records().Record(i), kit_col::Quantidade) > 0) {
      success_ = true;
      Hide();
      return;
    }
  }
  warn("Selecione ao menos um produto.");
}

// Typed quantities are not cleared, so the grid is meaningful to a caller only when Success is
// true.
void frmPedVenda_Embalagens_Mod2::cmdCancelar_Click() {
  success_ = false;
  Hide();
}

void frmPedVenda_Embalagens_Mod2::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdCancelar_Click();
}

}  // namespace sales
