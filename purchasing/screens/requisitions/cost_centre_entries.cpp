/*
 * Turns cost-centre shares into combo-box entries and back. add stores the percentage and the key
 * as one hidden string beside the visible text, and shares_of splits that string again, so the
 * drawn text can change without harming what is saved.
 */
#include "purchasing/screens/requisitions/cost_centre_entries.h"

#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace purchasing::cost_centres {

std::string standard(vb::Currency value) { return vb::Format(db::Value(value), "Standard"); }

vb::Currency cut_to_cents(double value) {
  // The raw value counts ten-thousandths: 12.3456 is 123456, which the integer division turns into
  // 1234 and then 123400, or 12.34. Nothing is rounded up.
  const vb::Currency c = vb::Currency::from_double(value);
  return vb::Currency::from_raw(c.raw() / 100 * 100);
}

void add(ui::ComboBox& list, const std::string& name, vb::Currency percent,
         const std::string& key) {
  const std::string shown = Voq_Proc::PadText(vb::Left(name, 35), 35, 1) + " | " +
                            Voq_Proc::PadText(standard(percent), 10, 0) + "%";
  ui::add_keyed(list, shown, percent.to_fixed(2) + "|" + key);
}

std::vector<requisition_store::Share> shares_of(const ui::ComboBox& list) {
  std::vector<requisition_store::Share> out;
  for (int i = 0; i < list.ListCount(); ++i) {
    // Splitting at the first bar leaves later bars in the key. An entry without a bar is taken as
    // a key alone, with zero percent.
    const std::string& kept = ui::key_of(list, i);
    const std::size_t bar = kept.find('|');
    const std::string percent = bar == std::string::npos ? std::string() : kept.substr(0, bar);
    out.push_back({bar == std::string::npos ? kept : kept.substr(bar + 1),
                   vb::Currency::parse(percent).value_or(vb::Currency())});
  }
  return out;
}

void fill_default(ui::ComboBox& list, const std::string& site) {
  list.Clear();
  const auto centre = requisition_store::default_cost_centre(Session().Connection(), site);
  if (!centre) return;
  add(list, centre->description, vb::Currency::from_units(100), centre->key);
  list.SetListIndex(0);
}

}  // namespace purchasing::cost_centres
