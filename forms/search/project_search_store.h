// The project search's read: the projects that match the dialog's filters, newest first. Every
// filter value is bound as a parameter.
#pragma once

#include <optional>
#include <string>

#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace forms::search::project {

struct ProjectSearchRequest {
  std::optional<vb::DateTime> start;  // the period's first day; none for any start
  std::optional<vb::DateTime> end;    // the period's last day; none for the first day
  double id = 0;                      // the project number; 0 or less for any
  std::string customer;               // part of the customer's alias; "" for any
  std::string name;                   // part of the project's name; "" for any
};

// ID, Inicio, Nome and cliente of the matching projects, by start (newest first) and key.
// Errors go to the caller.
db::Recordset find_projects(const ProjectSearchRequest& request);

}  // namespace forms::search::project
