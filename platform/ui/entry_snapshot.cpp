/*
 * Flattens a form's input into one string, meant for comparison with another such string and not
 * for reading back. entry_snapshot walks the controls in the form's order and writes each name,
 * then add appends the value according to the control's type. Report grids recurse through
 * add_records.
 */
#include "platform/ui/entry_snapshot.h"

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace ui {

namespace {

// Fields are set apart by characters no typed text holds.
constexpr char kField = '\x1f';
constexpr char kRow = '\x1e';

// Child records are written before the parent's closing row mark, so nesting shows in the result:
// a child under its parent ends in two row marks together, while two siblings each have their own.
void add_records(std::string& out, const ReportRecords& records) {
  for (int r = 0; r < records.Count(); ++r) {
    const ReportRecord& record = records.Record(r);
    for (int i = 0; i < record.ItemCount(); ++i) {
      out += record.Item(i).Value().text_or_empty();
      out += kField;
    }
    add_records(out, record.Childs());
    out += kRow;
  }
}

// The first cast that succeeds decides, so a new control type derived from one tested here must be
// tested before its base to be written differently.
void add(std::string& out, const Control& c) {
  if (const auto* t = dynamic_cast<const TextBox*>(&c)) {
    out += t->Text();
  } else if (const auto* m = dynamic_cast<const MaskedEdit*>(&c)) {
    out += m->Text();
  } else if (const auto* n = dynamic_cast<const NumericEdit*>(&c)) {
    out += std::to_string(n->Value());
  } else if (const auto* b = dynamic_cast<const ComboBox*>(&c)) {
    // Both the list position and the text count, so a change between two entries with the same
    // text is noticed.
    out += std::to_string(b->ListIndex()) + kField + b->Text();
  } else if (const auto* k = dynamic_cast<const CheckBox*>(&c)) {
    out += std::to_string(k->Value());
  } else if (const auto* o = dynamic_cast<const OptionButton*>(&c)) {
    out += o->Value() ? '1' : '0';
  } else if (const auto* d = dynamic_cast<const DatePicker*>(&c)) {
    const std::optional<vb::DateTime> v = d->Value();
    out += v ? vb::Variant(*v).text_or_empty() : std::string();
  } else if (const auto* l = dynamic_cast<const LookupField*>(&c)) {
    out += l->Code();
  } else if (const auto* g = dynamic_cast<const ReportControl*>(&c)) {
    add_records(out, const_cast<ReportControl*>(g)->Records());
  } else if (const auto* v = dynamic_cast<const ListView*>(&c)) {
    for (int i = 1; i <= v->ItemCount(); ++i) {
      // Items count from 1, while columns run from 0 up to and including ColumnCount.
      for (int k = 0; k <= v->ColumnCount(); ++k) {
        out += v->text_at(i, k);
        out += kField;
      }
      const ListItem* item = v->made_item(i);
      // A row for which made_item gives null is written as unchecked, so it compares equal to a
      // made item without a check.
      out += item != nullptr && item->Checked() ? '1' : '0';
      out += kRow;
    }
  } else {
    // Control types not listed above add nothing after their name, not even the row mark.
    return;
  }
  out += kRow;
}

}  // namespace

std::string entry_snapshot(const Form& form) {
  std::string out;
  for (const Control* c : form.Controls()) {
    out += c->Name();
    out += kField;
    add(out, *c);
  }
  return out;
}

}  // namespace ui
