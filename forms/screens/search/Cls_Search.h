// Cls_Search: the holder through which a form reaches the search classes. A routine that needs
// a search creates a holder, uses the member it needs for one search and drops the holder at
// its end, so every search starts from fresh search objects:
//
//   Cls_Search search;
//   search.Customer.InitialText = txtCliente.Text();
//   if (search.Customer.ShowSearch(false)) load_customer(search.Customer.CustomerKey());
//
// The search classes follow one contract: the caller writes the inputs, ShowSearch shows a
// dialog modally and reads the choice back after the dialog has hidden or unloaded itself, and
// an output that is empty after trimming means nothing was chosen. Search classes of other
// areas are reached through Of<T>(): the holder creates one object of the class on first use
// and releases it with itself.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "forms/screens/search/Cls_Search_City.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/vb/strings.h"

class Cls_Search {
 public:
  Cls_Search_Generic Generic;
  Cls_Search_Customer Customer;
  Cls_Search_Distributor Distributor;
  Cls_Search_City City;

  // The key of the customer (or, with `customer` false, the supplier) chosen in its search
  // dialog, trimmed; empty when none was chosen.
  std::string PartyKey(bool customer) {
    if (customer) {
      Customer.ShowSearch(false);
      return vb::Trim(Customer.CustomerKey());
    }
    Distributor.ShowSearch();
    return vb::Trim(Distributor.DistributorKey());
  }

  // The holder's object of search class T, created on first use.
  template <class T>
  T& Of() {
    auto found = others_.find(std::type_index(typeid(T)));
    if (found != others_.end()) return *static_cast<T*>(found->second.get());
    auto made = std::make_shared<T>();
    T& ref = *made;
    others_.emplace(std::type_index(typeid(T)), std::move(made));
    return ref;
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> others_;
};
