#include "fiscal/nfe/xml/nfe_instant.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "core/data/recordset_fields.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace fiscal::nfe::xml {
namespace {

// Minutes from UTC of the setting's hours ("-3", "-3,5", "-03:00"); nullopt when it holds none.
std::optional<int> setting_offset(const std::string& setting) {
  std::string t = vb::Trim(setting);
  if (t.empty()) return std::nullopt;
  if (t.size() == 6 && (t[0] == '+' || t[0] == '-') && t[3] == ':') {
    const int minutes = std::atoi(t.substr(1, 2).c_str()) * 60 + std::atoi(t.substr(4, 2).c_str());
    return t[0] == '-' ? -minutes : minutes;
  }
  for (char& c : t)
    if (c == ',') c = '.';
  char* end = nullptr;
  const double hours = std::strtod(t.c_str(), &end);
  if (*end != '\0' || hours < -12 || hours > 14) return std::nullopt;
  return static_cast<int>(std::lround(hours * 60));
}

}  // namespace

std::string state_time_zone(const std::string& uf) {
  static const std::map<std::string, std::string> zones = {
      {"AC", "America/Rio_Branco"},  {"AM", "America/Manaus"},    {"RR", "America/Boa_Vista"},
      {"RO", "America/Porto_Velho"}, {"MT", "America/Cuiaba"},    {"MS", "America/Campo_Grande"},
      {"PA", "America/Belem"},       {"AP", "America/Belem"},     {"TO", "America/Araguaina"},
      {"MA", "America/Fortaleza"},   {"PI", "America/Fortaleza"}, {"CE", "America/Fortaleza"},
      {"RN", "America/Fortaleza"},   {"PB", "America/Fortaleza"}, {"PE", "America/Recife"},
      {"AL", "America/Maceio"},      {"SE", "America/Maceio"},    {"BA", "America/Bahia"},
  };
  const auto it = zones.find(vb::UCase(vb::Trim(uf)));
  return it == zones.end() ? "America/Sao_Paulo" : it->second;
}

std::string branch_instant(db::Connection& conn, const std::string& stored,
                           const std::string& site) {
  if (vb::Trim(stored).empty()) return {};
  const std::optional<int> fixed = setting_offset(Marn_Generic::GetSetting("NFE_TIME_ZONE", &conn));
  std::string zone = "UTC";
  if (!fixed) {
    db::Recordset rs = conn.open(
        "SELECT btrim(site_stat) FROM Site WHERE site_site = $1 ORDER BY site_pkey LIMIT 1",
        {db::Value(site)});
    zone = state_time_zone(rs.EOF_() ? std::string() : core::trimmed(rs, 0));
  }
  // The stored wall time read in the session's zone is the instant; told in the branch's zone,
  // its offset is the difference between that wall time and the UTC one.
  db::Recordset rs = conn.open(
      "WITH i AS (SELECT $1::timestamp AT TIME ZONE current_setting('TimeZone') AS t),"
      " w AS (SELECT (t AT TIME ZONE $2) + make_interval(mins => $3) AS local,"
      " t AT TIME ZONE 'UTC' AS utc FROM i)"
      " SELECT to_char(local, 'YYYY-MM-DD\"T\"HH24:MI:SS'),"
      " (extract(epoch FROM local - utc) / 60)::int FROM w",
      {db::Value(stored), db::Value(zone), db::Value(static_cast<long>(fixed.value_or(0)))});
  const std::string local = core::trimmed(rs, 0);
  const long minutes = rs.Fields(1).Value().to_long();
  return fmt::format("{}{}{:02d}:{:02d}", local, minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                     std::abs(minutes) % 60);
}

}  // namespace fiscal::nfe::xml
