// The label printing form opened on a list of products (the product browser's "Etiquetas").
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace products::labels {

// A fresh form with the products (key, number of labels) and the warehouse whose lots a lot
// template lists, shown modally when at least one product was given.
void show_labels_for(const std::vector<std::pair<std::string, double>>& products,
                     const std::string& warehouse);

}  // namespace products::labels
