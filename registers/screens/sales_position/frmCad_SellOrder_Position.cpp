/*
 * Edits a sales order type: code, name, colour and suggested delivery days. SimpleRegisterForm
 * drives it through the overrides here, with show and values as the two directions between a
 * database row and the controls. The constructor also names the budget, order and outgoing invoice
 * columns that refer to a type.
 */
#include "registers/screens/sales_position/frmCad_SellOrder_Position.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/colour_field.h"

namespace registers {

namespace {

constexpr ui::Color kNewColour = 0xFFFFFF;

}  // namespace

frmCad_SellOrder_Position::frmCad_SellOrder_Position()
    : SimpleRegisterForm({"frmCad_SellOrder_Position", "Tipos de Pedido de Venda e Nota Fiscal",
                          "sell_order_position", "sopo", "sopo_desc", "sopo_pkey"},
                         {"Sell_Order_Position",
                          "sopo_pkey",
                          KeyScope::Company,
                          3,
                          {{"Sell_Order_Budget", "sebu_sopo_fkey", "Orçamentos"},
                           {"Sell_Order", "vivi_sopo_fkey", "Pedidos de Venda"},
                           {"Fiscal_Document_Out", "fiou_sopo_fkey", "Notas Fiscais de Saída"}}}) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtDesc.SetTag("LMRO");
  txtDesc.SetMaxLength(40);
  txtDias.SetTag("LMRS");
  // Negative days are barred here, at the box; values does not test for them again.
  txtDias.SetAllowNegative(false);
  panColor.SetCaption(std::string(12, ' '));  // a swatch of the colour, with no text
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdBrowse.Click = [this] { pick_colour(Cm, panColor); };
  ui::Placement form(*this);
  form.wide(tlbToolBar).wide(fraLabel).buttons({cmdClose});
  ui::Placement fields(fraLabel);
  fields.field("&Código", txtCode)
      .field("&Nome", txtDesc)
      .row()
      .field("Cor na Manutenção de Pedidos", panColor)
      .field(cmdBrowse)
      .done()
      .field("Prazo de Entrega Padrão Sugerido:", txtDias);
}

// Code, name and days carry tags; the colour is the one value set up without a tag, so it alone is
// set back here.
void frmCad_SellOrder_Position::reset_untagged() { panColor.SetBackColor(kNewColour); }

void frmCad_SellOrder_Position::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "sopo_code"));
  txtDesc.SetText(core::text_of(row, "sopo_desc"));
  const db::Value colour = row.Fields("sopo_color").Value();
  // A null colour shows as white, and saving then stores white in its place.
  panColor.SetBackColor(colour.is_null() ? kNewColour : static_cast<ui::Color>(colour.to_long()));
  const db::Value days = row.Fields("sopo_entrega_padrao").Value();
  // A null lead time shows as 0, and saving then writes that 0.
  txtDias.SetValue(days.is_null() ? 0.0 : days.to_double());
}

// sopo_default is the sales order entry's choice and is left as it is.
ColumnValues frmCad_SellOrder_Position::values(bool inserting) {
  ColumnValues v;
  // Company and code identify the record, so they are written on insert and left out of an update.
  if (inserting) {
    v.emplace_back("sopo_ente", db::Value(Session().CompanyCode));
    v.emplace_back("sopo_code", db::Value(typed_code()));
  }
  v.emplace_back("sopo_desc", db::Value(vb::Trim(txtDesc.Text())));
  v.emplace_back("sopo_color", db::Value(static_cast<long>(panColor.BackColor())));
  // The cast drops any fraction, so 2.9 would be stored as 2.
  v.emplace_back("sopo_entrega_padrao", db::Value(static_cast<long>(txtDias.Value())));
  return v;
}

std::vector<std::string> frmCad_SellOrder_Position::invalid_fields() {
  return invalid_numeric_code_and_name(txtCode, txtDesc);
}

}  // namespace registers
