#include "forms/screens/search/Cls_Search_CashFlow.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "forms/screens/search/frm_CashFlowExplorer.h"
#include "platform/ui/form_registry.h"

bool Cls_Search_CashFlow::ShowSearch(int eType) {
  cafl_pkey_.clear();
  frm_CashFlowExplorer& dialog = Forms().get<frm_CashFlowExplorer>();
  dialog.Natureza = eType;
  dialog.ShowModal();
  cafl_pkey_ = dialog.Cafl_Pkey;
  return !cafl_pkey_.empty();
}
