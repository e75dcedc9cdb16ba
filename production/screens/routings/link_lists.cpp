/*
 * Holds the steps shared by screens that link records through list views: choosing an entry,
 * refusing duplicates, and moving rows between lists and stored data. An activity goes from the
 * modal picker into a panel, caption for the name and tag for the key, and from there into the
 * list, with the key in a sub-item. The lists are the working state; nothing here writes to the
 * store.
 */
#include "production/screens/routings/link_lists.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "production/screens/routings/frmOperations_and_Activities.h"

namespace production::routings::links {

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// List items count from 1, and an exact match of the key in the given sub-item decides.
bool listed(ui::ListView& list, int sub_item, const std::string& key) {
  for (int i = 1; i <= list.ItemCount(); ++i) {
    if (list.Item(i).SubItems(sub_item) == key) return true;
  }
  return false;
}

void remove_selected(ui::ListView& list) {
  if (ui::ListItem* item = list.SelectedItem()) list.RemoveItem(item->Index());
}

void report_view(std::initializer_list<ui::ListView*> lists) {
  for (ui::ListView* list : lists) {
    list->SetView(ui::lvwReport);
    list->SetFullRowSelect(true);
  }
}

void fill_relations(ui::ComboBox& relation) {
  relation.Clear();
  relation.AddItem(kHolder);
  relation.AddItem(kNotHolder);
  // Combo entries count from 0, so index 1 preselects kNotHolder.
  relation.SetListIndex(1);
}

// The keys must run parallel to the combo's entries. With three keys, indexes 0 to 2 are accepted;
// -1 for no selection, or 3, brings the choose_first warning. The caller adds the row itself.
std::optional<std::string> chosen(ui::ComboBox& choices, const std::vector<std::string>& keys,
                                  ui::ListView& list, int key_column,
                                  const std::string& choose_first, const std::string& already) {
  const int index = choices.ListIndex();
  if (index < 0 || index >= static_cast<int>(keys.size())) {
    warn(choose_first);
    return std::nullopt;
  }
  const std::string& key = keys[static_cast<std::size_t>(index)];
  if (listed(list, key_column, key)) {
    warn(already);
    return std::nullopt;
  }
  return key;
}

void pick_activity(ui::Panel& field) {
  // Unloading first guarantees a fresh picker, with no selection or mode left from an earlier use.
  Forms().unload<frmOperations_and_Activities>();
  auto& picker = Forms().get<frmOperations_and_Activities>();
  // The modal flag has to be set before Load, while picker mode is set after it and before the
  // form is shown.
  picker.SetShowModal(true);
  picker.Load();
  picker.SetOperationType(2);
  picker.ShowModal();
  const std::string key = picker.SelectedKey();
  const std::string text = picker.SelectedText();
  if (key.empty()) {
    field.SetCaption("");
    field.SetTag("");
  } else {
    // Keeps the name behind the first dash: in "1.2 - Corte" the dash is at position 5, so the
    // text is taken from position 7, "Corte".
    field.SetCaption(vb::Trim(vb::Mid(text, vb::InStr(text, "-") + 2)));
    field.SetTag(key);
  }
  // Comes last because the selection is read from the hidden form's tree.
  Forms().unload<frmOperations_and_Activities>();
}

void add_picked_activity(ui::Panel& field, ui::ListView& activities) {
  const std::string caption = vb::Trim(field.Caption());
  const std::string key = field.Tag();
  if (caption.empty()) {
    warn("Selecione corretamente a atividade primeiro.");
    return;
  }
  if (listed(activities, kActivityKeyColumn, key)) {
    warn("Esta atividade já se encontra relacionada.");
    return;
  }
  activities.AddItem(-1, {}, caption).SetSubItems(kActivityKeyColumn, key);
  // Emptying the panel makes the next add require a new pick.
  field.SetCaption("");
  field.SetTag("");
}

// Appends without clearing or checking for duplicates, so the caller has to start from an empty
// list.
void show_activities(ui::ListView& activities, const std::vector<EquipmentActivity>& stored) {
  for (const EquipmentActivity& a : stored) {
    activities.AddItem(-1, {}, a.desc).SetSubItems(kActivityKeyColumn, a.key);
  }
}

std::vector<EquipmentActivity> listed_activities(ui::ListView& activities) {
  std::vector<EquipmentActivity> out;
  for (int i = 1; i <= activities.ItemCount(); ++i) {
    // Only the key is carried over; the description stays empty.
    out.push_back({activities.Item(i).SubItems(kActivityKeyColumn), {}});
  }
  return out;
}

bool free_to_delete(const std::vector<std::string>& uses, const std::string& subject) {
  if (uses.empty()) return true;
  std::string list;
  // Joins the uses with commas: "A" and "B" end up as "A, B" in the warning.
  for (const std::string& u : uses) list += (list.empty() ? "" : ", ") + u;
  warn(subject + " não pode ser excluído: está em uso em " + list + ".");
  return false;
}

}  // namespace production::routings::links
