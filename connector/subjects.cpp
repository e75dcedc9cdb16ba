/*
 * Merges the handlers of six subject families into one map, and words the failure given for a
 * subject the map does not hold.
 */
#include "connector/connector.h"

namespace connector {

Answer not_available(const std::string& subject) {
  return Answer::error("O conector não executa a função \"" + subject +
                       "\": ela não está disponível nesta instalação.");
}

HandlerTable subject_table() {
  HandlerTable t;
  add_boleto_subjects(t);
  add_bank_file_subjects(t);
  add_lookup_subjects(t);
  add_camera_subjects(t);
  add_product_search_subjects(t);
  add_xml_import_subjects(t);
  return t;
}

}  // namespace connector
