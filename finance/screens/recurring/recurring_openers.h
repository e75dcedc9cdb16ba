// How the title console reaches the repeatable titles: a template opened for editing (an
// empty key: a new one) and the run over the templates it hands, in order.
#pragma once

#include <string>
#include <vector>

namespace finance::recurring {

// Shows the template form modally; true when the template was saved.
bool open_template(const std::string& prac_pkey);
// Shows the run dialog modally over the templates.
void run_templates(const std::vector<std::string>& prac_pkeys);

}  // namespace finance::recurring
