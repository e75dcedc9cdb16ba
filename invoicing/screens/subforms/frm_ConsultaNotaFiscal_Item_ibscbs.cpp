// The item dialog's IBS/CBS tab: the classifications offered follow the chosen situation, the
// two group buttons follow what the code tables admit, and the group dialogs edit the group
// values the dialog keeps for the save.
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item_gRed.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item_gTribRegular.h"
#include "invoicing/screens/subforms/item_code_lists.h"
#include "platform/ui/form_registry.h"

namespace invoicing {

using namespace subforms::item;

namespace {

void show(ui::NumericEdit& field, vb::Currency value) { field.SetValue(value.to_double()); }

}  // namespace

// The click refills the classification list, so a classification has to be chosen after the
// situation, never before it. A blank situation looks nothing up: the list is filled from no
// classifications and the reduction button goes off.
void frm_ConsultaNotaFiscal_Item::cboIBSCBS_CST_Click() {
  const std::string situation = code_of(cboIBSCBS_CST);
  fill_code_list(cboIBSCBS_cClassTrib,
                 situation.empty() ? std::vector<CodeEntry>{} : classifications(situation),
                 kIbsCbsBlanks);
  cmdgRed.SetEnabled(!situation.empty() && situation_admits_reduction(situation));
}

// The regular taxation button depends on the classification alone, and the empty code is tested
// first so that the table is asked only about a real one.
void frm_ConsultaNotaFiscal_Item::cboIBSCBS_cClassTrib_Click() {
  const std::string classification = code_of(cboIBSCBS_cClassTrib);
  cmdgTribRegular.SetEnabled(!classification.empty() &&
                             classification_admits_regular(classification));
}

void frm_ConsultaNotaFiscal_Item::cmdgRed_Click() {
  // Unloaded before it is fetched, so that the dialog does not start from what an earlier opening
  // left in it.
  Forms().unload<frm_ConsultaNotaFiscal_Item_gRed>();
  auto& d = Forms().get<frm_ConsultaNotaFiscal_Item_gRed>();
  d.Load();
  IbsCbsGroups& g = groups_;
  // Each pair ties a dialog field to its member of groups_, and the same table drives the copy in
  // and the copy back. A pair added here is therefore covered in both directions.
  const std::pair<ui::NumericEdit*, vb::Currency*> fields[] = {
      {&d.txtIBS_UF_pRedAliq, &g.UF_pRedAliq},   {&d.txtIBS_UF_pAliqEfet, &g.UF_pAliqEfet},
      {&d.txtIBS_MUN_pRedAliq, &g.MUN_pRedAliq}, {&d.txtIBS_MUN_pAliqEfet, &g.MUN_pAliqEfet},
      {&d.txtIBS_CBS_pRedAliq, &g.CBS_pRedAliq}, {&d.txtIBS_CBS_pAliqEfet, &g.CBS_pAliqEfet}};
  for (auto [field, value] : fields) show(*field, *value);
  d.ShowModal();
  // Leaving without success keeps groups_ as it was before the dialog opened.
  if (!d.Success) return;
  // This changes only the values in memory; the database gets them when ibscbs_columns builds the
  // row for the save.
  for (auto [field, value] : fields) *value = number2(*field);
}

void frm_ConsultaNotaFiscal_Item::cmdgTribRegular_Click() {
  Forms().unload<frm_ConsultaNotaFiscal_Item_gTribRegular>();
  auto& d = Forms().get<frm_ConsultaNotaFiscal_Item_gTribRegular>();
  d.Load();
  IbsCbsGroups& g = groups_;
  const std::pair<ui::NumericEdit*, vb::Currency*> fields[] = {
      {&d.txtIBSCBS_pIBSUF, &g.pAliqEfetRegIBSUF}, {&d.txtIBSCBS_pIBSMun, &g.pAliqEfetRegIBSMun},
      {&d.txtIBSCBS_vIBSUF, &g.vTribRegIBSUF},     {&d.txtIBSCBS_vIBSMun, &g.vTribRegIBSMun},
      {&d.txtIBSCBS_pCBS, &g.pAliqEfetRegCBS},     {&d.txtIBSCBS_vCBS, &g.vTribRegCBS}};
  for (auto [field, value] : fields) show(*field, *value);
  Selecionar_Combo(d.cboIBSCBS_CST, g.CSTReg);
  Selecionar_Combo(d.cboIBSCBS_cClassTrib, g.cClassTribReg);
  d.ShowModal();
  if (!d.Success) return;
  for (auto [field, value] : fields) *value = number2(*field);
  // ibscbs_columns writes the regular group only when both this code and the classification below
  // are filled. With either one blank, the rates just typed stay in groups_ but are saved as NULL.
  g.CSTReg = code_of(d.cboIBSCBS_CST);
  g.cClassTribReg = code_of(d.cboIBSCBS_cClassTrib);
}

}  // namespace invoicing
