// The user's rights on the forms of product codes, attributes, labels, masks and equipment
// links, asked on every path that changes data (not only by the state of a button): the form's
// rights row, reached through its menu item, must hold the letter of the change. A refusal is
// told in the rights' own message and changes nothing.
#pragma once

#include <string_view>

namespace products::codes {

enum class Change { Insert, Edit, Delete, Print };

bool may(std::string_view form_name, Change change);

}  // namespace products::codes
