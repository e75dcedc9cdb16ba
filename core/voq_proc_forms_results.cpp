#include "core/voq_proc_forms_results.h"

namespace core {

FormResults& form_results() {
  static FormResults results;
  return results;
}

}  // namespace core
