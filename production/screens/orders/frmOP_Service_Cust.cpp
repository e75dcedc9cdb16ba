#include "production/screens/orders/frmOP_Service_Cust.h"

#include <cstdlib>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/order_costs.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
double read2(const std::string& text) {
  return std::strtod(Marn_Generic::SqlNumber(db::Value(text), 2).c_str(), nullptr);
}
std::string standard(double v) { return vb::Format(vb::Variant(v), "Standard"); }
std::string day_text(vb::DateTime d) {
  return d.micros() == 0 ? std::string() : vb::Format(d, "dd/mm/yyyy");
}

void fill(ui::EditFlex& grid, const std::vector<order_costs::Line>& lines, bool labour) {
  for (const order_costs::Line& l : lines) {
    const int r = grid.Rows();
    grid.SetRows(r + 1);
    grid.SetTextMatrix(r, 0, std::to_string(l.sequence));
    grid.SetTextMatrix(r, 1, labour ? l.name : l.text);
    grid.SetTextMatrix(r, 2, day_text(l.date));
    grid.SetTextMatrix(r, 3, standard(l.hours));
    grid.SetTextMatrix(r, 4, standard(l.value));
    grid.SetTextMatrix(r, 5, standard(l.hours * l.value));
    grid.SetTextMatrix(r, 6, l.key);
    if (labour) grid.SetTextMatrix(r, 7, l.text);
  }
}

