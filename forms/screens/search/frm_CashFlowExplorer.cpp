#include "forms/screens/search/frm_CashFlowExplorer.h"

#include "forms/search/picker_tree_store.h"

frm_CashFlowExplorer::frm_CashFlowExplorer()
    : GroupedTreePickerForm("frm_CashFlowExplorer", "Contas Fluxo de Caixa") {}

forms::search::GroupedTree frm_CashFlowExplorer::tree_for(const std::string& filter) {
  const int nature = Natureza;
  return {"Fluxo de Caixa",
          [filter, nature] { return forms::search::cash_flows_by_group(filter, nature); },
          "frm_CashFlowExplorer.LoadCash()"};
}
