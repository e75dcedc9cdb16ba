// The date-times of an NF-e and of its events (dhEmi, dhSaiEnt, dhEvento): the instant a stored
// time stands for, told in the issuing branch's zone with that zone's offset at that instant.
// The document's times are stored as the wall time of the session that wrote them (the
// database sessions run in the workstation's zone), so a workstation kept in UTC and one in
// Manaus write different wall times for one instant; the XML tells the same instant for both.
// The branch's zone is the setting "NFE_TIME_ZONE" when it holds hours from UTC ("-3", "-03:00"),
// else the zone of the branch's state (America/Sao_Paulo for most, America/Manaus for AM...).
#pragma once

#include <string>

namespace db {
class Connection;
}

namespace fiscal::nfe::xml {

// The IANA zone of a state (its abbreviation, "SP"); America/Sao_Paulo for one not known.
std::string state_time_zone(const std::string& uf);

// "yyyy-MM-ddTHH:mm:ss±hh:mm" for `stored` (a timestamp as text, "2026-12-31T23:51:00", read in
// the session's zone) in the zone of branch `site`; "" for an empty `stored`.
std::string branch_instant(db::Connection& conn, const std::string& stored,
                           const std::string& site);

}  // namespace fiscal::nfe::xml
