/*
 * Supplies the non-conformity specifics to the generic register form, which runs the record
 * handling. The constructor names the table, its columns and the places that refer to a record;
 * show fills the boxes from a row, while invalid_fields and values check and return what was
 * typed.
 */
#include "production/screens/quality_reports/frmCad_Nao_Conformidades.h"

#include "core/data/recordset_fields.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace production {

frmCad_Nao_Conformidades::frmCad_Nao_Conformidades()
    : SimpleRegisterForm(
          {"frmCad_Nao_Conformidades", "Não Conformidades", "Nao_Conformidades", "ncon",
           "ncon_desc", "ncon_pkey"},
          {"Nao_Conformidades",
           "ncon_pkey",
           registers::KeyScope::Code,
           3,
           {{"RQD", "rrqd_ncon_fkey", "Relatórios de Qualidade (RQD)"},
            {"OS", "oser_ncon_fkey", "Ordens de Serviço"},
            {"OS_Itens_Retirada_Detail", "osrs_ncon_fkey", "Unidades Inspecionadas"}}}) {
  lblLabel.SetCaption(
      "Cadastre aqui os defeitos (não conformidades) que os relatórios de qualidade, as ordens de "
      "serviço e as unidades inspecionadas registram.");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(ui::RGB(192, 255, 192));
  txtDesc.SetTag("LMRSO");
  txtDesc.SetMaxLength(60);
  txtDesc.SetBackColor(ui::RGB(255, 255, 192));
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement(*this)
      .wide(tlbToolBar)
      .wide(lblLabel)
      .field("&Código", txtCode)
      .field("&Nome", txtDesc)
      .buttons({cmdClose});
}

void frmCad_Nao_Conformidades::show(const db::Recordset& row) {
  txtCode.SetText(core::trimmed(row, "ncon_pkey"));
  txtDesc.SetText(core::text_of(row, "ncon_desc"));
}

// Returns the name alone, whether inserting or not. The code is the key and is reached by the base
// form through code_box.
registers::ColumnValues frmCad_Nao_Conformidades::values(bool) {
  return {{"ncon_desc", db::Value(vb::Trim(txtDesc.Text()))}};
}

// Text is trimmed first, so a box holding just spaces counts as empty. Both captions are returned
// when both are missing.
std::vector<std::string> frmCad_Nao_Conformidades::invalid_fields() {
  std::vector<std::string> invalid;
  if (vb::Trim(txtCode.Text()).empty()) invalid.emplace_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.emplace_back("Nome");
  return invalid;
}

}  // namespace production
