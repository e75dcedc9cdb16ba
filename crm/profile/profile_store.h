// The customer profile checklist: the active items of CRM_Dicionario with one customer's
// answers, and the saving of those answers (one row per customer and item, numbered by the
// core's numbering, all rows in one transaction). Answers are kept as text in the form of the
// item's type.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace crm {

struct ProfileItem {
  long item_id = 0;
  std::string name, group, type, answer;
  long answer_id = 0;  // 0: no answer row yet
};

// The answer to store for what was typed, by the item's type: "OK"/"BO" "1" or "0", "DT" as
// "yyyy-MM-dd", "DC" cut to two decimals in the regional form, "IT" the whole part, "TX"
// trimmed; nullopt for a type with no value.
std::optional<std::string> stored_answer(const std::string& type, const std::string& typed);
// The answer as the checklist shows it.
std::string shown_answer(const std::string& type, const std::string& stored);

class ProfileStore {
 public:
  std::vector<ProfileItem> load(const std::string& cust_pkey) const;
  // Writes every item's answer (`answers` in the order of `items`, already in stored form).
  void save(const std::string& cust_pkey, const std::vector<ProfileItem>& items,
            const std::vector<std::optional<std::string>>& answers) const;
};

}  // namespace crm
