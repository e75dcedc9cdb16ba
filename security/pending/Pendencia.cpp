#include "security/pending/Pendencia.h"

std::string_view Pendencia::status_text() const {
  return waits_for_release() ? "Autorização Pendente" : "Não Permitido";
}

std::string_view Pendencia::image_key() const {
  return waits_for_release() ? "Autorizar" : "Critico";
}
