#include "purchasing/requisitions/cost_centre_entries.h"

#include "core/session_context.h"
#include "core/voq_proc_text.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace purchasing::cost_centres {

namespace {

const std::string kGap(200, ' ');

// The last `n` characters of the text (all of it when shorter).
std::string last(const std::string& text, std::size_t n) {
  return text.size() <= n ? text : text.substr(text.size() - n);
}

}  // namespace

std::string standard(vb::Currency value) { return vb::Format(db::Value(value), "Standard"); }

vb::Currency cut_to_cents(double value) {
  const vb::Currency c = vb::Currency::from_double(value);
  return vb::Currency::from_raw(c.raw() / 100 * 100);
}

std::string entry(const std::string& name, vb::Currency percent, const std::string& key) {
  const std::string shown = Voq_Proc::PadText(vb::Left(name, 35), 35, 1);
  return shown + " | " + Voq_Proc::PadText(standard(percent), 10, 0) + "%" + kGap +
         percent.to_fixed(2) + kGap + key;
}

std::vector<requisition_store::Share> shares_of(const ui::ComboBox& list) {
  std::vector<requisition_store::Share> out;
  for (int i = 0; i < list.ListCount(); ++i) {
    const std::string& e = list.List(i);
    // The percentage stands between the two runs of blanks; the key is the last ten.
    const std::string tail = e.size() > 35 ? e.substr(35) : std::string();
    const std::size_t first = tail.find(kGap);
    std::string percent;
    if (first != std::string::npos) {
      const std::string rest = tail.substr(first + kGap.size());
      percent = vb::Trim(rest.substr(0, rest.find(' ')));
    }
    out.push_back({vb::Trim(last(e, 10)), vb::Currency::parse(percent).value_or(vb::Currency())});
  }
  return out;
}

void fill_default(ui::ComboBox& list, const std::string& site) {
  list.Clear();
  const auto centre = requisition_store::default_cost_centre(Session().Connection(), site);
  if (!centre) return;
  list.AddItem(entry(centre->description, vb::Currency::from_units(100), centre->key));
  list.SetListIndex(0);
}

}  // namespace purchasing::cost_centres
