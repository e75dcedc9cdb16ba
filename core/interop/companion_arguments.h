// The command line a companion program is started with ("/server:… /db:… /msgid:…"), read back
// by the companion: each "/name:value" argument by its name. Arguments of another shape are
// left out.
#pragma once

#include <map>
#include <string>

namespace core {

std::map<std::string, std::string> companion_arguments(int argc, char** argv);

}  // namespace core
