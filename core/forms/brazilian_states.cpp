#include "core/forms/brazilian_states.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"

namespace core {

std::vector<BrazilianState> BrazilianStates() {
  std::vector<BrazilianState> out;
  for (db::Recordset rs =
           Session().Connection().open("SELECT stap_alia, stap_nome FROM State_Province"
                                       " WHERE stap_coun_fkey = '01001' AND stap_ordem IS NOT NULL"
                                       " ORDER BY stap_ordem, stap_alia");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({text_of(rs, 0), text_of(rs, 1)});
  }
  return out;
}

std::vector<std::string> BrazilianStateEntries(Abroad abroad) {
  std::vector<std::string> out;
  for (const BrazilianState& s : BrazilianStates()) out.push_back(s.code + " - " + s.name);
  if (abroad == Abroad::Offered) out.push_back("EX - Exterior");
  return out;
}

std::vector<std::string> BrazilianStateCodes(Abroad abroad) {
  std::vector<std::string> out;
  for (const BrazilianState& s : BrazilianStates()) out.push_back(s.code);
  if (abroad == Abroad::Offered) out.push_back("EX");
  return out;
}

}  // namespace core
