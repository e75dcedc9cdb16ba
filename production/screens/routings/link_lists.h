// The lists of links that the equipment and operator registers keep under their record: which
// operators work an equipment (holder or not), which activities either performs, and the
// equipment's shifts. An entry is picked, added once and removed from the list on the form; the
// lists reach the database with the record's save.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"
#include "production/routings/equipment_store.h"

namespace production::routings::links {

inline constexpr const char* kHolder = "TITULAR";
inline constexpr const char* kNotHolder = "NÃO TITULAR";
// How a stored relation that is not the holder's is shown.
inline constexpr const char* kNotHolderLoaded = "NÃO-TITULAR";
// The activities list's hidden key column.
inline constexpr int kActivityKeyColumn = 1;

void warn(const std::string& text);
// True when a line of the list holds the key in the sub-item.
bool listed(ui::ListView& list, int sub_item, const std::string& key);
void remove_selected(ui::ListView& list);
// Report view with whole-row selection, for each list.
void report_view(std::initializer_list<ui::ListView*> lists);
// The relation box: holder or not, "not holder" proposed.
void fill_relations(ui::ComboBox& relation);

// The key of the entry chosen in `choices` (their keys in `keys`) to be added to `list`, whose
// key is in sub-item `key_column`; none, after saying why, when nothing is chosen
// (`choose_first`) or the key is listed already (`already`).
std::optional<std::string> chosen(ui::ComboBox& choices, const std::vector<std::string>& keys,
                                  ui::ListView& list, int key_column,
                                  const std::string& choose_first, const std::string& already);

// Opens the activity picker and shows its choice in `field`: the caption, and the key in its tag.
void pick_activity(ui::Panel& field);
// Adds the activity shown in `field` to the activities list once, then empties the field.
void add_picked_activity(ui::Panel& field, ui::ListView& activities);
// Shows a record's stored activities.
void show_activities(ui::ListView& activities, const std::vector<EquipmentActivity>& stored);
// The activities listed, as a record stores them.
std::vector<EquipmentActivity> listed_activities(ui::ListView& activities);

// False, after saying where, when the record is still in use; `subject` names it ("Este
// equipamento").
bool free_to_delete(const std::vector<std::string>& uses, const std::string& subject);

}  // namespace production::routings::links
