#include "fiscal/saved_document/nota_fiscal_numbering.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"

namespace fiscal {
namespace {

struct SequenceRule {
  const char* kind;        // the counter's key
  bool by_series;          // one counter per series
  const char* stored_max;  // the highest number stored; $2 is the series when by_series
};

// Each query reads its number from the end of an index (fiscal/schema/078), the series
// matched lowered as that index keys it.
SequenceRule rule_of(DocumentSequence s) {
  switch (s) {
    case DocumentSequence::Nsu:
      return {"NSU", false,
              "SELECT fiou_nsu FROM Fiscal_Document_Out WHERE fiou_nsu IS NOT NULL "
              "ORDER BY fiou_nsu DESC LIMIT 1"};
    case DocumentSequence::NfeNumber:
      return {"NFE", true,
              "SELECT voq_digit_number(btrim(fiou_docu_numb::text)) FROM Fiscal_Document_Out "
              "WHERE lower(fiou_seri::text) = lower($2::text) AND "
              "voq_digit_number(btrim(fiou_docu_numb::text)) IS NOT NULL "
              "ORDER BY voq_digit_number(btrim(fiou_docu_numb::text)) DESC LIMIT 1"};
    case DocumentSequence::Group:
      // The highest group number as text, its last seven characters read as the number; a
      // highest one that does not end in a number fails rather than restart the sequence.
      return {"GRP", false,
              "SELECT right(max(d.fiou_docu_numb::text), 7)::bigint "
              "FROM Fiscal_Document_Out d WHERE d.fiou_pkey IN "
              "(SELECT x.fiex_grupo_fiou_fkey FROM Fiscal_Document_Out_Ex x)"};
    case DocumentSequence::Rps:
      return {"RPS", true,
              "SELECT max(x.fiex_nfse_numero_rps) FROM Fiscal_Document_Out_Ex x "
              "JOIN Fiscal_Document_Out d ON d.fiou_pkey = x.fiex_fiou_fkey "
              "WHERE d.fiou_seri = $2"};
    case DocumentSequence::NfseBatch:
      return {"LOTE_NFSE", true,
              "SELECT max(x.fiex_nfse_lote_interno) FROM Fiscal_Document_Out_Ex x "
              "JOIN Fiscal_Document_Out d ON d.fiou_pkey = x.fiex_fiou_fkey "
              "WHERE d.fiou_seri = $2"};
    case DocumentSequence::EcfNumber:
      return {"ECF", true,
              "SELECT voq_digit_number(substr(fiou_docu_numb::text, 4, 7)) "
              "FROM Fiscal_Document_Out WHERE lower(fiou_seri::text) = lower($2::text) "
              "AND voq_digit_number(substr(fiou_docu_numb::text, 4, 7)) IS NOT NULL "
              "ORDER BY voq_digit_number(substr(fiou_docu_numb::text, 4, 7)) DESC LIMIT 1"};
  }
  throw std::logic_error("fiscal::take_document_number: unknown sequence");
}

}  // namespace

std::int64_t take_document_number(db::Connection& conn, DocumentSequence sequence,
                                  const std::string& series) {
  if (conn.transaction_depth() == 0) {
    throw std::logic_error(
        "fiscal::take_document_number: a document number is taken inside the transaction that "
        "stores it, and no transaction is open");
  }
  const SequenceRule rule = rule_of(sequence);
  const std::string stored = std::string("COALESCE((") + rule.stored_max + "), 0)";
  const db::Value key_series = rule.by_series ? db::Value(series) : db::Value("");
  // $1 kind, $2 series. The update waits for the row lock of a taker whose transaction is
  // still open and then sees the number it took; the stored highest covers numbers written
  // without the counter.
  const std::string take =
      "UPDATE Fiscal_Document_Out_Counter SET fioc_last = GREATEST(fioc_last, " + stored +
      "::bigint) + 1 WHERE fioc_kind = $1 AND fioc_seri = $2 RETURNING fioc_last";
  for (int attempt = 0; attempt < 2; ++attempt) {
    db::Recordset rs = conn.open(take, {db::Value(rule.kind), key_series});
    if (!rs.EOF_()) return rs.Fields(0).Value().as_integer();
    // First use of the sequence: a concurrent first taker's row wins and this one waits on it.
    conn.execute(
        "INSERT INTO Fiscal_Document_Out_Counter (fioc_kind, fioc_seri, fioc_last) "
        "VALUES ($1, $2, 0) ON CONFLICT DO NOTHING",
        {db::Value(rule.kind), key_series});
  }
  throw std::logic_error("fiscal::take_document_number: the counter row could not be created");
}

namespace {
std::string next_text(DocumentSequence s, const std::string& series) {
  return std::to_string(take_document_number(Session().Connection(), s, series));
}
}  // namespace

std::string Cls_NotaFiscal::GetNSU() { return next_text(DocumentSequence::Nsu, {}); }
std::string Cls_NotaFiscal::GetNext_NFE_Number(const std::string& sSerie) {
  return next_text(DocumentSequence::NfeNumber, sSerie);
}
std::string Cls_NotaFiscal::GetNext_Group_Number() {
  return next_text(DocumentSequence::Group, {});
}
std::string Cls_NotaFiscal::GetNext_NFSE_RPS(const std::string& sSerie) {
  return next_text(DocumentSequence::Rps, sSerie);
}
std::string Cls_NotaFiscal::GetNext_NFSE_Lote_Interno_Envio(const std::string& sSerie) {
  return next_text(DocumentSequence::NfseBatch, sSerie);
}
std::string Cls_NotaFiscal::GetNext_ECF_Number(const std::string& sSerie) {
  return next_text(DocumentSequence::EcfNumber, sSerie);
}

std::vector<std::string> take_item_keys(db::Connection& conn, std::size_t count) {
  const std::int64_t first = core::next_number(conn, {.table = "Fiscal_Document_Out_Item",
                                                      .column = "fiot_pkey",
                                                      .kind = core::NumberColumn::DigitText,
                                                      .key_prefix = "##"});
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < count; ++i)
    keys.push_back(fmt::format("##{:032d}", first + static_cast<std::int64_t>(i)));
  return keys;
}

}  // namespace fiscal
