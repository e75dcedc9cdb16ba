#include "forms/screens/search/Cls_Search_Acc.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "forms/screens/search/frm_AccountExplorer.h"
#include "platform/ui/form_registry.h"

bool Cls_Search_Acc::ShowSearch() {
  acco_pkey_.clear();
  frm_AccountExplorer& dialog = Forms().get<frm_AccountExplorer>();
  dialog.ShowModal();
  acco_pkey_ = dialog.Acco_Pkey;
  return !acco_pkey_.empty();
}
