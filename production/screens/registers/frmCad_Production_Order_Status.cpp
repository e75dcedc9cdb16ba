/*
 * Edits one status of production orders on top of the shared register form. The constructor gives
 * the base class the table, its columns and the order reference that blocks deletion, then tags
 * and places the fields. The show and values overrides carry a record between table and screen.
 * The colour has no text box: it lives in color_, and SetColor keeps the sample panel equal to it.
 */
#include "production/screens/registers/frmCad_Production_Order_Status.h"

#include "core/data/recordset_fields.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace production {

frmCad_Production_Order_Status::frmCad_Production_Order_Status()
    : SimpleRegisterForm({"frmCad_Production_Order_Status", "Status de Ordem de Produção",
                          "Production_Order_Status", "post", "post_desc", "post_pkey"},
                         {"Production_Order_Status",
                          "post_pkey",
                          registers::KeyScope::Code,
                          3,
                          {{"Production_Order", "pror_post_fkey", "Ordens de Produção"}}}) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtDesc.SetTag("LMROS");
  txtDesc.SetMaxLength(60);
  cpkColor.SetTag("R");
  cpkColor.SetCaption("          ");
  SetColor(ui::vbWhite);
  cmdCor.Click = [this] { cmdCor_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement(*this)
      .wide(cmbToolbar)
      .wide(lblInfo)
      .field("Código:", txtCode)
      .field("Nome:", txtDesc)
      .row()
      .field("Cor de Fundo para Exibição no Grid:", cpkColor)
      .field(cmdCor)
      .done()
      .buttons({cmdClose});
}

void frmCad_Production_Order_Status::SetColor(ui::Color color) {
  color_ = color;
  cpkColor.SetBackColor(color);
}

// The dialog opens on the current colour, and cancelling it leaves that colour unchanged.
void frmCad_Production_Order_Status::cmdCor_Click() {
  cdlCor.SetColor(color_);
  if (cdlCor.ShowColor()) SetColor(cdlCor.GetColor());
}

bool frmCad_Production_Order_Status::Exist() {
  // The typed code is filled to three digits before the lookup, so 7 finds the record 007.
  return store().load(registers::filled_code(txtCode.Text(), 3)).has_value();
}

void frmCad_Production_Order_Status::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "post_pkey"));
  txtDesc.SetText(core::text_of(row, "post_desc"));
  const db::Value color = row.Fields("post_color").Value();
  // A record without a stored colour shows as 0, which is black, not as the white a new record
  // starts with.
  SetColor(color.is_null() || color.is_empty() ? 0 : static_cast<ui::Color>(color.to_long()));
}

registers::ColumnValues frmCad_Production_Order_Status::values(bool) {
  return {{"post_desc", db::Value(vb::Trim(txtDesc.Text()))},
          {"post_color", db::Value(static_cast<long>(color_))}};
}

std::vector<std::string> frmCad_Production_Order_Status::invalid_fields() {
  return invalid_numeric_code_and_name(txtCode, txtDesc);
}

}  // namespace production
