/*
 * Fills two search slots of the record forms with functions that start a search from the given
 * text and return the trimmed key, or an empty string when ShowSearch gives false.
 */
#include "forms/screens/search/record_search_hooks.h"

#include "forms/masterdata/record_searches.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/vb/strings.h"

namespace forms::search {

void register_record_searches() {
  RecordSearches& searches = record_searches();
  searches.customer = [](const std::string& initial_text) {
    // The search object lives for one call only, so the key is returned as a string of its own.
    Cls_Search search;
    search.Customer.InitialText = initial_text;
    return search.Customer.ShowSearch(false) ? vb::Trim(search.Customer.CustomerKey())
                                             : std::string();
  };
  searches.distributor = [](const std::string& initial_text) {
    Cls_Search search;
    search.Distributor.InitialText = initial_text;
    return search.Distributor.ShowSearch() ? vb::Trim(search.Distributor.DistributorKey())
                                           : std::string();
  };
}

}  // namespace forms::search
