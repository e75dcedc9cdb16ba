// The text of a command whose function this version does not have yet.
#pragma once

#include <string>

namespace purchasing::inbound {

// "A função "<caption>" não está disponível nesta versão."
std::string unavailable_text(const std::string& caption);

}  // namespace purchasing::inbound
