// The right to post from the stock screens: a screen that moves stock posts only for a user
// who holds the rights of its menu item (his own rows or his groups'), whichever way the
// screen was opened. Refused, the user is told and nothing is posted.
#pragma once

#include <string>

namespace stock {

// True when the session's user may post from `form`; otherwise shows `refusal` and is false.
bool may_post_from(const std::string& form, const std::string& refusal);

}  // namespace stock
