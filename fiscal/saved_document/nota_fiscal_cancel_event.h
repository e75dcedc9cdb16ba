// The check of an outgoing document against the NF-e cancellation events the authority
// registered (Fiscal_Document_Out_Events): the latest registered cancellation ("110111"
// answered "135" or "155", with protocol and time) of a document not yet cancelled undoes its
// postings through the stock engine and records the cancellation, in one transaction. A
// document with a receivable in a bank remittance file keeps its postings and status: the
// cancellation is recorded and the engine's refusal told after the commit. The NFC-e
// cancellation print is asked of the connector after the commit.
#pragma once

namespace fiscal {

// The NF-e cancellation event type and the answers that register it.
inline constexpr const char* kCancellationEvent = "110111";

}  // namespace fiscal
