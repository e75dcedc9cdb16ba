/*
 * Binds one row of OS_KB_Categoria to two text boxes. The constructor gives SimpleRegisterForm the
 * table, its key and its name column and then lays out the controls; show copies a row into the
 * boxes, and values turns the boxes back into columns. Both must name the same columns, or a saved
 * record would not read back as it was typed.
 */
#include "services/screens/setup/frmCad_OS_Categoria_KB.h"

#include "core/data/recordset_fields.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace services::setup {

frmCad_OS_Categoria_KB::frmCad_OS_Categoria_KB()
    : SimpleRegisterForm({"frmCad_OS_Categoria_KB", "Categorias de KB de Diagnóstico",
                          "OS_KB_Categoria", "oskc", "oskc_desc", "oskc_pkey"},
                         {"OS_KB_Categoria", "oskc_pkey", registers::KeyScope::Code, 3, {}}) {
  lblLabel.SetCaption(
      "Utilize este cadastro para criar Categorias que classifiquem sua base de conhecimento de "
      "diagnósticos utilizados em Ordens de Serviço. Isso aumenta a organização e permite "
      "classificar as Ordens de Serviço quanto aos problemas que originaram sua abertura.");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(ui::RGB(192, 255, 192));
  txtDesc.SetTag("LMRSO");
  txtDesc.SetMaxLength(120);
  txtDesc.SetBackColor(ui::RGB(255, 255, 192));
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement(*this)
      .wide(tlbToolBar)
      .wide(lblLabel)
      .field("&Código", txtCode)
      .field("&Nome", txtDesc)
      .buttons({cmdClose});
}

void frmCad_OS_Categoria_KB::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "oskc_code"));
  txtDesc.SetText(core::text_of(row, "oskc_desc"));
}

registers::ColumnValues frmCad_OS_Categoria_KB::values(bool inserting) {
  registers::ColumnValues v;
  // The code is sent only on an insert, so an update made here leaves the stored oskc_code as it
  // was, whatever txtCode holds.
  if (inserting) v.emplace_back("oskc_code", db::Value(typed_code()));
  v.emplace_back("oskc_desc", db::Value(vb::Trim(txtDesc.Text())));
  return v;
}

std::vector<std::string> frmCad_OS_Categoria_KB::invalid_fields() {
  return invalid_numeric_code_and_name(txtCode, txtDesc);
}

}  // namespace services::setup
