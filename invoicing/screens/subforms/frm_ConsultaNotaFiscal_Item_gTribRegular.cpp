/*
 * Collects a situation, a classification that depends on it, and the rates and values of three
 * taxes. Loading the form fills the situation list, and choosing a situation fills the
 * classification list, so the two have to be chosen in that order. Saving is refused until both
 * are set; Success then tells the caller whether to read the fields.
 */
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item_gTribRegular.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "invoicing/screens/subforms/item_code_lists.h"
#include "invoicing/subforms/subform_messages.h"
#include "platform/ui/placement.h"

namespace invoicing {

using namespace subforms::item;

frm_ConsultaNotaFiscal_Item_gTribRegular::frm_ConsultaNotaFiscal_Item_gTribRegular()
    : ui::Form("frm_ConsultaNotaFiscal_Item_gTribRegular") {
  SetCaption(" Grupo de informações da Tributação Regular");
  // Only the three values get this two-decimal format with grouped thousands; the rate fields keep
  // the setting given where they are declared.
  for (ui::NumericEdit* money : {&txtIBSCBS_vIBSUF, &txtIBSCBS_vIBSMun, &txtIBSCBS_vCBS})
    money->SetFormat("#,##0.00");
  ui::Placement(fraGrupo)
      .field("CST:", cboIBSCBS_CST)
      .field("cClassTrib:", cboIBSCBS_cClassTrib)
      .row()
      .field("Alíquota do IBS de competência das UF:", txtIBSCBS_pIBSUF)
      .field(panTag_pIBSUF)
      .field("Valor do IBS de competência da UF:", txtIBSCBS_vIBSUF)
      .field(panTag_vIBSUF)
      .done()
      .row()
      .field("Alíquota do IBS de competência do Município:", txtIBSCBS_pIBSMun)
      .field(panTag_pIBSMun)
      .field("Valor do IBS de competência do Município:", txtIBSCBS_vIBSMun)
      .field(panTag_vIBSMun)
      .done()
      .row()
      .field("Alíquota da CBS:", txtIBSCBS_pCBS)
      .field(panTag_pCBS)
      .field("Valor da CBS:", txtIBSCBS_vCBS)
      .field(panTag_vCBS);
  ui::Placement(*this).wide(fraGrupo).buttons({cmdSalvar, cmdCancelar});
  cboIBSCBS_CST.Click = [this] { cboIBSCBS_CST_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] {
    Success = false;
    Hide();
  };
  cmdCancelar.SetCancel(true);
}

void frm_ConsultaNotaFiscal_Item_gTribRegular::Form_Load() {
  Voq_Proc::CenterForm(*this);
  fill_code_list(cboIBSCBS_CST, code_list(CodeList::IbsCbsSituation), kIbsCbsBlanks);
}

void frm_ConsultaNotaFiscal_Item_gTribRegular::cboIBSCBS_CST_Click() {
  const std::string situation = code_of(cboIBSCBS_CST);
  // With no situation code an empty vector is passed and classifications is not called, so no
  // classification is on offer until a situation is picked.
  fill_code_list(cboIBSCBS_cClassTrib,
                 situation.empty() ? std::vector<CodeEntry>{} : classifications(situation),
                 kIbsCbsBlanks);
}

void frm_ConsultaNotaFiscal_Item_gTribRegular::cmdSalvar_Click() {
  // ListIndex is -1 with nothing selected and 0 on the first entry, and both count as not filled
  // in; 1 is the lowest index accepted. A refusal leaves the dialog open with its entries.
  if (cboIBSCBS_CST.ListIndex() < 1 || cboIBSCBS_cClassTrib.ListIndex() < 1) {
    subforms::warn(kFillCst);
    return;
  }
  Success = true;
  Hide();
}

}  // namespace invoicing
