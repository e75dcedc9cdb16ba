/*
 * Runs the modal generic search over the equipment table and returns the chosen row's trimmed key,
 * or an empty string when ShowSearch reports no choice.
 */
#include "services/screens/internal/equipment_search.h"

#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/vb/strings.h"

namespace services::internal {

std::string search_equipment() {
  Cls_Search_Generic search;
  search.Table = "Our_Equipments";
  search.SearchField = "ouqu_desc";
  search.ReturnField = "ouqu_pkey";
  if (!search.ShowSearch("", false)) return {};
  return vb::Trim(search.GenericPkey());
}

}  // namespace services::internal
