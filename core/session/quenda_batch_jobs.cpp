#include "core/session/quenda_batch_jobs.h"

#include "core/session/session_context.h"

namespace core {

QuendaBatchJobs& quenda_batch_jobs() { return Session().State<QuendaBatchJobs>(); }

}  // namespace core
