#include "finance/settlement_desk/card_split_entry.h"

#include "core/session/session_context.h"

namespace finance::settlement {

namespace {
struct EntryState {
  CardSplitEntry card;
};
}  // namespace

CardSplitEntry& card_split_entry() { return Session().State<EntryState>().card; }

}  // namespace finance::settlement
