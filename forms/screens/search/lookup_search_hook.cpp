/*
 * Runs the search a look-up request asks for and returns the chosen key: the cash-flow tree keeps
 * its choice in the search object, read once ShowSearch has returned, while the generic search
 * returns its key directly.
 */
#include "forms/screens/search/lookup_search_hook.h"

#include "forms/screens/search/Cls_Search_CashFlow.h"
#include "forms/screens/search/generic_search.h"

namespace forms::search {

std::string run_lookup_request(const shell::LookupSearchRequest& request) {
  switch (request.kind) {
    case shell::LookupSearchKind::CashFlowTree: {
      Cls_Search_CashFlow search;
      search.ShowSearch(request.nature);
      return search.Cafl_Pkey();
    }
    case shell::LookupSearchKind::Generic:
      return show_generic(std::string(request.table), std::string(request.search_field),
                          std::string(request.return_field));
  }
  // A kind without a case above is answered like a search in which nothing was chosen.
  return {};
}

void install_lookup_search() { shell::set_lookup_search(run_lookup_request); }

}  // namespace forms::search
