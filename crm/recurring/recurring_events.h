// The recurring CRM events: the models (events saved without dates), the series of dates a
// periodicity gives, and the generation of one event per model, date and customer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace crm {

enum class Periodicity { None, Weekly, Fortnightly, Monthly, EveryNDays };

struct SeriesRequest {
  vb::DateTime first, limit;  // days; the time of day is ignored
  Periodicity periodicity = Periodicity::None;
  int days = 1;  // for EveryNDays, above 0
  bool saturday_to_monday = false, sunday_to_monday = false;
};

// The dates of the series: each step counted from the first date (months keep its day, or the
// month's last), the limit inclusive and compared before a weekend move.
std::vector<vb::DateTime> series_dates(const SeriesRequest& r);

struct RecurringModel {
  std::string key, subject, category, responsible;
};

class RecurringStore {
 public:
  std::vector<RecurringModel> models() const;
  // Writes one event per model, date and customer, in that order, in one transaction; models
  // that are no longer there are skipped. The number of events written.
  long generate(const std::vector<std::string>& model_keys, const std::vector<vb::DateTime>& dates,
                const std::vector<std::string>& customers) const;
  // The owner of a model, empty when it is not there.
  std::string owner_of(const std::string& model_key) const;
};

}  // namespace crm
