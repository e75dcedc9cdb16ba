// Settings of `VOQ_Setting`: one row per key (`sett_pkey`, or its alternative name
// `sett_parametro`) and branch (`sett_site`; empty or NULL for the row that holds for all
// branches). A branch's look-up never falls back to the row for all branches: callers that
// want that read twice. Keys compare without regard to letter case.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/carried_read.h"
#include "platform/db/connection.h"

namespace Marn_Generic {

// The trimmed `sett_valu` of the first row of the key for `branch` (no branch: the rows for
// all branches), read on `connection` or, when none is given, on the global one. A row found
// gives its value, a NULL value reading as empty; no row gives `default_value` when it is not
// blank, else the empty text. A failing query reaches the caller.
std::string GetSetting(std::string_view key, db::Connection* connection = nullptr,
                       std::string_view branch = {}, std::string_view default_value = {});

// Writes the row of the key and branch on the global connection, inside the caller's
// transaction when one is open: inserts it, or updates the one there. `type` is the type
// letter ("S" text, "N" number); `sett_valu` takes `fallback_value` instead of `value` when
// the value is blank and the fallback is not; `sett_site` is NULL for an empty branch.
void SaveSetting(std::string_view key, std::string_view type, std::string_view value,
                 std::string_view description, std::string_view module,
                 std::string_view fallback_value = {}, std::string_view branch = {});

// The same on `connection` (another workstation's, a second session), inside its transaction
// when one is open.
void SaveSetting(db::Connection& connection, std::string_view key, std::string_view type,
                 std::string_view value, std::string_view description, std::string_view module,
                 std::string_view fallback_value = {}, std::string_view branch = {});

// Gives the row of the key for all branches `value` while that row holds an empty value; a value
// already chosen stays. Used by the first start's seeds, which name the rows they created.
void FillEmptySetting(db::Connection& connection, std::string_view key, std::string_view value);

// For the life of the scope, GetSetting on the session's connection answers from the settings
// as they stood at its first read inside the scope, all of them read by one statement: a long
// piece of work (an invoicing run) that reads a few dozen keys reads the table once. The
// answers are those GetSetting gives outside the scope. A setting saved through SaveSetting
// while a scope is open sends every later read of the scope to the server again, so the work
// always sees its own writes. Scopes nest; the outermost one ends the snapshot.
class SettingsSnapshot {
 public:
  SettingsSnapshot();
  ~SettingsSnapshot();
  SettingsSnapshot(const SettingsSnapshot&) = delete;
  SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;
};

// The same for a few named keys: a short piece of work that knows the settings it reads (a
// pick in an entry form) reads the rows of those keys, every branch's, by one statement at its
// first read of one of them; any other key is read from the server as usual. The answers are
// those GetSetting gives outside the scope, and a setting saved inside it sends every later
// read to the server again. An inner scope adds no keys: the outermost one names them.
class SettingsPrefetch {
 public:
  explicit SettingsPrefetch(std::initializer_list<std::string_view> keys);
  explicit SettingsPrefetch(const std::vector<std::string>& keys);
  ~SettingsPrefetch();
  // The read of the keys' rows, for a statement of the session's connection run inside the
  // scope to carry (the rows as they stand when it runs); nothing when an outer scope names
  // the keys or they were read already. Left untaken, the rows are read at the first look-up.
  core::CarriedRead carried_read() const;
  SettingsPrefetch(const SettingsPrefetch&) = delete;
  SettingsPrefetch& operator=(const SettingsPrefetch&) = delete;
};

}  // namespace Marn_Generic
