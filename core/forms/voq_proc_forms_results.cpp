#include "core/forms/voq_proc_forms_results.h"

#include "core/session/session_context.h"

namespace core {

// One set per session: a new session starts with none of the last one's answers.
FormResults& form_results() { return Session().State<FormResults>(); }

}  // namespace core
