// The corrections the audit writes at once, each in its own transaction and checked against
// the user's right to change inbound documents: the movement type of items (with the CFOP and
// their kardex rows) and the emitter of the document (a supplier takes the document's payables
// with it).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace purchasing::audit {

inline constexpr const char* kKardexMemo =
    "SISTEMA: TIPO DE MOVIMENTO ALTERADO VIA AUDITORIA FISCAL (SPED) NA ENTRADA";

// A movement type: its key is its four-character code followed by the company's.
struct MovementChoice {
  std::string key, code, desc;
  std::string cfop_code, cfop_oust, cfop_ouco;  // own state, another state, abroad
};
std::optional<MovementChoice> read_movement(const std::string& moty_pkey);

// The CFOP of the movement for an emitter in `emitter_state`: the movement's own-state CFOP
// when it is the branch's state, the one abroad for "EX", the one of another state otherwise.
std::string cfop_for(const MovementChoice& m, const std::string& emitter_state,
                     const std::string& branch_state);

enum class CorrectionResult { Done, NoRight };

// Gives the items (of the document) the movement type and CFOP, and their kardex rows the
// movement with the audit's memo, in one transaction; the items are locked in key order.
CorrectionResult change_movement(const std::string& fiin_pkey,
                                 const std::vector<std::string>& items,
                                 const MovementChoice& movement, const std::string& cfop);

// Replaces the document's customer, or its supplier together with the supplier of its payables.
CorrectionResult change_customer(const std::string& fiin_pkey, const std::string& cust_pkey);
CorrectionResult change_supplier(const std::string& fiin_pkey, const std::string& dist_pkey);

// The product of an item of the document; empty when there is none.
std::string item_product(const std::string& fiit_pkey);
// The trimmed name of a customer or supplier.
std::string party_name(const std::string& key, bool supplier);

}  // namespace purchasing::audit
