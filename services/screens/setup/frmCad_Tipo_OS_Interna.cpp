/*
 * Maintains the rows of Tipo_de_OS_Interna, whose codes belong to a company, through a code box
 * and a name box. The constructor passes the Company key scope and an empty list of references to
 * SimpleRegisterForm, and values supplies the session's company next to the typed code when a row
 * is created.
 */
#include "services/screens/setup/frmCad_Tipo_OS_Interna.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace services::setup {

frmCad_Tipo_OS_Interna::frmCad_Tipo_OS_Interna()
    : SimpleRegisterForm({"frmCad_Tipo_OS_Interna", "Tipos de OS Interna", "Tipo_de_OS_Interna",
                          "tosi", "tosi_desc", "tosi_pkey"},
                         {"Tipo_de_OS_Interna", "tosi_pkey", registers::KeyScope::Company, 3, {}}) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(ui::RGB(192, 255, 192));
  txtDesc.SetTag("LMRSO");
  txtDesc.SetMaxLength(60);
  txtDesc.SetBackColor(ui::RGB(255, 255, 192));
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement(*this)
      .wide(tlbToolBar)
      .field("&Código", txtCode)
      .field("&Nome", txtDesc)
      .buttons({cmdClose});
}

void frmCad_Tipo_OS_Interna::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "tosi_code"));
  txtDesc.SetText(core::text_of(row, "tosi_desc"));
}

registers::ColumnValues frmCad_Tipo_OS_Interna::values(bool inserting) {
  registers::ColumnValues v;
  // Company and code are written together and only on an insert. An update sends just tosi_desc,
  // so a row stays with the company and code it was created under.
  if (inserting) {
    v.emplace_back("tosi_ente", db::Value(Session().CompanyCode));
    v.emplace_back("tosi_code", db::Value(typed_code()));
  }
  v.emplace_back("tosi_desc", db::Value(vb::Trim(txtDesc.Text())));
  return v;
}

std::vector<std::string> frmCad_Tipo_OS_Interna::invalid_fields() {
  return invalid_numeric_code_and_name(txtCode, txtDesc);
}

}  // namespace services::setup
