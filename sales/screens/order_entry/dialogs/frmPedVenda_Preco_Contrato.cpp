/*
 * Lists a customer's contract prices and lets the user give each item a quantity and a delivery
 * date. The constructor builds the columns, and VoqLoad then fills the rows for one customer with
 * zero quantities and a default date. Edits are checked cell by cell as they are made, so
 * cmdSalvar_Click only has to see that some quantity is above zero and ask for confirmation. The
 * search box moves the focus without filtering the rows.
 */
#include "sales/screens/order_entry/dialogs/frmPedVenda_Preco_Contrato.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/dialogs/frmGeneric_Common.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/dialogs/entry_messages.h"
#include "sales/order_entry/store/import_store.h"
#include "sales/order_entry/store/order_entry_lookups_store.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

using entry_messages::kTitle;
using entry_messages::warn;

// Shows at least two and at most seven decimals, so 1.5 keeps a trailing zero.
constexpr const char* kQtyText = "#,###,##0.00#####";

// A typed number with two decimals, or nothing when the text is no number.
std::optional<double> typed_number(const vb::Variant& v) {
  // The text is read by the regional number rule and then passed on in the form that Val can
  // parse.
  const auto n = Marn_Generic::sql_number_text(v, 2, Marn_Generic::DecimalsRule::Regional);
  if (!n) return std::nullopt;
  return vb::Val(*n);
}

}  // namespace

frmPedVenda_Preco_Contrato::frmPedVenda_Preco_Contrato() : ui::Form("frmPedVenda_Preco_Contrato") {
  SetCaption("Itens de Contrato do Cliente");
  ui::Placement form(*this);
  form.field("Localizar:", txtLocalizar);
  form.wide(rptMateriais);
  form.buttons({cmdSalvar, cmdFechar});
  rptMateriais.SetAllowEdit(true);
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdFechar.SetCancel(true);
  txtLocalizar.Change = [this] { txtLocalizar_Change(); };
  rptMateriais.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                      ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    rptMateriais_ValueChanging(row, column, value, cancel);
  };
  struct Col {
    int index;
    const char* caption;
    int width, alignment;
  };
  static constexpr Col kCols[] = {
      {contract_col::Codigo, "Código", 1500, ui::vbLeftJustify},
      {contract_col::Descricao, "Descrição", 3600, ui::vbLeftJustify},
      {contract_col::UN, "UN", 600, ui::vbCenter},
      {contract_col::Quantidade, "Quantidade", 1300, ui::vbRightJustify},
      {contract_col::Entrega, "Entrega", 1300, ui::vbCenter},
      {contract_col::Preco, "Preço", 1300, ui::vbRightJustify},
  };
  for (const Col& c : kCols) {
    ui::ReportColumn& col = rptMateriais.Columns().Add(c.index, c.caption, c.width);
    col.SetAlignment(c.alignment);
    // Editing is allowed for the grid as a whole, so the price and the descriptive columns have to
    // be closed one by one.
    col.SetEditable(c.index == contract_col::Quantidade || c.index == contract_col::Entrega);
  }
  ui::ReportColumn& key = rptMateriais.Columns().Add(contract_col::ProdKey, "cupr_prod_fkey", 0);
  key.SetVisible(false);
  key.SetEditable(false);
}

void frmPedVenda_Preco_Contrato::VoqLoad(const std::string& customer_key) {
  ui::BusyPointer busy;
  SetCaption("Itens de Contrato do Cliente: " + vb::Right(customer_key, 6) + " - " +
             oe::customer_alias(customer_key));
  // Old rows are removed first, so a second call for another customer doesn't mix the two
  // contracts.
  rptMateriais.Records().DeleteAll();
  // The server date is read once before the loop, giving every row the same default delivery date.
  const vb::DateTime now = Marn_Generic::GetServerDate();
  for (const oe::ContractPriceRow& p : oe::contract_price_rows(customer_key)) {
    ui::ReportRecord& r = rptMateriais.Records().Add();
    set_cell(r, contract_col::Codigo, p.code);
    set_cell(r, contract_col::Descricao, p.desc);
    set_cell(r, contract_col::UN, p.unit);
    set_cell(r, contract_col::Quantidade, 0.0, kQtyText);
    set_cell(r, contract_col::Entrega, now, "dd/MM/yyyy");
    set_cell(r, contract_col::Preco, p.price, "Standard");
    set_cell(r, contract_col::ProdKey, p.product_key);
  }
  Cls_CodeJock().Destacar_Colunas_Editaveis(rptMateriais, -1, false, false);
  rptMateriais.Populate();
}

