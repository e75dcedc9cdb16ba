/*
 * Edits one production order type, a code and a name, on top of the shared register form. The
 * constructor describes the table and the order column that refers to it, and the overrides move a
 * record between the row and the two boxes.
 */
#include "production/screens/registers/frmCad_Production_Order_Type.h"

#include "core/data/recordset_fields.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace production {

frmCad_Production_Order_Type::frmCad_Production_Order_Type()
    : SimpleRegisterForm({"frmCad_Production_Order_Type", "Tipos de Ordem de Produção",
                          "Production_Order_Type", "poty", "poty_desc", "poty_pkey"},
                         {"Production_Order_Type",
                          "poty_pkey",
                          registers::KeyScope::Code,
                          3,
                          {{"Production_Order", "pror_poty_fkey", "Ordens de Produção"}}}) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtDesc.SetTag("LMROS");
  txtDesc.SetMaxLength(60);
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement(*this)
      .wide(cmbToolbar)
      .wide(lblInfo)
      .field("Código:", txtCode)
      .field("Nome:", txtDesc)
      .buttons({cmdClose});
}

// Compares the code in its stored form: 12 is filled to 012 before the store is asked for it.
bool frmCad_Production_Order_Type::Exist() {
  return store().load(registers::filled_code(txtCode.Text(), 3)).has_value();
}

void frmCad_Production_Order_Type::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "poty_pkey"));
  txtDesc.SetText(core::text_of(row, "poty_desc"));
}

registers::ColumnValues frmCad_Production_Order_Type::values(bool) {
  // Only the name is returned here; the key column is not among these values, whether inserting or
  // updating.
  return {{"poty_desc", db::Value(vb::Trim(txtDesc.Text()))}};
}

std::vector<std::string> frmCad_Production_Order_Type::invalid_fields() {
  return invalid_numeric_code_and_name(txtCode, txtDesc);
}

}  // namespace production
