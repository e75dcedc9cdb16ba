#include "platform/db/time_zone.h"

#include <fmt/format.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace db {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  return s;
}

// A name or rule is sent in the session's start-up options, so it must be one word of the
// characters zone names and POSIX rules use.
bool plain_zone(std::string_view s) {
  if (s.empty() || s.size() > 64 || s.front() == '/' || s.find("..") != s.npos) return false;
  for (char c : s) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '/' || c == '_' || c == '-' || c == '+' || c == '<' || c == '>' ||
                    c == ':' || c == ',' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// "/usr/share/zoneinfo/America/Manaus" -> "America/Manaus"; other paths name no zone.
std::string_view zone_of_path(std::string_view path) {
  constexpr std::string_view kZoneinfo = "zoneinfo/";
  const std::size_t at = path.rfind(kZoneinfo);
  if (at == path.npos) return {};
  std::string_view rest = path.substr(at + kZoneinfo.size());
  // The "posix/" and "right/" trees hold the same zones under the same names.
  for (std::string_view tree : {"posix/", "right/"}) {
    if (rest.substr(0, tree.size()) == tree) rest.remove_prefix(tree.size());
  }
  return rest;
}

std::string from_tz(std::string_view tz) {
  tz = trim(tz);
  if (!tz.empty() && tz.front() == ':') tz.remove_prefix(1);
  if (!tz.empty() && tz.front() == '/') tz = zone_of_path(tz);
  return plain_zone(tz) ? std::string(tz) : std::string();
}

std::string read_first_line(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

std::string time_zone_name(std::string_view tz, std::string_view localtime_target,
                           std::string_view etc_timezone) {
  // A TZ that names no zone the server knows gives way to the offset, not to the files.
  if (!trim(tz).empty()) return from_tz(tz);
  std::string_view linked = zone_of_path(trim(localtime_target));
  if (plain_zone(linked)) return std::string(linked);
  std::string_view named = trim(etc_timezone);
  return plain_zone(named) ? std::string(named) : std::string();
}

std::string fixed_time_zone(long seconds_east) {
  const char sign = seconds_east < 0 ? '-' : '+';
  const long magnitude = seconds_east < 0 ? -seconds_east : seconds_east;
  const long hours = magnitude / 3600, minutes = magnitude % 3600 / 60;
  const std::string abbrev = minutes ? fmt::format("{}{:02}{:02}", sign, hours, minutes)
                                     : fmt::format("{}{:02}", sign, hours);
  // POSIX rules count hours west of UTC: the sign turns.
  return fmt::format("<{}>{}{:02}:{:02}", abbrev, sign == '-' ? '+' : '-', hours, minutes);
}

std::string workstation_time_zone() {
  const char* tz = std::getenv("TZ");
  std::error_code ec;
  const std::filesystem::path link = std::filesystem::read_symlink("/etc/localtime", ec);
  std::string name = time_zone_name(tz ? tz : "", ec ? std::string() : link.string(),
                                    tz && *tz ? std::string() : read_first_line("/etc/timezone"));
  return name.empty() ? workstation_offset_zone() : name;
}

std::string workstation_offset_zone() {
  const time_t now = ::time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  return fixed_time_zone(local.tm_gmtoff);
}

}  // namespace db
