#include "forms/screens/search/frm_AccountExplorer.h"

#include "forms/search/picker_tree_store.h"

frm_AccountExplorer::frm_AccountExplorer()
    : GroupedTreePickerForm("frm_AccountExplorer", "Centros de Custo") {}

forms::search::GroupedTree frm_AccountExplorer::tree_for(const std::string& filter) {
  return {"Centro de Custo", [filter] { return forms::search::cost_centres_by_group(filter); },
          "frm_AccountExplorer.LoadAccount()"};
}
