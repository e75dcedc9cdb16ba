#include "purchasing/supplier_rating/rating_commands.h"

namespace purchasing {

void add_rating_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace purchasing
