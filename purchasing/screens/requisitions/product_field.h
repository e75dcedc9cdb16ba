// The product field of the requisition windows: its search event, answered alike everywhere.
// Mode 0 opens the product search (grade parents and children offered) and fills the field
// with the chosen product's code and description; mode 1 looks the typed code up. `found` is
// set when the field then shows a description; with `exclude_disposable` a typed code of a
// disposable product (or of one without family) shows none.
#pragma once

#include <string>

#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"

namespace purchasing {

void resolve_product(ui::LookupField& field, std::string& key, bool& found, int mode,
                     bool exclude_disposable = false);

// The item options of the requisition windows: the product field or the free-text box is
// shown, the other hidden (neither cleared), and the shown one takes the focus.
void show_item_kind(bool registered, ui::Control& product, ui::Control& free_text);

// "&Buscar" of a project: the project search, then the panel shows " id | name" and `project`
// holds the id; a cancelled search removes the link.
void pick_project(ui::Panel& panel, std::string& project);

}  // namespace purchasing