// Checks an edit before the grid takes it. A refused value sets cancel, and an accepted one is
// replaced by its parsed form, so the cell holds a number or a date and not the typed text.
void frmPedVenda_Preco_Contrato::rptMateriais_ValueChanging(ui::ReportRow& row,
                                                            ui::ReportColumn& column,
                                                            vb::Variant& new_value, bool& cancel) {
  ui::ReportRecord* r = row.Record();
  if (r == nullptr) return;
  if (column.ItemIndex() == contract_col::Quantidade) {
    const std::optional<double> qty = typed_number(new_value);
    // Zero is accepted because it is the starting value and lets the user take an item back out.
    if (!qty || *qty < 0) {
      warn("Valor inválido.");
      cancel = true;
      return;
    }
    new_value = *qty;
    // The caption is written along with the value, so the cell shows the same format that VoqLoad
    // gave it.
    r->Item(contract_col::Quantidade).SetCaption(vb::Format(*qty, kQtyText));
  } else if (column.ItemIndex() == contract_col::Entrega) {
    const std::optional<vb::DateTime> date = vb::parse_date(vb::Trim(new_value.text_or_empty()));
    // The difference counts days from today: yesterday gives -1 and is refused, while today gives
    // 0 and is accepted.
    if (!date || vb::DateDiff("d", vb::Date(), *date) < 0) {
      warn("Data inválida.");
      cancel = true;
      return;
    }
    new_value = *date;
    r->Item(contract_col::Entrega).SetCaption(vb::Format(*date, "dd/MM/yyyy"));
  }
}

// The first row with a cell whose text holds the searched text, without case, becomes the
// focused row.
void frmPedVenda_Preco_Contrato::txtLocalizar_Change() {
  const std::string wanted = vb::UCase(vb::Trim(txtLocalizar.Text()));
  // An empty search leaves the focused row where it is.
  if (wanted.empty()) return;
  const ui::ReportRows& rows = rptMateriais.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    ui::ReportRecord* r = rows.Row(i).Record();
    // A row without a record has no cells to search.
    if (r == nullptr) continue;
    for (int c = contract_col::Codigo; c <= contract_col::Preco; ++c) {
      // InStr counts from 1 and returns 0 when nothing is found. The search uses the displayed
      // captions, so a date is found as day/month/year and a price in its formatted form.
      if (vb::InStr(vb::UCase(r->Item(c).Caption()), wanted) > 0) {
        rptMateriais.SetFocusedRow(&rows.Row(i));
        return;
      }
    }
  }
}

void frmPedVenda_Preco_Contrato::cmdSalvar_Click() {
  bool any = false;
  // The loop ends at the first positive quantity, since one item is enough.
  for (int i = 0; i < rptMateriais.Records().Count() && !any; ++i)
    any = number(rptMateriais.Records().Record(i), contract_col::Quantidade) > 0;
  if (!any) {
    warn("Ao menos um item deve ter quantidade superior a zero.");
    return;
  }
  // Any answer other than Yes returns to the open dialog with the typed quantities and dates
  // intact.
  if (ui::MsgBox("Confirma inserção dos itens?", ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
    return;
  success_ = true;
  Hide();
}

// Typed values stay in the grid, so only Success separates a confirmed selection from an abandoned
// one.
void frmPedVenda_Preco_Contrato::cmdFechar_Click() {
  success_ = false;
  Hide();
}

// Closing the window counts as cmdFechar_Click when the helper says so, which leaves Success
// false.
void frmPedVenda_Preco_Contrato::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdFechar_Click();
}

}  // namespace sales
