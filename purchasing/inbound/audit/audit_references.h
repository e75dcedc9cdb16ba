// The documents an audited inbound document refers to (register C113): listed, added one at a
// time and cleared all at once, each a single statement written at once and checked against
// the user's right to change inbound documents.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace purchasing::audit {

struct ReferenceRow {
  std::string origem, numero, emitente;
  vb::DateTime emissao;
  std::string fiou_pkey, fiin_pkey;
  long long id = 0;
};
std::vector<ReferenceRow> read_references(const std::string& fiin_pkey);
// The same as a statement sent with the document's (read_head_and_items), its rows added to
// `out`; `fiin_pkey` is held until the statement ran.
db::Connection::Rows references_rows(const db::Value& fiin_pkey, std::vector<ReferenceRow>& out);

enum class ReferenceResult { Done, NoRight, Itself };

ReferenceResult add_reference(const std::string& fiin_pkey, const std::string& ref_fiou,
                              const std::string& ref_fiin);
ReferenceResult clear_references(const std::string& fiin_pkey);

}  // namespace purchasing::audit