std::vector<order_costs::Line> rows_of(const ui::EditFlex& grid, bool labour) {
  std::vector<order_costs::Line> out;
  for (int r = 1; r < grid.Rows(); ++r) {
    order_costs::Line l;
    l.sequence = static_cast<int>(read2(grid.TextMatrix(r, 0)));
    l.text = labour ? grid.TextMatrix(r, 7) : vb::Trim(grid.TextMatrix(r, 1));
    const std::string date = grid.TextMatrix(r, 2);
    if (vb::IsDate(vb::Variant(date))) l.date = vb::CDate(vb::Variant(date));
    l.hours = read2(grid.TextMatrix(r, 3));
    l.value = read2(grid.TextMatrix(r, 4));
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace

frmOP_Service_Cust::frmOP_Service_Cust() : ui::Form("frmOP_Service_Cust") {
  SetCaption("Mão-de-Obra e Gastos Gerais");
  cmdIncluir_Service.Click = [this] { add_row(cpdService); };
  cmdExcluir_Service.Click = [this] { remove_row(cpdService, sspTotService); };
  cmdIncluir_Cust.Click = [this] { add_row(cpdGeneralCust); };
  cmdExcluir_Cust.Click = [this] { remove_row(cpdGeneralCust, sspTotGeneralCust); };
  cpdService.ValidateCell = [this](int r, int c, std::string& t, bool& a) {
    validate(cpdService, sspTotService, r, c, t, a);
  };
  cpdGeneralCust.ValidateCell = [this](int r, int c, std::string& t, bool& a) {
    validate(cpdGeneralCust, sspTotGeneralCust, r, c, t, a);
  };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement(fraOP)
      .row()
      .field("Nº OP", sspOP)
      .field("Emissão", sspEmissao)
      .field("Previsão", sspPrevisao)
      .done()
      .row()
      .field("Produto", sspProd_Code)
      .field(sspProd_Desc);
  ui::Placement(fraService)
      .wide(cpdService)
      .buttons({cmdIncluir_Service, cmdExcluir_Service})
      .field("Total", sspTotService);
  ui::Placement(fraGeneralCust)
      .wide(cpdGeneralCust)
      .buttons({cmdIncluir_Cust, cmdExcluir_Cust})
      .field("Total", sspTotGeneralCust);
  ui::Placement(*this)
      .wide(fraOP)
      .wide(fraService)
      .wide(fraGeneralCust)
      .buttons({cmdSalvar, cmdFechar});
}

void frmOP_Service_Cust::format_grid(ui::EditFlex& grid, bool labour) {
  struct Column {
    const char* caption;
    int width, alignment;
    ui::CellEdit edit;
  };
  const Column columns[] = {
      {"Item", 600, ui::flexAlignCenterCenter, ui::CellEdit::None},
      {labour ? "Técnico" : "Descrição", 2500, ui::flexAlignLeftCenter,
       labour ? ui::CellEdit::List : ui::CellEdit::Free},
      {labour ? "Data" : "Data Prev", 1500, ui::flexAlignCenterCenter, ui::CellEdit::Mask},
      {"Horas", 1200, ui::flexAlignRightCenter, ui::CellEdit::Free},
      {"Valor Hora", 1000, ui::flexAlignRightCenter, ui::CellEdit::Free},
      {"Total R$", 1200, ui::flexAlignRightCenter, ui::CellEdit::None},
      {"", 0, ui::flexAlignLeftCenter, ui::CellEdit::None},
      {"", 0, ui::flexAlignLeftCenter, ui::CellEdit::None},
  };
  const int count = labour ? 8 : 7;
  grid.SetRows(1);
  grid.SetCols(count);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  for (int c = 0; c < count; ++c) {
    Marn_Generic::SetGridHeader(grid, columns[c].caption, columns[c].width, c);
    grid.SetColAlignment(c, columns[c].alignment);
    if (columns[c].edit == ui::CellEdit::Mask) {
      grid.SetColMask(c, "##/##/####");
    } else if (columns[c].edit != ui::CellEdit::List) {
      grid.SetColEdit(c, columns[c].edit);
    }
  }
}

void frmOP_Service_Cust::Formata_Grid_Servicos() {
  std::vector<ui::ListChoice> choices;
  for (const order_costs::Technician& t : order_costs::technicians(conn()))
    choices.push_back({t.key, t.name});
  format_grid(cpdService, true);
  cpdService.SetColList(1, std::move(choices));
}

void frmOP_Service_Cust::Formata_Grid_Gastos() { format_grid(cpdGeneralCust, false); }

void frmOP_Service_Cust::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Formata_Grid_Gastos();
  Formata_Grid_Servicos();
}

void frmOP_Service_Cust::Voq_Load() {
  Formata_Grid_Gastos();
  Formata_Grid_Servicos();
  if (!current_key_.empty()) {
    if (const std::optional<order_costs::Heading> h = order_costs::heading(conn(), current_key_)) {
      sspOP.SetCaption(h->number);
      sspEmissao.SetCaption(day_text(h->issued));
      sspProd_Code.SetCaption(h->product_code);
      sspProd_Desc.SetCaption(h->product_desc);
      sspPrevisao.SetCaption(day_text(h->forecast));
    }
    fill(cpdService, order_costs::labour(conn(), current_key_), true);
    fill(cpdGeneralCust, order_costs::general_costs(conn(), current_key_), false);
  }
  Totalizar(cpdService, sspTotService);
  Totalizar(cpdGeneralCust, sspTotGeneralCust);
}

void frmOP_Service_Cust::Totalizar(ui::EditFlex& grid, ui::Panel& total) {
  vb::Currency sum;
  for (int r = 1; r < grid.Rows(); ++r)
    sum = sum + vb::Currency::from_double(read2(grid.TextMatrix(r, kColTotal)));
  total.SetCaption(vb::Format(vb::Variant(sum), "Currency"));
}

void frmOP_Service_Cust::Renumerar_Itens(ui::EditFlex& grid) {
  for (int r = 1; r < grid.Rows(); ++r) grid.SetTextMatrix(r, kColItem, std::to_string(r));
}

void frmOP_Service_Cust::add_row(ui::EditFlex& grid) {
  Voq_Proc::SafeSetFocus(&grid);
  const int r = grid.Rows();
  grid.SetRows(r + 1);
  grid.SetTextMatrix(r, kColItem, std::to_string(r));
  grid.SetRow(r);
  grid.SetCol(kColText);
}

void frmOP_Service_Cust::remove_row(ui::EditFlex& grid, ui::Panel& total) {
  // The caption row is never removed.
  if (grid.Row() < 1 || grid.Rows() <= 1) return;
  grid.RemoveItem(grid.Row());
  Renumerar_Itens(grid);
  Totalizar(grid, total);
}

void frmOP_Service_Cust::validate(ui::EditFlex& grid, ui::Panel& total, int row, int col,
                                  std::string& text, bool& accept) {
  accept = false;
  if (col == kColText) {
    accept = !vb::Trim(text).empty();
    if (accept && &grid == &cpdService) {
      for (const ui::ListChoice& c : grid.ColList(col))
        if (c.text == text) grid.SetTextMatrix(row, kColTechnician, c.key);
    }
  } else if (col == kColDate) {
    accept = vb::IsDate(vb::Variant(text));
  } else if (col == kColHours || col == kColValue) {
    accept = vb::IsNumeric(vb::Variant(text));
    if (!accept) return;
    // The row's total follows both of its figures, so a changed number of hours never leaves
    // a stale total behind.
    const double hours = read2(col == kColHours ? text : grid.TextMatrix(row, kColHours));
    const double value = read2(col == kColValue ? text : grid.TextMatrix(row, kColValue));
    text = standard(read2(text));
    grid.SetTextMatrix(row, kColTotal, standard(hours * value));
    Totalizar(grid, total);
  }
}

void frmOP_Service_Cust::cmdSalvar_Click() {
  if (ui::MsgBox("Confirma lançamento?", ui::vbQuestion | ui::vbYesNo, core::kAppTitle) !=
      ui::vbYes)
    return;
  try {
    order_costs::save(conn(), current_key_, rows_of(cpdService, true),
                      rows_of(cpdGeneralCust, false));
  } catch (const std::exception& e) {
    // The transaction is already undone when the message is shown.
    ui::MsgBox(std::string("Não foi possível lançar os itens!\n\n") + e.what(), ui::vbCritical,
               core::kAppTitle);
    return;
  }
  Unload();
}

}  // namespace production
