// The base-64 form of bytes (RFC 4648, with "=" padding, no line breaks): the XML snapshots'
// binary values and the encoded words of mail headers.
#pragma once

#include <string>
#include <string_view>

namespace core {

std::string base64(std::string_view bytes);

}  // namespace core
