#include "registers/movement_type/fiscal_exceptions.h"

#include <algorithm>
#include <tuple>

#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace registers {
namespace {

// "S" and "N" require the fact, or its absence; anything else ("I", empty) takes either.
bool admits(const std::string& condition, bool fact) {
  if (condition == "S") return fact;
  if (condition == "N") return !fact;
  return true;
}

// An empty condition takes every value; a filled one the same value, compared trimmed.
bool matches(const std::string& condition, const std::string& value) {
  return condition.empty() || condition == vb::Trim(value);
}

bool admits_state(const std::string& uf, const ExceptionItem& item) {
  const std::string origin = vb::UCase(vb::Trim(item.origin_state));
  const std::string destination = vb::UCase(vb::Trim(item.destination_state));
  const std::string condition = vb::UCase(uf);
  if (condition.empty() || condition == "S") return true;
  if (condition == "D") return destination == origin;
  if (condition == "F") return destination != origin;
  return condition == destination;
}

auto rank_of(const FiscalException& e) {
  return std::make_tuple(vb::Len(e.uf), vb::Len(e.ncm), vb::Len(e.origem),
                         vb::Len(e.diferenciador));
}

}  // namespace

bool exception_applies(const FiscalException& e, const ExceptionItem& item) {
  return admits_state(e.uf, item) && admits(e.sn, item.recipient_simples) &&
         admits(e.cf, item.non_contributor) && admits(e.pf, item.manufactured) &&
         matches(e.filial, item.branch) && matches(e.ncm, item.ncm) &&
         matches(e.origem, item.origem) && matches(e.diferenciador, item.diferenciador);
}

std::optional<FiscalException> best_exception(std::span<const FiscalException> candidates,
                                              const ExceptionItem& item) {
  const FiscalException* best = nullptr;
  for (const FiscalException& e : candidates) {
    if (!exception_applies(e, item)) continue;
    if (best == nullptr || rank_of(e) > rank_of(*best)) best = &e;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

std::vector<FiscalException> load_exceptions(db::Connection& connection,
                                             std::string_view moviment_type_key) {
  db::Recordset rs = connection.open(
      "SELECT mtex_hifs_id, mtex_uf, mtex_sn, mtex_cf, mtex_pf, mtex_ncm, mtex_filial,"
      " mtex_origem, mtex_diferenciador_fiscal FROM Moviment_Type_Exception"
      " WHERE mtex_moty_fkey = $1 ORDER BY mtex_pkey",
      {db::Value(moviment_type_key)});
  std::vector<FiscalException> out;
  out.reserve(static_cast<std::size_t>(std::max(0L, rs.RecordCount())));
  for (; !rs.EOF_(); rs.MoveNext()) {
    FiscalException e;
    e.hifs_id = static_cast<int>(rs.Fields(0).Value().to_long());
    e.uf = core::trimmed(rs, 1);
    e.sn = vb::UCase(core::trimmed(rs, 2));
    e.cf = vb::UCase(core::trimmed(rs, 3));
    e.pf = vb::UCase(core::trimmed(rs, 4));
    e.ncm = core::trimmed(rs, 5);
    e.filial = core::trimmed(rs, 6);
    e.origem = core::trimmed(rs, 7);
    e.diferenciador = core::trimmed(rs, 8);
    out.push_back(std::move(e));
  }
  return out;
}

bool valid_exception_ncm(std::string_view ncm) {
  if (ncm.empty()) return true;
  return ncm.size() == 8 &&
         std::all_of(ncm.begin(), ncm.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace registers
