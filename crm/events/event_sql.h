// The parts of the event queries that the lists of events share: what an event is bound to,
// shown as the bound document's number (or the party's code) and as the kind of binding, read
// over the joins that `event_joins` names (aliases o, v, b, n, p, r, cu and d of the event f).
#pragma once

#include <string>

namespace crm {

// The first bound document's number, else the customer's or supplier's code, else "N/A".
std::string document_number_sql();
// "ORDEM DE SERVIÇO" ... "FORNECEDOR" in the same order, else `free_text`.
std::string relation_sql(const char* free_text);
// The left joins of the bound documents and parties of CRM_Follow_Up f.
const char* event_joins();

}  // namespace crm
