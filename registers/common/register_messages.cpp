#include "registers/common/register_messages.h"

#include "platform/vb/strings.h"

namespace registers {

std::string invalid_fields_message(const std::vector<std::string>& captions) {
  if (captions.empty()) return {};
  const bool one = captions.size() == 1;
  return std::string(one ? "Informação inválida no campo" : "Informações inválidas nos campos") +
         "\r" + vb::Join(captions, ", ") + "\r" + std::to_string(captions.size()) +
         (one ? " erro  foi detectado!" : " erros  foram detectados!");
}

}  // namespace registers
