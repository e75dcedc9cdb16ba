#include "stock/adjustment/transfer_services.h"

#include "core/session/session_context.h"

namespace stock::transfer {

TransferServices& transfer_services() { return Session().State<TransferServices>(); }

}  // namespace stock::transfer
