// The look-ups of the production master-data reports' filters: an operator's alias, an
// equipment's name, an activity by its classification or its key, a product by its code.
#pragma once

#include <optional>
#include <string>

namespace production::routings {

std::string operator_alias(const std::string& key);
std::string equipment_name(const std::string& key);
struct ActivityName {
  std::string classification;
  std::string desc;
};
std::optional<ActivityName> activity_by_classification(const std::string& code);
std::optional<ActivityName> activity_by_key(const std::string& key);

}  // namespace production::routings
