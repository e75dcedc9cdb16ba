#include "tools/cadastros_sim/frmAuxiliar.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/literal.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "tools/cadastros_sim/reference_rows.h"

namespace cadastros_sim {

frmAuxiliar::frmAuxiliar(const ReferenceTable& table)
    : SimpleRegisterForm(
          {table.form_name, table.caption, table.table, table.alias, table.desc_column,
           table.key_column},
          {table.table, table.key_column, table.scope, table.code_width, table.references}),
      table_(table) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(table.code_width > 0 ? table.code_width : 6);
  txtCode.SetBackColor(0xC0FFC0);
  txtDesc.SetTag("LMROS");
  txtDesc.SetMaxLength(table.desc_length);
  txtDesc.SetBackColor(0xCEFDFD);
  txtParent.SetTag("LMRO");
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement form(*this);
  form.wide(tlbToolBar).field("&Código", txtCode).field("&Descrição", txtDesc);
  if (table.parent_name != nullptr) {
    const ReferenceTable* parent = find_table(table.parent_name);
    txtParent.SetMaxLength(parent->code_width);
    form.field("&Nível acima (código)", txtParent);
  } else {
    txtParent.SetVisible(false);
  }
  form.buttons({cmdClose});
}

// The search lists the rows of the session's company (and site), by the start of their key.
std::string frmAuxiliar::FindWhereClause(ui::Control* active) {
  if (active != &txtCode || table_.scope == registers::KeyScope::Code) return {};
  return std::string(table_.key_column) + " LIKE " + db::quote_text(key_prefix(table_.scope) + "%");
}

void frmAuxiliar::show(const db::Recordset& row) {
  txtCode.SetText(code_of_key(table_, core::text_of(row, table_.key_column)));
  txtDesc.SetText(core::text_of(row, table_.desc_column));
  if (table_.parent_column != nullptr) {
    const ReferenceTable* parent = find_table(table_.parent_name);
    txtParent.SetText(code_of_key(*parent, core::text_of(row, table_.parent_column)));
  }
}

registers::ColumnValues frmAuxiliar::values(bool inserting) {
  return row_values(table_, typed_code(), vb::Trim(txtDesc.Text()), txtParent.Text(), inserting);
}

std::vector<std::string> frmAuxiliar::invalid_fields() {
  return invalid_row(table_, txtCode.Text(), txtDesc.Text(), txtParent.Text());
}

}  // namespace cadastros_sim
